#pragma once
// Plays one clip on an object hierarchy: binds the clip's tracks to their targets, poses them at
// the current time and tells which events a step passed over. Used by the animation player and
// the character animator; game code uses those instead.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/core/object.h"

namespace outwit {

class ChannelHeading;
class ChannelTarget;

class ClipRunner {
 public:
  // Starts `clip` at time 0 on `root` (the player's object) and poses the targets at time 0.
  // Offset tracks start from the targets' current pose, except that restarting while a clip is
  // still running (or after it was stopped part-way) keeps the pose the interrupted run started
  // from, so repeated restarts do not drift.
  void start(GameObject& root, std::shared_ptr<const AnimationClip> clip);
  // Ends the run; the targets keep their current values.
  void stop();

  // Advances by `dt` seconds, poses the targets and appends the events passed over (in time
  // order) to `due`. An event fires exactly once per pass over its time; events at time 0 fire
  // on the first advance after start. The pointers point into clip(): keep a copy of it while
  // firing them, since an event may start another clip.
  void advance(double dt, std::vector<const AnimationEvent*>& due);

  bool running() const { return running_; }
  // True once a clip that plays once has reached its end.
  bool finished() const { return finished_; }
  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  // Time since start, not wrapped.
  double elapsed() const { return time_; }
  // Time within the clip (wrapped for loops, held at the end otherwise).
  double clipTime() const;
  // Counts starts and stops; a caller firing events checks it to notice a restart or stop.
  uint64_t generation() const { return generation_; }

  // Most loop passes one advance fires events for (a huge step over a tiny loop).
  static constexpr int kMaxPassesPerStep = 1000;

 private:
  struct Binding {
    Ref<GameObject> object;
    Ref<Component> component;  // the ChannelTarget, for Float and Color tracks
    ChannelTarget* target = nullptr;
    ChannelHeading* heading = nullptr;  // the same component, when it wants the heading of Float tracks
    Vec3 base{0, 0, 0};  // pose at start: offset base, and rotation axes without a curve
    bool usable = false;
  };
  void bind(GameObject& root);
  void sample(float t);

  std::shared_ptr<const AnimationClip> clip_;
  std::vector<Binding> bindings_;
  std::map<std::pair<uint64_t, int>, Vec3> bases_;  // (object id, property) -> pose at start
  double time_ = 0;
  bool firstAdvance_ = true;
  bool running_ = false;
  bool finished_ = false;
  bool interrupted_ = false;
  uint64_t generation_ = 0;
};

}  // namespace outwit
