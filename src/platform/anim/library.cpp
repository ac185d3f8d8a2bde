/*
 * Builds a fixed table of ready-made clips on the first lookup and hands them out by name. The
 * table does not change after that, and the clips are shared as pointers to const, so one instance
 * can serve many players at once. Lookups that fail in get() leave a log line, while has() asks
 * the same question silently.
 */
#include "platform/anim/library.h"

#include <map>

#include "platform/core/log.h"

namespace outwit {

namespace {

// Seconds a canvas fade takes, shared by the three fade clips so that they stay in step.
constexpr float kFade = 0.35f;

using ClipMap = std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>;

void put(ClipMap& m, AnimationClip c) {
  // The key is copied out before the move below empties the clip.
  std::string name = c.name();
  m[name] = std::make_shared<const AnimationClip>(std::move(c));
}

ClipMap build() {
  ClipMap m;
  const float t = ClipLibrary::kToggleKnobTravel;

  {
    AnimationClip c("FadeCanvasIn");
    c.floatChannel("alpha", Curve::smooth({{0, 0}, {kFade, 1}}));
    put(m, std::move(c));
  }
  {
    AnimationClip c("FadeCanvasOut");
    c.floatChannel("alpha", Curve::smooth({{0, 1}, {kFade, 0}}));
    put(m, std::move(c));
  }
  {
    AnimationClip c("FadeCanvasInOut");
    // The two middle keys hold the value at 1 from 0.35 s to 2.65 s, and the last fade ends at 3
    // s.
    c.floatChannel("alpha", Curve::smooth({{0, 0}, {kFade, 1}, {3.0f - kFade, 1}, {3.0f, 0}}));
    put(m, std::move(c));
  }
  {
    // Knob to the "on" side, running a little past it before it rests.
    AnimationClip c("SlideRightUI");
    // With a travel of 50 the knob goes from -50 to 55 at 0.22 s, then back to 50 at 0.3 s.
    c.localPosition(Axis::X, Curve::smooth({{0, -t}, {0.22f, t * 1.1f}, {0.3f, t}}));
    put(m, std::move(c));
  }
  {
    AnimationClip c("SlideLeftUI");
    c.localPosition(Axis::X, Curve::smooth({{0, t}, {0.22f, -t * 1.1f}, {0.3f, -t}}));
    put(m, std::move(c));
  }
  {
    AnimationClip c("UIRightShow");
    c.localPosition(Axis::X, Curve::constant(t));
    put(m, std::move(c));
  }
  {
    AnimationClip c("UILeftShow");
    c.localPosition(Axis::X, Curve::constant(-t));
    put(m, std::move(c));
  }
  {
    // Negative z turns clockwise for a viewer looking along +z.
    AnimationClip c("ImageRotate001", WrapMode::Loop);
    // Linear keys keep the speed even at 90 degrees a second, and -360 looks the same as 0, so the
    // loop has no visible seam.
    c.localEuler(Axis::Z, Curve::linear({{0, 0}, {4.0f, -360.0f}}));
    put(m, std::move(c));
  }
  {
    // The camera looks along +z, so backing off is towards -z.
    AnimationClip c("CameraSuccess");
    c.localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.45f, 0.8f}, {0.9f, 0.6f}}));
    c.localPositionOffset(Axis::Z, Curve::smooth({{0, 0}, {0.45f, -1.6f}, {0.9f, -1.2f}}));
    put(m, std::move(c));
  }
  {
    AnimationClip c("CameraShake");
    // The keys of the two axes fall at different times, so the jolts do not run along one straight
    // line. Both curves must end at 0, or the object would be left displaced.
    c.localPositionOffset(
        Axis::X, Curve::linear({{0, 0}, {0.05f, 0.18f}, {0.1f, -0.15f}, {0.17f, 0.12f}, {0.25f, -0.08f}, {0.32f, 0.04f},
                                {0.4f, 0}}));
    c.localPositionOffset(
        Axis::Y, Curve::linear({{0, 0}, {0.04f, -0.12f}, {0.11f, 0.14f}, {0.18f, -0.1f}, {0.26f, 0.06f}, {0.34f, -0.03f},
                                {0.4f, 0}}));
    put(m, std::move(c));
  }
  return m;
}

const ClipMap& library() {
  // A function-local static is built on first use, so a caller that runs during static
  // initialization still finds a complete table.
  static const ClipMap m = build();
  return m;
}

}  // namespace

std::shared_ptr<const AnimationClip> ClipLibrary::get(std::string_view name) {
  const auto& m = library();
  // The map's transparent comparison accepts a string_view here without building a string.
  auto it = m.find(name);
  if (it == m.end()) {
    log::line("The clip library has no clip \"" + std::string(name) + "\"");
    return nullptr;
  }
  return it->second;
}

bool ClipLibrary::has(std::string_view name) { return library().find(name) != library().end(); }

std::vector<std::string> ClipLibrary::names() {
  std::vector<std::string> out;
  // Names come out in the map's sorted order, not the order in which build() adds them.
  for (const auto& [name, clip] : library()) out.push_back(name);
  return out;
}

}  // namespace outwit
