// The drag-to-target levels in the real game scene (solved the way their second hint says, and
// left unsolved by the natural wrong moves), the builder vocabulary they are written in, the
// autoplay of the walkthroughs and the contact sheet.
#include <SDL_image.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include <ostream>
#include <sstream>

#include "app/autoplay.h"
#include "app/contact_sheet.h"
#include "levels/level_fixture.h"
#include "levels/registry.h"
#include "platform/headless/offscreen.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/level_table.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"

namespace outwit::testing {
namespace {

namespace fs = std::filesystem;

using LevelPlay = LevelFixture;

// --- Solving each level the way its second hint says ---

struct Solve {
  int level;
  const char* dragged;  // the object dragged (and tagged "Success")
  const char* target;   // where it goes
  // Only level 29 uses it: its switch has to be pressed before the ball is dragged into the saw.
  const char* first;    // pressed before the drag, if anything
};

class SolveLevel : public LevelPlay, public ::testing::WithParamInterface<Solve> {};

// Runs the whole way to a win: an unsolved start, the optional press, one drag, then the check
// mark at once and the end screen a few seconds later.
TEST_P(SolveLevel, TheHintedDragSolvesItForThreeStars) {
  const Solve& s = GetParam();
  play(s.level);
  EXPECT_FALSE(solved());
  if (s.first) {
    tap(at(s.first));
    // Lets the press take effect before the drag begins.
    gameSeconds(0.4f);
  }
  drag(at(s.dragged), at(s.target));
  EXPECT_TRUE(solved());
  GameObject* mark = named("Checkmark");
  // Fatal on failure, because the pointer is dereferenced on the next line.
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_EQ(BalloonEndscreen::failInt, 0);
  // The end screen is not expected straight away: its button and stars are read only after five
  // seconds of game time.
  gameSeconds(5);
  EXPECT_TRUE(visible("NextLevelButton"));
  EXPECT_EQ(world.starsShown(), 3);
}

INSTANTIATE_TEST_SUITE_P(DragLevels, SolveLevel,
                         ::testing::Values(Solve{1, "Think", "Bubble", nullptr}, Solve{9, "Cow", "Fence", nullptr},
                                           Solve{12, "Flame", "TNT", nullptr}, Solve{15, "Candles", "Prompt", nullptr},
                                           Solve{23, "Popcorn", "AnswerSlot", nullptr},
                                           Solve{28, "BallWord", "Inside", nullptr}, Solve{29, "Ball", "Saw", "Switch"},
                                           Solve{38, "Sun", "UnderFloor", nullptr}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// --- The natural wrong moves leave them unsolved ---

struct Wrong {
  // One wrong move is either a tap or a drag; the fields of the other kind are null. `onto` is
  // read only when `dragged` is set, so a row with a dragged object needs both.
  int level;
  const char* what;
  const char* tapped;   // tapped, if anything
  const char* dragged;  // then dragged onto `onto`, if anything
  const char* onto;
};

class WrongMove : public LevelPlay, public ::testing::WithParamInterface<Wrong> {};

// Checks the solved state, the check mark and the attempt counter together, so a wrong move may
// neither win the level nor cost a star.
TEST_P(WrongMove, LeavesTheLevelUnsolvedAndUncounted) {
  const Wrong& w = GetParam();
  play(w.level);
  if (w.tapped) tap(at(w.tapped));
  if (w.dragged) drag(at(w.dragged), at(w.onto));
  // Time for a released object to fall and settle: a wrong object that came to rest in the target
  // must not solve the level later either.
  gameSeconds(2);
  EXPECT_FALSE(solved()) << w.what;
  EXPECT_FALSE(named("Checkmark")->activeSelf());
  EXPECT_EQ(BalloonEndscreen::failInt, 0) << "these levels count no wrong attempts";
}

// The row for level 29 repeats the winning drag of SolveLevel without pressing the switch first,
// so it shows that the switch is really needed. When a level's solution changes, its rows in both
// tables have to be looked at together.
INSTANTIATE_TEST_SUITE_P(
    DragLevels, WrongMove,
    ::testing::Values(Wrong{1, "tapping the bubble", "Bubble", nullptr, nullptr},
                      Wrong{9, "tapping the cow", "Cow", nullptr, nullptr},
                      Wrong{12, "tapping the TNT", "TNT", nullptr, nullptr},
                      Wrong{15, "the candles onto the gift", nullptr, "Candles", "Gift"},
                      Wrong{23, "a doughnut in the answer slot", nullptr, "Doughnut", "AnswerSlot"},
                      Wrong{28, "the football in the box", nullptr, "Football", "Inside"},
                      Wrong{29, "the red ball into the saw", nullptr, "Ball", "Saw"},
                      Wrong{38, "the sun across the sky", nullptr, "Sun", "Cloud"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// --- What every drag level holds ---

class LevelContents : public LevelPlay, public ::testing::WithParamInterface<int> {};

TEST_P(LevelContents, APromptThatFitsAHiddenMarkAndADraggableThatWaitsForTheFinger) {
  play(GetParam());
  GameObject* mark = named("Checkmark");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->activeSelf());

  // The prompt line (one or three text objects) fits across the screen.
  float left = 1e9f, right = -1e9f;
  // One list serves all eight levels. It names the plain prompt, the two halves of a split prompt
  // and the words that can stand between them; a name the level lacks, or one without a text, is
  // skipped. A new level whose prompt word has another name must add it here, or that word is left
  // out of the measured width.
  for (const char* part : {"Prompt", "PromptBefore", "Think", "BallWord", "PromptAfter"}) {
    GameObject* o = named(part);
    if (!o || !o->get<TextRenderer>()) continue;
    const TextRenderer& t = *o->get<TextRenderer>();
    const float w = content::textWidth(t.text, t.size, t.bold);
    // Widens the extent by this text, which is centred on its object: at x = -1 and 3 wide it
    // reaches from -2.5 to 0.5.
    left = std::min(left, o->position().x - w / 2);
    right = std::max(right, o->position().x + w / 2);
  }
  // Also catches a level where none of the names matched: left would still be 1e9 and right -1e9.
  ASSERT_LT(left, right) << "no prompt";
  EXPECT_GT(left, content::area::kLeft);
  EXPECT_LT(right, content::area::kRight);

  // Every object tagged "Success" can be dragged and waits, kinematic and weightless, for the
  // first release.
  int draggables = 0;
  for (GameObject* o : engine.findAllWithTag("Success")) {
    SCOPED_TRACE(o->name());
    // Either drag component will do, as the levels do not all use the same one.
    EXPECT_TRUE(o->get<DragObject>() || o->get<DragObjectLv3>());
    const RigidBody* rb = o->get<RigidBody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    ++draggables;
  }
  // The loop above passes without checking anything when no object has the tag, so the count is
  // what proves there was one. More than one fails as well.
  EXPECT_EQ(draggables, 1);
}

// The parameter here is a bare int and not a struct, so the name is built from the parameter
// itself.
INSTANTIATE_TEST_SUITE_P(DragLevels, LevelContents, ::testing::Values(1, 9, 12, 15, 23, 28, 29, 38),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// --- Level effects ---

TEST_F(LevelPlay, Level12BlowsTheRocksAwayAndTheFlameIsUsedUp) {
  play(12);
  // Keeps each rock with a copy of its starting position, gathered before the blast. All five
  // share one name, so the whole object list is searched instead of asking for a single object by
  // name.
  std::vector<std::pair<GameObject*, Vec3>> rocks;
  for (GameObject* o : engine.allObjects()) {
    if (o->name() == "Rock") rocks.emplace_back(o, o->position());
  }
  // Fatal on failure, since with an empty list the final loop would check nothing and still pass.
  ASSERT_EQ(rocks.size(), 5u);
  drag(at("Flame"), at("TNT"));
  ASSERT_TRUE(solved());
  EXPECT_FALSE(named("Flame")->activeSelf());
  auto label = world.textOf("Label");
  // The text comes back as an optional, which must hold a value before it is dereferenced below.
  ASSERT_TRUE(label.has_value());
  EXPECT_EQ(*label, "BOOM!");
  gameSeconds(0.6f);
  // Every rock has to have moved by more than half a unit in 0.6 seconds; a blast that reaches
  // only some of them fails.
  for (auto& [rock, before] : rocks) EXPECT_GT(glm::length(rock->position() - before), 0.5f);
}

TEST_F(LevelPlay, Level15BurnsThePromptAwayLetterByLetter) {
  play(15);
  drag(at("Candles"), at("Prompt"));
  ASSERT_TRUE(solved());
  // Read straight after the drag: some of the text must already be gone at this point, and all of
  // it 2.5 seconds later.
  EXPECT_NE(*world.textOf("Prompt"), "Burn Text Away");
  gameSeconds(2.5f);
  EXPECT_EQ(*world.textOf("Prompt"), "");
}

TEST_F(LevelPlay, Level38TurnsTheStreetToNight) {
  play(38);
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  // Copied by value, because the camera's own background colour changes during the level and the
  // old one is needed for the comparison.
  const Color day = cam->background;
  drag(at("Sun"), at("UnderFloor"));
  ASSERT_TRUE(solved());
  gameSeconds(0.5f);
  // Compares summed channels, so the exact night colour is free to change. A day of (0.5, 0.8,
  // 0.9) sums to 2.2, and the night would then have to stay below 1.1.
  EXPECT_LT(cam->background.r + cam->background.g + cam->background.b, 0.5f * (day.r + day.g + day.b));
}

TEST_F(LevelPlay, Level28TheFootballFallsIntoTheBoxAndStaysThere) {
  play(28);
  // Let go 250 pixels above the middle of the box, screen y growing upwards, so that the ball has
  // to fall in by itself instead of being placed there.
  drag(at("Football"), at("Inside") + Vec2{0, 250});
  gameSeconds(2);
  GameObject* ball = named("Football");
  GameObject* inside = named("Inside");
  // The sideways tolerance is wider than the vertical one: the ball may roll within the box, but
  // it has to be down at the box's own height.
  EXPECT_NEAR(ball->position().x, inside->position().x, 1.0f);
  EXPECT_NEAR(ball->position().y, inside->position().y, 0.6f);
  EXPECT_FALSE(solved());
}

// --- The builder ---

class Builder : public LevelPlay {};

TEST_F(Builder, ScreenOfMatchesTheGameCamera) {
  play(1);
  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  // The points lie at different depths as well as at different places. With z = 0 alone, an error
  // in the perspective would go unnoticed.
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{-3, 4, 0}, Vec3{2.5f, -3, 0.5f}, Vec3{1, 1, -2}}) {
    const Vec3 s = cam->worldToScreen(p);
    const Vec2 ours = content::screenOf(p);
    EXPECT_NEAR(ours.x, s.x, 0.5f);
    EXPECT_NEAR(ours.y, s.y, 0.5f);
  }
}

TEST_F(Builder, APromptWithAWordReadsAsOneCentredLine) {
  GameObject* root = engine.instantiate([](Engine& e) {
    content::Obj r = content::levelRoot(e, 7);
    content::promptWithWord(r, "Put the ", "ball", " in the box", "Word");
    // The conversion is written out so that the lambda returns a GameObject*. A plain `return r;`
    // would make its deduced return type content::Obj.
    return r.operator GameObject*();
  });
  ASSERT_EQ(root->name(), "Level007");
  // Measures with the text's own string, size and weight, so the edges worked out below follow
  // whatever the builder chose for each of the three parts.
  auto width = [&](const char* n) {
    const TextRenderer* t = root->findChild(n)->get<TextRenderer>();
    return content::textWidth(t->text, t->size, t->bold);
  };
  auto centre = [&](const char* n) { return root->findChild(n)->position().x; };
  const float wb = width("PromptBefore"), ww = width("Word"), wa = width("PromptAfter");
  // The right edge of one part must be the left edge of the next. A first part 2 wide at x = -2
  // ends at -1, so a word 1 wide would have to be centred at -0.5.
  EXPECT_NEAR(centre("PromptBefore") + wb / 2, centre("Word") - ww / 2, 1e-4f) << "no gap or overlap";
  EXPECT_NEAR(centre("Word") + ww / 2, centre("PromptAfter") - wa / 2, 1e-4f);
  // The middle between the outermost edges of the whole line is 0. The word itself need not be at
  // 0, as the parts beside it differ in length.
  EXPECT_NEAR((centre("PromptBefore") - wb / 2 + centre("PromptAfter") + wa / 2) / 2, 0.0f, 1e-4f) << "centred";
  // Rough bounds that catch a nonsensical measurement: the word has a real width, yet is narrower
  // than the longer text after it.
  EXPECT_GT(ww, 0.5f);
  EXPECT_LT(ww, width("PromptAfter"));
  EXPECT_EQ(root->findChild("Word")->get<TextRenderer>()->color, root->findChild("PromptBefore")->get<TextRenderer>()->color)
      << "the word looks like the rest of the line";
}

TEST_F(Builder, ShapesKeepTheObjectsScaleAndDraggablesWaitForTheFirstRelease) {
  GameObject* root = engine.instantiate([](Engine& e) {
    content::Obj r = content::obj(e, "Root");
    // The size has to end up in the mesh's vertices and not in the object's scale, because a scale
    // would also stretch the children. The checks below look at both places.
    r.child("Crate").at(1, 2).shape(Primitive::Box, {2, 0.5f, 1}, palette::kGold);
    r.child("Word").text("go", 0.5f, palette::kInk).wordBox().apply(toolkit::draggable({.dontUseGravity = true, .freezeRot = true}));
    r.child("Rock").emoji("\xF0\x9F\xAA\xA8", 1).box(1, 1).apply(toolkit::draggable({.addFailInt = true}));
    return r.operator GameObject*();
  });
  GameObject* crate = root->findChild("Crate");
  EXPECT_EQ(crate->localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(crate->localPosition(), Vec3(1, 2, 0));
  const Mesh* mesh = crate->get<MeshRenderer>()->mesh();
  ASSERT_NE(mesh, nullptr);
  // Starts below any vertex, so the maximum ends as the upper corner of the mesh. For a box
  // centred on its object that is half the size: 2 gives 1 and 0.5 gives 0.25.
  Vec3 hi{-1e9f, -1e9f, -1e9f};
  for (Vec3 v : mesh->positions) hi = glm::max(hi, v);
  EXPECT_NEAR(hi.x, 1.0f, 1e-5f);
  EXPECT_NEAR(hi.y, 0.25f, 1e-5f);

  // The two objects are made draggable with different options, yet both have to end up with the
  // same kind of waiting body.
  for (const char* n : {"Word", "Rock"}) {
    SCOPED_TRACE(n);
    const GameObject* o = root->findChild(n);
    const RigidBody* rb = o->get<RigidBody>();
    ASSERT_NE(rb, nullptr) << "a body even with dontUseGravity, so the collider meets trigger zones";
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
  }
  const DragObject* word = root->findChild("Word")->get<DragObject>();
  EXPECT_TRUE(word->dontUseGravity);
  EXPECT_TRUE(word->freezeRot);
  // An option not named in the braces keeps its default, so the word must not pick up the one set
  // on the rock.
  EXPECT_FALSE(word->addFailInt);
  EXPECT_TRUE(root->findChild("Rock")->get<DragObject>()->addFailInt);
}

// What the builder takes for a picture is what the renderer draws: a picture's drawn rectangle
// holds every pixel it changes on the screen, with little to spare (emoji by their opaque part,
// a turned emoji by its cells, a rectangle and a mesh behind the touch plane, a text by its line
// box, which leaves room above and below the letters).
struct Drawn {
  // Also becomes the test's name, so it may hold only letters, digits and underscores and must
  // differ from row to row.
  const char* what;
  std::function<void(content::Obj&)> draw;
  float spare;  // logical pixels the rectangle may reach beyond the pixels drawn
};

// Prints the label alone, as the std::function in the struct has no readable form.
void PrintTo(const Drawn& d, std::ostream* os) { *os << d.what; }

class DrawnRect : public LevelPlay, public ::testing::WithParamInterface<Drawn> {};

// Renders the same scene with and without the object and takes the pixels that differ as what was
// really drawn. The builder's rectangle must then contain that area and may exceed it only by the
// row's spare.
TEST_P(DrawnRect, MatchesThePixelsTheRendererDraws) {
  loadGame();  // the game scene with an empty level: its camera and backdrop
  frames(2);
  // The object is built by the row's own function, so a new kind of picture needs only a new row
  // in the table.
  GameObject* thing = engine.instantiate([&](Engine& e) {
    content::Obj o = content::obj(e, "Thing");
    GetParam().draw(o);
    return o.operator GameObject*();
  });
  // Taken while the object is still active; it is hidden further down for the second shot.
  const content::ScreenRect rect = content::drawnRect(*thing);
  ASSERT_FALSE(rect.empty());
  constexpr int kW = 540, kH = 960;  // half size: two logical pixels a pixel
  OffscreenRenderer with(kW, kH), without(kW, kH);
  frames(1);
  ASSERT_TRUE(with.render(engine));
  // Hiding the object and keeping everything else means that any difference between the shots
  // comes from it. One frame passes before each shot.
  thing->setActive(false);
  frames(1);
  ASSERT_TRUE(without.render(engine));
  content::ScreenRect changed;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const SDL_Color a = with.pixel(x, y), b = without.pixel(x, y);
      // Adds up the differences of the three channels: 30 + 30 + 29 = 89 is skipped, 30 + 30 + 30
      // = 90 counts.
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 90) continue;  // a faint fringe
      // Turns the middle of a shot pixel into logical screen coordinates. The image counts rows
      // from the top and the screen from the bottom, hence the subtraction: pixel (0, 0) becomes
      // (1, kScreenHeight - 1).
      changed.add({(static_cast<float>(x) + 0.5f) * 2, kScreenHeight - (static_cast<float>(y) + 0.5f) * 2});
    }
  }
  ASSERT_FALSE(changed.empty()) << "nothing drawn";
  constexpr float kPixel = 3;  // a pixel of the half-size shot, and a little
  const float spare = GetParam().spare;
  // These four checks keep the rectangle from being too small, the next four from being too large.
  // Both are needed, as a rectangle the size of the screen would pass the first group.
  EXPECT_LE(rect.min.x, changed.min.x + kPixel);
  EXPECT_GE(rect.max.x, changed.max.x - kPixel);
  EXPECT_LE(rect.min.y, changed.min.y + kPixel);
  EXPECT_GE(rect.max.y, changed.max.y - kPixel);
  EXPECT_GE(rect.min.x, changed.min.x - spare);
  EXPECT_LE(rect.max.x, changed.max.x + spare);
  EXPECT_GE(rect.min.y, changed.min.y - spare);
  EXPECT_LE(rect.max.y, changed.max.y + spare);
}

// The order of 20 is there to draw the object above the backdrop, since whatever covered it would
// not show up as a changed pixel. The spare is largest for the text, whose line box is taller than
// its letters.
INSTANTIATE_TEST_SUITE_P(
    Builder, DrawnRect,
    ::testing::Values(Drawn{"AnEmoji", [](content::Obj& o) { o.at(-1.2f, -1, 0).emoji(emoji::kCow, 1.3f).order(20); }, 6},
                      Drawn{"ATurnedEmoji",
                            [](content::Obj& o) { o.at(1, 0.5f, 0.3f).turn(45).emoji(emoji::kRocket, 2).faceCamera(false).order(20); },
                            10},
                      Drawn{"ARectangleBehind", [](content::Obj& o) { o.at(1.5f, 2, 0.6f).rect(1.2f, 0.5f, palette::kInk).order(20); },
                            4},
                      Drawn{"AFlatMesh",
                            [](content::Obj& o) { o.at(-1, 2, 0.2f).shape(Primitive::Sphere, {1, 0.6f, 0.02f}, palette::kInk).order(20); },
                            4},
                      Drawn{"AText", [](content::Obj& o) { o.at(0, -2.5f, 0).text("Hello", 0.5f, palette::kInk).order(20); }, 24}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Builder, TheCheckMarkStartsHidden) {
  GameObject* root = engine.instantiate([](Engine& e) {
    content::Obj r = content::levelRoot(e, 3);
    content::checkmark(r, 1, 1);
    return r.operator GameObject*();
  });
  GameObject* mark = root->findChild("Checkmark");
  // The mark has to be found although it is inactive, so a hidden mark and a missing one are told
  // apart.
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_NE(mark->get<SpriteRenderer>(), nullptr);
}

// --- Autoplay ---

class Autoplay : public ::testing::Test {
 protected:
  // With an error code the removal reports a failure through `ec` instead of throwing out of the
  // teardown. Tests that never wrote anything have no folder to remove.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
    class_state::resetAll();
  }
  void write(const std::string& name, const std::string& text) {
    // The folder is made only on the first write, so a test can also count on it being absent. The
    // stream is a temporary that closes at the end of its statement, so the file is complete
    // before a run reads it.
    fs::create_directories(dir);
    std::ofstream(dir / name) << text;
  }
  // Empties both streams first, so the texts belong to the latest run alone. The returned code is
  // 0 when all levels are solved, 1 when a level fails and 2 when there is no folder to play from,
  // as the tests below expect.
  int run(app::AutoplayOptions o) {
    out.str({});
    err.str({});
    return app::runAutoplay(o, out, err);
  }
  // Each test is a process of its own, run side by side: the process id keeps their folders apart
  // (the fixture's address alone repeats across processes under the sanitizers' allocator).
  fs::path dir = fs::temp_directory_path() / ("outwit-autoplay-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::ostringstream out, err;
};

TEST_F(Autoplay, PlaysTheWalkthroughsInOrderAndSumsUp) {
  app::AutoplayOptions o;
  o.walkthroughDir = std::string(OUTWIT_SOURCE_DIR) + "/content/walkthroughs";
  // Deliberately not in rising order, so that a run that sorted the levels would be noticed.
  o.levels = {9, 1};
  EXPECT_EQ(run(o), 0) << out.str() << err.str();
  const std::string text = out.str();
  const auto nine = text.find("level   9  solved      3 stars");
  const auto one = text.find("level   1  solved      3 stars");
  EXPECT_NE(nine, std::string::npos) << text;
  EXPECT_NE(one, std::string::npos) << text;
  // Positions in the output stand for the order of play, as each level's line is printed in turn.
  EXPECT_LT(nine, one) << "in the order asked";
  EXPECT_NE(text.find("autoplay: 2 levels, 2 solved, 0 failed"), std::string::npos) << text;
}

TEST_F(Autoplay, AFailedExpectationOrAMissingWalkthroughFailsTheRun) {
  // Nothing is touched in this script, so its second line must fail. That is where the `:2:` in
  // the expected message comes from. Level 9 gets no file at all, which covers the other way to
  // fail.
  write("level_001.replay", "wait 0.5\nexpect solved\n");
  app::AutoplayOptions o;
  o.walkthroughDir = dir.string();
  o.levels = {1, 9};
  EXPECT_EQ(run(o), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find("level   1  NOT SOLVED"), std::string::npos) << text;
  EXPECT_NE(text.find("level_001.replay:2: expected solved, saw unsolved"), std::string::npos) << text;
  EXPECT_NE(text.find("level   9  NOT SOLVED"), std::string::npos) << text;
  EXPECT_NE(text.find("no walkthrough"), std::string::npos) << text;
  EXPECT_NE(text.find("autoplay: 2 levels, 0 solved, 2 failed"), std::string::npos) << text;
}

TEST_F(Autoplay, EachLevelStartsFreshWhateverTheOneBeforeDid) {
  // The first walkthrough leaves level 1 solved with the save moved on; the second expects a
  // new player's save on level 9.
  write("level_001.replay", "drag 687 1584 687 1196 0.8\nwait 4\npress NextLevelButton\nwait 1\nexpect key Level = 2\n");
  write("level_009.replay", "wait 0.5\nexpect key Level = 9\nexpect key Level1Stars = \nexpect unsolved\n");
  app::AutoplayOptions o;
  o.walkthroughDir = dir.string();
  o.levels = {1, 9};
  const int code = run(o);
  std::istringstream lines(out.str());
  // The output has one line per level, in the order asked, so the first two lines are those of
  // levels 1 and 9.
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  // Neither ends solved (the first has moved on to level 2, the second does not solve it), but
  // every expectation held: each line ends with the game time, no failure after it.
  EXPECT_EQ(first.rfind("level   1  NOT SOLVED", 0), 0u) << first;
  // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
  EXPECT_EQ(second.rfind("level   9  NOT SOLVED  0 stars", 0), 0u) << second;
  for (const std::string& line : {first, second}) {
    // Guards the subtraction below: size() is unsigned, so a line shorter than seven characters
    // would wrap round and make substr throw.
    ASSERT_GT(line.size(), 7u);
    // " game s" is seven characters long. A failed expectation would be written after it, and the
    // line would no longer end this way.
    EXPECT_EQ(line.substr(line.size() - 7), " game s") << line;
  }
  // Held expectations alone are not enough for a 0: a level that does not end solved still fails
  // the run.
  EXPECT_EQ(code, 1);
}

TEST_F(Autoplay, WithoutAWalkthroughFolderThereIsNothingToPlay) {
  app::AutoplayOptions o;
  // Nothing is written in this test, so neither the folder nor its parent exists.
  o.walkthroughDir = (dir / "missing").string();
  EXPECT_EQ(run(o), 2);
  EXPECT_NE(err.str().find("no walkthrough folder"), std::string::npos);
}

TEST(AutoplayNames, WalkthroughFilesAreNamedByTheLevelInThreeDigits) {
  // Padded with zeros to three digits, so 7 gives 007 while 100 stays as it is. Only the file name
  // is compared, which leaves the path separator out of it.
  EXPECT_EQ(fs::path(app::walkthroughFile("w", 7)).filename(), "level_007.replay");
  EXPECT_EQ(fs::path(app::walkthroughFile("w", 100)).filename(), "level_100.replay");
}

// --- The contact sheet ---

struct SurfaceFree {
  // Lets a unique_ptr own a surface. SDL allocates it, so it has to go back through
  // SDL_FreeSurface and never through delete.
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

SDL_Color pixelOf(SDL_Surface* s, int x, int y) {
  SDL_Color c{};
  Uint32 v = 0;
  // Rows are `pitch` bytes apart, which can be more than the width times the bytes per pixel.
  // Copying the bytes into a zeroed integer avoids a misaligned read.
  std::memcpy(&v, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

TEST(ContactSheet, OneLabelledCellPerLevelInAGrid) {
  app::ContactSheetOptions o;
  o.levels = {1, 9, 12};
  // Three levels in two columns need two rows and leave the fourth place empty, which is checked
  // further down.
  o.columns = 2;
  o.cellWidth = 108;
  const app::SheetSize size = app::contactSheetSize(3, o);
  EXPECT_EQ(size.columns, 2);
  EXPECT_EQ(size.rows, 2);
  const fs::path file = fs::temp_directory_path() / "outwit-contact-sheet-test.png";
  std::ostringstream err;
  ASSERT_EQ(app::writeContactSheet(file.string(), o, err), 0) << err.str();
  std::unique_ptr<SDL_Surface, SurfaceFree> png(IMG_Load(file.string().c_str()));
  ASSERT_NE(png, nullptr);
  // The loaded picture may have any pixel format; after the conversion all reads below work on one
  // known format. Both surfaces are owned separately and freed at the end of the test.
  std::unique_ptr<SDL_Surface, SurfaceFree> img(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  EXPECT_EQ(img->w, size.width);
  EXPECT_EQ(img->h, size.height);
  // The cells hold the levels' frames (the game's backdrop shows), the empty fourth place the
  // sheet's own background.
  const int cellH = 108 * 16 / 9;
  // A point well inside a cell. Columns are 108 + 16 = 124 pixels apart and rows 192 + 52 + 16 =
  // 260, so cell (0, 0) is read at (70, 152) and cell (1, 1) at (194, 412). These numbers follow
  // the sheet's layout and have to change with it.
  auto inCell = [&](int col, int row) {
    return pixelOf(img.get(), 16 + col * (108 + 16) + 54, 16 + row * (cellH + 52 + 16) + cellH / 2 + 40);
  };
  const SDL_Color night = toSdlColor(palette::kNight);
  for (auto [col, row] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
    const SDL_Color c = inCell(col, row);
    EXPECT_FALSE(c.r == night.r && c.g == night.g && c.b == night.b) << col << "," << row;
  }
  const SDL_Color empty = inCell(1, 1);
  EXPECT_EQ(empty.r, night.r);
  EXPECT_EQ(empty.g, night.g);
  EXPECT_EQ(empty.b, night.b);
  // The three frames differ from one another.
  auto differs = [&](int x0, int y0, int x1, int y1) {
    // Compares every fourth pixel both ways, 27 by 48 or 1296 samples for a cell. More than 100 of
    // them must differ, so a few stray pixels are not enough to tell two frames apart.
    int diff = 0;
    for (int y = 0; y < cellH; y += 4) {
      for (int x = 0; x < 108; x += 4) {
        SDL_Color a = pixelOf(img.get(), x0 + x, y0 + y), b = pixelOf(img.get(), x1 + x, y1 + y);
        diff += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
      }
    }
    return diff;
  };
  EXPECT_GT(differs(16, 16, 16 + 124, 16), 100);
  // The step down is 192 + 68 = 260, the same row distance as in inCell.
  EXPECT_GT(differs(16, 16, 16, 16 + cellH + 68), 100);
  fs::remove(file);
}

TEST(ContactSheet, AFileThatCannotBeWrittenIsReported) {
  app::ContactSheetOptions o;
  o.levels = {1};
  o.cellWidth = 54;
  std::ostringstream err;
  // The folder does not exist, so the write has to fail with a code and a message instead of
  // passing silently.
  EXPECT_EQ(app::writeContactSheet("/nonexistent-dir/for/sure/sheet.png", o, err), 2);
  EXPECT_NE(err.str().find("cannot write the contact sheet"), std::string::npos);
}

}  // namespace
}  // namespace outwit::testing
