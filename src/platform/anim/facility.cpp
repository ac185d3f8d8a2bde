/*
 * Steps everything animated once per frame: registered players and animators first, then tweens,
 * all under one pass number. While the lists may be walked, removing or stopping only sets a flag;
 * the flagged items are erased at the end of advance(), so callbacks can add, remove or stop items
 * in mid-loop. A tween added during a pass remembers that pass number and is left alone until a
 * later one.
 */
#include "platform/anim/facility.h"

#include <algorithm>

#include "platform/anim/heading.h"
#include "platform/core/channels.h"

namespace outwit {

void AnimationFacility::add(Component& owner, Animated& a) {
  for (auto& e : entries_) {
    // A flagged entry does not count as registered, so an owner removed and added again within one
    // pass gets a fresh entry while the old one waits to be erased.
    if (!e.removed && e.owner.get() == &owner) return;
  }
  entries_.push_back({Ref<Component>(&owner), &a, false});
}

void AnimationFacility::remove(Component& owner) {
  for (auto& e : entries_) {
    if (e.owner.get() == &owner) e.removed = true;
  }
}

void AnimationFacility::advance(float dt) {
  const float unscaled = engine_.time().unscaledDeltaTime;
  ++pass_;
  inPass_ = true;
  // Entries added during the pass wait for the next one.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Copied, not referenced: animate() may lead to add(), whose push_back can move the whole
    // vector.
    Entry e = entries_[i];
    if (e.removed) continue;
    Component* c = e.owner.get();
    if (!c || !c->isLive()) continue;
    e.anim->animate(dt, unscaled);
  }
  advanceTweens(dt, unscaled);
  inPass_ = false;
  // Only here, after both loops, is it fine to shift elements. Entries whose owner has been
  // destroyed go too, even if remove() was not called for them.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed || !e.owner; }),
                 entries_.end());
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) { return t->done; }),
                tweens_.end());
}

// ---------------------------------------------------------------- tweens

const void* AnimationFacility::targetOf(const Tween& t) {
  switch (t.kind) {
    case TweenKind::Color:
    case TweenKind::Float:
      return t.component.get();
    case TweenKind::Position:
    case TweenKind::Scale:
      return t.object.get();
  }
  return nullptr;
}

TweenId AnimationFacility::addTween(Tween t) {
  const void* target = targetOf(t);
  for (auto& other : tweens_) {
    // Position and scale tweens are told apart by kind and object, so a move and a resize of one
    // object run side by side, while a second move ends the first.
    if (!other->done && other->kind == t.kind && other->channel == t.channel && targetOf(*other) == target) {
      other->done = true;  // replaced: it stops driving the value now
    }
  }
  t.id = nextTween_++;
  // 0 means there is no pass to wait for. advance() raises pass_ before anything runs, so a real
  // pass number starts at 1.
  t.startPass = inPass_ ? pass_ : 0;
  TweenId id = t.id;
  tweens_.push_back(std::make_unique<Tween>(std::move(t)));
  return id;
}

bool AnimationFacility::tweenRunning(TweenId id) const {
  for (const auto& t : tweens_) {
    if (t->id == id) return !t->done && targetOf(*t) != nullptr;
  }
  return false;
}

void AnimationFacility::stopTween(TweenId id) {
  for (auto& t : tweens_) {
    if (t->id == id) t->done = true;
  }
}

void AnimationFacility::stopTweensOf(const void* target) {
  for (auto& t : tweens_) {
    // Plain addresses are compared, so the caller must pass the Component or GameObject pointer
    // itself; a pointer to another base of the same object can differ and match nothing.
    if (targetOf(*t) == target) t->done = true;
  }
}

std::size_t AnimationFacility::tweenCount() const {
  std::size_t n = 0;
  for (const auto& t : tweens_) n += (!t->done && targetOf(*t)) ? 1 : 0;
  return n;
}

// Returns false when the target is gone or does not accept the channel, which advanceTweens()
// takes as the end of the tween.
bool AnimationFacility::applyTween(Tween& t, float u) {
  switch (t.kind) {
    case TweenKind::Color: {
      auto* target = dynamic_cast<ChannelTarget*>(t.component.get());
      return target && target->setColorChannel(t.channel, lerp(t.fromColor, t.toColor, u));
    }
    case TweenKind::Float: {
      auto* target = dynamic_cast<ChannelTarget*>(t.component.get());
      if (!target || !target->setFloatChannel(t.channel, t.fromFloat + (t.toFloat - t.fromFloat) * u)) return false;
      if (auto* h = dynamic_cast<ChannelHeading*>(t.component.get())) h->channelHeading(t.channel, t.toFloat);
      return true;
    }
    case TweenKind::Position: {
      GameObject* o = t.object.get();
      if (!o) return false;
      o->setLocalPosition(t.fromVec + (t.toVec - t.fromVec) * u);
      return true;
    }
    case TweenKind::Scale: {
      GameObject* o = t.object.get();
      if (!o) return false;
      o->setLocalScale(t.fromVec + (t.toVec - t.fromVec) * u);
      return true;
    }
  }
  return false;
}

void AnimationFacility::advanceTweens(float scaledDt, float unscaledDt) {
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];  // the pointee stays put even if a callback adds tweens
    if (t.done || (t.startPass != 0 && t.startPass == pass_)) continue;
    t.elapsed += t.options.unscaledTime ? unscaledDt : scaledDt;
    // With a duration of 0.5 and 0.3 elapsed, u is 0.6. A late step is capped at 1, and a zero
    // duration lands on the end value in its first step.
    float u = t.duration > 0 ? std::min(1.0f, t.elapsed / t.duration) : 1.0f;
    if (!applyTween(t, applyEase(t.options.ease, u))) {
      t.done = true;  // the target went away
      continue;
    }
    if (u >= 1.0f) {
      // Marked before the callback runs, so tweenRunning() already answers false inside it. The
      // tween itself stays allocated until advance() erases it.
      t.done = true;
      if (t.options.onDone) {
        auto fn = std::move(t.options.onDone);
        fn();
      }
    }
  }
}

}  // namespace outwit
