/*
 * Builds tweens and hands them to the engine's AnimationFacility, which holds the running ones. A
 * fade first checks that the component has the channel, then each maker captures the current value
 * as the start and passes the filled-in Tween to start(). That either registers it or, for a zero
 * length, writes the end value itself. Nothing is stored here: the queries and stops look the
 * facility up and treat a missing one as having no tweens.
 */
#include "platform/anim/tween.h"

#include <algorithm>
#include <string>

#include "platform/anim/facility.h"
#include "platform/anim/heading.h"
#include "platform/core/channels.h"
#include "platform/core/log.h"

namespace outwit {

// Input outside 0..1 is clamped first, so the result also stays in 0..1. At u = 0.25, In gives
// 0.0625, Out gives 0.4375 and InOut gives 0.15625.
float applyEase(Ease e, float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  switch (e) {
    case Ease::Linear:
      return u;
    case Ease::In:
      return u * u;
    case Ease::Out:
      return 1.0f - (1.0f - u) * (1.0f - u);
    case Ease::InOut:
      return u * u * (3.0f - 2.0f * u);
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return u;
}

namespace {

using Tween = AnimationFacility::Tween;
using Kind = AnimationFacility::TweenKind;

// `color` picks which kind of channel must exist. A non-null result means the optional for that
// channel held a value, which is why the callers dereference it unchecked.
ChannelTarget* channelTargetOf(Component& c, const char* what, std::string_view channel, bool color) {
  auto* t = dynamic_cast<ChannelTarget*>(&c);
  bool has = t && (color ? t->colorChannel(channel).has_value() : t->floatChannel(channel).has_value());
  if (!has) {
    log::line(std::string(what) + " on \"" + c.object().name() + "\": the component has no " +
              (color ? "colour" : "float") + " channel \"" + std::string(channel) + "\"; ignored");
    return nullptr;
  }
  return t;
}

// Sets the end value at once for a zero-length tween; still replaces a running one.
TweenId start(Engine& e, Tween t) {
  auto& f = e.facility<AnimationFacility>();
  if (t.duration > 0) return f.addTween(std::move(t));
  // Passes a copy, because `t` is still read below. Adding it displaces a tween on the same value;
  // stopping it at once leaves nothing to overwrite the value set next.
  TweenId id = f.addTween(t);
  f.stopTween(id);
  switch (t.kind) {
    case Kind::Color:
      dynamic_cast<ChannelTarget*>(t.component.get())->setColorChannel(t.channel, t.toColor);
      break;
    case Kind::Float:
      dynamic_cast<ChannelTarget*>(t.component.get())->setFloatChannel(t.channel, t.toFloat);
      // fadeFloat announces the heading only for a positive duration, so the zero-length case does
      // it here.
      if (auto* h = dynamic_cast<ChannelHeading*>(t.component.get())) h->channelHeading(t.channel, t.toFloat);
      break;
    case Kind::Position:
      t.object->setLocalPosition(t.toVec);
      break;
    case Kind::Scale:
      t.object->setLocalScale(t.toVec);
      break;
  }
  // Runs inside the caller's Tweens call, after the value is set and before the id is returned.
  // The 0 that follows makes isRunning() report false.
  if (t.options.onDone) t.options.onDone();
  return 0;
}

}  // namespace

TweenId Tweens::fadeColor(Component& target, Color to, float seconds, TweenOptions opt) {
  return fadeColorChannel(target, "color", to, seconds, std::move(opt));
}

TweenId Tweens::fadeColorChannel(Component& target, std::string_view channel, Color to, float seconds,
                                 TweenOptions opt) {
  ChannelTarget* ct = channelTargetOf(target, "Colour fade", channel, true);
  if (!ct) return 0;
  Tween t;
  t.kind = Kind::Color;
  t.component = &target;
  t.channel = std::string(channel);
  t.fromColor = *ct->colorChannel(channel);
  t.toColor = to;
  t.duration = seconds;
  t.options = std::move(opt);
  return start(target.engine(), std::move(t));
}

TweenId Tweens::fadeFloat(Component& target, std::string_view channel, float to, float seconds, TweenOptions opt) {
  ChannelTarget* ct = channelTargetOf(target, "Fade", channel, false);
  if (!ct) return 0;
  Tween t;
  t.kind = Kind::Float;
  t.component = &target;
  t.channel = std::string(channel);
  t.fromFloat = *ct->floatChannel(channel);
  t.toFloat = to;
  t.duration = seconds;
  t.options = std::move(opt);
  // Where the value is going is known from now on, before the first step moves it.
  if (auto* h = dynamic_cast<ChannelHeading*>(&target); h && seconds > 0) h->channelHeading(channel, to);
  return start(target.engine(), std::move(t));
}

TweenId Tweens::moveLocal(GameObject& obj, Vec3 to, float seconds, TweenOptions opt) {
  Tween t;
  t.kind = Kind::Position;
  t.object = &obj;
  // Every object has a position, so no channel check is needed, and 0 comes back only for a
  // duration of 0 or less.
  t.fromVec = obj.localPosition();
  t.toVec = to;
  t.duration = seconds;
  t.options = std::move(opt);
  return start(obj.engine(), std::move(t));
}

TweenId Tweens::scaleLocal(GameObject& obj, Vec3 to, float seconds, TweenOptions opt) {
  Tween t;
  t.kind = Kind::Scale;
  t.object = &obj;
  t.fromVec = obj.localScale();
  t.toVec = to;
  t.duration = seconds;
  t.options = std::move(opt);
  return start(obj.engine(), std::move(t));
}

bool Tweens::isRunning(Engine& e, TweenId id) {
  auto* f = e.findFacility<AnimationFacility>();
  return f && id != 0 && f->tweenRunning(id);
}

void Tweens::stop(Engine& e, TweenId id) {
  if (auto* f = e.findFacility<AnimationFacility>()) f->stopTween(id);
}

void Tweens::stopAll(Component& target) {
  if (auto* f = target.engine().findFacility<AnimationFacility>()) f->stopTweensOf(&target);
}

void Tweens::stopAll(GameObject& obj) {
  if (auto* f = obj.engine().findFacility<AnimationFacility>()) f->stopTweensOf(&obj);
}

std::size_t Tweens::runningCount(Engine& e) {
  auto* f = e.findFacility<AnimationFacility>();
  return f ? f->tweenCount() : 0;
}

}  // namespace outwit
