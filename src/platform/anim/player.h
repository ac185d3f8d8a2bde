#pragma once
// The animation player: a component holding named clips that it plays on its own object and the
// object's children.
//
//   auto& anim = panel.add<AnimationPlayer>();
//   anim.addLibraryClip("FadeCanvasIn");
//   anim.addClip(myClip);                 // a level's own clip
//   anim.play("FadeCanvasIn");
//
// - play(name) starts the clip from time 0 even if it is already playing, and poses the targets
//   at time 0 at once; the clip then advances at step 6 of every frame in scaled game time (or in
//   real time with setUnscaledTime). A clip started during the animation pass itself (from an
//   event of another clip) starts advancing in the next frame.
// - A name the player does not hold is looked up in the clip library, so every player can play
//   the interface clips; an unknown name gets a log line and plays nothing.
// - Playing a clip replaces the one playing; the values it left are kept (no blending).
// - stop() ends the clip; the values stay where they are.
// - A clip that plays once stops at its end (isPlaying() turns false) and holds its last pose.
// - Events fire in time order after the pose of the step is applied; an event that plays or stops
//   a clip on the same player ends the remaining events of that step.
// - Deactivating the player's object stops its clip; with play-on-enable set, the default clip
//   plays again each time the player becomes live.
// - play() on a player whose object is inactive gets a log line and does nothing.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/anim/clip.h"
#include "platform/anim/facility.h"
#include "platform/anim/runner.h"
#include "platform/core/object.h"

namespace outwit {

class AnimationPlayer : public Component, public Animated {
 public:
  AnimationPlayer() = default;

  // Adds a clip under its own name (or under `as`), replacing a clip of that name.
  void addClip(std::shared_ptr<const AnimationClip> clip, std::string as = {});
  void addClip(AnimationClip clip);
  // Adds a clip of the shared clip library; false (and a log line) when there is none of that name.
  bool addLibraryClip(std::string_view name);
  bool hasClip(std::string_view name) const;

  // The clip play() plays; the first clip added becomes the default when none is set.
  void setDefaultClip(std::string name);
  const std::string& defaultClip() const { return defaultClip_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }
  bool playOnEnable() const { return playOnEnable_; }

  // Plays the default clip; false when there is none or the player is not live.
  bool play();
  // Plays a clip by name from time 0; false when it is unknown or the player is not live.
  bool play(std::string_view name);
  void stop();
  // Stops only if that clip is the one playing.
  void stop(std::string_view name);
  bool isPlaying() const { return runner_.running(); }
  bool isPlaying(std::string_view name) const { return runner_.running() && current_ == name; }
  // The clip playing or last played ("" before the first play).
  const std::string& currentClip() const { return current_; }
  // Seconds into the current clip (wrapped for loops).
  float time() const { return static_cast<float>(runner_.clipTime()); }

  // Playback speed factor (1 normal). Negative values count as 0.
  void setSpeed(float s) { speed_ = s < 0 ? 0 : s; }
  float speed() const { return speed_; }
  void setUnscaledTime(bool on) { unscaled_ = on; }

  // Binds an operation to events named `name` (events of shared clips carry names, not calls).
  void bindEvent(std::string name, std::function<void()> fn);

  void onEnable() override;
  void onDisable() override;
  void animate(float scaledDt, float unscaledDt) override;

 private:
  std::shared_ptr<const AnimationClip> findClip(std::string_view name) const;
  void fire(const AnimationEvent& e);

  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::function<void()>, std::less<>> bindings_;
  std::set<std::string, std::less<>> unboundLogged_;
  std::string defaultClip_;
  std::string current_;
  ClipRunner runner_;
  uint64_t startPass_ = 0;
  float speed_ = 1;
  bool unscaled_ = false;
  bool playOnEnable_ = false;
};

}  // namespace outwit
