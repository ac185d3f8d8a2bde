// The duel on foot: the duel's title screen, search, 45-second match, result and record, played
// in a small arena seen from above. The player's figure (the joystick under the arena, or W A S D
// and the arrows) walks onto the pad with the picture's name; the bot's figure chases it between
// questions and walks to its own pick once a question opens.
//
// The world: the camera rig glides into the match view when the match begins (SeekPlayer) and
// the camera zooms out between questions and back in for the next. The joystick hangs in front
// of the camera, so it stays where it is drawn on the screen whatever the camera does. The arena
// (x -2.9 to 2.9, y -2.05 to 1.6 inside the hedge) lies at z = 0 under the question card; the
// pads are along its top, the figures start at (-1, -1) and (1, -1), two crates stand by two
// holes in the floor's lower corners (a crate pushed over a hole drops in).
#include "runner/runner_scene.h"

#include <array>
#include <functional>
#include <string>

#include "arena/arena.h"
#include "arena/hedge.h"
#include "botmatch/match.h"
#include "botmatch/match_screens.h"
#include "botmatch/quiz_pictures.h"
#include "botmatch/startup.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/audio/clip.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "platform/store/store.h"
#include "runner/runner.h"
#include "shared/builder.h"
#include "shared/feedback.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"

namespace outwit::content {

using ui::UiNode;

namespace {

using namespace botmatch::look;

constexpr const char* kRunnerPicture = "\xF0\x9F\x8F\x83";  // a runner
constexpr const char* kRing = "\xE2\xAD\x95";
constexpr const char* kKnob = "\xF0\x9F\x94\xB5";
constexpr const char* kBlueDisc = "\xF0\x9F\x94\xB5";
constexpr const char* kRedDisc = "\xF0\x9F\x94\xB4";
constexpr const char* kCheck = "\xE2\x9C\x85";
constexpr const char* kCross = "\xE2\x9D\x8C";
constexpr const char* kHole = "\xE2\x9A\xAB";  // a black disc

const Color kPadEdge = Color::rgb(200, 170, 120);

// The arena's inner edges and the figures' size.
constexpr float kLeft = -2.9f, kRight = 2.9f, kBottom = -2.05f, kTop = 1.6f;
constexpr float kFigureRadius = 0.28f;
// Where the camera looks from in the match view, and how far it pulls back between questions.
constexpr Vec3 kMatchView{0, 1.4f, -10};
constexpr float kZoomedOut = -1.5f;
// The joystick: in front of the camera at this depth, its ring centred this far below the
// middle of the screen (pixels), so it shows under the arena.
constexpr float kStickDepth = 9;
constexpr float kStickBelow = 760;
// The pads: their centres, the plate and the zone a figure walks into.
constexpr float kPadX = 1.5f, kPadY = 0.95f;
constexpr float kPadW = 2.5f, kPadH = 0.95f;

AnimationClip zoomClip(const std::string& name, float from, float to) {
  AnimationClip c(name);
  c.localPosition(Axis::Z, Curve::smooth({{0, from}, {0.6f, to}}));
  return c;
}

AnimationClip haloClip(const std::string& name, float from, float to) {
  AnimationClip c(name);
  c.uniformScale(Curve::smooth({{0, from}, {0.4f, to}}));
  return c;
}

// A figure: a body in the arena's plane, its look (a coloured disc and a face) and the halo the
// proximity clips swell and shrink.
struct Figure {
  Obj root, look, halo;
};
Figure figure(Obj& arena, const std::string& name, Vec2 at, const char* disc, const char* face, const std::string& tag) {
  Obj root = arena.child(name).at(at.x, at.y, 0).tag(tag);
  root.sphere(kFigureRadius).body(false, false, 1.0f);
  root.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);
  root.rigidBody()->setSleepThreshold(0);
  Obj halo = root.child(name + "Halo").at(0, 0, 0.02f).emoji(disc, 0.95f).tint({1, 1, 1, 0.28f}).order(1);
  halo.add<AnimationPlayer>().addClip(haloClip("ScaleUpProximity001", 1, 1.45f));
  halo.player()->addClip(haloClip("ProximityReset001", 1.45f, 1));
  Obj look = root.child(name + "Look");
  look.child(name + "Disc").emoji(disc, 0.66f).order(3);
  look.child(name + "Face").at(0, 0, -0.02f).emoji(face, 0.44f).order(4);
  return {root, look, halo};
}

}  // namespace

