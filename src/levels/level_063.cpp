// Level 63: a page of homework, "x squared = -1, x = ?", and no digit that fits. The answer is the
// smallest letter on the screen: the "i" of "this" in the prompt, the square root of -1. Dragged
// onto the sum it takes the place of the question mark.
#include <memory>

#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kPage = Color::rgb(255, 255, 255);
const Color kPageShadow = Color::rgb(214, 208, 196);
const Color kGrid = Color::rgb(200, 222, 246);
const Color kMargin = Color::rgb(246, 140, 140);
const Color kPen = Color::rgb(36, 41, 56);
const Color kDesk = Color::rgb(196, 148, 104);

constexpr float kPageY = 0.55f;
constexpr float kSumSize = 0.8f;
// The prompt's letters are 0.42 tall; in the sum the answer stands as tall as the rest.
constexpr float kAnswerGrowth = kSumSize / 0.42f;
}  // namespace

GameObject* level063(Engine& e) {
  Obj root = levelRoot(e, 63);
  PromptParts line = promptWithWord(root, "Can you solve th", "i", "s?", "LetterI");
  Obj mark = checkmark(root, 2.3f, -2.65f);

  // The desk and the squared page of the exercise book.
  root.child("Desk").at(0, -0.1f, 0.8f).rect(7.0f, 6.8f, kDesk).order(-6);
  root.child("PageShadow").at(0.08f, kPageY - 0.08f, 0.7f).rect(5.6f, 4.9f, kPageShadow).order(-5);
  root.child("Page").at(0, kPageY, 0.65f).rect(5.6f, 4.9f, kPage).order(-4);
  for (int i = 1; i < 12; ++i) {
    root.child("GridRow").at(0, kPageY - 2.45f + 0.4f * static_cast<float>(i) + 0.05f, 0.6f).rect(5.56f, 0.025f, kGrid).order(-3);
  }
  for (int i = 1; i < 14; ++i) {
    root.child("GridColumn").at(-2.8f + 0.4f * static_cast<float>(i), kPageY, 0.6f).rect(0.025f, 4.9f, kGrid).order(-3);
  }
  root.child("MarginLine").at(-2.2f, kPageY, 0.58f).rect(0.04f, 4.9f, kMargin).order(-2);

  // The sum, in pen.
  Obj sum = root.child("Sum").at(0.35f, kPageY);
  sum.child("Question").at(0, 1.05f).text("x\xC2\xB2 = \xE2\x88\x92" "1", kSumSize, kPen);
  sum.child("AnswerLeft").at(-0.45f, -0.45f).text("x =", kSumSize, kPen);
  Obj slot = sum.child("AnswerSlot").at(0.62f, -0.45f);
  Obj unknown = slot.child("Unknown").text("?", kSumSize, kMargin);

  root.child("Thinker").at(-2.25f, -2.65f, 0.3f).emoji(emoji::kThinkingFace, 1.0f);
  root.child("Abacus").at(-0.9f, -2.7f, 0.3f).emoji(emoji::kAbacus, 0.9f);
  root.child("Pencil").at(0.6f, -2.7f, 0.3f).emoji(emoji::kPencil, 0.8f).turn(-30);

  // The whole sum is the zone: the letter dropped anywhere on it fills the gap.
  Obj sparkle = slot.child("Sparkle").at(0, 0, -0.4f).particles(ParticleSystem::Preset::Sparks);
  sparkle.particleSystem()->sortingOrder = 8;
  sum.hitZone();
  sum.sound().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(sum.audio());
    c.clip = clips({"chime"});
    c.secondaryParticlesBool = true;
    c.secondaryParticles = Ref(sparkle.particleSystem());
    c.playAnim = true;  // the letter grows to the size of the sum...
    c.deactivateGO = true;  // ...and the question mark makes way
    c.meshRend = Ref<Renderer>(unknown.textRenderer());
    c.moveTowardsOBJ = true;
    c.moveTrans = line.word;
    c.target = slot;
    c.speed = 4.0f;
  });

  // The letter: picked up like any object, floating where it is left.
  AnimationClip grow("AnswerGrow", WrapMode::Once);
  grow.uniformScale(Curve::smooth({{0, 1}, {0.5f, kAnswerGrowth}}));
  line.word.wordBox().tag("Success").order(5).apply(toolkit::draggable({.dontUseGravity = true}));
  line.word.clip(std::make_shared<const AnimationClip>(std::move(grow)));
  sum.get<CheckSuccess>()->thisAnim = line.word.player();
  return root;
}

}  // namespace outwit::content::levels
