#include "puzzle/hint_panel.h"

#include <string>

#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/store/store.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/daily_reward_popup.h"
#include "puzzle/demo_native_ad_listener.h"
#include "puzzle/demo_reward_listener.h"
#include "puzzle/hint_script.h"
#include "shared/colour_theme.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "shared/store_keys.h"
#include "shared/ui_kit.h"

namespace outwit::content {

namespace {

using ui::UiNode;
using namespace ui;  // the interface kit

constexpr float kSlotHeight = 300;  // a hint's slot on the card

// The pop of the token counter when a plus-one video pays out, with a "+1" rising from it.
AnimationClip plusOneClip() {
  AnimationClip c("PlusOnePop");
  c.uniformScaleOffset(Curve::smooth({{0, 1}, {0.12f, 1.12f}, {0.3f, 0.97f}, {0.45f, 1}}));
  c.floatChannel("alpha", Curve::smooth({{0, 0}, {0.1f, 1}, {0.8f, 1}, {1.2f, 0}}), "PlusOneFloat");
  c.localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {1.2f, 120}}), "PlusOneFloat");
  return c;
}

// A label on a coloured plate: black on the light theme, white on the others.
UIText& themedLabel(UiNode n, std::string text, float size, SpawnColors* theme, bool bold = true) {
  UIText& t = n.label(std::move(text), size, palette::kWhite, bold);
  if (theme) theme->text.emplace_back(&t);
  return t;
}

// A wide button on the card: picture at the left, label beside it.
UiNode cardButton(UiNode& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, Color c, Color ink,
                  const char* emoji, const std::string& text, std::function<void()> onClick) {
  UiNode b = parent.child(name).at(anchor, size, pos);
  lippedPlate(b.object(), c, size.y * 0.5f);
  b->get<Button>()->onClick = std::move(onClick);
  // The picture inside the rounded end, the label after it with a clear gap.
  const float pic = size.y * 0.5f, left = size.y * 0.2f, gap = 18;
  b.child(std::string(name) + "Picture").at({0, 0.5f}, {pic, pic}, {left + pic * 0.5f, 5}).picture(emoji);
  b.child(std::string(name) + "Label").fill({left + pic + gap, 10}, {size.y * 0.16f, 0}).label(text, 47, ink, true);
  return b;
}

// A toast over the panel: a dark pill with a picture, a headline and a line below it. It takes
// no pointer, so the panel underneath stays usable.
AnimationPlayer& notice(UiNode& overlay, const char* name, const char* emoji, const char* headline,
                        const char* note) {
  UiNode n = overlay.child(name).at({0.5f, 0}, {960, 220}, {0, 268}).inactive();
  AnimationPlayer& a = fading(n, 0);
  auto& plate = n.panel(palette::kInk, 60);
  plate.raycastTarget = false;
  plate.borderWidth = 6;
  plate.borderColor = Color::rgb(255, 255, 255, 60);
  n.child(std::string(name) + "Picture").at({0, 0.5f}, {120, 120}, {104, 0}).picture(emoji);
  auto& h = n.child(std::string(name) + "Headline").fill({196, 110}, {36, 26}).label(headline, 48, palette::kWhite, true);
  h.style.halign = HAlign::Left;
  auto& l = n.child(std::string(name) + "Note").fill({196, 34}, {36, 110}).label(note, 38, Color::rgb(205, 211, 228));
  l.style.halign = HAlign::Left;
  return a;
}

struct HintSlot {
  GameObject* cover = nullptr;  // the locked look, a button
  GameObject* textGO = nullptr;
  UIText* text = nullptr;
};

