#include "puzzle/game_scene.h"
#include "shared/emoji.h"

#include <string>

#include "shared/colour_theme.h"
#include "puzzle/hint_panel.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/detect_click_on_screen.h"
#include "shared/store_keys.h"
#include "puzzle/buttons_script.h"
#include "puzzle/levels_pager.h"
#include "puzzle/levels_screen_script.h"
#include "puzzle/trophy_script.h"
#include "puzzle/ui_outline.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "platform/store/store.h"

namespace outwit::content {

namespace {

using ui::UiNode;

// Emoji of the scene.
// The brain guy's faces: four drawn at random for each visit, the last after a tap.
const std::array<std::string, 5> kBrainGuyFaces = {
    emoji::kGrinningFace,
    emoji::kNerdFace,
    emoji::kSmirkingFace,
    emoji::kWinkingTongueFace,  // winking with tongue
    emoji::kDizzyFace,  // dizzy: tapped
};

// Glyphs of DejaVu Sans used as icons.

// Binds a button to an operation of a component of the scene.
template <class T>
std::function<void()> call(T& target, void (T::*op)()) {
  Ref<T> ref(&target);
  return [ref, op] {
    if (T* t = ref.get()) (t->*op)();
  };
}

// --- Clips of the scene ---

AnimationClip brainGuyClip(const char* name, float side) {
  // Peeks in from a screen edge, stays, and slips back out just before the 2 s are over.
  AnimationClip c(name);
  const float out = side * 720, in = side * 400;
  c.localPosition(Axis::X, Curve::smooth({{0, out}, {0.28f, in - side * 20}, {0.4f, in}, {1.7f, in}, {2.0f, out}}),
                  "BrainGuyBody");
  c.localScale(Axis::Y, Curve::smooth({{0, 1}, {0.3f, 0.9f}, {0.45f, 1.06f}, {0.6f, 1}}), "BrainGuyBody");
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

AnimationClip starPopClip() {
  AnimationClip c("StarPop");
  c.uniformScale(Curve::smooth({{0, 0}, {0.2f, 1.3f}, {0.34f, 1}}));
  return c;
}

AnimationClip comingSoonClip() {
  AnimationClip c("ComingSoonAnim");
  c.floatChannel("alpha", Curve::smooth({{0, 0}, {0.18f, 1}, {1.0f, 1}, {1.25f, 0}}));
  c.localPositionOffset(Axis::Y, Curve::smooth({{0, -30}, {0.18f, 0}}));
  return c;
}

// A fading part: a canvas group (driven by the clips' "alpha") and its player.
AnimationPlayer& fading(const UiNode& n, float alpha = 1) {
  n.group().alpha = alpha;
  return n.anim();
}

// A rounded plate with a button on it.
UIImage& plate(UiNode& n, Color c, float radius, std::function<void()> onClick) {
  UIImage& img = n.panel(c, radius);
  n.button(std::move(onClick));
  return img;
}

// A plate that stands off the screen on a soft shadow: the button is the node, the plate (the
// picture themes colour) its first child after the shadow.
UIImage& raisedPlate(UiNode& n, Color c, float radius, std::function<void()> onClick) {
  const Vec2 size = n.rect().sizeDelta;
  const std::string& name = n->name();
  n.child(name + "Shadow").at({0.5f, 0.5f}, size, {0, -10}).panel(Color::rgb(20, 24, 40, 46), radius).raycastTarget = false;
  UIImage& img = n.child(name + "Plate").fill().panel(c, radius);
  Button& b = n.button(std::move(onClick));
  b.targetGraphic = &img;
  return img;
}

// A full-screen dim layer that takes every pointer, so nothing under a card can be pressed.
void dimLayer(UiNode& parent, const char* name, Color c = palette::kDim) { parent.child(name).fill().panel(c); }

UIImage& card(UiNode& n, float radius = 64) {
  UIImage& img = n.panel(palette::kPaper, radius);
  img.borderWidth = 8;
  img.borderColor = palette::kPaperShade;
  return img;
}

// A pill button with a label (and an optional picture left of it).
UiNode pillButton(UiNode& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, Color c, const std::string& text,
                  float textSize, std::function<void()> onClick, const char* emoji = nullptr) {
  UiNode b = parent.child(name).at(anchor, size, pos);
  raisedPlate(b, c, size.y * 0.5f, std::move(onClick));
  if (emoji) {
    const float h = size.y;
    b.child(std::string(name) + "Picture").at({0, 0.5f}, {h * 0.56f, h * 0.56f}, {h * 0.55f, 0}).picture(emoji);
    b.child(std::string(name) + "Label").fill({h * 0.9f, 0}, {h * 0.22f, 0}).label(text, textSize, palette::kWhite, true);
  } else {
    b.child(std::string(name) + "Label").fill().label(text, textSize, palette::kWhite, true);
  }
  return b;
}

struct Toggle {
  UIImage* outer;
  UIImage* inner;
  AnimationPlayer* knob;
  AnimationPlayer* offMark;
  AnimationPlayer* onMark;
};

// A sliding switch: knob right with a check mark is on, knob left with a cross is off.
Toggle toggleSwitch(UiNode& row, const char* name, std::function<void()> onClick) {
  UiNode t = row.child(name).at({1, 0.5f}, {230, 116}, {-150, 0});
  Toggle out{};
  out.outer = &plate(t, palette::kToggleOnOuter, 58, std::move(onClick));
  out.inner = &t.child(std::string(name) + "Inner").fill({9, 9}, {9, 9}).panel(palette::kToggleOnInner, 49);
  out.inner->raycastTarget = false;
  UiNode on = t.child(std::string(name) + "OnMark").at({0.5f, 0.5f}, {80, 80}, {-52, 0});
  out.onMark = &fading(on);
  on.label(glyph::kCheck, 56, palette::kWhite, true);
  UiNode off = t.child(std::string(name) + "OffMark").at({0.5f, 0.5f}, {80, 80}, {52, 0});
  out.offMark = &fading(off, 0);
  off.label(glyph::kCross, 50, palette::kInkSoft, true);
  UiNode knob = t.child(std::string(name) + "Knob").at({0.5f, 0.5f}, {92, 92}, {50, 0});
  out.knob = &knob.anim();
  knob.child("KnobShadow").at({0.5f, 0.5f}, {92, 92}, {0, -5}).panel(Color::rgb(0, 0, 0, 40), 46).raycastTarget = false;
  knob.child("KnobFace").at({0.5f, 0.5f}, {92, 92}).panel(palette::kWhite, 46).raycastTarget = false;
  return out;
}

UiNode optionRow(UiNode& cardNode, const char* name, float y, const char* emoji, const char* text) {
  UiNode row = cardNode.child(name).at({0.5f, 1}, {760, 150}, {0, y});
  row.panel(palette::kPaperShade, 40).raycastTarget = false;
  row.child(std::string(name) + "Icon").at({0, 0.5f}, {84, 84}, {80, 0}).picture(emoji);
  auto& l = row.child(std::string(name) + "Label").fill({150, 0}, {300, 0}).label(text, 52, palette::kInk, true);
  l.style.halign = HAlign::Left;
  return row;
}

// --- Pieces of the scene ---

struct Frame {
  UIImage* optionsPlate = nullptr;
  UIImage* levelsPlate = nullptr;
  UIImage* captionPill = nullptr;
  UIImage* hintPlate = nullptr;
  UIImage* skipPlate = nullptr;
  UIImage* restartPlate = nullptr;
  std::vector<UIText*> themedTexts;
};

}  // namespace

GameSceneParts buildGameScene(Engine& e, const LevelTable& levels) {
  e.facility<RenderFacility>();
  const int storedLevel = e.store().getInt(keys::kLevel);
  GameSceneParts parts;

  // --- World: camera and confetti ---
  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.setPosition({0, 0, -10});
  auto& cam = camObj.add<Camera>();
  cam.projection = Camera::Projection::Perspective;
  cam.fieldOfView = 60;
  cam.background = palette::kBackdrop;
  auto& camAnim = camObj.add<AnimationPlayer>();

  GameObject& confetti = e.createObject("Confetti");
  confetti.setPosition({0, -6.2f, 0});
  auto& confettiPs = confetti.add<ParticleSystem>(ParticleSystem::Preset::Confetti);
  confettiPs.settings.burst = 220;
  confettiPs.settings.spread = 40;
  confettiPs.settings.emitBox = {2.6f, 0.1f, 0.4f};
  confettiPs.sortingOrder = 100;

  // --- Components, in the order they are created: the controller repairs "Level" before the
  // spawner reads it. ---
  GameObject& controllerObj = e.createObject("GameController");
  auto& controllerAudio = controllerObj.add<AudioSource>();
  auto& controller = controllerObj.add<BalloonMainScript>();
  parts.controller = &controller;

  GameObject& spawnerObj = e.createObject("LevelSpawner");
  auto& spawner = spawnerObj.add<TesselGameScript>();
  spawner.levelGO = levels;

  GameObject& menusObj = e.createObject("Menus");
  auto& buttons = menusObj.add<ButtonsScript>();
  auto& levelsScript = menusObj.add<LevelsScreenScript>();
  auto& trophy = menusObj.add<TrophyScript>();
  parts.buttons = &buttons;

  GameObject& endObj = e.createObject("LevelCompleteScreen");
  auto& endAudio = endObj.add<AudioSource>();
  auto& endscreen = endObj.add<BalloonEndscreen>();
  parts.endscreen = &endscreen;

  GameObject& tapObj = e.createObject("TapIndicator");
  auto& tap = tapObj.add<DetectClickOnScreen>();

  GameObject& themeObj = e.createObject("Theme");
  auto& theme = themeObj.add<SpawnColors>();
  theme.colors.assign(palette::kThemes.begin(), palette::kThemes.end());
  theme.blackColor = palette::kBlack;
  theme.whiteColor = palette::kWhite;

  controller.audioSource = &controllerAudio;
  controller.clip = {AudioClips::get("success")};
  controller.clip2 = {AudioClips::get("chime"), AudioClips::get("pop")};
  controller.brainGuySprites = kBrainGuyFaces;
  controller.camAnim = &camAnim;
  controller.confettiParticles = &confettiPs;
  controller.endscreenScript = &endscreen;

  endscreen.audioSource = &endAudio;
  endscreen.clip = {AudioClips::get("star3"), AudioClips::get("star2"), AudioClips::get("star1")};

  // ================================================================ the frame
  UiNode frame = ui::canvas(e, "FrameCanvas", kFrameOrder);
  parts.frameCanvas = &frame.object();
  Frame themed;

  // Top bar: options, caption, levels.
  UiNode top = frame.child("TopBar").at({0.5f, 1}, {1080, 220}, {0, -110});
  buttons.levelsAnim = &fading(top);

  UiNode options = top.child("OptionsButton").at({0, 0.5f}, {164, 164}, {122, 0});
  auto& optionsAnim = fading(options);
  themed.optionsPlate = &raisedPlate(options, palette::kThemes[0], 50, call(buttons, &ButtonsScript::OptionButton));
  themed.themedTexts.push_back(&options.child("OptionsIcon").fill({0, 6}, {0, 0}).label(glyph::kGear, 104, palette::kWhite));

  UiNode caption = top.child("LevelCaption").at({0.5f, 0.5f}, {470, 130});
  caption->setTag("LevelText");
  controller.levelTextAnim = &fading(caption);
  themed.captionPill = &caption.panel(palette::kThemes[0], 65);
  themed.captionPill->raycastTarget = false;
  auto& captionText = caption->add<UIText>("Level " + std::to_string(storedLevel), 76);
  captionText.style.bold = true;
  captionText.raycastTarget = false;
  controller.levelText = &captionText;
  themed.themedTexts.push_back(&captionText);

  UiNode levelsBtn = top.child("LevelsButton").at({1, 0.5f}, {164, 164}, {-122, 0});
  auto& levelsButtonAnim = fading(levelsBtn);
  themed.levelsPlate = &raisedPlate(levelsBtn, palette::kThemes[0], 50, call(buttons, &ButtonsScript::LevelsButton));
  themed.themedTexts.push_back(&levelsBtn.child("LevelsIcon").fill({0, 4}, {0, 0}).label(glyph::kGrid, 100, palette::kWhite));

  buttons.optionsAnim = &optionsAnim;
  buttons.levelsButtonAnim = &levelsButtonAnim;

  // Bottom bar: hint, skip, restart (above the banner).
  const float bottomY = 150 + 115;
  UiNode bottom = frame.child("BottomBar").at({0.5f, 0}, {1080, 200}, {0, bottomY});

  UiNode hint = bottom.child("HintButton").at({0.5f, 0.5f}, {316, 150}, {-348, 0});
  auto& hintAnim = fading(hint);
  themed.hintPlate = &raisedPlate(hint, palette::kThemes[0], 75, {});
  parts.hintButton = hint->get<Button>();
  hint.child("HintPicture").at({0, 0.5f}, {92, 92}, {76, 4}).picture(emoji::kLightBulb);
  auto& hintLabel = hint.child("HintLabel").fill({122, 0}, {26, 0}).label("Hint", 56, palette::kWhite, true);
  themed.themedTexts.push_back(&hintLabel);
  UiNode badge = hint.child("HintBadge").at({1, 1}, {76, 76}, {-14, -10});
  auto& badgeImg = badge.panel(palette::kStop, 38);
  badgeImg.borderWidth = 5;
  badgeImg.borderColor = palette::kWhite;
  badgeImg.raycastTarget = false;
  parts.hintCounter = &badge.child("HintCounter").fill().label(std::to_string(e.store().getInt(keys::kHintInt)), 40,
                                                              palette::kWhite, true);
  controller.hintGO = &hint.object();

  UiNode skip = bottom.child("SkipButton").at({0.5f, 0.5f}, {316, 150}, {0, 0});
  auto& skipAnim = fading(skip);
  themed.skipPlate = &raisedPlate(skip, palette::kThemes[0], 75, {});
  parts.skipButton = skip->get<Button>();
  themed.themedTexts.push_back(
      &skip.child("SkipLabel").fill().label(std::string("Skip ") + glyph::kChevronRight + glyph::kChevronRight, 56, palette::kWhite, true));

  UiNode restart = bottom.child("RestartButton").at({0.5f, 0.5f}, {316, 150}, {348, 0});
  auto& restartAnim = fading(restart);
  themed.restartPlate = &raisedPlate(restart, palette::kThemes[0], 75, call(controller, &BalloonMainScript::RestartGame));
  auto& restartIcon = restart.child("RestartIcon").at({0, 0.5f}, {90, 110}, {72, 6}).label(glyph::kRestart, 80, palette::kWhite, true);
  themed.themedTexts.push_back(&restartIcon);
  auto& restartLabel = restart.child("RestartLabel").fill({118, 0}, {26, 0}).label("Retry", 54, palette::kWhite, true);
  themed.themedTexts.push_back(&restartLabel);

  controller.UIAnim = {&levelsButtonAnim, &optionsAnim, &hintAnim, &skipAnim, &restartAnim};

  // The brain guy: peeks in from the left (side 0) or the right (side 1).
  UiNode brainGuy = frame.child("BrainGuy").fill().inactive();
  controller.brainGuyGO = &brainGuy.object();
  controller.brainGuyTrans = &brainGuy.rect();
  auto& brainAnim = brainGuy.anim();
  brainAnim.addClip(brainGuyClip("BrainGuyAnim001", -1));
  brainAnim.addClip(brainGuyClip("BrainGuyAnim002", 1));
  controller.brainGuyAnim = &brainAnim;
  UiNode body = brainGuy.child("BrainGuyBody").at({0.5f, 0.5f}, {330, 330}, {-720, -80});
  body.child("BrainGuyBrain").at({0.5f, 0.5f}, {340, 340}, {0, 40}).picture(emoji::kBrain);
  auto& face = body.child("BrainGuyFace").at({0.5f, 0.5f}, {168, 168}, {0, -8}).picture(kBrainGuyFaces[0]);
  controller.brainGuyImg = &face;
  for (int side = 0; side < 2; ++side) {
    UiNode area = brainGuy.child("BrainGuyTap" + std::to_string(side))
                      .at({0.5f, 0.5f}, {330, 380}, {(side == 0 ? -1.0f : 1.0f) * 400, -80})
                      .inactive();
    area.panel(Color{1, 1, 1, 0});
    area.button(call(controller, &BalloonMainScript::TouchBrainGuy));
    controller.brainGuyButtonGO[static_cast<std::size_t>(side)] = &area.object();
  }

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

  // ================================================================ overlays
  UiNode overlay = ui::canvas(e, "OverlayCanvas", kOverlayOrder);
  parts.overlayCanvas = &overlay.object();

  // --- Level complete ---
  UiNode complete = overlay.child("LevelComplete").fill().inactive();
  endscreen.endscreenGO = &complete.object();
  dimLayer(complete, "LevelCompleteDim");
  UiNode completeCard = complete.child("LevelCompleteCard").at({0.5f, 0.5f}, {900, 1060}, {0, -90});
  card(completeCard);
  UiNode ribbon = completeCard.child("LevelCompleteRibbon").at({0.5f, 1}, {760, 150}, {0, 0});
  auto& ribbonImg = ribbon.panel(palette::kThemes[0], 75);
  ribbonImg.raycastTarget = false;
  auto& completeTitle = ribbon.child("LevelCompleteTitle").fill({24, 0}, {24, 0}).label("Level Completed!", 60, palette::kWhite, true);
  endscreen.levelText = &completeTitle;

  const Vec2 starPos[3] = {{-235, -330}, {0, -290}, {235, -330}};
  const float starSize[3] = {210, 270, 210};
  for (int i = 0; i < 3; ++i) {
    auto& slot = completeCard.child("StarSlot" + std::to_string(i + 1))
                     .at({0.5f, 1}, {starSize[i], starSize[i]}, starPos[i])
                     .label(glyph::kStar, starSize[i] * 0.95f, palette::kStarSlot);
    (void)slot;
  }
  for (int i = 0; i < 3; ++i) {
    UiNode star = completeCard.child("EndStar" + std::to_string(i + 1))
                      .at({0.5f, 1}, {starSize[i], starSize[i]}, starPos[i])
                      .inactive();
    star.picture(emoji::kStar);
    auto& a = star.anim();
    a.addClip(starPopClip());
    a.setPlayOnEnable(true);
    endscreen.starGO[static_cast<std::size_t>(i)] = &star.object();
    endscreen.starsAnim[static_cast<std::size_t>(i)] = &a;
  }
  auto& completePraise =
      completeCard.child("LevelCompletePraise").at({0.5f, 1}, {820, 130}, {0, -560}).label("", 84, palette::kInk, true);
  endscreen.feedbackText = &completePraise;
  completeCard.child("LevelCompleteNote")
      .at({0.5f, 1}, {820, 80}, {0, -660})
      .label("Ready for the next one?", 44, palette::kInkSoft);
  UiNode next = pillButton(completeCard, "NextLevelButton", {0.5f, 0}, {620, 170}, {0, 150}, palette::kGo,
                           std::string("Next Level  ") + glyph::kChevronRight, 64, call(endscreen, &BalloonEndscreen::NextLevel));
  next.object().setActive(false);
  endscreen.nextLevelGO = &next.object();

  // --- Options ---
  UiNode optionsPanel = overlay.child("OptionsPanel").fill().inactive();
  buttons.optionsGO = &optionsPanel.object();
  buttons.optionsCanvasAnim = &fading(optionsPanel);
  dimLayer(optionsPanel, "OptionsDim");
  UiNode optionsCard = optionsPanel.child("OptionsCard").at({0.5f, 0.5f}, {880, 1120}, {0, 60});
  card(optionsCard);
  UiNode settings = optionsCard.child("SettingsTitle").at({0.5f, 1}, {700, 140}, {0, -110}).inactive();
  buttons.settingsGO = &settings.object();
  buttons.settingsTextAnim = &fading(settings);
  settings.label("Settings", 84, palette::kInk, true);

  UiNode home = optionsCard.child("OptionsReturnButton").at({1, 1}, {120, 120}, {-30, -30}).inactive();
  buttons.homeGO = &home.object();
  buttons.homeButtonAnim = &fading(home);
  raisedPlate(home, palette::kInk, 60, call(buttons, &ButtonsScript::ReturnMainMenuFromOptions));
  home.child("OptionsReturnIcon").fill().label(glyph::kCross, 60, palette::kWhite, true);

  UiNode soundRow = optionRow(optionsCard, "SoundRow", -290, emoji::kSpeaker, "Sound");
  Toggle sound = toggleSwitch(soundRow, "SoundToggle", call(buttons, &ButtonsScript::AudioButton));
  UiNode vibrationRow = optionRow(optionsCard, "VibrationRow", -470, emoji::kVibrationMode, "Vibration");
  Toggle vibration = toggleSwitch(vibrationRow, "VibrationToggle", call(buttons, &ButtonsScript::VibrateButton));
  UiNode musicRow = optionRow(optionsCard, "MusicRow", -650, emoji::kMusicalNote, "Music");
  Toggle music = toggleSwitch(musicRow, "MusicToggle", call(buttons, &ButtonsScript::MusicButton));
  buttons.bgImg001 = sound.outer;
  buttons.bgImg011 = sound.inner;
  buttons.circleAnim001 = sound.knob;
  buttons.xAnim001 = sound.offMark;
  buttons.yAnim001 = sound.onMark;
  buttons.bgImg002 = vibration.outer;
  buttons.bgImg022 = vibration.inner;
  buttons.circleAnim002 = vibration.knob;
  buttons.xAnim002 = vibration.offMark;
  buttons.yAnim002 = vibration.onMark;
  buttons.bgImg003 = music.outer;
  buttons.bgImg033 = music.inner;
  buttons.circleAnim003 = music.knob;
  buttons.xAnim003 = music.offMark;
  buttons.yAnim003 = music.onMark;
  buttons.greenColor01 = palette::kToggleOnOuter;
  buttons.greenColor02 = palette::kToggleOnInner;
  buttons.greyColor01 = palette::kToggleOffOuter;
  buttons.greyColor02 = palette::kToggleOffInner;

  pillButton(optionsCard, "RateButton", {0.5f, 0}, {370, 140}, {-195, 230}, palette::kGold, "Rate us", 48,
             call(buttons, &ButtonsScript::RateButton), emoji::kStar);
  pillButton(optionsCard, "CharactersButton", {0.5f, 0}, {370, 140}, {195, 230}, palette::kThemes[4], "Heroes", 48,
             call(buttons, &ButtonsScript::OpenCharacters), emoji::kPerformingArts);
  optionsCard.child("OptionsFooter")
      .at({0.5f, 0}, {800, 70}, {0, 80})
      .label(std::string("Outwit ") + OUTWIT_VERSION, 36, palette::kInkSoft);

  // --- Level select ---
  UiNode select = overlay.child("LevelSelect").fill().inactive();
  buttons.levelsGO = &select.object();
  buttons.levelsCanvasAnim = &fading(select);
  buttons.levelsScript = &levelsScript;
  select.child("LevelSelectBackground").fill().panel(palette::kNight);
  UiNode selectTitle = select.child("LevelSelectTitle").at({0.5f, 1}, {900, 140}, {0, -120}).inactive();
  buttons.levelsTextGO = &selectTitle.object();
  selectTitle.label("Select Level", 84, palette::kWhite, true);

  UiNode counters = select.child("LevelSelectCounters").at({0.5f, 1}, {1000, 120}, {0, -260});
  UiNode levelsPill = counters.child("LevelsCounterPill").at({0.5f, 0.5f}, {380, 110}, {-210, 0});
  levelsPill.panel(palette::kNightCard, 55).raycastTarget = false;
  levelsPill.child("LevelsCounterIcon").at({0, 0.5f}, {70, 70}, {70, 0}).picture(emoji::kChequeredFlag);
  auto& levelsCounter = levelsPill.child("LevelsCounter").fill({110, 0}, {20, 0}).label("1/100", 54, palette::kWhite, true);
  UiNode starsPill = counters.child("StarsCounterPill").at({0.5f, 0.5f}, {380, 110}, {210, 0});
  starsPill.panel(palette::kNightCard, 55).raycastTarget = false;
  starsPill.child("StarsCounterIcon").at({0, 0.5f}, {70, 70}, {70, 0}).picture(emoji::kStar);
  auto& starsCounter = starsPill.child("StarsCounter").fill({110, 0}, {20, 0}).label("0/300", 54, palette::kWhite, true);
  levelsScript.levelText = &levelsCounter;
  levelsScript.starsText = &starsCounter;
  levelsScript.finishedSprite = "";
  levelsScript.notReachedSprite = "";
  levelsScript.greenColor = palette::kGo;
  levelsScript.redColor = palette::kStop;
  levelsScript.blackColor = palette::kLocked;

  constexpr int kColumns = 5, kRows = 5, kPerPage = kColumns * kRows;
  constexpr float kTile = 172, kGap = 26;
  UiNode grid = select.child("LevelsGrid").at({0.5f, 0.5f}, {1080, 5 * kTile + 4 * kGap}, {0, 60});
  UiNode strip = grid.child("LevelsStrip").fill();
  auto& pager = select->add<LevelsPager>();
  pager.strip = &strip.object();
  pager.pageWidth = 1080;
  pager.levelsPerPage = kPerPage;
  pager.pageCount = (keys::kLevelCount + kPerPage - 1) / kPerPage;
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    const int i = n - 1, page = i / kPerPage, col = i % kColumns, row = (i % kPerPage) / kColumns;
    const Vec2 pos{static_cast<float>(page) * 1080 + (static_cast<float>(col) - 2) * (kTile + kGap),
                   (2 - static_cast<float>(row)) * (kTile + kGap)};
    UiNode tile = strip.child("LevelButton" + std::to_string(n)).at({0.5f, 0.5f}, {kTile, kTile}, pos);
    auto& face = tile.panel(palette::kLocked, 40);
    auto& outline = tile->add<UIOutline>();
    outline.width = 7;
    outline.color = Color::rgb(255, 255, 255, 200);
    outline.setEnabled(false);
    auto& button = tile.button({});
    button.targetGraphic = &face;
    button.disabledTint = {0.85f, 0.85f, 0.9f, 1};
    auto& choice = tile->add<LevelChoice>();
    auto& stars = tile->add<LevelsStarsScript>();
    button.onClick = call(choice, &LevelChoice::SelectLevel);
    choice.ID = n;
    choice.levelsScript = &levelsScript;
    choice.starsScript = &stars;
    stars.levelInt = n;
    stars.goldColor = palette::kGold;
    auto& number = tile.child("Number").fill({0, 40}, {0, 0}).label(std::to_string(n), 66, palette::kWhite, true);
    number.style.shadowOffset = {0, -4};
    number.style.shadowColor = Color::rgb(0, 0, 0, 60);
    for (int s = 0; s < 3; ++s) {
      UiNode star = tile.child("Star" + std::to_string(s + 1))
                        .at({0.5f, 0}, {48, 48}, {(static_cast<float>(s) - 1) * 44, 32 + (s == 1 ? 8.0f : 0.0f)})
                        .inactive();
      star.label(glyph::kStar, 44, Color::rgb(255, 255, 255, 110));
      auto& so = star->add<UIOutline>();
      so.width = 3;
      so.color = palette::kGoldEdge;
      so.setEnabled(false);
      stars.starsGO[static_cast<std::size_t>(s)] = &star.object();
    }
    levelsScript.levelsImg[static_cast<std::size_t>(i)] = &face;
    levelsScript.buttons[static_cast<std::size_t>(i)] = &button;
  }

