// Level 79: a girl waves at a boy across the park, but he is bent over his phone. From so far
// away he cannot see her: she has to be brought close to him first. Then a wave button shows,
// and it takes five waves before he looks up and waves back (CheckSuccessLv91).
#include <initializer_list>
#include <memory>

#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(204, 234, 250);
const Color kGrass = Color::rgb(138, 204, 96);
const Color kPath = Color::rgb(232, 214, 176);
const Color kBench = Color::rgb(168, 108, 60);
const Color kBenchLeg = Color::rgb(90, 96, 110);

constexpr float kGroundY = -1.9f;

// A clip that shows exactly the listed children of a character (the others named are hidden).
AnimationClip& show(AnimationClip& c, std::initializer_list<const char*> on, std::initializer_list<const char*> off) {
  for (const char* p : on) c.active(Curve::constant(1), p);
  for (const char* p : off) c.active(Curve::constant(0), p);
  return c;
}

// The boy: bent over his phone, shrugging once at the start, glancing up at each wave, and at
// last waving back with hearts over him.
CharacterAnimator& boyMoves(Obj& boy) {
  auto idle = std::make_shared<AnimationClip>("Phone", WrapMode::Loop);
  show(*idle, {"Bent", "Phone"}, {"Shrugging", "Eyes", "Waving", "Hearts"});
  idle->localPosition(Axis::Y, Curve::smooth({{0, 0}, {1.0f, -0.04f}, {2.0f, 0}}), "Bent");

  auto shrug = std::make_shared<AnimationClip>("Shrug");
  show(*shrug, {"Shrugging"}, {"Bent", "Phone", "Eyes", "Waving", "Hearts"});
  shrug->localPosition(Axis::Y, Curve::smooth({{0, 0}, {0.3f, 0.12f}, {0.6f, 0}, {1.2f, 0}}), "Shrugging");

  auto glance = std::make_shared<AnimationClip>("Glance");
  show(*glance, {"Bent", "Phone", "Eyes"}, {"Shrugging", "Waving", "Hearts"});
  glance->localPosition(Axis::Y, Curve::smooth({{0, 0}, {0.15f, 0.15f}, {0.6f, 0}}), "Bent");
  glance->uniformScale(Curve::smooth({{0, 0.6f}, {0.2f, 1.0f}, {0.6f, 1.0f}}), "Eyes");

  auto wave = std::make_shared<AnimationClip>("WaveBack", WrapMode::Loop);
  show(*wave, {"Waving", "Hearts"}, {"Bent", "Phone", "Shrugging", "Eyes"});
  wave->localEuler(Axis::Z, Curve::smooth({{0, -6}, {0.3f, 6}, {0.6f, -6}}), "Waving");
  wave->localPosition(Axis::Y, Curve::smooth({{0, 1.55f}, {0.3f, 1.75f}, {0.6f, 1.55f}}), "Hearts");

  auto& a = boy.add<CharacterAnimator>();
  a.addState("Idle", idle);
  a.addState("Shrug", shrug);
  a.addState("Pickup", glance);
  a.addState("Wave", wave);
  a.addTransition({"*", "Wave", {AnimCondition::trigger("Wave")}});
  a.addTransition({"Idle", "Shrug", {AnimCondition::trigger("Shrug")}});
  a.addTransition({"Shrug", "Idle", {}, 1.0f});
  a.addTransition({"Idle", "Pickup", {AnimCondition::trigger("Pickup")}});
  a.addTransition({"Shrug", "Pickup", {AnimCondition::trigger("Pickup")}});
  a.addTransition({"Pickup", "Idle", {}, 1.0f});
  return a;
}

// The girl: waving all along, dancing once he waves back.
CharacterAnimator& girlMoves(Obj& girl) {
  auto idle = std::make_shared<AnimationClip>("Stand");
  show(*idle, {"Pose"}, {"Dancer"});
  auto wave = std::make_shared<AnimationClip>("Wave", WrapMode::Loop);
  show(*wave, {"Pose"}, {"Dancer"});
  wave->localEuler(Axis::Z, Curve::smooth({{0, -7}, {0.3f, 7}, {0.6f, -7}}), "Pose");
  auto dance = std::make_shared<AnimationClip>("Dance", WrapMode::Loop);
  show(*dance, {"Dancer"}, {"Pose"});
  dance->localPosition(Axis::Y, Curve::smooth({{0, 0.3f}, {0.2f, 0.55f}, {0.4f, 0.3f}, {0.6f, 0.55f}, {0.8f, 0.3f}}),
                       "Dancer");
  dance->localEuler(Axis::Z, Curve::smooth({{0, -10}, {0.4f, 10}, {0.8f, -10}}), "Dancer");

  auto& a = girl.add<CharacterAnimator>();
  a.addState("Idle", idle);
  a.addState("Wave", wave);
  a.addState("Dance", dance);
  a.addTransition({"*", "Dance", {AnimCondition::trigger("Dance")}});
  a.addTransition({"Idle", "Wave", {AnimCondition::isTrue("Wave")}});
  return a;
}
}  // namespace

