/*
 * Counts three tapped pieces: drop() plays the piece's animation, rumble and sound, and the third
 * count solves the level.
 */
#include "levels/tap_collect/tap_collect.h"

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/haptics/haptics.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit {

void Level48Script::onFirstActive() {
  addInt = 0;
  useOnce = {};
}

void Level48Script::drop(std::size_t n) {
  // The bounds test comes first so that useOnce[n] cannot read past the array. A tap refused while
  // input is blocked leaves the piece unmarked, so it still counts later.
  if (n >= useOnce.size() || useOnce[n] || levelInputBlocked()) return;
  // The rumble: five medium pulses, the first at once.
  startSequence(toolkit::pulseRhythm(engine(), std::vector<HapticKind>(kRumblePulses, HapticKind::MediumImpact), 0,
                                     kRumbleGap),
                "BoulderRhythm");
  refs::play(bolderAnims[n]);
  addInt += 1;
  markStarted();
  toolkit::pulse(engine(), HapticKind::LightImpact);
  toolkit::playClip(audioSource.get(), clip, 0, 0.25f);
  if (addInt == kPieces) solveLevel(checkmarkGO);
  useOnce[n] = true;
}

}  // namespace outwit
