#pragma once
// The hint panel of the game scene and the ad listeners behind it: a card over the level with
// the two hints of the level (each hidden under a lock until it is paid for), the token counter,
// the plus-one and skip buttons and a close button; the no-video notice and the failure notice.
// It also makes the rewarded-video listener and the native-ad listener of the scene, binds the
// frame's hint and skip buttons (the skip button of the frame and the one on the panel do the
// same), makes the frame's bulb the first of the lights that blink with the counters, and hands
// the native ad to the level-complete screen.
//
// Object names replays and tests rely on:
//   HintPanel HintCard CloseHintButton
//   Hint1Button Hint2Button         the locked covers of the first and second hint (press: reveal)
//   HintText1 HintText2             the hint texts (shown once revealed)
//   HintCount1                      the token counter on the frame's hint button (the frame's
//                                   badge text, renamed to this)
//   HintCount2                      the token counter of the panel (the plus-one video updates it)
//   PlusOneButton PanelSkipButton   a video for one more token, a video to skip the level
//   NoVideoNotice FailNotice        the notices (3 s each)
// The third counter, HintCount3, is on the daily reward popup (daily_reward_popup.h).
#include "platform/core/engine.h"
#include "platform/ui/widgets.h"
#include "puzzle/game_scene.h"

namespace outwit {
class DemoNativeAdListener;
class DemoRewardListener;
class HintScript;
}  // namespace outwit

namespace outwit::content {

struct HintPanelParts {
  HintScript* hints = nullptr;
  DemoRewardListener* rewards = nullptr;
  DemoNativeAdListener* nativeAd = nullptr;
  GameObject* panel = nullptr;
  UIText* panelCounter = nullptr;  // HintCount2
};

// Builds the panel on the scene's overlay canvas and wires it to the frame. Call it once, from
// the game scene's builder, after the frame and the level-complete screen exist.
HintPanelParts buildHintPanel(Engine& e, GameSceneParts& scene);

// Everything of this file and of daily_reward_popup.h in one call: the hint panel, then the
// daily reward popup over it. This is what the game scene's builder calls.
void buildHintsAndRewards(Engine& e, GameSceneParts& scene);

// The look the hint panel and the daily reward popup share with the rest of the game scene.
}  // namespace outwit::content
