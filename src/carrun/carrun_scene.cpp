// The car-run scene: the world (camera rig, track, car), the controller and the components in
// their creation order, the HUD around the run, the options panel the puzzle game shares, and
// the level-complete panel.
#include <algorithm>
#include <string>

#include "carrun/car_drive.h"
#include "carrun/carrun_build.h"
#include "carrun/carrun_keys.h"
#include "carrun/carrun_panels.h"
#include "carrun/cars.h"
#include "carrun/coins.h"
#include "carrun/game_manager.h"
#include "carrun/garage_script.h"
#include "carrun/spawn_manager.h"
#include "carrun/track.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"
#include "platform/store/store.h"
#include "puzzle/buttons_script.h"
#include "puzzle/options_panel.h"
#include "shared/colour_theme.h"
#include "shared/palette.h"

namespace outwit::content {

namespace {

// Plays when GameManager::onCreate asks for it by the name given here, so the two strings must
// stay equal. Every curve ends at 0, which leaves the camera in the pose the scene gave it. With
// the scene's tilt of 27 degrees, the swoop starts at 27 + 28 = 55 and eases back to 27 by 1.3 s.
AnimationClip cameraStartClip() {
  // The camera swoops down from high in front of the car to its place behind it.
  AnimationClip c("CameraStartAnim001");
  c.localPositionOffset(Axis::Y, Curve::smooth({{0, 4.0f}, {1.3f, 0}}));
  c.localPositionOffset(Axis::Z, Curve::smooth({{0, 9.0f}, {1.3f, 0}}));
  c.localEulerOffset(Axis::X, Curve::smooth({{0, 28}, {1.3f, 0}}));
  return c;
}

// The three axes share their key times, so height and width trade off in step: at 0.08 s the body
// is 0.72 high but 1.14 wide and 1.1 long, at 0.2 s it overshoots the other way, and at 0.34 s it
// is back to 1. A curve that ended elsewhere would leave the car misshapen for the rest of the
// run.
AnimationClip landingSquashClip() {
  AnimationClip c("CarLandSquash");
  c.localScale(Axis::Y, Curve::smooth({{0, 1}, {0.08f, 0.72f}, {0.2f, 1.12f}, {0.34f, 1}}));
  c.localScale(Axis::X, Curve::smooth({{0, 1}, {0.08f, 1.14f}, {0.2f, 0.95f}, {0.34f, 1}}));
  c.localScale(Axis::Z, Curve::smooth({{0, 1}, {0.08f, 1.1f}, {0.2f, 0.96f}, {0.34f, 1}}));
  return c;
}

// Sets the pitch itself rather than an offset, so it needs an object whose resting pitch is 0. It
// goes one way to -14 degrees, swings past level to 6 and ends at 0.
AnimationClip hopClip() {
  AnimationClip c("CarHop");
  c.localEuler(Axis::X, Curve::smooth({{0, 0}, {0.12f, -14}, {0.55f, 6}, {0.8f, 0}}));
  return c;
}

// GameManager::LandingEnum plays this by name. The 1.08 at half a second is a small overshoot
// before the trees settle at full height.
AnimationClip sceneryUpClip() {
  // The trees spring up from the fields as the level opens.
  AnimationClip c("TerrainUpAnim000");
  c.localScale(Axis::Y, Curve::smooth({{0, 0.01f}, {0.5f, 1.08f}, {0.7f, 1}}));
  return c;
}

}  // namespace

// Creates the objects first and wires them afterwards, because many of them point at each other.
// The level is read once here, and car speed and hazard pace are fixed from it, so a new level
// takes effect only when the scene is built again.
void buildCarRunScene(Engine& e) {
  RenderFacility& rf = e.facility<RenderFacility>();
  rf.groundY = 0;
  auto sky = std::make_shared<Sky>();
  sky->top = Color::rgb(86, 150, 230);
  sky->horizon = Color::rgb(200, 228, 250);
  sky->bottom = Color::rgb(200, 228, 250);
  rf.setSky(sky);

  // The start-up scene stores level 1 for a fresh save, but this scene can also be built directly.
  // The floor keeps the speed and pace calculations at level 1 or above; the stored value itself
  // is put right by GameManager::onCreate.
  const int level = std::max(1, e.store().getInt(carrun::kLevel));

  // --- Camera rig: follows the car; the camera itself swoops in and shakes on a crash ---
  GameObject& rig = e.createObject("CameraRig");
  auto& follow = rig.add<CameraFollow>();
  // The camera hangs under the rig so that two movements can add up: CameraFollow works on the
  // rig, while clips move the camera relative to it. On a single object they would compete for the
  // same position.
  GameObject& camObj = e.createObject("Main Camera", &rig);
  camObj.setTag("MainCamera");
  camObj.setLocalEuler({27, 0, 0});
  auto& cam = camObj.add<Camera>();
  cam.projection = Camera::Projection::Perspective;
  cam.fieldOfView = 60;
  cam.clear = Camera::Clear::Sky;
  cam.farClip = 90;
  auto& camAnim = camObj.add<AnimationPlayer>();
  camAnim.addClip(cameraStartClip());

  // --- Components, in the order they are created ---
  GameObject& gmObj = e.createObject("GameManager");
  auto& gmAudio = gmObj.add<AudioSource>();
  auto& gm = gmObj.add<GameManager>();

  GameObject& garageObj = e.createObject("Garage");
  auto& garage = garageObj.add<GarageScript>();

  GameObject& counterObj = e.createObject("CoinCount");
  auto& coinCount = counterObj.add<CoinCountScript>();
  auto& coinAudio = counterObj.add<AudioSource>();

  GameObject& menusObj = e.createObject("Menus");
  auto& menusAudio = menusObj.add<AudioSource>();
  auto& buttons = menusObj.add<ButtonsScript>();
  buttons.pressSource = &menusAudio;
  buttons.pressClip = AudioClips::get("click");

  GameObject& themeObj = e.createObject("Theme");
  auto& theme = themeObj.add<SpawnColors>();
  theme.colors.assign(palette::kThemes.begin(), palette::kThemes.end());
  theme.colorKey = std::string(carrun::kLevelColors);
  theme.blackColor = palette::kBlack;
  theme.whiteColor = palette::kWhite;

  // --- The track ---
  TrackWiring wiring;
  wiring.coinCount = &coinCount;
  wiring.coinSource = &coinAudio;
  wiring.pace = hazardPaceFor(level);
  wiring.railPaint = Material::make(Color::rgb(245, 246, 250));
  wiring.fieldPaint = Material::make(palette::kThemes[0]);
  // Registering the material with the theme lets the fields take the run's colour; palette theme 0
  // is just the colour they start with.
  theme.colorMaterials.push_back(wiring.fieldPaint);

  GameObject& trackObj = e.createObject("Track");
  GameObject& finishLine = buildTrackBase(e, trackObj, wiring);
  finishLine.add<FinishLine>().gameManager = &gm;
  GameObject& scenery = e.createObject("Scenery");
  // The trees get a parent of their own so that one clip can raise them together without
  // stretching the road. That parent is left at the origin, so scaling its height makes them grow
  // out of ground level 0.
  for (GameObject* tree : trackObj.children()) {
    if (tree->name() == "Tree") tree->setParent(&scenery, true);
  }
  auto& sceneryAnim = scenery.add<AnimationPlayer>();
  sceneryAnim.addClip(sceneryUpClip());

  GameObject& spawnerObj = e.createObject("ObstacleSpawner");
  auto& spawner = spawnerObj.add<SpawnManager>();
  TrackTemplates templates = trackTemplates(wiring);
  spawner.bgTrans01 = templates.slot1;
  spawner.bgTrans02 = templates.slot2;
  spawner.bgTrans03 = templates.slot3;
  spawner.bgTrans04 = templates.slot4;
  // Array index 0 to 3 becomes "Slot1" to "Slot4", the same counting from 1 that the stored
  // obstacle keys use.
  for (int i = 0; i < 4; ++i) {
    spawner.transformGO[static_cast<std::size_t>(i)] = &e.createObject("Slot" + std::to_string(i + 1), &trackObj);
  }
  for (GameObject* line : buildCoinLines(e, trackObj, wiring)) spawner.linesGO.emplace_back(line);

  // --- The car: dropped onto the start of the track by the landing sequence ---
  GameObject& car = e.createObject("Car");
  car.setTag(CarDrive::kCarTag);
  // The wheels reach kCarHalfHeight below the car's middle, so the car starts with them at 0.92 -
  // 0.3 = 0.62 above height 0.
  car.setPosition({0, 0.92f, track::kStartZ});
  auto& body = car.add<RigidBody>(1.0f);
  // Kinematic and without gravity, the car hangs in place until GameManager::LandingEnum switches
  // both settings. Otherwise it would start falling as soon as the physics ran, ahead of the
  // landing dust and sound.
  body.setKinematic(true);
  body.setUseGravity(false);
  car.add<BoxCollider>(Vec3(1.1f, 2 * kCarHalfHeight, 2.0f));
  auto& carAudio = car.add<AudioSource>();
  auto& drive = car.add<CarDrive>();
  drive.body = &body;
  drive.speed = carSpeedFor(level);
  drive.halfHeight = kCarHalfHeight;
  drive.audioSource = &carAudio;
  drive.clips = {AudioClips::get("whoosh"), AudioClips::get("blast"), AudioClips::get("fail"), AudioClips::get("success")};
  drive.cameraShake = &camAnim;

  // The visible car is nested by job: Car carries the physics, CarBody the landing squash, CarTilt
  // the hop and CarShell the mesh and wheels. The squash and the hop can then overlap without
  // overwriting each other, and neither touches the transform that the rigid body moves.
  GameObject& carBody = e.createObject("CarBody", &car);
  auto& squash = carBody.add<AnimationPlayer>();
  squash.addClip(landingSquashClip());
  GameObject& carTilt = e.createObject("CarTilt", &carBody);
  auto& hop = carTilt.add<AnimationPlayer>();
  hop.addClip(hopClip());
  drive.jumpAnim = &hop;
  drive.carVisual = &carBody;
  GameObject& shell = e.createObject("CarShell", &carTilt);
  auto& shellRenderer = shell.add<MeshRenderer>();
  shellRenderer.castShadows = ShadowMode::On;
  std::vector<GameObject*> wheels;
  // The position in this list is the car's number. All the sets are built now but inactive, so
  // changing car only means switching sets on and off.
  for (int n = 0; n < carrun::kCarsForSale; ++n) wheels.push_back(&buildWheelSet(e, shell, n));

  GameObject& dust = e.createObject("LandingDust", &car);
  dust.setLocalPosition({0, -kCarHalfHeight, 0});
  auto& dustPs = dust.add<ParticleSystem>(ParticleSystem::Preset::Smoke);
  dustPs.settings.burst = 14;
  dustPs.settings.lifetime = {0.35f, 0.6f};
  dustPs.settings.size = {0.25f, 0.45f};
  // With no steady rate, the dust is a single puff of 14 particles each time GameManager plays it.
  dustPs.settings.rate = 0;
  dustPs.settings.duration = 0.1f;
  dustPs.settings.emitBox = {0.6f, 0.05f, 0.9f};
  dustPs.settings.colors = {Color::rgb(235, 230, 220, 200)};
  GameObject& wreck = e.createObject("CrashBurst", &car);
  auto& wreckPs = wreck.add<ParticleSystem>(ParticleSystem::Preset::Sparks);
  wreckPs.settings.burst = 90;
  wreckPs.settings.spread = 180;
  wreckPs.settings.speed = {3, 8};
  wreckPs.settings.colors = {carLooks()[0].body, Color::rgb(255, 200, 60), Color::rgb(60, 60, 66)};
  drive.crashParticles = &wreckPs;
  GameObject& confetti = e.createObject("FinishConfetti", &car);
  // Being a child of the car, the burst opens 3.5 above it and 6 ahead of it wherever the run
  // ends.
  confetti.setLocalPosition({0, 3.5f, 6});
  auto& confettiPs = confetti.add<ParticleSystem>(ParticleSystem::Preset::Confetti);
  confettiPs.settings.burst = 160;
  confettiPs.settings.emitBox = {3, 0.2f, 1};
  drive.finishParticles = &confettiPs;

  follow.target = &car;

  gm.carRB = &body;
  gm.particles = &dustPs;
  gm.camAnim = &camAnim;
  gm.terrainAnim001 = &sceneryAnim;
  gm.carScaleAnim = &squash;
  gm.audioSource = &gmAudio;
  gm.clips = {AudioClips::get("thud")};
  // The order matters: GameManager plays entries 0 to 2 with the first, second and third star, and
  // entry 3 as the extra fanfare when all three are earned.
  gm.starClips = {AudioClips::get("star1"), AudioClips::get("star2"), AudioClips::get("star3"), AudioClips::get("success")};

  // --- The interface ---
  CarRunWiring w{e, gm, buttons, coinCount, drive, theme, level, garage, shellRenderer, wheels, {}, {}};
  ui::UiNode hud = ui::canvas(e, "HudCanvas", 10);
  buildRunHud(hud, w);
  ui::UiNode overlay = ui::canvas(e, "OverlayCanvas", 20);
  buildCarLevelComplete(overlay, w);
  buildOptionsPanel(overlay, buttons);
  buildGarage(e, w, garage, hud.object());

  // This has to come after the builders above: before them the lists of themed plates and texts
  // are still empty, and nothing would be recoloured.
  for (UIImage* img : w.themed) theme.colorImgs.emplace_back(img);
  for (UIText* t : w.themedTexts) theme.text.emplace_back(t);
}

}  // namespace outwit::content
