#pragma once
// The feedback rule every sound and pulse of the game obeys: a one-shot sound plays only while
// "mute" reads 0, a haptic pulse fires only while "Vibrate" reads 0. The key is read at the very
// moment, never cached, so a switch in the options panel applies to the next sound or pulse.
// Background music is not a one-shot and does not go through here.
#include "platform/audio/audio.h"
#include "platform/haptics/haptics.h"

namespace outwit::feedback {

// Plays `clip` once on `source` at `volume` when "mute" reads 0. Returns whether it played;
// a missing source or clip plays nothing.
bool playOneShot(AudioSource* source, const ClipPtr& clip, float volume);

// Fires a haptic pulse of `kind` when "Vibrate" reads 0. Returns whether it fired.
bool pulse(Engine& engine, HapticKind kind);

// Puts the global audio pause back to what "mute" says (paused while it reads 1), as every scene
// load does: after a full-screen video, which pauses all sound while it plays.
void restoreAudioPause(Engine& engine);

}  // namespace outwit::feedback
