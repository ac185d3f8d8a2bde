// Level 32: a baking tray with nine empty spots under the question "Which cookie is missing?".
// There is no one answer: every spot tapped gets its cookie (Level58Script), in any order, and
// with the ninth the question turns into "Nevermind lol" and the oven opens. A spot already filled
// takes no second cookie; the oven only wobbles.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/render/renderers.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(246, 232, 214);
const Color kTray = Color::rgb(150, 156, 170);
const Color kTrayRim = Color::rgb(110, 116, 130);
const Color kSpot = Color::rgb(196, 200, 212);
const Color kOven = Color::rgb(60, 64, 76);
const Color kDoor = Color::rgb(90, 96, 110);
const Color kGlass = Color::rgb(240, 150, 60);

constexpr int kSpots = 9;

// Fill every empty spot: each counts once, and the ninth ends it.
class Level58Script : public Component {
 public:
  // --- Template ---
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;                      // 0: a cookie, 1: all filled
  std::array<Ref<GameObject>, kSpots> objects{};  // each spot's filling, inactive at the start
  Ref<TextRenderer> txt;                          // the question
  Ref<AnimationPlayer> drawerAnim;

  // --- Code ---
  int addInt = 0;
  std::array<bool, kSpots> useOnce{};

  void onCreate() override { addInt = 0; }

  // Bound to spots 1 to 9.
  void Object1() { fill(0); }
  void Object2() { fill(1); }
  void Object3() { fill(2); }
  void Object4() { fill(3); }
  void Object5() { fill(4); }
  void Object6() { fill(5); }
  void Object7() { fill(6); }
  void Object8() { fill(7); }
  void Object9() { fill(8); }

  // Spot n (0-8).
  void fill(std::size_t n) {
    if (n >= useOnce.size() || useOnce[n] || levelInputBlocked()) return;
    useOnce[n] = true;
    addInt += 1;
    refs::setActive(objects[n], true);
    toolkit::playClip(audioSource.get(), clip, 0, 0.7f);
    toolkit::pulse(engine(), HapticKind::MediumImpact);
    markStarted();
    if (addInt == kSpots) {
      solveLevel(checkmarkGO);
      if (TextRenderer* t = txt.get()) t->text = "Nevermind lol";
      refs::play(drawerAnim);
      toolkit::playClip(audioSource.get(), clip, 1, 0.35f);
    }
  }
};

// The oven door drops open.
std::shared_ptr<AnimationClip> ovenOpens() {
  auto c = std::make_shared<AnimationClip>("DoorOpen");
  c->localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.5f, -0.55f}}));
  c->localScale(Axis::Y, Curve::smooth({{0, 1}, {0.5f, 0.25f}}));
  return c;
}

}  // namespace

GameObject* level032(Engine& e) {
  Obj root = levelRoot(e, 32);
  Obj question = prompt(root, "Which cookie is missing?");
  Obj mark = checkmark(root, 2.5f, 2.9f);

  root.child("Wall").at(0, 0.4f, 0.6f).rect(7.2f, 7.6f, kWall).order(-4);

  // The oven below the tray, its door shut: a tap only wobbles it.
  Obj oven = root.child("Oven").at(0, -2.55f, 0.3f).rect(4.6f, 1.6f, kOven).order(0);
  Obj door = oven.child("Door").at(0, 0, -0.02f).rect(4.0f, 1.1f, kDoor).order(1);
  door.child("Window").at(0, 0, -0.01f).rect(2.8f, 0.6f, kGlass).order(2);
  door.clip(ovenOpens());
  oven.hitBox().apply(toolkit::notThis());

  // The tray: nine spots, three by three.
  Obj tray = root.child("Tray").at(0, 0.55f, 0.2f).rect(5.2f, 4.4f, kTrayRim).order(1);
  tray.child("Inside").at(0, 0, -0.01f).rect(4.9f, 4.1f, kTray).order(2);
  tray.sound();
  auto& s = tray.add<Level58Script>();
  s.checkmarkGO = mark;
  s.audioSource = Ref(tray.audio());
  s.clip = clips({"pop", "success"});
  s.txt = Ref(question.textRenderer());
  s.drawerAnim = door.player();
  Level58Script* script = &s;
  for (int i = 0; i < kSpots; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const float x = -1.55f + 1.55f * static_cast<float>(i % 3);
    const float y = 0.55f + 1.35f - 1.35f * static_cast<float>(i / 3);
    Obj spot = root.child("Spot" + std::to_string(i + 1))
                   .at(x, y, 0)
                   .shape(Primitive::Sphere, {1.1f, 1.1f, 0.05f}, kSpot)
                   .order(3);
    Obj cookie = spot.child("Cookie").at(0, 0, -0.05f).emoji(emoji::kCookie, 1.05f).order(4).inactive();
    spot.hitBox();
    s.objects[k] = cookie;
    spot.onTap([o = Ref(script), k] {
      Level58Script* c = o.get();
      if (!c) return;
      using Op = void (Level58Script::*)();
      static constexpr std::array<Op, kSpots> ops = {&Level58Script::Object1, &Level58Script::Object2,
                                                     &Level58Script::Object3, &Level58Script::Object4,
                                                     &Level58Script::Object5, &Level58Script::Object6,
                                                     &Level58Script::Object7, &Level58Script::Object8,
                                                     &Level58Script::Object9};
      (c->*ops[k])();
    });
  }
  return root;
}

}  // namespace outwit::content::levels
