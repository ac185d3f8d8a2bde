/*
 * Builds keyframed curves, reads their values at a given time and gathers them into clips.
 * Curve::add() keeps keys sorted with no two at the same time, and the binary searches in
 * evaluate() and heading() depend on that. The clip's curve builders all end in setCurve(), which
 * uses track() to find or create the track for a target. Events go into a separate list that is
 * also kept in time order. Nothing is played here: a clip only holds the data and works out its
 * length.
 */
#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace outwit {

// ---------------------------------------------------------------- Curve

Curve::Curve(std::initializer_list<Key> keys) {
  // Going through add() lets the keys be listed in any order; of two with the same time, the later
  // one wins.
  for (const Key& k : keys) add(k);
}

namespace {
Curve fromPoints(std::initializer_list<std::pair<float, float>> points, Interp interp) {
  Curve c;
  for (const auto& [t, v] : points) c.add({t, v, interp});
  return c;
}
}  // namespace

Curve Curve::linear(std::initializer_list<std::pair<float, float>> points) { return fromPoints(points, Interp::Linear); }
Curve Curve::smooth(std::initializer_list<std::pair<float, float>> points) { return fromPoints(points, Interp::Smooth); }
Curve Curve::step(std::initializer_list<std::pair<float, float>> points) { return fromPoints(points, Interp::Step); }

void Curve::add(Key k) {
  // A NaN time compares false with everything and would break the sort order, so keys that are not
  // finite are dropped silently.
  if (!std::isfinite(k.time) || !std::isfinite(k.value)) return;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), k.time, [](const Key& a, float t) { return a.time < t; });
  if (it != keys_.end() && it->time == k.time) {
    *it = k;
  } else {
    keys_.insert(it, k);
  }
}

float Curve::evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  // These two returns also protect the search below: for a time strictly between the first and
  // last key, upper_bound finds a key that has another before it, so it - 1 is valid.
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // First key after t; the segment is [it-1, it].
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  float span = b.time - a.time;
  float u = span > 0 ? (t - a.time) / span : 1.0f;
  switch (a.interp) {
    case Interp::Linear:
      break;
    case Interp::Smooth:
      // Flattens the slope at both ends. Between keys (0, 0) and (0.4, 10), time 0.1 gives u =
      // 0.25, which becomes 0.15625 and a value of 1.5625; a linear segment would give 2.5.
      u = u * u * (3.0f - 2.0f * u);
      break;
    case Interp::Step:
      return a.value;
  }
  return a.value + (b.value - a.value) * u;
}

