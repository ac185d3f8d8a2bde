#pragma once
// Level select: a button for each of the build's levels with its stars, and two counters (levels
// reached out of all, stars out of three a level). A rated level is green, a skipped one (rated 0) red with a skip mark, a
// reached one never finished (the next level, say) blue; all of these can be chosen. An unreached
// level is dark, dimmed and locked: a tap on it shakes the lock with a low thud and plays nothing.
// The level being played carries a ring. Choosing a level writes it to "Level" and reloads the
// game scene.
//
// The screen starts inactive and its buttons are created on its first activation (after the
// controller has zeroed the star total), so each button adds its stars exactly once per load.
#include <array>
#include <string>
#include <vector>

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "shared/store_keys.h"

namespace outwit {

class LevelsStarsScript;
class UIOutline;

class LevelsScreenScript : public Component {
 public:
  static inline ClassFlag<int> levelInt{0};   // the level chosen
  static inline ClassFlag<int> starsInt{0};   // star total of the reached levels

  // --- Wired in the game scene ---
  std::vector<Ref<UIImage>> levelsImg;  // element N - 1 belongs to level N, one for each level
  std::vector<Ref<Button>> buttons;
  std::string finishedSprite, notReachedSprite;  // "" is a plain panel
  Color greenColor, redColor, blackColor;
  Color blueColor;  // reached, never finished
  Ref<UIText> levelText, starsText;
  Ref<AudioSource> audioSource;
  ClipPtr lockedClip;  // the thud of a locked tile

  // --- Set by code ---
  int levelsInt = 0;  // levels reached, counted by the last refresh

  void CheckLevels();
  void CheckLevelsText();
  void LoadLevel();

 private:
  Sequence StarsTextEnum();
};

// One per level button: marks a reached level and selects it.
class LevelChoice : public Component {
 public:
  int ID = 0;  // the level, from 1
  Ref<LevelsScreenScript> levelsScript;
  Ref<LevelsStarsScript> starsScript;
  Ref<GameObject> lockGO;         // the lock of an unreached level
  Ref<GameObject> skippedGO;      // the skip mark of a skipped level
  Ref<GameObject> currentGO;      // the ring of the level being played
  Ref<UIText> numberText;         // dimmed while locked
  Ref<AnimationPlayer> shakeAnim; // "LockedShake", played by a tap on a locked tile
  Ref<UIOutline> thisOutline;  // set by code

  void onCreate() override;
  void SelectLevel();
};

// One per level button: shows the level's stars and adds them to the total.
class LevelsStarsScript : public Component {
 public:
  int levelInt = 0;
  Color goldColor;
  std::array<Ref<GameObject>, 3> starsGO;  // each carries a picture and an outline effect

  void CheckLevels();
};

}  // namespace outwit
