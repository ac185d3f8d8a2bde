// The worlds: the unlock panels, the star record of a world level, the world select screen with
// its badge, and the world map with the game speed.
#include <algorithm>
#include <cstdio>

#include "arcade/arcade.h"
#include "platform/anim/tween.h"
#include "platform/physics/physics.h"
#include "platform/store/store.h"
#include "shared/feedback.h"
#include "shared/refs.h"
#include "toolkit/common.h"

namespace outwit {

namespace {
// An unset text reference is passed over, so callers can write to a label without checking that it
// exists.
void say(const Ref<UIText>& t, const std::string& s) {
  if (UIText* x = t.get()) x->text = s;
}
}  // namespace

// --- NewUnlocks ---

void NewUnlocks::open(float timeScale) {
  // The time scale is engine-wide and nothing in NewUnlocks puts it back, so the panel's slower
  // pace lasts until other code sets the scale again, as WorldScript::CheckWorldState does.
  engine().setTimeScale(timeScale);
  refs::setActive(newWorldGO, true);
  refs::play(newUnlockBGAnim, "FadeCanvasIn");
}

void NewUnlocks::NewUnlockCheck() { startSequence(PatternPanel(), "PatternPanel"); }

// Picks the panel from the stored world, tier and level after a short wait. Both worlds show
// pattern panels at tier 0 alone, and level L uses slot L - 1, so level 3 turns on slot 2. Slot 5
// of both arrays is left to the new-world and hard-mode panels. World 1 ends with its panel up,
// while world 2 goes on to load scene 1.
Sequence NewUnlocks::PatternPanel() {
  co_await seconds(0.75f);
  open(0.5f);
  Store& s = engine().store();
  const int w = s.getInt(arcade::kWorld);
  if (w == 1) {
    if (s.getInt("World1Difficulty") != 0) co_return;
    const int L = s.getInt("World1");
    if (L == 1) {
      refs::setActive(patternGO[0], true);
      say(feedbackText, "Level Up!\nNew Pattern!");
    } else if (L >= 2 && L <= 5) {
      refs::setActive(patternGO[static_cast<std::size_t>(L - 1)], true);
      say(feedbackText, "New Pattern!");
    } else {
      co_return;
    }
    // Reached only when a panel was turned on, because the other world 1 cases have already left
    // the sequence.
    if (AudioSource* a = audioSource.get()) feedback::playOneShot(a, newPatternSound, 0.15f);
  } else if (w == 2) {
    if (s.getInt("World2Difficulty") == 0) {
      const int L = s.getInt("World2");
      // Unlike world 1, a level without a panel can't simply return here: the scene load below
      // still has to happen. This flag just keeps the sound from playing without a panel.
      bool shown = true;
      if (L >= 1 && L <= 4) {
        refs::setActive(patternGO2[static_cast<std::size_t>(L - 1)], true);
        say(feedbackText, "New Pattern!");
      } else if (L == 5) {
        refs::setActive(patternGO2[4], true);
        say(feedbackText, "New Pattern");
      } else {
        shown = false;
      }
      if (shown) {
        if (AudioSource* a = audioSource.get()) feedback::playOneShot(a, newPatternSound, 0.15f);
      }
    }
    // Runs for world 2 at any tier or level, with or without a panel, so the player is always
    // taken on to scene 1.
    co_await seconds(1.5f);
    engine().loadScene(1);
  }
}

// Storing world 2 here is what makes the next world select open on it, since RankScript and
// WorldScript both read the world from the store.
void NewUnlocks::NewUnlockWorldCheck() {
  open(0.25f);
  refs::setActive(patternGO[5], true);
  say(feedbackText, "New World!");
  engine().store().setInt(arcade::kWorld, 2);
  if (AudioSource* a = audioSource.get()) feedback::playOneShot(a, newWorldSound, 0.15f);
}

// The counterpart of NewUnlockWorldCheck at the end of world 2: it shows slot 5 of the second
// array and sends the stored world back to 1.
void NewUnlocks::NewUnlockHardModeCheck() {
  open(0.25f);
  refs::setActive(patternGO2[5], true);
  say(feedbackText, "Unlocked");
  engine().store().setInt(arcade::kWorld, 1);
  if (AudioSource* a = audioSource.get()) feedback::playOneShot(a, newWorldSound, 0.15f);
}

// --- LevelProgression ---

void LevelProgression::CheckStars() {
  // The star row is shown before the checks, so it appears even when the level has no record to
  // paint.
  refs::setActive(starsGO, true);
  Store& s = engine().store();
  if (s.getInt("CurrentLevelWorld") != 1) return;
  const int i = worldLevelInt;
  if (i < 0 || i > 5) return;
  // worldLevelInt counts from 0 but the keys count from 1, so level index 0 reads the key ending
  // in 1 and index 5 the one ending in 6.
  const int v = s.getInt("CurrentStarW1Progress" + std::to_string(i + 1));
  if (v < 0 || v > 2) return;
  const std::array<UIImage*, 3> stars = {starImg01.get(), starImg02.get(), starImg03.get()};
  // The stored value is the index of the last lit star, not a count: 0 lights one star and 2
  // lights all three.
  for (int k = 0; k <= v; ++k) {
    if (UIImage* img = stars[static_cast<std::size_t>(k)]) img->color = starColor;
  }
  if (UIText* t = modeText.get(); t && static_cast<std::size_t>(v) < modeColor.size()) {
    t->color = modeColor[static_cast<std::size_t>(v)];
  }
}

// --- CheckWorldStatus ---

void CheckWorldStatus::onFirstActive() { CheckStatus(); }

// Sets the colours at once, without a tween, so the stars already look right before the first
// pulse of a star sequence.
void CheckWorldStatus::setStarColour(Color c) {
  if (starMat) starMat->color = c;
  for (auto& s : starImgs) {
    if (UIImage* i = s.get()) i->color = c;
  }
}

// The star material and the badge stars that show it go from `from` to `to`, and so does the
// world's name.
void CheckWorldStatus::fadeBoth(Color from, Color to, float seconds) {
  // The material jumps straight to the final colour; the text and the badge images are what is
  // tweened. Both are first put back to `from`, so a repeated pulse starts from the same colour.
  if (starMat) starMat->color = to;
  if (UIText* t = worldText.get()) {
    t->color = from;
    Tweens::fadeColor(*t, to, seconds);
  }
  for (auto& s : starImgs) {
    if (UIImage* i = s.get()) {
      i->color = from;
      Tweens::fadeColor(*i, to, seconds);
    }
  }
}

// Rebuilds the badge from the stored tier, which is also the number of stars shown: tier 2 turns
// on the first two and hides the third. It can be called again at any time, and RankScript does so
// after each change of world. An unknown world or tier leaves the badge as it was.
void CheckWorldStatus::CheckStatus() {
  Store& s = engine().store();
  const int w = s.getInt(arcade::kWorld);
  if (w != 1 && w != 2) return;
  const int t = s.getInt(arcade::tierKey(w));
  if (t < 0 || t > 3) return;
  for (int i = 0; i < 3; ++i) refs::setActive(starsGO[static_cast<std::size_t>(i)], i < t);
  isFirstStar = t == 1;
  isSecondStar = t == 2;
  isThirdStar = t == 3;
  if (t == 0) {
    if (UIText* x = worldText.get()) x->color = whiteColor;
    // This path returns before the stopSequence calls. A bronze or red loop from an earlier call
    // may keep ticking, but its star flag is now false, so it animates nothing; a gold loop ends
    // at its next test of finalStarBool.
    finalStarBool = false;
    say(modeText, "");
    return;
  }
  // Stopping all three loops before starting one keeps repeated calls from stacking pulses on the
  // same stars.
  stopSequence("FirstStar");
  stopSequence("SecondStar");
  stopSequence("GoldStar");
  // Must be set before a sequence starts, because the loops use it as their condition: FirstStar
  // and SecondStar run while it is false, GoldStar while it is true.
  finalStarBool = t == 3;
  if (t == 1) {
    if (UIText* x = worldText.get()) x->color = bronzeColor2;
    setStarColour(bronzeColor);
    say(modeText, "Hard Mode");
    if (UIText* m = modeText.get()) m->color = redColor;
    startSequence(FirstStar(), "FirstStar");
  } else if (t == 2) {
    if (UIText* x = worldText.get()) x->color = redColor;
    setStarColour(redColor);
    say(modeText, "Insane Mode");
    if (UIText* m = modeText.get()) m->color = purpleColor;
    startSequence(SecondStar(), "SecondStar");
  } else {
    say(modeText, "");
    startSequence(GoldStar(), "GoldStar");
  }
}

// Pulses the single star every 1.5 seconds. The flag is tested inside the loop, so CheckStatus can
// silence the pulse without stopping the sequence.
Sequence CheckWorldStatus::FirstStar() {
  while (!finalStarBool) {
    if (isFirstStar) {
      refs::play(starAnim001);
      fadeBoth(whiteColor, bronzeColor, 0.25f);
      // The world's name uses its own bronze, so it is aimed at bronzeColor2 after fadeBoth has
      // aimed it at bronzeColor.
      if (UIText* x = worldText.get()) Tweens::fadeColor(*x, bronzeColor2, 0.25f);
    }
    co_await seconds(1.5f);
  }
}

Sequence CheckWorldStatus::SecondStar() {
  while (!finalStarBool) {
    if (isSecondStar) {
      refs::play(starAnim001);
      refs::play(starAnim002);
      fadeBoth(blueColor, redColor, 0.25f);
    }
    co_await seconds(1.5f);
  }
}

// One cycle lasts 1.5 seconds: 0.25 from white to gold, then 0.5 from gold to purple, then 0.75 at
// rest. isThirdStar is tested again after the first wait because the tier shown may have changed
// in between.
Sequence CheckWorldStatus::GoldStar() {
  while (finalStarBool) {
    if (isThirdStar) {
      refs::play(starAnim001);
      refs::play(starAnim002);
      refs::play(starAnim003);
      fadeBoth(whiteColor, goldColor, 0.25f);
    }
    co_await seconds(0.25f);
    if (isThirdStar) fadeBoth(goldColor, purpleColor, 0.5f);
    co_await seconds(1.25f);
  }
}

// --- WorldScript ---

void WorldScript::onFirstActive() { CheckWorldState(); }

void WorldScript::AnimateWorldsFunc() {
  Store& s = engine().store();
  const int w = s.getInt(arcade::kWorld);
  if (w != 1 && w != 2) return;
  // A reveal still running from the previous world is stopped first, so two never overlap.
  stopSequence("Pop");
  startSequence(Pop(w, s.getInt(arcade::levelKey(w))), "Pop");
}

// Plays the clips of levels 0 up to `level`, 0.05 seconds apart. At level 3 that is four clips,
// starting at 0, 0.05, 0.1 and 0.15 seconds.
Sequence WorldScript::Pop(int world, int level) {
  auto& anims = world == 1 ? world1Anims : world2Anims;
  for (int i = 0; i < 10; ++i) {
    if (i > 0) co_await seconds(0.05f);
    if (level >= i) refs::play(anims[static_cast<std::size_t>(i)]);
  }
}

// Paints the map of the stored world and works out the game speed from tier and level. The base
// speed is assigned afresh from the tier before the level's share is added, so repeated calls
// don't pile up speed.
void WorldScript::CheckWorldState() {
  AnimateWorldsFunc();
  Store& s = engine().store();
  const int w = s.getInt(arcade::kWorld);
  if (w != 1 && w != 2) return;
  const bool one = w == 1;
  auto& levelObjs = one ? world1LevelObjs : world2LevelObjs;
  auto& markers = one ? worldImgs : world2Imgs;
  auto& dots = one ? dotImgs : dotImgs2;
  auto& groups = one ? canvasGroups : canvasGroups2;
  if (MeshRenderer* m = gemMesh.get()) {
    if (auto mesh = gemStartMesh[one ? 0 : 1]) m->setMesh(mesh);
  }
  const int t = s.getInt(arcade::tierKey(w));
  if (t == 0) {
    timeValue = difficulty1value;
  } else if (t == 1) {
    timeValue = difficulty2value;
  } else if (t == 2 || t == 3) {
    timeValue = difficulty3value;
  }
  auto colour = [](const Ref<UIImage>& img, Color c) {
    if (UIImage* i = img.get()) i->color = c;
  };
  // Groups up to and including `upTo` are opaque and the rest of the ten are at half opacity.
  auto opacity = [&groups](int upTo) {
    for (int i = 0; i < 10; ++i) {
      if (CanvasGroup* g = groups[static_cast<std::size_t>(i)].get()) g->alpha = i <= upTo ? 1.0f : 0.5f;
    }
  };
  const int L = s.getInt(arcade::levelKey(w));
  if (L == 0) {
    colour(markers[0], aquaColor);
    colour(dots[0], whiteColor);
    opacity(0);
  } else if (L >= 1 && L <= 5) {
    // Levels below L are done and L is the current one. With L = 3, markers 0 to 2 turn green,
    // marker 3 turns aqua, and dots 0 to 3 turn white.
    for (int i = 0; i < L; ++i) {
      refs::setActive(levelObjs[static_cast<std::size_t>(i)], true);
      colour(markers[static_cast<std::size_t>(i)], greenColor);
    }
    colour(markers[static_cast<std::size_t>(L)], aquaColor);
    for (int i = 0; i <= L; ++i) colour(dots[static_cast<std::size_t>(i)], whiteColor);
    // Each level adds 0.02 to the tier's base speed, so level 3 runs 0.06 faster than level 0.
    timeValue += 0.02f * static_cast<float>(L);
    opacity(L);
  }
  // Comes after the level's painting so that a finished world overrides it: the current level's
  // aqua marker turns green too.
  if (t == 3) {
    for (auto& o : levelObjs) refs::setActive(o, true);
    for (auto& m : markers) colour(m, greenColor);
    for (auto& d : dots) colour(d, whiteColor);
    opacity(5);
  }
  engine().setTimeScale(timeValue);
}

// --- RankScript ---

void RankScript::onFirstActive() { CheckWorld(); }

// Redraws the whole select screen from the store: arrows, sky, islands, labels, music and gravity.
// It then has WorldScript and CheckWorldStatus refresh themselves, and both read the same stored
// world.
void RankScript::CheckWorld() {
  Store& s = engine().store();
  const int w = s.getInt(arcade::kWorld);
  if (s.getInt("World2Difficulty") > 1) refs::setActive(comingSoonGO, true);
  refs::setActive(leftButtonGO, w != 1);
  refs::setActive(rightButtonGO, w != 2);
  // Must follow the two calls above, because it overrides them: while world 1 is at tier 0 there
  // is no other world to go to, so both arrows are hidden.
  if (s.getInt("World1Difficulty") == 0) {
    refs::setActive(leftButtonGO, false);
    refs::setActive(rightButtonGO, false);
  }
  if (w == 1 || w == 2) {
    const bool one = w == 1;
    engine().facility<RenderFacility>().setSky(one ? sky1 : sky2);
    refs::setActive(islandsGO[0], one);
    refs::setActive(islandsGO[1], !one);
    refs::setActive(islandDotsGO[0], one);
    refs::setActive(islandDotsGO[1], !one);
    const int t = s.getInt(arcade::tierKey(w));
    const int L = s.getInt(arcade::levelKey(w));
    say(worldText, t >= 0 && t <= 2 ? "World " + std::to_string(w) : t == 3 ? "World Complete" : "");
    // The level number shown runs on across tiers. Stored level 2 reads 3 at tier 0, 9 at tier 1
    // and 16 at tier 2.
    if (t == 0) say(worldText2, std::to_string(L + 1));
    if (t == 1) say(worldText2, std::to_string(L + 7));
    if (t == 2) say(worldText2, std::to_string(L + 14));
    if (t == 3) say(worldText2, "");
    if (L >= 0 && L <= 9) {
      char clip[32];
      // World 1 uses clips 001 to 010 and world 2 clips 011 to 020; world 2 at level 3 plays
      // WorldTextAnim014.
      std::snprintf(clip, sizeof clip, "WorldTextAnim%03d", (one ? 1 : 11) + L);
      refs::play(worldTextAnim, clip);
      if (L == 9) {
        if (UIText* x = worldText2.get()) x->style.size = 65;
      }
    }
    auto paint = [](const Ref<UIImage>& img, Color c) {
      if (UIImage* i = img.get()) i->color = c;
    };
    for (const auto& i : {vibrateImg, muteImg, endlessImg}) paint(i, one ? whiteColorFade : blackColorFade);
    for (const auto& i : {vibrateImg2, muteImg2, endlessImg2}) paint(i, whiteColor);
    for (const auto& i : {starImg001, starImg002, starImg003}) paint(i, one ? blackColorFade : whiteColorFade);
    paint(leftButtonImg, one ? blackColorFade2 : whiteColorFade2);
    paint(rightButtonImg, one ? blackColorFade2 : whiteColorFade2);
    if (AudioSource* m = musicSource.get()) {
      m->setClip(one ? waterBGSound : spaceBGSound);
      m->setLoop(true);
      m->setVolume(one ? 0.1f : 0.3f);
      m->play();
    }
    // Gravity belongs to the physics facility, not to this screen, so it is set on every world
    // change; world 2 pulls the opposite way along y.
    engine().facility<Physics>().setGravity({0, one ? -kGravity : kGravity, 0});
  }
  if (WorldScript* m = worldScript.get()) m->CheckWorldState();
  if (CheckWorldStatus* c = checkWorldScript.get()) c->CheckStatus();
}

// The new world is stored before CheckWorld runs, because CheckWorld reads it from there. The step
// isn't clamped: it relies on CheckWorld hiding the left arrow in world 1 and the right one in
// world 2.
void RankScript::arrow(AnimationPlayer* anim, int step) {
  if (anim) {
    if (anim->isPlaying()) anim->stop();
    anim->play();
  }
  Store& s = engine().store();
  s.setInt(arcade::kWorld, s.getInt(arcade::kWorld) + step);
  CheckWorld();
  if (AudioSource* a = audioSource.get()) feedback::playOneShot(a, clickSound, 0.15f);
}

void RankScript::LeftButton() { arrow(buttonLeftAnim.get(), -1); }
void RankScript::RightButton() { arrow(buttonRightAnim.get(), +1); }

}  // namespace outwit
