/*
 * Runs a flower level from the start card to the win or game-over screens and keeps the star
 * records. FlowerWind drives it: Play() starts the clock, onFrame() launches and moves gusts, and
 * each gust ends in BlowAway() or hit(). Losing the last petal starts GameOverScript's sequence,
 * while outlasting the wind calls win(), which stores the stars and fills in the fun fact.
 * EndLevelScript then shows the total and moves on by raising the stored level and reloading the
 * scene. The parts share the level number in the store and the flag GameScriptFlags::gameFinished,
 * which must be cleared before another level can start.
 */
#include "flower/flower.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/tween.h"
#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "shared/feedback.h"
#include "shared/refs.h"

namespace outwit {

namespace flower {

// Row order is level order. Star records are kept by level number and not by name, so moving a row
// would give its flower another one's stars.
const std::array<Flower, kLevels> kFlowers = {{
    {"Rose", "The tallest ever recorded rose bush stands at over 23 feet (7 metres) tall"},
    {"Sunflower", "Not all sunflowers are yellow ... some can even be red and purple"},
    {"Tulip", "There are over 150 species of tulips with over 3,000 different varieties"},
    {"Blue Hydrangea", "This flower cannot be eaten as it is moderately toxic"},
    {"Violet", "Violets have been around since Ancient Greece, used for wines, foods and medicines"},
    {"Cherry Blossom", "Cherry blossoms are Japan's national flower"},
    {"Black Petunia", "Black flowers are actually just deep dark shades of red or purple"},
    {"Daisy",
     "Daisies belong to one of the largest families of plants, which is 10% of all flowering plants in the world"},
    {"Dahlia", "The dahlia is the official flower of the city of Seattle"},
    {"Wisteria",
     "Wisteria flowers can live up to 50 - 100 years or even longer, the oldest tree dates back 1200 years"},
    {"Camellia", "Camellia can even be found on the altitude as high as 5,000 feet"},
    {"Orange Star", "Surprisingly, this flower grows best indoors"},
    {"Hellebores", "These flowers are super strong, even the winter cold doesn't bother them much"},
    {"Cornflower", "These flowers are unique because they have petals that sprout out like trumpets"},
    {"Lavender",
     "Lavender is used in essential oils, perfumes, aromatherapy, traditional herbal medicine and in the kitchen as a "
     "culinary herb"},
    {"Cosmos", "The name 'cosmos' came from the Greek word meaning 'harmony'"},
    {"Chocolate Lily",
     "Chocolate Lilies surprisingly emit a rather nasty smell. These gloomy blooms are pollinated by the most hated of "
     "insects: flies"},
    {"Black-eyed Susan",
     "Native Americans used Black-eyed Susan in treatment of common cold, flu, snake bites, various infections, "
     "swelling and earache"},
    {"Forget-Me-Not",
     "The Forget-Me-Not is also known as the Myosotis flower, which actually in Greek means mouse's ear"},
    {"Italian Aster",
     "Flowers of aster were smoked in the past due to widespread belief that smoke of this plant protects against evil "
     "spirits"},
}};

// Also serves as the range check for levels: recordStars() and the screens rely on null for
// anything outside the table.
const Flower* flowerOf(int level) {
  if (level < 1 || level > kLevels) return nullptr;
  return &kFlowers[static_cast<std::size_t>(level - 1)];
}

std::string starsKey(int level) { return "FlowerStars" + std::to_string(level); }

// A stored value outside 1 to 3 does not count as a record and is replaced, so a kept 7 gives way
// to 1 star. Otherwise only a better result is written: 2 then 3 stores 3, and 3 then 2 leaves 3.
void recordStars(Store& store, int level, int stars) {
  if (!flowerOf(level) || stars < 1 || stars > 3) return;
  const std::string key = starsKey(level);
  const int kept = store.getInt(key);
  if (kept >= 1 && kept <= 3 && kept >= stars) return;
  store.setInt(key, stars);
}

// Skipping values outside 1 to 3 keeps the sum between 0 and kMaxStars: records of 3, 2 and 9 add
// up to 5.
int starTotal(const Store& store) {
  int total = 0;
  for (int level = 1; level <= kLevels; ++level) {
    const int s = store.getInt(starsKey(level));
    if (s >= 1 && s <= 3) total += s;
  }
  return total;
}

}  // namespace flower

// --- EndLevelScript ---

void EndLevelScript::onFirstActive() {
  // The number shown is the level plus the stored offset, but the flower is looked up by the level
  // alone: level 3 with an offset of 20 reads "Level 23" and still names the Tulip.
  Store& store = engine().store();
  const int level = store.getInt(flower::kLevel);
  if (UIText* t = levelText.get()) t->text = "Level " + std::to_string(level + store.getInt(flower::kLevelAdd));
  if (const flower::Flower* f = flower::flowerOf(level)) {
    if (UIText* t = flowerText.get()) t->text = f->name;
  }
}

// Has its own latch, apart from NextLevel()'s, so using this button does not block the next one.
// The total is read at this moment, so it includes the stars win() has just stored.
void EndLevelScript::NextScreen() {
  if (useOnce2) return;
  useOnce2 = true;
  refs::setActive(nextScreenGO, false);
  refs::setActive(nextLevelGO, true);
  refs::setActive(funFactGO, false);
  if (UIText* t = totalText.get()) {
    t->text = "Your stars: " + std::to_string(flower::starTotal(engine().store())) + " of " + std::to_string(flower::kMaxStars);
  }
  refs::play(completedAnim);
  refs::play(levelTextAnim);
  for (auto& a : starBGAnims) refs::play(a);
}

// Takes 0 to 2, as passed by FirstStar() to ThirdStar(); only the third star sets off the
// particles.
void EndLevelScript::star(int i) {
  if (UIImage* img = starImgs[static_cast<std::size_t>(i)].get()) img->color = starColor;
  refs::play(starAnims[static_cast<std::size_t>(i)]);
  if (i == 2) {
    if (ParticleSystem* p = particles.get()) p->play();
  }
}

// The latch matters because the stored level goes up by one per call, so a double tap would skip a
// level. gameFinished is cleared before the reload, since FlowerWind::Play() refuses to start
// while it is set.
void EndLevelScript::NextLevel() {
  if (useOnce) return;
  useOnce = true;
  GameScriptFlags::gameFinished = false;
  Store& store = engine().store();
  store.setInt(flower::kLevel, store.getInt(flower::kLevel) + 1);
  store.setInt(flower::kColor, botmatch::nextWrapped(store.getInt(flower::kColor), flower::kColors));
  engine().loadScene(1);
}

// Called by win() while the store still holds the level just won; NextLevel() raises it later.
void FunFactScript::CheckFlower() {
  if (const flower::Flower* f = flower::flowerOf(engine().store().getInt(flower::kLevel))) {
    if (UIText* t = flowerText.get()) t->text = f->fact;
  }
}

// --- GameOverScript ---

void GameOverScript::GameOver() { startSequence(GameOverEnum(), "GameOverEnum"); }

void GameOverScript::RestartGame() { engine().loadScene(1); }

// Flashes red, grey and red for one second, then shows the end screen at 1.5 seconds and the
// restart button at 2.5. The background is fetched again after each wait because it may be gone by
// then.
Sequence GameOverScript::GameOverEnum() {
  UIImage* bg = bgImg.get();
  if (bg) Tweens::fadeColor(*bg, redColor, 0.25f);
  co_await seconds(0.25f);
  if ((bg = bgImg.get())) Tweens::fadeColor(*bg, greyColor, 0.25f);
  co_await seconds(0.25f);
  if ((bg = bgImg.get())) Tweens::fadeColor(*bg, redColor, 0.25f);
  co_await seconds(0.5f);
  // A level that was finished during the flash does not go on to the game-over screen.
  if (GameScriptFlags::gameFinished) co_return;
  if (GameScript* g = gameScript.get()) g->FadeOutWindSFX();
  refs::setActive(windGO, false);
  refs::setActive(playGO, false);
  refs::play(levelTextAnim, "FadeCanvasOut");
  refs::play(progressAnim, "FadeCanvasOut");
  feedback::pulse(engine(), HapticKind::Failure);
  co_await seconds(0.5f);
  refs::play(windProgressAnim, "FadeCanvasOut");
  refs::setActive(endScreenGO, true);
  refs::play(endScreenAnim, "FadeCanvasIn");
  co_await seconds(1);
  refs::setActive(restartGO, true);
  refs::play(restartAnim, "FadeCanvasIn");
}

// --- FlowerWind ---

float FlowerWind::gustInterval(int level) { return std::max(0.8f, 1.8f - 0.05f * static_cast<float>(level - 1)); }
// 240 at level 1 and 544 at level 20; the cap is first met at level 21. From 460 to the reach of
// 130 a gust covers 330 pixels, which takes 1.375 seconds at level 1 and about 0.6 at level 20.
float FlowerWind::gustSpeed(int level) { return std::min(560.0f, 240.0f + 16.0f * static_cast<float>(level - 1)); }

void FlowerWind::onFirstActive() {
  level = std::max(1, engine().store().getInt(flower::kLevel));
  for (auto& g : gusts) refs::setActive(g, false);
}

// A second tap must not reset the clock, and a won or lost level must not start again. The first
// gust comes after one second, whatever the level.
void FlowerWind::Play() {
  if (running || GameScriptFlags::gameFinished || petals <= 0) return;
  running = true;
  elapsed = 0;
  nextGust_ = 1.0f;
  refs::setActive(playGO, false);
  if (AudioSource* w = windSource.get()) w->play();
}

// Takes the first free slot; state_[i] and gusts[i] belong together by index. With all six in the
// air nothing is launched and that gust is dropped.
void FlowerWind::spawn() {
  for (std::size_t i = 0; i < state_.size(); ++i) {
    Gust& g = state_[i];
    if (g.live) continue;
    g.live = true;
    g.dir = engine().random().range(0, 2) == 0 ? 1.0f : -1.0f;
    g.x = g.dir > 0 ? -460.0f : 460.0f;  // from the screen's edge, relative to the flower
    g.y = engine().random().range(-140.0f, 140.0f);
    if (GameObject* o = gusts[i].get()) {
      o->setActive(true);
      if (auto* r = o->get<RectTransform>()) r->setAnchoredPosition({g.x, g.y});
      o->setLocalScale({g.dir > 0 ? 1.0f : -1.0f, 1, 1});  // the puff faces where it blows
    }
    return;
  }
}

void FlowerWind::onFrame() {
  if (!running) return;
  const float dt = engine().deltaTime();
  elapsed += dt;
  if (Slider* s = windProgress.get()) s->setValue(std::min(elapsed, kLevelLength), false);
  // Checked before the gusts move, so one that would arrive in the final frame no longer costs a
  // petal.
  if (elapsed >= kLevelLength) {
    win();
    return;
  }
  nextGust_ -= dt;
  // The last 1.5 seconds bring no new gusts, which is longer than the slowest flight of 1.375
  // seconds, so a gust launched before then can still arrive.
  if (nextGust_ <= 0 && elapsed < kLevelLength - 1.5f) {
    spawn();
    // Adding to the remainder keeps the rhythm when a frame runs over: at level 1 a timer of -0.02
    // becomes 1.78 and not 1.8.
    nextGust_ += gustInterval(level);
  }
  const float speed = gustSpeed(level);
  for (std::size_t i = 0; i < state_.size(); ++i) {
    Gust& g = state_[i];
    if (!g.live) continue;
    g.x += g.dir * speed * dt;
    if (GameObject* o = gusts[i].get()) {
      if (auto* r = o->get<RectTransform>()) r->setAnchoredPosition({g.x, g.y});
    }
    // Only the horizontal distance counts; the random height changes where a gust is seen, not
    // when it hits.
    if (std::abs(g.x) <= kReach) hit(static_cast<int>(i));
    // hit() may have ended the level and cleared every gust, so the loop stops at once.
    if (!running) return;
  }
}

void FlowerWind::BlowAway(int gust) {
  if (!running || gust < 0 || gust >= static_cast<int>(state_.size())) return;
  Gust& g = state_[static_cast<std::size_t>(gust)];
  // A tap on a gust that has already hit or been blown away does nothing.
  if (!g.live) return;
  g.live = false;
  refs::setActive(gusts[static_cast<std::size_t>(gust)], false);
  feedback::playOneShot(audioSource.get(), popClip, 0.6f);
  feedback::pulse(engine(), HapticKind::LightImpact);
}

void FlowerWind::hit(int gust) {
  Gust& g = state_[static_cast<std::size_t>(gust)];
  g.live = false;
  refs::setActive(gusts[static_cast<std::size_t>(gust)], false);
  // The count after the loss is also the index of the petal to fade: going from 3 to 2 fades
  // petalImgs[2], and the last loss fades petalImgs[0].
  petals -= 1;
  if (petals >= 0 && petals < kPetals) {
    if (UIImage* p = petalImgs[static_cast<std::size_t>(petals)].get()) p->color.a = 0.2f;
  }
  refs::play(flowerAnim, "FlowerShake");
  feedback::playOneShot(audioSource.get(), hurtClip, 0.7f);
  feedback::pulse(engine(), HapticKind::MediumImpact);
  if (petals <= 0) {
    running = false;
    for (std::size_t i = 0; i < state_.size(); ++i) {
      state_[i].live = false;
      refs::setActive(gusts[i], false);
    }
    if (GameOverScript* over = gameOver.get()) over->GameOver();
  }
}

// Reached only with 1 to 3 petals, as hit() stops the wind at zero, so the petals left are always
// a star count that recordStars() accepts.
void FlowerWind::win() {
  running = false;
  for (std::size_t i = 0; i < state_.size(); ++i) {
    state_[i].live = false;
    refs::setActive(gusts[i], false);
  }
  GameScriptFlags::gameFinished = true;
  if (AudioSource* w = windSource.get()) w->stop();
  feedback::playOneShot(audioSource.get(), winClip, 0.8f);
  feedback::pulse(engine(), HapticKind::Success);
  refs::setActive(winScreen, true);
  flower::recordStars(engine().store(), level, petals);
  if (FunFactScript* f = funFact.get()) f->CheckFlower();
  if (onWon) onWon(petals);
}

}  // namespace outwit
