/*
 * Runs a race between the player and three or four bot riders on screen, in three stages.
 * AIStartFunctions plays the matchmaking and the countdown as timed sequences and calls onStart at
 * the end. BotScoreEmojiBehavior gives three bots points at random intervals. RiderRace moves the
 * riders according to the scores, counts the time down, then stores and shows the result. The
 * stages share class-wide state: the scores, which RiderRace::scores collects with the player at
 * index 0, and GameScriptFlags::gameFinished, which RiderRace sets and the bot loops watch in
 * order to stop.
 */
#include "riders/riders.h"

#include <algorithm>
#include <string>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "shared/feedback.h"
#include "shared/refs.h"

namespace outwit {

// --- AIStartFunctions ---

void AIStartFunctions::onCreate() {
  randomBotColor002 = 20;
  matchmakingBool = false;
  useOnce = false;
}

void AIStartFunctions::sound(int i, float volume) {
  // The index is not checked; the calls here use 0 to 3, so `sounds` needs at least four entries.
  feedback::playOneShot(audioSource.get(), sounds[static_cast<std::size_t>(i)], volume);
}

void AIStartFunctions::StartMatchmaking() {
  // Only onCreate clears useOnce, so later calls do nothing and the two sequences below are
  // started once.
  if (useOnce) return;
  useOnce = true;
  refs::play(bgAnim, "BgAnim002");
  refs::setActive(wholeMatchmakingGO, true);
  startSequence(SearchText(), "SearchText");
  startSequence(Progress(), "Progress");
  if (UIImage* m = mat.get()) {
    m->color = whiteColor;
    Tweens::fadeColor(*m, thisColor, 0.5f);
  }
}

Sequence AIStartFunctions::SearchText() {
  for (const char* line : {"Finding Players", "Finding Players.", "Finding Players..", "Finding Players..."}) {
    if (UIText* t = findingPlayersText.get()) t->text = line;
    sound(2, 0.05f);
    co_await seconds(0.4f);
  }
  // Four waits of 0.4 make 1.6 seconds, which ends before Progress empties the same label at about
  // 2 seconds. Longer waits here would write over the emptied label.
  if (UIText* t = findingPlayersText.get()) t->text = "Finding Players";
  sound(2, 0.05f);
}

Sequence AIStartFunctions::Progress() {
  Engine& e = engine();
  auto setSlider = [this](int v) {
    randomSliderInt = v;
    if (Slider* s = slider.get()) s->setValue(static_cast<float>(v), false);
  };
  // 1
  refs::play(canvasAnim, "FadeCanvasIn");
  refs::setActive(playerGO01, true);
  refs::play(bikeAnim001, "BikeUpAnim001");
  sound(0, 0.05f);
  // Each later draw starts where the range before it ends (5 to 30, 30 to 60, 60 to 95, then 100),
  // so the bar does not run backwards.
  setSlider(e.random().range(5, 30));
  feedback::pulse(e, HapticKind::LightImpact);
  co_await seconds(1);
  // 2
  setSlider(e.random().range(30, 60));
  for (auto* o : {&bot1FillGO, &botGO01, &bot4FillGO, &botGO04}) refs::setActive(*o, true);
  SelectRandomColorsBot01();
  refs::play(bikeAnim002, "BikeUpAnim002");
  refs::play(bikeAnim005, "BikeUpAnim005");
  sound(0, 0.075f);
  feedback::pulse(e, HapticKind::LightImpact);
  co_await seconds(0.5f);
  // 3
  setSlider(e.random().range(60, 95));
  co_await seconds(0.5f);
  // 4
  for (auto* o : {&bot2FillGO, &botGO02, &bot3FillGO, &botGO03}) refs::setActive(*o, true);
  SelectRandomColorsBot02();
  refs::play(bikeAnim003, "BikeUpAnim003");
  refs::play(bikeAnim004, "BikeUpAnim004");
  sound(1, 0.125f);
  feedback::pulse(e, HapticKind::MediumImpact);
  matchmakingBool = true;
  if (UIText* t = findingPlayersText.get()) t->text = "";
  refs::setActive(readyGO, true);
  setSlider(100);
  co_await seconds(0.5f);
  // 5 to 7: the riders drive off
  refs::play(bikeAnim001, "BikeDownAnim001");
  refs::play(bikeAnim005, "BikeDownAnim005");
  co_await seconds(0.1f);
  refs::play(bikeAnim002, "BikeDownAnim002");
  refs::play(bikeAnim004, "BikeDownAnim004");
  co_await seconds(0.1f);
  refs::play(bikeAnim003, "BikeDownAnim003");
  co_await seconds(0.3f);
  // 8
  if (UIImage* m = mat.get()) Tweens::fadeColor(*m, whiteColor, 0.5f);
  refs::play(canvasAnim, "FadeCanvasOut");
  refs::play(bgAnim, "BgAnim001");
  refs::setActive(wholeMatchmakingGO, false);
  for (auto* o : {&threeGO, &botMatchGO001, &botMatchGO002, &botMatchGO003, &botMatchGO004}) refs::setActive(*o, true);
  sound(2, 0.15f);
  feedback::pulse(e, HapticKind::LightImpact);
  co_await seconds(1);
  // 9
  refs::setActive(threeGO, false);
  refs::setActive(twoGO, true);
  sound(2, 0.2f);
  feedback::pulse(e, HapticKind::LightImpact);
  co_await seconds(0.5f);
  // 10
  feedback::pulse(e, HapticKind::LightImpact);
  refs::setActive(twoGO, false);
  refs::setActive(oneGO, true);
  sound(2, 0.25f);
  co_await seconds(0.5f);
  // 11
  refs::setActive(oneGO, false);
  refs::setActive(startGO, true);
  sound(3, 0.5f);
  feedback::pulse(e, HapticKind::MediumImpact);
  for (auto* a : {&botNameAnim01, &botNameAnim02, &botNameAnim03, &botNameAnim04, &progressBarAnim}) {
    refs::play(*a, "FadeCanvasIn");
  }
  // Comes last, when the waits above have added up to 5 seconds; an unset callback is skipped.
  if (onStart) onStart();
}

void AIStartFunctions::colour(int palette, UIImage* rider, UIImage* vehicle, UIImage* helm) {
  // The palette number indexes both colour lists unchecked. Rider and helmet share a colour, and a
  // null part is skipped.
  const auto i = static_cast<std::size_t>(palette);
  if (rider) rider->color = botPlayerColors[i];
  if (vehicle) vehicle->color = botVehicleColors[i];
  if (helm) helm->color = botPlayerColors[i];
}

int AIStartFunctions::drawOtherThan(int other) {
  int pick = 0;
  // Draws again until the number differs from `other`, so the range must hold more than one value
  // or the loop would not end.
  do {
    pick = engine().random().range(0, 7);
  } while (pick == other);
  return pick;
}

void AIStartFunctions::SelectRandomColorsBot01() {
  randomBotColor001 = engine().random().range(0, 7);
  lastInt = randomBotColor001;
  colour(randomBotColor001, botPlayerMat.get(), botVehicleMat.get(), botHelm01.get());
  randomBotColor001 = drawOtherThan(lastInt);
  lastInt = randomBotColor001;
  colour(randomBotColor001, botPlayerMat4.get(), botVehicleMat4.get(), botHelm04.get());
}

void AIStartFunctions::SelectRandomColorsBot02() {
  // lastInt still holds the colour of bot 4, so SelectRandomColorsBot01 must have run before. Each
  // draw differs only from the one just before it: bots 1, 4, 2 and 3 may get 3, 5, 3, 5.
  randomBotColor002 = drawOtherThan(lastInt);
  lastInt = randomBotColor002;
  colour(randomBotColor002, botPlayerMat2.get(), botVehicleMat2.get(), botHelm02.get());
  randomBotColor002 = drawOtherThan(lastInt);
  colour(randomBotColor002, botPlayerMat3.get(), botVehicleMat3.get(), botHelm03.get());
}

// --- BotScoreEmojiBehavior ---

void BotScoreEmojiBehavior::Bot1Script() {
  // The score is class-wide and RiderRace reads it too, so it is reset together with its label
  // before the sequence starts.
  bot1Score = 0;
  if (UIText* t = botText1.get()) t->text = "0";
  startSequence(BotEnum(1), "Bot1");
}
void BotScoreEmojiBehavior::Bot2Script() {
  bot2Score = 0;
  if (UIText* t = botText2.get()) t->text = "0";
  startSequence(BotEnum(2), "Bot2");
}
void BotScoreEmojiBehavior::Bot3Script() {
  bot3Score = 0;
  if (UIText* t = botText3.get()) t->text = "0";
  startSequence(BotEnum(3), "Bot3");
}

Sequence BotScoreEmojiBehavior::BotEnum(int bot) {
  // The lower the bound, the shorter the waits can be: bot 2 may score after 8 seconds, bot 1
  // after 10, bot 3 after 12. The references below let one loop serve all three bots.
  const int low = bot == 1 ? 10 : bot == 2 ? 8 : 12;
  ClassFlag<int>& score = bot == 1 ? bot1Score : bot == 2 ? bot2Score : bot3Score;
  int& wait = bot == 1 ? waitInt1 : bot == 2 ? waitInt2 : waitInt3;
  int& guess = bot == 1 ? randomGuessInt1 : bot == 2 ? randomGuessInt2 : randomGuessInt3;
  Ref<UIText>& text = bot == 1 ? botText1 : bot == 2 ? botText2 : botText3;
  while (!GameScriptFlags::gameFinished) {
    wait = engine().random().range(low, 16);
    co_await seconds(static_cast<float>(wait));
    // The race may end during the wait. A point added after that would make the result screen,
    // which reads the scores again, differ from what finish stored.
    if (GameScriptFlags::gameFinished) break;
    guess = engine().random().range(0, 4);
    // Draws of 0, 1 and 2 score a point; a higher one leaves the score as it is.
    if (guess < 3) {
      score += 1;
      if (UIText* t = text.get()) t->text = std::to_string(score.get());
    }
    if (GameScriptFlags::gameFinished) break;
    co_await seconds(1);
  }
}

// --- RiderRace ---

std::array<int, 4> RiderRace::scores() {
  return {GuessScoreScript::score.get(), BotScoreEmojiBehavior::bot1Score.get(), BotScoreEmojiBehavior::bot2Score.get(),
          BotScoreEmojiBehavior::bot3Score.get()};
}

int RiderRace::placeOf(const std::array<int, 4>& s) {
  // Only strictly higher scores count as ahead, so ties favour the player: {3, 5, 3, 1} gives
  // place 2, and four equal scores give place 1.
  int ahead = 0;
  for (std::size_t i = 1; i < s.size(); ++i) ahead += s[i] > s[0] ? 1 : 0;
  return ahead + 1;
}

void RiderRace::onCreate() {
  // The race's flags start clear in every scene (the duel's controller is not part of it).
  GameScriptFlags::gameStarted = false;
  GameScriptFlags::gameBegan = false;
  GameScriptFlags::gameFinished = false;
  GameScriptFlags::pointerDownBool = false;
}

void RiderRace::Begin() {
  // A second call cannot restart the clock, and after finish no race begins until onCreate has
  // cleared gameFinished.
  if (running || GameScriptFlags::gameFinished) return;
  running = true;
  remaining = kRaceLength;
  GameScriptFlags::gameBegan = true;
}

void RiderRace::onFrame() {
  const auto s = scores();
  for (std::size_t i = 0; i < riders.size(); ++i) {
    GameObject* r = riders[i].get();
    if (!r) continue;
    auto* rect = r->get<RectTransform>();
    if (!rect) continue;
    const float target = std::min(laneEnd, laneStart + laneStep * static_cast<float>(s[i]));
    Vec2 p = rect->anchoredPosition();
    // Covers a share of the remaining distance each frame: at 0.02 seconds the share is 0.12, so
    // 100 units away means a move of 12. The cap at 1 stops a frame longer than a sixth of a
    // second from overshooting.
    p.x += (target - p.x) * std::min(1.0f, 6 * engine().deltaTime());
    rect->setAnchoredPosition(p);
  }
  // The riders above move even while no race is running, so they still glide to their final places
  // after the end.
  if (!running) return;
  remaining -= engine().deltaTime();
  if (Slider* b = timerBar.get()) b->setValue(std::max(0.0f, remaining), false);
  if (remaining <= 0) finish();
}

void RiderRace::finish() {
  // Clearing `running` first keeps onFrame from finishing the same race twice, which would count
  // the win or loss again.
  running = false;
  GameScriptFlags::gameFinished = true;
  Store& store = engine().store();
  const auto s = scores();
  const int place = placeOf(s);
  bool alone = place == 1;
  // A shared first place is neither a win nor a loss: {4, 4, 2, 1} gives place 1 with `alone`
  // false, and neither counter changes.
  for (std::size_t i = 1; i < s.size(); ++i) alone = alone && s[i] < s[0];
  if (alone) store.setInt(botmatch::kWin, store.getInt(botmatch::kWin) + 1);
  if (place > 1) store.setInt(botmatch::kLoss, store.getInt(botmatch::kLoss) + 1);
  if (store.getInt(botmatch::kBestScore) < s[0]) store.setInt(botmatch::kBestScore, s[0]);
  feedback::pulse(engine(), HapticKind::HeavyImpact);
  feedback::playOneShot(audioSource.get(), endClip, 0.8f);
  startSequence(ShowResult(), "ShowResult");
}

Sequence RiderRace::ShowResult() {
  engine().setTimeScale(1);
  co_await seconds(1.5f);
  const auto s = scores();
  // The riders by score, you first among equals.
  std::array<int, 4> order{0, 1, 2, 3};
  // The stable sort keeps the rows in line with placeOf: {3, 5, 3, 1} gives the order 1, 0, 2, 3,
  // so the player stands in the second row and has place 2.
  std::stable_sort(order.begin(), order.end(), [&s](int a, int b) { return s[static_cast<std::size_t>(a)] > s[static_cast<std::size_t>(b)]; });
  for (std::size_t i = 0; i < 4; ++i) {
    const auto who = static_cast<std::size_t>(order[i]);
    if (UIText* t = placeNames[i].get()) t->text = names[who];
    if (UIText* t = placeScores[i].get()) t->text = std::to_string(s[who]);
  }
  const int place = placeOf(s);
  static const char* const kPlaces[] = {"1st place!", "2nd place", "3rd place", "4th place"};
  // At most three riders can be ahead, so place is 1 to 4 and the index stays inside the table.
  if (UIText* t = placeText.get()) t->text = kPlaces[place - 1];
  refs::setActive(firstPlaceGO, place == 1);
  refs::setActive(resultGO, true);
}

void RiderRace::PlayAgain() { engine().loadScene(1); }

}  // namespace outwit
