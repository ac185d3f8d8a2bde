/*
 * Assembles a two-scene build and supplies its first scene. build() stores a closure around
 * buildStartup(); when that closure runs, it lays out the splash, starts the music object and adds
 * a component holding the mode's first values. One second after that component first becomes
 * active, its sequence loads scene 1, the game scene passed to build().
 */
#include "botmatch/startup.h"

#include <utility>

#include "platform/audio/audio.h"
#include "platform/core/sequence.h"
#include "platform/render/render_facility.h"
#include "shared/music.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"

namespace outwit::botmatch {

namespace {

// Writes the first values as soon as it is made, then loads the game scene a second later.
class BotMatchStartUp : public Component {
 public:
  FirstValues firstValues;
  void onCreate() override {
    engine().setTargetFrameRate(60);
    engine().setVSync(false);
    // Calling an empty std::function throws, so a mode without first values skips the call.
    if (firstValues) firstValues(engine().store());
  }
  void onFirstActive() override { startSequence(StartUp(), "StartUp"); }

 private:
  Sequence StartUp() {
    co_await seconds(1);
    engine().loadScene(1);
  }
};

void buildStartup(Engine& e, const Splash& splash, const FirstValues& firstValues) {
  e.facility<RenderFacility>();
  e.setTimeScale(1);
  GameObject& init = e.createObject("StartUp");
  init.add<BotMatchStartUp>().firstValues = firstValues;

  GameObject& music = e.createObject("Music");
  music.setTag("MusicTag");
  auto& source = music.add<AudioSource>(AudioClips::get("music"));
  source.setLoop(true);
  source.setVolume(0.18f);
  music.add<DontDeleteMusic>().mainSource = &source;

  ui::UiNode canvas = ui::canvas(e, "SplashCanvas", 0);
  canvas.child("SplashBackground").fill().panel(splash.background);
  canvas.child("SplashPicture").at({0.5f, 0.5f}, {360, 360}, {0, 260}).picture(splash.picture);
  auto& title = canvas.child("SplashTitle").at({0.5f, 0.5f}, {1000, 200}, {0, -40}).label(splash.title, 150, palette::kWhite, true);
  title.style.shadowOffset = {0, -8};
  title.style.shadowColor = Color::rgb(20, 24, 60, 90);
  canvas.child("SplashTagline").at({0.5f, 0.5f}, {1000, 90}, {0, -180}).label(splash.tagline, 46, Color::rgb(235, 238, 255));
}

}  // namespace

Build build(std::string mode, std::string saveFile, Splash splash, FirstValues firstValues, SceneBuilder gameScene) {
  Build b;
  b.mode = std::move(mode);
  b.saveFile = std::move(saveFile);
  // The closure copies both values because build()'s parameters are gone by the time the scene is
  // built. The order of these pushes sets the scene indices: StartUp() and the alias both rely on
  // the game being at 1.
  b.scenes.push_back({"Startup", [splash, firstValues](Engine& e) { buildStartup(e, splash, firstValues); }});
  b.scenes.push_back({"Game", std::move(gameScene)});
  b.aliases["Scene01"] = 1;
  return b;
}

}  // namespace outwit::botmatch
