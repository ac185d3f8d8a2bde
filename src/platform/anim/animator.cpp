/*
 * Drives one clip runner from a table of named states. onEnable() registers with the animation
 * facility and enters the default state; each animate() then advances the clip, calls the events
 * that came due and tries the transitions. enter() changes the current state, its time and the
 * runner together, so they stay in step. The setters and the conditions meet in params_, where
 * each value is a float with a type tag.
 */
#include "platform/anim/animator.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace outwit {

namespace {
const char* typeName(CharacterAnimator::ParamType t) {
  switch (t) {
    case CharacterAnimator::ParamType::Bool:
      return "bool";
    case CharacterAnimator::ParamType::Float:
      return "float";
    case CharacterAnimator::ParamType::Int:
      return "int";
    case CharacterAnimator::ParamType::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

void CharacterAnimator::addState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  // A default chosen earlier with setDefaultState() is kept. The copy must be made here because
  // the next line moves name away.
  if (default_.empty()) default_ = name;
  states_[std::move(name)] = State{std::move(clip)};
}

void CharacterAnimator::addState(std::string name, AnimationClip clip) {
  addState(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)));
}

// The name is not checked, so it may be set before its state is added. It does not switch a
// running state; it counts when the default is next entered.
void CharacterAnimator::setDefaultState(std::string name) { default_ = std::move(name); }

void CharacterAnimator::addTransition(AnimTransition t) {
  // Both ends are looked up now, so states must be added before the transitions that use them. The
  // wildcard is accepted only as the source.
  bool fromOk = t.from == "*" || states_.count(t.from) > 0;
  if (!fromOk || states_.count(t.to) == 0) {
    log::line("Animator transition \"" + t.from + "\" -> \"" + t.to + "\": no such state; ignored");
    return;
  }
  transitions_.push_back(std::move(t));
}

// Shared by all setters: creates the parameter with the setter's type on first use, and returns
// null on a type mismatch so that the setter leaves the value alone.
CharacterAnimator::Param* CharacterAnimator::param(std::string_view name, ParamType type) {
  auto it = params_.find(name);
  if (it == params_.end()) it = params_.emplace(std::string(name), Param{type, 0}).first;
  if (it->second.type != type) {
    log::line("Animator parameter \"" + std::string(name) + "\" is a " + typeName(it->second.type) +
              ", not a " + typeName(type) + "; ignored");
    return nullptr;
  }
  return &it->second;
}

const CharacterAnimator::Param* CharacterAnimator::findParam(std::string_view name) const {
  auto it = params_.find(name);
  return it == params_.end() ? nullptr : &it->second;
}

void CharacterAnimator::setBool(std::string_view name, bool v) {
  if (Param* p = param(name, ParamType::Bool)) p->value = v ? 1.0f : 0.0f;
}
void CharacterAnimator::setFloat(std::string_view name, float v) {
  if (Param* p = param(name, ParamType::Float)) p->value = v;
}
void CharacterAnimator::setInt(std::string_view name, int v) {
  if (Param* p = param(name, ParamType::Int)) p->value = static_cast<float>(v);
}
void CharacterAnimator::setTrigger(std::string_view name) {
  if (Param* p = param(name, ParamType::Trigger)) p->value = 1.0f;
}
void CharacterAnimator::resetTrigger(std::string_view name) {
  if (Param* p = param(name, ParamType::Trigger)) p->value = 0.0f;
}

// The getters never create a parameter. A parameter of another type reads like one that was never
// set, without a log line.
bool CharacterAnimator::getBool(std::string_view name) const {
  const Param* p = findParam(name);
  return p && p->type == ParamType::Bool && p->value != 0;
}
float CharacterAnimator::getFloat(std::string_view name) const {
  const Param* p = findParam(name);
  return p && p->type == ParamType::Float ? p->value : 0.0f;
}
int CharacterAnimator::getInt(std::string_view name) const {
  const Param* p = findParam(name);
  return p && p->type == ParamType::Int ? static_cast<int>(p->value) : 0;
}
bool CharacterAnimator::isTriggerSet(std::string_view name) const {
  const Param* p = findParam(name);
  return p && p->type == ParamType::Trigger && p->value != 0;
}

