#pragma once
// Random draws and noise. One seedable generator per engine keeps headless runs repeatable.
#include <cstdint>
#include <random>

namespace outwit {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }

  // Integer draw from a to b - 1 (b excluded); returns a when b <= a.
  int range(int a, int b);
  // Fractional draw from a to b, both ends included.
  float range(float a, float b);
  // Fractional draw in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

// 2D Perlin noise in [0, 1] (0.5 at integer lattice points), the same for the same input.
float perlinNoise(float x, float y);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int roundHalfEven(float v);

}  // namespace outwit
