// Level 23: a picture sum, "pop" + "corn" = ?, with four snacks to choose from. Only the
// popcorn fits the answer slot; any other snack buzzes there and slides back onto the shelf.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {
const Color kBoard = Color::rgb(46, 87, 74);
const Color kChalk = Color::rgb(244, 246, 240);
const Color kSlot = Color::rgb(70, 118, 102);
const Color kShelf = Color::rgb(196, 140, 98);
}  // namespace

GameObject* level023(Engine& e) {
  Obj root = levelRoot(e, 23);
  prompt(root, "What is the answer?");
  Obj mark = checkmark(root, 2.35f, 2.55f);

  // The blackboard with the sum.
  root.child("Board").at(0, 1.2f, 0.5f).rect(6.3f, 3.0f, kBoard).order(-2);
  root.child("BoardFrame").at(0, 1.2f, 0.55f).rect(6.5f, 3.2f, kShelf).order(-3);
  root.child("Pop").at(-2.2f, 1.45f).emoji(emoji::kCollision, 1.0f);  // collision (a pop)
  root.child("PopWord").at(-2.2f, 0.55f).text("pop", 0.38f, kChalk);
  root.child("Plus").at(-1.25f, 1.35f).text("+", 0.7f, kChalk);
  root.child("Corn").at(-0.3f, 1.45f).emoji(emoji::kEarOfMaize, 1.0f);  // ear of corn
  root.child("CornWord").at(-0.3f, 0.55f).text("corn", 0.38f, kChalk);
  root.child("Equals").at(0.65f, 1.35f).text("=", 0.7f, kChalk);

  // The answer slot: a chalk box with a question mark, the zone of the answer.
  Obj slot = root.child("AnswerSlot").at(1.95f, 1.25f);
  slot.child("SlotBox").at(0, 0, 0.1f).rect(1.45f, 1.45f, kSlot).order(-1);
  Obj question = slot.child("Question").text("?", 0.9f, kChalk);
  Obj pops = slot.child("Pops").at(0, 0, -0.3f).particles(ParticleSystem::Preset::Confetti, [](ParticleSystem::Settings& s) {
    s.burst = 40;
    s.speed = {1.5f, 3.5f};
    s.spread = 180;
    s.gravity = {0, -4, 0};
    s.colors = {Color::rgb(255, 248, 220), Color::rgb(255, 214, 110)};
  });
  pops.particleSystem()->sortingOrder = 8;
  Obj sparkle = slot.child("Sparkle").at(0, 0, -0.3f).particles(ParticleSystem::Preset::Sparks);
  sparkle.particleSystem()->sortingOrder = 8;
  slot.hitZone().sound().with<CheckSuccessLv23>([&](CheckSuccessLv23& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(slot.audio());
    c.clip = clips({"pop"});
    c.secondaryParticlesBool = true;
    c.secondaryParticles = Ref(sparkle.particleSystem());
    c.goDeactivate = true;  // the question mark goes in a puff
    c.meshRend = Ref<Renderer>(question.textRenderer());
    c.particles = Ref(pops.particleSystem());
    c.moveTowardsOBJ = true;  // the answer settles in the slot
    c.target = slot;
    c.speed = 4.0f;
  });

  // The snacks on the shelf: each can be picked up, only the popcorn is the answer; the others go
  // back onto the shelf when let go.
  root.child("Shelf").at(0, -2.35f, 0.3f).rect(6.4f, 0.22f, kShelf);
  struct Snack {
    const char* name;
    const char* picture;
    bool answer;
  };
  const Snack snacks[] = {
      {"Doughnut", emoji::kDoughnut, false},
      {"Popcorn", emoji::kPopcorn, true},
      {"HotDog", emoji::kHotDog, false},
      {"Cupcake", emoji::kCupcake, false},
  };
  for (int i = 0; i < 4; ++i) {
    Obj snack = root.child(snacks[i].name).at(-2.25f + 1.5f * static_cast<float>(i), -1.68f).emoji(snacks[i].picture, 1.15f).order(5);
    snack.hitBox().apply(toolkit::draggable({.dontUseGravity = true}));
    if (snacks[i].answer) {
      snack.tag("Success");
      slot.get<CheckSuccessLv23>()->moveTrans = snack;
    } else {
      snack.apply(toolkit::notThis({.slideBack = true}));
    }
  }
  return root;
}

}  // namespace outwit::content::levels
