/*
 * Runs a timed quiz match between the player and a bot. The first touch starts the menu fade and
 * the search side by side; the search ends by filling in the opponent, starting the timer and
 * asking the first question. Spawner then carries the match from question to question, while
 * GameScript counts the time down, compares the two scores and saves the result. ActivateObjects
 * is a button-driven round loop that feeds the same player score. The parts meet through
 * class-wide flags, so a flag has to be set or cleared at the right step for the next part to
 * move.
 */
#include "botmatch/match.h"

#include <string>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "platform/ui/event_system.h"
#include "shared/feedback.h"
#include "shared/refs.h"

namespace outwit {

namespace botmatch {

// SetNames draws its index from a range of 30, so the table's length and that range must change
// together.
const std::array<const char*, 30> kBotNames = {
    "Aiko",   "Mateo",  "Priya",     "Lukas",   "Amara",      "Kenji",     "Sofia",   "Omar",
    "Ingrid", "Diego",  "Zara",      "Ravi",    "Chloe",      "Tomasz",    "Leila",   "Finn",
    "Mei",    "Kwame",  "Elena",     "Hugo",    "Nadia",      "Arjun",     "Freya",   "Yusuf",
    "Ana",    "Bjorn",  "PixelFox",  "QuizWiz", "TurboTaco",  "SkyRider7",
};

const std::array<const char*, 17> kRouletteCycle = {
    "Liam", "Noor", "Sven", "?", "Rosa", "Akira", "Jonas", "?", "Tariq",
    "Lena", "Malik", "?",   "Ines", "Pavel", "Yara", "Dev",  "?",
};

// Row i goes with tex[i] and texObjs[i] in Spawner, all picked by the same randomInt. Moving a row
// without moving its picture would pair a question with the wrong image.
const std::array<QuizItem, 30> kQuizItems = {{
    {"Apple", "Red Ball", "Peach"},
    {"Banana", "Lemon", "Cheese"},
    {"Fries", "Drink", "Hat"},
    {"Hamburger", "Pizza", "Sandwich"},
    {"Mango", "Orange", "Peach"},
    {"Refrigerator", "Block", "Pipe"},
    {"Microwave", "Oven", "Storage"},
    {"Blender", "Grater", "Glass"},
    {"Alarm", "Watch", "Laptop"},
    {"Lock", "Mixer", "Key"},
    {"Rainbow", "Water", "Crayons"},
    {"Rose", "Tulip", "Sunflower"},
    {"Cactus", "Tree", "Flower"},
    {"Pop Drink", "Thermos", "Water"},
    {"Recycle Bin", "Tray", "Container"},
    {"Balloons", "Candy", "Gum"},
    {"Carrot", "Cone", "Parsnips"},
    {"Magnet", "Stick", "Horseshoe"},
    {"Love", "Red Triangle", "Hate"},
    {"Books", "Paper", "Building"},
    {"Lion", "Wolf", "Tiger"},
    {"Sushi", "Tubes", "Board"},
    {"Clown Fish", "Piranha", "Gold Fish"},
    {"Map", "Book", "Newspaper"},
    {"USA Flag", "Australia Flag", "Cuban Flag"},
    {"Grapes", "Bubbletea", "Eggplant"},
    {"Sun", "Orange Fruit", "Pancake"},
    {"Leaf", "Weeds", "Grass Hopper"},
    {"Cookie", "Pancake", "Biscuit"},
    {"Bonfire", "Lamp", "Redflower"},
}};

// With wrap 3 the values run 0, 1, 2, 0. A value outside the range, such as a stored 7 or -1,
// restarts at 0 and cannot become a bad index.
int nextWrapped(int value, int wrap) {
  if (value < 0 || value >= wrap) return 0;
  return value + 1 >= wrap ? 0 : value + 1;
}

}  // namespace botmatch

namespace {

// An unset or vanished text is skipped, so callers can write to parts a scene does not have.
void setTextOf(const Ref<UIText>& t, const std::string& s) {
  if (UIText* u = t.get()) u->text = s;
}

void showAll(const auto& objects, bool on) {
  for (const auto& o : objects) refs::setActive(o, on);
}

}  // namespace

// Lowers the volume in a straight line, with steps in proportion to the starting volume, so a loud
// and a quiet source both take fadeTime. From 0.8 over 0.25 s, a 0.05 s frame takes off 0.16 and
// five frames reach 0.
Sequence FadeOutSource(Ref<AudioSource> audioSource, float fadeTime) {
  AudioSource* s = audioSource.get();
  if (!s) co_return;
  const float v = s->volume();
  while (true) {
    // Looked up again after each wait, because the source may be destroyed between frames.
    s = audioSource.get();
    if (!s) co_return;
    if (s->volume() <= 0) break;
    const float dt = s->engine().deltaTime();
    // The tiny divisor stands for a fadeTime of zero or less: the division stays valid and the
    // fade ends almost at once.
    const float next = s->volume() - v * dt / (fadeTime > 0 ? fadeTime : 0.0001f);
    s->setVolume(next > 0 ? next : 0);
    if (next <= 0) break;
    co_await nextFrame();
  }
  // A finger still down keeps the source playing, silent.
  if (!GameScriptFlags::pointerDownBool) {
    if (AudioSource* a = audioSource.get()) {
      a->stop();
      // The starting volume returns once the source has stopped, so the next play is not silent.
      a->setVolume(v);
    }
  }
}

namespace botmatch {

// Reuses the owner's audio source or adds one, then installs a click for presses the event system
// refuses. The handler is held by the event system, not by the owner, so it has to be removed when
// the owner goes; GameScript does that in onDestroy.
void answerRefusedPresses(Component& owner) {
  AudioSource* source = owner.object().get<AudioSource>();
  if (!source) source = &owner.object().add<AudioSource>();
  owner.engine().facility<EventSystem>().setRefusedFeedback([voice = Ref<AudioSource>(source)](GameObject&) {
    feedback::playOneShot(voice.get(), AudioClips::get("click"), 0.2f);
  });
}

// An empty handler replaces the installed one.
void stopAnsweringRefusedPresses(Engine& e) { e.facility<EventSystem>().setRefusedFeedback({}); }

}  // namespace botmatch

void FieldTouch::onPointerDown(const PointerEvent&) {
  // Without a `playing` callback the touch gives no feedback at all.
  if (!playing || !playing()) return;
  feedback::playOneShot(source.get(), AudioClips::get("click"), 0.3f);
  feedback::pulse(engine(), HapticKind::LightImpact);
}

// --- GameScript ---

void GameScript::onFirstActive() {
  // These flags belong to the classes and not to this component, so values from an earlier match
  // have to be cleared before a new one.
  gameStarted = false;
  gameBegan = false;
  gameFinished = false;
  cantPlay = false;
  pointerDownBool = false;
  Store& store = engine().store();
  setTextOf(winText, "Win: " + std::to_string(store.getInt(botmatch::kWin)));
  setTextOf(lossText, "Loss: " + std::to_string(store.getInt(botmatch::kLoss)));
  botmatch::answerRefusedPresses(*this);
}

void GameScript::onDestroy() { botmatch::stopAnsweringRefusedPresses(engine()); }

// Counts the match down by 10 units a second and ends it at zero. Nothing moves before Search sets
// gameBegan or after LevelComplete sets gameFinished.
void GameScript::onFrame() {
  if (!gameBegan || gameFinished) return;
  gameSliderValue -= 10 * engine().deltaTime();
  if (Slider* s = gameSlider.get()) s->setValue(gameSliderValue, false);
  // 45 units are the last 4.5 seconds. The flag keeps the warning animation from restarting on
  // each later frame.
  if (!useOnce3 && gameSliderValue <= 45) {
    useOnce3 = true;
    refs::play(progressEndAnim, "ScaleCanvas001");
    if (UIImage* img = progImg.get()) img->color = redColor;
  }
  // LevelComplete sets gameFinished, which the check at the top reads on the next frame, so the
  // result is not counted twice.
  if (gameSliderValue <= 0) LevelComplete();
}

// The first touch starts the match; later ones just record that a finger is down, which
// FadeOutSource reads to decide whether to stop its sound.
void GameScript::PointerDown() {
  if (cantPlay || gameFinished) return;
  pointerDownBool = true;
  if (useOnce) return;
  useOnce = true;
  startSequence(MenuFadeOut(), "MenuFadeOut");
  startSequence(Search(), "Search");
  // Also freezes the name roulette in CycleText.
  gameStarted = true;
}

void GameScript::PointerUp() {
  if (cantPlay || gameFinished) return;
  pointerDownBool = false;
}

void GameScript::RestartGame() { engine().loadScene(1); }

void GameScript::RemoveTutorial() {
  engine().setTimeScale(1);
  refs::setActive(tutorialScreenGO, false);
  refs::setActive(tutorialBarGO, false);
}

void GameScript::FadeOutWindSFX() { startSequence(FadeOutSource(windSource, 0.25f), "FadeOut"); }

// Clears the menu away, then stays alive as a delay that releases the bot for the first question.
// Later questions release it from Spawner::NextQuestion.
Sequence GameScript::MenuFadeOut() {
  refs::play(worldGameAnim, "WorldCanvasDown002");
  for (auto& a : bestScoreAnim) refs::play(a, "FadeCanvasOut");
  // There is a last score to show only after ShowEndScreen has stored one.
  if (LevelCompleteEndScreen::firstRoundOver) {
    for (auto& a : scoreAnim) refs::play(a, "FadeCanvasOut");
    setTextOf(scoreText, std::to_string(LevelCompleteEndScreen::lastScore.get()));
  }
  showAll(mainMenuGO, false);
  refs::play(optionsAnim, "FadeCanvasOut");
  refs::play(levelsAnim, "FadeCanvasOut");
  refs::play(tapTextAnim, "FadeCanvasOut");
  // Gives the fades time to play before their objects are switched off.
  co_await seconds(0.5f);
  refs::setActive(levelsGO, false);
  refs::setActive(optionsGO, false);
  // Together with the half second above this makes 8.5 s from the touch. Search asks the first
  // question at about 4 s and Reveal shows the answers 4 s later, so the bot sets off roughly half
  // a second after they appear.
  co_await seconds(4);
  co_await seconds(4);
  FollowPlayerFlags::towardsButtonBool = true;
}

// Shows the search for 3 s and the ready sign for 1 s, then starts the match in one stretch
// without waits, so no frame sees it half set up.
Sequence GameScript::Search() {
  refs::play(worldUIAnim);
  refs::setActive(earthMatchmakingGO, true);
  co_await seconds(3);
  showAll(playersGO, false);
  refs::setActive(readyGO, true);
  co_await seconds(1);
  refs::setActive(cubeGO, true);
  showAll(botGO, true);
  // Fills in the bot's name and zeroes both scores before the timer is let loose.
  if (SelectBotNames* s = matchmakingBotScript.get()) s->ShowInGameStuff();
  gameBegan = true;
  feedback::pulse(engine(), HapticKind::MediumImpact);
  refs::setActive(earthMatchmakingGO, false);
  refs::play(progressAnim, "FadeCanvasIn");
  refs::play(progressAnim2, "FadeCanvasIn");
  refs::play(orTextAnim, "FadeCanvasIn");
  FollowPlayerFlags::canMove = true;
  // Runs ahead of the first Spawn, so whatever the hook prepares is in place when the question
  // comes.
  if (onMatchBegin) onMatchBegin();
  if (Spawner* sp = spawnScript.get()) sp->Spawn();
  refs::play(camAnim, "CameraZoomIn001");
  refs::play(proximityAnim, "ProximityReset001");
  refs::play(proximityBotAnim, "ProximityReset001");
}

// A null colour leaves the text's present colour alone.
void GameScript::setText(const Ref<UIText>& t, std::string s, const Color* c) {
  if (UIText* u = t.get()) {
    u->text = std::move(s);
    if (c) u->color = *c;
  }
}

// Closes the match: sets the flag that stops the timer and further questions, ranks the two scores
// and saves the outcome. At 3 to 5 the bot is listed first with 5, the title is "Try Again" and
// the loss count rises by one.
void GameScript::LevelComplete() {
  log::line("TIMES UP!");
  gameFinished = true;
  const int p = GuessScoreScript::score;
  const int b = GuessBotScoreScript::score;
  Store& store = engine().store();
  const std::string bot = store.getString(botmatch::kBotName);
  // A draw is not botFirst, so the player is listed first; neither count changes then.
  const bool botFirst = p < b;
  setText(victoryText, p > b ? "You Win!" : p < b ? "Try Again" : "Draw!");
  setText(firstPlaceName, botFirst ? bot : "You", botFirst ? &redColor : &blueColor);
  setText(firstPlaceScore, std::to_string(botFirst ? b : p), botFirst ? &redColor : &blueColor);
  setText(secondPlaceName, botFirst ? "You" : bot, botFirst ? &blueColor : &redColor);
  setText(secondPlaceScore, std::to_string(botFirst ? p : b), botFirst ? &blueColor : &redColor);
  if (p > b) {
    refs::setActive(trophyGO, true);
    store.setInt(botmatch::kWin, store.getInt(botmatch::kWin) + 1);
  } else if (p < b) {
    store.setInt(botmatch::kLoss, store.getInt(botmatch::kLoss) + 1);
  }
  showAll(planeGO, false);
  refs::play(worldGameAnim, "WorldCanvasDown002");
  refs::play(gameTimerAnim, "FadeCanvasOut");
  refs::setActive(timeUpGO, true);
  // Entry 6 is skipped and keeps its state, while entry 8 is switched on, so deactivateGO needs at
  // least nine entries in this order.
  for (int i : {0, 1, 2, 3, 4, 5, 7}) refs::setActive(deactivateGO[static_cast<std::size_t>(i)], false);
  refs::setActive(deactivateGO[8], true);
  startSequence(EndScreen(), "EndScreen");
  feedback::pulse(engine(), HapticKind::HeavyImpact);
  if (store.getInt(botmatch::kBestScore) < p) store.setInt(botmatch::kBestScore, p);
}

// Leaves the time-up sign alone on screen for 2.5 s. ShowEndScreen then stores the score that the
// next round's menu shows.
Sequence GameScript::EndScreen() {
  co_await seconds(2.5f);
  refs::setActive(endScreenGO, true);
  refs::play(endScreenAnim, "FadeCanvasIn");
  if (LevelCompleteEndScreen* l = levelScript.get()) l->ShowEndScreen();
}

// --- SelectBotNames ---

void SelectBotNames::onFirstActive() {
  if (!botMats.empty()) {
    if (UIImage* img = botMats[0].get()) img->sprite = blackTex;
  }
}

void SelectBotNames::ShowInGameStuff() {
  SetNames();
  refs::setActive(scaledCanvas, false);
  refs::setActive(worldCanvas, true);
  refs::setActive(joystickCanvas, true);
  showAll(gamePlayer, true);
  refs::play(worldCanvasAnim);
  refs::setActive(VSGO[0], true);
  refs::setActive(VSGO[1], true);
  refs::setActive(VSGO[2], false);
  if (GuessBotScoreScript* b = botScript.get()) b->StartScore();
  if (GuessScoreScript* p = playerScoreScript.get()) p->StartScore();
}

// Draws a flag and a name for the bot. The name is also saved, because LevelComplete reads it back
// from the store for the result table.
void SelectBotNames::SetNames() {
  // flagSprites must hold at least nine entries for this index.
  randomInt1 = engine().random().range(0, 9);
  if (!botMats.empty()) {
    if (UIImage* img = botMats[0].get()) img->sprite = flagSprites[static_cast<std::size_t>(randomInt1)];
  }
  randomBotInt01 = engine().random().range(0, 30);
  lastInt = randomBotInt01;
  const std::string name = botmatch::kBotNames[static_cast<std::size_t>(randomBotInt01)];
  setTextOf(nameBotText01, name);
  setTextOf(nameBotTextMatch01, name);
  engine().store().setString(botmatch::kBotName, name);
}

// --- CycleText ---

void CycleText::onFirstActive() { startSequence(Cycle(), "Cycle"); }

Sequence CycleText::Cycle() {
  do {
    for (const char* entry : botmatch::kRouletteCycle) {
      if (!GameScriptFlags::gameStarted) setTextOf(botText, entry);
      co_await seconds(0.1f);
    }
  } while (!GameScriptFlags::gameStarted);
}

// --- Scores ---

void GuessScoreScript::StartScore() {
  score = 0;
  setTextOf(scoreText, "0");
}

void GuessScoreScript::AddScore() {
  refs::play(playerAnim, "ScaleButton001");
  score += 1;
  setTextOf(scoreText, std::to_string(score.get()));
}

void GuessBotScoreScript::StartScore() {
  score = 0;
  setTextOf(scoreText, "0");
}

void GuessBotScoreScript::AddScore() {
  refs::play(playerAnim, "ScaleButton002");
  score += 1;
  setTextOf(scoreText, std::to_string(score.get()));
}

// Moves the saved colour and background on by one, so the next match can look different, and keeps
// the score for the menu.
void LevelCompleteEndScreen::ShowEndScreen() {
  Store& store = engine().store();
  store.setInt(botmatch::kColor, botmatch::nextWrapped(store.getInt(botmatch::kColor), botmatch::kMatchColors));
  store.setInt(botmatch::kBGSprite, botmatch::nextWrapped(store.getInt(botmatch::kBGSprite), botmatch::kBackgrounds));
  // Copied because StartScore sets the running score to 0 when the next match begins.
  lastScore = GuessScoreScript::score.get();
  firstRoundOver = true;
}

void DisplayName::onFirstActive() {
  value = engine().store().getString(botmatch::kPlayerName);
  setTextOf(txt, value);
}

// --- The quiz ---

void ShowArrowOnce::Activate() {
  // Reveal calls this for each question; the flag lets the first call through and drops the
  // repeats.
  if (useOnce) return;
  useOnce = true;
  startSequence(Blink(), "Blink");
}

Sequence ShowArrowOnce::Blink() {
  refs::setActive(arrowGO, true);
  co_await seconds(1);
  refs::setActive(arrowGO, false);
  co_await seconds(0.1f);
  refs::setActive(arrowGO, true);
  co_await seconds(0.1f);
  refs::setActive(arrowGO, false);
}

// Puts the right answer on the first button and this side's own decoy on the second.
// CorrectItemRight mirrors it with the other decoy.
void CheckButtonTexts::CorrectItemLeft() {
  const int i = Spawner::randomInt;
  // An index outside the table leaves both labels as they were.
  if (i < 0 || i >= 30) return;
  const botmatch::QuizItem& item = botmatch::kQuizItems[static_cast<std::size_t>(i)];
  setTextOf(buttonText01, item.right);
  setTextOf(buttonText02, item.decoyLeftRight);
}

void CheckButtonTexts::CorrectItemRight() {
  const int i = Spawner::randomInt;
  if (i < 0 || i >= 30) return;
  const botmatch::QuizItem& item = botmatch::kQuizItems[static_cast<std::size_t>(i)];
  setTextOf(buttonText02, item.right);
  setTextOf(buttonText01, item.decoyRightRight);
}

// Puts the question state back to the start: lastInt -1 equals no drawable item, so the first pick
// is unrestricted, and clearing CheckButtonTexts::useOnce lets the first Spawn pass.
void Spawner::onCreate() {
  randomInt = 0;
  lastInt = -1;
  showPicture(tex00, -1);
  CheckButtonTexts::useOnce = false;
}

// Shows one item on both images, or the given picture alone when item is -1.
void Spawner::showPicture(const std::string& picture, int item) {
  // An item drawn by objects of its own shows those instead of an emoji.
  const bool drawn = item >= 0 && texObjs[static_cast<std::size_t>(item)].get();
  for (UIImage* img : {mat.get(), mat2.get()}) {
    if (img) img->sprite = drawn ? std::string() : picture;
    // Full transparency hides the image behind the item's own objects; the other branch brings it
    // back for the next emoji.
    if (img) img->color.a = drawn ? 0.0f : 1.0f;
  }
  // One pass shows the chosen item's objects and hides the previous ones; with -1 no index matches
  // and all go off.
  for (std::size_t i = 0; i < texObjs.size(); ++i) refs::setActive(texObjs[i], static_cast<int>(i) == item);
}

// Asks a new question. CheckButtonTexts::useOnce acts as a gate: Spawn shuts it and NextQuestion
// opens it again, so a second call in between does nothing.
void Spawner::Spawn() {
  if (CheckButtonTexts::useOnce || GameScriptFlags::gameFinished) return;
  CheckButtonTexts::useOnce = true;
  int pick = 0;
  // Draws again while the pick equals the last one, so the same item does not come twice in a row.
  do {
    pick = engine().random().range(0, 30);
  } while (pick == lastInt);
  // Must be set before SetImage and the button labels, which look the item up by it.
  randomInt = pick;
  lastInt = pick;
  spawnInt += 1;
  startSequence(Reveal(), "Reveal");
  SetImage();
  if (CheckButtonTexts* c = checkButtonsScript.get()) c->CheckText();
  refs::play(cubeDottedAnim, "DottedLinesCubeUp001");
  if (onSpawned) onSpawned();
}

void Spawner::SetImage() { showPicture(tex[static_cast<std::size_t>(randomInt.get())], randomInt); }

void Spawner::SelectAnswer() { startSequence(NextQuestion(), "NextQuestion"); }

// Leaves the picture up for 4 s before the answers appear.
Sequence Spawner::Reveal() {
  if (ShowArrowOnce* a = arrowScript.get()) a->Activate();
  co_await seconds(4);
  showAll(guessObjs, true);
  refs::play(cubeDottedAnim, "DottedLinesCubeDown001");
}

// Leads from an answer to the next question: withdraws the answers, asks at 2 s, counts down from
// 3 and reopens at about 6 s. That is also when the Reveal started by Spawn shows its objects.
Sequence Spawner::NextQuestion() {
  // Both flags go down first, so the bot no longer heads for an answer that is being taken away.
  FollowPlayerFlags::setOnce = false;
  FollowPlayerFlags::towardsButtonBool = false;
  refs::play(camAnim, "CameraZoomOut001");
  refs::stop(proximityAnim.get());
  refs::play(proximityAnim, "ScaleUpProximity001");
  for (auto& c : boxCol) {
    if (Component* col = c.get()) col->setEnabled(false);
  }
  showAll(meshRend, false);
  // Runs alongside; its own waits also add up to 2 s, so the figures are placed at about the time
  // of the new question.
  startSequence(ResetFigures(), "ResetFigures");
  co_await seconds(2);
  refs::play(camAnim, "CameraZoomIn001");
  feedback::pulse(engine(), HapticKind::LightImpact);
  // Without opening the gate here the Spawn below would return at once.
  CheckButtonTexts::useOnce = false;
  Spawn();
  showAll(textGO, false);
  for (auto& a : dottedLinesAnim) refs::play(a, "DottedLinesBlack");
  showAll(checkmark, false);
  showAll(x, false);
  co_await seconds(1);
  for (const char* n : {"3", "2", "1"}) {
    setTextOf(countdownText, n);
    co_await seconds(1);
  }
  setTextOf(countdownText, "");
  // Time may run out during the countdown; the answers then stay switched off behind the result.
  if (GameScriptFlags::gameFinished) co_return;
  feedback::pulse(engine(), HapticKind::LightImpact);
  refs::play(cubeDottedAnim, "DottedLinesCubeDown001");
  for (auto& c : boxCol) {
    if (Component* col = c.get()) col->setEnabled(true);
  }
  showAll(meshRend, true);
  showAll(textGO, true);
  for (auto& t : optionText) {
    if (UIText* u = t.get()) u->color = blackColor;
  }
  // Cleared once the answers are back, so a pad can be reached anew; the bot is released last.
  TriggerPlayerFlags::useOnce = false;
  refs::setActive(orTextGO, true);
  FollowPlayerFlags::towardsButtonBool = true;
}

// Takes the figures to their starting places for the next question, then blinks them once.
// cantMove is false while they wait and true from the moment they are placed.
Sequence Spawner::ResetFigures() {
  cantMove = false;
  if (!planeRend.empty()) refs::setActive(planeRend[0], false);
  co_await seconds(0.1f);
  co_await seconds(0.1f);
  co_await seconds(1.8f);
  // The match may have ended during the wait; nothing is moved or shown again then.
  if (GameScriptFlags::gameFinished) co_return;
  // Makes the bot's answer delay count afresh for the new question.
  FollowPlayerFlags::canGo = false;
  cantMove = true;
  refs::setActive(playerRend, true);
  refs::setActive(botRend, true);
  if (GameObject* p = playerTrans.get()) p->setPosition({-1, -1, 0});
  if (GameObject* b = botTrans.get()) b->setPosition({1, -1, 0});
  refs::stop(proximityAnim.get());
  refs::stop(proximityBotAnim.get());
  refs::setActive(drawGO, false);
  refs::play(proximityAnim, "ProximityReset001");
  refs::play(proximityBotAnim, "ProximityReset001");
  showAll(playerGOs, true);
  co_await seconds(0.1f);
  if (!planeRend.empty()) refs::setActive(planeRend[0], true);
  // On for 0.1 s, off for 0.1 s, then on for good.
  refs::setActive(playerRend, false);
  refs::setActive(botRend, false);
  co_await seconds(0.1f);
  refs::setActive(playerRend, true);
  refs::setActive(botRend, true);
}

// --- ActivateObjects ---

void ActivateObjects::onFrame() {
  // Two countdowns share the rate of 10 units a second: sliderValue for the present round,
  // refilled by ResetStuff, and gameSliderValue for the whole match.
  if (!GameScriptFlags::gameBegan) return;
  const float dt = engine().deltaTime();
  sliderValue -= 10 * dt;
  gameSliderValue -= 10 * dt;
  if (Slider* s = slider.get()) s->setValue(sliderValue, false);
  if (Slider* s = gameSlider.get()) s->setValue(gameSliderValue, false);
  // Seldom if ever exactly 0: the match's end comes from GameScript's timer, which runs first.
  if (gameSliderValue == 0) GameScriptFlags::gameFinished = true;
}

void ActivateObjects::StartLoop() {
  // A second Loop would switch the same buttons and draw its own answer over the first. Loop
  // clears the flag when it ends, after which it can be started again.
  if (loopRunning_) return;
  loopRunning_ = true;
  startSequence(Loop(), "Loop");
}

// One round takes 10 s: 2 s of waiting, 6 s for picking, then the result for 2 s. A match that
// ends midway still lets the round finish, so buttons and time scale are put back.
Sequence ActivateObjects::Loop() {
  while (!GameScriptFlags::gameFinished) {
    // Gives 0 or 1, the same numbering that press and reveal take for the two buttons.
    correctButtonInt = engine().random().range(0, 2);
    objInt1 += 1;
    co_await seconds(2);
    for (std::size_t i = 0; i < 2; ++i) {
      if (Button* b = buttons[i].get()) b->interactable = true;
      refs::play(buttonAnims[i], "ScaleButtonUp001");
    }
    windowOpen_ = true;
    co_await seconds(6);
    windowOpen_ = false;
    // Undoes the time scale that press may have set.
    engine().setTimeScale(1);
    // A pick still in the window when time ran out is not scored: the result is already shown.
    if (!GameScriptFlags::gameFinished) {
      if (clickedButton01) reveal(0);
      if (clickedButton02) reveal(1);
      if (onReveal) onReveal();
    }
    for (std::size_t i = 0; i < 2; ++i) {
      if (Button* b = buttons[i].get()) b->interactable = false;
      // Hidden with the rest of the match once time is up.
      if (AnimationPlayer* a = buttonAnims[i].get(); a && a->object().activeInHierarchy()) a->play("ScaleButtonDown001");
    }
    co_await seconds(1);
    co_await seconds(1);
    // Comes before the hook, so onCycleEnd finds the picks already cleared.
    ResetStuff();
    if (onCycleEnd && !GameScriptFlags::gameFinished) onCycleEnd();
  }
  loopRunning_ = false;
}

// Records the pick and colours it neutrally; whether it was right stays hidden until Loop calls
// reveal at the end of the window.
void ActivateObjects::press(int button) {
  if (useOnce) {
    // Only the first pick of a cycle counts; another is still heard, softly.
    if (!clips.empty()) feedback::playOneShot(audioSource.get(), clips[0], 0.2f);
    return;
  }
  useOnce = true;
  if (!clips.empty()) feedback::playOneShot(audioSource.get(), clips[0], 0.6f);
  feedback::pulse(engine(), HapticKind::LightImpact);
  UIImage* img = (button == 0 ? buttonImg01 : buttonImg02).get();
  UIText* label = (button == 0 ? buttonText01 : buttonText02).get();
  if (img) Tweens::fadeColor(*img, orangeColor, 0.3f);
  if (label) Tweens::fadeColor(*label, blackColor, 0.3f);
  engine().setTimeScale(static_cast<float>(timeScaleInt));
  if (button == correctButtonInt) guessedCorrectBool = true;
  (button == 0 ? clickedButton01 : clickedButton02) = true;
}

// Shows the result of a pick and scores it. If the right button is 1 and the player pressed 0,
// button 0 turns red, the third clip plays and no point is added.
void ActivateObjects::reveal(int button) {
  UIImage* img = (button == 0 ? buttonImg01 : buttonImg02).get();
  UIText* label = (button == 0 ? buttonText01 : buttonText02).get();
  const bool right = button == correctButtonInt && guessedCorrectBool;
  if (img) Tweens::fadeColor(*img, right ? greenColor : redColor, 0.1f);
  if (label) Tweens::fadeColor(*label, whiteColor, 0.1f);
  if (right) {
    if (ParticleSystem* p = smallConfettiParticles.get()) p->play();
    if (GuessScoreScript* s = scoreScript.get()) s->AddScore();
    feedback::pulse(engine(), HapticKind::Success);
  } else {
    feedback::pulse(engine(), HapticKind::Failure);
  }
  // Entry 1 is the sound for a right pick and entry 2 for a wrong one, so a shorter list stays
  // silent here.
  if (clips.size() >= 3) feedback::playOneShot(audioSource.get(), clips[right ? 1 : 2], 0.7f);
}

// Readies the next round; clearing useOnce is what lets press accept a pick again.
void ActivateObjects::ResetStuff() {
  useOnce = false;
  for (UIImage* img : {buttonImg01.get(), buttonImg02.get(), buttonImg03.get(), buttonImg04.get()}) {
    if (img) Tweens::fadeColor(*img, blueColor, 0.15f);
  }
  for (UIText* t : {buttonText01.get(), buttonText02.get(), buttonText03.get(), buttonText04.get()}) {
    if (t) Tweens::fadeColor(*t, whiteColor, 0.15f);
  }
  clickedButton01 = false;
  clickedButton02 = false;
  guessedCorrectBool = false;
  // 80 units at 10 a second last 8 s, matching the 2 s wait and 6 s window of the next round.
  sliderValue = 80;
}

}  // namespace outwit
