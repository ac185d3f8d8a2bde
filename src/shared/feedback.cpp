/*
 * Checks store switches before sounds, pulses and the global audio pause; without a store, nothing
 * is muted or paused.
 */
#include "shared/feedback.h"

#include "platform/store/store.h"
#include "shared/store_keys.h"

namespace outwit::feedback {

namespace {
// A key of the store; without a store every key reads 0.
int readKey(Engine& e, std::string_view key) { return e.hasStore() ? e.store().getInt(key) : 0; }
}  // namespace

bool playOneShot(AudioSource* source, const ClipPtr& clip, float volume) {
  // The engine comes from the source, so null is ruled out first.
  if (!source || !clip) return false;
  Engine& e = source->engine();
  if (readKey(e, keys::kMute) != 0) return false;
  source->playOneShot(clip, volume);
  return true;
}

bool pulse(Engine& engine, HapticKind kind) {
  if (readKey(engine, keys::kVibrate) != 0) return false;
  engine.facility<Haptics>().pulse(kind);
  return true;
}

void restoreAudioPause(Engine& engine) {
  // Only exactly 1 pauses: a stored 2 blocks one-shots but leaves this pause off.
  engine.facility<AudioFacility>().setPaused(readKey(engine, keys::kMute) == 1);
}

}  // namespace outwit::feedback
