// Level 68: "Get it out of the box!", and a cat stuck in a cardboard box that only wriggles when
// tapped. "It" is the word: taken out of the sentence (let go anywhere its letters clear the line:
// above it, below it, beside it), the prompt reads "Get out of the box!", and the cat does. The
// word itself drops into the empty box.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(222, 240, 232);
const Color kFloor = Color::rgb(232, 196, 150);
const Color kFloorEdge = Color::rgb(204, 166, 120);
const Color kCard = Color::rgb(214, 160, 104);
const Color kCardDark = Color::rgb(184, 130, 80);
const Color kCardInside = Color::rgb(120, 80, 48);
const Color kTape = Color::rgb(236, 214, 170);

constexpr float kBoxX = 0.3f;
constexpr float kBoxTop = -0.75f;
}  // namespace

GameObject* level068(Engine& e) {
  Obj root = levelRoot(e, 68);
  PromptParts line = promptWithWord(root, "Get ", "it", " out of the box!", "WordIt");
  Obj mark = checkmark(root, 2.3f, 2.3f);

  // The room.
  root.child("Wall").at(0, -0.1f, 0.8f).rect(7.0f, 6.8f, kWall).order(-6);
  root.child("Floor").at(0, -3.0f, 0.7f).rect(7.0f, 1.2f, kFloor).order(-5);
  root.child("FloorEdge").at(0, -2.42f, 0.65f).rect(7.0f, 0.06f, kFloorEdge).order(-4);
  root.child("Picture").at(-1.7f, 1.6f, 0.6f).emoji(emoji::kFramedPicture, 1.3f).order(-3);
  root.child("Yarn").at(2.2f, -2.3f, 0.3f).emoji(emoji::kBallOfYarn, 0.7f).order(2);

  // The box, open at the top, the cat inside it peeking over the front.
  Obj box = root.child("Box").at(kBoxX, kBoxTop);
  box.child("Inside").at(0, 0.05f, 0.3f).rect(2.5f, 0.3f, kCardInside).order(0);
  box.child("FlapLeft").at(-1.74f, 0.235f, 0.25f).turn(-28).rect(1.0f, 0.3f, kCardDark).order(1);
  box.child("FlapRight").at(1.74f, 0.235f, 0.25f).turn(28).rect(1.0f, 0.3f, kCardDark).order(1);
  Obj stuck = box.child("StuckCat").at(0, 0.35f, 0.2f).emoji(emoji::kCatFace, 1.35f).order(2);
  box.child("Front").at(0, -0.85f, 0.1f).rect(2.6f, 1.7f, kCard).order(3);
  box.child("Tape").at(0, -0.35f, 0.05f).rect(0.5f, 0.7f, kTape).order(4);
  box.child("Label").at(0, -1.25f, 0.05f).text("FRAGILE", 0.26f, kCardDark).order(4);
  // A tap on the cat: it wriggles, but stays in.
  stuck.hitBox().apply(toolkit::notThis());

  // The cat, out of the box at last.
  Obj freeCat = root.child("FreeCat").at(-1.9f, -1.75f, 0.2f).emoji(emoji::kCat, 1.5f).order(5).inactive();

  // The sentence as drawn is the zone: the word counts once it is let go out of it.
  Obj out = root.child("Sentence");
  line.before.parent(out);
  line.after.parent(out);
  line.word.parent(out);
  out.hitZone();
  Obj sparkle = freeCat.child("Sparkle").at(0, 0, -0.4f).particles(ParticleSystem::Preset::Sparks);
  sparkle.particleSystem()->sortingOrder = 8;
  Obj drop = root.child("WordDrop").at(kBoxX, kBoxTop + 0.1f);
  out.sound().with<CheckSuccess>([&](CheckSuccess& c) {
    c.outOfZone = true;
    c.checkRelease = true;
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(out.audio());
    c.clip = clips({"pop"});
    c.secondaryParticlesBool = true;
    c.secondaryParticles = Ref(sparkle.particleSystem());
    c.activateGO = true;  // the cat jumps out...
    c.go = freeCat;
    c.deactivateGO = true;
    c.meshRend = Ref<Renderer>(stuck.sprite());
    c.moveTowardsOBJ = true;  // ...and the word drops into the empty box
    c.moveTrans = line.word;
    c.target = drop;
    c.speed = 4.0f;
  });

  // The word "it" of the prompt: picked up like any object (by its letters and a fingertip round
  // them), floating where it is left. Its letters are what count: the word is out of the sentence
  // once they clear the line. Their box is thin, so the finger always meets the word's first.
  line.word.wordBox(0.2f).order(5).apply(toolkit::draggable({.dontUseGravity = true}));
  line.word.child("Letters").hitBoxOf(line.word, 0, 0.2f).tag("Success");
  return root;
}

}  // namespace outwit::content::levels
