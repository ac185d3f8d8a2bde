// Level 34: a drawbridge over a river with both halves raised and a car waiting to cross. Each
// half dips a little under one finger and springs back up; held down at both ends at once, with
// two fingers (Level3ScriptPart3), the bridge comes down and the car drives across.
#include <memory>
#include <vector>

#include "levels/hold_fingers/hold_fingers.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "toolkit/common.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(196, 226, 250);
const Color kBank = Color::rgb(120, 180, 90);
const Color kBankSide = Color::rgb(124, 100, 76);
const Color kWater = Color::rgb(70, 140, 210);
const Color kWave = Color::rgb(150, 200, 240);
const Color kDeck = Color::rgb(150, 96, 56);
const Color kRail = Color::rgb(96, 62, 36);
const Color kRoad = Color::rgb(110, 114, 126);

constexpr float kRoadY = -0.6f;
constexpr float kGap = 1.3f;       // the river runs from -kGap to kGap
constexpr float kRaised = 62.0f;   // degrees the halves stand up
constexpr float kHalf = kGap;      // each half spans half the river

// A half of the bridge coming down (sign: +1 the left half, -1 the right half).
std::shared_ptr<AnimationClip> lower(float sign) {
  auto c = std::make_shared<AnimationClip>("Lower");
  c->localEuler(Axis::Z, Curve::smooth({{0, sign * kRaised}, {0.6f, 0}}));
  return c;
}

// A half dipping under one finger and springing back.
std::shared_ptr<AnimationClip> dip(float sign) {
  auto c = std::make_shared<AnimationClip>("Dip");
  c->localEuler(Axis::Z, Curve::smooth({{0, sign * kRaised}, {0.12f, sign * (kRaised - 10)}, {0.35f, sign * kRaised}}));
  return c;
}

// The car drives across once the bridge is down.
std::shared_ptr<AnimationClip> drive() {
  auto c = std::make_shared<AnimationClip>("Drive");
  c->localPosition(Axis::X, Curve::smooth({{0, 2.3f}, {0.6f, 2.3f}, {2.2f, -2.3f}}));
  return c;
}
}  // namespace

GameObject* level034(Engine& e) {
  Obj root = levelRoot(e, 34);
  prompt(root, "Let the car cross!");
  Obj mark = checkmark(root, 0, 2.3f);

  root.child("Sky").at(0, 1.4f, 0.5f).rect(6.6f, 4.4f, kSky).order(-5);
  root.child("Cloud").at(-1.8f, 2.4f, 0.5f).emoji(emoji::kCloud, 1.0f).order(-4);
  root.child("Water").at(0, -2.2f, 0.5f).rect(6.6f, 3.2f, kWater).order(-4);
  for (int i = 0; i < 3; ++i) {
    root.child("Wave").at(-0.6f + 0.6f * static_cast<float>(i), -1.6f - 0.5f * static_cast<float>(i % 2), 0.5f)
        .rect(0.4f, 0.06f, kWave).order(-3);
  }
  for (float side : {-1.0f, 1.0f}) {
    const float mid = side * (kGap + 1.0f);
    Obj bank = root.child(side < 0 ? "BankLeft" : "BankRight");
    bank.child("Grass").at(mid, kRoadY - 0.15f, 0.4f).rect(2.0f, 0.3f, kBank).order(-2);
    bank.child("Side").at(mid, kRoadY - 1.6f, 0.4f).rect(2.0f, 2.6f, kBankSide).order(-2);
    bank.child("Road").at(mid, kRoadY - 0.05f, 0.35f).rect(2.0f, 0.1f, kRoad).order(-1);
  }

  // The two halves, hinged at the banks, standing up.
  Ref<Level3ScriptPart3> script;
  Obj halves[2] = {root.child("LeftEnd"), root.child("RightEnd")};
  for (int i = 0; i < 2; ++i) {
    const float sign = i == 0 ? 1.0f : -1.0f;
    Obj half = halves[i];
    half.at(-sign * kGap, kRoadY).turn(sign * kRaised);
    half.child("Deck").at(sign * kHalf * 0.5f, 0).rect(kHalf, 0.3f, kDeck).order(1);
    half.child("Rail").at(sign * kHalf * 0.5f, 0.2f).rect(kHalf, 0.08f, kRail).order(1);
    half.hitBox(0.05f).clip(lower(sign)).clip(dip(sign), false);
    half.sound();
  }

  // The car on the right bank, waiting.
  Obj car = root.child("Car").at(2.3f, kRoadY + 0.35f, 0.1f);
  car.emoji(emoji::kCar, 0.9f).order(3).clip(drive());

  root.sound().with<Level3ScriptPart3>([&](Level3ScriptPart3& s) {
    s.anim = {halves[0].player(), halves[1].player(), car.player()};
    s.audioSource = Ref(root.audio());
    s.clip = clips({"chime"});
    s.checkmarkGO = mark;
  });
  script = Ref(root.get<Level3ScriptPart3>());
  for (int i = 0; i < 2; ++i) {
    Obj half = halves[i];
    half.with<PressBinding>([&](PressBinding& b) {
      Ref<AnimationPlayer> player(half.player());
      Ref<AudioSource> source(half.audio());
      const std::vector<ClipPtr> click = clips({"click"});
      b.down = [script, player, source, click, i] {
        Level3ScriptPart3* s = script.get();
        if (!s || levelInputBlocked()) return;
        // Under one finger the half only dips; the second finger's press brings both down.
        if (s->successInt == 0) refs::play(player, "Dip");
        toolkit::playClip(source.get(), click, 0, 0.4f);
        if (i == 0) {
          s->ClickButtonDown1();
        } else {
          s->ClickButtonDown2();
        }
      };
      b.up = [script, i] {
        if (Level3ScriptPart3* s = script.get()) {
          if (i == 0) {
            s->ClickButtonUp1();
          } else {
            s->ClickButtonUp2();
          }
        }
      };
    });
  }
  return root;
}

}  // namespace outwit::content::levels
