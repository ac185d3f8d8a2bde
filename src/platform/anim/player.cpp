/*
 * Keeps named clips and plays one at a time through a ClipRunner, which works out and writes the
 * poses. play() registers the player with the animation facility and starts the runner; the
 * facility then calls animate() in each pass, which moves the runner on and fires the events it
 * reports as due. The facility's pass number keeps a clip started in mid-pass from advancing twice
 * in that frame.
 */
#include "platform/anim/player.h"

#include <vector>

#include "platform/anim/library.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace outwit {

void AnimationPlayer::addClip(std::shared_ptr<const AnimationClip> clip, std::string as) {
  if (!clip) return;
  std::string name = as.empty() ? clip->name() : std::move(as);
  if (defaultClip_.empty()) defaultClip_ = name;
  clips_[name] = std::move(clip);
}

void AnimationPlayer::addClip(AnimationClip clip) { addClip(std::make_shared<const AnimationClip>(std::move(clip))); }

bool AnimationPlayer::addLibraryClip(std::string_view name) {
  auto clip = ClipLibrary::get(name);
  if (!clip) return false;
  addClip(std::move(clip));
  return true;
}

bool AnimationPlayer::hasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

void AnimationPlayer::setDefaultClip(std::string name) { defaultClip_ = std::move(name); }

// The player's own clips win over library clips of the same name.
std::shared_ptr<const AnimationClip> AnimationPlayer::findClip(std::string_view name) const {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  // has() goes first because get() logs a miss, and play() already writes its own line for an
  // unknown name.
  if (ClipLibrary::has(name)) return ClipLibrary::get(name);
  return nullptr;
}

bool AnimationPlayer::play() {
  if (defaultClip_.empty()) {
    log::line("Animation player on \"" + object().name() + "\" has no default clip");
    return false;
  }
  return play(defaultClip_);
}

bool AnimationPlayer::play(std::string_view name) {
  auto clip = findClip(name);
  if (!clip) {
    log::line("Animation player on \"" + object().name() + "\" has no clip \"" + std::string(name) + "\"");
    return false;
  }
  if (!isLive()) {
    log::line("Animation \"" + std::string(name) + "\" not played: \"" + object().name() + "\" is inactive");
    return false;
  }
  auto& f = engine().facility<AnimationFacility>();
  // Repeating this is harmless, since add() ignores an owner that is already registered.
  f.add(*this, *this);
  startPass_ = f.inPass() ? f.pass() : 0;
  // Set before the runner starts, because start() writes the first pose at once and code reached
  // from there may ask which clip is playing.
  current_ = std::string(name);
  runner_.start(object(), std::move(clip));
  return true;
}

void AnimationPlayer::stop() { runner_.stop(); }

void AnimationPlayer::stop(std::string_view name) {
  if (isPlaying(name)) stop();
}

void AnimationPlayer::bindEvent(std::string name, std::function<void()> fn) { bindings_[std::move(name)] = std::move(fn); }

void AnimationPlayer::onEnable() {
  engine().facility<AnimationFacility>().add(*this, *this);
  if (playOnEnable_ && !defaultClip_.empty()) play(defaultClip_);
}

void AnimationPlayer::onDisable() {
  // Stopping also changes the runner's generation, which ends the event loop in animate() if an
  // event caused the disabling.
  runner_.stop();
  if (auto* f = engine().findFacility<AnimationFacility>()) f->remove(*this);
}

// A call carried by the event takes precedence over a binding of the same name.
void AnimationPlayer::fire(const AnimationEvent& e) {
  if (e.call) {
    e.call();
    return;
  }
  auto it = bindings_.find(e.name);
  // A name bound to an empty function is treated like one with no binding.
  if (it != bindings_.end() && it->second) {
    auto fn = it->second;  // the call may rebind
    fn();
    return;
  }
  // insert() reports true only the first time, so a looping clip logs each unbound name once per
  // player and not on every round.
  if (unboundLogged_.insert(e.name).second) {
    log::line("Animation event \"" + e.name + "\" of \"" + current_ + "\" on \"" + object().name() +
              "\" has no bound operation");
  }
}

void AnimationPlayer::animate(float scaledDt, float unscaledDt) {
  if (!runner_.running()) return;
  auto& f = engine().facility<AnimationFacility>();
  if (startPass_ != 0 && startPass_ == f.pass()) return;
  // The due list holds bare pointers to the clip's events, so the clip must outlive the loop even
  // if an event starts another one.
  std::shared_ptr<const AnimationClip> keep = runner_.clip();
  // Read before advancing, so a restart caused by writing the pose also discards the events
  // gathered in this step.
  const uint64_t gen = runner_.generation();
  std::vector<const AnimationEvent*> due;
  runner_.advance(static_cast<double>((unscaled_ ? unscaledDt : scaledDt) * speed_), due);
  Ref<Component> self(this);
  for (const AnimationEvent* e : due) {
    // The order matters: an event may destroy this player, so self is tested before any member is
    // touched.
    if (!self || runner_.generation() != gen || !isLive()) break;
    fire(*e);
  }
}

}  // namespace outwit
