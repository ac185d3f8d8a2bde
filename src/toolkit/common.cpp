/*
 * Gathers small helpers over sound, haptics, physics, text and the camera. Clips and pulses go
 * through the feedback functions, so callers need not check the player's settings. The two
 * sequences suspend between their steps and share pulse().
 */
#include "toolkit/common.h"

#include <utility>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/store/store.h"
#include "platform/ui/widgets.h"
#include "shared/feedback.h"
#include "shared/game_config.h"
#include "shared/store_keys.h"

namespace outwit::toolkit {

ClipPtr clipAt(const std::vector<ClipPtr>& clips, std::size_t i) { return i < clips.size() ? clips[i] : nullptr; }

bool playClip(AudioSource* source, const std::vector<ClipPtr>& clips, std::size_t i, float volume) {
  return feedback::playOneShot(source, clipAt(clips, i), volume);
}

bool pulse(Engine& e, HapticKind kind) { return feedback::pulse(e, kind); }

// An engine without a store counts as sound on.
bool soundOn(Engine& e) { return !e.hasStore() || e.store().getInt(keys::kMute) == 0; }

void releaseToPhysics(RigidBody* rb) {
  if (!rb) return;
  rb->setUseGravity(true);
  rb->setKinematic(false);
}

// A null component fails both casts, so it is ignored like an unrelated type.
void setText(Component* text, std::string value) {
  if (auto* ui = dynamic_cast<UIText*>(text)) {
    ui->text = std::move(value);
  } else if (auto* world = dynamic_cast<TextRenderer*>(text)) {
    world->text = std::move(value);
  }
}

Camera* mainCamera(Engine& e) { return Camera::main(e); }

Vec3 pointerWorldPoint(Engine& e, Vec2 screen, float depth) {
  Camera* cam = Camera::main(e);
  return cam ? cam->screenToWorld({screen.x, screen.y, depth}) : Vec3(0, 0, 0);
}

Sequence timeScaleBeat(Engine& e, float scale, bool lightPulse) {
  e.setTimeScale(scale);
  // Game time runs at the new scale, so at 0.2 this wait lasts about 0.25 s of real time.
  co_await seconds(0.05f);
  if (lightPulse) pulse(e, HapticKind::LightImpact);
  // Returns to the constant, not to the scale found at the start, so a beat begun during another
  // still ends at normal speed.
  e.setTimeScale(kPuzzleTimeScale);
}

// Takes the list by value because the sequence reads it after suspending. With three kinds, first
// 0 and gap 0.1, the pulses come at 0, 0.1 and 0.2 s.
Sequence pulseRhythm(Engine& e, std::vector<HapticKind> kinds, float first, float gap) {
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    float wait = i == 0 ? first : gap;
    if (wait > 0) co_await seconds(wait);
    pulse(e, kinds[i]);
  }
}

}  // namespace outwit::toolkit
