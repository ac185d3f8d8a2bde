#pragma once
// Tweens: a value of a component or an object moves to a target over a duration.
//
//   Tweens::fadeColor(*bgImg, greenColor01, 0.5f);           // image, text, material, camera
//   Tweens::fadeFloat(*canvasGroup, "alpha", 0.0f, 0.35f);
//   Tweens::moveLocal(obj, {0, 2, 0}, 1.0f, {.ease = Ease::Out});
//
// Colour and float fades drive a component's ChannelTarget channel ("color" unless another
// channel is named). Tweens run in scaled game time (unless asked otherwise) and advance at the
// animation step of the frame, after the animation players. A new tween on the same target and
// channel (or the same object and property) replaces the running one, which stops driving the
// value at once. A tween whose target is destroyed ends silently. The start value is the value
// the target has when the tween is made.
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/math.h"

namespace outwit {

class Component;
class Engine;
class GameObject;

enum class Ease {
  Linear,
  In,     // starts slow (quadratic)
  Out,    // ends slow (quadratic)
  InOut,  // smooth at both ends
};

// Applies an ease to a fraction in [0, 1].
float applyEase(Ease e, float u);

using TweenId = uint64_t;  // 0: no tween

struct TweenOptions {
  Ease ease = Ease::Linear;
  bool unscaledTime = false;
  // Called once when the tween reaches its target (not when it is replaced, stopped or its
  // target goes away).
  std::function<void()> onDone{};
};

class Tweens {
 public:
  // Fades the "color" channel of `target` (a component that is a ChannelTarget). A target
  // without that channel gets a log line and no tween (0 is returned). A duration of 0 or less
  // sets the value at once.
  static TweenId fadeColor(Component& target, Color to, float seconds, TweenOptions opt = {});
  static TweenId fadeColorChannel(Component& target, std::string_view channel, Color to, float seconds,
                                  TweenOptions opt = {});
  static TweenId fadeFloat(Component& target, std::string_view channel, float to, float seconds,
                           TweenOptions opt = {});
  // Local position and local scale of an object.
  static TweenId moveLocal(GameObject& obj, Vec3 to, float seconds, TweenOptions opt = {});
  static TweenId scaleLocal(GameObject& obj, Vec3 to, float seconds, TweenOptions opt = {});

  static bool isRunning(Engine& e, TweenId id);
  // Stops a tween where it is.
  static void stop(Engine& e, TweenId id);
  // Stops every tween on a component or an object.
  static void stopAll(Component& target);
  static void stopAll(GameObject& obj);
  static std::size_t runningCount(Engine& e);
};

}  // namespace outwit
