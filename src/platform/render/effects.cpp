/*
 * Simulates particles and ribbon trails and turns them into flat polygons that face the camera.
 * For both, simulate() ages and moves the stored state, and collect() only reads that state to
 * build polygons for one camera pass. Particles come from a burst when play starts, from a steady
 * rate, or from direct calls to emit(), and all three paths end in emit(). Positions are kept in
 * world space, so what has been emitted stays behind when the object moves on.
 */
#include "platform/render/effects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/render_facility.h"

namespace outwit {

// ---------------------------------------------------------------- ParticleSystem

ParticleSystem::Settings ParticleSystem::preset(Preset p) {
  // Whatever a preset doesn't set keeps its default. Confetti and Sparks leave the rate at 0 and
  // live from their burst alone, while Smoke has no burst and relies on its rate.
  Settings s;
  switch (p) {
    case Preset::Confetti:
      s.burst = 140;
      s.duration = 0.1f;
      s.lifetime = {2.2f, 3.4f};
      s.speed = {6.0f, 12.0f};
      s.spread = 35;
      s.gravity = {0, -9.0f, 0};
      s.drag = 1.6f;
      s.size = {0.14f, 0.24f};
      s.emitBox = {0.3f, 0.1f, 0.1f};
      s.colors = {Color::rgb(244, 67, 54), Color::rgb(255, 193, 7), Color::rgb(76, 175, 80),
                  Color::rgb(33, 150, 243), Color::rgb(156, 39, 176), Color::rgb(255, 105, 180)};
      s.shape = Shape::Flake;
      s.fadeStart = 0.8f;
      break;
    case Preset::Sparks:
      s.burst = 45;
      s.duration = 0.1f;
      s.lifetime = {0.3f, 0.7f};
      s.speed = {4.0f, 9.0f};
      s.spread = 180;
      s.gravity = {0, -6.0f, 0};
      s.drag = 0.8f;
      s.size = {0.05f, 0.09f};
      s.colors = {Color::rgb(255, 241, 118), Color::rgb(255, 167, 38), Color::rgb(255, 255, 255)};
      s.shape = Shape::Streak;
      s.fadeStart = 0.5f;
      break;
    case Preset::Smoke:
      s.loop = true;
      s.rate = 14;
      s.lifetime = {1.6f, 2.6f};
      s.speed = {0.4f, 1.0f};
      s.spread = 20;
      s.gravity = {0, 0.3f, 0};
      s.drag = 0.3f;
      s.size = {0.35f, 0.6f};
      s.growth = 2.5f;
      s.emitBox = {0.1f, 0.05f, 0.1f};
      s.colors = {Color{0.55f, 0.55f, 0.58f, 0.55f}, Color{0.68f, 0.68f, 0.7f, 0.5f}, Color{0.45f, 0.45f, 0.48f, 0.5f}};
      s.shape = Shape::Puff;
      s.fadeStart = 0.2f;
      break;
  }
  return s;
}

void ParticleSystem::onEnable() {
  Renderer::onEnable();
  if (playOnEnable) play();
}

// The generator is seeded on first use only, so a second play continues the sequence and looks
// different, though the whole run is still repeatable. Particles already in flight are kept.
void ParticleSystem::play() {
  if (!seeded_) {
    random_.seed(seed);
    seeded_ = true;
  }
  emitting_ = true;
  elapsed_ = 0;
  owed_ = 0;
  emit(settings.burst);
}

void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  if (clearParticles) particles_.clear();
}

