#pragma once
// Particles and trails. Both are simulated by the render facility's advance step (step 6 of
// the frame) in scaled game time, and drawn with the scene like any renderer.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/random.h"
#include "platform/render/renderers.h"

namespace outwit {

class ParticleSystem : public Renderer {
 public:
  enum class Preset { Confetti, Sparks, Smoke };
  enum class Shape { Flake, Streak, Puff };

  struct Settings {
    float duration = 1.0f;  // seconds of emission per play
    bool loop = false;      // emit until stopped
    float rate = 0;         // particles per second while emitting
    int burst = 0;          // particles at once when play starts
    Vec2 lifetime{1, 1};    // seconds, drawn uniformly
    Vec2 speed{1, 2};       // world units per second
    Vec3 direction{0, 1, 0};  // in the object's space
    float spread = 30;        // degrees around the direction (180: every way)
    Vec3 gravity{0, -9.81f, 0};
    float drag = 0;  // share of speed lost per second
    Vec2 size{0.1f, 0.2f};
    float growth = 1;  // size multiplier reached at the end of a particle's life
    Vec3 emitBox{0, 0, 0};  // half extents of the spawn box around the object
    std::vector<Color> colors{{1, 1, 1, 1}};
    Shape shape = Shape::Flake;
    float fadeStart = 0.7f;  // share of life after which a particle fades out
  };

  explicit ParticleSystem(Preset p = Preset::Confetti) : settings(preset(p)) {}
  static Settings preset(Preset p);

  Settings settings;
  bool playOnEnable = false;
  uint64_t seed = 1;  // draws are repeatable: the same seed gives the same particles

  void play();
  // Stops emitting; the particles in flight finish unless `clearParticles`.
  void stop(bool clearParticles = false);
  void clear() { particles_.clear(); }
  void emit(int count);
  bool isEmitting() const { return emitting_; }
  // Emitting or still showing particles.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  std::size_t particleCount() const { return particles_.size(); }

  void simulate(float dt);
  void collect(ScenePass& pass) const override;
  void onEnable() override;

 private:
  struct Particle {
    Vec3 pos, vel;
    float age, life, size, rot, spin, phase;
    Color color;
  };
  Vec3 randomDirection();
  std::vector<Particle> particles_;
  Random random_{1};
  bool seeded_ = false;
  bool emitting_ = false;
  float elapsed_ = 0, owed_ = 0;
};

// A ribbon behind a moving object: points dropped as it moves fade out after `time` seconds.
class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;
  float startWidth = 0.25f, endWidth = 0.0f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.05f;
  bool emitting = true;

  void clear() { points_.clear(); }
  std::size_t pointCount() const { return points_.size(); }

  void simulate(float dt);
  void collect(ScenePass& pass) const override;
  void onEnable() override;

 private:
  struct Point {
    Vec3 pos;
    float age;
  };
  std::deque<Point> points_;
};

}  // namespace outwit
