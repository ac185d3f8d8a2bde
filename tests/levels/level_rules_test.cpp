// The level rules (docs/content-guide.md, "Level rules"), checked over every built level in the
// real game scene: a thing takes input where it is drawn, nothing the level needs can leave the
// picture, a wrong move is possible, harmless and answered, and the answer is where the prompt
// says.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "levels/level_fixture.h"
#include "levels/registry.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "puzzle/balloon_endscreen.h"
#include "shared/builder.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"

namespace outwit::testing {
namespace {

using content::ScreenRect;

std::vector<int> builtLevelNumbers() {
  std::vector<int> out;
  const content::LevelTable& built = content::builtLevels();
  for (std::size_t i = 0; i < built.size(); ++i) {
    if (built[i]) out.push_back(static_cast<int>(i) + 1);
  }
  return out;
}

std::string levelName(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "Level%03d", level);
  return name;
}

// The level's objects, active ones only, root first.
void collect(GameObject& o, std::vector<GameObject*>& out) {
  if (!o.activeInHierarchy() || o.isPendingDestroy()) return;
  out.push_back(&o);
  for (GameObject* c : o.children()) collect(*c, out);
}

bool carriedByDrag(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent()) {
    if (p->get<DragObject>() || p->get<DragObjectLv3>() || p->get<DragObjectLv3Part2>()) return true;
  }
  return false;
}

// What takes the finger: a drag, a tap, a wrong thing's reaction.
bool takesInput(const GameObject& o) {
  return o.get<DragObject>() || o.get<DragObjectLv3>() || o.get<DragObjectLv3Part2>() || o.get<content::TapBinding>() ||
         o.get<NotThis>();
}

bool hasCollider(const GameObject& o) {
  for (const Collider* c : o.getAll<Collider>()) {
    if (c->enabled()) return true;
  }
  return false;
}

// A target: a trigger zone that is not carried by the player, or a "Success" thing that stands
// still for the player's things to reach.
bool isTarget(const GameObject& o) {
  if (carriedByDrag(o)) return false;
  // The edge below a wind level's picture, where loose things fall out of it: nothing is put there.
  if (o.compareTag("Out")) return false;
  for (const Collider* c : o.getAll<Collider>()) {
    if (c->enabled() && (c->isTrigger() || o.compareTag("Success"))) return true;
  }
  return false;
}

// A finger on the screen gives a drawn thing a fingertip's leeway at its edges: inside its
// picture by that much it must take the finger, outside by a little more it must not. A thing
// drawn smaller than a fingertip may take the finger that far round it.
constexpr float kInside = 14;     // logical pixels
constexpr float kOutside = 50;    // logical pixels, a third of a fingertip
constexpr float kFingertip = 120;  // logical pixels, the least a thing can be tapped on

float len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Points on a picture (its convex outline on the screen): its middle, and its corners (pulled in
// by `in` each way) and the middles of its sides (pulled in by `in`).
std::vector<Vec2> pointsOn(const std::vector<Vec2>& outline, Vec2 middle, float in) {
  std::vector<Vec2> out{middle};
  auto pull = [&](Vec2 p, Vec2 towards) {
    const Vec2 d = towards - p;
    const float l = len(d);
    out.push_back(l <= 2 * in ? middle : p + d * (in / l));
  };
  auto step = [in](float from, float to) { return std::abs(to - from) <= in ? to - from : (to > from ? in : -in); };
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    out.push_back(a + Vec2{step(a.x, middle.x), step(a.y, middle.y)});
    const Vec2 edge = b - a;
    if (len(edge) < 1e-3f) continue;
    const Vec2 inward = Vec2{-edge.y, edge.x} / len(edge);  // the outline runs anticlockwise
    pull((a + b) * 0.5f, (a + b) * 0.5f + inward * (2 * in + 1));
  }
  return out;
}

