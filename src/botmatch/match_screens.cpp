/*
 * Builds the bot match's screens as trees of UI nodes and joins them to the components that run
 * the match. Each screen function returns the nodes, texts, images and animation players it made,
 * and wireMatch stores them in the fields of the controller, the opponent's set-up and the two
 * score counters. The components come first, because the title and result screens take the
 * GameScript; askOn needs a finished question card, and wireMatch comes last, when the screens it
 * reads exist. The canvases stack by number: touch area 0, title 5, match 10, result 20. The
 * match, search, time-up and end nodes start inactive and wait to be switched on.
 */
#include "botmatch/match_screens.h"

#include "botmatch/quiz_pictures.h"
#include "platform/audio/clip.h"
#include "platform/render/effects.h"
#include "platform/store/store.h"
#include "shared/feedback.h"
#include "shared/palette.h"

namespace outwit::botmatch {

using ui::UiNode;

// wireMatch copies this table whole into SelectBotNames::flagSprites, so the two arrays must keep
// the same length of nine.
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

namespace {

constexpr const char* kGlobe = "\xF0\x9F\x8C\x8D";
constexpr const char* kTrophy = "\xF0\x9F\x8F\x86";
constexpr const char* kStopwatch = "\xE2\x8F\xB1\xEF\xB8\x8F";

// The backgrounds the matches cycle through ("BGSprite").
const std::array<Color, kBackgrounds> kBackgroundColors = {
    Color::rgb(38, 50, 110), Color::rgb(30, 90, 110), Color::rgb(72, 44, 112), Color::rgb(26, 96, 76),
    Color::rgb(110, 46, 70), Color::rgb(44, 70, 130), Color::rgb(90, 60, 30),  Color::rgb(30, 60, 90),
    Color::rgb(60, 40, 90),  Color::rgb(20, 84, 100), Color::rgb(96, 36, 52),  Color::rgb(40, 80, 60),
};

// The full-screen touch area of the title screen: a finger down starts the search.
class TouchArea : public Component {
 public:
  // The press is passed on only while this still points to a live controller.
  Ref<GameScript> game;
  Ref<AudioSource> source;
  void onPointerDown(const PointerEvent&) override {
    // During the match a touch beside everything else is heard, softly.
    if (GameScript::gameBegan && !GameScript::gameFinished) {
      // The flags are tested before the controller gets the press, so whatever PointerDown changes
      // cannot affect the click of this same touch.
      feedback::playOneShot(source.get(), AudioClips::get("click"), 0.3f);
    }
    // The press is passed on during a match too; the controller, not this area, decides whether it
    // means anything.
    if (GameScript* g = game.get()) g->PointerDown();
  }
  void onPointerUp(const PointerEvent&) override {
    if (GameScript* g = game.get()) g->PointerUp();
  }
};

// The first and last keys are both 1, so the loop restarts without a jump. One beat lasts 1.2 s,
// with its peak of 1.08 halfway, at 0.6 s.
AnimationClip loopPulse(const std::string& name) {
  AnimationClip c(name, WrapMode::Loop);
  c.uniformScale(Curve::smooth({{0, 1}, {0.6f, 1.08f}, {1.2f, 1}}));
  return c;
}

// One full turn in 3 s, or 120 degrees a second. The curve is linear because a smoothed one would
// slow down at every turn, and -360 degrees looks the same as 0, which hides the restart.
AnimationClip spinClip() {
  AnimationClip c("EarthSpin", WrapMode::Loop);
  c.localEuler(Axis::Z, Curve::linear({{0, 0}, {3.0f, -360.0f}}));
  return c;
}

}  // namespace

// Puts all eight on one object and returns them in the order of MatchComponents' fields, so a
// change of order there must be made here too. They are not connected to each other yet.
MatchComponents addMatchComponents(GameObject& controller) {
  auto& game = controller.add<GameScript>();
  auto& playerScore = controller.add<GuessScoreScript>();
  auto& botScore = controller.add<GuessBotScoreScript>();
  auto& names = controller.add<SelectBotNames>();
  auto& endBook = controller.add<LevelCompleteEndScreen>();
  auto& spawner = controller.add<Spawner>();
  auto& options = controller.add<CheckButtonTexts>();
  auto& arrow = controller.add<ShowArrowOnce>();
  return {game, playerScore, botScore, names, endBook, spawner, options, arrow};
}

// Gives the question picker its pictures and the card it shows them on. kItemPictures is read by
// the picker's own count of 30, so it needs an entry for every item.
void askOn(Spawner& spawner, const QuestionCard& card) {
  for (std::size_t i = 0; i < spawner.tex.size(); ++i) spawner.tex[i] = kItemPictures[i];
  // Items 5, 6 and 7 use drawn pictures instead of emoji. questionCard builds them in this same
  // order, so drawn[0] must stay item 5; a change of items has to be made in both places.
  spawner.texObjs[5] = card.drawn[0];
  spawner.texObjs[6] = card.drawn[1];
  spawner.texObjs[7] = card.drawn[2];
  spawner.tex00 = "\xE2\x9D\x93";  // a question mark until the first question
  spawner.mat = card.picture;
  spawner.cubeDottedAnim = card.anim;
}

// Reads the stored index without moving it on. A value outside the table falls back to the first
// colour: 11 gives the last entry, while 12 or -1 gives entry 0.
Color matchBackground(Store& store) {
  const int bg = store.getInt(kBGSprite);
  return kBackgroundColors[static_cast<std::size_t>(bg >= 0 && bg < kBackgrounds ? bg : 0)];
}

// Scales from `from` to `peak` at half the length and then to 1, whatever the start was, so the
// node comes to rest at its normal size. With 0.85, 1.05 and 0.35 it starts small, overshoots at
// 0.175 s and settles at 0.35 s.
AnimationClip pulseClip(const std::string& name, float from, float peak, float length) {
  AnimationClip c(name);
  c.uniformScale(Curve::smooth({{0, from}, {length * 0.5f, peak}, {length, 1}}));
  return c;
}

// The size comes before the position, as in at(). Both are Vec2, so swapped arguments would still
// compile. The returned text lets the caller set further style or keep a pointer for wiring.
UIText& text(UiNode parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, const std::string& words,
             float textSize, Color c, bool bold) {
  return parent.child(name).at(anchor, size, pos).label(words, textSize, c, bold);
}

// A rounded track with a fill inside it; half the height as corner radius gives round ends.
// `fillImg` may be null; otherwise it receives the fill's image, so that the caller can recolour
// it.
Slider& bar(UiNode parent, const std::string& name, Vec2 pos, Vec2 size, Color fill, float max, UIImage** fillImg) {
  UiNode track = parent.child(name).at({0.5f, 0.5f}, size, pos);
  track.panel(Color::rgb(0, 0, 0, 90), size.y / 2).raycastTarget = false;
  UiNode f = track.child(name + "Fill").fill();
  UIImage& img = f.panel(fill, size.y / 2);
  img.raycastTarget = false;
  if (fillImg) *fillImg = &img;
  auto& s = track->add<Slider>();
  // The bar only displays a value, so the player must not be able to drag it.
  s.interactable = false;
  s.maxValue = max;
  s.fillRect = &f.rect();
  // The range and the fill rectangle are set before this, so the slider has both when it is put to
  // full.
  s.setValue(max, false);
  return s;
}

// Only the child is inactive, not the canvas. wireMatch hands this child to SelectBotNames as
// worldCanvas.
UiNode matchRoot(Engine& e) {
  UiNode hud = ui::canvas(e, "MatchCanvas", 10);
  return hud.child("Match").fill().inactive();
}

PlayersBar playersBar(UiNode match) {
  using namespace look;
  // The four nodes start as `match` merely to have a value; each is replaced by its own node
  // before the return.
  PlayersBar p{match, match, match, match};
  UiNode top = match.child("PlayersBar").at({0.5f, 1}, {1020, 250}, {0, -165});
  top.panel(Color::rgb(255, 255, 255, 235), 40).raycastTarget = false;
  UiNode you = top.child("PlayerCard").at({0, 0.5f}, {400, 230}, {210, 0});
  you.child("PlayerFace").at({0, 0.5f}, {130, 130}, {80, 10}).picture(kPlayerFace);
  text(you, "PlayerLabel", {0, 0.5f}, {200, 70}, {250, 45}, "You", 54, kBlue);
  p.youScore = &text(you, "PlayerScore", {0, 0.5f}, {200, 100}, {250, -40}, "0", 86, kBlue);
  UiNode vs = top.child("VS").at({0.5f, 0.5f}, {140, 140});
  vs.child("VSBadge").fill().panel(kOrange, 70).raycastTarget = false;
  text(vs, "VSText", {0.5f, 0.5f}, {140, 100}, {0, 0}, "VS", 56, palette::kInk);
  // The bot's card mirrors the player's: it is anchored at the right edge, so its x offsets are
  // negative.
  UiNode botCard = top.child("BotCard").at({1, 0.5f}, {400, 230}, {-210, 0});
  UiNode flag = botCard.child("BotFlag").at({1, 0.5f}, {120, 120}, {-80, 10});
  // The image is made without a flag yet, so that wireMatch can pass it on as the first element of
  // botMats.
  p.flag = &flag.picture("");
  p.botName = &text(botCard, "BotName", {1, 0.5f}, {240, 70}, {-260, 45}, "", 50, kRed);
  p.botScore = &text(botCard, "BotScore", {1, 0.5f}, {200, 100}, {-250, -40}, "0", 86, kRed);
  // Both thinking marks start hidden. wireMatch also enters them in the controller's deactivateGO,
  // at slots 4 and 5.
  p.thinking[0] = &you.child("PlayerThinking").at({0, 0.5f}, {80, 80}, {140, 90}).inactive().object();
  p.thinking[0]->add<UIImage>(kThinking).raycastTarget = false;
  p.thinking[1] = &botCard.child("BotThinking").at({1, 0.5f}, {80, 80}, {-140, 90}).inactive().object();
  p.thinking[1]->add<UIImage>(kThinking).raycastTarget = false;
  p.bar = top;
  p.you = you;
  p.botCard = botCard;
  p.vs = vs;
  return p;
}

TimerBar timerBar(UiNode match) {
  TimerBar t{match};
  UiNode timer = match.child("Timer").at({0.5f, 1}, {1020, 90}, {0, -340});
  t.node = timer;
  t.fade = &fading(timer, 1);
  timer.child("TimerIcon").at({0, 0.5f}, {80, 80}, {40, 0}).picture(kStopwatch);
  // The bar's maximum is the match length in tenths of a second, so 450 is full and 300, after 15
  // s, is two thirds. The fill's image is kept because the controller gets it as progImg.
  t.slider = &bar(timer, "TimerBar", {50, 0}, {900, 44}, Color::rgb(120, 220, 140), GameScript::kMatchLength, &t.fill);
  t.warn = &timer.child("TimerBar").object().add<AnimationPlayer>();
  t.warn->addClip(pulseClip("ScaleCanvas001", 1, 1.12f, 0.5f));
  return t;
}

// Texts and the question bar follow the card's height, but `pictureSize` is taken as given, so a
// caller with a smaller card must pass a smaller picture as well.
QuestionCard questionCard(UiNode match, Vec2 pos, Vec2 size, float pictureSize, float barMax) {
  using namespace look;
  QuestionCard q{match};
  UiNode cube = match.child("QuestionCard").at({0.5f, 0.5f}, size, pos);
  q.card = cube;
  cube.panel(palette::kPaper, 60).raycastTarget = false;
  cube->get<UIImage>()->borderWidth = 8;
  cube->get<UIImage>()->borderColor = kOrange;
  q.anim = &cube.anim();
  // These clips are started by name through the player that askOn gives to the picker, so a
  // renamed clip must be renamed there too.
  q.anim->addClip(pulseClip("DottedLinesCubeUp001", 0.85f, 1.05f, 0.35f));
  q.anim->addClip(pulseClip("DottedLinesCubeDown001", 1, 1.03f, 0.3f));
  // A card 320 tall gives 0.5: the question is then 27 in size, and the bar is 15 high and lies
  // 135 below the centre.
  const float scale = size.y / 640;  // the duel's card is 640 tall
  text(cube, "Question", {0.5f, 1}, {size.x - 60, 80 * scale}, {0, -60 * scale}, "What is this?", 54 * scale, palette::kInk);
  UiNode pic = cube.child("ItemPicture").at({0.5f, 0.5f}, {pictureSize, pictureSize}, {0, 10 * scale});
  q.picture = &pic.picture("");
  UIImage* fill = nullptr;
  q.questionBar = &bar(cube, "QuestionBar", {0, -270 * scale}, {size.x - 120, 30 * scale}, kOrange, barMax, &fill);
  // Drawn items are a little smaller than the emoji, 360 for a picture of 380. The multiplication
  // comes first to keep the sum in floating point; 360 / 380 on its own would be an integer 0.
  const float drawnSize = pictureSize * 360 / 380;
  q.drawn = {&drawnItem(cube, 5, drawnSize), &drawnItem(cube, 6, drawnSize), &drawnItem(cube, 7, drawnSize)};
  return q;
}

// Builds the touch area, the title menu and the search view. The menu and the search are separate
// children of one canvas, so one can be hidden while the other shows.
TitleScreen titleScreen(Engine& e, GameScript& game, AudioSource& audio, const TitleTexts& texts) {
  using namespace look;
  Store& store = e.store();
  // The touch area lies under everything, on a canvas of its own that stays all match.
  UiNode touchCanvas = ui::canvas(e, "TouchCanvas", 0);
  UiNode touch = touchCanvas.child("TouchArea").fill();
  // Fully transparent, yet it has to be a panel: the image is what receives the touches.
  UIImage& touchArea = touch.panel(Color::rgb(0, 0, 0, 0));
  touchArea.raycastTarget = true;
  touch->add<TouchArea>().game = &game;
  touch->get<TouchArea>()->source = &audio;
  UiNode title = ui::canvas(e, "TitleCanvas", 5);
  UiNode menu = title.child("TitleMenu").fill();
  menu.child("TitlePicture").at({0.5f, 1}, {300, 300}, {0, -330}).picture(texts.picture);
  auto& titleText = text(menu, "TitleText", {0.5f, 1}, {1000, 170}, {0, -560}, texts.title, 140, palette::kWhite);
  titleText.style.shadowOffset = {0, -8};
  titleText.style.shadowColor = Color::rgb(0, 0, 0, 90);
  text(menu, "TitleTagline", {0.5f, 1}, {980, 140}, {0, -700}, texts.tagline, 48, Color::rgb(225, 232, 255), false)
      .style.wrap = true;
  UiNode record = menu.child("Record").at({0.5f, 0.5f}, {820, 330}, {0, -60});
  record.panel(Color::rgb(255, 255, 255, 40), 46).raycastTarget = false;
  UIText& winText = text(record, "WinText", {0.5f, 1}, {380, 90}, {-190, -70}, "Win: 0", 60, palette::kWhite);
  UIText& lossText = text(record, "LossText", {0.5f, 1}, {380, 90}, {190, -70}, "Loss: 0", 60, palette::kWhite);
  UiNode best = record.child("BestScore").at({0.5f, 0}, {760, 80}, {0, 130});
  auto& bestAnim = fading(best, 1);
  best.label("Best score: " + std::to_string(store.getInt(kBestScore)), 48, Color::rgb(255, 214, 90), true);
  UiNode last = record.child("LastScore").at({0.5f, 0}, {760, 80}, {0, 50});
  // Before the first finished round there is no last score to show, so the fade is set up with 0
  // instead of 1. Both flags belong to the class, so they can be read without an end-screen object
  // at hand.
  auto& lastAnim = fading(last, LevelCompleteEndScreen::firstRoundOver ? 1 : 0);
  UIText& lastText = last.label("Last match: " + std::to_string(LevelCompleteEndScreen::lastScore.get()), 44,
                                Color::rgb(225, 232, 255), false);
  // A child of the canvas and not of the menu, so the call to play has its own fade and does not
  // vanish when the menu node is switched off.
  UiNode tap = title.child("TapToPlay").at({0.5f, 0}, {900, 120}, {0, 430});
  auto& tapAnim = fading(tap, 1);
  tap.label(texts.call, 64, palette::kWhite, true);
  // The loop scales this inner node, which holds just the hand. The words sit on the parent and
  // keep their size, and the parent's player is left free for the fade.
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
  // The globe lies under the inactive search node, so it starts turning when the search is shown.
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
  // The roulette sits on its own text inside the inactive search node, so its onFirstActive waits
  // until the search first appears.
  auto& cycle = rouletteText.object().add<CycleText>();
  cycle.botText = &rouletteText;

  TitleScreen out{title, menu, search};
  out.winText = &winText;
  out.lossText = &lossText;
  out.lastText = &lastText;
  out.rouletteText = &rouletteText;
  out.bestAnim = &bestAnim;
  out.lastAnim = &lastAnim;
  out.tapAnim = &tapAnim;
  out.searchingText = searchingText;
  out.ready = &ready.object();
  out.touchArea = &touchArea;
  return out;
}

// The time-up sign and the end screen are siblings, so the sign can be shown while the end screen
// is still hidden.
ResultScreen resultScreen(Engine& e, GameScript& game) {
  using namespace look;
  UiNode over = ui::canvas(e, "ResultCanvas", 20);
  UiNode timeUp = over.child("TimeUp").at({0.5f, 0.5f}, {820, 200}, {0, 300}).inactive();
  timeUp.panel(kRed, 100).raycastTarget = false;
  text(timeUp, "TimeUpText", {0.5f, 0.5f}, {780, 160}, {0, 0}, "Time's up!", 90, palette::kWhite);

  UiNode end = over.child("EndScreen").fill().inactive();
  ResultScreen r{over, timeUp, end};
  // The end screen is hidden twice over: its node is inactive and its fade is set up with 0. It
  // has to be switched on as well as faded in.
  r.endAnim = &fading(end, 0);
  // Added before the card, so the card is drawn on top of the dimming.
  ui::dimLayer(end, "EndDim", palette::kDim);
  UiNode endCard = end.child("EndCard").at({0.5f, 0.5f}, {900, 1160}, {0, -40});
  ui::card(endCard.object(), 64);
  // Hidden at first; the controller receives it as trophyGO and can show it when the result calls
  // for it.
  UiNode trophy = endCard.child("Trophy").at({0.5f, 1}, {260, 260}, {0, -170}).inactive();
  trophy.picture(kTrophy);
  r.trophy = &trophy.object();
  r.victory = &text(endCard, "VictoryText", {0.5f, 1}, {840, 140}, {0, -370}, "", 100, palette::kInk);
  // Writes both texts through the out pointers without a test, so neither may be null. Names and
  // scores start empty and are filled in through the controller's fields.
  auto row = [&](const std::string& n, float y, const std::string& place, UIText** nameOut, UIText** scoreOut) {
    UiNode rowNode = endCard.child(n).at({0.5f, 1}, {800, 130}, {0, y});
    rowNode.panel(palette::kPaperShade, 30).raycastTarget = false;
    text(rowNode, n + "Place", {0, 0.5f}, {100, 100}, {70, 0}, place, 56, palette::kInkSoft);
    *nameOut = &text(rowNode, n + "Name", {0, 0.5f}, {440, 100}, {370, 0}, "", 56, palette::kInk);
    (*nameOut)->style.halign = HAlign::Left;
    *scoreOut = &text(rowNode, n + "Score", {1, 0.5f}, {160, 100}, {-100, 0}, "", 64, palette::kInk);
  };
  // The rows are 150 apart and 130 high, which leaves a gap of 20 between them.
  row("FirstPlace", -530, "1st", &r.firstName, &r.firstScore);
  row("SecondPlace", -680, "2nd", &r.secondName, &r.secondScore);
  ui::pillButton(endCard, "PlayAgainButton", {0.5f, 0}, {620, 170}, {0, 150}, kGreen, "Play again", 64,
                 ui::call(game, &GameScript::RestartGame));
  return r;
}

// Only fills in fields and adds the two score pulses. The picker, the answer loop and the scene's
// callbacks are not connected here.
void wireMatch(MatchCore core, UiNode match, const PlayersBar& players, const TimerBar& timer, const TitleScreen& title,
               const ResultScreen& result) {
  using namespace look;
  GameScript& game = core.game;
  game.winText = title.winText;
  game.lossText = title.lossText;
  game.gameSlider = timer.slider;
  game.progressEndAnim = timer.warn;
  game.progImg = timer.fill;
  game.redColor = kRed;
  game.blueColor = kBlue;
  game.victoryText = result.victory;
  game.firstPlaceName = result.firstName;
  game.firstPlaceScore = result.firstScore;
  game.secondPlaceName = result.secondName;
  game.secondPlaceScore = result.secondScore;
  game.trophyGO = result.trophy;
  game.timeUpGO = &result.timeUp.object();
  // The slots are addressed by number; the ones not named here keep their empty references.
  game.deactivateGO[4] = players.thinking[0];
  game.deactivateGO[5] = players.thinking[1];
  // The same node as timeUpGO: one field to show the sign by, and one place in the list of things
  // to deactivate.
  game.deactivateGO[8] = &result.timeUp.object();
  game.gameTimerAnim = timer.fade;
  // The controller has two slots for each of these labels, but this title has one label of each
  // kind, so both slots point to the same player.
  game.bestScoreAnim = {title.bestAnim, title.bestAnim};
  game.scoreAnim = {title.lastAnim, title.lastAnim};
  game.scoreText = title.lastText;
  // This layout has a single menu node, so the second slot is null, as in playersGO below.
  game.mainMenuGO = {&title.menu.object(), nullptr};
  game.tapTextAnim = title.tapAnim;
  game.earthMatchmakingGO = &title.search.object();
  game.playersGO = {title.searchingText, nullptr};
  game.readyGO = title.ready;
  game.matchmakingBotScript = &core.names;
  game.endScreenGO = &result.end.object();
  game.endScreenAnim = result.endAnim;
  game.levelScript = &core.endBook;

  SelectBotNames& names = core.names;
  names.botMats = {players.flag};
  names.flagSprites = kFlags;
  names.blackTex = "";
  names.nameBotText01 = players.botName;
  names.nameBotTextMatch01 = title.rouletteText;
  // The badge is a child of the bar, so it is visible only while both are active.
  names.VSGO = {&players.vs.object(), &players.bar.object(), nullptr};
  names.playerScoreScript = &core.playerScore;
  names.botScript = &core.botScore;
  // The title's whole canvas and the match node are the two sides of the change from search to
  // play. The touch canvas is in neither, so touches are still received after the change.
  names.scaledCanvas = &title.title.object();
  names.worldCanvas = &match.object();

  core.playerScore.scoreText = players.youScore;
  // The player sits on the whole card, so a score pulse scales the face and label along with the
  // number, up to 1.25 at 0.175 s and back to 1. The bot's card works the same way under a clip
  // name of its own.
  core.playerScore.playerAnim = &players.you.object().add<AnimationPlayer>();
  core.playerScore.playerAnim->addClip(pulseClip("ScaleButton001", 1, 1.25f, 0.35f));
  core.botScore.scoreText = players.botScore;
  core.botScore.playerAnim = &players.botCard.object().add<AnimationPlayer>();
  core.botScore.playerAnim->addClip(pulseClip("ScaleButton002", 1, 1.25f, 0.35f));
}

}  // namespace outwit::botmatch
