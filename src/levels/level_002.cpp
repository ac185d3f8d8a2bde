// Level 2: a thinking face with a brain in its thought balloon, thinking too hard. The brain is
// the one thing a swipe slides sideways (Level2ScriptPart2); swiped off either side of the screen
// it meets a zone out there (CheckSuccess), and the face is relieved. A tap on the brain only
// makes it throb; a tap on the face buzzes.
#include <vector>

#include "levels/registry.h"
#include "levels/turntables/turntables.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {
const Color kWall = Color::rgb(236, 230, 250);
const Color kFloor = Color::rgb(206, 196, 232);

constexpr float kBrainY = 1.35f;
// Each zone begins this far beyond the screen's edge: the brain counts as gone once more than
// half of it is off the screen.
constexpr float kZoneFrom = area::kRight + 0.45f;
constexpr float kZoneWidth = 4.0f;

// Shown at success: the things it replaces go.
class HideOnEnable : public Component {
 public:
  std::vector<Ref<GameObject>> hide;
  void onEnable() override {
    for (const auto& h : hide) refs::setActive(h, false);
  }
};
}  // namespace

GameObject* level002(Engine& e) {
  Obj root = levelRoot(e, 2);
  prompt(root, "Stop thinking so hard!");
  Obj mark = checkmark(root, 2.1f, 2.7f);

  root.child("Wall").at(0, 0.6f, 0.5f).rect(7.0f, 5.8f, kWall).order(-3);
  root.child("Floor").at(0, -2.9f, 0.5f).rect(7.0f, 1.4f, kFloor).order(-2);

  // The face, thinking hard, and the relieved face that takes its place.
  Obj face = root.child("Face").at(0, -1.55f, 0.2f).emoji(emoji::kThinkingFace, 2.3f).order(1);
  face.hitBox().apply(toolkit::notThis({.tapsOnly = true}));
  Obj relieved = root.child("Relieved").at(0, -1.55f, 0.15f).emoji(emoji::kRelievedFace, 2.3f).order(2).inactive();
  Obj balloon = root.child("ThoughtBalloon").at(0.15f, kBrainY - 0.05f, 0.3f).emoji(emoji::kThoughtBalloon, 3.0f).order(0);

  // The brain in the balloon: a swipe anywhere slides it; a tap makes it throb.
  Obj brain = root.child("Brain").at(0.1f, kBrainY + 0.1f).emoji(emoji::kBrain, 1.4f).order(3);
  brain.hitBox().tag("Success").body(true, false).anim("CameraShake");
  brain.onTap([throb = Ref(brain.player()), &eng = e] {
    if (levelInputBlocked()) return;
    refs::play(throb.get(), "CameraShake");
    toolkit::pulse(eng, HapticKind::LightImpact);
  });

  // Off the screen, left and right: the brain arriving there is gone, and glides on out.
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    Obj away = root.child(side < 0 ? "GoneLeft" : "GoneRight").at(s * (kZoneFrom + kZoneWidth * 0.5f), kBrainY, 0);
    Obj target = root.child(side < 0 ? "FarLeft" : "FarRight").at(s * 9.0f, kBrainY + 0.1f, 0);
    away.zone(kZoneWidth, 4.0f, 2.0f).sound().with<CheckSuccess>([&](CheckSuccess& c) {
      c.checkmarkGO = mark;
      c.playSound = true;
      c.audioSource = Ref(away.audio());
      c.clip = clips({"whoosh"});
      c.activateGO = true;
      c.go = relieved;
      c.moveTowardsOBJ = true;
      c.moveTrans = brain;
      c.target = target;
      c.speed = 6.0f;
    });
  }
  // The relieved face hides the thinking one; the empty balloon goes with the brain.
  relieved.with<HideOnEnable>([&](HideOnEnable& h) { h.hide = {Ref<GameObject>(face), Ref<GameObject>(balloon)}; });

  root.with<Level2ScriptPart2>([&](Level2ScriptPart2& s) { s.EZPOOL = brain; });
  return root;
}

}  // namespace outwit::content::levels
