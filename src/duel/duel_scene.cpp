// The quiz duel: a title screen with the record, a fake search for an online player, a 45-second
// match of picture questions against the bot, and the result.
#include "duel/duel_scene.h"

#include <array>
#include <string>

#include "botmatch/match.h"
#include "botmatch/quiz_pictures.h"
#include "botmatch/startup.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "platform/store/store.h"
#include "shared/feedback.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"

namespace outwit::content {

using ui::UiNode;

namespace {

// The nine flags a bot plays under.
const std::array<std::string, 9> kFlags = {
    "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5",  // Japan
    "\xF0\x9F\x87\xA7\xF0\x9F\x87\xB7",  // Brazil
    "\xF0\x9F\x87\xAE\xF0\x9F\x87\xB3",  // India
    "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",  // Germany
    "\xF0\x9F\x87\xB3\xF0\x9F\x87\xAC",  // Nigeria
    "\xF0\x9F\x87\xB2\xF0\x9F\x87\xBD",  // Mexico
    "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",  // France
    "\xF0\x9F\x87\xB0\xF0\x9F\x87\xB7",  // South Korea
    "\xF0\x9F\x87\xA8\xF0\x9F\x87\xA6",  // Canada
};

constexpr const char* kGlobe = "\xF0\x9F\x8C\x8D";
constexpr const char* kPlayerFace = "\xF0\x9F\x98\x8E";
constexpr const char* kRobot = "\xF0\x9F\xA4\x96";
constexpr const char* kTrophy = "\xF0\x9F\x8F\x86";
constexpr const char* kPointDown = "\xF0\x9F\x91\x87";
constexpr const char* kThinking = "\xF0\x9F\xA4\x94";
constexpr const char* kStopwatch = "\xE2\x8F\xB1\xEF\xB8\x8F";
constexpr const char* kSwords = "\xE2\x9A\x94\xEF\xB8\x8F";

const Color kBlue = Color::rgb(47, 98, 222);
const Color kRed = Color::rgb(214, 52, 60);
const Color kGreen = Color::rgb(36, 150, 72);
const Color kOrange = Color::rgb(255, 170, 40);
const Color kInk = palette::kInk;
// The backgrounds the matches cycle through ("BGSprite").
const std::array<Color, 12> kBackgrounds = {
    Color::rgb(38, 50, 110), Color::rgb(30, 90, 110), Color::rgb(72, 44, 112), Color::rgb(26, 96, 76),
    Color::rgb(110, 46, 70), Color::rgb(44, 70, 130), Color::rgb(90, 60, 30),  Color::rgb(30, 60, 90),
    Color::rgb(60, 40, 90),  Color::rgb(20, 84, 100), Color::rgb(96, 36, 52),  Color::rgb(40, 80, 60),
};

// The full-screen touch area of the title screen: a finger down starts the search.
class TouchArea : public Component {
 public:
  Ref<GameScript> game;
  Ref<AudioSource> source;
  void onPointerDown(const PointerEvent&) override {
    // During the match a touch beside the answers is heard, softly.
    if (GameScript::gameBegan && !GameScript::gameFinished) {
      feedback::playOneShot(source.get(), AudioClips::get("click"), 0.3f);
    }
    if (GameScript* g = game.get()) g->PointerDown();
  }
  void onPointerUp(const PointerEvent&) override {
    if (GameScript* g = game.get()) g->PointerUp();
  }
};

// The bot's side of each question: it answers after the player, right three times in four, and
// its pick shows on the button it chose.
class DuelBotAnswers : public Component {
 public:
  Ref<GuessBotScoreScript> botScore;
  std::array<Ref<GameObject>, 2> pickBadge;  // the bot's face on the left / right button
  std::array<Ref<UIImage>, 2> pickRing;
  void Answer() {
    const bool right = engine().random().range(0, 4) < 3;
    const int pick = right ? ActivateObjects::correctButtonInt.get() : 1 - ActivateObjects::correctButtonInt.get();
    for (int i = 0; i < 2; ++i) {
      if (GameObject* b = pickBadge[static_cast<std::size_t>(i)].get()) b->setActive(i == pick);
      if (UIImage* r = pickRing[static_cast<std::size_t>(i)].get()) r->color = right ? kGreen : kRed;
    }
    if (right) {
      if (GuessBotScoreScript* s = botScore.get()) s->AddScore();
    }
  }
  void Clear() {
    for (auto& b : pickBadge) {
      if (GameObject* o = b.get()) o->setActive(false);
    }
  }
};

AnimationClip pulseClip(const std::string& name, float from, float peak, float length) {
  AnimationClip c(name);
  c.uniformScale(Curve::smooth({{0, from}, {length * 0.5f, peak}, {length, 1}}));
  return c;
}

AnimationClip loopPulse(const std::string& name) {
  AnimationClip c(name, WrapMode::Loop);
  c.uniformScale(Curve::smooth({{0, 1}, {0.6f, 1.08f}, {1.2f, 1}}));
  return c;
}

AnimationClip spinClip() {
  AnimationClip c("EarthSpin", WrapMode::Loop);
  c.localEuler(Axis::Z, Curve::linear({{0, 0}, {3.0f, -360.0f}}));
  return c;
}

UIText& text(UiNode parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, const std::string& words,
             float textSize, Color c, bool bold = true) {
  return parent.child(name).at(anchor, size, pos).label(words, textSize, c, bold);
}

// A bar that runs down: a dark track and a fill the slider stretches.
Slider& bar(UiNode parent, const std::string& name, Vec2 pos, Vec2 size, Color fill, float max, UIImage** fillImg) {
  UiNode track = parent.child(name).at({0.5f, 0.5f}, size, pos);
  track.panel(Color::rgb(0, 0, 0, 90), size.y / 2).raycastTarget = false;
  UiNode f = track.child(name + "Fill").fill();
  UIImage& img = f.panel(fill, size.y / 2);
  img.raycastTarget = false;
  if (fillImg) *fillImg = &img;
  auto& s = track->add<Slider>();
  s.interactable = false;
  s.maxValue = max;
  s.fillRect = &f.rect();
  s.setValue(max, false);
  return s;
}

}  // namespace

void buildDuelScene(Engine& e) {
  e.facility<RenderFacility>();
  Store& store = e.store();
  const int bg = store.getInt(botmatch::kBGSprite);
  const Color background = kBackgrounds[static_cast<std::size_t>(bg >= 0 && bg < 12 ? bg : 0)];

  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.setPosition({0, 0, -10});
  auto& cam = camObj.add<Camera>();
  cam.background = background;

  GameObject& audioObj = e.createObject("DuelAudio");
  auto& audio = audioObj.add<AudioSource>();

  // --- Components, in creation order: the match's timer runs before the answer bars ---
  GameObject& controller = e.createObject("GameScript");
  auto& game = controller.add<GameScript>();
  auto& playerScore = controller.add<GuessScoreScript>();
  auto& botScore = controller.add<GuessBotScoreScript>();
  auto& names = controller.add<SelectBotNames>();
  auto& endBook = controller.add<LevelCompleteEndScreen>();
  auto& spawner = controller.add<Spawner>();
  auto& options = controller.add<CheckButtonTexts>();
  auto& arrow = controller.add<ShowArrowOnce>();
  auto& loop = controller.add<ActivateObjects>();
  auto& botAnswers = controller.add<DuelBotAnswers>();
  game.RemoveTutorial();

  // --- HUD of the match (hidden on the title screen) ---
  UiNode hud = ui::canvas(e, "MatchCanvas", 10);
  UiNode match = hud.child("Match").fill().inactive();
  names.worldCanvas = &match.object();
  // A faint, large echo of the picture behind everything of the match.
  UiNode echo = match.child("ItemEcho").at({0.5f, 0.5f}, {1000, 1000}, {0, 290});
  UIImage& echoImg = echo.picture("");
  echoImg.tint = {1, 1, 1, 0.12f};

  // The two players across the top.
  UiNode top = match.child("PlayersBar").at({0.5f, 1}, {1020, 250}, {0, -165});
  top.panel(Color::rgb(255, 255, 255, 235), 40).raycastTarget = false;
  UiNode you = top.child("PlayerCard").at({0, 0.5f}, {400, 230}, {210, 0});
  you.child("PlayerFace").at({0, 0.5f}, {130, 130}, {80, 10}).picture(kPlayerFace);
  text(you, "PlayerLabel", {0, 0.5f}, {200, 70}, {250, 45}, "You", 54, kBlue);
  UIText& youScore = text(you, "PlayerScore", {0, 0.5f}, {200, 100}, {250, -40}, "0", 86, kBlue);
  UiNode vs = top.child("VS").at({0.5f, 0.5f}, {140, 140});
  vs.child("VSBadge").fill().panel(kOrange, 70).raycastTarget = false;
  text(vs, "VSText", {0.5f, 0.5f}, {140, 100}, {0, 0}, "VS", 56, kInk);
  UiNode botCard = top.child("BotCard").at({1, 0.5f}, {400, 230}, {-210, 0});
  UiNode flag = botCard.child("BotFlag").at({1, 0.5f}, {120, 120}, {-80, 10});
  UIImage& flagImg = flag.picture("");
  UIText& botName = text(botCard, "BotName", {1, 0.5f}, {240, 70}, {-260, 45}, "", 50, kRed);
  UIText& botScoreText = text(botCard, "BotScore", {1, 0.5f}, {200, 100}, {-250, -40}, "0", 86, kRed);
  std::array<GameObject*, 2> thinking{};
  thinking[0] = &you.child("PlayerThinking").at({0, 0.5f}, {80, 80}, {140, 90}).inactive().object();
  thinking[0]->add<UIImage>(kThinking).raycastTarget = false;
  thinking[1] = &botCard.child("BotThinking").at({1, 0.5f}, {80, 80}, {-140, 90}).inactive().object();
  thinking[1]->add<UIImage>(kThinking).raycastTarget = false;

  // The match timer.
  UiNode timer = match.child("Timer").at({0.5f, 1}, {1020, 90}, {0, -340});
  auto& timerAnim = fading(timer, 1);
  timer.child("TimerIcon").at({0, 0.5f}, {80, 80}, {40, 0}).picture(kStopwatch);
  UIImage* timerFill = nullptr;
  Slider& timerBar = bar(timer, "TimerBar", {50, 0}, {900, 44}, Color::rgb(120, 220, 140), GameScript::kMatchLength, &timerFill);
  auto& timerWarn = timer.child("TimerBar").object().add<AnimationPlayer>();
  timerWarn.addClip(pulseClip("ScaleCanvas001", 1, 1.12f, 0.5f));

  // The question card.
  UiNode cube = match.child("QuestionCard").at({0.5f, 0.5f}, {760, 640}, {0, 290});
  cube.panel(palette::kPaper, 60).raycastTarget = false;
  cube->get<UIImage>()->borderWidth = 8;
  cube->get<UIImage>()->borderColor = kOrange;
  auto& cubeAnim = cube.anim();
  cubeAnim.addClip(pulseClip("DottedLinesCubeUp001", 0.85f, 1.05f, 0.35f));
  cubeAnim.addClip(pulseClip("DottedLinesCubeDown001", 1, 1.03f, 0.3f));
  text(cube, "Question", {0.5f, 1}, {700, 80}, {0, -60}, "What is this?", 54, kInk);
  UiNode pic = cube.child("ItemPicture").at({0.5f, 0.5f}, {380, 380}, {0, 10});
  UIImage& picImg = pic.picture("");
  UIImage* qFill = nullptr;
  Slider& qBar = bar(cube, "QuestionBar", {0, -270}, {640, 30}, kOrange, 80, &qFill);
  std::array<GameObject*, 3> drawn{&botmatch::drawnItem(cube, 5, 360), &botmatch::drawnItem(cube, 6, 360),
                                   &botmatch::drawnItem(cube, 7, 360)};

  // The hint arrow and the answer buttons.
  UiNode hint = match.child("PickHint").at({0.5f, 0.5f}, {700, 110}, {0, -120}).inactive();
  hint.child("PickHintArrow").at({0, 0.5f}, {100, 100}, {60, 0}).picture(kPointDown);
  text(hint, "PickHintText", {0.5f, 0.5f}, {560, 90}, {50, 0}, "Pick its name!", 56, palette::kWhite);

  std::array<UIImage*, 2> buttonImg{};
  std::array<UIText*, 2> buttonText{};
  std::array<AnimationPlayer*, 2> buttonAnim{};
  std::array<Button*, 2> buttons{};
  for (int i = 0; i < 2; ++i) {
    const std::string side = i == 0 ? "Left" : "Right";
    UiNode b = match.child("Answer" + side).at({0.5f, 0}, {470, 300}, {i == 0 ? -262.0f : 262.0f, 560});
    UIImage& img = b.panel(kBlue, 50);
    img.borderWidth = 8;
    img.borderColor = Color::rgb(255, 255, 255, 200);
    Button& button = b.button(i == 0 ? ui::call(loop, &ActivateObjects::Button01) : ui::call(loop, &ActivateObjects::Button02));
    button.interactable = false;
    button.disabledTint = {1, 1, 1, 1};
    UIText& t = text(b, "Answer" + side + "Text", {0.5f, 0.5f}, {430, 260}, {0, 0}, "", 64, palette::kWhite);
    t.style.wrap = true;
    auto& a = b.anim();
    a.addClip(pulseClip("ScaleButtonUp001", 0.9f, 1.06f, 0.3f));
    a.addClip(pulseClip("ScaleButtonDown001", 1, 0.94f, 0.25f));
    UiNode badge = b.child("BotPick" + side).at({1, 1}, {120, 120}, {-20, -10}).inactive();
    UIImage& ring = badge.panel(kGreen, 60);
    ring.raycastTarget = false;
    badge.child("BotPickFace").at({0.5f, 0.5f}, {90, 90}).picture(kRobot);
    botAnswers.pickBadge[static_cast<std::size_t>(i)] = &badge.object();
    botAnswers.pickRing[static_cast<std::size_t>(i)] = &ring;
    buttonImg[static_cast<std::size_t>(i)] = &img;
    buttonText[static_cast<std::size_t>(i)] = &t;
    buttonAnim[static_cast<std::size_t>(i)] = &a;
    buttons[static_cast<std::size_t>(i)] = &button;
  }
  UiNode orText = match.child("OrText").at({0.5f, 0}, {120, 90}, {0, 560});
  orText.label("or", 56, palette::kWhite, true);
  auto& orAnim = fading(orText, 0);
  UiNode confettiObj = match.child("Confetti").at({0.5f, 0}, {10, 10}, {0, 700});
  auto& confetti = confettiObj->add<ParticleSystem>(ParticleSystem::Preset::Confetti);
  confetti.settings.burst = 60;

  // --- Title screen and search ---
  // The touch area lies under everything, on a canvas of its own that stays all match.
  UiNode touchCanvas = ui::canvas(e, "TouchCanvas", 0);
  UiNode touch = touchCanvas.child("TouchArea").fill();
  touch.panel(Color::rgb(0, 0, 0, 0)).raycastTarget = true;
  touch->add<TouchArea>().game = &game;
  touch->get<TouchArea>()->source = &audio;
  UiNode title = ui::canvas(e, "TitleCanvas", 5);
  UiNode menu = title.child("TitleMenu").fill();
  menu.child("TitlePicture").at({0.5f, 1}, {300, 300}, {0, -330}).picture(kSwords);
  auto& titleText = text(menu, "TitleText", {0.5f, 1}, {1000, 170}, {0, -560}, "Quiz Duel", 140, palette::kWhite);
  titleText.style.shadowOffset = {0, -8};
  titleText.style.shadowColor = Color::rgb(0, 0, 0, 90);
  text(menu, "TitleTagline", {0.5f, 1}, {980, 140}, {0, -700}, "Name more pictures than your rival in 45 seconds", 48,
       Color::rgb(225, 232, 255), false)
      .style.wrap = true;
  UiNode record = menu.child("Record").at({0.5f, 0.5f}, {820, 330}, {0, -60});
  record.panel(Color::rgb(255, 255, 255, 40), 46).raycastTarget = false;
  UIText& winText = text(record, "WinText", {0.5f, 1}, {380, 90}, {-190, -70}, "Win: 0", 60, palette::kWhite);
  UIText& lossText = text(record, "LossText", {0.5f, 1}, {380, 90}, {190, -70}, "Loss: 0", 60, palette::kWhite);
  UiNode best = record.child("BestScore").at({0.5f, 0}, {760, 80}, {0, 130});
  auto& bestAnim = fading(best, 1);
  best.label("Best score: " + std::to_string(store.getInt(botmatch::kBestScore)), 48, Color::rgb(255, 214, 90), true);
  UiNode last = record.child("LastScore").at({0.5f, 0}, {760, 80}, {0, 50});
  auto& lastAnim = fading(last, LevelCompleteEndScreen::firstRoundOver ? 1 : 0);
  UIText& lastText = last.label("Last match: " + std::to_string(LevelCompleteEndScreen::lastScore.get()), 44,
                                Color::rgb(225, 232, 255), false);
  UiNode tap = title.child("TapToPlay").at({0.5f, 0}, {900, 120}, {0, 430});
  auto& tapAnim = fading(tap, 1);
  tap.label("Tap anywhere to play", 64, palette::kWhite, true);
  UiNode tapPulse = tap.child("TapPulse").fill();
  auto& tapLoop = tapPulse.anim();
  tapLoop.addClip(loopPulse("TapPulseLoop"));
  tapLoop.setPlayOnEnable(true);
  tapPulse.child("TapHand").at({0.5f, 0}, {110, 110}, {0, -80}).picture("\xF0\x9F\x91\x86");

  UiNode search = title.child("Searching").fill().inactive();
  UiNode earth = search.child("Earth").at({0.5f, 0.5f}, {420, 420}, {0, 360});
  earth.picture(kGlobe);
  auto& earthAnim = earth.anim();
  earthAnim.addClip(spinClip());
  earthAnim.setPlayOnEnable(true);
  GameObject* searchingText =
      &text(search, "SearchingText", {0.5f, 0.5f}, {1000, 100}, {0, 80}, "Searching for players...", 62, palette::kWhite)
           .object();
  UiNode slots = search.child("Slots").at({0.5f, 0.5f}, {1000, 360}, {0, -250});
  UiNode meSlot = slots.child("YouSlot").at({0.5f, 0.5f}, {380, 320}, {-220, 0});
  meSlot.panel(Color::rgb(255, 255, 255, 235), 40).raycastTarget = false;
  meSlot.child("YouSlotFace").at({0.5f, 0.5f}, {150, 150}, {0, 40}).picture(kPlayerFace);
  text(meSlot, "YouSlotName", {0.5f, 0}, {340, 80}, {0, 60}, "You", 56, kBlue);
  UiNode rivalSlot = slots.child("RivalSlot").at({0.5f, 0.5f}, {380, 320}, {220, 0});
  rivalSlot.panel(Color::rgb(255, 255, 255, 235), 40).raycastTarget = false;
  UiNode roulette = rivalSlot.child("Roulette").fill();
  roulette.child("RouletteFace").at({0.5f, 0.5f}, {150, 150}, {0, 40}).picture(kRobot);
  UIText& rouletteText = text(roulette, "RouletteName", {0.5f, 0}, {340, 80}, {0, 60}, "?", 56, kRed);
  UiNode ready = search.child("Ready").at({0.5f, 0.5f}, {700, 160}, {0, -560}).inactive();
  ready.panel(kGreen, 80).raycastTarget = false;
  text(ready, "ReadyText", {0.5f, 0.5f}, {660, 130}, {0, 0}, "Opponent found!", 60, palette::kWhite);
  auto& cycle = rouletteText.object().add<CycleText>();
  cycle.botText = &rouletteText;

  // --- Time up and the end screen ---
  UiNode over = ui::canvas(e, "ResultCanvas", 20);
  UiNode timeUp = over.child("TimeUp").at({0.5f, 0.5f}, {820, 200}, {0, 300}).inactive();
  timeUp.panel(kRed, 100).raycastTarget = false;
  text(timeUp, "TimeUpText", {0.5f, 0.5f}, {780, 160}, {0, 0}, "Time's up!", 90, palette::kWhite);

  UiNode end = over.child("EndScreen").fill().inactive();
  auto& endAnim = fading(end, 0);
  ui::dimLayer(end, "EndDim", palette::kDim);
  UiNode endCard = end.child("EndCard").at({0.5f, 0.5f}, {900, 1160}, {0, -40});
  ui::card(endCard.object(), 64);
  UiNode trophy = endCard.child("Trophy").at({0.5f, 1}, {260, 260}, {0, -170}).inactive();
  trophy.picture(kTrophy);
  UIText& victory = text(endCard, "VictoryText", {0.5f, 1}, {840, 140}, {0, -370}, "", 100, kInk);
  auto row = [&](const std::string& n, float y, const std::string& place, UIText** nameOut, UIText** scoreOut) {
    UiNode r = endCard.child(n).at({0.5f, 1}, {800, 130}, {0, y});
    r.panel(palette::kPaperShade, 30).raycastTarget = false;
    text(r, n + "Place", {0, 0.5f}, {100, 100}, {70, 0}, place, 56, palette::kInkSoft);
    *nameOut = &text(r, n + "Name", {0, 0.5f}, {440, 100}, {370, 0}, "", 56, kInk);
    (*nameOut)->style.halign = HAlign::Left;
    *scoreOut = &text(r, n + "Score", {1, 0.5f}, {160, 100}, {-100, 0}, "", 64, kInk);
  };
  UIText *firstName = nullptr, *firstScore = nullptr, *secondName = nullptr, *secondScore = nullptr;
  row("FirstPlace", -530, "1st", &firstName, &firstScore);
  row("SecondPlace", -680, "2nd", &secondName, &secondScore);
  ui::pillButton(endCard, "PlayAgainButton", {0.5f, 0}, {620, 170}, {0, 150}, kGreen, "Play again", 64,
                 ui::call(game, &GameScript::RestartGame));

  // --- Wiring ---
  game.winText = &winText;
  game.lossText = &lossText;
  game.gameSlider = &timerBar;
  game.progressEndAnim = &timerWarn;
  game.progImg = timerFill;
  game.redColor = kRed;
  game.blueColor = kBlue;
  game.victoryText = &victory;
  game.firstPlaceName = firstName;
  game.firstPlaceScore = firstScore;
  game.secondPlaceName = secondName;
  game.secondPlaceScore = secondScore;
  game.trophyGO = &trophy.object();
  game.timeUpGO = &timeUp.object();
  game.deactivateGO[0] = &hint.object();
  game.deactivateGO[1] = &buttons[0]->object();
  game.deactivateGO[2] = &buttons[1]->object();
  game.deactivateGO[3] = &orText.object();
  game.deactivateGO[4] = thinking[0];
  game.deactivateGO[5] = thinking[1];
  game.deactivateGO[7] = &confettiObj.object();
  game.deactivateGO[8] = &timeUp.object();
  game.gameTimerAnim = &timerAnim;
  game.bestScoreAnim = {&bestAnim, &bestAnim};
  game.scoreAnim = {&lastAnim, &lastAnim};
  game.scoreText = &lastText;
  game.mainMenuGO = {&menu.object(), nullptr};
  game.tapTextAnim = &tapAnim;
  game.earthMatchmakingGO = &search.object();
  game.playersGO = {searchingText, nullptr};
  game.readyGO = &ready.object();
  game.cubeGO = &cube.object();
  game.matchmakingBotScript = &names;
  game.spawnScript = &spawner;
  game.orTextAnim = &orAnim;
  game.endScreenGO = &end.object();
  game.endScreenAnim = &endAnim;
  game.levelScript = &endBook;
  game.onMatchBegin = ui::call(loop, &ActivateObjects::StartLoop);

  names.botMats = {&flagImg};
  names.flagSprites = kFlags;
  names.blackTex = "";
  names.nameBotText01 = &botName;
  names.nameBotTextMatch01 = &rouletteText;
  names.VSGO = {&vs.object(), &top.object(), nullptr};
  names.playerScoreScript = &playerScore;
  names.botScript = &botScore;
  names.scaledCanvas = &title.object();

  playerScore.scoreText = &youScore;
  playerScore.playerAnim = &you.object().add<AnimationPlayer>();
  playerScore.playerAnim->addClip(pulseClip("ScaleButton001", 1, 1.25f, 0.35f));
  botScore.scoreText = &botScoreText;
  botScore.playerAnim = &botCard.object().add<AnimationPlayer>();
  botScore.playerAnim->addClip(pulseClip("ScaleButton002", 1, 1.25f, 0.35f));

  for (int i = 0; i < 30; ++i) spawner.tex[static_cast<std::size_t>(i)] = botmatch::kItemPictures[static_cast<std::size_t>(i)];
  spawner.texObjs[5] = drawn[0];
  spawner.texObjs[6] = drawn[1];
  spawner.texObjs[7] = drawn[2];
  spawner.tex00 = "\xE2\x9D\x93";  // a question mark until the first question
  spawner.mat = &picImg;
  spawner.mat2 = &echoImg;
  spawner.cubeDottedAnim = &cubeAnim;
  spawner.guessObjs = {thinking[0], thinking[1]};
  spawner.arrowScript = &arrow;
  spawner.checkButtonsScript = &options;
  spawner.onSpawned = [labels = Ref<CheckButtonTexts>(&options)] {
    // The right item goes on the side of the loop's right button.
    if (CheckButtonTexts* c = labels.get()) {
      if (ActivateObjects::correctButtonInt == 0) {
        c->CorrectItemLeft();
      } else {
        c->CorrectItemRight();
      }
    }
  };
  options.buttonText01 = buttonText[0];
  options.buttonText02 = buttonText[1];
  arrow.arrowGO = &hint.object();

  loop.buttons = {buttons[0], buttons[1]};
  loop.buttonAnims = {buttonAnim[0], buttonAnim[1]};
  loop.buttonImg01 = buttonImg[0];
  loop.buttonImg02 = buttonImg[1];
  loop.buttonText01 = buttonText[0];
  loop.buttonText02 = buttonText[1];
  loop.orangeColor = kOrange;
  loop.blackColor = kInk;
  loop.greenColor = kGreen;
  loop.blueColor = kBlue;
  loop.redColor = kRed;
  loop.scoreScript = &playerScore;
  loop.smallConfettiParticles = &confetti;
  loop.slider = &qBar;
  loop.gameSlider = &timerBar;
  loop.audioSource = &audio;
  loop.clips = {AudioClips::get("click"), AudioClips::get("success"), AudioClips::get("fail")};
  loop.onReveal = ui::call(botAnswers, &DuelBotAnswers::Answer);
  loop.onCycleEnd = [sp = Ref<Spawner>(&spawner), bot = Ref<DuelBotAnswers>(&botAnswers)] {
    if (DuelBotAnswers* b = bot.get()) b->Clear();
    if (Spawner* s = sp.get()) s->SelectAnswer();
  };
  botAnswers.botScore = &botScore;
  (void)qFill;
}

Build duelBuild() {
  return botmatch::build("duel", "outwit-duel.db",
                         {"Quiz Duel", "Name the picture before your rival does", "\xE2\x9A\x94\xEF\xB8\x8F",
                          Color::rgb(38, 50, 110)},
                         {}, buildDuelScene);
}

}  // namespace outwit::content
