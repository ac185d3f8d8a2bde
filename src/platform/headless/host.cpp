/*
 * Steps the engine one fixed frame at a time; both batch calls go through frame(), so counter and
 * hook miss none.
 */
#include "platform/headless/host.h"

#include <cmath>

namespace outwit {

void HeadlessHost::frame() {
  engine_.runFrame(kFrameTime);
  ++framesRun_;
  if (afterFrame) afterFrame();
}

void HeadlessHost::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void HeadlessHost::seconds(float realSeconds) {
  frames(static_cast<int>(std::lround(static_cast<double>(realSeconds) * kFramesPerSecond)));
}

}  // namespace outwit