float Curve::heading(float t) const {
  if (keys_.empty()) return 0.0f;
  // Strictly less, unlike evaluate(): at the first key's own time the curve is already heading for
  // the second. With keys 0, 15, 0 at times 0, 0.2, 0.4, the result is 15 at time 0.1 and 0 from
  // 0.2 on.
  if (t < keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& a = *(it - 1);
  return a.interp == Interp::Step ? a.value : it->value;
}

// ---------------------------------------------------------------- AnimationClip

AnimationClip::AnimationClip(std::string name, WrapMode wrap) : name_(std::move(name)), wrap_(wrap) {}

float AnimationClip::length() const {
  // An explicit length wins even when keys or events lie beyond it, and a negative one counts as
  // 0. Otherwise the tracks and events are scanned on each call, so later additions are included.
  if (length_) return std::max(0.0f, *length_);
  float len = 0;
  for (const auto& tr : tracks_) {
    for (const auto& c : tr.curves) {
      if (c) len = std::max(len, c->endTime());
    }
  }
  for (const auto& e : events_) len = std::max(len, e.time);
  return len;
}

// The offset flag is part of the match, so absolute and offset curves for one target stay in
// separate tracks. The returned reference is good only until another track is added, since that
// may move the vector's elements.
AnimationTrack& AnimationClip::track(std::string_view path, TrackProperty p, std::string_view channel, bool offset) {
  for (auto& tr : tracks_) {
    if (tr.path == path && tr.property == p && tr.channel == channel && tr.offset == offset) return tr;
  }
  AnimationTrack tr;
  tr.path = std::string(path);
  tr.property = p;
  tr.channel = std::string(channel);
  tr.offset = offset;
  tracks_.push_back(std::move(tr));
  return tracks_.back();
}

AnimationClip& AnimationClip::setCurve(std::string_view path, TrackProperty p, std::string_view channel, bool offset,
                                       int index, Curve c) {
  // Checked before track() so that a bad index does not leave an empty track behind. A valid index
  // replaces the curve already in that slot.
  if (index < 0 || index > 3) return *this;
  track(path, p, channel, offset).curves[static_cast<std::size_t>(index)] = std::move(c);
  return *this;
}

AnimationClip& AnimationClip::localPosition(Axis axis, Curve c, std::string_view path) {
  // The axis value is used directly as the slot in curves, so Axis must number x, y, z from 0.
  return setCurve(path, TrackProperty::Position, {}, false, static_cast<int>(axis), std::move(c));
}
AnimationClip& AnimationClip::localPositionOffset(Axis axis, Curve c, std::string_view path) {
  return setCurve(path, TrackProperty::Position, {}, true, static_cast<int>(axis), std::move(c));
}
AnimationClip& AnimationClip::localEuler(Axis axis, Curve c, std::string_view path) {
  return setCurve(path, TrackProperty::Rotation, {}, false, static_cast<int>(axis), std::move(c));
}
AnimationClip& AnimationClip::localEulerOffset(Axis axis, Curve c, std::string_view path) {
  return setCurve(path, TrackProperty::Rotation, {}, true, static_cast<int>(axis), std::move(c));
}
AnimationClip& AnimationClip::localScale(Axis axis, Curve c, std::string_view path) {
  return setCurve(path, TrackProperty::Scale, {}, false, static_cast<int>(axis), std::move(c));
}
AnimationClip& AnimationClip::uniformScale(Curve c, std::string_view path) {
  for (int i = 0; i < 3; ++i) setCurve(path, TrackProperty::Scale, {}, false, i, c);
  return *this;
}
AnimationClip& AnimationClip::uniformScaleOffset(Curve c, std::string_view path) {
  // Each axis needs its own copy, so c is not moved. The values are factors: 1 keeps the starting
  // scale, and 1.2 on a starting scale of 2 gives 2.4.
  for (int i = 0; i < 3; ++i) setCurve(path, TrackProperty::Scale, {}, true, i, c);
  return *this;
}
AnimationClip& AnimationClip::floatChannel(std::string_view channel, Curve c, std::string_view path) {
  return setCurve(path, TrackProperty::Float, channel, false, 0, std::move(c));
}
AnimationClip& AnimationClip::colorChannel(std::string_view channel, std::initializer_list<ColorKey> keys,
                                           std::string_view path) {
  std::array<Curve, 4> comps;
  // Splits each colour key into four scalar keys with the same time and interpolation, so the
  // components change together. With no keys, four empty curves are stored, and those evaluate to
  // 0.
  for (const ColorKey& k : keys) {
    comps[0].add({k.time, k.color.r, k.interp});
    comps[1].add({k.time, k.color.g, k.interp});
    comps[2].add({k.time, k.color.b, k.interp});
    comps[3].add({k.time, k.color.a, k.interp});
  }
  for (int i = 0; i < 4; ++i) setCurve(path, TrackProperty::Color, channel, false, i, comps[static_cast<std::size_t>(i)]);
  return *this;
}
AnimationClip& AnimationClip::colorComponent(std::string_view channel, int component, Curve c, std::string_view path) {
  // A component outside 0 to 3 is ignored by setCurve().
  return setCurve(path, TrackProperty::Color, channel, false, component, std::move(c));
}
AnimationClip& AnimationClip::active(Curve c, std::string_view path) {
  return setCurve(path, TrackProperty::Active, {}, false, 0, std::move(c));
}

AnimationClip& AnimationClip::event(float time, std::function<void()> call) {
  AnimationEvent e;
  // Negative times move to the start. A NaN also becomes 0, because std::max returns its first
  // argument when the comparison is false.
  e.time = std::max(0.0f, time);
  e.call = std::move(call);
  // Searching for the first later event puts a new one behind those at the same time, so they keep
  // the order in which they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, std::move(e));
  return *this;
}

// Leaves call empty, so the event carries only its name. A string literal selects this overload
// because std::function accepts only something callable.
AnimationClip& AnimationClip::event(float time, std::string name) {
  AnimationEvent e;
  e.time = std::max(0.0f, time);
  e.name = std::move(name);
  auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(it, std::move(e));
  return *this;
}

}  // namespace outwit