// Points beside a picture (its outline on the screen, or its rectangle: a collider is a box or a
// ball and cannot hug a slanting edge): its corners and the middles of its sides pushed out by
// the leeway (`reach.x` sideways, `reach.y` up and down).
std::vector<Vec2> pointsBeside(const std::vector<Vec2>& outline, Vec2 middle, Vec2 reach) {
  std::vector<Vec2> out;
  auto sign = [](float v) { return v > 0.5f ? 1.0f : (v < -0.5f ? -1.0f : 0.0f); };
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    out.push_back(a + Vec2{sign(a.x - middle.x) * reach.x, sign(a.y - middle.y) * reach.y});
    const Vec2 edge = b - a;
    if (len(edge) < 1e-3f) continue;
    const Vec2 outward = Vec2{edge.y, -edge.x} / len(edge);
    out.push_back((a + b) * 0.5f + outward * (std::abs(outward.x) * reach.x + std::abs(outward.y) * reach.y + 1));
  }
  return out;
}

class LevelRules : public LevelFixture {
 protected:
  std::vector<GameObject*> levelObjects(int level) {
    std::vector<GameObject*> out;
    if (GameObject* root = live(levelName(level))) collect(*root, out);
    return out;
  }

  // The object a finger at `p` would go down on (null over the interface or over nothing).
  GameObject* underFinger(Vec2 p) {
    bool blocked = false;
    if (engine.facility<EventSystem>().widgetAt(p, &blocked) || blocked) return nullptr;
    Camera* cam = Camera::main(engine);
    if (!cam) return nullptr;
    Ray ray = cam->screenPointToRay(p);
    auto hit = engine.facility<Physics>().raycast(ray.origin, ray.direction, Physics::kRayLimit, true);
    return hit ? hit->object : nullptr;
  }

  // Where an object's picture shows on the screen, through the game camera as it stands (a
  // camera-lift level has moved it).
  ScreenRect shown(const GameObject& o) {
    const Camera* cam = Camera::main(engine);
    return cam ? content::drawnRect(o, *cam) : content::drawnRect(o);
  }
  std::vector<Vec2> shownOutline(const GameObject& o) {
    const Camera* cam = Camera::main(engine);
    return cam ? content::drawnOutline(o, *cam) : content::drawnOutline(o);
  }
  // The touch plane's point under a screen point, through the game camera.
  Vec3 touchPlaneAt(Vec2 p) {
    const Camera* cam = Camera::main(engine);
    if (!cam) return content::worldAt(p, 0);
    const Ray ray = cam->screenPointToRay(p);
    if (std::abs(ray.direction.z) < 1e-6f) return content::worldAt(p, 0);
    return ray.origin + ray.direction * (-ray.origin.z / ray.direction.z);
  }

  // Whether a thing at the touch plane, at screen point `p`, overlaps a trigger or target of `o`.
  bool overlapsAt(const GameObject& o, Vec2 p) {
    const Vec3 w = touchPlaneAt(p);
    for (Collider* c : engine.facility<Physics>().overlapSphere(w, 0.01f, true)) {
      if (&c->object() == &o) return true;
    }
    return false;
  }
};

// --- A thing takes input where it is drawn ---

class InputWhereDrawn : public LevelRules, public ::testing::WithParamInterface<int> {};

