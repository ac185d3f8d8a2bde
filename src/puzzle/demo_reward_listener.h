#pragma once
// The rewarded-video listener of the game scene. It grants what a watched video earns (the next
// hint, a skip of the level, one hint token), pauses the game's audio while a video plays,
// releases the hint panel's request guards and shows the failure notice when a video cannot be
// played. It also holds the two hint reveals, which the hint panel calls directly when the
// player pays with a token.
//
// Lifetime: it registers itself with the ad service on its first activation (replacing the
// listener of the previous scene) and unregisters when it is destroyed; the service never calls
// a destroyed listener. A video that outlives its scene (the skip reloads the scene from inside
// "completed", and its "closed" follows later) therefore reports its end to nobody: the listener
// of the new scene notices such a video on screen at its first activation, keeps the audio
// paused while it is up and does what "closed" would have done once it is gone.
//
// The class-wide flag usedFirstHint says the first hint of this level has been revealed, so the
// next reveal shows the second one. The level-complete screen clears it when the player moves on.
#include <array>
#include <string>

#include "platform/ads/ads.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"

namespace outwit {

class DemoRewardListener : public Component, public RewardedVideoListener {
 public:
  static inline ClassFlag<bool> usedFirstHint{false};

  // Volume of the plus-one sound.
  static constexpr float kPlusOneVolume = 0.3f;

  // --- Wired in the game scene ---
  Ref<GameObject> hintGO1, hintGO2;          // covers of the hidden first and second hint
  Ref<GameObject> Hint1TextGO, Hint2TextGO;  // the two hint texts, shown once revealed
  Ref<UIText> hintIntText, hintIntText2, hintIntText3;  // the three token counters
  Ref<AnimationPlayer> plusOneAnim;  // its default clip plays after a plus-one video
  Ref<AudioSource> audioSource;
  std::array<ClipPtr, 1> clip;  // 0: the plus-one sound
  Ref<GameObject> failGO;       // the failure notice
  Ref<AnimationPlayer> failAnim;

  // --- Set by code ---
  bool useOnce5 = false;  // the failure notice is up

  ~DemoRewardListener() override;

  void onFirstActive() override;
  void onDestroy() override;

  void SuccessHint1();
  void SuccessHint2();
  void SkipLevel();
  void PlusOne();
  void FailFunc();

  // RewardedVideoListener
  void onRewardedVideoStarted(const std::string& placement) override;
  void onRewardedVideoPlaybackError(const std::string& placement, int code, const std::string& message) override;
  void onRewardedVideoClicked(const std::string& placement) override;
  void onRewardedVideoClosed(const std::string& placement) override;
  void onRewardedVideoCompleted(const std::string& placement) override;

  // The listener registered with the ad service by a DemoRewardListener right now, if any.
  static DemoRewardListener* registered();

 private:
  void unregister();
  Sequence FailEnum();
  Sequence LeftoverVideoEnum();
};

}  // namespace outwit
