/*
 * Builds the snowy scene as a tree of objects: a fixed sky under the root and, next to it, one
 * landscape object that carries everything else. A single loop makes the four trees and stores
 * each one's two pictures and animation player in the script under the same index, so index 3 is
 * the hidden tree in all of those arrays. The trees are returned in that order.
 */
#include "levels/turntables/winter_landscape.h"

#include <array>
#include <memory>
#include <string>

#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::turntables {

namespace {

const Color kSky = Color::rgb(196, 214, 236);
const Color kSnow = Color::rgb(246, 249, 255);
const Color kSnowShade = Color::rgb(222, 232, 246);
const Color kFrosted = Color{0.8f, 0.88f, 1.0f, 0.45f};  // a snowy tree: pale under its frost

// The hills, snow, snowman and trees take their heights from this value and move together when it
// changes; the clouds do not.
constexpr float kGround = -1.6f;

// The hidden tree's shakes: a small one at the first tap, a bigger one at the second.
std::shared_ptr<AnimationClip> shake(const char* name, float degrees) {
  auto c = std::make_shared<AnimationClip>(name);
  // With 14 degrees the tree swings to 14, -14 and 7, and is upright again after 0.45 s.
  c->localEulerOffset(Axis::Z, Curve::smooth({{0, 0}, {0.08f, degrees}, {0.2f, -degrees}, {0.32f, degrees * 0.5f}, {0.45f, 0}}));
  return c;
}

}  // namespace

std::vector<Obj> winterLandscape(Obj& root, HiddenTrees& trees, Obj& mark, float hiddenX) {
  root.child("Sky").at(0, 1.2f, 0.6f).rect(7.4f, 6.4f, kSky).order(-5);
  Obj land = root.child("Landscape");
  // The ground is 30 wide against the sky's 7.4, which leaves snow on show while the landscape
  // slides.
  land.child("Hills").at(0, kGround + 0.5f, 0.55f).rect(30, 1.2f, kSnowShade).order(-4);
  land.child("Snow").at(0, kGround - 1.3f, 0.5f).rect(30, 3.0f, kSnow).order(-3);
  land.child("Cloud1").at(-1.5f, 2.5f, 0.55f).emoji(emoji::kCloudPlain, 1.0f).order(-4);
  land.child("Cloud2").at(hiddenX + 0.8f, 2.7f, 0.55f).emoji(emoji::kCloudPlain, 0.9f).order(-4);
  land.child("Snowman").at(1.1f, kGround - 1.3f, 0.1f).emoji(emoji::kSnowman, 1.1f).hitBox().apply(toolkit::notThis({.tapsOnly = true}));

  std::vector<Obj> out;
  const std::array<float, 4> xs = {-2.0f, 0.0f, 2.05f, hiddenX};
  const std::array<float, 4> ys = {kGround + 0.3f, kGround + 0.6f, kGround + 0.2f, kGround + 0.4f};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    Obj tree = land.child("Tree" + n).at(xs[i], ys[i], 0);
    Obj snowy = tree.child("SnowyTree" + n).emoji(emoji::kEvergreenTree, 1.9f).tint(kFrosted);
    snowy.child("SnowCap" + n).at(0.02f, 0.5f, -0.02f).emoji(emoji::kCloudPlain, 0.95f).order(1);
    snowy.child("SnowBank" + n).at(0, -0.72f, -0.02f).emoji(emoji::kCloudPlain, 0.7f).order(1);
    // Both pictures hang under the tree object, so a shake of the tree moves whichever one is
    // active.
    Obj green = tree.child("GreenTree" + n).emoji(emoji::kEvergreenTree, 1.9f).inactive();
    tree.hitBox().anim("CameraShake");
    if (i == 3) {
      tree.clip(shake("ShakeTreeAnim003", 6), false);
      tree.clip(shake("ShakeTreeAnim004", 14), false);
    }
    trees.trees[i] = green;
    trees.snowTress[i] = snowy;
    trees.treeAnims[i] = tree.player();
    out.push_back(tree);
  }
  trees.audioSource = Ref(root.sound().audio());
  trees.clip = clips({"chime"});
  trees.checkmarkGO = mark;
  trees.EZPOOL = land;
  return out;
}

}  // namespace outwit::content::turntables
