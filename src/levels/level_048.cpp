// Level 48: a vase knocked off a turning table lies in pieces, the cat beside it. The prompt asks
// for the mess to be undone; a swipe turns the table for looking round it (Level8ScriptPart3),
// but nothing on it rewinds anything. The frame's skip button is the answer: it shows the rewind
// logo and puts the vase back together, without a video and without opening the hint panel.
#include <memory>
#include <string>

#include "levels/registry.h"
#include "levels/turntables/set_pieces.h"
#include "levels/turntables/turntables.h"
#include "platform/anim/clip.h"
#include "platform/render/render_facility.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

using turntables::lit;

const Color kWall = Color::rgb(250, 232, 214);
const Color kFloor = Color::rgb(196, 150, 112);
const Color kTableTop = Color::rgb(168, 112, 74);
const Color kTableEdge = Color::rgb(128, 82, 52);
const Color kCard = Color::rgb(255, 252, 240);

constexpr float kTop = -2.7f;
constexpr float kMiddleZ = 2.4f;
constexpr float kRadius = 2.2f;

// The rewind: the logo springs up, the pieces go and the vase stands whole again.
std::shared_ptr<AnimationClip> rewindClip() {
  auto c = std::make_shared<AnimationClip>("RewindClip");
  c->uniformScale(Curve::smooth({{0, 0.2f}, {0.25f, 1.25f}, {0.45f, 1.0f}}), "Rewind/Logo");
  c->active(Curve::step({{0, 1}, {0.3f, 0}}), "Set/Broken");
  c->active(Curve::step({{0, 0}, {0.3f, 1}}), "Set/Vase");
  c->uniformScale(Curve::smooth({{0.3f, 0.4f}, {0.55f, 1.0f}}), "Set/Vase");
  return c;
}

}  // namespace

GameObject* level048(Engine& e) {
  Obj root = levelRoot(e, 48);
  root.tag("LevelScript");
  prompt(root, "Oops! Undo it!");
  Obj mark = checkmark(root, 2.1f, 2.6f);
  e.facility<RenderFacility>().groundY = kTop;

  Obj floor = root.child("Floor").at(0, kTop - 1.0f, 5).euler({90, 0, 0}).shape(Primitive::Quad, {24, 20, 1}, kFloor);
  floor.meshRenderer()->receiveShadows = true;
  floor.meshRenderer()->sortingOrder = -8;
  root.child("Wall").at(0, 4.0f, 12).rect(24, 16, kWall).order(-10);

  // The turning table and what lies on it.
  Obj set = root.child("Set").at(0, kTop, kMiddleZ);
  Obj table = set.child("Table").at(0, -0.12f, 0).shape(Primitive::Cylinder, {2 * kRadius, 0.12f, 2 * kRadius}, lit(kTableEdge));
  table.meshRenderer()->receiveShadows = true;
  Obj top = set.child("TableTop").at(0, -0.005f, 0).shape(Primitive::Cylinder, {2 * kRadius - 0.1f, 0.005f, 2 * kRadius - 0.1f}, lit(kTableTop));
  top.meshRenderer()->receiveShadows = true;
  Obj broken = set.child("Broken");
  Obj pieces = broken.child("Pieces").at(0.2f, 0.35f, -0.3f).emoji(emoji::kCollision, 1.0f);
  pieces.hitBox().apply(toolkit::notThis({.tapsOnly = true}));
  broken.child("Flower").at(-0.55f, 0.2f, -0.6f).turn(80).emoji(emoji::kTulip, 0.6f);
  Obj vase = set.child("Vase").at(0.2f, 0.75f, -0.3f).emoji(emoji::kAmphora, 1.5f).inactive();
  vase.child("Flowers").at(0.05f, 0.85f, -0.01f).emoji(emoji::kTulip, 0.6f);
  Obj cat = set.child("Cat").at(-1.1f, 0.55f, 0.6f).emoji(emoji::kCat, 1.1f);
  cat.hitBox().apply(toolkit::notThis({.tapsOnly = true}));
  set.child("Book").at(1.3f, 0.2f, 0.9f).emoji(emoji::kOpenBook, 0.6f);
  // On the far side of the table, a note for whoever looks round for a rewind button.
  // It is on the back of a board, so it shows only once the table has turned round.
  const Vec3 board{2.0f, 0.95f, 0.08f};
  Obj sign = turntables::faceBox(set, "Sign", {0, 0.7f, 1.55f}, board, kTableEdge);
  sign.child("Leg").at(0, -0.45f, 0).shape(Primitive::Box, {0.1f, 0.5f, 0.06f}, lit(kTableEdge));
  Obj note = turntables::onFace(sign, "Note", board, 2, 0, 0, 1.8f, 0.78f, kCard);
  note.child("Words").at(0, 0, -0.02f).text("No rewind\nbutton here!", 0.26f, palette::kInk).faceCamera(false);

  // The rewind logo, shown by the skip button.
  Obj rewind = root.child("Rewind").at(0, 1.2f, -0.5f).inactive();
  rewind.child("Logo").emoji(emoji::kRewind, 2.0f).order(10);

  root.clip(rewindClip());
  set->setEuler({0, 20, 0});
  root.with<Level8ScriptPart3>([&](Level8ScriptPart3& s) {
    s.checkmarkGO = mark;
    s.EZPOOL = set;
    s.rewindGO = rewind;
    s.rewindAnim = {Ref(root.player())};
  });
  return root;
}

}  // namespace outwit::content::levels
