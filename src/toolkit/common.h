#pragma once
// Small pieces every toolkit component family uses: sound clips by index through the feedback
// rule, the hand-over of a body to physics, texts that may be UI or world text, the main
// camera, and the slow-motion beat.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/haptics/haptics.h"

namespace outwit {
class AudioSource;
class Camera;
class RigidBody;
}  // namespace outwit

namespace outwit::toolkit {

// Element i of a clip array, or null past its end (a template fault: nothing plays).
ClipPtr clipAt(const std::vector<ClipPtr>& clips, std::size_t i);

// Plays element i of `clips` once on `source` at `volume`, only while "mute" reads 0.
bool playClip(AudioSource* source, const std::vector<ClipPtr>& clips, std::size_t i, float volume);

// A haptic pulse, only while "Vibrate" reads 0.
bool pulse(Engine& e, HapticKind kind);

// True while "mute" reads 0 (one-shot sounds are on).
bool soundOn(Engine& e);

// Hands a body to physics: it stops being kinematic and uses gravity.
void releaseToPhysics(RigidBody* rb);

// Sets the text of a UIText or of a TextRenderer; other components are left alone.
void setText(Component* text, std::string value);

// The main camera (tag "MainCamera", else the first live camera), or null.
Camera* mainCamera(Engine& e);

// The pointer's world point at a screen depth; without a camera, the origin.
Vec3 pointerWorldPoint(Engine& e, Vec2 screen, float depth);

// A slow-motion beat: the global time scale becomes `scale`, and 0.05 s of game time later
// (after a light-impact pulse when `lightPulse`) it is set back to the game's 1.25. Start it on
// a component: c.startSequence(timeScaleBeat(c.engine(), 0.2f, true), "SlowMotion").
Sequence timeScaleBeat(Engine& e, float scale, bool lightPulse);

// Pulses of one kind `gap` seconds apart: `first` waits before the first pulse.
Sequence pulseRhythm(Engine& e, std::vector<HapticKind> kinds, float first, float gap);

}  // namespace outwit::toolkit
