// Level 28: "Put the ball in the box", with a football on the floor and an open box. The ball
// drops into the box and nothing happens: the word "ball" of the prompt is the one to put in.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {
const Color kWall = Color::rgb(214, 232, 246);
const Color kFloor = Color::rgb(188, 150, 112);
const Color kCardboard = Color::rgb(214, 162, 98);
const Color kCardboardDark = Color::rgb(120, 82, 44);
const Color kTape = Color::rgb(236, 200, 140);
}  // namespace

GameObject* level028(Engine& e) {
  Obj root = levelRoot(e, 28);
  PromptParts line = promptWithWord(root, "Put the ", "ball", " in the box", "BallWord");
  Obj mark = checkmark(root, 2.3f, 0.9f);

  root.child("Wall").at(0, 0.85f, 0.5f).rect(7.0f, 4.9f, kWall).order(-3);
  root.child("Window").at(-1.8f, 1.7f, 0.5f).emoji(emoji::kFramedPicture, 1.2f).order(-2);
  root.child("Plant").at(-2.6f, -1.35f, 0.2f).emoji(emoji::kPottedPlant, 1.2f);
  root.child("Floor").at(0, -2.55f, 0.5f).rect(7.0f, 1.9f, kFloor).order(-2).box({7.0f, 0.4f, 3}, {0, 0.75f, -0.5f});

  // The open box: two sides and a bottom that the football can fall into; the zone is the box as
  // drawn.
  Obj box = root.child("Box").at(1.2f, -0.85f);
  Obj inside = box.child("Inside");
  inside.child("Opening").at(0, 0.3f).rect(2.1f, 0.4f, kCardboardDark).order(-1);
  inside.child("Front").at(0, -0.35f).rect(2.1f, 0.9f, kCardboard).order(4);
  inside.child("Tape").at(0, -0.35f).rect(0.3f, 0.9f, kTape).order(4);
  inside.child("FlapLeft").at(-1.28f, 0.62f).rect(0.62f, 0.14f, kCardboard).turn(-35).order(4);
  inside.child("FlapRight").at(1.28f, 0.62f).rect(0.62f, 0.14f, kCardboard).turn(35).order(4);
  inside.hitZone();
  box.child("SideLeft").at(-1.0f, -0.1f).box(0.1f, 1.4f, 1.5f);
  box.child("SideRight").at(1.0f, -0.1f).box(0.1f, 1.4f, 1.5f);
  box.child("Bottom").at(0, -0.75f).box(2.0f, 0.1f, 1.5f);
  inside.sound().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(inside.audio());
    c.clip = clips({"chime"});
    c.moveTowardsOBJ = true;  // the word sinks into the box
    c.moveTrans = line.word;
    c.target = inside;
    c.speed = 4.0f;
  });

  // The football: it can be picked up and dropped, but it is not what the box wants.
  Obj ball = root.child("Football").at(-1.2f, -1.2f).emoji(emoji::kSoccerBall, 0.9f).order(2);
  ball.hitSphere().apply(toolkit::draggable());

  line.word.wordBox().tag("Success").order(5).apply(toolkit::draggable({.dontUseGravity = true}));
  return root;
}

}  // namespace outwit::content::levels
