#pragma once
// Animation clips: keyframed curves on an object's transform and on the named channels of its
// components, plus events at given times.
//
// A clip is plain data and can be shared by any number of players (the interface clips of the
// clip library are). Each track drives one property of the player's own object or of a child
// found by a relative path ("Panel/Title"):
//   - local position, local rotation (Euler degrees) and local scale, per axis; an axis without a
//     curve is left alone. These tracks may be "offsets": their values are added to (for scale:
//     multiplied with) the pose the target had when the clip started.
//   - a float channel ("alpha", "fill", a material float) or a colour channel ("color") of the
//     first component on the target that is a ChannelTarget offering that channel;
//   - the target's active flag (a curve value of 0.5 or more means active).
//
// Clips are written in code:
//   AnimationClip clip("Nod", WrapMode::Once);
//   clip.localEuler(Axis::X, Curve::smooth({{0, 0}, {0.2f, 15}, {0.4f, 0}}), "Head");
//   clip.floatChannel("alpha", Curve::linear({{0, 0}, {0.35f, 1}}));
//   clip.event(0.4f, "NodDone");
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace outwit {

// How a curve gets from one key to the next (set on the earlier key).
enum class Interp {
  Linear,  // straight line
  Smooth,  // eased in and out (flat at both keys)
  Step,    // holds the earlier key's value until the next key
};

struct Key {
  float time = 0;
  float value = 0;
  Interp interp = Interp::Smooth;
};

// A function of time given by keys. Before the first key it holds the first value, after the
// last key the last value. An empty curve evaluates to 0.
class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<Key> keys);
  static Curve linear(std::initializer_list<std::pair<float, float>> points);
  static Curve smooth(std::initializer_list<std::pair<float, float>> points);
  static Curve step(std::initializer_list<std::pair<float, float>> points);
  static Curve constant(float value) { return Curve{{0.0f, value, Interp::Step}}; }

  // Adds a key, keeping the keys sorted by time (a key at an existing time replaces it).
  void add(Key k);
  float evaluate(float t) const;
  // The value the curve is on its way to at t: the value of the key that ends the segment t lies
  // in (a step segment holds its own value until the jump), the first value before the first
  // key, the last value from the last key on. An empty curve heads for 0.
  float heading(float t) const;
  bool empty() const { return keys_.empty(); }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

enum class WrapMode {
  Once,          // plays to the end, holds the last pose and stops
  Loop,          // starts over at the end, forever
  ClampForever,  // holds the last pose and keeps counting as playing until stopped
};

enum class TrackProperty { Position, Rotation, Scale, Float, Color, Active };

struct ColorKey {
  float time = 0;
  Color color{};
  Interp interp = Interp::Smooth;
};

struct AnimationTrack {
  std::string path{};  // "" the player's own object
  TrackProperty property = TrackProperty::Position;
  std::string channel{};  // Float and Color tracks
  bool offset = false;  // Position, Rotation, Scale: relative to the pose at clip start
  // x, y, z for transform tracks; r, g, b, a for colour; element 0 for float and active tracks.
  std::array<std::optional<Curve>, 4> curves{};
};

struct AnimationEvent {
  float time = 0;
  // Called when the event is reached. When empty, the player's operation bound to `name` runs.
  std::function<void()> call{};
  std::string name{};
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, WrapMode wrap = WrapMode::Once);

  const std::string& name() const { return name_; }
  WrapMode wrap() const { return wrap_; }
  void setWrap(WrapMode w) { wrap_ = w; }
  // The clip's length: set explicitly, or else the last key or event time.
  float length() const;
  void setLength(float seconds) { length_ = seconds; }

  // --- Building (each returns *this for chaining) ---
  AnimationClip& localPosition(Axis axis, Curve c, std::string_view path = {});
  AnimationClip& localPositionOffset(Axis axis, Curve c, std::string_view path = {});
  AnimationClip& localEuler(Axis axis, Curve c, std::string_view path = {});
  AnimationClip& localEulerOffset(Axis axis, Curve c, std::string_view path = {});
  AnimationClip& localScale(Axis axis, Curve c, std::string_view path = {});
  // The same curve on all three scale axes.
  AnimationClip& uniformScale(Curve c, std::string_view path = {});
  // Scale as a factor of the scale at clip start, on all three axes.
  AnimationClip& uniformScaleOffset(Curve c, std::string_view path = {});
  AnimationClip& floatChannel(std::string_view channel, Curve c, std::string_view path = {});
  AnimationClip& colorChannel(std::string_view channel, std::initializer_list<ColorKey> keys,
                              std::string_view path = {});
  // One component of a colour channel: 0 r, 1 g, 2 b, 3 a; the others are left as they are.
  AnimationClip& colorComponent(std::string_view channel, int component, Curve c, std::string_view path = {});
  AnimationClip& active(Curve c, std::string_view path = {});
  AnimationClip& event(float time, std::function<void()> call);
  AnimationClip& event(float time, std::string name);

  const std::vector<AnimationTrack>& tracks() const { return tracks_; }
  // Events sorted by time (stable for equal times).
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  AnimationTrack& track(std::string_view path, TrackProperty p, std::string_view channel, bool offset);
  AnimationClip& setCurve(std::string_view path, TrackProperty p, std::string_view channel, bool offset, int index,
                          Curve c);

  std::string name_;
  WrapMode wrap_;
  std::optional<float> length_;
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

}  // namespace outwit
