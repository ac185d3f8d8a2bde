// Level 62: a newspaper with bad news lies open on the ground, and three pieces of a boulder are
// buried in the soil below the ground. Each piece tapped springs up out of the soil and drops onto
// the paper (Level48Script, with a rumble); with all three on it the news is covered. The paper
// itself only wobbles.
#include <array>
#include <memory>
#include <string>

#include "levels/registry.h"
#include "levels/tap_collect/tap_collect.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(200, 228, 250);
const Color kGrass = Color::rgb(120, 190, 90);
const Color kSoil = Color::rgb(140, 98, 64);
const Color kSoilDark = Color::rgb(116, 80, 52);
const Color kPaper = Color::rgb(246, 244, 236);
const Color kPrint = Color::rgb(150, 150, 160);
const Color kHeadline = Color::rgb(200, 40, 40);

constexpr float kGround = -0.2f;

// A piece springs out of the soil and lands where it covers part of the paper.
std::shared_ptr<AnimationClip> dropClip(Vec2 from, Vec2 to) {
  auto c = std::make_shared<AnimationClip>("BoulderDrop");
  const float top = to.y + 1.6f;
  c->localPosition(Axis::X, Curve::smooth({{0, from.x}, {0.6f, to.x}}));
  c->localPosition(Axis::Y, Curve{{0, from.y, Interp::Smooth}, {0.35f, top, Interp::Smooth}, {0.6f, to.y, Interp::Linear}});
  c->localEuler(Axis::Z, Curve::smooth({{0, 0}, {0.6f, 200}}));
  return c;
}

}  // namespace

GameObject* level062(Engine& e) {
  Obj root = levelRoot(e, 62);
  prompt(root, "Hide the bad news!");
  Obj mark = checkmark(root, 2.3f, 2.7f);

  root.child("Sky").at(0, 2.1f, 0.6f).rect(7.0f, 4.6f, kSky).order(-5);
  root.child("Cloud").at(-2.4f, 2.95f, 0.55f).emoji(emoji::kCloud, 1.0f).order(-4);
  root.child("Grass").at(0, kGround + 0.1f, 0.5f).rect(7.0f, 0.35f, kGrass).order(-3);
  root.child("Soil").at(0, kGround - 1.75f, 0.5f).rect(7.0f, 3.3f, kSoil).order(-4);
  for (int i = 0; i < 6; ++i) {
    root.child("Pebble")
        .at(-2.8f + 1.1f * static_cast<float>(i), kGround - 0.6f - 0.55f * static_cast<float>(i % 3), 0.5f)
        .rect(0.25f, 0.12f, kSoilDark)
        .order(-3);
  }

  // The newspaper on the grass: a tap only wobbles it.
  Obj paper = root.child("Newspaper").at(0, kGround + 1.25f, 0.2f).rect(4.2f, 2.2f, kPaper).order(1);
  paper.child("Headline").at(0, 0.6f, -0.01f).text("BAD NEWS!", 0.5f, kHeadline).order(2);
  for (int i = 0; i < 4; ++i) {
    paper.child("Line").at(-1.0f, 0.05f - 0.3f * static_cast<float>(i), -0.01f).rect(1.6f, 0.1f, kPrint).order(2);
    paper.child("Line").at(1.0f, 0.05f - 0.3f * static_cast<float>(i), -0.01f).rect(1.6f, 0.1f, kPrint).order(2);
  }
  paper.hitBox().apply(toolkit::notThis());

  // The three pieces, buried below the ground; each lands on a third of the paper.
  Obj pieces = root.child("Boulder");
  pieces.sound();
  auto& s = pieces.add<Level48Script>();
  s.checkmarkGO = mark;
  s.audioSource = Ref(pieces.audio());
  s.clip = clips({"thud"});
  const std::array<Vec2, 3> buried = {{{-2.0f, kGround - 1.3f}, {0.3f, kGround - 2.3f}, {2.1f, kGround - 1.2f}}};
  const std::array<Vec2, 3> onPaper = {{{-1.35f, kGround + 1.3f}, {0, kGround + 1.2f}, {1.35f, kGround + 1.3f}}};
  Level48Script* script = &s;
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Obj piece = pieces.child("Piece" + std::to_string(i + 1))
                    .at(buried[k].x, buried[k].y, -0.1f)
                    .emoji(emoji::kRock, 1.5f)
                    .order(4 + i)
                    .clip(dropClip(buried[k], onPaper[k]));
    piece.hitBox();
    s.bolderAnims[k] = piece.player();
    piece.onTap([o = Ref(script), i] {
      Level48Script* c = o.get();
      if (!c) return;
      if (i == 0) c->Click1();
      if (i == 1) c->Click2();
      if (i == 2) c->Click3();
    });
  }
  return root;
}

}  // namespace outwit::content::levels
