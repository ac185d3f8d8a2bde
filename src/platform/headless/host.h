#pragma once
// The headless host: runs the engine frame by frame at exactly 60 frames per second of game
// clock (as fast as the machine allows), with no window. Tests, replays, screenshots and
// benchmarks drive the game through it.
#include <functional>

#include "platform/core/engine.h"

namespace outwit {

class HeadlessHost {
 public:
  static constexpr int kFramesPerSecond = 60;
  static constexpr float kFrameTime = 1.0f / kFramesPerSecond;

  explicit HeadlessHost(Engine& engine) : engine_(engine) {}

  // Runs one frame, then the after-frame hook (rendering, replay bookkeeping).
  void frame();
  void frames(int n);
  // Runs the frames that `realSeconds` of real time take at 60 frames per second (rounded).
  void seconds(float realSeconds);
  uint64_t framesRun() const { return framesRun_; }

  // Called after every frame, e.g. to render it offscreen.
  std::function<void()> afterFrame;

 private:
  Engine& engine_;
  uint64_t framesRun_ = 0;
};

}  // namespace outwit