// One hint on the card: the revealed text, and over it the lock that reveals it.
HintSlot hintSlot(UiNode& cardNode, int n, float y, SpawnColors* theme, Color accent, std::function<void()> onPress) {
  const std::string num = std::to_string(n);
  UiNode slot = cardNode.child("HintSlot" + num).at({0.5f, 1}, {840, kSlotHeight}, {0, y});
  slot.panel(palette::kPaperShade, 44).raycastTarget = false;
  HintSlot out;

  // Below the tag, room for three lines at full size; longer hints shrink to fit (best fit).
  UiNode textGO = slot.child("HintText" + num).fill({40, 16}, {40, 84}).inactive();
  out.textGO = &textGO.object();
  out.text = &textGO.label("", 48, palette::kInk, true);
  out.text->style.wrap = true;
  out.text->style.lineSpacing = 1.12f;
  auto& tag = slot.child("HintTag" + num).at({0, 1}, {300, 60}, {256, -46}).label("HINT " + num, 34, palette::kInkSoft, true);
  tag.style.halign = HAlign::Left;
  slot.child("HintTagIcon" + num).at({0, 1}, {56, 56}, {70, -46}).picture(emoji::kLightBulb);

  UiNode cover = slot.child("Hint" + num + "Button").fill();
  UIImage& face = lippedPlate(cover.object(), accent, 44);
  if (theme) theme->colorImgs.emplace_back(&face);
  cover->get<Button>()->onClick = std::move(onPress);
  out.cover = &cover.object();
  cover.child("Hint" + num + "Lock").at({0, 0.5f}, {120, 120}, {116, 6}).picture(emoji::kLock);
  auto& title = themedLabel(cover.child("Hint" + num + "Title").fill({210, 136}, {30, 40}),
                            n == 1 ? "First hint" : "Second hint", 58, theme);
  title.style.halign = HAlign::Left;
  auto& price = themedLabel(cover.child("Hint" + num + "Price").fill({210, 52}, {30, 142}),
                            "Tap to unlock it", 40, theme, false);
  price.style.halign = HAlign::Left;
  return out;
}

}  // namespace


