// The frame around the level: the top bar (options, caption, levels), the bottom bar (hint, skip,
// restart), the brain guy, the praise word of the success sequence and the tap ripple.
#include <string>

#include "platform/anim/clip.h"
#include "platform/store/store.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/buttons_script.h"
#include "puzzle/detect_click_on_screen.h"
#include "puzzle/scene_panels.h"
#include "shared/emoji.h"
#include "shared/store_keys.h"

namespace outwit::content {

namespace {

// The brain guy's faces: four drawn at random for each visit, the last after a tap.
const std::array<std::string, 5> kBrainGuyFaces = {
    emoji::kGrinningFace,
    emoji::kNerdFace,
    emoji::kSmirkingFace,
    emoji::kWinkingTongueFace,  // winking with tongue
    emoji::kDizzyFace,  // dizzy: tapped
};

// Where the brain guy peeks in: at the screen's left or right edge beside the bottom bar, half
// behind the bar's outer button and a third off the screen, his eyes over the button's top. Only
// the lowest corner of the level area is under him, where the levels keep nothing.
constexpr float kBrainGuySize = 200;
constexpr float kBrainGuyHeight = 350;         // his centre above the screen's bottom edge
constexpr float kBrainGuyInset = 42;           // his centre inside the screen's edge
constexpr float kBrainGuyOut = 540 + 200;      // his centre when he is wholly off the screen
constexpr float kBrainGuyIn = 540 - kBrainGuyInset;
constexpr float kBrainGuyLean = 16;            // degrees he leans in towards the screen

AnimationClip brainGuyClip(const char* name, float side) {
  // Slides in from a screen edge, stays, and slips back out just before the 2 s are over. The
  // clip moves the brain guy himself (his rectangle is the tap area); his pictures lean in, the
  // body squashes as he lands.
  AnimationClip c(name);
  const float out = side * kBrainGuyOut, in = side * kBrainGuyIn;
  c.localPosition(Axis::X, Curve::smooth({{0, out}, {0.2f, in - side * 12}, {0.32f, in}, {1.7f, in}, {2.0f, out}}));
  // Pictures turn about their own centres: brain and face lean together.
  for (const char* part : {"BrainGuyBody/BrainGuyBrain", "BrainGuyBody/BrainGuyFace"}) {
    c.localEuler(Axis::Z, Curve::constant(-side * kBrainGuyLean), part);
  }
  c.localScale(Axis::Y, Curve::smooth({{0, 1}, {0.22f, 0.9f}, {0.36f, 1.06f}, {0.5f, 1}}), "BrainGuyBody");
  return c;
}

AnimationClip praiseClip(const char* name, bool rises) {
  AnimationClip c(name);
  c.floatChannel("alpha", Curve::smooth({{0, 0}, {0.12f, 1}, {1.2f, 1}, {1.5f, 0}}));
  if (rises) {
    c.localPositionOffset(Axis::Y, Curve::smooth({{0, -80}, {0.35f, 0}, {1.5f, 40}}));
    c.uniformScale(Curve::smooth({{0, 0.85f}, {0.35f, 1}}));
  } else {
    c.uniformScale(Curve::smooth({{0, 0.3f}, {0.2f, 1.18f}, {0.34f, 1}}));
  }
  return c;
}

AnimationClip tapClip() {
  AnimationClip c("TapAnim001");
  c.floatChannel("alpha", Curve::smooth({{0, 0.9f}, {0.4f, 0}}));
  c.uniformScale(Curve::smooth({{0, 0.35f}, {0.4f, 1.15f}}));
  return c;
}

}  // namespace

void buildFrame(UiNode& frame, SceneWiring& w) {
  Engine& e = w.engine;
  BalloonMainScript& controller = w.controller;
  ButtonsScript& buttons = w.buttons;
  DetectClickOnScreen& tap = w.tap;
  GameSceneParts& parts = w.parts;
  ThemedParts& themed = w.themed;
  // Top bar: options, caption, levels.
  UiNode top = frame.child("TopBar").at({0.5f, 1}, {1080, 220}, {0, -110});
  buttons.levelsAnim = &fading(top);

  UiNode options = top.child("OptionsButton").at({0, 0.5f}, {164, 164}, {122, 0});
  auto& optionsAnim = fading(options);
  themed.optionsPlate = &raisedPlate(options, palette::kThemes[0], 50, call(buttons, &ButtonsScript::OptionButton));
  themed.texts.push_back(&options.child("OptionsIcon").fill({0, 6}, {0, 0}).label(glyph::kGear, 104, palette::kWhite));

  UiNode caption = top.child("LevelCaption").at({0.5f, 0.5f}, {470, 130});
  caption->setTag("LevelText");
  controller.levelTextAnim = &fading(caption);
  themed.captionPill = &caption.panel(palette::kThemes[0], 65);
  themed.captionPill->raycastTarget = false;
  auto& captionText = caption->add<UIText>("Level " + std::to_string(e.store().getInt(keys::kLevel)), 76);
  captionText.style.bold = true;
  captionText.raycastTarget = false;
  controller.levelText = &captionText;
  themed.texts.push_back(&captionText);

  UiNode levelsBtn = top.child("LevelsButton").at({1, 0.5f}, {164, 164}, {-122, 0});
  auto& levelsButtonAnim = fading(levelsBtn);
  themed.levelsPlate = &raisedPlate(levelsBtn, palette::kThemes[0], 50, call(buttons, &ButtonsScript::LevelsButton));
  themed.texts.push_back(&levelsBtn.child("LevelsIcon").fill({0, 4}, {0, 0}).label(glyph::kGrid, 100, palette::kWhite));

  buttons.optionsAnim = &optionsAnim;
  buttons.levelsButtonAnim = &levelsButtonAnim;

  // The brain guy: peeks in from the left (side 0) or the right (side 1). Made before the bottom
  // bar, so the bar's buttons are drawn over him; on the frame canvas, under every overlay. The
  // controller puts him at his anchor (anchored position 0) and the clip slides him sideways.
  UiNode brainGuy = frame.child("BrainGuy")
                        .at({0.5f, kBrainGuyHeight / kScreenHeight}, {kBrainGuySize, kBrainGuySize}, {-kBrainGuyOut, 0})
                        .inactive();
  controller.brainGuyGO = &brainGuy.object();
  controller.brainGuySprites = kBrainGuyFaces;
  controller.brainGuyTrans = &brainGuy.rect();
  auto& brainAnim = brainGuy.anim();
  brainAnim.addClip(brainGuyClip("BrainGuyAnim001", -1));
  brainAnim.addClip(brainGuyClip("BrainGuyAnim002", 1));
  controller.brainGuyAnim = &brainAnim;
  UiNode body = brainGuy.child("BrainGuyBody").fill();
  body.child("BrainGuyBrain").fill().picture(emoji::kBrain);
  auto& face = body.child("BrainGuyFace")
                   .at({0.5f, 0.5f}, {kBrainGuySize * 0.54f, kBrainGuySize * 0.54f}, {kBrainGuySize * 0.02f, kBrainGuySize * 0.06f})
                   .picture(kBrainGuyFaces[0]);
  controller.brainGuyImg = &face;
  // The tap areas are the brain guy himself: a tap anywhere on him counts. One per side, as the
  // controller switches them.
  for (int side = 0; side < 2; ++side) {
    UiNode area = brainGuy.child("BrainGuyTap" + std::to_string(side)).fill().inactive();
    area.panel(Color{1, 1, 1, 0});
    area.button(call(controller, &BalloonMainScript::TouchBrainGuy)).pressFeedback = false;  // he says "pop" himself
    controller.brainGuyButtonGO[static_cast<std::size_t>(side)] = &area.object();
  }

  // Bottom bar: hint, skip, restart (above the banner).
  const float bottomY = 150 + 115;
  UiNode bottom = frame.child("BottomBar").at({0.5f, 0}, {1080, 200}, {0, bottomY});

  UiNode hint = bottom.child("HintButton").at({0.5f, 0.5f}, {316, 150}, {-348, 0});
  auto& hintAnim = fading(hint);
  themed.hintPlate = &raisedPlate(hint, palette::kThemes[0], 75, {});
  parts.hintButton = hint->get<Button>();
  hint.child("HintPicture").at({0, 0.5f}, {92, 92}, {76, 4}).picture(emoji::kLightBulb);
  auto& hintLabel = hint.child("HintLabel").fill({122, 0}, {26, 0}).label("Hint", 56, palette::kWhite, true);
  themed.texts.push_back(&hintLabel);
  UiNode badge = hint.child("HintBadge").at({1, 1}, {76, 76}, {-14, -10});
  ui::badge(badge, palette::kStop, 38, 5);
  parts.hintCounter = &badge.child("HintCounter").fill().label(std::to_string(e.store().getInt(keys::kHintInt)), 40,
                                                              palette::kWhite, true);
  controller.hintGO = &hint.object();

  UiNode skip = bottom.child("SkipButton").at({0.5f, 0.5f}, {316, 150}, {0, 0});
  auto& skipAnim = fading(skip);
  themed.skipPlate = &raisedPlate(skip, palette::kThemes[0], 75, {});
  parts.skipButton = skip->get<Button>();
  themed.texts.push_back(
      &skip.child("SkipLabel").fill().label(std::string("Skip ") + glyph::kChevronRight + glyph::kChevronRight, 56, palette::kWhite, true));

  UiNode restart = bottom.child("RestartButton").at({0.5f, 0.5f}, {316, 150}, {348, 0});
  auto& restartAnim = fading(restart);
  themed.restartPlate = &raisedPlate(restart, palette::kThemes[0], 75, call(controller, &BalloonMainScript::RestartGame));
  auto& restartIcon = restart.child("RestartIcon").at({0, 0.5f}, {90, 110}, {72, 6}).label(glyph::kRestart, 80, palette::kWhite, true);
  themed.texts.push_back(&restartIcon);
  auto& restartLabel = restart.child("RestartLabel").fill({118, 0}, {26, 0}).label("Retry", 54, palette::kWhite, true);
  themed.texts.push_back(&restartLabel);

  controller.UIAnim = {&levelsButtonAnim, &optionsAnim, &hintAnim, &skipAnim, &restartAnim};

  // The praise word of the success sequence.
  UiNode praise = frame.child("PraiseText").at({0.5f, 0.5f}, {1000, 200}, {0, 560});
  auto& praiseAnim = fading(praise, 0);
  praiseAnim.addClip(praiseClip("FeedbackTextAnim001", false));
  praiseAnim.addClip(praiseClip("FeedbackTextAnim002", true));
  auto& praiseText = praise.label("", 120, palette::kWhite, true);
  praiseText.style.outlineWidth = 9;
  praiseText.style.outlineColor = palette::kInk;
  praiseText.style.shadowOffset = {0, -10};
  praiseText.style.shadowColor = Color::rgb(0, 0, 0, 70);
  controller.feedbackText = &praiseText;
  controller.feedbackAnim = &praiseAnim;

  // The tap indicator: a ring where the finger lands.
  UiNode ripple = frame.child("TapRipple");
  {
    RectTransform& r = ripple.rect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = {150, 150};
    r.setAnchoredPosition({-500, -500});
  }
  auto& rippleAnim = fading(ripple, 0);
  rippleAnim.addClip(tapClip());
  auto& rippleImg = ripple.panel(Color::rgb(255, 255, 255, 90), 75);
  rippleImg.borderWidth = 8;
  rippleImg.borderColor = Color::rgb(255, 255, 255, 230);
  rippleImg.raycastTarget = false;
  tap.image = &ripple.object();
  tap.anim = &rippleAnim;
}

}  // namespace outwit::content
