// Level 96: a snail at the start of a road whose finish line is ten thousand kilometres away.
// Swiping pans the road sideways without end (Level92ScriptPart4) and gets the snail nowhere:
// this level is impossible, so the answer is to change the level, the frame's levels button,
// which solves it instead of opening level select.
#include "levels/level_096.h"

#include <algorithm>
#include <array>
#include <string>

#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/anim/player.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/feedback.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit::content::levels {

namespace {

const Color kGrass = Color::rgb(142, 207, 120);
const Color kRoad = Color::rgb(92, 98, 116);
const Color kDash = Color::rgb(245, 245, 240);
const Color kPost = Color::rgb(150, 104, 66);
const Color kBoard = Color::rgb(46, 140, 88);

constexpr float kRoadY = -1.7f;
constexpr float kSignSpacing = 7.0f;

// What the signs along the road say, one every kSignSpacing units.
const std::array<const char*, 10> kSigns = {"9,999 km", "Keep going!", "9,998 km",  "Are we there yet?", "9,997 km",
                                             "Nope",     "9,996 km",    "Halfway?!", "9,995 km",          "No."};

// A road sign on a post, centred at x.
void sign(Obj& parent, const std::string& name, float x, const std::string& words, float size) {
  Obj s = parent.child(name).at(x, 0.15f, 0.5f);
  s.child("Post").at(0, -0.05f, 0.05f).rect(0.16f, 0.9f, kPost);
  s.child("Board").at(0, 0.75f, 0).rect(std::max(2.2f, textWidth(words, size) + 0.5f), size * 2.3f, kBoard);
  s.child("Words").at(0, 0.75f, -0.05f).text(words, size, palette::kWhite);
}
}  // namespace

GameObject* level096(Engine& e) {
  Obj root = levelRoot(e, 96);
  root.tag("LevelScript");
  prompt(root, "Get the snail to the finish line!", 0.4f);

  // The picture that swipes pan: grass, the road, the snail and the signs.
  Obj picture = root.child("Picture").at(0, 0, 0);
  picture.child("Grass").at(60, kRoadY + 0.2f, 3).rect(400, 2.8f, kGrass);
  picture.child("Road").at(60, kRoadY, 2.5f).rect(400, 1.3f, kRoad);
  for (int i = -2; i < 60; ++i) {
    picture.child("Dash" + std::to_string(i + 3))
        .at(static_cast<float>(i) * 1.6f, kRoadY, 2.4f)
        .rect(0.8f, 0.1f, kDash);
  }
  // Trees and clouds between the signs, the same every stretch of road.
  for (int i = -1; i <= static_cast<int>(kSigns.size()); ++i) {
    const float x = 1.2f + kSignSpacing * static_cast<float>(i);
    const std::string n = std::to_string(i + 2);
    picture.child("Tree" + n).at(x + 3.0f, 0.35f, 1).emoji(emoji::kDeciduousTree, 1.3f);
    picture.child("Pine" + n).at(x + 4.7f, 0.3f, 1).emoji(emoji::kEvergreenTree, 1.1f);
    picture.child("Cloud" + n).at(x + 2.2f, 2.55f, 1.5f).emoji(emoji::kCloudPlain, 0.9f);
    picture.child("FarCloud" + n).at(x + 5.6f, 3.0f, 1.5f).emoji(emoji::kCloudPlain, 0.65f);
  }
  picture.child("Snail").at(-2.0f, kRoadY + 0.35f, 1).emoji(emoji::kSnail, 1.1f);
  picture.child("StartLine").at(-2.8f, kRoadY, 2.3f).rect(0.16f, 1.3f, kDash);
  Obj first = picture.child("FinishSign").at(1.2f, 0, 0);
  sign(first, "FinishSign", 0, "FINISH 10,000 km", 0.3f);
  first.child("FinishFlag").at(0.75f, 1.55f, 0.5f).emoji(emoji::kChequeredFlag, 0.7f);
  for (std::size_t i = 0; i < kSigns.size(); ++i) {
    sign(picture, "Sign" + std::to_string(i + 1), 1.2f + kSignSpacing * static_cast<float>(i + 1), kSigns[i], 0.3f);
  }

  Obj mark = checkmark(root, 0, 2.55f, 1.3f);
  root.with<Level92ScriptPart4>([&](Level92ScriptPart4& s) {
    s.checkmarkGO = mark;
    s.EZPOOL = picture;
  });
  return root;
}

}  // namespace outwit::content::levels

namespace outwit {

// --- the panning picture

void Level92ScriptPart4::onPhysicsStep() {
  if (levelInputBlocked()) return;
  const InputState& in = engine().inputState();
  if (in.touches.empty()) return;
  const Touch& touch = in.touches.front();
  if (touch.phase != TouchPhase::Moved) return;
  if (engine().facility<EventSystem>().isPointerOverWidget(fingerID)) return;
  if (GameObject* pool = EZPOOL.get()) pool->translate({touch.delta.x * touchSpeed, 0, 0}, Space::World);
}

}  // namespace outwit