GameObject* level079(Engine& e) {
  Obj root = levelRoot(e, 79);
  prompt(root, "Get his attention!");
  Obj mark = checkmark(root, 1.25f, 2.55f, 1.2f);

  // The park: sky, a tree, the lawn and a path; the lawn holds the girl up.
  root.child("Sky").at(0, 0.85f, 0.5f).rect(7.2f, 5.6f, kSky).order(-3);
  root.child("Cloud").at(2.3f, 2.75f, 0.5f).emoji(emoji::kCloud, 1.0f).order(-2);
  root.child("Tree").at(-0.2f, 0.25f, 0.45f).emoji(emoji::kDeciduousTree, 2.6f).order(-2);
  root.child("Lawn")
      .at(0, kGroundY - 0.85f, 0.5f)
      .rect(7.2f, 1.7f, kGrass)
      .order(-2)
      .box({7.2f, 0.4f, 3.0f}, {0, 0.65f, -0.5f});
  root.child("Path").at(0, kGroundY - 0.95f, 0.45f).rect(7.2f, 0.5f, kPath).order(-1);

  // The boy on a bench on the right, lost in his phone. Close to him is on his bench: the bench as
  // drawn is the zone the girl has to reach.
  Obj bench = root.child("NearBoy").at(1.95f, kGroundY + 0.55f, 0.3f);
  bench.child("Back").at(0, 0.75f).rect(2.1f, 0.16f, kBench).order(0);
  bench.child("Seat").rect(2.3f, 0.18f, kBench).order(3);
  bench.child("LegLeft").at(-0.9f, -0.3f).rect(0.12f, 0.5f, kBenchLeg).order(3);
  bench.child("LegRight").at(0.9f, -0.3f).rect(0.12f, 0.5f, kBenchLeg).order(3);
  Obj boy = root.child("Boy").at(1.95f, kGroundY + 1.35f, 0.2f);
  boy.child("Bent").emoji(emoji::kManBowing, 1.9f).order(2);
  boy.child("Phone").at(-0.35f, -0.45f, -0.05f).turn(-20).emoji(emoji::kMobilePhone, 0.55f).order(4);
  boy.child("Shrugging").emoji(emoji::kManShrugging, 1.9f).order(2).inactive();
  boy.child("Waving").emoji(emoji::kManRaisingHand, 1.9f).order(2).inactive();
  boy.child("Eyes").at(0, 1.25f, -0.05f).emoji(emoji::kEyes, 0.6f).order(4).inactive();
  boy.child("Hearts").at(0, 1.55f, -0.05f).emoji(emoji::kTwoHearts, 0.8f).order(4).inactive();
  CharacterAnimator& boyAnim = boyMoves(boy);

  // The girl far off on the left: she can be picked up and set down again.
  Obj girl = root.child("Girl").at(-2.1f, kGroundY + 1.0f, -0.1f);
  girl.child("Pose").emoji(emoji::kWomanRaisingHand, 2.0f).order(5);
  girl.child("Dancer").at(0, 0.3f, 0).emoji(emoji::kDancer, 2.5f).order(5).inactive();
  CharacterAnimator& girlAnim = girlMoves(girl);
  girl.hitBox().tag("Success").apply(toolkit::draggable({.freezeRot = true}));
  girl.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);

  // The wave button, shown once she stands close to him.
  Obj button =
      root.child("WaveButton").at(-1.5f, 2.3f, -0.3f).rect(1.45f, 0.9f, palette::kThemes[3]).order(20).inactive();
  button.child("EndLeft")
      .at(-0.72f, 0, 0.01f)
      .shape(Primitive::Sphere, {0.9f, 0.9f, 0.02f}, palette::kThemes[3])
      .order(20);
  button.child("EndRight")
      .at(0.72f, 0, 0.01f)
      .shape(Primitive::Sphere, {0.9f, 0.9f, 0.02f}, palette::kThemes[3])
      .order(20);
  button.child("Hand").at(-0.68f, 0, -0.05f).emoji(emoji::kWavingHand, 0.6f).order(21);
  button.child("Label").at(0.32f, 0, -0.05f).text("Wave!", 0.4f, palette::kWhite).order(21);
  button.hitBox();

  Obj near = bench;
  near.hitZone().sound();
  near.with<CheckSuccessLv91>([&](CheckSuccessLv91& c) {
    c.checkmarkGO = mark;
    c.buttonGO = button;
    c.audioSource = Ref(near.audio());
    c.clip = clips({"success", "whoosh"});  // 0: he waves back, 1: each wave
    c.playSound = true;
    c.playAnim = true;
    c.m_animator = Ref(&girlAnim);
    c.m_animator2 = Ref(&boyAnim);
  });
  auto* check = near.get<CheckSuccessLv91>();
  button.onTap([wave = Ref(check)] {
    if (CheckSuccessLv91* c = wave.get()) c->Wave();
  });
  return root;
}

}  // namespace outwit::content::levels