void buildRunnerScene(Engine& e) {
  using botmatch::text;
  e.facility<RenderFacility>();

  // --- The camera rig: it glides into the match view once the match begins ---
  GameObject& matchView = e.createObject("MatchView");
  matchView.setPosition(kMatchView);
  GameObject& rig = e.createObject("CameraRig");
  rig.setPosition({0, -1.5f, -17});
  rig.setEuler({0, 0, -35});
  auto& glide = rig.add<SeekPlayer>();
  glide.views = &matchView;
  glide.setEnabled(false);
  GameObject& camObj = e.createObject("Main Camera", &rig);
  camObj.setTag("MainCamera");
  camObj.setLocalPosition({0, 0, kZoomedOut});
  auto& cam = camObj.add<Camera>();
  cam.fieldOfView = 60;
  cam.background = botmatch::matchBackground(e.store());
  auto& camAnim = camObj.add<AnimationPlayer>();
  camAnim.addClip(zoomClip("CameraZoomIn001", kZoomedOut, 0));
  camAnim.addClip(zoomClip("CameraZoomOut001", 0, kZoomedOut));

  GameObject& audioObj = e.createObject("RunnerAudio");
  auto& audio = audioObj.add<AudioSource>();

  // --- Components, in creation order ---
  GameObject& controller = e.createObject("GameScript");
  auto [game, playerScore, botScore, names, endBook, spawner, options, arrow] = botmatch::addMatchComponents(controller);
  auto& runner = controller.add<RunnerMatch>();
  game.RemoveTutorial();

  // --- The arena (hidden on the title screen) ---
  Obj arena = obj(e, "Arena").inactive();
  arena.add<ProgressScript>();
  // A touch that nothing else takes is answered with how to play.
  const std::function<void()> howTo = [r = Ref<RunnerMatch>(&runner)] {
    if (RunnerMatch* m = r.get()) m->ShowHowTo();
  };
  hedgedFloor(arena, {kLeft, kRight, kBottom, kTop}, 0.2f, howTo);
  // Behind everything, wider than any view of the camera: the floor, and whatever of the
  // interface takes no finger (the card, the bars).
  arena.child("FloorTouch").at(kMatchView.x, kMatchView.y, 0.6f).box(40, 40, 0.1f).onTap(howTo);
  // The spots the figures are placed on for each question.
  Obj spots = arena.child("StartSpots");
  spots.child("PlayerSpot").at(-1, -1, 0.04f).emoji(kRing, 0.8f).tint({1, 1, 1, 0.45f}).order(-1);
  spots.child("BotSpot").at(1, -1, 0.04f).emoji(kRing, 0.8f).tint({1, 1, 1, 0.45f}).order(-1);

  // The pads: hidden until the first question opens; each its zone, plate, name and marks.
  std::array<GameObject*, 2> padRoots{}, plates{}, labels{}, checks{}, crosses{};
  std::array<AnimationPlayer*, 2> padAnims{};
  for (int i = 0; i < 2; ++i) {
    const std::string side = i == 0 ? "Left" : "Right";
    Obj pad = arena.child("Pad" + side).at(i == 0 ? -kPadX : kPadX, kPadY, 0).inactive();
    pad.zone(kPadW - 0.1f, kPadH - 0.1f, 1.0f);
    pad.with<AnswerPad>([&](AnswerPad& a) {
      a.index = i;
      a.match = &runner;
    });
    Obj plate = pad.child("Pad" + side + "Plate");
    plate.child("Pad" + side + "Edge").at(0, 0, 0.02f).rect(kPadW + 0.12f, kPadH + 0.12f, kPadEdge).order(0);
    plate.child("Pad" + side + "Face").rect(kPadW, kPadH, palette::kWhite).order(1);
    padAnims[static_cast<std::size_t>(i)] = &plate.add<AnimationPlayer>();
    padAnims[static_cast<std::size_t>(i)]->addClip(botmatch::pulseClip("DottedLinesBlack", 0.9f, 1.04f, 0.3f));
    Obj label = pad.child("Pad" + side + "Label").at(0, 0, -0.05f).text("", 0.4f, palette::kInk).order(2);
    Obj check = pad.child("Pad" + side + "Check").at(kPadW / 2 - 0.2f, kPadH / 2 - 0.05f, -0.1f).emoji(kCheck, 0.5f).order(5).inactive();
    Obj cross = pad.child("Pad" + side + "Cross").at(kPadW / 2 - 0.2f, kPadH / 2 - 0.05f, -0.1f).emoji(kCross, 0.5f).order(5).inactive();
    padRoots[static_cast<std::size_t>(i)] = pad;
    plates[static_cast<std::size_t>(i)] = plate;
    labels[static_cast<std::size_t>(i)] = label;
    checks[static_cast<std::size_t>(i)] = check;
    crosses[static_cast<std::size_t>(i)] = cross;
    runner.padZones[static_cast<std::size_t>(i)] = pad.collider();
    runner.plates[static_cast<std::size_t>(i)] = plate.child("Pad" + side + "Face").get().get<SpriteRenderer>();
    runner.labels[static_cast<std::size_t>(i)] = label.textRenderer();
  }

  // Two crates by two holes in the floor: a crate pushed over a hole drops in.
  for (int i = 0; i < 2; ++i) {
    const std::string side = i == 0 ? "Left" : "Right";
    const float sx = i == 0 ? -1.0f : 1.0f;
    Obj hole = arena.child("Hole" + side).at(sx * 2.4f, -1.6f, 0.04f).emoji(kHole, 0.72f).tint({1, 1, 1, 0.85f}).order(-1);
    hole.child("Hole" + side + "Out").zone(0.3f, 0.3f, 1.0f).tag("Out");
    Obj crate = arena.child("Crate" + side).at(sx * 1.7f, -1.55f, 0).emoji(emoji::kPackage, 0.55f).order(2).box(0.5f, 0.5f, 0.5f);
    crate.body(false, false, 1.5f);
    crate.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);
    crate.rigidBody()->setDrag(4);
    crate.onTap(howTo);
    AnimationClip fall("CrateFall");
    fall.uniformScale(Curve::smooth({{0, 1}, {0.45f, 0.15f}}));
    fall.active(Curve::step({{0, 1}, {0.5f, 0}}));
    fall.event(0, [a = Ref<AudioSource>(&audio)] { feedback::playOneShot(a.get(), AudioClips::get("whoosh"), 0.5f); });
    auto& fallAnim = crate.add<AnimationPlayer>();
    fallAnim.addClip(std::move(fall));
    crate.with<DetectBlockOut>([&](DetectBlockOut& d) { d.blockAnim = &fallAnim; });
  }

  // The figures.
  Figure player = figure(arena, "PlayerFigure", {-1, -1}, kBlueDisc, kPlayerFace, "Player");
  Figure bot = figure(arena, "BotFigure", {1, -1}, kRedDisc, kRobot, "Bot");
  bot.root.onTap(howTo);
  Obj you = player.root.child("YouTag").at(0, 0.55f, -0.1f).text("YOU", 0.26f, palette::kWhite).outline(0.12f, kBlue).order(6).inactive();
  bot.root.rigidBody()->setDrag(3);
  auto& follow = bot.root.add<FollowPlayer>();
  follow.rb = bot.root.rigidBody();
  follow.Player = player.root;
  auto& bump = bot.root.add<BumpCollision>();
  bump.magnitude = 4;
  Obj botMark = bot.root.child("BotAnswer").at(0.4f, 0.38f, -0.1f).emoji(kCheck, 0.42f).order(6).inactive();

  // The joystick, in front of the camera under the arena.
  const float stickPx = 960.0f / (kStickDepth * 0.57735027f);  // pixels per unit at its depth
  Obj stick = obj(e, "Joystick", &camObj).at(0, -kStickBelow / stickPx, kStickDepth).inactive();
  stick.child("JoystickRing").emoji(kRing, 1.3f).order(7);
  Obj knob = stick.child("JoystickKnob").at(0, 0, -0.05f).emoji(kKnob, 0.58f).order(8);
  stick.sphere(0.7f);
  // What the ring is for, on either side of it.
  const Color hintInk = Color::rgb(225, 232, 255);
  stick.child("StickHintLeft").at(-2.0f, 0, 0).text("Drag to\nwalk", 0.27f, hintInk).order(7);
  stick.child("StickHintRight").at(2.0f, 0, 0).text("or keys\nW A S D", 0.27f, hintInk).order(7);
  stick.add<SoftClick>().source = &audio;
  auto& joystick = stick.add<Joystick>();
  joystick.radius = 0.6f;
  joystick.knob = knob;
  auto& move = player.root.add<PlayerMove>();
  move.joystick = &joystick;
  move.body = player.root.rigidBody();
  move.movementSpeed = runner.walkSpeed;
  // Space, or a tap on your own figure, hops.
  move.jumpKey = "space";
  move.look = player.look;
  player.root.onTap([m = Ref<PlayerMove>(&move)] {
    if (PlayerMove* p = m.get()) p->Jump();
  });
  player.root.add<MovePlayer>();
  auto& confetti = obj(e, "PadConfetti").add<ParticleSystem>(ParticleSystem::Preset::Confetti);
  confetti.settings.burst = 50;
  confetti.sortingOrder = 50;

  // --- The match's interface: the players' bar, the timer, the question card ---
  UiNode match = botmatch::matchRoot(e);
  const botmatch::PlayersBar players = botmatch::playersBar(match);
  const botmatch::TimerBar timer = botmatch::timerBar(match);
  const botmatch::QuestionCard card = botmatch::questionCard(match, {0, 360}, {560, 400}, 230, RunnerMatch::kAnswerWindow);
  UiNode promptNode = match.child("Prompt").at({0.5f, 0.5f}, {1000, 76}, {0, 115});
  UIText& prompt = promptNode.label("Get ready...", 50, palette::kWhite, true);
  prompt.style.shadowOffset = {0, -4};
  prompt.style.shadowColor = Color::rgb(0, 0, 0, 120);
  auto& promptAnim = promptNode.anim();
  promptAnim.addClip(botmatch::pulseClip("PromptPulse", 1, 1.08f, 0.3f));
  UIText& countdown = text(match, "Countdown", {0.5f, 0.5f}, {400, 300}, {0, -260}, "", 220, palette::kWhite);
  countdown.style.shadowOffset = {0, -10};
  countdown.style.shadowColor = Color::rgb(0, 0, 0, 140);
  // The options' names as the quiz writes them; the pads show them.
  UiNode optionTexts = match.child("OptionTexts").at({0.5f, 0.5f}, {10, 10}).inactive();
  std::array<UIText*, 2> optionText{};
  for (int i = 0; i < 2; ++i) {
    optionText[static_cast<std::size_t>(i)] = &optionTexts.child(i == 0 ? "OptionLeft" : "OptionRight").label("", 10, palette::kInk);
  }

  // --- Title screen, search, time up and the end screen ---
  const botmatch::TitleScreen title = botmatch::titleScreen(
      e, game, audio, {"Quiz Duel", "On foot: walk onto the picture's name before your rival does", kRunnerPicture});
  const botmatch::ResultScreen result = botmatch::resultScreen(e, game);

  // --- Wiring ---
  botmatch::wireMatch({game, playerScore, botScore, names, endBook}, match, players, timer, title, result);
  game.deactivateGO[0] = &promptNode.object();
  game.deactivateGO[1] = stick;
  game.deactivateGO[2] = &countdown.object();
  game.deactivateGO[3] = you;
  game.cubeGO = &card.card.object();
  game.botGO = {bot.root, player.root};
  game.spawnScript = &spawner;
  game.camAnim = &camAnim;
  game.proximityAnim = player.halo.player();
  game.proximityBotAnim = bot.halo.player();
  // The match begins: the arena shows, the camera glides in, the touch area under everything
  // stops taking fingers (the joystick and the arena take them now).
  game.onMatchBegin = [a = Ref<GameObject>(arena), g = Ref<SeekPlayer>(&glide), touch = Ref<UIImage>(title.touchArea)] {
    if (GameObject* o = a.get()) o->setActive(true);
    if (SeekPlayer* s = g.get()) s->setEnabled(true);
    if (UIImage* t = touch.get()) t->raycastTarget = false;
  };
  names.joystickCanvas = stick;

  botmatch::askOn(spawner, card);
  spawner.guessObjs = {padRoots[0], padRoots[1]};
  spawner.arrowScript = &arrow;
  spawner.checkButtonsScript = &options;
  spawner.camAnim = &camAnim;
  spawner.proximityAnim = player.halo.player();
  spawner.proximityBotAnim = bot.halo.player();
  for (std::size_t i = 0; i < 2; ++i) {
    spawner.boxCol[i] = runner.padZones[i].get();
    spawner.meshRend[i] = plates[i];
    spawner.textGO[i] = labels[i];
    spawner.optionText[i] = optionText[i];
    spawner.dottedLinesAnim[i] = padAnims[i];
    spawner.checkmark[i] = checks[i];
    spawner.x[i] = crosses[i];
  }
  spawner.countdownText = &countdown;
  spawner.blackColor = palette::kInk;
  spawner.playerTrans = player.root;
  spawner.botTrans = bot.root;
  spawner.playerRend = player.look;
  spawner.botRend = bot.look;
  spawner.playerGOs = {player.root, bot.root};
  spawner.planeRend = {spots};
  spawner.onSpawned = ui::call(runner, &RunnerMatch::LabelPads);
  options.buttonText01 = optionText[0];
  options.buttonText02 = optionText[1];
  arrow.arrowGO = you;

  runner.spawner = &spawner;
  runner.options = &options;
  runner.playerScore = &playerScore;
  runner.botScore = &botScore;
  runner.pads = {padRoots[0], padRoots[1]};
  runner.checks = {checks[0], checks[1]};
  runner.crosses = {crosses[0], crosses[1]};
  runner.labelWidth = kPadW - 0.35f;
  runner.padHalfSize = {kPadW / 2, kPadH / 2};
  runner.playerMove = &move;
  runner.botBody = bot.root.rigidBody();
  runner.botMark = botMark;
  runner.botMarkSprite = botMark.sprite();
  runner.prompt = &prompt;
  runner.promptAnim = &promptAnim;
  runner.questionBar = card.questionBar;
  runner.audio = &audio;
  runner.confetti = &confetti;
  runner.rightColor = Color::rgb(150, 225, 160);
  runner.wrongColor = Color::rgb(245, 160, 160);
}

Build runnerBuild() {
  return botmatch::build("runner", "outwit-duel.db",
                         {"Quiz Duel", "The duel on foot", kRunnerPicture, Color::rgb(38, 50, 110)}, {},
                         buildRunnerScene);
}

}  // namespace outwit::content
