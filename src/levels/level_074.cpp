// Level 74: a boy waves a rose at a girl who only shrugs. No present wins her over: the word
// "impressed" of the prompt does. Let go on her, she is impressed, and the two of them dance.
// The rose given to her only buzzes and goes back to the table; the word let go on the boy, or
// carried over her and let go elsewhere, does nothing for her.
#include <memory>

#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(250, 224, 196);
const Color kFrame = Color::rgb(150, 100, 64);
const Color kNight = Color::rgb(52, 62, 110);
const Color kFloor = Color::rgb(176, 122, 84);
const Color kTableTop = Color::rgb(120, 78, 48);
const Color kTableCloth = Color::rgb(232, 84, 84);

// The clips of one character: its own pose ("Pose") and, for the dance, the dancing picture
// ("Dancer") in place of the standing one ("Pose/Look"). `hide` names what else the dance puts
// away (the girl's "Meh." bubble).
std::shared_ptr<AnimationClip> waveClip() {
  auto c = std::make_shared<AnimationClip>("Wave", WrapMode::Loop);
  c->localEuler(Axis::Z, Curve::smooth({{0, -6}, {0.35f, 6}, {0.7f, -6}}), "Pose");
  return c;
}

std::shared_ptr<AnimationClip> shrugClip() {
  auto c = std::make_shared<AnimationClip>("Shrug", WrapMode::Loop);
  c->localPosition(Axis::Y, Curve::smooth({{0, 0}, {0.25f, 0.12f}, {0.5f, 0}, {1.6f, 0}}), "Pose");
  c->localScale(Axis::Y, Curve::smooth({{0, 1}, {0.25f, 1.05f}, {0.5f, 1}, {1.6f, 1}}), "Pose");
  return c;
}

std::shared_ptr<AnimationClip> danceClip(const char* hide) {
  auto c = std::make_shared<AnimationClip>("Dance", WrapMode::Loop);
  c->active(Curve::constant(0), "Pose");
  c->active(Curve::constant(1), "Dancer");
  if (hide) c->active(Curve::constant(0), hide);
  c->localPosition(Axis::Y, Curve::smooth({{0, 0.2f}, {0.2f, 0.5f}, {0.4f, 0.2f}, {0.6f, 0.5f}, {0.8f, 0.2f}}),
                   "Dancer");
  c->localEuler(Axis::Z, Curve::smooth({{0, -10}, {0.4f, 10}, {0.8f, -10}}), "Dancer");
  return c;
}

// A dancer: its standing pose and its dance, switched by the character animator the success
// check drives.
Obj character(Obj& root, const char* name, float x, const char* standing, const char* dancing, float size) {
  Obj who = root.child(name).at(x, -0.75f, 0.2f);
  who.child("Pose").child("Look").emoji(standing, size).order(2);
  who.child("Dancer").at(0, 0.2f, -0.3f).emoji(dancing, size).order(8).inactive();
  return who;
}
}  // namespace