  UiNode pagesRow = select.child("LevelsPages").at({0.5f, 0}, {1000, 140}, {0, 440});
  UiNode prev = pagesRow.child("LevelsPrevPage").at({0.5f, 0.5f}, {130, 130}, {-390, 0});
  raisedPlate(prev, palette::kNightCard, 65, call(pager, &LevelsPager::PrevPage));
  prev.child("LevelsPrevIcon").fill().label(glyph::kChevronLeft, 64, palette::kWhite, true);
  UiNode nextPage = pagesRow.child("LevelsNextPage").at({0.5f, 0.5f}, {130, 130}, {390, 0});
  raisedPlate(nextPage, palette::kNightCard, 65, call(pager, &LevelsPager::NextPage));
  nextPage.child("LevelsNextIcon").fill().label(glyph::kChevronRight, 64, palette::kWhite, true);
  pager.prevButton = prev->get<Button>();
  pager.nextButton = nextPage->get<Button>();
  for (int p = 0; p < pager.pageCount; ++p) {
    auto& dot = pagesRow.child("LevelsPageDot" + std::to_string(p + 1))
                    .at({0.5f, 0.5f}, {30, 30}, {(static_cast<float>(p) - (pager.pageCount - 1) * 0.5f) * 56, 26})
                    .panel(palette::kWhite, 15);
    dot.raycastTarget = false;
    pager.dots.emplace_back(&dot);
  }
  pager.pageText = &pagesRow.child("LevelsPageText").at({0.5f, 0.5f}, {400, 60}, {0, -26}).label("", 34, Color::rgb(200, 208, 235));

