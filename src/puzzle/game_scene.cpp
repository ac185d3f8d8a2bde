// The game scene: the world (camera, confetti), the components in their creation order, and the
// pieces of the interface, each built by its own file (scene_panels.h).
#include "puzzle/game_scene.h"

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/buttons_script.h"
#include "puzzle/detect_click_on_screen.h"
#include "puzzle/hint_panel.h"
#include "puzzle/levels_screen_script.h"
#include "puzzle/scene_panels.h"
#include "puzzle/trophy_script.h"
#include "shared/colour_theme.h"
#include "shared/game_config.h"
#include "shared/palette.h"

namespace outwit::content {

GameSceneParts buildGameScene(Engine& e, const LevelTable& levels) {
  e.facility<RenderFacility>();
  // The frame counts, rates and pages this build's levels: as many as its table has.
  e.facility<GameConfig>().levelCount = levels.levelCount();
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
  auto& menusAudio = menusObj.add<AudioSource>();
  auto& buttons = menusObj.add<ButtonsScript>();
  buttons.pressSource = &menusAudio;
  buttons.pressClip = AudioClips::get("click");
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
  controller.camAnim = &camAnim;
  controller.confettiParticles = &confettiPs;
  controller.endscreenScript = &endscreen;

  endscreen.audioSource = &endAudio;
  endscreen.clip = {AudioClips::get("star3"), AudioClips::get("star2"), AudioClips::get("star1")};

  SceneWiring w{e, controller, buttons, levelsScript, trophy, endscreen, tap, parts, {}};

  // --- The frame around the level ---
  UiNode frame = ui::canvas(e, "FrameCanvas", kFrameOrder);
  parts.frameCanvas = &frame.object();
  buildFrame(frame, w);

  // --- Overlays: panels over the frame ---
  UiNode overlay = ui::canvas(e, "OverlayCanvas", kOverlayOrder);
  parts.overlayCanvas = &overlay.object();
  buildLevelComplete(overlay, w);
  buildOptionsPanel(overlay, w);
  buildLevelSelect(overlay, w);
  buildTrophyScreen(overlay, w);

  // --- Colour theme ---
  const ThemedParts& themed = w.themed;
  for (UIImage* img : {themed.optionsPlate, themed.levelsPlate, themed.captionPill, themed.hintPlate, themed.skipPlate,
                       themed.restartPlate}) {
    theme.colorImgs.emplace_back(img);
  }
  for (UIImage* img : themed.images) theme.colorImgs.emplace_back(img);
  for (UIText* t : themed.texts) theme.text.emplace_back(t);

  // The hint panel, its notices and the daily reward calendar bind the frame's hint and skip buttons.
  buildHintsAndRewards(e, parts);
  return parts;
}

}  // namespace outwit::content
