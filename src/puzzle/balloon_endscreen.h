#pragma once
// The level-complete screen: as it opens it stores the rating and the unlock and advances
// "Level" and the colour theme; it offers an interstitial, shows the native ad, reveals one to
// three stars by the wrong attempts of the level once no ad covers the screen, and on the
// next-level button reports "levelup" and reloads the scene.
#include <array>
#include <string>

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "shared/flags.h"

namespace outwit {

// What the screen asks of the native advertisement (the native-ad listener implements it).
class NativeAdSlot {
 public:
  virtual ~NativeAdSlot() = default;
  virtual void ShowAd() = 0;
  virtual void CloseAd() = 0;
};

class BalloonEndscreen : public Component, public BalloonEndscreenFlags {
 public:
  // failInt, the wrong attempts in this level: BalloonEndscreenFlags.

  static constexpr std::array<const char*, 15> kPraise = {
      "Marvelous!", "Great Job!", "Amazing!",   "Nice!",       "Epic!",       "Way to go!",  "Awesome!",    "Cool!",
      "Stunning!",  "Fantastic!", "Wonderful!", "Brilliant!", "Remarkable!", "Surprising!", "Outstanding!"};

  // The rating for a number of wrong attempts: 0 gives 3 stars, 1 gives 2, 2 or more give 1.
  static int starsFor(int fails);

  // --- Wired in the game scene ---
  Ref<Component> nativeAdScript;  // a component that is a NativeAdSlot; none wired: no native ad
  Ref<UIText> levelText;
  Ref<AudioSource> audioSource;
  std::array<ClipPtr, 3> clip;  // sounds for 3, 2 and 1 stars
  Ref<GameObject> endscreenGO;
  std::array<Ref<GameObject>, 3> starGO;
  std::array<Ref<AnimationPlayer>, 3> starsAnim;
  Ref<GameObject> nextLevelGO;
  Ref<UIText> feedbackText;

  // --- Set by code ---
  int randomFeedbackInt = 0;
  std::string oldLevel, newLevel;

  void onFirstActive() override;

  // Opens the screen: stores the rating and the next level at once, then reveals the stars (after
  // the interstitial, when one shows).
  void LevelComplete();
  // Moves on to the next level (the progress is already stored); once per screen.
  void NextLevel();
  // Stores the rating of this level, the unlock, the next "Level" and the next colour theme;
  // once per screen.
  void StoreProgress();
  void FeedbackText();

  // Stars on screen now: the active stars while the screen is up, else 0.
  int starsShown() const;

 private:
  NativeAdSlot* nativeAd() const;
  bool progressStored_ = false;
  int completedLevel_ = 0;
  Sequence StarsEnum();
};

}  // namespace outwit
