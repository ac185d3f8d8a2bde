#pragma once
// The shared library of interface clips. Every animation player can play these by name (it
// looks names it does not hold up here), and addLibraryClip adds one explicitly.
//
// The clips drive the player's own object:
//   "FadeCanvasIn"     "alpha" 0 -> 1 over 0.35 s, eased.
//   "FadeCanvasOut"    "alpha" 1 -> 0 over 0.35 s, eased; the object stays active at alpha 0.
//                      A canvas group takes no pointers from the clip's start (see CanvasGroup).
//   "FadeCanvasInOut"  "alpha" 0 -> 1 (0.35 s), held, -> 0 by 3 s (a notice shown for 3 s).
//   "SlideRightUI"     toggle knob: local x slides from -kToggleKnobTravel to +kToggleKnobTravel
//                      over 0.3 s with a slight overshoot (the "on" side).
//   "SlideLeftUI"      toggle knob: the same, right to left (the "off" side).
//   "UIRightShow"      toggle knob: set at once to +kToggleKnobTravel.
//   "UILeftShow"       toggle knob: set at once to -kToggleKnobTravel.
//   "ImageRotate001"   local z rotation spins a full turn clockwise (as seen) every 4 s, looping.
//   "CameraSuccess"    camera nudge: backs off (local z -1.6) and rises (y +0.8) in 0.45 s,
//                      then settles at z -1.2, y +0.6 by 0.9 s (offsets from where it was).
//   "CameraShake"      small jolts of the local position around where it was, 0.4 s, ending
//                      exactly there.
// The toggle knob clips write the knob's local x only: the knob is a child of the toggle whose
// centre is the knob parent's origin.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip.h"

namespace outwit {

class ClipLibrary {
 public:
  // Half the distance a toggle knob travels, in UI pixels.
  static constexpr float kToggleKnobTravel = 50.0f;

  // The clip of that name; null (and a log line) when there is none.
  static std::shared_ptr<const AnimationClip> get(std::string_view name);
  static bool has(std::string_view name);
  static std::vector<std::string> names();
};

}  // namespace outwit
