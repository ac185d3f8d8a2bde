#pragma once
// A running 64-bit hash of what a frame shows, the signatures the renderer keeps pictures by:
// words, raw bytes, floats by their bits, colours and strings. Quick to mix, not for anything
// that needs to withstand a chosen input.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/core/math.h"

namespace outwit {

struct Hash64 {
  uint64_t h;
  explicit Hash64(uint64_t seed = 0x243F6A8885A308D3ull) : h(seed) {}

  void word(uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  // Eight bytes a step; the tail with its length.
  void bytes(const void* data, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(data);
    for (; n >= 8; n -= 8, b += 8) {
      uint64_t v;
      std::memcpy(&v, b, 8);
      word(v);
    }
    uint64_t tail = n;
    for (std::size_t i = 0; i < n; ++i) tail = tail << 8 | b[i];
    word(tail);
  }
  void real(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    word(v);
  }
  void color(const Color& c) {
    for (float v : {c.r, c.g, c.b, c.a}) real(v);
  }
  // Its length, then its bytes.
  void text(std::string_view s) {
    word(s.size());
    for (std::size_t i = 0; i < s.size(); i += 8) {
      uint64_t v = 0;
      std::memcpy(&v, s.data() + i, std::min<std::size_t>(8, s.size() - i));
      word(v);
    }
  }
};

}  // namespace outwit
