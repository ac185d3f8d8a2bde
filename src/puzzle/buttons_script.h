#pragma once
// The menu buttons around the level: opens and closes the options panel and level select,
// switches sound, vibration and music, opens the store page for rating and shows the
// coming-soon notice of the characters button. Owns the overlay flag every overlay raises.
#include "platform/ads/ads.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "shared/flags.h"

namespace outwit {

class LevelsScreenScript;

class ButtonsScript : public Component, public ButtonsScriptFlags {
 public:
  // levelsScreen, an overlay covers the level: ButtonsScriptFlags.
  // This component has started the music once in this process.
  static inline ClassFlag<bool> isMusic{false};

  // Seconds a toggle stays locked after a press, and a panel takes to close.
  static constexpr float kLockSeconds = 0.5f;

  // --- Wired in the game scene ---
  Ref<GameObject> optionsGO;
  Ref<AnimationPlayer> optionsCanvasAnim;
  Ref<GameObject> settingsGO;
  Ref<AnimationPlayer> settingsTextAnim;
  Ref<GameObject> homeGO;
  Ref<AnimationPlayer> homeButtonAnim;
  Ref<GameObject> levelsGO;
  Ref<AnimationPlayer> levelsCanvasAnim;
  Ref<GameObject> levelsTextGO;
  Ref<GameObject> homeGO2;
  Ref<AnimationPlayer> homeButtonAnim2;
  Ref<LevelsScreenScript> levelsScript;
  // In-level interface parts faded out while a panel is open.
  Ref<AnimationPlayer> levelsAnim, optionsAnim, levelsButtonAnim;
  // The soft click every press of a button makes (through the feedback rule).
  Ref<AudioSource> pressSource;
  ClipPtr pressClip;
  static constexpr float kPressVolume = 0.5f;
  Ref<GameObject> comingSoonGO;
  Ref<AnimationPlayer> comingSoonAnim;
  Color greenColor01, greenColor02, greyColor01, greyColor02;
  // Toggle 1: sound.
  Ref<UIImage> bgImg001, bgImg011;
  Ref<AnimationPlayer> circleAnim001, xAnim001, yAnim001;
  // Toggle 2: vibration.
  Ref<UIImage> bgImg002, bgImg022;
  Ref<AnimationPlayer> circleAnim002, xAnim002, yAnim002;
  // Toggle 3: music.
  Ref<UIImage> bgImg003, bgImg033;
  Ref<AnimationPlayer> circleAnim003, xAnim003, yAnim003;

  // --- Set by code ---
  bool soundOn = true;
  bool useOnce = false;   // sound toggle locked
  bool useOnce3 = false;  // vibration toggle locked
  bool useOnce4 = false;  // music toggle locked
  bool useOnce2 = false;  // a panel is closing
  Ref<GameObject> levelScript;
  Ref<GameObject> musicScript;

  void onEnable() override;
  void onFirstActive() override;
  void onDestroy() override;

  static constexpr const char* kHeroesSoon = "New heroes are coming soon!";
  static constexpr const char* kNoStorePage = "The store page could not be opened";

  void OptionButton();
  void LevelsButton();
  void ReturnMainMenuFromOptions();
  void ReturnMainMenuFromLevels();
  void AudioButton();
  void VibrateButton();
  void MusicButton();
  void RateButton();
  void OpenCharacters();
  // Shows the notice under the options panel with `text` for a moment (a new one replaces it).
  void ShowNotice(std::string text);
  // A house ad was tapped: its mode opens, or the notice says it is coming soon.
  void OpenAdvertised(const HouseAd& ad);

  // The parts of one sliding switch of the panel (the options panel builds them).
  struct Toggle {
    UIImage* outer;
    UIImage* inner;
    AnimationPlayer* knob;
    AnimationPlayer* offMark;
    AnimationPlayer* onMark;
  };

 private:
  Toggle toggle(int n) const;
  void showLook(int toggleNumber, bool on, bool animated);
  void stopMusicIfSwitchedOff();
  Sequence Unlock(bool ButtonsScript::*lock);
  Sequence CloseOptionsEnum();
  Sequence CloseLevelsEnum();
  Sequence ComingSoonEnum(std::string text);
};

}  // namespace outwit
