/*
 * Turns key names into simulated device motion and supplies the list of controls for the help
 * panel. press() and release() only change the stored pose, tilt flags and shake timer. frame()
 * then combines them into one acceleration reading, so a key press shows in acceleration() only
 * after the next frame() call. A pose lasts until another pose key, a tilt until its release, and
 * a shake runs down by itself.
 */
#include "platform/desktop/controls.h"

#include <algorithm>
#include <array>
#include <utility>

namespace outwit::desktop {

// The match is exact and case-sensitive: "s" gives Shake, while "S" or an empty name gives None,
// which press() and release() ignore.
MotionKey motionKeyFor(std::string_view keyName) {
  static constexpr std::pair<std::string_view, MotionKey> kKeys[] = {
      {"s", MotionKey::Shake},
      {"u", MotionKey::UpsideDown},
      {"l", MotionKey::LandscapeLeft},
      {"r", MotionKey::LandscapeRight},
      {"p", MotionKey::Portrait},
      {"f", MotionKey::FaceFlip},
      {"left", MotionKey::TiltLeft},
      {"right", MotionKey::TiltRight},
      {"up", MotionKey::TiltUp},
      {"down", MotionKey::TiltDown},
  };
  for (const auto& [name, key] : kKeys) {
    if (name == keyName) return key;
  }
  return MotionKey::None;
}

Vec3 restingAcceleration(DeviceOrientation pose) {
  switch (pose) {
    case DeviceOrientation::PortraitUpsideDown: return {0, 1, 0};
    case DeviceOrientation::LandscapeLeft: return {-1, 0, 0};
    case DeviceOrientation::LandscapeRight: return {1, 0, 0};
    case DeviceOrientation::FaceUp: return {0, 0, -1};
    case DeviceOrientation::FaceDown: return {0, 0, 1};
    // Unknown shares the upright reading, so gravity is 1 g in every pose.
    case DeviceOrientation::Portrait:
    case DeviceOrientation::Unknown: break;
  }
  return {0, -1, 0};
}

void MotionSimulator::press(MotionKey k) {
  switch (k) {
    case MotionKey::Shake:
      // Pressing again during a burst refills the timer to 0.5 s instead of adding to it.
      shakeLeft_ = kShakeSeconds;
      shakeSign_ = 1;
      break;
    case MotionKey::UpsideDown: pose_ = DeviceOrientation::PortraitUpsideDown; break;
    case MotionKey::LandscapeLeft: pose_ = DeviceOrientation::LandscapeLeft; break;
    case MotionKey::LandscapeRight: pose_ = DeviceOrientation::LandscapeRight; break;
    case MotionKey::Portrait: pose_ = DeviceOrientation::Portrait; break;
    case MotionKey::FaceFlip:
      // Any pose other than FaceUp goes to FaceUp first, so Portrait is followed by FaceUp, then
      // FaceDown.
      pose_ = pose_ == DeviceOrientation::FaceUp ? DeviceOrientation::FaceDown : DeviceOrientation::FaceUp;
      break;
    case MotionKey::TiltLeft: tiltLeft_ = true; break;
    case MotionKey::TiltRight: tiltRight_ = true; break;
    case MotionKey::TiltUp: tiltUp_ = true; break;
    case MotionKey::TiltDown: tiltDown_ = true; break;
    case MotionKey::None: break;
  }
}

void MotionSimulator::release(MotionKey k) {
  switch (k) {
    case MotionKey::TiltLeft: tiltLeft_ = false; break;
    case MotionKey::TiltRight: tiltRight_ = false; break;
    case MotionKey::TiltUp: tiltUp_ = false; break;
    case MotionKey::TiltDown: tiltDown_ = false; break;
    default: break;  // poses and shakes are single presses
  }
}

void MotionSimulator::releaseTilts() { tiltLeft_ = tiltRight_ = tiltUp_ = tiltDown_ = false; }

Vec3 MotionSimulator::tilt() const {
  // Opposite keys held together cancel out (0.5 - 0.5 = 0), and releasing one brings back the
  // other's tilt.
  float x = (tiltRight_ ? kTiltStrength : 0.0f) - (tiltLeft_ ? kTiltStrength : 0.0f);
  float y = (tiltUp_ ? kTiltStrength : 0.0f) - (tiltDown_ ? kTiltStrength : 0.0f);
  return {x, y, 0};
}

void MotionSimulator::frame(float dt) {
  Vec3 still = restingAcceleration(pose_) + tilt();
  // The timer is tested before it is reduced, so the frame that uses up the burst still reads as
  // shaken although shaking() is already false.
  if (shakeLeft_ <= 0) {
    acceleration_ = still;
    return;
  }
  // Shake across gravity, so the burst reads strong in every pose: sideways for an upright or
  // flat phone, lengthways for one on its side.
  bool onItsSide = pose_ == DeviceOrientation::LandscapeLeft || pose_ == DeviceOrientation::LandscapeRight;
  // Along gravity the two could partly cancel: in landscape left, -1 + 3 = 2 g has squared length
  // 4, under the game's 5. Across it, (-1, 3, 0) has 10.
  Vec3 across = onItsSide ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  acceleration_ = still + across * (kShakeStrength * shakeSign_);
  shakeSign_ = -shakeSign_;
  // Every frame uses up at least a little of the burst, so it ends even on zero-length frames.
  shakeLeft_ -= std::max(dt, 1.0f / 240);
}

std::span<const ControlHelp> controlsHelp() {
  // Static storage keeps the returned span valid after the call. The array size must follow the
  // list, since too few entries would leave blank rows in the panel.
  static constexpr std::array<ControlHelp, 14> kHelp{{
      {"Left mouse button", "finger 0: press, drag, release"},
      {"Shift (hold)", "pin finger 1 under the mouse"},
      {"Touch screen", "real fingers too"},
      {"S", "shake the phone"},
      {"U", "turn the phone upside down"},
      {"L", "turn to landscape left"},
      {"R", "turn to landscape right"},
      {"P", "back to portrait"},
      {"F", "face up / face down, in turn"},
      {"Arrow keys (hold)", "tilt the phone"},
      {"F1", "show / hide these controls"},
      {"F11 or Alt+Enter", "fullscreen on / off"},
      {"F12", "save a screenshot (PNG)"},
      {"Escape", "quit (asks first: Enter or Y to quit)"},
  }};
  return kHelp;
}

}  // namespace outwit::desktop