  UiNode home2 = select.child("LevelsReturnButton").at({0.5f, 0}, {420, 140}, {0, 150 + 110}).inactive();
  buttons.homeGO2 = &home2.object();
  buttons.homeButtonAnim2 = &fading(home2);
  raisedPlate(home2, palette::kThemes[0], 70, call(buttons, &ButtonsScript::ReturnMainMenuFromLevels));
  home2.child("LevelsReturnLabel").fill().label("Back", 58, palette::kWhite, true);

  // --- Trophy ---
  UiNode trophyScreen = overlay.child("TrophyScreen").fill().inactive();
  controller.trophyScreenGO = &trophyScreen.object();
  trophy.hintGO = &trophyScreen.object();
  trophy.hintScreenAnim = &fading(trophyScreen);
  dimLayer(trophyScreen, "TrophyDim");
  UiNode trophyCard = trophyScreen.child("TrophyCard").at({0.5f, 0.5f}, {900, 1160}, {0, 40});
  card(trophyCard);
  trophyCard.child("TrophyGlow").at({0.5f, 1}, {400, 400}, {0, -240}).panel(Color::rgb(255, 241, 196), 200).raycastTarget =
      false;
  trophyCard.child("TrophyPicture").at({0.5f, 1}, {320, 320}, {0, -240}).picture(emoji::kTrophy);
  trophyCard.child("TrophySparkleLeft").at({0.5f, 1}, {110, 110}, {-250, -140}).picture(emoji::kSparkles);
  trophyCard.child("TrophySparkleRight").at({0.5f, 1}, {90, 90}, {250, -330}).picture(emoji::kSparkles);
  trophyCard.child("TrophyTitle").at({0.5f, 1}, {840, 130}, {0, -490}).label("Congratulations!", 84, palette::kInk, true);
  auto& trophyText = trophyCard.child("TrophyText")
                         .at({0.5f, 1}, {760, 200}, {0, -660})
                         .label("You outwitted all 100 levels!\nEvery level stays open.", 46, palette::kInkSoft);
  trophyText.style.wrap = true;
  trophyText.style.lineSpacing = 1.15f;
  pillButton(trophyCard, "TrophyCloseButton", {0.5f, 0}, {560, 160}, {0, 150}, palette::kGo, "Play again", 62,
             call(trophy, &TrophyScript::CloseHint));

  // --- Coming soon notice of the characters button ---
  UiNode soon = overlay.child("ComingSoon").at({0.5f, 0}, {780, 130}, {0, 520}).inactive();
  buttons.comingSoonGO = &soon.object();
  auto& soonAnim = fading(soon, 0);
  soonAnim.addClip(comingSoonClip());
  buttons.comingSoonAnim = &soonAnim;
  soon.panel(palette::kInk, 65).raycastTarget = false;
  soon.child("ComingSoonText").fill().label("New heroes are coming soon!", 50, palette::kWhite, true);

  // --- Colour theme ---
  for (UIImage* img : {themed.optionsPlate, themed.levelsPlate, themed.captionPill, themed.hintPlate, themed.skipPlate,
                       themed.restartPlate, &ribbonImg}) {
    theme.colorImgs.emplace_back(img);
  }
  themed.themedTexts.push_back(&completeTitle);
  for (UIText* t : themed.themedTexts) theme.text.emplace_back(t);

  // The hint panel, its notices and the daily reward calendar bind the frame's hint and skip buttons.
  buildHintsAndRewards(e, parts);
  return parts;
}

}  // namespace outwit::content