Vec3 ParticleSystem::randomDirection() {
  // A direction within `spread` degrees of the axis, uniform over the cap of the sphere.
  Vec3 axis = settings.direction;
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : Vec3(0, 1, 0);
  // On a sphere, equal steps in height cover equal areas, so a uniform z between cos(spread) and 1
  // gives a uniform direction. A spread of 0 leaves only the axis itself, and 180 makes cosMax -1,
  // which is the full sphere.
  float cosMax = std::cos(std::clamp(settings.spread, 0.0f, 180.0f) * kDegToRad);
  float z = random_.range(cosMax, 1.0f);
  float phi = random_.range(0.0f, 2.0f * kPi);
  // Rounding could push 1 - z * z slightly below zero, and the square root would then be NaN.
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  Vec3 local{r * std::cos(phi), r * std::sin(phi), z};
  // Turn (0, 0, 1) onto the axis.
  Vec3 helper = std::abs(axis.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
  // The helper must not be nearly parallel to the axis, or this cross product would shrink to zero
  // and could not be normalized.
  Vec3 u = glm::normalize(glm::cross(helper, axis));
  Vec3 v = glm::cross(axis, u);
  return u * local.x + v * local.y + axis * local.z;
}

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  // Callers may emit without ever calling play(), so the seed has to be applied here as well.
  if (!seeded_) {
    random_.seed(seed);
    seeded_ = true;
  }
  Vec3 origin = object().position();
  Quat rot = object().rotation();
  const Settings& s = settings;
  // All particles draw from one generator, so adding, removing or reordering a draw in this loop
  // changes the look of every later particle for the same seed.
  for (int i = 0; i < count; ++i) {
    Particle p;
    Vec3 off{random_.range(-s.emitBox.x, s.emitBox.x), random_.range(-s.emitBox.y, s.emitBox.y),
             random_.range(-s.emitBox.z, s.emitBox.z)};
    p.pos = origin + rot * off;
    p.vel = rot * randomDirection() * random_.range(s.speed.x, s.speed.y);
    p.age = 0;
    // The lower limit keeps the division by life in collect() finite.
    p.life = std::max(0.01f, random_.range(s.lifetime.x, s.lifetime.y));
    p.size = random_.range(s.size.x, s.size.y);
    p.rot = random_.range(0.0f, 360.0f);
    p.spin = random_.range(-400.0f, 400.0f);
    p.phase = random_.range(0.0f, 2.0f * kPi);
    p.color = s.colors.empty() ? Color{1, 1, 1, 1}
                               : s.colors[static_cast<std::size_t>(random_.range(0, static_cast<int>(s.colors.size())))];
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  if (emitting_) {
    elapsed_ += dt;
    if (settings.rate > 0) {
      // Fractions of a particle are carried over to the next step. At rate 14 and steps of 0.02 s
      // each step owes 0.28, so the fourth reaches 1.12, emits one and keeps 0.12.
      owed_ += settings.rate * dt;
      int n = static_cast<int>(owed_);
      owed_ -= static_cast<float>(n);
      emit(n);
    }
    if (!settings.loop && elapsed_ >= settings.duration) emitting_ = false;
  }
  // Clamped at zero because a long step would otherwise reverse the motion: with a drag of 1.6
  // that happens beyond 0.625 s.
  float keep = std::max(0.0f, 1.0f - settings.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel = (p.vel + settings.gravity * dt) * keep;
    p.pos += p.vel * dt;
    p.rot += p.spin * dt;
    p.phase += dt * 7.0f;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
}

void ParticleSystem::collect(ScenePass& pass) const {
  if (particles_.empty() || !drawsBody()) return;
  Quat cam = pass.cameraRotation();
  // Shapes are built from the camera's own axes, so they face it whatever its rotation.
  Vec3 right = cam * Vec3(1, 0, 0), up = cam * Vec3(0, 1, 0), fwd = cam * Vec3(0, 0, 1);
  const Settings& s = settings;
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    // With fadeStart 0.8, a particle at 0.9 of its life has used half of the fading part and is
    // drawn at half its alpha.
    float fade = t <= s.fadeStart ? 1.0f : 1.0f - (t - s.fadeStart) / std::max(1.0f - s.fadeStart, 1e-3f);
    Color c = p.color;
    c.a *= fade;
    // With growth 2.5 a particle is 1.75 times its starting size at half its life.
    float size = p.size * (1.0f + (s.growth - 1.0f) * t);
    switch (s.shape) {
      case Shape::Flake: {
        // A paper square turning in the view plane and fluttering about its own axis.
        float a = p.rot * kDegToRad;
        Vec3 ax = right * std::cos(a) + up * std::sin(a);
        Vec3 ay = -right * std::sin(a) + up * std::cos(a);
        // The floor of 0.2 keeps a fluttering flake from thinning to an invisible line when the
        // cosine passes zero.
        float hw = size * 0.5f, hh = size * 0.32f * std::max(0.2f, std::abs(std::cos(p.phase)));
        Vec3 q[4] = {p.pos - ax * hw - ay * hh, p.pos + ax * hw - ay * hh, p.pos + ax * hw + ay * hh,
                     p.pos - ax * hw + ay * hh};
        pass.polygon(q, nullptr, 4, c, nullptr, group(), sortingOrder);
        break;
      }
      case Shape::Streak: {
        float speed = glm::length(p.vel);
        Vec3 dir = speed > 1e-4f ? p.vel / speed : up;
        Vec3 side = glm::cross(dir, fwd);
        // A particle flying straight along the view axis has no sideways direction, so the
        // camera's right axis stands in.
        side = glm::length(side) > 1e-4f ? glm::normalize(side) * (size * 0.35f) : right * (size * 0.35f);
        float len = size * 2.0f + speed * 0.035f;
        // The tail has 0.3 of the head's width and the head sits at the particle's position. The
        // corners go round the outline so that the edges don't cross.
        Vec3 q[4] = {p.pos - dir * len - side * 0.3f, p.pos - dir * len + side * 0.3f, p.pos + side, p.pos - side};
        pass.polygon(q, nullptr, 4, c, nullptr, group(), sortingOrder);
        break;
      }
      case Shape::Puff: {
        Vec3 q[8];
        for (int i = 0; i < 8; ++i) {
          // Corners 45 degrees apart form an octagon, which turns at a tenth of the particle's
          // spin.
          float a = (static_cast<float>(i) * 45.0f + p.rot * 0.1f) * kDegToRad;
          q[i] = p.pos + (right * std::cos(a) + up * std::sin(a)) * (size * 0.5f);
        }
        pass.polygon(q, nullptr, 8, c, nullptr, group(), sortingOrder);
        break;
      }
    }
  }
}

// ---------------------------------------------------------------- TrailRenderer

void TrailRenderer::onEnable() {
  Renderer::onEnable();
  // Old points would otherwise draw a ribbon from where the object was last disabled to where it
  // is enabled again.
  points_.clear();
}

void TrailRenderer::simulate(float dt) {
  // Points are added at the back with age 0 and age together, so the oldest is at the front and
  // removal can stop at the first one still young enough.
  for (Point& p : points_) p.age += dt;
  while (!points_.empty() && points_.front().age >= time) points_.pop_front();
  if (!emitting) return;
  Vec3 pos = object().position();
  // An object standing still adds no points, so its trail runs out.
  if (points_.empty() || glm::length(pos - points_.back().pos) >= minVertexDistance) points_.push_back({pos, 0});
}

void TrailRenderer::collect(ScenePass& pass) const {
  // Stopping at a non-positive time also protects the divisions by time below.
  if (!drawsBody() || time <= 0) return;
  std::vector<Point> pts(points_.begin(), points_.end());
  Vec3 head = object().position();
  // The current position is added to the copy, so the ribbon reaches the object between two
  // dropped points.
  if (emitting && (pts.empty() || glm::length(head - pts.back().pos) > 1e-4f)) pts.push_back({head, 0});
  if (pts.size() < 2) return;
  Vec3 fwd = pass.cameraRotation() * Vec3(0, 0, 1);
  Vec3 eye = pass.cameraPosition();
  bool ortho = pass.camera().orthographic();
  auto sideAt = [&](std::size_t i) {
    // The last point has no next one and takes the direction of the segment before it, which
    // exists because at least two points are required above.
    Vec3 d = i + 1 < pts.size() ? pts[i + 1].pos - pts[i].pos : pts[i].pos - pts[i - 1].pos;
    // Perspective needs the line from the eye to each point to turn the ribbon flat to the viewer;
    // orthographic sight lines are all parallel.
    Vec3 view = ortho ? fwd : pts[i].pos - eye;
    Vec3 s = glm::cross(d, view);
    float l = glm::length(s);
    return l > 1e-6f ? s / l : Vec3(0, 1, 0);
  };
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    float t0 = std::clamp(pts[i].age / time, 0.0f, 1.0f), t1 = std::clamp(pts[i + 1].age / time, 0.0f, 1.0f);
    float w0 = startWidth + (endWidth - startWidth) * t0, w1 = startWidth + (endWidth - startWidth) * t1;
    // Neighbouring segments compute the same side and width at their shared point, so their edges
    // meet without a gap.
    Vec3 s0 = sideAt(i) * (w0 * 0.5f), s1 = sideAt(i + 1) * (w1 * 0.5f);
    Color c = lerp(startColor, endColor, (t0 + t1) * 0.5f);
    Vec3 q[4] = {pts[i].pos - s0, pts[i].pos + s0, pts[i + 1].pos + s1, pts[i + 1].pos - s1};
    pass.polygon(q, nullptr, 4, c, nullptr, group(), sortingOrder);
  }
}

}  // namespace outwit
