// Level 73: a pudding on a plate with a cherry on top, standing stiff. Tapping the pudding or the
// cherry only nudges it; shaking the phone sets the pudding wobbling (Level86Script swaps the still
// pudding for the wobbling one, which solves it) and shakes the cherry off (Level85Script).
#include <memory>

#include "levels/device_motion/device_motion.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/physics/rigid_body.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {
const Color kWall = Color::rgb(255, 234, 240);
const Color kTable = Color::rgb(168, 112, 76);
const Color kTableTop = Color::rgb(196, 138, 96);

constexpr float kTableTopY = -1.6f;
constexpr float kJellySize = 2.6f;
// The picture's own plate ends about 0.4 of its height below its middle: it stands on the table.
constexpr float kJellyY = kTableTopY + kJellySize * 0.4f;
constexpr float kJellyTop = kJellySize * 0.34f;  // the top of the pudding, above its middle

// The wobble: the jelly squashes and stretches, leaning from side to side.
std::shared_ptr<AnimationClip> wobble() {
  auto c = std::make_shared<AnimationClip>("JellyWobble", WrapMode::Loop);
  c->localScale(Axis::X, Curve::smooth({{0, 1}, {0.18f, 1.12f}, {0.36f, 0.92f}, {0.54f, 1}}), "Picture");
  c->localScale(Axis::Y, Curve::smooth({{0, 1}, {0.18f, 0.88f}, {0.36f, 1.08f}, {0.54f, 1}}), "Picture");
  c->localEuler(Axis::Z, Curve::smooth({{0, 0}, {0.14f, 6}, {0.41f, -6}, {0.54f, 0}}), "Picture");
  return c;
}
}  // namespace

GameObject* level073(Engine& e) {
  Obj root = levelRoot(e, 73);
  prompt(root, "Is the pudding set yet?");
  Obj mark = checkmark(root, 2.0f, 2.5f);

  root.child("Wall").at(0, 0.9f, 0.5f).rect(6.6f, 5.0f, kWall).order(-4);
  root.child("Table").at(0, kTableTopY - 1.0f, 0.5f).rect(6.6f, 2.0f, kTable).order(-3);
  root.child("TableTop").at(0, kTableTopY - 0.1f, 0.5f).rect(6.6f, 0.25f, kTableTop).order(-2)
      .box({6.6f, 0.4f, 3.0f}, {0, 0, -0.5f});

  // The jelly, stiff, and its wobbling double, hidden until the shake.
  Obj still = root.child("Jelly").at(0, kJellyY);
  still.child("Picture").emoji(emoji::kCustard, kJellySize).order(2);
  still.hitBox().apply(toolkit::notThis());
  Obj wobbling = root.child("WobblingJelly").at(0, kJellyY).inactive();
  wobbling.child("Picture").at(0, -kJellySize * 0.5f).child("Pudding").at(0, kJellySize * 0.5f).emoji(emoji::kCustard, kJellySize).order(2);
  wobbling.clip(wobble());
  wobbling.player()->setPlayOnEnable(true);
  // The wobbling jelly's slippery top: the cherry slides off it.
  wobbling.child("Slope").at(0.2f, kJellyTop - 0.1f).turn(-25).box(1.6f, 0.2f, 1.0f);

  // The cherry on top.
  Obj cherry = root.child("Cherry").at(0.05f, kJellyY + kJellyTop + 0.28f, -0.1f);
  cherry.emoji(emoji::kCherries, 0.7f).order(4);
  cherry.hitSphere().body(true, false).apply(toolkit::notThis());
  cherry.rigidBody()->setConstraints(FreezePositionZ);
  cherry.sound().with<Level85Script>([&](Level85Script& s) {
    s.rb = cherry.rigidBody();
    s.audioSource = Ref(cherry.audio());
    s.clip = clips({"pop"});
  });

  root.sound().with<Level86Script>([&](Level86Script& s) {
    s.thisGO2 = still;
    s.thisGO = wobbling;
    s.audioSource = Ref(root.audio());
    s.clip = clips({"whoosh"});
    s.checkmarkGO = mark;
  });
  return root;
}

}  // namespace outwit::content::levels
