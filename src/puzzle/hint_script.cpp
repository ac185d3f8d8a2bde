/*
 * Takes the hint panel from a button press to a revealed hint, a video request or a closed panel.
 * A press on a locked hint spends a stored token and has the reward listener reveal the text; with
 * no token left it asks for a rewarded video and raises a class-wide guard against a second
 * request. Closing and the no-video notice run as timed sequences, each holding a flag that the
 * button handlers test while it runs.
 */
#include "puzzle/hint_script.h"

#include "platform/ads/ads.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/buttons_script.h"
#include "puzzle/demo_reward_listener.h"
#include "puzzle/hint_texts.h"
#include "shared/flags.h"
#include "shared/frame_answer.h"
#include "shared/refs.h"
#include "shared/store_keys.h"

namespace outwit {

void HintScript::onFirstActive() {
  startSequence(BlinkEnum(), "BlinkEnum");
  useOnce = false;
  useOnce2 = false;
  useOnce4 = false;
  useOnce7 = false;
  CheckHint();
  // The level's script is needed just where a frame button is itself the answer: OpenHint and
  // SkipButton hand it to finishThroughFrame. It is looked up here once, so the flags must be set
  // before the first activation.
  if (Level92ScriptPart2Flags::hintBool || Level8ScriptPart3Flags::hintBool) levelScript = findLevelScript(engine());
}

void HintScript::CheckHint() {
  // Read afresh on each call, so opening the panel fills in the hints of the level stored now, not
  // the one at scene start.
  showInt = engine().store().getInt(keys::kLevel);
  ShowHint();
  ShowHint2();
}

void HintScript::ShowHint() {
  // Outside 1 to 100 the texts stay as they are.
  if (auto hints = hintSource ? hintSource(showInt) : hintsFor(showInt); hints && hintText) hintText->text = std::string(hints->first);
}

void HintScript::ShowHint2() {
  if (auto hints = hintSource ? hintSource(showInt) : hintsFor(showInt); hints && hintText2) hintText2->text = std::string(hints->second);
}

void HintScript::showTokens(int tokens) {
  const std::string text = std::to_string(tokens);
  for (const auto* t : {&hintIntText, &hintIntText2, &hintIntText3}) {
    if (UIText* u = t->get()) u->text = text;
  }
}

Sequence HintScript::BlinkEnum() {
  auto paint = [this](const Color& c, const std::string& sprite) {
    for (const auto* t : {&hintIntText, &hintIntText2, &hintIntText3}) {
      if (UIText* u = t->get()) u->color = c;
    }
    for (const auto* i : {&lightImg, &lightImg2, &lightImg3}) {
      if (UIImage* img = i->get()) img->sprite = sprite;
    }
  };
  // Never ends by itself. One turn lasts 2 s, half in each colour, and the references are looked
  // up at every change, so a counter wired later joins in.
  for (;;) {
    paint(blackColor, sprites[1]);
    co_await seconds(kBlinkSeconds);
    paint(whiteColor, sprites[0]);
    co_await seconds(kBlinkSeconds);
  }
}

void HintScript::OpenHint() {
  if (Level92ScriptPart2Flags::hintBool) {
    // The hint button is the answer of this level: it solves it, the panel stays shut.
    finishThroughFrame(levelScript.get());
    return;
  }
  if (useOnce8 || BalloonMainScript::gameFinished) return;
  useOnce8 = true;
  refs::setActive(hintGO, true);
  CheckHint();
  BalloonEndscreen::failInt = 2;
  ButtonsScript::levelsScreen = true;
}

void HintScript::hintPressed(ClassFlag<bool>& guard, const char* placement) {
  if (guard) return;
  Store& store = engine().store();
  const int tokens = store.getInt(keys::kHintInt);
  // A count below zero (a damaged save) counts as none: tokens are never spent into the red.
  if (tokens > 0) {
    DemoRewardListener* reveal = rewardAdScript.get();
    if (!reveal) {
      log::line("Hint: no reward listener in the scene; no token spent");
      return;
    }
    // The listener's flag picks the hint, not the button: while it is false, either lock reveals
    // the first hint. With 3 tokens the press then stores 2 and shows 2.
    if (DemoRewardListener::usedFirstHint) {
      reveal->SuccessHint2();
    } else {
      reveal->SuccessHint1();
    }
    store.setInt(keys::kHintInt, tokens - 1);
    showTokens(tokens - 1);
    return;
  }
  AdsService& ads = engine().facility<AdsService>();
  if (ads.isRewardedVideoReady(placement)) {
    ads.showRewardedVideo(placement);
    // Raised only after a video was asked for, so a press that found none ready can be tried
    // again.
    guard = true;
  } else if (!useOnce3) {
    showNoVideoNotice();
  }
}

void HintScript::Hint1Func() { hintPressed(useOnce, kHintA); }

void HintScript::Hint2Func() { hintPressed(useOnce2, kHintB); }

void HintScript::SkipButton() {
  if (useOnce4) return;
  if (Level8ScriptPart3Flags::hintBool) {
    // The skip button is the answer of this level.
    finishThroughFrame(levelScript.get());
    return;
  }
  if (BalloonMainScript::gameFinished) return;
  AdsService& ads = engine().facility<AdsService>();
  if (ads.isRewardedVideoReady(kSkip)) {
    ads.showRewardedVideo(kSkip);
    useOnce4 = true;
  } else if (!useOnce3) {
    showNoVideoNotice();
  }
}

void HintScript::PlusOne() {
  if (useOnce7) return;
  AdsService& ads = engine().facility<AdsService>();
  if (ads.isRewardedVideoReady(kPlusOne)) {
    ads.showRewardedVideo(kPlusOne);
    useOnce7 = true;
  } else if (!useOnce3) {
    showNoVideoNotice();
  }
}

void HintScript::CloseHint() {
  if (useOnce6) return;
  useOnce8 = false;
  // Ignores further presses on close until CloseEnum lowers it after 0.5 s.
  useOnce6 = true;
  useOnce = false;
  useOnce2 = false;
  useOnce4 = false;
  useOnce7 = false;
  startSequence(CloseEnum(), "CloseEnum");
  ButtonsScript::levelsScreen = false;
}

Sequence HintScript::CloseEnum() {
  refs::play(hintScreenAnim, "FadeCanvasOut");
  // The panel has to stay active while the fade plays; hiding it at once would cut the clip off.
  co_await seconds(kCloseSeconds);
  useOnce6 = false;
  refs::setActive(hintGO, false);
}

// Callers test useOnce3 first: with two overlapping runs, the earlier would hide the notice before
// the later had waited its 3 s.
void HintScript::showNoVideoNotice() { startSequence(NoVideoEnum(), "NoVideoEnum"); }

Sequence HintScript::NoVideoEnum() {
  useOnce3 = true;
  refs::setActive(noInternetGO, true);
  refs::play(noInternetAnim, "FadeCanvasInOut");
  ButtonsScript::levelsScreen = true;
  co_await seconds(kNoticeSeconds);
  ButtonsScript::levelsScreen = false;
  useOnce3 = false;
  refs::setActive(noInternetGO, false);
}

void HintScript::FailFunc() { startSequence(FailEnum(), "FailEnum"); }

Sequence HintScript::FailEnum() {
  useOnce5 = true;
  // The player sits on the notice object itself, so the object is switched on before its clip is
  // played.
  refs::setActive(failGO, true);
  refs::play(failAnim, "FadeCanvasInOut");
  ButtonsScript::levelsScreen = true;
  co_await seconds(kNoticeSeconds);
  ButtonsScript::levelsScreen = false;
  useOnce5 = false;
  refs::setActive(failGO, false);
}

}  // namespace outwit
