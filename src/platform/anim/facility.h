#pragma once
// The animation facility: advances the animation players, the character animators and the
// tweens at step 6 of the frame (in scaled time), in the order the players were enabled.
// Components reach it through engine().facility<AnimationFacility>(); game code normally uses
// AnimationPlayer, CharacterAnimator and Tweens instead.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"

namespace outwit {

// Something the facility advances every frame.
class Animated {
 public:
  virtual ~Animated() = default;
  virtual void animate(float scaledDt, float unscaledDt) = 0;
};

class AnimationFacility : public Facility {
 public:
  explicit AnimationFacility(Engine& e) : engine_(e) {}

  void advance(float dt) override;

  // Players and animators register while they are live.
  void add(Component& owner, Animated& a);
  void remove(Component& owner);

  // Counts animation passes; a clip started during a pass starts advancing in the next one.
  uint64_t pass() const { return pass_; }
  bool inPass() const { return inPass_; }

  // --- Tweens (see Tweens) ---
  enum class TweenKind { Color, Float, Position, Scale };
  struct Tween {
    TweenId id = 0;
    TweenKind kind = TweenKind::Color;
    Ref<Component> component{};  // Color, Float
    Ref<GameObject> object{};    // Position, Scale
    std::string channel{};
    Color fromColor{}, toColor{};
    float fromFloat = 0, toFloat = 0;
    Vec3 fromVec{0, 0, 0}, toVec{0, 0, 0};
    float duration = 0;
    float elapsed = 0;
    TweenOptions options{};
    uint64_t startPass = 0;
    bool done = false;
  };
  // Adds a tween, replacing a running one on the same target and channel. Returns its id.
  TweenId addTween(Tween t);
  bool tweenRunning(TweenId id) const;
  void stopTween(TweenId id);
  void stopTweensOf(const void* target);
  std::size_t tweenCount() const;

 private:
  struct Entry {
    Ref<Component> owner;
    Animated* anim = nullptr;
    bool removed = false;
  };
  void advanceTweens(float scaledDt, float unscaledDt);
  static bool applyTween(Tween& t, float u);
  static const void* targetOf(const Tween& t);

  Engine& engine_;
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Tween>> tweens_;
  TweenId nextTween_ = 1;
  uint64_t pass_ = 0;
  bool inPass_ = false;
};

}  // namespace outwit