HintPanelParts buildHintPanel(Engine& e, GameSceneParts& scene) {
  HintPanelParts out;
  SpawnColors* theme = e.findFirst<SpawnColors>(true);
  const Color accent = palette::kThemes[0];
  const int tokens = e.store().getInt(keys::kHintInt);

  // --- The components ---
  GameObject& rewardsObj = e.createObject("RewardedVideos");
  auto& rewardAudio = rewardsObj.add<AudioSource>();
  auto& rewards = rewardsObj.add<DemoRewardListener>();
  rewards.audioSource = &rewardAudio;
  rewards.clip = {AudioClips::get("coin")};
  out.rewards = &rewards;

  GameObject& nativeObj = e.createObject("NativeAds");
  auto& nativeAd = nativeObj.add<DemoNativeAdListener>();
  out.nativeAd = &nativeAd;
  if (scene.endscreen) scene.endscreen->nativeAdScript = &nativeAd;

  GameObject& hintObj = e.createObject("Hints");
  auto& hints = hintObj.add<HintScript>();
  out.hints = &hints;
  hints.rewardAdScript = &rewards;
  // The counters blink between white and light gold: both stand out from the red badge.
  hints.whiteColor = palette::kWhite;
  hints.blackColor = palette::kGoldLight;
  hints.sprites = {emoji::kLightBulb, emoji::kSparkles};

  // --- The frame: its hint and skip buttons, and the counter on the hint button ---
  if (scene.hintButton) {
    scene.hintButton->onClick = call(hints, &HintScript::OpenHint);
    if (GameObject* pic = scene.hintButton->object().findChild("HintPicture")) hints.lightImg = pic->get<UIImage>();
  }
  if (scene.skipButton) scene.skipButton->onClick = call(hints, &HintScript::SkipButton);
  if (scene.hintCounter) {
    scene.hintCounter->object().setName("HintCount1");
    hints.hintIntText = scene.hintCounter;
    rewards.hintIntText = scene.hintCounter;
  }

  GameObject* overlayObj = scene.overlayCanvas;
  if (!overlayObj) overlayObj = &ui::canvas(e, "HintCanvas", kOverlayOrder).object();
  UiNode overlay(e, *overlayObj);

  // --- The panel ---
  UiNode panel = overlay.child("HintPanel").fill().inactive();
  out.panel = &panel.object();
  hints.hintGO = &panel.object();
  AnimationPlayer& panelAnim = fading(panel);
  panelAnim.addLibraryClip("FadeCanvasIn");
  panelAnim.setDefaultClip("FadeCanvasIn");
  panelAnim.setPlayOnEnable(true);
  hints.hintScreenAnim = &panelAnim;
  panel.child("HintPanelDim").fill().panel(palette::kDim);

  UiNode cardNode = panel.child("HintCard").at({0.5f, 0.5f}, {940, 1300}, {0, 90});
  card(cardNode.object());
  cardNode.child("HintCardIcon").at({0.5f, 1}, {112, 112}, {-300, -104}).picture(emoji::kLightBulb);
  cardNode.child("HintCardTitle").at({0.5f, 1}, {560, 120}, {30, -104}).label("Need a hint?", 74, palette::kInk, true);
  cardNode.child("HintCardNote")
      .at({0.5f, 1}, {840, 70}, {0, -192})
      .label("One token per hint, or watch a short video", 38, palette::kInkSoft);

  UiNode close = cardNode.child("CloseHintButton").at({1, 1}, {124, 124}, {-84, -84});
  lippedPlate(close.object(), palette::kInk, 62);
  close->get<Button>()->onClick = call(hints, &HintScript::CloseHint);
  close.child("CloseHintIcon").fill({0, 10}, {0, 0}).label(glyph::kCross, 60, palette::kWhite, true);

  HintSlot one = hintSlot(cardNode, 1, -247 - kSlotHeight * 0.5f, theme, accent, call(hints, &HintScript::Hint1Func));
  HintSlot two = hintSlot(cardNode, 2, -263 - kSlotHeight * 1.5f, theme, accent, call(hints, &HintScript::Hint2Func));
  hints.hintText = one.text;
  hints.hintText2 = two.text;
  rewards.hintGO1 = one.cover;
  rewards.hintGO2 = two.cover;
  rewards.Hint1TextGO = one.textGO;
  rewards.Hint2TextGO = two.textGO;

  // The token counter of the panel, which the plus-one video pops.
  UiNode tokenRow = cardNode.child("HintTokens").at({0.5f, 1}, {840, 126}, {0, -948});
  tokenRow.panel(palette::kPaperShade, 68).raycastTarget = false;
  AnimationPlayer& plusOneAnim = tokenRow.anim();
  plusOneAnim.addClip(plusOneClip());
  rewards.plusOneAnim = &plusOneAnim;
  auto& light2 = tokenRow.child("HintTokensLight").at({0, 0.5f}, {92, 92}, {86, 0}).picture(emoji::kLightBulb);
  hints.lightImg2 = &light2;
  auto& tokenLabel = tokenRow.child("HintTokensLabel").fill({150, 0}, {170, 0}).label("Your hint tokens", 48, palette::kInk, true);
  tokenLabel.style.halign = HAlign::Left;
  UiNode badge = tokenRow.child("HintTokensBadge").at({1, 0.5f}, {150, 104}, {-96, 0});
  ui::badge(badge, palette::kStop, 52, 6);
  auto& counter2 = badge.child("HintCount2").fill().label(std::to_string(tokens), 56, palette::kWhite, true);
  hints.hintIntText2 = &counter2;
  rewards.hintIntText2 = &counter2;
  out.panelCounter = &counter2;
  UiNode plusFloat = tokenRow.child("PlusOneFloat").at({1, 0.5f}, {150, 100}, {-96, 80});
  plusFloat.group().alpha = 0;
  // Deep gold on the row's paper, rimmed with bright gold.
  auto& plusText = plusFloat.label("+1", 64, palette::kGoldDeep, true);
  plusText.style.outlineWidth = 5;
  plusText.style.outlineColor = palette::kGold;

  cardButton(cardNode, "PlusOneButton", {0.5f, 0}, {420, 160}, {-225, 124}, palette::kGold, inkOn(palette::kGold),
             emoji::kClapperBoard, "+1 token", call(hints, &HintScript::PlusOne));
  cardButton(cardNode, "PanelSkipButton", {0.5f, 0}, {420, 160}, {225, 124}, palette::kGo, inkOn(palette::kGo),
             emoji::kClapperBoard, "Skip level", call(hints, &HintScript::SkipButton));

  // --- The notices, over everything of the scene ---
  AnimationPlayer& noVideo = notice(overlay, "NoVideoNotice", emoji::kNoMobilePhones, "No video right now",
                                    "Please try again in a moment.");
  hints.noInternetGO = &noVideo.object();
  hints.noInternetAnim = &noVideo;
  AnimationPlayer& fail = notice(overlay, "FailNotice", emoji::kWarning, "The video did not play",
                                 "Nothing was spent. Try again.");
  hints.failGO = &fail.object();
  hints.failAnim = &fail;
  rewards.failGO = &fail.object();
  rewards.failAnim = &fail;
  return out;
}

void buildHintsAndRewards(Engine& e, GameSceneParts& scene) {
  HintPanelParts hints = buildHintPanel(e, scene);
  buildDailyRewardPopup(e, scene, &hints);
}

}  // namespace outwit::content
