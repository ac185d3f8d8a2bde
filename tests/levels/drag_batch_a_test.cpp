// Drag levels 44, 45, 46, 47, 49, 58, 63 and 68 in the real game scene: what each template holds,
// and what their walkthroughs cannot see: the maze of level 49 is safe all along its blue path
// and restarts from every other cell next to it, and the real ball of level 46 really goes
// through the net it does not count in.
#include <algorithm>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "levels/level_fixture.h"
#include "levels/registry.h"
#include "platform/render/renderers.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/buttons_script.h"
#include "puzzle/level_table.h"
#include "shared/builder.h"
#include "toolkit/drag.h"

namespace outwit::testing {
namespace {

using BatchA = LevelFixture;

// --- What every level of the batch holds ---

struct Contents {
  int level;
  std::vector<const char*> promptParts;  // the objects that make up the prompt line
};

class BatchAContents : public BatchA, public ::testing::WithParamInterface<Contents> {};

TEST_P(BatchAContents, APromptThatFitsAHiddenMarkAndAKinematicWeightlessDraggable) {
  play(GetParam().level);
  ASSERT_EQ(engine.findFirst<TesselGameScript>()->spawnedLevel, GetParam().level);
  GameObject* mark = named("Checkmark");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->activeSelf());

  float left = 1e9f, right = -1e9f;
  for (const char* part : GetParam().promptParts) {
    GameObject* o = named(part);
    ASSERT_NE(o, nullptr) << part;
    const TextRenderer* t = o->get<TextRenderer>();
    ASSERT_NE(t, nullptr) << part;
    const float w = content::textWidth(t->text, t->size, t->bold);
    left = std::min(left, o->position().x - w / 2);
    right = std::max(right, o->position().x + w / 2);
  }
  EXPECT_GT(left, content::area::kLeft);
  EXPECT_LT(right, content::area::kRight);

