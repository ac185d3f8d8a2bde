// The two walk-in levels of the arena build, played in the puzzle game's frame: the timed choice
// (walk onto the start, then onto the lion in the short moment the sign allows) and the
// checkpoints (touch the twelve green buttons, never a bomb). The figure is steered with the
// joystick under the arena (or W A S D and the arrow keys).
#include "arena/arena_levels.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "arena/arena.h"
#include "arena/hedge.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "puzzle/game_scene.h"
#include "puzzle/hint_script.h"
#include "puzzle/puzzle_build.h"
#include "puzzle/startup_scene.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content {

namespace {

const Color kStart = Color::rgb(60, 170, 90);
const Color kPad = Color::rgb(255, 255, 255);
const Color kPadEdge = Color::rgb(200, 170, 120);

constexpr const char* kRing = "\xE2\xAD\x95";        // heavy large circle
constexpr const char* kKnob = "\xF0\x9F\x94\xB5";    // blue circle
constexpr const char* kGreenButton = "\xF0\x9F\x9F\xA2";
constexpr const char* kLit = "\xE2\x9C\x85";         // white check on green

// The arena's inner edges: the figure's centre keeps 0.28 off them.
constexpr float kLeft = -2.53f, kRight = 2.53f, kBottom = -1.58f, kTop = 3.18f;
constexpr float kFigureRadius = 0.28f;

// The hedge round the arena (solid, tagged "Wall") and its sand floor.
void arenaFloor(Obj& root) { hedgedFloor(root, {kLeft, kRight, kBottom, kTop}, 0.22f); }

// The figure the player steers and the joystick under the arena.
Obj figureAndJoystick(Obj& root, Vec2 start) {
  Obj stick = root.child("Joystick").at(0, -2.62f, -0.2f);
  stick.child("JoystickRing").emoji(kRing, 1.35f).order(4);
  Obj knob = stick.child("JoystickKnob").at(0, 0, -0.05f).emoji(kKnob, 0.6f).order(5);
  stick.hitSphere(0.25f);
  auto& joystick = stick.add<Joystick>();
  joystick.radius = 0.62f;
  joystick.knob = knob;

  Obj figure = root.child("Figure").at(start.x, start.y, 0).emoji(emoji::kChild, 0.75f).order(3).tag("Player");
  figure.sphere(kFigureRadius).body(false, false, 1.0f);
  figure.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);
  figure.rigidBody()->setDrag(0);
  auto& move = figure.add<PlayerMove>();
  move.joystick = &joystick;
  move.body = figure.rigidBody();
  figure.add<MovePlayer>();
  return stick;
}

std::optional<HintPair> arenaHints(int level) {
  switch (level) {
    case 1:
      return HintPair{"The start pad starts a countdown. Watch the sign.",
                      "Stand on START, wait until the sign says \"Try now!\", then walk onto the Lion pad before it says "
                      "\"Too late!\"."};
    case 2:
      return HintPair{"Walk along the hedge.",
                      "Every green button lies along the hedge, the bombs are in the middle: steer round the edge of the "
                      "arena."};
    default:
      return std::nullopt;
  }
}

}  // namespace

GameObject* timedChoiceLevel(Engine& e) {
  Obj root = levelRoot(e, 1);
  prompt(root, "Step on START, then pick the lion!", 0.36f);
  arenaFloor(root);
  Obj mark = checkmark(root, 0, 2.35f, 0.9f);
  Obj wrong = root.child("WrongMark").at(0, 2.35f, -0.3f).emoji(emoji::kCrossMark, 1.0f).order(8).inactive();

  // The sign in the middle: what to do, then "Try now!" for a moment, then "Too late!".
  Obj sign = root.child("Sign").at(0, 0.95f, 0.1f);
  sign.child("SignBoard").rect(2.7f, 1.05f, kPad).order(1);
  Obj signText = sign.child("SignText").at(0, 0, -0.05f).text("Wait on START", 0.28f, palette::kInk).order(2);

  // The start zone.
  Obj start = root.child("StartZone").at(0, -0.55f, 0.2f);
  start.child("StartPlate").rect(1.2f, 0.62f, kStart).order(1);
  start.child("StartText").at(0, 0, -0.05f).text("START", 0.3f, palette::kWhite).order(2);
  start.hitZone();
  auto& startScript = start.add<TriggerStart>();

  // The two pads, blank until the start zone labels them.
  std::array<Obj*, 2> pads{};
  Obj lion = root.child("LionPad").at(1.5f, 2.35f, 0.2f);
  Obj tiger = root.child("TigerPad").at(-1.5f, 2.35f, 0.2f);
  pads = {&lion, &tiger};
  std::array<TextRenderer*, 2> labels{};
  for (std::size_t i = 0; i < 2; ++i) {
    Obj& p = *pads[i];
    p.child("PadEdge").rect(1.62f, 0.98f, kPadEdge).order(0);
    p.child("PadPlate").at(0, 0, -0.02f).rect(1.5f, 0.86f, kPad).order(1);
    Obj label = p.child("PadLabel").at(0, 0, -0.05f).text("?", 0.36f, palette::kInk).order(2);
    labels[i] = label.textRenderer();
    p.hitZone();
  }
  lion.with<TriggerPlayer>([&](TriggerPlayer& t) {
    t.checkmarkGO = mark;
    t.wrongGO = wrong;
    t.screenGO[0] = sign;
  });
  tiger.with<TriggerOption2>([&](TriggerOption2& t) { t.wrongGO = wrong; });

  startScript.txt01 = {labels[0], labels[1], {}};
  startScript.txt = signText.textRenderer();
  startScript.guessTextGO = sign;
  startScript.redColor = Color::rgb(196, 30, 40);

  figureAndJoystick(root, {0, -1.25f});
  return root;
}

