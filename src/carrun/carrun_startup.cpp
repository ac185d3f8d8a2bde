/*
 * Defines the car run's build and its first scene, which shows a splash while the music starts and
 * the ads are set up. CarRunInit prepares the frame rate and the save, then runs a timed sequence
 * that shows the banner and loads the run scene. The sequence goes by the clock alone and does not
 * wait for the ad service to answer.
 */
#include "carrun/carrun_startup.h"

#include "carrun/carrun_build.h"
#include "carrun/carrun_keys.h"
#include "platform/ads/ads.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/render/render_facility.h"
#include "platform/store/store.h"
#include "shared/emoji.h"
#include "shared/music.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"

namespace outwit {

void CarRunInit::onCreate() {
  engine().setTargetFrameRate(60);
  engine().setVSync(false);
  Store& store = engine().store();
  if (store.getInt(carrun::kLevel) < 1) store.setInt(carrun::kLevel, 1);
}

void CarRunInit::onEnable() {
  // Enabling the component again must not start a second countdown, which would load the run scene
  // twice.
  if (begun_) return;
  begun_ = true;
  startSequence(StartUp(), "StartUp");
}

// Both callbacks are empty, so success and failure alike leave the start-up to carry on.
void CarRunInit::onFirstActive() { engine().facility<AdsService>().initialise([] {}, [](const std::string&) {}); }

Sequence CarRunInit::StartUp() {
  co_await seconds(0.9f);
  engine().facility<AdsService>().showBanner(BannerPosition::BottomCenter);
  co_await seconds(0.1f);
  // Scene 1 is the run scene by its place in carRunBuild's list; the waits before it add up to 0.9
  // + 0.1 = 1 second.
  engine().loadScene(1);
}

}  // namespace outwit

namespace outwit::content {

void buildCarRunStartup(Engine& e) {
  e.facility<RenderFacility>();
  e.createObject("CarRunInit").add<CarRunInit>();

  GameObject& music = e.createObject("Music");
  music.setTag("MusicTag");
  auto& source = music.add<AudioSource>(AudioClips::get("music"));
  source.setLoop(true);
  source.setVolume(0.18f);
  music.add<DontDeleteMusic>().mainSource = &source;

  ui::UiNode canvas = ui::canvas(e, "SplashCanvas", 0);
  canvas.child("SplashBackground").fill().panel(palette::kThemes[3]);
  canvas.child("SplashCar").at({0.5f, 0.5f}, {420, 420}, {0, 220}).picture(emoji::kRacingCar);
  auto& title = canvas.child("SplashTitle").at({0.5f, 0.5f}, {1000, 220}, {0, -60}).label("Car Run", 180, palette::kWhite, true);
  title.style.shadowOffset = {0, -10};
  title.style.shadowColor = Color::rgb(60, 10, 20, 90);
  canvas.child("SplashTagline")
      .at({0.5f, 0.5f}, {1000, 90}, {0, -210})
      .label("Grab the coins, dodge the slicers", 50, Color::rgb(255, 236, 236));
}

Build carRunBuild() {
  Build b;
  b.mode = "carrun";
  b.saveFile = "outwit-carrun.db";
  // The order of these two entries fixes the scene numbers: the engine's loadScene(1) calls depend
  // on the run scene being second.
  b.scenes.push_back({kCarRunStartupName, buildCarRunStartup});
  b.scenes.push_back({kCarRunSceneName, buildCarRunScene});
  return b;
}

}  // namespace outwit::content
