// Level 57: a snowy mountain far away, two friends shrugging on its top. There is no path to
// climb: a swipe up brings the mountain towards the viewer (Level92Script), past the clouds, until
// its top is right in front of them; the friends then wave and dance. A swipe down only backs
// away, and the mountain itself just shrugs off a tap.
#include <memory>

#include "levels/registry.h"
#include "levels/swipe_scrolls/scene.h"
#include "levels/swipe_scrolls/swipe_scrolls.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(168, 214, 244);
const Color kValley = Color::rgb(122, 184, 96);
const Color kPath = Color::rgb(206, 178, 130);
const Color kSignWood = Color::rgb(150, 100, 60);

// The top of the mountain, deep in the picture, level with the viewer's eye.
constexpr float kTopZ = 30.0f;
constexpr float kTopY = 0.0f;
// Arrived: the top at world z 0. The script watches the marker reach z -19, so it sits that much
// nearer than the top.
constexpr float kMarkerZ = Level92Script::kTopZ + kTopZ;

std::shared_ptr<AnimationClip> shrugClip() {
  auto c = std::make_shared<AnimationClip>("Shrug", WrapMode::Loop);
  c->localPosition(Axis::Y, Curve::smooth({{0, 0}, {0.25f, 0.1f}, {0.5f, 0}, {1.4f, 0}}), "Pose");
  return c;
}

std::shared_ptr<AnimationClip> waveClip() {
  auto c = std::make_shared<AnimationClip>("Wave", WrapMode::Loop);
  c->active(Curve::constant(0), "Pose");
  c->active(Curve::constant(1), "Cheer");
  c->localEuler(Axis::Z, Curve::smooth({{0, -8}, {0.3f, 8}, {0.6f, -8}}), "Cheer");
  return c;
}

std::shared_ptr<AnimationClip> danceClip() {
  auto c = std::make_shared<AnimationClip>("Dance", WrapMode::Loop);
  c->active(Curve::constant(0), "Pose");
  c->active(Curve::constant(1), "Cheer");
  c->localPosition(Axis::Y, Curve::smooth({{0, 0}, {0.2f, 0.25f}, {0.4f, 0}}), "Cheer");
  return c;
}

// A friend on the top: shrugging while no one comes, cheering once someone arrives.
Obj friendOnTop(Obj& top, const char* name, float x, const char* shrugging, const char* cheering) {
  Obj who = top.child(name).at(x, 0.75f, -0.1f);
  who.child("Pose").emoji(shrugging, 1.3f).order(-2);
  who.child("Cheer").emoji(cheering, 1.3f).order(-2).inactive();
  return who;
}

}  // namespace

GameObject* level057(Engine& e) {
  Obj root = levelRoot(e, 57);
  swipe::promptOnBand(root, "Get to the mountain top!");
  Obj mark = checkmark(root, 0, 2.3f, 1.2f).order(swipe::kMarkOrder);

  // The whole landscape, slid by the swipe.
  Obj land = root.child("Landscape");
  land.child("Sky").at(0, 8, 70).rect(120, 70, kSky).order(-12);
  land.child("Valley").at(0, -11, 10).euler({90, 0, 0}).rect(80, 60, kValley).order(-11);
  land.child("Path").at(0, -10.99f, 10).euler({90, 0, 0}).rect(1.6f, 60, kPath).order(-10);
  land.child("FarMountainLeft").at(-14, -6, kTopZ + 14).emoji(emoji::kMountain, 11).order(-9);
  land.child("FarMountainRight").at(15, -7, kTopZ + 10).emoji(emoji::kMountain, 10).order(-9);

  // Clouds and birds on the way up, each at its own depth.
  land.child("Cloud1").at(-1.6f, 1.4f, 2).emoji(emoji::kCloudPlain, 1.6f).order(-4);
  land.child("Cloud2").at(1.9f, -1.2f, 9).emoji(emoji::kCloudPlain, 2.0f).order(-5);
  land.child("Cloud3").at(-2.8f, -2.4f, 16).emoji(emoji::kCloudPlain, 2.6f).order(-6);
  land.child("Cloud4").at(3.4f, 2.6f, 22).emoji(emoji::kCloudPlain, 3.0f).order(-7);


  // The mountain, its top level with the eye: coming closer, the top stays in the middle of the
  // view while the mountain grows round it.
  Obj mountain = land.child("Mountain").at(0, kTopY - 3.7f, kTopZ + 0.5f);
  mountain.emoji(emoji::kSnowCappedMountain, 12).order(-8);
  mountain.hitBox().apply(toolkit::notThis());

  Obj top = land.child("Top").at(0, kTopY, kTopZ);
  top.child("Flag").at(0.05f, 1.0f, 0.05f).emoji(emoji::kTriangularFlag, 1.1f).order(-3);
  Obj him = friendOnTop(top, "FriendLeft", -0.75f, emoji::kManShrugging, emoji::kManDancing);
  Obj her = friendOnTop(top, "FriendRight", 0.75f, emoji::kWomanShrugging, emoji::kWomanRaisingHand);
  auto& himMoves = him.add<CharacterAnimator>();
  himMoves.addState("Idle");
  himMoves.addState("Shrug", shrugClip());
  himMoves.addState("Dance", danceClip());
  himMoves.addTransition({"Idle", "Shrug", {AnimCondition::isTrue("Shrug")}});
  himMoves.addTransition({"*", "Dance", {AnimCondition::trigger("Dance")}});
  auto& herMoves = her.add<CharacterAnimator>();
  herMoves.addState("Idle");
  herMoves.addState("Shrug", shrugClip());
  herMoves.addState("Wave", waveClip());
  herMoves.addTransition({"Idle", "Shrug", {AnimCondition::trigger("Shrug")}});
  herMoves.addTransition({"*", "Wave", {AnimCondition::trigger("Wave")}});

  // The foot of the climb, by the viewer: the signpost.
  Obj sign = land.child("Signpost").at(1.9f, -2.6f, -1.0f);
  sign.child("Post").at(0, -0.2f, 0.02f).rect(0.14f, 1.3f, kSignWood).order(-2);
  sign.child("Board").at(0, 0.45f).rect(1.5f, 0.55f, kSignWood).order(-2);
  sign.child("Words").at(0, 0.45f, -0.02f).text("TOP 3 km", 0.28f, palette::kWhite).order(-1);

  Obj marker = land.child("TopMarker").at(0, 0, kMarkerZ);

  root.sound().with<Level92Script>([&](Level92Script& s) {
    s.EZPOOL = land;
    s.templeGO = marker;
    s.m_animator = Ref(&himMoves);
    s.m_animator2 = Ref(&herMoves);
    s.checkmarkGO = mark;
    s.audioSource = Ref(root.audio());
    s.clip = clips({"success"});
  });
  return root;
}

}  // namespace outwit::content::levels
