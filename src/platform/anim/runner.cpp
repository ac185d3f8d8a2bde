/*
 * Plays one clip on an object and its children. start() resolves each track to an object or a
 * channel and writes the pose at time 0; advance() then moves the clock, gathers the events it
 * passed and writes the new pose. Writing a pose can run outside code that restarts or stops the
 * same runner, so start() and stop() change a generation number that the loops compare. Starting
 * poses are remembered for as long as clips interrupt one another, so offsets do not pile up.
 */
#include "platform/anim/runner.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/heading.h"
#include "platform/core/channels.h"
#include "platform/core/log.h"

namespace outwit {

namespace {

// The first component of `obj` that is a ChannelTarget offering the channel.
std::pair<Component*, ChannelTarget*> findChannelTarget(GameObject& obj, TrackProperty p, const std::string& channel) {
  for (const auto& c : obj.components()) {
    if (c->isDestroyed()) continue;
    auto* t = dynamic_cast<ChannelTarget*>(c.get());
    if (!t) continue;
    // A component offers a channel if reading it gives a value; the value itself is not used here.
    bool has = p == TrackProperty::Float ? t->floatChannel(channel).has_value() : t->colorChannel(channel).has_value();
    if (has) return {c.get(), t};
  }
  return {nullptr, nullptr};
}

Vec3 poseOf(const GameObject& o, TrackProperty p) {
  switch (p) {
    case TrackProperty::Position:
      return o.localPosition();
    case TrackProperty::Rotation:
      return o.localEuler();
    case TrackProperty::Scale:
      return o.localScale();
    default:
      return {0, 0, 0};
  }
}

const char* propertyName(TrackProperty p) {
  switch (p) {
    case TrackProperty::Float:
      return "float";
    case TrackProperty::Color:
      return "colour";
    default:
      return "";
  }
}

}  // namespace

void ClipRunner::start(GameObject& root, std::shared_ptr<const AnimationClip> clip) {
  // Say a shake starts at x 10 and is replayed when x is 10.18. Keeping the base means the second
  // shake still works around 10; reading the pose again would shift the object a little with every
  // replay. After a clip has run to its end, the next start takes fresh bases.
  bool keepBases = running_ || interrupted_;
  if (!keepBases) bases_.clear();
  // Raised before the clip is swapped, so a sample() still on the call stack stops instead of
  // using the new bindings.
  ++generation_;
  clip_ = std::move(clip);
  time_ = 0;
  firstAdvance_ = true;
  finished_ = false;
  interrupted_ = false;
  running_ = clip_ != nullptr;
  if (!running_) return;
  bind(root);
  sample(0.0f);
}

void ClipRunner::stop() {
  // Remembers that the clip was cut short, possibly away from its base pose, so the next start()
  // keeps the bases. Stopping an idle runner leaves this as it was.
  if (running_) interrupted_ = true;
  running_ = false;
  ++generation_;
}

void ClipRunner::bind(GameObject& root) {
  bindings_.clear();
  // One slot per track, at the same index. A track that finds no target keeps its slot, so the
  // rest still line up in sample().
  bindings_.resize(clip_->tracks().size());
  for (std::size_t i = 0; i < clip_->tracks().size(); ++i) {
    const AnimationTrack& tr = clip_->tracks()[i];
    Binding& b = bindings_[i];
    GameObject* obj = tr.path.empty() ? &root : root.findChild(tr.path);
    if (!obj) {
      log::line("Animation \"" + clip_->name() + "\" on \"" + root.name() + "\": no child \"" + tr.path + "\"");
      continue;
    }
    b.object = obj;
    switch (tr.property) {
      case TrackProperty::Position:
      case TrackProperty::Rotation:
      case TrackProperty::Scale: {
        // The base belongs to an object and a property, not to a track, so a following clip that
        // drives the same property finds it again.
        auto key = std::make_pair(obj->id(), static_cast<int>(tr.property));
        auto it = bases_.find(key);
        // A base kept from an interrupted clip wins; the current pose is read only when there is
        // none.
        if (it == bases_.end()) it = bases_.emplace(key, poseOf(*obj, tr.property)).first;
        b.base = it->second;
        b.usable = true;
        break;
      }
      case TrackProperty::Float:
      case TrackProperty::Color: {
        auto [comp, target] = findChannelTarget(*obj, tr.property, tr.channel);
        if (!comp) {
          log::line("Animation \"" + clip_->name() + "\" on \"" + root.name() + "\": \"" + obj->name() +
                    "\" has no " + propertyName(tr.property) + " channel \"" + tr.channel + "\"");
          continue;
        }
        b.component = comp;
        b.target = target;
        // Null when the component does not listen for headings, which sample() checks.
        if (tr.property == TrackProperty::Float) b.heading = dynamic_cast<ChannelHeading*>(comp);
        b.usable = true;
        break;
      }
      case TrackProperty::Active:
        b.usable = true;
        break;
    }
  }
}

void ClipRunner::sample(float t) {
  const uint64_t gen = generation_;
  // Keep the clip alive even if a callback below restarts this runner with another clip.
  std::shared_ptr<const AnimationClip> clip = clip_;
  for (std::size_t i = 0; i < clip->tracks().size(); ++i) {
    if (generation_ != gen) return;  // a callback restarted or stopped us
    const AnimationTrack& tr = clip->tracks()[i];
    const Binding& b = bindings_[i];
    if (!b.usable) continue;
    GameObject* obj = b.object.get();
    // The object may have been destroyed since bind(), so the reference is resolved on every pass.
    if (!obj) continue;
    auto value = [&](int k) -> std::optional<float> {
      const auto& c = tr.curves[static_cast<std::size_t>(k)];
      // No curve for this axis or colour part means no value, and the cases below then leave that
      // part as they found it.
      if (!c) return std::nullopt;
      return c->evaluate(t);
    };
    switch (tr.property) {
      case TrackProperty::Position: {
        Vec3 p = obj->localPosition();
        for (int k = 0; k < 3; ++k) {
          // With a base of 10 and a curve value of 0.18, an offset track writes 10.18 and a plain
          // one writes 0.18. Axes without a curve keep the current position.
          if (auto v = value(k)) p[k] = tr.offset ? b.base[k] + *v : *v;
        }
        obj->setLocalPosition(p);
        break;
      }
      case TrackProperty::Rotation: {
        // Unlike position and scale, this begins from the base and not from the current pose, so
        // an axis without a curve is put back to its base angle at every step.
        Vec3 e = b.base;
        for (int k = 0; k < 3; ++k) {
          if (auto v = value(k)) e[k] = tr.offset ? b.base[k] + *v : *v;
        }
        obj->setLocalEuler(e);
        break;
      }
      case TrackProperty::Scale: {
        Vec3 s = obj->localScale();
        for (int k = 0; k < 3; ++k) {
          // A scale offset is a factor: a base of 2 and a curve value of 1.5 give 3, and a value
          // of 1 changes nothing.
          if (auto v = value(k)) s[k] = tr.offset ? b.base[k] * *v : *v;
        }
        obj->setLocalScale(s);
        break;
      }
      case TrackProperty::Float: {
        // The target and heading pointers are bare and point into this component, so they may be
        // used only while it still exists.
        if (!b.component) continue;
        if (auto v = value(0)) {
          b.target->setFloatChannel(tr.channel, *v);
          if (b.heading) b.heading->channelHeading(tr.channel, tr.curves[0]->heading(t));
        }
        break;
      }
      case TrackProperty::Color: {
        if (!b.component) continue;
        // The present colour is read first so that a clip driving only alpha, for instance, keeps
        // red, green and blue.
        Color c = b.target->colorChannel(tr.channel).value_or(Color{});
        if (auto v = value(0)) c.r = *v;
        if (auto v = value(1)) c.g = *v;
        if (auto v = value(2)) c.b = *v;
        if (auto v = value(3)) c.a = *v;
        b.target->setColorChannel(tr.channel, c);
        break;
      }
      case TrackProperty::Active: {
        // The curve acts as a switch at 0.5. Turning an object off can disable the player that
        // owns this runner and so stop it, which the check at the top of the loop catches.
        if (auto v = value(0)) obj->setActive(*v >= 0.5f);
        break;
      }
    }
  }
}

double ClipRunner::clipTime() const {
  if (!clip_) return 0;
  double len = clip_->length();
  // A looping clip's clock is not wrapped as it runs: 9 s into a clip of 4 s reads as 1 s.
  if (clip_->wrap() == WrapMode::Loop && len > 0) return std::fmod(time_, len);
  return std::min(time_, len);
}

void ClipRunner::advance(double dt, std::vector<const AnimationEvent*>& due) {
  if (!running_ || !clip_) return;
  std::shared_ptr<const AnimationClip> clip = clip_;
  const uint64_t gen = generation_;
  const double len = clip->length();
  const double prev = time_;
  // A negative step counts as zero, so the clock does not run backwards.
  const double cur = prev + std::max(0.0, dt);
  const bool first = firstAdvance_;
  firstAdvance_ = false;
  time_ = cur;
  // An event at time T is due when this step passed over it: prev < T <= cur (prev <= T on the
  // first step, so events at 0 fire).
  auto passed = [&](double at) { return (at > prev || (first && at >= prev)) && at <= cur; };
  const auto& events = clip->events();
  if (clip->wrap() == WrapMode::Loop && len > 0) {
    // With a length of 2, a step from 3.5 to 4.5 covers rounds 1 and 2. An event at 0.25 falls at
    // 2.25 and 4.25, and only the second lies within the step.
    auto kFirst = static_cast<int64_t>(std::floor(prev / len));
    auto kLast = static_cast<int64_t>(std::floor(cur / len));
    // Limits the work after a very long step or with a very short clip; events of earlier rounds
    // are dropped.
    kFirst = std::max(kFirst, kLast - kMaxPassesPerStep);
    for (int64_t k = kFirst; k <= kLast; ++k) {
      for (const auto& e : events) {
        if (passed(static_cast<double>(k) * len + e.time)) due.push_back(&e);
      }
    }
    sample(static_cast<float>(std::fmod(cur, len)));
  } else {
    const double end = std::min(cur, len);
    for (const auto& e : events) {
      // Events placed after the end of the clip do not fire, even in a wrap mode where the clock
      // runs on past it.
      if (e.time <= end && passed(e.time)) due.push_back(&e);
    }
    sample(static_cast<float>(end));
    // If writing the last pose started another clip, the generation differs, and without this test
    // the new clip would be marked as finished. Wrap modes other than Once stay running and keep
    // writing the end pose.
    if (generation_ == gen && clip->wrap() == WrapMode::Once && cur >= len) {
      finished_ = true;
      running_ = false;
    }
  }
}

}  // namespace outwit