  // Each "Success" object is dragged itself or rides on a dragged object, and that body waits,
  // kinematic and weightless, for the first release.
  const std::vector<GameObject*> tagged = engine.findAllWithTag("Success");
  ASSERT_EQ(tagged.size(), 1u);
  GameObject* carrier = tagged[0];
  while (carrier && !carrier->get<DragObject>()) carrier = carrier->parent();
  ASSERT_NE(carrier, nullptr) << tagged[0]->name() << " cannot be picked up";
  const RigidBody* rb = carrier->get<RigidBody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FALSE(rb->useGravity());
}

INSTANTIATE_TEST_SUITE_P(Levels, BatchAContents,
                         ::testing::Values(Contents{44, {"Prompt"}}, Contents{45, {"Prompt"}},
                                           Contents{46, {"PromptBefore", "BallWord", "PromptAfter"}},
                                           Contents{47, {"Prompt"}}, Contents{49, {"Prompt"}}, Contents{58, {"Prompt"}},
                                           Contents{63, {"PromptBefore", "LetterI", "PromptAfter"}},
                                           Contents{68, {"PromptBefore", "WordIt", "PromptAfter"}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// --- Level 49: the maze ---

class Maze : public BatchA {
 protected:
  using Cell = std::pair<int, int>;  // column and row on the maze's grid, from its lower left

  void SetUp() override {
    BatchA::SetUp();
    play(49);
    readGrid();
  }

  void readGrid() {
    std::vector<Vec3> blue;
    for (GameObject* o : allNamed("BluePath")) blue.push_back(o->position());
    ASSERT_GE(blue.size(), 3u);
    cell_ = 1e9f;
    for (std::size_t i = 0; i < blue.size(); ++i) {
      for (std::size_t j = i + 1; j < blue.size(); ++j) cell_ = std::min(cell_, glm::length(Vec2(blue[i] - blue[j])));
    }
    origin_ = blue[0];
    for (Vec3 p : blue) {
      origin_.x = std::min(origin_.x, p.x);
      origin_.y = std::min(origin_.y, p.y);
    }
    for (Vec3 p : blue) blue_.insert({cellOf(p), true});
    drawZ_ = blue[0].z;
    for (GameObject* o : allNamed("OffPath")) off_.insert({cellOf(o->position()), true});
    start_ = cellOf(live("Key")->position());
    lock_ = cellOf(live("LockCell")->position());
  }

  Cell cellOf(Vec3 p) const {
    return {static_cast<int>(std::lround((p.x - origin_.x) / cell_)), static_cast<int>(std::lround((p.y - origin_.y) / cell_))};
  }
  Vec3 centre(Cell c) const {
    return {origin_.x + static_cast<float>(c.first) * cell_, origin_.y + static_cast<float>(c.second) * cell_, 0};
  }
  static std::vector<Cell> around(Cell c) {
    return {{c.first + 1, c.second}, {c.first - 1, c.second}, {c.first, c.second + 1}, {c.first, c.second - 1}};
  }

  // The way along blue cells from the key to `to` (start and end included), or empty.
  std::vector<Cell> route(Cell to) const {
    std::map<Cell, Cell> from{{start_, start_}};
    std::deque<Cell> open{start_};
    while (!open.empty()) {
      Cell c = open.front();
      open.pop_front();
      if (c == to) break;
      for (Cell n : around(c)) {
        if (blue_.count(n) && !from.count(n)) {
          from[n] = c;
          open.push_back(n);
        }
      }
    }
    if (!from.count(to)) return {};
    std::vector<Cell> way{to};
    while (way.back() != start_) way.push_back(from.at(way.back()));
    std::reverse(way.begin(), way.end());
    return way;
  }

  // Where the middle of a cell shows on the screen (the maze is drawn at the depth of its cells).
  Vec2 shown(Cell c) const {
    Vec3 p = centre(c);
    p.z = drawZ_;
    return content::screenOf(p);
  }

  // Drags the key from where it lies through the middles of `cells` as they show.
  void walk(const std::vector<Cell>& cells) {
    std::vector<Vec2> points;
    for (Cell c : cells) points.push_back(shown(c));
    glide(content::screenOf(live("Key")->position()), points);
  }

  // Drags the key from its start through `cells`, along the path as it is drawn, `offset` pixels
  // off its middle line, and at last onto the lock as drawn.
  void walkDrawn(const std::vector<Cell>& cells, Vec2 offset) {
    std::vector<Vec2> points;
    for (Cell c : cells) points.push_back(shown(c) + offset);
    points.push_back(content::drawnRect(*live("Locked")).centre());
    glide(shown(start_) + offset, points);
  }
  // Half the width of a cell as it shows, in screen pixels.
  float drawnHalfCell() const { return (shown({start_.first + 1, start_.second}).x - shown(start_).x) * 0.5f; }

  bool crossShown() { return live("Cross") != nullptr; }

  float cell_ = 0;
  Vec3 origin_{0, 0, 0};
  std::map<Cell, bool> blue_, off_;
  float drawZ_ = 0;  // the depth the maze is drawn at
  Cell start_{0, 0}, lock_{0, 0};
};

TEST_F(Maze, TheBluePathLeadsFromTheKeyToTheLockAndIsSafeAllTheWay) {
  EXPECT_TRUE(blue_.count(start_));
  EXPECT_TRUE(blue_.count(lock_));
  const std::vector<Cell> way = route(lock_);
  ASSERT_GE(way.size(), 2u) << "no blue way to the lock";
  walk(way);
  EXPECT_FALSE(crossShown());
  EXPECT_FALSE(ButtonsScript::levelsScreen);
  EXPECT_TRUE(solved());
  EXPECT_TRUE(live("Unlocked"));
  gameSeconds(5);
  EXPECT_EQ(world.starsShown(), 3);
}

// The path counts where it is drawn, across its whole width: the key led along its drawn middle
// line, or hugging either edge of it, reaches the lock without touching anything else and opens
// it when put on it.
TEST_F(Maze, TheDrawnPathIsSafeAcrossItsWholeWidth) {
  const float d = drawnHalfCell() - 12;  // inside the drawn edge by a little more than the key's tip
  ASSERT_GT(d, 30.0f);
  for (Vec2 offset : {Vec2{0, 0}, Vec2{d, d}, Vec2{-d, -d}, Vec2{d, -d}, Vec2{-d, d}}) {
    SCOPED_TRACE("off the middle line by (" + std::to_string(offset.x) + ", " + std::to_string(offset.y) + ")");
    play(49);
    readGrid();
    walkDrawn(route(lock_), offset);
    EXPECT_FALSE(crossShown());
    EXPECT_TRUE(solved());
  }
}

TEST_F(Maze, EveryOtherCellBesideTheBluePathRestartsTheLevelWithoutAWrongAttempt) {
  // Each cell next to the blue path that is not blue, reached from its blue neighbour (not from
  // the lock's cell: there the level is already won).
  int minCol = 1 << 20, maxCol = -(1 << 20), minRow = 1 << 20, maxRow = -(1 << 20);
  for (const auto* cells : {&blue_, &off_}) {
    for (const auto& entry : *cells) {
      minCol = std::min(minCol, entry.first.first);
      maxCol = std::max(maxCol, entry.first.first);
      minRow = std::min(minRow, entry.first.second);
      maxRow = std::max(maxRow, entry.first.second);
    }
  }
  std::vector<std::pair<Cell, Cell>> steps;  // blue cell, the cell beside it
  for (const auto& entry : blue_) {
    if (entry.first == lock_) continue;
    for (Cell n : around(entry.first)) {
      if (!blue_.count(n)) steps.push_back({entry.first, n});
    }
  }
  ASSERT_GE(steps.size(), 10u);
  for (const auto& [inside, beside] : steps) {
    SCOPED_TRACE("from (" + std::to_string(inside.first) + ", " + std::to_string(inside.second) + ") to (" +
                 std::to_string(beside.first) + ", " + std::to_string(beside.second) + ")");
    // Inside the grid every such cell is a zone of its own; beyond it lies the ground round it.
    const bool onGrid = beside.first >= minCol && beside.first <= maxCol && beside.second >= minRow && beside.second <= maxRow;
    if (onGrid) {
      EXPECT_TRUE(off_.count(beside));
    }
    std::vector<Cell> way = route(inside);
    ASSERT_FALSE(way.empty());
    way.push_back(beside);
    walk(way);
    EXPECT_TRUE(crossShown());
    EXPECT_TRUE(ButtonsScript::levelsScreen) << "input stops at once";
    EXPECT_FALSE(solved());
    gameSeconds(1.3f);
    // A fresh level: no cross, input back, the key at the foot of the maze, nothing counted.
    EXPECT_FALSE(crossShown());
    EXPECT_FALSE(ButtonsScript::levelsScreen);
    GameObject* key = live("Key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(cellOf(key->position()), start_);
    EXPECT_EQ(BalloonEndscreen::failInt, 0);
  }
}

// --- Level 46: the real ball ---

TEST_F(BatchA, Level46TheRealBallDropsThroughTheNetAndCountsForNothing) {
  play(46);
  GameObject* ball = live("Ball");
  GameObject* net = live("NetZone");
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(net, nullptr);
  const float restY = ball->position().y;
  // Up above the rim, and let go.
  glide(screen(ball->position()), {screen(net->position() + Vec3{0, 0.9f, 0})});
  bool passed = false;
  for (int i = 0; i < 120 && !passed; ++i) {
    frames(1);
    passed = std::abs(ball->position().y - net->position().y) < 0.2f;
  }
  EXPECT_TRUE(passed) << "the ball never went through the net";
  gameSeconds(2);
  EXPECT_NEAR(ball->position().x, net->position().x, 0.3f);
  EXPECT_NEAR(ball->position().y, restY, 0.1f) << "back on the floor";
  EXPECT_FALSE(solved());
  EXPECT_EQ(BalloonEndscreen::failInt, 0);
  // The word goes in where the ball did.
  glide(screen(live("BallWord")->position()), {screen(net->position())});
  EXPECT_TRUE(solved());
}

}  // namespace
}  // namespace outwit::testing