TEST_P(InputWhereDrawn, EveryTappableDraggableAndTargetFitsItsPicture) {
  const int level = GetParam();
  play(level);
  frames(2);
  const std::vector<GameObject*> objects = levelObjects(level);
  // Targets count the things the player carries; a level where the player carries nothing (the
  // swiped and tapped levels: their zones meet things the level itself turns, slides or drops)
  // has no target to fit.
  const bool carries = std::any_of(objects.begin(), objects.end(), [](const GameObject* o) { return carriedByDrag(*o); });
  for (GameObject* o : objects) {
    if (!hasCollider(*o)) continue;
    const bool input = takesInput(*o);
    const bool target = carries && isTarget(*o);
    if (!input && !target) continue;
    SCOPED_TRACE(o->name() + (input ? " (takes the finger)" : " (a target)"));
    const ScreenRect drawn = shown(*o);
    ASSERT_FALSE(drawn.empty()) << "it draws nothing where the player could find it";
    const std::vector<Vec2> outline = shownOutline(*o);
    const Vec2 middle = drawn.centre();
    for (Vec2 p : pointsOn(outline, middle, kInside)) {
      if (input) {
        GameObject* got = underFinger(p);
        // Where two pictures overlap, either may take the finger.
        const ScreenRect there = got ? shown(*got) : ScreenRect{};
        const bool drawnThere = got && got != o && takesInput(*got) && p.x >= there.min.x - kInside &&
                                p.x <= there.max.x + kInside && p.y >= there.min.y - kInside && p.y <= there.max.y + kInside;
        EXPECT_TRUE(got == o || drawnThere) << "a finger at (" << p.x << ", " << p.y << ") on the picture reaches "
                                            << (got ? got->name() : std::string("nothing"));
      } else {
        EXPECT_TRUE(overlapsAt(*o, p)) << "a thing at (" << p.x << ", " << p.y << ") on the picture is not on it";
      }
    }
    const Vec2 size = drawn.size();
    const Vec2 reach{std::max(kOutside, (kFingertip - size.x) * 0.5f), std::max(kOutside, (kFingertip - size.y) * 0.5f)};
    const std::vector<Vec2> box = {drawn.min, {drawn.max.x, drawn.min.y}, drawn.max, {drawn.min.x, drawn.max.y}};
    for (Vec2 p : pointsBeside(box, middle, input ? reach : Vec2{kOutside, kOutside})) {
      if (input) {
        EXPECT_NE(underFinger(p), o) << "a finger at (" << p.x << ", " << p.y << ") beside the picture takes it";
      } else {
        EXPECT_FALSE(overlapsAt(*o, p)) << "a thing at (" << p.x << ", " << p.y << ") beside the picture counts";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, InputWhereDrawn, ::testing::ValuesIn(builtLevelNumbers()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The drawn parts a player takes for part of a thing: a finger on them reaches the thing, or a
// thing held over them is on it.
struct DrawnPart {
  int level;
  const char* part;   // what is drawn
  const char* owner;  // the thing it is part of
  bool finger;        // the part takes the finger (else: a thing held over it is on the owner)
};

void PrintTo(const DrawnPart& d, std::ostream* os) { *os << "level " << d.level << ": " << d.part << " is " << d.owner; }

class PartOfTheThing : public LevelRules, public ::testing::WithParamInterface<DrawnPart> {};

TEST_P(PartOfTheThing, CountsAsTheThing) {
  const DrawnPart& d = GetParam();
  play(d.level);
  frames(2);
  GameObject* part = named(d.part);
  GameObject* owner = named(d.owner);
  ASSERT_NE(part, nullptr);
  ASSERT_NE(owner, nullptr);
  const ScreenRect drawn = content::drawnRect(*part);
  for (Vec2 p : pointsOn(content::drawnOutline(*part), drawn.centre(), kInside)) {
    if (d.finger) {
      GameObject* got = underFinger(p);
      EXPECT_EQ(got, owner) << "a finger at (" << p.x << ", " << p.y << ") reaches " << (got ? got->name() : std::string("nothing"));
    } else {
      EXPECT_TRUE(overlapsAt(*owner, p)) << "a thing at (" << p.x << ", " << p.y << ") is not on it";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PartOfTheThing,
                         ::testing::Values(DrawnPart{29, "SwitchBox", "Switch", true},  // the switch's housing
                                           DrawnPart{12, "Fuse", "TNT", false},         // the flame held on the fuse
                                           DrawnPart{9, "Barn", "Fence", false},        // the pen's barn
                                           DrawnPart{44, "BannerEdge", "Banner", false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level) + info.param.part; });

// --- Nothing the level needs can leave the picture ---

// Where the player lets go of things: low on the picture (on the ground of most levels), in its
// middle and high up, left, centre and right.
const Vec2 kDropPoints[] = {{140, 440}, {540, 440}, {940, 440}, {300, 900}, {800, 1300}};

// A level and what to do before its things can move.
struct Drops {
  int level;
  const char* first;  // tapped first, if anything
};

void PrintTo(const Drops& d, std::ostream* os) { *os << "level " << d.level; }

std::vector<Drops> dropLevels() {
  std::vector<Drops> out;
  for (int level : builtLevelNumbers()) out.push_back({level, level == 29 ? "Switch" : nullptr});  // the ball moves once blue
  return out;
}

class StaysInThePicture : public LevelRules, public ::testing::WithParamInterface<Drops> {};

TEST_P(StaysInThePicture, EveryThingLetGoAnywhereComesToRestInsideTheLevelArea) {
  const Drops& d = GetParam();
  play(d.level);
  std::vector<std::string> things;
  for (GameObject* o : levelObjects(d.level)) {
    if (o->get<DragObject>() || o->get<DragObjectLv3>() || o->get<DragObjectLv3Part2>()) things.push_back(o->name());
  }
  for (const std::string& name : things) {
    for (Vec2 to : kDropPoints) {
      SCOPED_TRACE(name + " let go at (" + std::to_string(to.x) + ", " + std::to_string(to.y) + ")");
      play(d.level);
      if (d.first) {
        tap(at(d.first));
        gameSeconds(0.4f);
      }
      GameObject* o = live(name);
      ASSERT_NE(o, nullptr);
      drag(content::drawnRect(*o).centre(), to);
      // It comes to rest (a thing that lands on another may slide off it first).
      bool resting = false;
      for (int wait = 0; wait < 30 && !resting; ++wait) {
        const Vec3 before = live(name) ? live(name)->position() : Vec3{0, 0, 0};
        gameSeconds(0.3f);
        resting = !live(name) || glm::length(live(name)->position() - before) < 0.01f;
      }
      // Once solved, the answer's effects move things where they like; and the level may have
      // started again (a failure), or the thing be used up.
      if (solved()) continue;
      o = live(name);
      if (!o) continue;
      EXPECT_TRUE(resting) << "still moving after 9 s";
      const ScreenRect at = content::drawnRect(*o);
      const Vec3 lo = content::worldAt(at.min, o->position().z), hi = content::worldAt(at.max, o->position().z);
      const Vec3 mid = (lo + hi) * 0.5f;
      EXPECT_GT(mid.x, content::area::kLeft);
      EXPECT_LT(mid.x, content::area::kRight);
      EXPECT_GT(lo.y, content::area::kBottom - 0.05f) << "below the picture";
      EXPECT_LT(mid.y, content::area::kTop + 1.0f) << "above the picture";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, StaysInThePicture, ::testing::ValuesIn(dropLevels()),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// --- A wrong move is possible, harmless and answered ---

// A wrong move and who answers it.
struct WrongThing {
  int level;
  const char* moved;    // tapped (with no `onto`) or dragged onto `onto`
  const char* onto;     // where it is let go, if it is dragged
  const char* answers;  // the thing that answers with a buzz
  bool wobbles;         // it wobbles, too (a thing let go goes back instead)
  const char* back;     // the thing that is back where it was at the end, if any
};

void PrintTo(const WrongThing& w, std::ostream* os) {
  *os << "level " << w.level << ": " << w.moved;
  if (w.onto) *os << " onto " << w.onto;
}

class WrongMoveAnswered : public LevelRules, public ::testing::WithParamInterface<WrongThing> {};

TEST_P(WrongMoveAnswered, ItIsAnsweredGoesBackAndNeverSolves) {
  const WrongThing& w = GetParam();
  play(w.level);
  gameSeconds(0.3f);
  GameObject* answers = named(w.answers);
  ASSERT_NE(answers, nullptr);
  const NotThis* reaction = answers->get<NotThis>();
  ASSERT_NE(reaction, nullptr) << w.answers << " cannot answer";
  GameObject* back = w.back ? named(w.back) : nullptr;
  const Vec3 home = back ? back->position() : Vec3{0, 0, 0};
  const std::size_t buzzes = audio().timesPlayed("fail");
  const std::size_t pulses = haptics().count(HapticKind::Failure);

  GameObject* moved = named(w.moved);
  ASSERT_NE(moved, nullptr);
  const Vec2 from = content::drawnRect(*moved).centre();
  if (w.onto) {
    ASSERT_NE(named(w.onto), nullptr) << w.onto;
    drag(from, content::drawnRect(*named(w.onto)).centre());
  } else {
    tap(from);
  }
  EXPECT_EQ(reaction->answers, 1);
  EXPECT_EQ(audio().timesPlayed("fail"), buzzes + 1) << "a low buzz";
  EXPECT_EQ(haptics().count(HapticKind::Failure), pulses + 1) << "a failure pulse";
  if (w.wobbles) {
    EXPECT_TRUE(reaction->wobble.get() && reaction->wobble->currentClip() == "CameraShake") << "a wobble";
  }
  gameSeconds(2);
  if (back) {
    EXPECT_LT(glm::length(back->position() - home), 0.02f) << w.back << " is back where it was";
  }
  EXPECT_FALSE(solved());
  EXPECT_FALSE(markShown());
  EXPECT_EQ(BalloonEndscreen::failInt, 0) << "these levels count no wrong attempts";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WrongMoveAnswered,
    ::testing::Values(WrongThing{1, "Book", nullptr, "Book", true, nullptr},
                      WrongThing{1, "Boy", nullptr, "Boy", true, nullptr},
                      WrongThing{44, "Banner", nullptr, "Banner", true, nullptr},
                      WrongThing{44, "Bubble", "Girl", "Girl", true, "Bubble"},
                      WrongThing{47, "WhiteQueen", nullptr, "WhiteQueen", true, nullptr},
                      WrongThing{47, "WhiteQueen", "BlackKing", "WhiteQueen", true, "WhiteQueen"},  // she cannot be moved
                      WrongThing{47, "Tick", "WhiteQueen", "WhiteQueen", true, "Tick"},
                      WrongThing{47, "Tick", "WhiteKing", "WhiteKing", true, "Tick"},
                      WrongThing{90, "Burger", "Zombie", "Burger", false, "Burger"},
                      WrongThing{90, "Drumstick", "Zombie", "Drumstick", false, "Drumstick"},
                      WrongThing{23, "Doughnut", "AnswerSlot", "Doughnut", false, "Doughnut"},
                      WrongThing{23, "Cupcake", "AnswerSlot", "Cupcake", false, "Cupcake"},
                      WrongThing{74, "Rose", "Girl", "Rose", false, "Rose"},
                      WrongThing{74, "Impressed", "Boy", "Boy", true, "Impressed"},
                      WrongThing{68, "StuckCat", nullptr, "StuckCat", true, nullptr},
                      WrongThing{49, "LockCell", nullptr, "LockCell", true, nullptr}),
    [](const ::testing::TestParamInfo<WrongThing>& info) {
      return "Level" + std::to_string(info.param.level) + info.param.moved + (info.param.onto ? std::string("Onto") + info.param.onto : "");
    });

// The answer keeps the feedback rule: no buzz while "mute" reads 1, no pulse while "Vibrate" does.
TEST_F(LevelRules, AWrongMoveIsAnsweredOnlyAsTheSettingsAllow) {
  struct Setting {
    int mute, vibrate;
  };
  for (Setting k : {Setting{1, 0}, Setting{0, 1}}) {
    SCOPED_TRACE("mute " + std::to_string(k.mute) + ", Vibrate " + std::to_string(k.vibrate));
    setInt("mute", k.mute);
    setInt("Vibrate", k.vibrate);
    play(47);
    const std::size_t buzzes = audio().timesPlayed("fail");
    const std::size_t pulses = haptics().count(HapticKind::Failure);
    GameObject* queen = named("WhiteQueen");
    ASSERT_NE(queen, nullptr);
    const NotThis* reaction = queen->get<NotThis>();
    ASSERT_NE(reaction, nullptr) << "the queen cannot answer";
    tap(content::drawnRect(*queen).centre());
    EXPECT_EQ(reaction->answers, 1);
    EXPECT_EQ(audio().timesPlayed("fail") - buzzes, k.mute == 0 ? 1u : 0u);
    EXPECT_EQ(haptics().count(HapticKind::Failure) - pulses, k.vibrate == 0 ? 1u : 0u);
  }
}

// --- The answer is where the prompt says ---

// A drag of the answer, in steps, and what the level makes of it.
struct Answer {
  int level;
  const char* what;
  const char* word;               // the answer dragged
  std::vector<Vec2> way;          // screen points it is carried through, the last where it is let go
  bool solvedWhileHeld;           // at the last point, before it is let go
  bool solved;                    // once it is let go
};

void PrintTo(const Answer& a, std::ostream* os) { *os << "level " << a.level << ": " << a.what; }

class AnswerWhereThePromptSays : public LevelRules, public ::testing::WithParamInterface<Answer> {};

TEST_P(AnswerWhereThePromptSays, CountsWhatAPlayerWouldCallOnItWhenLetGo) {
  const Answer& a = GetParam();
  play(a.level);
  GameObject* word = named(a.word);
  ASSERT_NE(word, nullptr);
  Vec2 at = content::drawnRect(*word).centre();
  engine.input().fingerDown(0, at);
  frames(2);
  for (Vec2 to : a.way) {
    for (int i = 1; i <= 12; ++i) {
      engine.input().fingerMove(0, at + (to - at) * (static_cast<float>(i) / 12));
      frames(1);
    }
    at = to;
  }
  frames(3);
  EXPECT_EQ(solved(), a.solvedWhileHeld) << "still held";
  engine.input().fingerUp(0);
  frames(3);
  EXPECT_EQ(solved(), a.solved) << "let go";
  gameSeconds(1);
  EXPECT_EQ(markShown(), a.solved);
}

// Level 68's line "Get it out of the box!" runs along y 1549-1618 from x 184 to 896, the word
// "it" at x 323-372; level 74's girl stands at x 586-990, y 636-1239, the boy at x 81-456.
INSTANTIATE_TEST_SUITE_P(
    Levels, AnswerWhereThePromptSays,
    ::testing::Values(Answer{68, "into the margin above the line", "WordIt", {{350, 1700}}, false, true},
                      Answer{68, "just below the line", "WordIt", {{350, 1500}}, false, true},
                      Answer{68, "beside the line's end", "WordIt", {{960, 1590}}, false, true},
                      Answer{68, "far below, by the box", "WordIt", {{540, 1000}}, false, true},
                      Answer{68, "along the line", "WordIt", {{420, 1590}}, false, false},
                      Answer{68, "half out of the line", "WordIt", {{350, 1560}}, false, false},
                      Answer{68, "out and back into the line", "WordIt", {{350, 1000}, {600, 1590}}, false, false},
                      Answer{74, "onto her", "Impressed", {{790, 900}}, false, true},
                      Answer{74, "over her and on to the boy", "Impressed", {{790, 900}, {270, 840}}, false, false},
                      Answer{74, "over her and back up", "Impressed", {{790, 900}, {700, 1400}}, false, false},
                      Answer{47, "over the black king and off the board", "Tick", {{792, 1390}, {540, 300}}, false, false},
                      Answer{47, "onto the black king", "Tick", {{792, 1390}}, false, true}),
    [](const ::testing::TestParamInfo<Answer>& info) {
      std::string n = "Level" + std::to_string(info.param.level) + "_";
      for (char c : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

}  // namespace
}  // namespace outwit::testing