// The numeric kinds compare the stored float whatever its type, so a bool set to true counts as 1.
// IsFalse is the exact opposite of IsTrue and therefore holds for a missing parameter. Equals
// rounds both sides: 2.4 equals 2, while 2.6 does not.
bool CharacterAnimator::holds(const AnimCondition& c) const {
  const Param* p = findParam(c.param);
  float v = p ? p->value : 0.0f;
  using K = AnimCondition::Kind;
  switch (c.kind) {
    case K::IsTrue:
      return p && p->type == ParamType::Bool && v != 0;
    case K::IsFalse:
      return !(p && p->type == ParamType::Bool && v != 0);
    case K::Greater:
      return v > c.value;
    case K::Less:
      return v < c.value;
    case K::Equals:
      return std::lround(v) == std::lround(c.value);
    case K::NotEquals:
      return std::lround(v) != std::lround(c.value);
    case K::Trigger:
      return p && p->type == ParamType::Trigger && v != 0;
  }
  return false;
}

void CharacterAnimator::enter(const std::string& name) {
  current_ = name;
  stateTime_ = 0;
  auto it = states_.find(name);
  if (it != states_.end() && it->second.clip) {
    runner_.start(object(), it->second.clip);
  } else {
    // Without this, the clip of the state just left would go on playing in a state that has none.
    runner_.stop();
  }
}

bool CharacterAnimator::takeTransition() {
  auto st = states_.find(current_);
  float len = (st != states_.end() && st->second.clip) ? st->second.clip->length() : 0.0f;
  for (const AnimTransition& t : transitions_) {
    bool fromHere = t.from == current_ || (t.from == "*" && t.to != current_);
    if (!fromHere) continue;
    // stateTime_ does not wrap with a looping clip, so an exit time of 2 waits for two lengths.
    // With a 0.8 s clip, 0.5 holds the transition back until 0.4 s. Without a clip the length is 0
    // and the exit time is reached at once.
    if (t.exitTime && stateTime_ < *t.exitTime * len) continue;
    bool all = true;
    for (const auto& c : t.when) all = all && holds(c);
    if (!all) continue;
    // Triggers are cleared only once every condition has held, so a transition that fails leaves
    // them set for others. The lookup cannot add an entry, because holds() has just found the
    // parameter.
    for (const auto& c : t.when) {
      if (c.kind == AnimCondition::Kind::Trigger) params_[c.param].value = 0;
    }
    std::string to = t.to;  // enter() may run callbacks that add transitions
    enter(to);
    return true;
  }
  return false;
}

void CharacterAnimator::onEnable() {
  engine().facility<AnimationFacility>().add(*this, *this);
  if (!default_.empty()) enter(default_);
}

void CharacterAnimator::onDisable() {
  runner_.stop();
  if (auto* f = engine().findFacility<AnimationFacility>()) f->remove(*this);
}

void CharacterAnimator::animate(float scaledDt, float /*unscaledDt*/) {
  // Covers an animator that was enabled before it had a default state: it enters one on the first
  // step after one exists.
  if (current_.empty()) {
    if (default_.empty()) return;
    enter(default_);
  }
  // Speed scales the state time as well as the clip, so exit times stay aligned with the pose; at
  // speed 0 both stand still.
  float dt = scaledDt * speed_;
  stateTime_ += dt;
  if (runner_.running()) {
    // The pointers in due refer to events inside the clip. This reference keeps them valid if a
    // callback makes the runner let go of it.
    std::shared_ptr<const AnimationClip> keep = runner_.clip();
    const uint64_t gen = runner_.generation();
    std::vector<const AnimationEvent*> due;
    runner_.advance(static_cast<double>(dt), due);
    for (const AnimationEvent* e : due) {
      // An earlier callback may have changed the playback or ended this component's life, so the
      // remaining events are dropped.
      if (runner_.generation() != gen || !isLive()) return;
      if (e->call) e->call();
    }
    // Repeated for the last callback. It also skips the transition check, so a state entered by an
    // event is not left in the same step.
    if (runner_.generation() != gen || !isLive()) return;
  }
  takeTransition();
}

}  // namespace outwit
