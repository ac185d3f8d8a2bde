#pragma once
// The character animator: a small state machine of clips driven by parameters.
//
//   auto& a = character.add<CharacterAnimator>();
//   a.addState("Idle", idleClip);              // the first state is the default one
//   a.addState("Attack", attackClip);
//   a.addTransition({"Idle", "Attack", {AnimCondition::trigger("Attack"), AnimCondition::isTrue("Grounded")}});
//   a.addTransition({"Attack", "Idle", {}, 1.0f});   // back when the attack clip has played once
//   a.setBool("Grounded", true);
//   a.setTrigger("Attack");
//
// - Each state plays its clip (on the animator's object and its children) from time 0 when it is
//   entered; a state may have no clip.
// - Parameters are bool, float, int and trigger. A parameter comes into being when it is first
//   set; setting it with another type than it has gets a log line and is ignored. Conditions on a
//   parameter that was never set read false / 0.
// - Every frame (animation step) the current state's clip advances, then the transitions leaving
//   the current state (and those from any state, written "*", never into the state itself) are
//   checked in the order they were added; the first whose conditions all hold (and whose exit
//   time, if it has one, is reached) is taken, at most one per frame. Taking it consumes the
//   triggers its conditions use. A trigger stays set until a transition consumes it or it is reset.
// - An exit time is in clip lengths: 1 means "once the state's clip has played through".
// - Becoming live enters the default state.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/anim/facility.h"
#include "platform/anim/runner.h"
#include "platform/core/object.h"

namespace outwit {

struct AnimCondition {
  enum class Kind { IsTrue, IsFalse, Greater, Less, Equals, NotEquals, Trigger };
  Kind kind = Kind::IsTrue;
  std::string param{};
  float value = 0;

  static AnimCondition isTrue(std::string p) { return {Kind::IsTrue, std::move(p), 0}; }
  static AnimCondition isFalse(std::string p) { return {Kind::IsFalse, std::move(p), 0}; }
  static AnimCondition greater(std::string p, float v) { return {Kind::Greater, std::move(p), v}; }
  static AnimCondition less(std::string p, float v) { return {Kind::Less, std::move(p), v}; }
  static AnimCondition equals(std::string p, int v) { return {Kind::Equals, std::move(p), static_cast<float>(v)}; }
  static AnimCondition notEquals(std::string p, int v) {
    return {Kind::NotEquals, std::move(p), static_cast<float>(v)};
  }
  static AnimCondition trigger(std::string p) { return {Kind::Trigger, std::move(p), 0}; }
};

struct AnimTransition {
  AnimTransition(std::string fromState, std::string toState, std::vector<AnimCondition> conditions = {},
                 std::optional<float> exit = std::nullopt)
      : from(std::move(fromState)), to(std::move(toState)), when(std::move(conditions)), exitTime(exit) {}

  std::string from;  // a state name, or "*" for any state
  std::string to;
  std::vector<AnimCondition> when;
  std::optional<float> exitTime;  // in clip lengths of the `from` state
};

class CharacterAnimator : public Component, public Animated {
 public:
  enum class ParamType { Bool, Float, Int, Trigger };

  // Adds a state; the first one added is the default state.
  void addState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
  void addState(std::string name, AnimationClip clip);
  void setDefaultState(std::string name);
  // A transition naming a state that does not exist gets a log line and is not added.
  void addTransition(AnimTransition t);

  void setBool(std::string_view name, bool v);
  void setFloat(std::string_view name, float v);
  void setInt(std::string_view name, int v);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getBool(std::string_view name) const;
  float getFloat(std::string_view name) const;
  int getInt(std::string_view name) const;
  bool isTriggerSet(std::string_view name) const;

  const std::string& currentState() const { return current_; }
  bool isInState(std::string_view name) const { return current_ == name; }
  // Seconds since the current state was entered.
  float stateTime() const { return stateTime_; }
  void setSpeed(float s) { speed_ = s < 0 ? 0 : s; }

  void onEnable() override;
  void onDisable() override;
  void animate(float scaledDt, float unscaledDt) override;

 private:
  struct Param {
    ParamType type = ParamType::Bool;
    float value = 0;  // bools and triggers 0 / 1, ints exactly
  };
  struct State {
    std::shared_ptr<const AnimationClip> clip;
  };
  Param* param(std::string_view name, ParamType type);
  const Param* findParam(std::string_view name) const;
  bool holds(const AnimCondition& c) const;
  void enter(const std::string& name);
  bool takeTransition();

  std::map<std::string, State, std::less<>> states_;
  std::vector<AnimTransition> transitions_;
  std::map<std::string, Param, std::less<>> params_;
  std::string default_;
  std::string current_;
  ClipRunner runner_;
  float stateTime_ = 0;
  float speed_ = 1;
};

}  // namespace outwit
