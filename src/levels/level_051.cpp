// Level 51: a dark room and a dead lamp. The answer is the frame's hint button, the one with the
// bulb on it: it lights the lamp (Level92ScriptPart2) instead of opening the hint panel, so the
// rating stays at three stars. Pulling the lamp's cord only makes it swing.
#include "levels/level_051.h"

#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/feedback.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kRoom = Color::rgb(27, 31, 52);
const Color kRoomFloor = Color::rgb(38, 43, 68);
const Color kCord = Color::rgb(120, 126, 150);
const Color kShade = Color::rgb(84, 92, 124);
const Color kLampOff = Color::rgb(58, 62, 80);
const Color kLampOn = Color::rgb(255, 214, 64);
const Color kGlow = Color::rgb(255, 236, 150);
const Color kLitRoom = Color::rgb(255, 244, 214);
const Color kLitFloor = Color::rgb(232, 208, 166);
}  // namespace

GameObject* level051(Engine& e) {
  Obj root = levelRoot(e, 51);
  root.tag("LevelScript");
  prompt(root, "So dark in here... any bright ideas?", 0.36f);

  // The room, a shade darker at the floor.
  root.child("Room").at(0, -0.1f, 0.6f).rect(6.5f, 6.4f, kRoom);
  root.child("RoomFloor").at(0, -2.55f, 0.55f).rect(6.5f, 1.5f, kRoomFloor);
  root.child("Bed").at(-1.5f, -2.1f, 0.4f).emoji(emoji::kBed, 1.7f).tint(Color::rgb(110, 116, 150));
  root.child("Plant").at(2.15f, -2.05f, 0.4f).emoji(emoji::kPottedPlant, 1.3f).tint(Color::rgb(110, 116, 150));
  root.child("Eyes").at(0.45f, -0.9f, 0.4f).emoji(emoji::kEyes, 0.55f);

  // The lamp hangs on a cord from the ceiling; a tap on the cord only swings it.
  Obj lamp = root.child("Lamp").at(0, 1.6f, 0.2f);
  lamp.child("Cord").at(0, 0.85f, 0.05f).rect(0.07f, 1.2f, kCord);
  lamp.child("Shade").at(0, 0.2f, 0).rect(1.3f, 0.5f, kShade);
  lamp.child("ShadeRim").at(0, -0.05f, -0.01f).rect(1.6f, 0.12f, kShade);
  auto lightMat = material(kLampOff);
  lamp.child("Bulb").at(0, -0.38f, 0.02f).shape(Primitive::Sphere, {0.66f, 0.66f, 0.05f}, lightMat);
  lamp.hitBox().apply(toolkit::notThis());

  // The light: the room lit up warm, a halo round the bulb, and who was sitting in the dark.
  Obj glow = root.child("Glow").inactive();
  glow.child("LitRoom").at(0, -0.1f, 0.58f).rect(6.5f, 6.4f, kLitRoom);
  glow.child("LitFloor").at(0, -2.55f, 0.54f).rect(6.5f, 1.5f, kLitFloor);
  glow.child("Halo").at(0, 1.22f, 0.3f).shape(Primitive::Sphere, {2.3f, 2.3f, 0.02f}, material(kGlow));
  glow.child("Cat").at(0.72f, -1.12f, 0.35f).emoji(emoji::kCat, 1.4f);
  glow.child("SparkleLeft").at(-1.35f, 1.8f, 0.1f).emoji(emoji::kSparkles, 0.6f);
  glow.child("SparkleRight").at(1.3f, 0.9f, 0.1f).emoji(emoji::kSparkles, 0.45f);

  Obj mark = checkmark(root, 2.2f, 2.45f);
  root.sound().with<Level92ScriptPart2>([&](Level92ScriptPart2& s) {
    s.checkmarkGO = mark;
    s.lightMat = lightMat;
    s.blackColor = kLampOff;
    s.yellowColor = kLampOn;
    s.lightGO = glow;
    s.audioSource = root.audio();
    s.clip = clips({"click"});
  });
  return root;
}

}  // namespace outwit::content::levels

namespace outwit {

// --- the lamp of the hint button

void Level92ScriptPart2::onCreate() {
  InterfaceAnswer::onCreate();
  if (lightMat) lightMat->color = blackColor;
}

void Level92ScriptPart2::Finish() {
  refs::setActive(lightGO, true);
  fadeLamp(yellowColor, kLightFadeSeconds);
  solveLevel(checkmarkGO);
  startSequence(FlickerEnum(), "FlickerEnum");
  startFlagClear();
  feedback::playOneShot(audioSource.get(), toolkit::clipAt(clip, 0), kSwitchVolume);
}

Sequence Level92ScriptPart2::FlickerEnum() {
  feedback::pulse(engine(), HapticKind::MediumImpact);
  co_await seconds(kFlickerPause);
  for (int flash = 0; flash < kFlashes; ++flash) {
    if (flash > 0) co_await seconds(kFlashGap);
    if (lightMat) lightMat->color = blackColor;
    fadeLamp(yellowColor, kFlashGap);
    feedback::pulse(engine(), HapticKind::MediumImpact);
  }
}

void Level92ScriptPart2::fadeLamp(Color to, float secs) {
  if (!lightMat) return;
  stopSequence(std::string_view("LampFadeEnum"));
  startSequence(LampFadeEnum(lightMat->color, to, secs), "LampFadeEnum");
}

Sequence Level92ScriptPart2::LampFadeEnum(Color from, Color to, float secs) {
  const double start = engine().time().time;
  for (;;) {
    co_await nextFrame();
    if (!lightMat) co_return;
    const float t = static_cast<float>(engine().time().time - start);
    if (t >= secs) {
      lightMat->color = to;
      co_return;
    }
    lightMat->color = lerp(from, to, t / secs);
  }
}

}  // namespace outwit
