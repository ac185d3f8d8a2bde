// Level 76: a party with balloons and a cake, and the birthday boy looking glum under the line
// "Get him in the party mood!". His party hat hangs far above, on a string whose tassel just shows
// at the top: swiping down lowers it (Level95Script) until it is on his head, and then he
// cheers and dances. Tapping him only makes him shrug it off.
#include <array>
#include <memory>
#include <string>

#include "levels/camera_lifts/camera_lifts.h"
#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/limits.h"

namespace outwit::content::levels {

namespace {
const Color kWall = Color::rgb(250, 232, 240);
const Color kFloor = Color::rgb(210, 170, 130);
const Color kTable = Color::rgb(160, 110, 70);
const Color kHatStripe = Color::rgb(255, 255, 255);
const Color kHatColour = Color::rgb(70, 120, 235);
const Color kPompom = Color::rgb(255, 210, 60);
const Color kString = Color::rgb(120, 120, 130);
constexpr float kHeadY = 0.0f;     // the middle of his face
constexpr float kFaceSize = 2.0f;
constexpr float kDrop = 7.05f;     // how far the hat has to come down

// The dance once the hat is on: a hop and a sway.
std::shared_ptr<AnimationClip> danceClip() {
  auto c = std::make_shared<AnimationClip>("Dance", WrapMode::Loop);
  c->localPosition(Axis::Y, Curve::smooth({{0, kHeadY}, {0.2f, kHeadY + 0.3f}, {0.4f, kHeadY}, {0.6f, kHeadY + 0.3f}, {0.8f, kHeadY}}));
  c->localEuler(Axis::Z, Curve::smooth({{0, -8}, {0.4f, 8}, {0.8f, -8}}));
  c->active(Curve::constant(1), "Cheer");
  return c;
}
}  // namespace

GameObject* level076(Engine& e) {
  Obj root = levelRoot(e, 76);
  prompt(root, "Get him in the party mood!").order(8);
  root.child("PromptPlate").at(0, area::kPromptY, 0.05f).rect(6.6f, 0.8f, palette::kBackdrop).order(7);
  Obj mark = checkmark(root, 2.2f, -2.2f, 1.0f);

  root.child("Wall").at(0, 0.9f, 0.6f).rect(7.0f, 5.8f, kWall).order(-6);
  root.child("Floor").at(0, -2.7f, 0.6f).rect(7.0f, 1.8f, kFloor).order(-5);
  root.child("Balloon").at(-2.5f, 2.1f, 0.5f).emoji(emoji::kBalloon, 1.1f).order(-4);
  root.child("Balloon2").at(2.6f, 1.8f, 0.5f).emoji(emoji::kBalloon, 0.9f).order(-4);
  root.child("Table").at(-1.9f, -1.9f, 0.5f).rect(2.0f, 0.2f, kTable).order(-4);
  root.child("Cake").at(-1.9f, -1.35f, 0.45f).emoji(emoji::kBirthdayCake, 1.0f).order(-3);
  Obj confetti = root.child("Party").inactive();
  confetti.child("Popper").at(2.0f, -1.0f, 0.4f).emoji(emoji::kPartyPopper, 1.1f);
  confetti.child("Sparkles").at(-1.0f, 1.7f, 0.4f).emoji(emoji::kSparkles, 0.9f);
  confetti.child("Confetti").at(1.1f, 1.9f, 0.4f).emoji(emoji::kConfettiBall, 0.9f);

  // The birthday boy: glum, then (hat on) cheering.
  Obj boy = root.child("BirthdayBoy").at(0.4f, kHeadY, 0.2f);
  Obj glum = boy.child("Glum").emoji(emoji::kNeutralFace, kFaceSize).order(1);
  boy.child("Cheer").emoji(emoji::kPartyingFace, kFaceSize).order(1).inactive();
  camera_lifts::wrongTap(boy);
  auto& moves = boy.add<CharacterAnimator>();
  moves.addState("Stand");
  moves.addState("Dance", danceClip());
  moves.addTransition({"*", "Dance", {AnimCondition::trigger("Dance")}});

  // The hat, far above his head, hanging from nothing; its string hangs down into the view.
  Obj hat = root.child("PartyHat").at(0, 0, 0.1f);
  const float hatY = kHeadY + kFaceSize * 0.5f + 0.35f + kDrop;
  auto stripe = material(kHatColour);
  Obj cone = hat.child("Cone").at(0.4f, hatY, 0);
  for (int i = 0; i < 6; ++i) {
    const float w = 1.1f - 0.17f * static_cast<float>(i);
    cone.child("Stripe" + std::to_string(i)).at(0, -0.5f + 0.18f * static_cast<float>(i), 0)
        .shape(Primitive::Box, {w, 0.18f, 0.02f}, i % 2 == 0 ? stripe : material(kHatStripe))
        .order(3);
  }
  cone.child("Pompom").at(0, 0.62f, 0).shape(Primitive::Sphere, {0.3f, 0.3f, 0.05f}, material(kPompom)).order(4);
  hat.child("String").at(0.4f, hatY - 3.0f, 0.01f).rect(0.04f, 5.0f, kString).order(2);
  hat.child("Tassel").at(0.4f, hatY - 5.55f, 0).shape(Primitive::Sphere, {0.26f, 0.26f, 0.05f}, material(kPompom)).order(3);
  hat.with<ObjectLimit>([](ObjectLimit& l) {
    l.minX = l.maxX = 0;
    l.minY = -kDrop - 0.5f;
    l.maxY = 0;
    l.minZ = l.maxZ = 0.1f;
  });

  root.sound().with<Level95Script>([&](Level95Script& s) {
    s.parentTrans = hat;
    s.m_animator = &moves;
    s.isPartyHat = true;
    s.thisMat = stripe;
    s.thisColor = Color::rgb(236, 70, 140);
    s.worldGO = glum;
    s.worldGO2 = hat;
    s.worldGO3 = confetti;
    s.audioSource = root.audio();
    s.clip = clips({"success"});
    s.checkmarkGO = mark;
  });
  return root;
}

}  // namespace outwit::content::levels
