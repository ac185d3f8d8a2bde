// Drag levels 74, 75, 79, 80, 86, 87 and 88 in the real game scene, driven through the pointer:
// what their walkthroughs cannot show on their own (every choice of the one item left out of the
// rocket and the bin, the characters' animators, the fish that swim home, the fuel gauge and the
// lift-off), and the layout every one of them keeps.
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "levels/level_fixture.h"
#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/render/renderers.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/level_table.h"
#include "shared/builder.h"
#include "toolkit/success_checks.h"

namespace outwit::testing {
namespace {

using BatchB = LevelFixture;

// --- The rocket and the bin take every item, and only all of them finish the level ---

struct Haul {
  int level;
  const char* target;
  std::array<const char*, 4> items;
  std::size_t leftOut;  // the item kept back until the others are in
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Haul. Without it a failing case is printed as raw bytes.
void PrintTo(const Haul& h, std::ostream* os) { *os << "level " << h.level << " without " << h.items[h.leftOut]; }

// Turns the two-row table into eight cases, one for each item of each level. The trailing 0 in a
// row is only a placeholder, overwritten for every case: level 80 yields leftOut 0 to 3, so each
// of Fuel1 to Fuel4 is once the last to go in.
std::vector<Haul> hauls() {
  const std::array<Haul, 2> levels = {{
      {80, "Rocket", {"Fuel1", "Fuel2", "Fuel3", "Fuel4"}, 0},
      {86, "RecyclingBin", {"Cup", "Bag", "Can", "Bottle"}, 0},
  }};
  std::vector<Haul> out;
  // Taken by value, because leftOut is changed below while the table itself is const.
  for (Haul h : levels) {
    for (std::size_t i = 0; i < h.items.size(); ++i) {
      h.leftOut = i;
      out.push_back(h);
    }
  }
  return out;
}

class AllItemsNeeded : public BatchB, public ::testing::WithParamInterface<Haul> {};

TEST_P(AllItemsNeeded, ThreeOfFourLeaveItUnsolvedAndTheFourthFinishesIt) {
  const Haul& h = GetParam();
  play(h.level);
  for (std::size_t i = 0; i < h.items.size(); ++i) {
    if (i == h.leftOut) continue;
    drag(at(h.items[i]), at(h.target));
    EXPECT_EQ(live(h.items[i]), nullptr) << h.items[i] << " went in";
  }
  // The wait gives a late success time to show itself before the level is held to be unsolved.
  gameSeconds(2);
  EXPECT_FALSE(solved());
  EXPECT_FALSE(markShown());
  EXPECT_NE(live(h.items[h.leftOut]), nullptr);

  // The same kind of drag as in the loop, now for the last item. As every item takes its turn
  // here, the level cannot pass by finishing on one particular item.
  drag(at(h.items[h.leftOut]), at(h.target));
  EXPECT_TRUE(solved());
  EXPECT_TRUE(markShown());
  EXPECT_EQ(BalloonEndscreen::failInt, 0);
  gameSeconds(5);
  EXPECT_EQ(world.starsShown(), 3);
}

// The generated names must be unique within the suite and hold only letters, digits and
// underscores. Level and left-out item together give that, as in Level80WithoutFuel1.
INSTANTIATE_TEST_SUITE_P(BatchB, AllItemsNeeded, ::testing::ValuesIn(hauls()), [](const auto& info) {
  return "Level" + std::to_string(info.param.level) + "Without" + info.param.items[info.param.leftOut];
});

TEST_F(BatchB, Level80TheGaugeCountsTheDrumsAndTheFourthLaunchesTheRocket) {
  play(80);
  // Looks the four cells up afresh at each call, so the same lambda serves before, between and
  // after the drags. A cell counts as full when its green channel is above 0.7.
  auto lit = [&] {
    int n = 0;
    for (int i = 1; i <= 4; ++i) {
      const SpriteRenderer* cell = named("Cell" + std::to_string(i))->get<SpriteRenderer>();
      n += cell->color.g > 0.7f ? 1 : 0;  // the full cells are green
    }
    return n;
  };
  EXPECT_EQ(lit(), 0);
  drag(at("Fuel1"), at("Rocket"));
  drag(at("Fuel2"), at("Rocket"));
  frames(2);
  EXPECT_EQ(lit(), 2);

  // Pressed too early, the launch button only says so.
  press("LaunchButton");
  EXPECT_TRUE(visible("Words"));
  gameSeconds(2);
  EXPECT_FALSE(visible("Words"));
  EXPECT_FALSE(solved());

  // Read before the last two drums go in, since the rocket leaves this height once the level is
  // solved.
  const float padY = named("Rocket")->position().y;
  const RigidBody* arm = named("Arm")->get<RigidBody>();
  EXPECT_TRUE(arm->isKinematic());
  drag(at("Fuel3"), at("Rocket"));
  drag(at("Fuel4"), at("Rocket"));
  ASSERT_TRUE(solved());
  EXPECT_EQ(lit(), 4);
  EXPECT_FALSE(arm->isKinematic()) << "the arm lets go of the rocket";
  gameSeconds(2);
  EXPECT_GT(named("Rocket")->position().y, padY + 4.0f) << "lift-off";
}

TEST_F(BatchB, Level86AFishTakenOutOfTheSeaSwimsBackHome) {
  play(86);
  GameObject* fish = named("Fish");
  // A copy of the position, taken before the drag, as the fish itself is about to move.
  const Vec3 home = fish->position();
  drag(at("Fish"), at("RecyclingBin"));
  // Without this check the test would also pass for a fish that could not be dragged at all and so
  // never left home.
  EXPECT_GT(glm::length(fish->position() - home), 2.0f) << "it was carried off";
  gameSeconds(3);
  EXPECT_LT(glm::length(fish->position() - home), 0.01f);
  EXPECT_FALSE(solved());
  // The fish was let go at the bin, yet the count of items must stay at 0, or it could stand in
  // for one of the four.
  EXPECT_EQ(CheckSuccessLv17::successInt, 0);
}

// --- The pairs of 74 and 79 ---

TEST_F(BatchB, Level74OnlyTheWordImpressesHerAndThenTheyBothDance) {
  play(74);
  gameSeconds(0.5f);
  EXPECT_EQ(stateOf("Girl"), "Shrug");
  EXPECT_EQ(stateOf("Boy"), "Wave");
  // The rose is the tempting wrong gift: it leaves her in the same state as at the start.
  drag(at("Rose"), at("Girl"));
  gameSeconds(1);
  EXPECT_FALSE(solved());
  EXPECT_EQ(stateOf("Girl"), "Shrug");

  drag(at("Impressed"), at("Girl"));
  ASSERT_TRUE(solved());
  gameSeconds(0.3f);
  EXPECT_EQ(stateOf("Girl"), "Dance");
  EXPECT_EQ(stateOf("Boy"), "Dance");
  EXPECT_FALSE(visible("Meh"));
  EXPECT_TRUE(visible("Notes"));
}

TEST_F(BatchB, Level79TheBoyLooksUpOnlyAfterFiveWavesFromCloseBy) {
  play(79);
  gameSeconds(1.5f);
  EXPECT_EQ(stateOf("Boy"), "Idle") << "one shrug at the start, then back to the phone";
  EXPECT_EQ(stateOf("Girl"), "Wave");
  EXPECT_FALSE(visible("WaveButton")) << "no waving from across the park";

  drag(at("Girl"), at("NearBoy"));
  // Fatal on failure, since every step that follows presses this button.
  ASSERT_TRUE(visible("WaveButton"));
  // Each of the first four waves must run its full course, Pickup straight after the press and
  // Idle a second later, before the next press. The fifth press, after the loop, is the one that
  // solves.
  for (int wave = 1; wave <= 4; ++wave) {
    press("WaveButton");
    EXPECT_EQ(stateOf("Boy"), "Pickup") << "wave " << wave << ": he glances up";
    gameSeconds(1);
    EXPECT_EQ(stateOf("Boy"), "Idle") << "wave " << wave << ": and back to the phone";
  }
  EXPECT_FALSE(solved());

  press("WaveButton");
  ASSERT_TRUE(solved());
  gameSeconds(0.3f);
  EXPECT_EQ(stateOf("Boy"), "Wave");
  EXPECT_EQ(stateOf("Girl"), "Dance");
  EXPECT_TRUE(visible("Hearts"));
  EXPECT_EQ(BalloonEndscreen::failInt, 0);
}

// --- What every level of the batch holds ---

struct Layout {
  int level;
  const char* word;  // the prompt's word object, if the prompt has one
};

void PrintTo(const Layout& l, std::ostream* os) { *os << "level " << l.level; }

class BatchLayout : public BatchB, public ::testing::WithParamInterface<Layout> {};

TEST_P(BatchLayout, APromptThatFitsAndAHiddenMark) {
  play(GetParam().level);
  EXPECT_FALSE(markShown());
  // The extremes start inside out, so the first text found sets both. If none is found, left stays
  // above right and the "no prompt" assertion fails.
  float left = 1e9f, right = -1e9f;
  std::vector<std::string> parts = {"Prompt", "PromptBefore", "PromptAfter"};
  if (GetParam().word) parts.emplace_back(GetParam().word);
  for (const std::string& part : parts) {
    GameObject* o = named(part);
    if (!o || !o->get<TextRenderer>()) continue;
    const TextRenderer& t = *o->get<TextRenderer>();
    // An empty text would still add the position of its object to the extent, though it shows
    // nothing.
    if (t.text.empty()) continue;
    // The text is taken as centred on its object, so half its width goes to either side: a text 4
    // wide at x = 1 reaches from -1 to 3.
    const float w = content::textWidth(t.text, t.size, t.bold);
    left = std::min(left, o->position().x - w / 2);
    right = std::max(right, o->position().x + w / 2);
  }
  ASSERT_LT(left, right) << "no prompt";
  EXPECT_GT(left, content::area::kLeft);
  EXPECT_LT(right, content::area::kRight);
}

INSTANTIATE_TEST_SUITE_P(BatchB, BatchLayout,
                         ::testing::Values(Layout{74, "Impressed"}, Layout{75, "Nothing"}, Layout{79, nullptr},
                                           Layout{80, nullptr}, Layout{86, nullptr}, Layout{87, "Why"},
                                           Layout{88, nullptr}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace outwit::testing