GameObject* checkpointLevel(Engine& e) {
  Obj root = levelRoot(e, 2);
  prompt(root, "Press all 12 green buttons!", 0.38f);
  arenaFloor(root);
  Obj mark = checkmark(root, 0, 0.7f);
  Obj wrong = root.child("WrongMark").at(0, 0.7f, -0.3f).emoji(emoji::kCrossMark, 1.0f).order(8).inactive();
  Obj stick = figureAndJoystick(root, {0, -1.3f});

  // Twelve buttons along the hedge, four bombs in the middle.
  const float hugX = kRight - kFigureRadius, hugBottom = kBottom + kFigureRadius, hugTop = kTop - kFigureRadius;
  std::array<Vec2, 12> safe = {{{-hugX, hugBottom}, {-0.75f, hugBottom}, {0.75f, hugBottom}, {hugX, hugBottom},
                                {hugX, 0.15f}, {hugX, 1.55f}, {hugX, hugTop}, {0.75f, hugTop}, {-0.75f, hugTop},
                                {-hugX, hugTop}, {-hugX, 1.55f}, {-hugX, 0.15f}}};
  const std::array<Vec2, 4> traps = {{{-0.9f, 0.4f}, {0.9f, 0.4f}, {0, 1.75f}, {0, -0.35f}}};
  int n = 0;
  auto cylinder = [&](Vec2 at, bool trap) {
    ++n;
    Obj c = root.child(trap ? "Bomb" : "GreenButton").at(at.x, at.y, 0.1f).emoji(trap ? emoji::kBomb : kGreenButton, 0.6f).order(1);
    Obj lit = c.child("Lit").at(0, 0, -0.05f).emoji(trap ? emoji::kCollision : kLit, 0.62f).order(2).inactive();
    c.zone(0.5f, 0.5f);
    c.with<ActivateCylinderTrigger>([&](ActivateCylinderTrigger& a) {
      a.isTrap = trap;
      a.screenGO = lit;
      a.checkmarkGO = mark;
      a.wrongGO = wrong;
      a.joystickGO = stick;
    });
  };
  for (Vec2 p : safe) cylinder(p, false);
  for (Vec2 p : traps) cylinder(p, true);
  return root;
}

LevelTable arenaLevels() {
  LevelTable table(2);
  table[0] = timedChoiceLevel;
  table[1] = checkpointLevel;
  return playableLevels(table);
}

Build arenaBuild() {
  auto table = std::make_shared<const LevelTable>(arenaLevels());
  Build b;
  b.mode = "arena";
  b.saveFile = "outwit-arena.db";
  b.scenes.push_back({kStartupSceneName, [](Engine& e) {
                        buildStartupScene(e, {.tagline = "Two walk-in puzzles. Steer and think!", .picture = emoji::kChild});
                      }});
  b.scenes.push_back({kGameSceneName, [table](Engine& e) {
                        buildGameScene(e, *table);
                        // The hint panel tells this build's levels' hints.
                        if (HintScript* h = e.findFirst<HintScript>(true)) h->hintSource = arenaHints;
                      }});
  b.aliases[kGameSceneAlias] = 1;
  return b;
}

}  // namespace outwit::content
