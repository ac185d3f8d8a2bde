// Level 20: a statue on an island far out across the harbour, too small to make out, and the
// prompt asks for its torch to be lit. A swipe up brings it across the water (Level51Script)
// until it stands right there: "Statue of Liberty!"; then a tap on it lights the torch. Tapped
// while it is still far away, it only shrugs the tap off.
#include <memory>

#include "levels/registry.h"
#include "levels/swipe_scrolls/scene.h"
#include "levels/swipe_scrolls/swipe_scrolls.h"

#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/render/effects.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(176, 216, 246);
const Color kSea = Color::rgb(70, 140, 200);
const Color kIsland = Color::rgb(126, 180, 100);
const Color kPier = Color::rgb(150, 106, 70);
const Color kQuestion = Color::rgb(70, 70, 90);

constexpr float kSeaY = -3.0f;
constexpr float kStatueZ = 40.0f;
constexpr float kStatueHeight = 5.0f;
// Reached: the statue one unit behind the touch plane. The script watches the marker reach z -19.
constexpr float kReachedZ = 1.0f;
constexpr float kMarkerZ = Level51Script::kStatueZ + (kStatueZ - kReachedZ);

// The statue, recognised: it stands up a little taller for a moment.
std::shared_ptr<AnimationClip> towerClip() {
  auto c = std::make_shared<AnimationClip>("StatueReached");
  c->uniformScaleOffset(Curve::smooth({{0, 1}, {0.3f, 1.08f}, {0.7f, 1}}));
  return c;
}

}  // namespace

GameObject* level020(Engine& e) {
  Obj root = levelRoot(e, 20);
  swipe::promptOnBand(root, "Light the torch!");
  Obj mark = checkmark(root, 1.9f, 1.9f, 1.1f).order(swipe::kMarkOrder);

  // The question, over the picture, and the line from it down to the faraway statue.
  Obj question = root.child("Question").at(0, 2.6f, -0.5f).text("What is that?", 0.36f, kQuestion).order(swipe::kPromptOrder);
  Obj line = root.child("Line").at(0, 1.55f, -0.4f).rect(0.05f, 1.5f, kQuestion).order(swipe::kPromptOrder);

  // The harbour, the sea and the island: the swipe slides it all.
  Obj bay = root.child("Harbour");
  bay.child("Sky").at(0, 10, 90).rect(160, 90, kSky).order(-12);
  bay.child("Sea").at(0, kSeaY, 30).euler({90, 0, 0}).rect(120, 100, kSea).order(-11);
  bay.child("Sun").at(-18, 16, 85).emoji(emoji::kSun, 8).order(-11);
  bay.child("Island").at(0, kSeaY + 0.01f, kStatueZ).euler({90, 0, 0}).rect(5, 4, kIsland).order(-10);
  bay.child("Waves1").at(-2.4f, kSeaY + 0.3f, 6).emoji(emoji::kWaterWave, 0.9f).order(-8);
  bay.child("Waves2").at(2.6f, kSeaY + 0.3f, 14).emoji(emoji::kWaterWave, 1.1f).order(-9);
  bay.child("Waves3").at(-4.0f, kSeaY + 0.3f, 24).emoji(emoji::kWaterWave, 1.4f).order(-9);
  bay.child("Boat").at(5, kSeaY + 0.6f, 28).emoji(emoji::kSailboat, 2.2f).order(-9);
  bay.child("Cloud1").at(-2.2f, 3.2f, 18).emoji(emoji::kCloudPlain, 3).order(-10);
  bay.child("Cloud2").at(4.5f, 5.0f, 34).emoji(emoji::kCloudPlain, 4).order(-10);
  // The pier the viewer stands on.
  bay.child("Pier").at(0, kSeaY + 0.02f, -6).euler({90, 0, 0}).rect(3.0f, 8, kPier).order(-7);

  // The statue on its island; the flame waits on the torch.
  Obj statue = bay.child("Statue").at(0, kSeaY + kStatueHeight * 0.5f, kStatueZ);
  statue.emoji(emoji::kStatueOfLiberty, kStatueHeight).order(-6).clip(towerClip());
  const Ref<AnimationPlayer> tower = statue.player();
  Obj flame = statue.child("Flame").at(-1.6f, 2.1f, -0.05f);
  flame.particles(ParticleSystem::Preset::Sparks, [](ParticleSystem::Settings& s) {
    s.loop = true;
    s.rate = 90;
    s.speed = {0.5f, 1.1f};
    s.spread = 20;
    s.gravity = {0, 0.8f, 0};
    s.size = {0.18f, 0.34f};
    s.growth = 0.3f;
    s.lifetime = {0.4f, 0.8f};
    s.colors = {Color::rgb(255, 210, 60), Color::rgb(255, 140, 30), Color::rgb(240, 70, 30)};
  });
  statue.hitBox().apply(toolkit::notThis());
  statue.get<NotThis>()->setEnabled(false);  // it answers only the taps the script ignores

  Obj marker = bay.child("StatueMarker").at(0, 0, kMarkerZ);

  Level51Script* script = nullptr;
  root.sound().with<Level51Script>([&](Level51Script& s) {
    s.EZPOOL = bay;
    s.templeGO = marker;
    s.txt = Ref<Component>(question.textRenderer());
    s.lineGO = line;
    s.towerAnim = tower;
    s.particles = Ref(flame.particleSystem());
    s.checkmarkGO = mark;
    s.audioSource = Ref(root.audio());
    s.clip = clips({"whoosh", "success", "chime"});
    script = &s;
  });
  statue.onTap([script, shrug = Ref(statue.get<NotThis>())] {
    if (levelInputBlocked()) return;
    if (script->flameBool) {
      script->TurnOnFlame();
    } else if (NotThis* n = shrug.get()) {
      markStarted();
      n->answer(true);
    }
  });
  return root;
}

}  // namespace outwit::content::levels
