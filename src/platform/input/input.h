#pragma once
// Per-frame input snapshot and the injection API that feeds it. The desktop host feeds it from
// SDL events, the headless host from replay scripts, tests directly. Injected events queue up
// between frames; beginFrame() turns them into the frame's snapshot, which every callback of
// that frame (physics steps included) sees.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace outwit {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0, 0};  // logical screen pixels, origin bottom left, y up
  // Movement since the last frame; read during a physics step, movement since the last physics
  // step (so a swipe read in the steps moves as far as the finger, whatever the frame rate).
  Vec2 delta{0, 0};
};

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

const char* orientationName(DeviceOrientation o);
// Parses "portrait", "upside-down", "landscape-left", "landscape-right", "face-up", "face-down".
bool parseOrientation(std::string_view s, DeviceOrientation& out);

struct InputState {
  std::vector<Touch> touches;  // ordered by finger id

  // The primary pointer: the lowest-numbered finger that is down (the mouse on the desktop).
  Vec2 pointerPosition{0, 0};
  bool pointerHeld = false;
  bool pointerPressed = false;   // went down this frame
  bool pointerReleased = false;  // went up this frame
  int pointerFinger = -1;        // finger id acting as the primary pointer, -1 none

  std::set<std::string, std::less<>> keysHeld, keysPressed, keysReleased;
  std::map<std::string, float, std::less<>> axes;
  Vec3 acceleration{0, -1, 0};  // in g; a phone held upright reads (0, -1, 0)
  DeviceOrientation orientation = DeviceOrientation::Portrait;

  const Touch* touch(int id) const;
  bool keyHeld(std::string_view k) const { return keysHeld.find(k) != keysHeld.end(); }
  bool keyPressed(std::string_view k) const { return keysPressed.find(k) != keysPressed.end(); }
  bool keyReleased(std::string_view k) const { return keysReleased.find(k) != keysReleased.end(); }
  float axis(std::string_view name) const;
};

class Input {
 public:
  // --- Injection (between frames) ---
  void fingerDown(int id, Vec2 pos);
  void fingerMove(int id, Vec2 pos);
  void fingerUp(int id);
  void fingerCancel(int id);
  void keyDown(std::string_view key);
  void keyUp(std::string_view key);
  void setAxis(std::string_view name, float value);
  void setAcceleration(Vec3 g);
  void setOrientation(DeviceOrientation o);
  bool fingerIsDown(int id) const;
  Vec2 fingerPosition(int id) const;

  // --- Frame ---
  // Step 1 of the frame: applies queued events and builds the snapshot.
  void beginFrame();
  // Around each physics step of the frame: the touches' delta (and Moved or Stationary phase)
  // become those since the previous step; endPhysicsSteps gives back the frame's.
  void beginPhysicsStep();
  void endPhysicsSteps();
  const InputState& state() const { return state_; }

 private:
  struct Event {
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp } kind;
    int id = 0;
    Vec2 pos{0, 0};
    std::string key;
  };
  struct Finger {
    Vec2 pos{0, 0};
    Vec2 lastFramePos{0, 0};
    Vec2 lastStepPos{0, 0};  // where the last physics step saw it
    bool began = false;
    bool ended = false;
    bool cancelled = false;
  };
  std::vector<Event> queue_;
  std::map<int, Finger> fingers_;
  std::map<int, Vec2> injectedPos_;  // where each finger is after the queued events
  std::set<std::string, std::less<>> keysDown_;
  std::map<std::string, float, std::less<>> axes_;
  Vec3 accel_{0, -1, 0};
  DeviceOrientation orientation_ = DeviceOrientation::Portrait;
  InputState state_;
  bool inSteps_ = false;
};

}  // namespace outwit
