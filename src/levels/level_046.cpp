// Level 46: a basketball hoop and a basketball. The ball can be thrown through the hoop as often
// as the player likes: it only drops to the floor again. What has to go in is the word "ball" of
// the prompt.
#include <array>

#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kGymWall = Color::rgb(232, 238, 250);
const Color kGymStripe = Color::rgb(91, 108, 240);
const Color kFloor = Color::rgb(226, 170, 110);
const Color kFloorLine = Color::rgb(255, 250, 240);
const Color kBoard = Color::rgb(255, 255, 255);
const Color kBoardEdge = Color::rgb(170, 178, 196);
const Color kTarget = Color::rgb(235, 77, 75);
const Color kRim = Color::rgb(255, 122, 26);
const Color kNet = Color::rgb(250, 250, 252);
const Color kPole = Color::rgb(120, 128, 148);

constexpr float kHoopX = 1.5f;
constexpr float kRimY = 1.2f;
}  // namespace

GameObject* level046(Engine& e) {
  Obj root = levelRoot(e, 46);
  PromptParts line = promptWithWord(root, "Dunk the ", "ball", "!", "BallWord");
  Obj mark = checkmark(root, -1.9f, 2.2f);

  // The gym: a wall with a painted stripe, a wooden floor that the ball lands on, and two side
  // walls that keep it in the picture.
  root.child("Wall").at(0, -0.1f, 0.8f).rect(7.0f, 6.8f, kGymWall).order(-5);
  root.child("WallStripe").at(0, -1.5f, 0.75f).rect(7.0f, 0.3f, kGymStripe).order(-4);
  root.child("Floor").at(0, -3.05f, 0.5f).rect(6.6f, 1.0f, kFloor).order(-2).box({7.0f, 0.4f, 2.0f}, {0, 0.3f, -0.5f});
  root.child("FloorLine").at(0, -2.75f, 0.45f).rect(6.6f, 0.06f, kFloorLine).order(-1);
  root.child("SideLeft").at(-3.5f, 0).box(0.4f, 8.0f, 2.0f);
  root.child("SideRight").at(3.5f, 0).box(0.4f, 8.0f, 2.0f);
  root.child("Trophy").at(-2.4f, -0.4f, 0.4f).emoji(emoji::kTrophy, 0.9f);
  root.child("Shoe").at(0.9f, -2.35f, 0.3f).emoji(emoji::kAthleticShoe, 0.7f);

  // The hoop: pole, backboard, rim and net (the rim and net draw over what passes through).
  Obj hoop = root.child("Hoop").at(kHoopX, kRimY);
  hoop.child("Pole").at(1.35f, -1.55f, 0.4f).rect(0.2f, 4.9f, kPole).order(-1);
  hoop.child("Arm").at(1.15f, 0.8f, 0.4f).rect(0.5f, 0.14f, kPole).order(-1);
  hoop.child("BoardEdge").at(0, 0.8f, 0.35f).rect(2.1f, 1.4f, kBoardEdge).order(0);
  hoop.child("Board").at(0, 0.8f, 0.3f).rect(1.96f, 1.26f, kBoard).order(1);
  hoop.child("Square").at(0, 0.5f, 0.25f).rect(0.8f, 0.56f, kTarget).order(2);
  hoop.child("SquareInner").at(0, 0.52f, 0.2f).rect(0.66f, 0.44f, kBoard).order(3);
  struct Strand {
    float x, angle;
  };
  // The net, which is the zone that only the word counts.
  Obj net = hoop.child("NetZone").at(0, -0.35f);
  const std::array<Strand, 5> strands = {{{-0.42f, -14}, {-0.2f, -6}, {0, 0}, {0.2f, 6}, {0.42f, 14}}};
  for (const Strand& s : strands) {
    net.child("NetStrand").at(s.x, -0.01f, -0.1f).turn(s.angle).rect(0.04f, 0.72f, kNet).order(6);
  }
  net.child("NetRow").at(0, 0.05f, -0.1f).rect(0.86f, 0.04f, kNet).order(6);
  net.child("NetRowLow").at(0, -0.27f, -0.1f).rect(0.66f, 0.04f, kNet).order(6);
  net.hitZone();
  hoop.child("Rim").at(0, 0, -0.15f).rect(1.1f, 0.12f, kRim).order(7);
  Obj swish = hoop.child("Swish").at(0, -0.3f, -0.4f).particles(ParticleSystem::Preset::Sparks);
  swish.particleSystem()->sortingOrder = 8;
  net.sound().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(net.audio());
    c.clip = clips({"whoosh"});
    c.secondaryParticlesBool = true;
    c.secondaryParticles = Ref(swish.particleSystem());
    c.moveTowardsOBJ = true;  // the word drops into the net
    c.moveTrans = line.word;
    c.target = net;
    c.speed = 3.0f;
  });

  // The real ball, on the floor: it can be picked up and thrown, and falls when let go.
  Obj ball = root.child("Ball").at(-1.5f, -2.06f).emoji(emoji::kBasketball, 1.0f).order(4);
  ball.hitSphere().apply(toolkit::draggable());
  ball.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);

  // The word of the prompt: it floats where it is left.
  line.word.wordBox().tag("Success").order(5).apply(toolkit::draggable({.dontUseGravity = true}));
  return root;
}

}  // namespace outwit::content::levels
