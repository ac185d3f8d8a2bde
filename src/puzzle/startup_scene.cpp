/*
 * Builds the first scene: an InitOptions object, a looping music source and a splash canvas with a
 * bobbing mascot, title, tagline and three pulsing dots. The caller's Splash supplies the tagline
 * and, if it has one, the mascot's picture. Both animations are looping clips that start when
 * their object is enabled, so nothing here has to step them.
 */
#include "puzzle/startup_scene.h"

#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/render/render_facility.h"
#include "puzzle/init_options.h"
#include "shared/emoji.h"
#include "shared/music.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"

namespace outwit::content {

namespace {

// The splash's mascot bobs gently while the game loads.
AnimationClip bobClip() {
  AnimationClip c("SplashBob", WrapMode::Loop);
  // Both curves end on the value they start with, so the loop repeats without a jump.
  c.localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.5f, 26}, {1.0f, 0}}));
  c.localEulerOffset(Axis::Z, Curve::smooth({{0, 0}, {0.25f, 4}, {0.75f, -4}, {1.0f, 0}}));
  return c;
}

// Gives each dot an alpha channel of its own, running 0.15 s behind the one before. Dot1 starts to
// brighten at 0.25 s, peaks at 0.45 s and is dim again at 0.65 s; Dot2 is done at 0.8 s, still
// inside the 1 s loop.
AnimationClip dotsClip() {
  AnimationClip c("SplashDots", WrapMode::Loop);
  for (int i = 0; i < 3; ++i) {
    const float t = 0.15f * static_cast<float>(i);
    c.floatChannel("alpha", Curve::smooth({{0, 0.25f}, {t + 0.1f, 0.25f}, {t + 0.3f, 1}, {t + 0.5f, 0.25f}, {1.0f, 0.25f}}),
                   "Dot" + std::to_string(i));
  }
  return c;
}

}  // namespace

void buildStartupScene(Engine& e, const Splash& splash) {
  e.facility<RenderFacility>();

  GameObject& init = e.createObject("InitOptions");
  init.add<InitOptions>();

  GameObject& music = e.createObject("Music");
  music.setTag("MusicTag");
  auto& source = music.add<AudioSource>(AudioClips::get("music"));
  source.setLoop(true);
  // Background level: the effects sit a good 12 dB over it (tests/game/mix_test.cpp).
  source.setVolume(0.18f);
  music.add<DontDeleteMusic>().mainSource = &source;

  ui::UiNode canvas = ui::canvas(e, "SplashCanvas", 0);
  canvas.child("SplashBackground").fill().panel(palette::kThemes[0]);

  ui::UiNode mascot = canvas.child("SplashMascot").at({0.5f, 0.5f}, {360, 360}, {0, 260});
  mascot.anim().addClip(bobClip());
  mascot->get<AnimationPlayer>()->setPlayOnEnable(true);
  // Without a picture the mascot is put together from two: a smaller face laid over a brain.
  if (splash.picture.empty()) {
    mascot.child("SplashBrain").at({0.5f, 0.5f}, {360, 360}, {0, 40}).picture(emoji::kBrain);
    mascot.child("SplashFace").at({0.5f, 0.5f}, {176, 176}, {0, -8}).picture(emoji::kNerdFace);
  } else {
    mascot.child("SplashPicture").at({0.5f, 0.5f}, {320, 320}, {0, 20}).picture(splash.picture);
  }

  auto& title = canvas.child("SplashTitle").at({0.5f, 0.5f}, {1000, 220}, {0, -40}).label("Outwit", 190, palette::kWhite, true);
  title.style.shadowOffset = {0, -10};
  title.style.shadowColor = Color::rgb(20, 24, 60, 90);
  canvas.child("SplashTagline")
      .at({0.5f, 0.5f}, {1000, 90}, {0, -190})
      .label(splash.tagline, 46, Color::rgb(235, 238, 255));

  ui::UiNode dots = canvas.child("SplashDots").at({0.5f, 0.5f}, {240, 60}, {0, -420});
  dots.anim().addClip(dotsClip());
  dots->get<AnimationPlayer>()->setPlayOnEnable(true);
  for (int i = 0; i < 3; ++i) {
    // The names must match the channel targets in dotsClip, or the dots would not pulse. The
    // offsets come out as -80, 0 and 80.
    ui::UiNode d = dots.child("Dot" + std::to_string(i)).at({0.5f, 0.5f}, {44, 44}, {static_cast<float>(i - 1) * 80, 0});
    d.group();
    d.panel(palette::kWhite, 22).raycastTarget = false;
  }
}

}  // namespace outwit::content
