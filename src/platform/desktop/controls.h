#pragma once
// The desktop's stand-ins for a phone: which keys play which device motion, the simulated
// motion sensor they drive, and the list of controls shown by F1 and in docs/controls.md.
// Pure logic, no SDL calls.
#include <span>
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace outwit::desktop {

enum class MotionKey {
  None,
  Shake,           // S
  UpsideDown,      // U
  LandscapeLeft,   // L
  LandscapeRight,  // R
  Portrait,        // P
  FaceFlip,        // F: face up, then face down, then face up again ...
  TiltLeft,        // arrow keys, while held
  TiltRight,
  TiltUp,
  TiltDown,
};

// The motion a key plays, by the key's input name ("s", "left", ...); None for other keys.
MotionKey motionKeyFor(std::string_view keyName);

// The gravity reading (in g, device axes: x right, y up, z out of the screen) of a phone held
// still in `pose`: upright portrait reads (0, -1, 0), upside down (0, 1, 0), landscape left
// (-1, 0, 0), landscape right (1, 0, 0), face up (0, 0, -1), face down (0, 0, 1).
Vec3 restingAcceleration(DeviceOrientation pose);

// A simulated motion sensor played from the keyboard. The host presses and releases motion
// keys as they come and calls frame() once before every engine frame; acceleration() and
// orientation() are then that frame's reading.
class MotionSimulator {
 public:
  // A shake is a burst of strong acceleration across the phone, flipping direction every
  // frame, for about half a second; every reading of a burst is well above the 2.24 g
  // (squared length 5) at which the game counts a shake. A held tilt adds 0.5 g along its
  // axis; tilting alone never comes near a shake.
  static constexpr float kShakeSeconds = 0.5f;
  static constexpr float kShakeStrength = 3.0f;
  static constexpr float kTiltStrength = 0.5f;

  void press(MotionKey k);
  void release(MotionKey k);
  // Lets go of every held tilt (the window lost the keyboard). The pose stays, and a running
  // shake plays out.
  void releaseTilts();

  // Advances by one frame of `dt` real seconds.
  void frame(float dt);

  Vec3 acceleration() const { return acceleration_; }
  DeviceOrientation orientation() const { return pose_; }
  bool shaking() const { return shakeLeft_ > 0; }

 private:
  Vec3 tilt() const;

  DeviceOrientation pose_ = DeviceOrientation::Portrait;
  bool tiltLeft_ = false, tiltRight_ = false, tiltUp_ = false, tiltDown_ = false;
  float shakeLeft_ = 0;
  float shakeSign_ = 1;
  Vec3 acceleration_ = restingAcceleration(DeviceOrientation::Portrait);
};

// One line of the controls help: the keys (or mouse action) and what they do.
struct ControlHelp {
  std::string_view keys;
  std::string_view action;
};

// Every desktop control, in the order F1 shows them.
std::span<const ControlHelp> controlsHelp();

}  // namespace outwit::desktop
