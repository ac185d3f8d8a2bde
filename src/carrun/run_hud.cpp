// The HUD round the run. Before the start: the options button, the coin counter, the title, the
// level, the hazards strip and the play button. Once the play button is pressed the menu fades
// away, the level moves up over the progress bar and the tutorial hand shows the drag; once it is
// released the steering hint takes the play button's place. A wreck shows the crash banner.
#include <string>

#include "carrun/car_drive.h"
#include "carrun/carrun_panels.h"
#include "carrun/coins.h"
#include "carrun/game_manager.h"
#include "carrun/garage_script.h"
#include "carrun/track.h"
#include "platform/anim/clip.h"
#include "puzzle/buttons_script.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content {

using ui::UiNode;
using namespace ui;

namespace {

// The play button's pointer: down presses the play button, up releases it.
class PlayButtonRelay : public Component {
 public:
  Ref<GameManager> gm;
  void onPointerDown(const PointerEvent&) override {
    if (auto* g = gm.get()) g->PlayButtonDown();
  }
  void onPointerUp(const PointerEvent&) override {
    if (auto* g = gm.get()) g->PlayButtonUp();
  }
};

AnimationClip levelUpClip() {
  AnimationClip c("LevelTextAnimUp001");
  c.localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.45f, 250}}));
  c.uniformScale(Curve::smooth({{0, 1}, {0.45f, 0.72f}}));
  return c;
}

AnimationClip handSwipeClip() {
  // The hand drags left and right twice.
  AnimationClip c("HandAnim001");
  c.localPositionOffset(Axis::X, Curve::smooth({{0, 0}, {0.6f, -230}, {1.4f, 230}, {2.2f, -230}, {3.0f, 230}, {3.5f, 0}}));
  return c;
}

AnimationClip tutorialShowClip() {
  // The tutorial shows for a few seconds of the run, then leaves the road to the player.
  AnimationClip c("HandAnim002");
  c.floatChannel("alpha", Curve::smooth({{0, 0}, {0.3f, 1}, {3.4f, 1}, {3.9f, 0}}));
  return c;
}

AnimationClip playPulseClip() {
  AnimationClip c("PlayPulse", WrapMode::Loop);
  c.uniformScale(Curve::smooth({{0, 1}, {0.6f, 1.07f}, {1.2f, 1}}));
  return c;
}

AnimationClip crashPopClip() {
  AnimationClip c("CrashPop");
  c.floatChannel("alpha", Curve::smooth({{0, 0}, {0.15f, 1}}));
  c.uniformScale(Curve::smooth({{0, 0.6f}, {0.18f, 1.08f}, {0.3f, 1}}));
  return c;
}

}  // namespace

