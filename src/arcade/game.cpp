// The arcade's game: the spawner with its rounds, the boss round, the endless variant and the
// level clear; game over and the end screen; the menu's start, the round track, the tap gate.
#include <algorithm>
#include <cmath>

#include "arcade/arcade.h"
#include "platform/anim/tween.h"
#include "platform/core/log.h"
#include "platform/haptics/haptics.h"
#include "platform/store/store.h"
#include "platform/ui/event_system.h"
#include "shared/feedback.h"
#include "shared/refs.h"
#include "toolkit/common.h"

namespace outwit {

namespace arcade {

std::string levelKey(int world) { return world == 1 ? "World1" : world == 2 ? "World2" : ""; }
std::string tierKey(int world) { return world == 1 ? "World1Difficulty" : world == 2 ? "World2Difficulty" : ""; }

int worldLevel(Store& s) {
  const int w = s.getInt(kWorld);
  if (w != 1 && w != 2) return -1;
  return s.getInt(levelKey(w));
}

// nearbyint follows the current floating-point rounding mode; halves go to even only while that
// mode is the default, round to nearest.
int roundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

int accuracy(int smashes, int misses) {
  // Also keeps a game with no taps at all from dividing 0 by 0. With misses, 27 smashes and 13
  // misses give 2700 / 40 = 67.5, shown as 68.
  if (misses == 0) return 100;
  const float s = static_cast<float>(smashes);
  const float pct = 100.0f * s / (s + static_cast<float>(misses));
  return roundHalfEven(pct);
}

}  // namespace arcade

namespace {
void setText(const Ref<UIText>& t, const std::string& s) {
  if (UIText* x = t.get()) x->text = s;
}
void fadeMaterialTo(Component& owner, const std::shared_ptr<Material>& m, Color from, Color to, float seconds,
                    const char* name);
}  // namespace

// --- SpawnGems ---

const std::array<const char*, 9> SpawnGems::kPraise = {"Nice!", "Cool!",     "Epic!", "Great!",   "G.O.A.T!",
                                                       "Good Job!", "Wow!", "Amazing!", "Stunning!"};

Color SpawnGems::theme() const { return colourAt(colors, randomInt); }

// Resets the round flags that other classes read through SpawnGemsFlags, so a game loaded after
// another starts again at round 0 with the full endless interval.
void SpawnGems::onCreate() {
  roundPitch = 1;
  endlessFloat = kEndlessStart;
  toolkit::pulse(engine(), HapticKind::MediumImpact);
  roundInt = 0;
  endLevelBool = false;
  round1Bool = true;
  round2Bool = false;
  round3Bool = false;
  bossBool = false;
  // Drawn before the first theme() call below, since theme() looks up the game's colour by this
  // index.
  randomInt = engine().random().range(0, 6);
  if (UIImage* f = fillImg.get()) {
    f->color = whiteColor;
    Tweens::fadeColor(*f, theme(), 1.0f);
  }
  if (UIText* t = gemText.get()) t->color = theme();
  if (gemMat) gemMat->color = whiteColor;
}

// The materials fade to the game's colour from the first frame (a sequence starts only once the
// spawner is live).
void SpawnGems::onFirstActive() {
  int i = 0;
  for (const auto& m : {gemMat, gemMat2, gemMat3, gemMat4, gemMat5, gemMat6}) {
    // Each material fades under its own sequence name: fadeMaterialTo stops a running sequence of
    // the same name, so a shared name would leave only the last fade going.
    if (m) fadeMaterialTo(*this, m, m->color, theme(), 1.0f, i == 0 ? "Mat1" : i == 1 ? "Mat2" : i == 2 ? "Mat3" : i == 3 ? "Mat4" : i == 4 ? "Mat5" : "Mat6");
    ++i;
  }
}

void SpawnGems::SelectRandomPos() {
  Random& r = engine().random();
  randomRotationIntZ = r.range(-360, 360);
  randomScreenIntX = r.range(-0.9f, 0.9f);
  randomScreenIntY = r.range(-1.0f, 3.0f);
  quat = fromEuler({0, 0, static_cast<float>(randomRotationIntZ)});
}

// Picks the world's table from the stored "World"; null for any value but 1 and 2, which callers
// take as nothing to spawn.
const std::vector<GemTemplate>* SpawnGems::table(const std::vector<GemTemplate>& w1,
                                                 const std::vector<GemTemplate>& w2) const {
  const int w = engine().store().getInt(arcade::kWorld);
  if (w == 1) return &w1;
  if (w == 2) return &w2;
  return nullptr;
}

void SpawnGems::spawnFrom(const std::vector<GemTemplate>& t, int index) {
  // An index outside the table spawns nothing (a short table, a stored value out of range).
  if (index < 0 || index >= static_cast<int>(t.size()) || !t[static_cast<std::size_t>(index)].build) return;
  const GemTemplate& g = t[static_cast<std::size_t>(index)];
  // Shifts the drawn point to the play area: x from -0.9..0.9 to -4.9..-3.1, y from -1..3 to 1..5.
  const Vec3 at{randomScreenIntX - 4.0f, randomScreenIntY + 2.0f, 0.0f};
  GameObject* o = engine().facility<ObjectPool>().spawn(g.id, g.build, at, quat, spawnParent.get());
  if (o) {
    // Drops references to groups already gone before adding the new one, so the list doesn't grow
    // with every spawn of a long endless game.
    spawned.erase(std::remove_if(spawned.begin(), spawned.end(), [](const Ref<GameObject>& r) { return !r.get(); }),
                  spawned.end());
    spawned.emplace_back(o);
  }
}

void SpawnGems::Spawn001() {
  SelectRandomPos();
  const int L = arcade::worldLevel(engine().store());
  // worldLevel gives -1 when no world is selected; 9 is the last index of the ten-group tables.
  if (L < 0 || L > 9) return;
  if (const auto* t = table(gemTrans, gemTrans2)) spawnFrom(*t, L);
}

void SpawnGems::PatternSpawn01() {
  SelectRandomPos();
  const int L = arcade::worldLevel(engine().store());
  if (L < 0 || L > 9) return;
  // Five patterns serve all levels, so they repeat: level 4 takes pattern 4, level 5 takes pattern
  // 0 and level 6 takes pattern 1.
  if (const auto* t = table(patternTrans, patternTrans2)) spawnFrom(*t, L % 5);
}

void SpawnGems::BossPatternSpawn01() {
  SelectRandomPos();
  const int L = arcade::worldLevel(engine().store());
  if (L < 0 || L > 9) return;
  if (const auto* t = table(bossTrans, bossTrans2)) spawnFrom(*t, L % 5);
}

// Draws a group by chance instead of by level. It leaves the position alone, so EndlessLoop has to
// call SelectRandomPos first.
void SpawnGems::EndlessSpawn001() {
  const auto* t = table(gemTrans, gemTrans2);
  if (!t) return;
  int k = 0;
  do {
    // Drawn again until it differs from the previous group; lastInt starts at -1, so the first
    // draw is always accepted.
    k = engine().random().range(0, 5);
  } while (k == lastInt);
  randomEndlessInt = k;
  lastInt = k;
  spawnFrom(*t, k);
}

// Sets the count for three groups by level. With the default sizes, levels 0 to 3 need 9, levels 4
// and 5 need 12, and level 6, where a world rests after its third tier, needs 15.
void SpawnGems::setGemsForRound() {
  const int L = arcade::worldLevel(engine().store());
  if (L < 0) return;  // "World" is neither 1 nor 2: left as it is
  if (L < 4) {
    gemsLeft = 3 * gem3int;
  } else if (L <= 5) {
    gemsLeft = 3 * gem4int;
  } else if (L == 6) {
    gemsLeft = 3 * gem5int;
  }
}

void SpawnGems::playRoundSound(const ClipPtr& clip) {
  if (AudioSource* a = mainAudioSource.get()) feedback::playOneShot(a, clip, 0.1f);
}

void SpawnGems::StartSpawner() { SpawnGemsFunc(); }

// Moves the game on by one round. Rounds 1 to 3 each call it again when their waits are over,
// whether or not their gems were smashed; the boss round does not, and is won through
// onPhysicsStep. The game-over test comes before the increment, so a lost game keeps its round
// number here.
void SpawnGems::SpawnGemsFunc() {
  if (HandleGameFlags::isGameOver) return;
  roundInt = roundInt + 1;
  switch (roundInt) {
    case 1:
      round1Bool = true;
      startSequence(Round1(), "Round1");
      break;
    case 2:
      round1Bool = false;
      round2Bool = true;
      startSequence(Round2(), "Round2");
      break;
    case 3:
      round2Bool = false;
      round3Bool = true;
      startSequence(Round3(), "Round3");
      break;
    case 4:
      refs::play(bossImgAnim);
      refs::setActive(swordGameObjects, true);
      startSequence(SwordShine(), "SwordShine");
      playRoundSound(bossSound);
      round3Bool = false;
      bossBool = true;
      startSequence(Boss(), "Boss");
      break;
    default:
      break;
  }
}

// With the default wait the round lasts 3 x 4.2 = 12.6 seconds; the last wait gives the third
// group its time before round 2 begins.
Sequence SpawnGems::Round1() {
  setGemsForRound();
  for (int i = 0; i < 3; ++i) {
    Spawn001();
    co_await seconds(waitFloat);
  }
  SpawnGemsFunc();
}

Sequence SpawnGems::Round2() {
  SelectRandomFeedbackText();
  playRoundSound(roundSound);
  setGemsForRound();
  for (int i = 0; i < 3; ++i) {
    Spawn001();
    co_await seconds(waitFloat2);
  }
  SpawnGemsFunc();
}

Sequence SpawnGems::Round3() {
  SelectRandomFeedbackText();
  playRoundSound(nearEndSound);
  // Round 3 and the boss use fixed counts, independent of the level, in place of setGemsForRound.
  gemsLeft = 12;
  PatternSpawn01();
  co_await seconds(waitFloat3);
  PatternSpawn01();
  co_await seconds(waitFloat3);
  PatternSpawn01();
  // The last pattern gets 1.75 seconds more than the others before the boss round starts.
  co_await seconds(waitFloat3 + 1.75f);
  SpawnGemsFunc();
}

// Waits 4.45 seconds by default before the first pattern, while the boss banner and sword play,
// then spawns six patterns 2.1 seconds apart. Winning does not depend on this sequence reaching
// its end.
Sequence SpawnGems::Boss() {
  gemsLeft = 24;
  co_await seconds(waitFloat + 0.25f);
  for (int i = 0; i < 6; ++i) {
    BossPatternSpawn01();
    co_await seconds(waitFloat4);
  }
  co_await seconds(waitFloat4);
}

Sequence SpawnGems::SwordShine() {
  co_await seconds(0.5f);
  for (auto& rb : letterRBs) toolkit::releaseToPhysics(rb.get());
  fadeMaterialTo(*this, swordMat, swordColor, whiteColor, 0.25f, "Sword");
  co_await seconds(0.25f);
  if (swordMat) fadeMaterialTo(*this, swordMat, swordMat->color, swordColor, 0.75f, "Sword");
}

void SpawnGems::SelectRandomFeedbackText() {
  if (HandleGameFlags::isGameOver) return;
  // Raised even with the sound off, so the pitch follows the number of praises: 1.025 at the
  // first, 1.05 at the second.
  roundPitch += 0.025f;
  if (toolkit::soundOn(engine())) {
    if (AudioSource* a = mainAudioSource.get()) {
      a->setPitch(roundPitch);
      feedback::playOneShot(a, roundSound, 0.1f);
    }
  }
  feedbackInt = engine().random().range(0, 2);
  refs::play(feedbackTextAnim, feedbackInt == 1 ? "FeedbackAnim002" : "FeedbackAnim001");
  // The upper bound has to match the size of kPraise, which the draw indexes directly.
  randomFeedbackInt = engine().random().range(0, 9);
  setText(feedbackText, kPraise[static_cast<std::size_t>(randomFeedbackInt)]);
}

// Runs two loops side by side. SpawnGemsFunc is never called here, so roundInt stays 0 and
// bossBool false, and the level-clear test in onPhysicsStep cannot pass.
void SpawnGems::StartEndlessSpawner() {
  engine().setTimeScale(1.1f);
  startSequence(EndlessLoop(), "EndlessLoop");
  startSequence(PraiseLoop(), "PraiseLoop");
}

Sequence SpawnGems::EndlessLoop() {
  while (!HandleGameFlags::isGameOver) {
    SelectRandomPos();
    EndlessSpawn001();
    co_await seconds(endlessFloat);
    // Shortens the wait after each spawn from 1.75 seconds by 0.05 until it is no longer above
    // 0.7, which takes about 21 spawns.
    if (endlessFloat > kEndlessFloor) endlessFloat = endlessFloat - kEndlessStep;
  }
}

Sequence SpawnGems::PraiseLoop() {
  while (!HandleGameFlags::isGameOver) {
    co_await seconds(6.0f);
    SelectRandomFeedbackText();
  }
}

void SpawnGems::onPhysicsStep() {
  // Tests for exactly 0, which works because GemTapGate lets through one smash a step. bossBool
  // limits it to the boss round, as the count may also reach 0 in earlier rounds.
  if (gemsLeft == 0 && bossBool && !endLevelBool && !HandleGameFlags::isGameOver) clearLevel();
}

void SpawnGems::clearLevel() {
  playRoundSound(endLevelSound);
  // Stops the next physics steps from clearing the same level again and advancing the store twice.
  endLevelBool = true;
  if (UIImage* b = bossImg.get()) b->color = theme();
  refs::play(progressAnim, "FadeCanvasOut");
  if (ParticleSystem* p = endLevelParticles.get()) p->play();
  refs::play(endLevelAnim);
  engine().setTimeScale(0.5f);
  // What is left of the boss round breaks away: the level is won, and a gem still on the screen
  // must not end the game behind the unlock panel.
  for (auto& g : spawned) refs::setActive(g, false);
  spawned.clear();

  Store& s = engine().store();
  // A won game counts for the best game too.
  if (GemSmashBoss001::gemSmashInt > s.getInt("Highscore")) s.setInt("Highscore", GemSmashBoss001::gemSmashInt);
  const int w = s.getInt(arcade::kWorld);
  if (w == 1 || w == 2) {
    const std::string K = arcade::levelKey(w), D = arcade::tierKey(w);
    // The sixth clear of a tier (5 + 1 = 6) raises the tier and sets the level back to 0. On the
    // third tier the level is then pinned at 6, and later clears go 6, 7 and back to 6.
    s.setInt(K, s.getInt(K) + 1);
    if (s.getInt(K) == arcade::kLevelsPerTier) {
      s.setInt(D, s.getInt(D) + 1);
      s.setInt(K, 0);
    }
    if (s.getInt(D) == arcade::kTierComplete) s.setInt(K, arcade::kLevelsPerTier);
  }
  HandleGameFlags::lastPercentage = 0.0f;
  NewUnlocks* unlocks = newUnlocksScript.get();
  if (w == 1) {
    // These tests read the values just stored. The level was raised above, so tier 1 with level 0
    // occurs only on the clear that completes the first tier, and the world or hard-mode panel
    // opens that once.
    if (s.getInt("World1Difficulty") == 0 && unlocks) unlocks->NewUnlockCheck();
    startSequence(Reload(), "Reload");
    if (s.getInt("World1Difficulty") == 1 && s.getInt("World1") == 0 && unlocks) unlocks->NewUnlockWorldCheck();
  } else if (w == 2) {
    if (s.getInt("World2Difficulty") == 0 && unlocks) unlocks->NewUnlockCheck();
    startSequence(Reload(), "Reload");
    if (s.getInt("World2Difficulty") == 1 && s.getInt("World2") == 0 && unlocks) unlocks->NewUnlockHardModeCheck();
  }
  bossBool = false;
}

Sequence SpawnGems::Reload() {
  co_await seconds(1.5f);
  engine().loadScene(1);
}

// --- HandleGame ---

const std::array<const char*, 7> HandleGame::kCheers = {"Amazing Try", "Good Job",      "Epic Effort", "Nice Progress",
                                                        "Way to go",   "Great Attempt", "Almost!"};

void HandleGame::onCreate() {
  canRestartBool = false;
  useOnce = false;
  useOnceBool = false;
  GemSmashBoss001::pitchFloat = 1.0f;
  // Each game counts its own taps, so the accuracy on the end screen is this game's.
  GemSmashBoss001::gemSmashInt = 0;
  missclickInt = 0;
  setText(hsMenuText, "Best: " + std::to_string(engine().store().getInt("Highscore")));
}

// useOnce stays set after EndSequence clears isGameOver, so one game starts a single end sequence;
// PlayOnce keeps its own flag for the impact effects.
void HandleGame::onPhysicsStep() {
  if (isGameOver && !useOnce) {
    useOnce = true;
    if (AudioSource* a = mainAudioSource.get()) feedback::playOneShot(a, roundSound, 0.75f);
    startSequence(EndSequence(), "EndSequence");
  }
  if (isGameOver) PlayOnce();
}

void HandleGame::PlayOnce() {
  if (useOnceBool) return;
  useOnceBool = true;
  if (AudioSource* a = mainAudioSource.get()) {
    feedback::playOneShot(a, hitSound, 0.3f);
    feedback::playOneShot(a, hitSound2, 0.3f);
  }
  toolkit::pulse(engine(), HapticKind::Failure);
  refs::play(camAnim, "CameraShake");
  refs::play(screenEffectAnim);
}

Sequence HandleGame::EndSequence() {
  co_await seconds(1.0f);
  isGameOver = false;
  EndScreen();
  co_await seconds(0.25f);
  // RestartButton ignores presses until this is set, a quarter second after the end screen opens.
  canRestartBool = true;
}

void HandleGame::EndScreen() {
  engine().setTimeScale(0.25f);
  refs::setActive(endscreenGO, true);
  refs::play(blackScreenAnim, "FadeCanvasIn");
  Store& s = engine().store();
  if (s.getInt("LightDark") == 0) {
    std::vector<UIImage*> fade;
    // Fades in the markers of the rounds not reached: a game lost in round 2 fades those of rounds
    // 3 and 4. The boss round and the endless variant, where roundInt is 0, fade none.
    switch (SpawnGemsFlags::roundInt) {
      case 1: fade = {round2Img.get(), round3Img.get(), round4Img.get()}; break;
      case 2: fade = {round3Img.get(), round4Img.get()}; break;
      case 3: fade = {round4Img.get()}; break;
      default: break;
    }
    for (UIImage* img : fade) {
      if (img) Tweens::fadeColor(*img, whiteColor, 0.75f);
    }
  }
  const int smashes = GemSmashBoss001::gemSmashInt;
  const int pct = arcade::accuracy(smashes, missclickInt);
  percentageNow = static_cast<float>(pct);
  setText(accuracyText, "Accuracy: " + std::to_string(pct) + "%");
  // The best game so far: the most gems smashed in one game.
  if (smashes > s.getInt("Highscore")) s.setInt("Highscore", smashes);
  setText(smashedText, "Smashed: " + std::to_string(smashes));
  if (s.getInt("Mode") == 0) setText(bestScoreText, "Best: " + std::to_string(s.getInt("Highscore")));
  int pick = 0;
  do {
    pick = engine().random().range(0, 7);
  } while (pick == lastInt);
  randomInt = pick;
  lastInt = pick;
  setText(feedbackText, kCheers[static_cast<std::size_t>(pick)]);
}

void HandleGame::RestartButton() {
  if (!canRestartBool) return;
  isGameOver = false;
  engine().loadScene(1);
}

void HandleGame::Missclick() {
  // Both flags are needed: isGameOver is cleared when the end screen opens, while useOnce still
  // marks the game as over.
  if (isGameOver || useOnce) return;
  missclickInt = missclickInt + 1;
}

// --- The menu, the round track, the gate ---

void ArcadeMenu::begin() {
  playing = true;
  refs::play(menuAnim, "FadeCanvasOut");
  refs::setActive(startGem, false);
  refs::setActive(hudGO, true);
  if (AudioSource* a = audioSource.get()) feedback::playOneShot(a, startSound, 0.4f);
  toolkit::pulse(engine(), HapticKind::MediumImpact);
  if (GameObject* m = menuGO.get()) {
    // The world select screen takes no more taps once the game runs.
    if (auto* g = m->get<CanvasGroup>()) g->blocksRaycasts = false;
  }
}

void ArcadeMenu::onFirstActive() {
  // The callbacks are held by the engine's event system, so they capture a Ref that reads null
  // once the menu is gone; onDestroy also removes them.
  Ref<ArcadeMenu> self(this);
  engine().facility<EventSystem>().setPressFeedback([self](GameObject&) {
    if (ArcadeMenu* m = self.get()) feedback::playOneShot(m->audioSource.get(), m->pressClip, 0.3f);
  });
  // A locked button is heard too, more softly.
  engine().facility<EventSystem>().setRefusedFeedback([self](GameObject&) {
    if (ArcadeMenu* m = self.get()) feedback::playOneShot(m->audioSource.get(), m->pressClip, 0.12f);
  });
}

void ArcadeMenu::onDestroy() {
  engine().facility<EventSystem>().setPressFeedback({});
  engine().facility<EventSystem>().setRefusedFeedback({});
}

void ArcadeMenu::Miss() {
  if (!playing) return;
  if (HandleGame* h = handle.get()) {
    // Missclick makes the same test, but returning here also silences the knock after the game is
    // over.
    if (HandleGameFlags::isGameOver || h->useOnce) return;
    h->Missclick();
  }
  feedback::playOneShot(audioSource.get(), missClip, 0.12f);
}

void ArcadeMenu::Play() {
  if (playing) return;
  begin();
  if (SpawnGems* s = spawner.get()) s->StartSpawner();
}

void ArcadeMenu::Endless() {
  if (playing) return;
  // Set before begin() shows the round track, which reads it to choose its label.
  endless = true;
  begin();
  if (SpawnGems* s = spawner.get()) s->StartEndlessSpawner();
}

// Rebuilt each frame from roundInt. Round 2 lights the first two markers and fills the bar to 2 /
// 4 = 0.5; before the first round the label already says "Round 1" with no marker lit. Endless
// shows a full bar and dim markers.
void RoundTrack::onFrame() {
  const int r = SpawnGemsFlags::roundInt;
  const bool endless = menu.get() && menu->endless;
  if (UIText* t = label.get()) {
    t->text = endless ? "Endless" : r >= 4 ? "Boss!" : "Round " + std::to_string(std::max(r, 1));
  }
  for (std::size_t i = 0; i < markers.size(); ++i) {
    if (UIImage* m = markers[i].get()) m->color = (!endless && static_cast<int>(i) < r) ? Color{1, 1, 1, 1} : dim;
  }
  if (UIImage* b = bar.get()) b->fillAmount = endless ? 1.0f : std::clamp(static_cast<float>(r) / 4.0f, 0.0f, 1.0f);
}

void GemTapGate::tap(GemSmashBoss001* gem) {
  if (!gem) return;
  // The first tap since the last physics step goes straight through; others wait in order. Of
  // three taps between two steps, the first smashes now, the second at the next step and the third
  // at the one after.
  if (!deliveredThisStep_ && queue_.empty()) {
    deliveredThisStep_ = true;
    gem->GemSmashFunc();
    return;
  }
  queue_.emplace_back(gem);
}

void GemTapGate::onPhysicsStep() {
  deliveredThisStep_ = false;
  while (!queue_.empty()) {
    Ref<GemSmashBoss001> next = queue_.front();
    queue_.pop_front();
    // A gem destroyed or no longer live while its tap waited is skipped without using up the step,
    // so the next valid tap is delivered instead.
    if (GemSmashBoss001* g = next.get(); g && g->isLive()) {
      deliveredThisStep_ = true;
      g->GemSmashFunc();
      break;
    }
  }
}

// Started on enabling, not on creation, so a pooled group gets a new countdown each time it is
// shown again.
void GemGroupExpiry::onEnable() { startSequence(Expire(), "Expire"); }

Sequence GemGroupExpiry::Expire() {
  co_await seconds(life);
  engine().destroy(&object());
}

void KeepUpright::onFrame() { object().setRotation(Quat{1, 0, 0, 0}); }

void ArcadeToggle::Toggle() {
  Store& s = engine().store();
  // 0 means on, so a fresh save, where the key reads 0, starts with the switch on; any other value
  // counts as off and toggles to 0.
  s.setInt(key, s.getInt(key) == 0 ? 1 : 0);
  show();
  if (key == "Vibrate") toolkit::pulse(engine(), HapticKind::LightImpact);
}

void ArcadeToggle::show() {
  const bool on = engine().store().getInt(key) == 0;
  if (UIImage* i = icon.get()) i->color.a = on ? 1.0f : 0.4f;
  refs::setActive(slash.get() ? &slash->object() : nullptr, !on);
}

void ArcadeStartup::onCreate() {
  Store& s = engine().store();
  // While "World" is 0 no template table is chosen and nothing would spawn. Only 0 is replaced, so
  // a world picked earlier is kept.
  if (s.getInt(arcade::kWorld) == 0) s.setInt(arcade::kWorld, 1);
}

void ArcadeStartup::onFirstActive() { startSequence(Go(), "Go"); }

Sequence ArcadeStartup::Go() {
  co_await seconds(kSplash);
  engine().loadScene(1);
}

namespace {

// The material is taken by value so the coroutine keeps it alive between frames. The ratio is
// capped at 1 so the last step lands on the target: over 0.25 seconds with 0.1-second frames it
// goes 0.4, 0.8, 1.
Sequence FadeMat(Engine& e, std::shared_ptr<Material> m, Color from, Color to, float seconds) {
  m->color = from;
  float t = 0;
  while (t < seconds) {
    co_await nextFrame();
    t += e.deltaTime();
    m->color = lerp(from, to, std::min(t / seconds, 1.0f));
  }
}

void fadeMaterialTo(Component& owner, const std::shared_ptr<Material>& m, Color from, Color to, float seconds,
                    const char* name) {
  if (!m) return;
  // Ends an earlier fade of the same name first, or both would write the material's colour each
  // frame.
  owner.stopSequence(name);
  owner.startSequence(FadeMat(owner.engine(), m, from, to, seconds), name);
}

}  // namespace

}  // namespace outwit