GameObject* level074(Engine& e) {
  Obj root = levelRoot(e, 74);
  PromptParts line = promptWithWord(root, "Make her ", "impressed", "!", "Impressed");
  Obj mark = checkmark(root, 0, 2.45f, 1.2f);

  // A date at a cafe table, on a warm evening.
  root.child("Wall").at(0, 0.7f, 0.5f).rect(7.2f, 5.4f, kWall).order(-3);
  Obj window = root.child("Window").at(0, 2.05f, 0.45f);
  window.child("Frame").rect(2.2f, 1.5f, kFrame).order(-2);
  window.child("Night").at(0, 0, -0.01f).rect(2.0f, 1.3f, kNight).order(-2);
  window.child("Moon").at(0.5f, 0.25f, -0.02f).emoji(emoji::kCrescentMoon, 0.5f).order(-1);
  window.child("Star").at(-0.55f, -0.2f, -0.02f).emoji(emoji::kStar, 0.3f).order(-1);
  root.child("Floor").at(0, -2.85f, 0.5f).rect(7.2f, 1.9f, kFloor).order(-2);
  Obj table = root.child("Table").at(0, -2.15f, -0.1f);
  table.child("Top").rect(4.6f, 0.22f, kTableTop).order(5);
  table.child("Cloth").at(0, -0.62f, 0.01f).rect(4.3f, 1.05f, kTableCloth).order(5);
  table.child("CupLeft").at(-0.75f, 0.38f).emoji(emoji::kHotBeverage, 0.6f).order(6);
  table.child("CupRight").at(0.85f, 0.38f).emoji(emoji::kHotBeverage, 0.6f).order(6);

  // The boy waves and waves; the rose in front of him is his idea of a present.
  Obj boy = character(root, "Boy", -1.55f, emoji::kManRaisingHand, emoji::kManDancing, 2.6f);
  boy.hitBox().apply(toolkit::notThis({.answersDrops = true}));
  auto& boyMoves = boy.add<CharacterAnimator>();
  boyMoves.addState("Idle");
  boyMoves.addState("Wave", waveClip());
  boyMoves.addState("Dance", danceClip(nullptr));
  boyMoves.addTransition({"Idle", "Wave", {AnimCondition::isTrue("Wave")}});
  boyMoves.addTransition({"*", "Dance", {AnimCondition::trigger("Dance")}});

  Obj rose = root.child("Rose").at(-0.1f, -1.75f, -0.2f).emoji(emoji::kRose, 0.8f).order(7);
  rose.hitBox().apply(toolkit::draggable({.dontUseGravity = true})).apply(toolkit::notThis({.slideBack = true}));

  // The girl, not impressed at all; her zone takes the word.
  Obj girl = character(root, "Girl", 1.55f, emoji::kWomanShrugging, emoji::kDancer, 2.6f);
  Obj bubble = girl.child("Bubble").at(-0.2f, 2.05f, 0.1f);
  bubble.child("Rim").shape(Primitive::Sphere, {1.5f, 0.86f, 0.02f}, palette::kInk).order(3);
  bubble.child("Fill").at(0, 0, -0.02f).shape(Primitive::Sphere, {1.4f, 0.76f, 0.02f}, palette::kPaper).order(3);
  bubble.child("Tail")
      .at(0.25f, -0.55f, -0.02f)
      .shape(Primitive::Sphere, {0.22f, 0.22f, 0.02f}, palette::kPaper)
      .order(3);
  bubble.child("Meh").at(0, 0, -0.05f).text("Meh.", 0.38f, palette::kInk).order(4);
  auto& girlMoves = girl.add<CharacterAnimator>();
  girlMoves.addState("Idle");
  girlMoves.addState("Shrug", shrugClip());
  girlMoves.addState("Dance", danceClip("Bubble"));
  girlMoves.addTransition({"Idle", "Shrug", {AnimCondition::trigger("Shrug")}});
  girlMoves.addTransition({"*", "Dance", {AnimCondition::trigger("Dance")}});

  // What the dance brings: notes and sparkles over the pair.
  Obj party = root.child("Party").at(0, 0.9f, 0.1f).inactive();
  party.child("Notes").at(-0.2f, 0.3f).emoji(emoji::kMusicalNotes, 1.0f).order(3);
  party.child("SparklesLeft").at(-2.5f, 1.0f).emoji(emoji::kSparkles, 0.7f).order(3);
  party.child("SparklesRight").at(2.6f, 0.8f).emoji(emoji::kSparkles, 0.7f).order(3);
  Obj confetti = party.child("Confetti").at(0, 1.8f, -0.3f).particles(ParticleSystem::Preset::Confetti);

  Obj spot = root.child("WordSpot").at(1.55f, 1.35f, -0.3f);
  girl.hitZone().sound().with<CheckSuccessLv92>([&](CheckSuccessLv92& c) {
    c.checkRelease = true;  // she is impressed by the word given to her, not by one passing by
    c.checkmarkGO = mark;
    c.audioSource = Ref(girl.audio());
    c.clip = clips({"success"});
    c.playAnim = true;
    c.m_animator = Ref(&boyMoves);
    c.m_animator2 = Ref(&girlMoves);
    c.activateGO = true;
    c.go = party;
    c.secondaryParticles = Ref(confetti.particleSystem());
    c.moveTowardsOBJ = true;  // the word settles over her head
    c.moveTrans = line.word;
    c.target = spot;
    c.speed = 4.0f;
  });

  // The word itself: picked up out of the prompt, floating where it is left.
  line.word.wordBox().tag("Success").order(6).apply(toolkit::draggable({.dontUseGravity = true}));
  return root;
}

}  // namespace outwit::content::levels
