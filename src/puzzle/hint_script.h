#pragma once
// The hint panel of the game scene (one per scene). It opens the panel over the level, shows the
// two hints of the stored level once they are paid for, spends hint tokens, asks for rewarded
// videos when no token is left (hints), for a skip and for one extra token, keeps the three token
// counters on screen blinking, and shows the notices when no video can be had.
//
// Opening the panel lowers the level's rating: the wrong-attempt counter is set to 2 (one star);
// revealing the first hint sets it to 1, the second to 2 (the reveals live in DemoRewardListener).
//
// The class-wide request guards: each is true while a rewarded video of its placement has been
// asked for and not yet answered, and keeps a second request from going out:
//   useOnce "hinta" (hint button 1), useOnce2 "hintb" (hint button 2), useOnce4 "skip",
//   useOnce7 "plusone".
// They survive scene loads; the first activation of the panel, closing it, the level-complete
// screen's next-level button and every video callback clear them.
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/anim/player.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "puzzle/hint_texts.h"

namespace outwit {

class DemoRewardListener;

class HintScript : public Component {
 public:
  static inline ClassFlag<bool> useOnce{false};
  static inline ClassFlag<bool> useOnce2{false};
  static inline ClassFlag<bool> useOnce4{false};
  static inline ClassFlag<bool> useOnce7{false};

  // Rewarded-video placements.
  static constexpr const char* kHintA = "hinta";
  static constexpr const char* kHintB = "hintb";
  static constexpr const char* kSkip = "skip";
  static constexpr const char* kPlusOne = "plusone";

  // How long a notice stays up, in game seconds.
  static constexpr float kNoticeSeconds = 3.0f;
  // How long the panel takes to close.
  static constexpr float kCloseSeconds = 0.5f;
  // Half the blinking period of the counters.
  static constexpr float kBlinkSeconds = 1.0f;

  // --- Wired in the game scene ---
  // Where the texts come from: the puzzle game's hints unless a build gives its own levels' hints.
  std::function<std::optional<HintPair>(int)> hintSource;
  Ref<GameObject> hintGO;               // the panel
  Ref<AnimationPlayer> hintScreenAnim;  // "FadeCanvasOut" when the panel closes
  Ref<UIText> hintText, hintText2;      // first and second hint
  Ref<UIText> hintIntText, hintIntText2, hintIntText3;  // the three token counters
  Color whiteColor{1, 1, 1, 1}, blackColor{0, 0, 0, 1};
  Ref<UIImage> lightImg, lightImg2, lightImg3;  // blink with the counters
  std::array<std::string, 2> sprites;           // 0 shown with white, 1 with black
  Ref<DemoRewardListener> rewardAdScript;
  Ref<GameObject> noInternetGO;  // the no-video notice
  Ref<AnimationPlayer> noInternetAnim;
  Ref<GameObject> failGO;  // the failure notice
  Ref<AnimationPlayer> failAnim;

  // --- Set by code ---
  bool useOnce8 = false;  // the panel is open
  bool useOnce6 = false;  // the panel is closing
  bool useOnce3 = false;  // the no-video notice is up
  bool useOnce5 = false;  // the failure notice is up
  int showInt = 0;        // the level whose hints were filled in last
  Ref<GameObject> levelScript;

  void onFirstActive() override;

  // Bound to buttons of the scene.
  void OpenHint();
  void Hint1Func();
  void Hint2Func();
  void SkipButton();
  void PlusOne();
  void CloseHint();
  void FailFunc();

  void CheckHint();
  void ShowHint();
  void ShowHint2();

  // Writes `tokens` into the three counters.
  void showTokens(int tokens);

 private:
  // Hint buttons 1 and 2 differ only in their guard and placement.
  void hintPressed(ClassFlag<bool>& guard, const char* placement);
  void showNoVideoNotice();
  Sequence BlinkEnum();
  Sequence CloseEnum();
  Sequence NoVideoEnum();
  Sequence FailEnum();
};

}  // namespace outwit
