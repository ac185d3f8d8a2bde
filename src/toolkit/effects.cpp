/*
 * Changes how things look: a dissolve cutoff, a noise shake and a sky rotation run per frame,
 * while the sky and floor are chosen once on activation. The dissolve is started by drag events
 * and kept alive by a new raycast each frame; the shake and the sky compute their state from total
 * game time instead of adding up steps.
 */
#include "toolkit/effects.h"

#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"
#include "platform/store/store.h"
#include "toolkit/common.h"

namespace outwit {

// --- rotObj ---

void rotObj::onFirstActive() { value = 1.0f; }

// Requires this object to be the one the ray reports, so a collider in front of it ends the
// rubbing.
bool rotObj::pointerOverMe() const {
  const InputState& s = engine().inputState();
  if (!s.pointerHeld) return false;
  Camera* cam = toolkit::mainCamera(engine());
  if (!cam) return false;
  Ray ray = cam->screenPointToRay(s.pointerPosition);
  auto hit = engine().facility<Physics>().raycast(ray.origin, ray.direction, Physics::kRayLimit, true);
  return hit && hit->object == &object();
}

void rotObj::onPointerDrag(const PointerEvent&) {
  if (pointerOverMe()) showDissolve = true;
}

void rotObj::onPointerExit() { showDissolve = false; }

void rotObj::onFrame() {
  // Rubbing starts over the object, so leaving it (or lifting the finger) is the exit.
  if (showDissolve && !pointerOverMe()) onPointerExit();
  if (!showDissolve) return;
  // Each rubbed instance subtracts from the shared value: one object takes it from 1 to 0.75 in a
  // second, two at once to 0.5.
  value -= kRate * engine().deltaTime();
  if (material) material->setFloat(Material::kCutoff, value);
}

// --- AnimeDashShake ---

void AnimeDashShake::onEnable() {
  if (!Target) Target = &object();
  // A separate offset for each instance keeps several shakes from moving in step.
  randomStart = engine().random().range(-1000.0f, 1000.0f);
}

void AnimeDashShake::onFrame() {
  GameObject* t = Target.get();
  if (!t) return;
  float time = randomStart + Speed * static_cast<float>(engine().time().time);
  // Maps noise from 0..1 to -Magnitude..Magnitude: a sample of 0.75 with Magnitude 2 gives 1.
  float a = (2 * perlinNoise(time, 0) - 1) * Magnitude;
  float b = (2 * perlinNoise(0, time) - 1) * Magnitude;
  t->setLocalPosition({pX ? a : 0, pY ? b : 0, pZ ? b : 0});
  t->setLocalEuler({rX ? a : 0, rY ? b : 0, rZ ? b : 0});
  t->setLocalScale({sX ? a : 1, sY ? b : 1, sZ ? b : 1});
}

// --- RotateSky, SkyBoxScript ---

void RotateSky::onFrame() {
  auto sky = engine().facility<RenderFacility>().sky();
  sky->rotation = kDegreesPerSecond * static_cast<float>(engine().time().time);
}

void SkyBoxScript::onFirstActive() { engine().facility<RenderFacility>().setSky(skyTwo); }

// --- FloorScript ---

void FloorScript::onFirstActive() {
  SpriteRenderer* rend = floorRend.get();
  if (!rend || floorSprites.empty()) return;
  int n = engine().hasStore() ? engine().store().getInt("Floor") : 0;
  // Outside the table: the first sprite (the game never writes the key).
  std::size_t i = (n >= 0 && static_cast<std::size_t>(n) < floorSprites.size()) ? static_cast<std::size_t>(n) : 0;
  rend->setEmoji(floorSprites[i]);
}

}  // namespace outwit