void buildRunHud(UiNode& hud, CarRunWiring& w) {
  GameManager& gm = w.gm;
  ButtonsScript& buttons = w.buttons;
  const std::string levelWord = "Level " + std::to_string(w.level);

  // --- Options button (top left) ---
  UiNode options = hud.child("OptionsButton").at({0, 1}, {140, 140}, {100, -110});
  gm.optionsGO = &options.object();
  gm.optionsAnim = &fading(options);
  buttons.optionsAnim = gm.optionsAnim;
  w.themed.push_back(&raisedPlate(options, palette::kThemes[0], 70, call(buttons, &ButtonsScript::OptionButton)));
  options.child("OptionsIcon").fill().label(glyph::kGear, 84, palette::kWhite, true);

  // --- Coin counter (top right) ---
  UiNode coins = hud.child("CoinCounter").at({1, 1}, {280, 110}, {-170, -110});
  gm.coinImgAnim = &fading(coins);
  coins.panel(Color::rgb(20, 24, 40, 150), 55).raycastTarget = false;
  coins.child("CoinIcon").at({0, 0.5f}, {84, 84}, {56, 0}).picture(emoji::kCoin);
  auto& coinText = coins.child("CoinText").fill({110, 0}, {24, 0}).label("0", 60, palette::kWhite, true);
  coinText.style.halign = HAlign::Left;
  w.coinCount.coinText = &coinText;

  // --- Title and level ---
  UiNode title = hud.child("Title").at({0.5f, 1}, {980, 200}, {0, -330});
  gm.titleGO = &title.object();
  gm.titleAnim = &fading(title);
  auto& titleText = title.label("CAR RUN", 150, palette::kWhite, true);
  titleText.style.outlineWidth = 10;
  titleText.style.outlineColor = palette::kInk;
  titleText.style.shadowOffset = {0, -12};
  titleText.style.shadowColor = Color::rgb(20, 24, 40, 110);

  UiNode levelNode = hud.child("LevelText").at({0.5f, 1}, {640, 120}, {0, -480});
  auto& levelAnim = fading(levelNode);
  levelAnim.addClip(levelUpClip());
  gm.levelTextAnim = &levelAnim;
  auto& levelText = levelNode.label(levelWord, 84, palette::kWhite, true);
  levelText.style.outlineWidth = 7;
  levelText.style.outlineColor = palette::kInk;
  gm.levelText = &levelText;

  // --- Progress bar: this level's number, the bar, the next level's ---
  UiNode progress = hud.child("ProgressBar").at({0.5f, 1}, {760, 90}, {0, -330});
  gm.progressAnim = &fading(progress, 0);
  UiNode track = progress.child("ProgressTrack").at({0.5f, 0.5f}, {560, 34});
  track.panel(Color::rgb(20, 24, 40, 130), 17).raycastTarget = false;
  UiNode fillNode = track.child("ProgressFill").fill({4, 4}, {4, 4});
  UIImage& fillImg = fillNode.panel(palette::kGold, 13);
  fillImg.raycastTarget = false;
  fillImg.fill = UIImage::Fill::Horizontal;
  fillImg.fillAmount = 0;
  auto& runProgress = progress->add<RunProgress>();
  runProgress.fill = &fillImg;
  runProgress.car = &w.drive.object();
  runProgress.startZ = track::kStartZ;
  runProgress.finishZ = track::kFinishZ;
  for (int end = 0; end < 2; ++end) {
    UiNode dot = progress.child(end == 0 ? "ProgressStart" : "ProgressEnd").at({end == 0 ? 0.0f : 1.0f, 0.5f}, {90, 90}, {end == 0 ? 45.0f : -45.0f, 0});
    (end == 0 ? gm.knifeAnim : gm.knifeAnim2) = &fading(dot);
    UIImage& plate = dot.panel(end == 0 ? palette::kThemes[0] : palette::kGo, 45);
    plate.raycastTarget = false;
    plate.borderWidth = 6;
    plate.borderColor = palette::kWhite;
    auto& num = dot.child(end == 0 ? "CurrentLevelText" : "EndLevelText").fill().label("", 44, palette::kWhite, true);
    (end == 0 ? gm.currentLevelText : gm.endLevelText) = &num;
    if (end == 0) {
      w.themed.push_back(&plate);
      w.themedTexts.push_back(&num);
    }
  }

  // --- What the run holds: slicers to dodge, coins to grab ---
  UiNode strip = hud.child("SlicersInfo").at({0.5f, 1}, {900, 120}, {0, -640});
  gm.slicersGO = &strip.object();
  gm.slicersAnim = &fading(strip);
  strip.panel(Color::rgb(20, 24, 40, 140), 60).raycastTarget = false;
  strip.child("SlicersIcon").at({0, 0.5f}, {80, 80}, {70, 0}).picture(emoji::kConstruction);
  strip.child("SlicersCoin").at({1, 0.5f}, {80, 80}, {-70, 0}).picture(emoji::kCoin);
  strip.child("SlicersText").fill({120, 0}, {120, 0}).label("Dodge the slicers, grab the coins", 46, palette::kWhite, true);

  // --- Garage button (bottom left) ---
  UiNode cars = hud.child("GarageButton").at({0, 0}, {200, 200}, {140, 440});
  gm.carsGO = &cars.object();
  gm.carsAnim = &fading(cars);
  buttons.levelsButtonAnim = gm.carsAnim;
  w.themed.push_back(&raisedPlate(cars, palette::kThemes[0], 50, call(w.garage, &GarageScript::OpenCharacters)));
  cars.child("GarageButtonIcon").at({0.5f, 0.5f}, {120, 120}, {0, 18}).picture(emoji::kRacingCar).raycastTarget = false;
  auto& carsLabel = cars.child("GarageButtonLabel").at({0.5f, 0}, {190, 60}, {0, 34}).label("Garage", 38, palette::kWhite, true);
  w.themedTexts.push_back(&carsLabel);

  // --- Play button: pressed, the menu goes; released, the run starts ---
  UiNode play = hud.child("PlayButton").at({0.5f, 0}, {300, 300}, {0, 440});
  gm.playerButtonGO = &play.object();
  auto& pulse = play.anim();
  pulse.addClip(playPulseClip());
  pulse.setPlayOnEnable(true);
  play.child("PlayButtonShadow").at({0.5f, 0.5f}, {300, 300}, {0, -14}).panel(Color::rgb(20, 24, 40, 70), 150).raycastTarget = false;
  UIImage& playPlate = play.child("PlayButtonPlate").fill().panel(palette::kGo, 150);
  playPlate.borderWidth = 10;
  playPlate.borderColor = palette::kWhite;
  Button& playButton = play.button({});
  playButton.targetGraphic = &playPlate;
  play->add<PlayButtonRelay>().gm = &gm;
  play.child("PlayButtonIcon").fill({40, 0}, {0, 0}).label(glyph::kPlay, 150, palette::kWhite, true);

  UiNode hint = hud.child("PlayHint").at({0.5f, 0}, {900, 90}, {0, 240});
  gm.textAnim = &fading(hint);
  auto& hintText = hint.label("Press play to drive", 54, palette::kWhite, true);
  hintText.style.outlineWidth = 5;
  hintText.style.outlineColor = palette::kInk;

  // --- After the start: the steering hint where the play button was ---
  // Two faint chevrons at the screen's sides, left and right of the car: the way it steers.
  UiNode steer = hud.child("SteerHint").at({0.5f, 0}, {1000, 140}, {0, 330}).inactive();
  gm.playerButtonGO2 = &steer.object();
  for (int side = 0; side < 2; ++side) {
    auto& chevron = steer.child(side == 0 ? "SteerLeft" : "SteerRight")
                        .at({side == 0 ? 0.0f : 1.0f, 0.5f}, {140, 140}, {side == 0 ? 70.0f : -70.0f, 0})
                        .label(side == 0 ? glyph::kChevronLeft : glyph::kChevronRight, 110, Color::rgb(255, 255, 255, 150), true);
    chevron.style.outlineWidth = 4;
    chevron.style.outlineColor = Color::rgb(20, 24, 40, 90);
  }

  // --- Tutorial hand ---
  UiNode tutorial = hud.child("Tutorial").at({0.5f, 0}, {900, 420}, {0, 330});
  auto& tutorialAnim = fading(tutorial, 0);
  tutorialAnim.addClip(tutorialShowClip());
  gm.tutorialHandAnim002 = &tutorialAnim;
  UiNode hand = tutorial.child("TutorialHand").at({0.5f, 0.5f}, {200, 200}, {0, 40});
  auto& handAnim = hand.anim();
  handAnim.addClip(handSwipeClip());
  gm.tutorialHandAnim001 = &handAnim;
  hand.picture(emoji::kBackhandIndexPointingUp);
  UiNode caption = tutorial.child("TutorialCaption").at({0.5f, 0}, {880, 90}, {0, 40});
  gm.tutorialHandAnim003 = &fading(caption, 0);
  auto& captionText = caption.label("Drag to steer, tap to jump", 54, palette::kWhite, true);
  captionText.style.outlineWidth = 5;
  captionText.style.outlineColor = palette::kInk;

  // --- Crash banner ---
  UiNode crash = hud.child("CrashPanel").at({0.5f, 0.5f}, {900, 260}, {0, 260}).inactive();
  w.drive.crashPanel = &crash.object();
  auto& crashAnim = fading(crash, 0);
  crashAnim.addClip(crashPopClip());
  crashAnim.setPlayOnEnable(true);
  crash.panel(palette::kStop, 60).raycastTarget = false;
  crash.child("CrashIcon").at({0, 0.5f}, {150, 150}, {110, 0}).picture(emoji::kCollision);
  auto& crashText = crash.child("CrashText").fill({200, 120}, {40, 20}).label(CarDrive::kHitMessage, 76, palette::kWhite, true);
  w.drive.crashText = &crashText;
  w.drive.crashHintText = &crash.child("CrashRetry").fill({200, 20}, {40, 150}).label(CarDrive::kRetryHint, 44, palette::kGoldLight, true);
}

}  // namespace outwit::content
