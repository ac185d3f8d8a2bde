// Level 1: a boy with an empty thought bubble. The word "think" of the prompt is the answer:
// dragged into the bubble, it fills it. The boy, his book and his pencil only wobble and buzz.
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

GameObject* level001(Engine& e) {
  Obj root = levelRoot(e, 1);
  PromptParts line = promptWithWord(root, "Help him ", "think", "!", "Think");

  Obj mark = checkmark(root, 1.9f, 2.6f);

  // The bubble: the thinking cloud, with two small puffs leading down to the boy.
  Obj bubble = root.child("Bubble").at(0.9f, 1.45f, 0.2f).emoji(emoji::kThoughtBalloon, 3.2f).order(1);
  bubble.hitZone().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.clip = clips({"chime"});
    c.moveTowardsOBJ = true;  // the word settles in the middle of the bubble
    c.moveTrans = line.word;
    c.target = bubble;
    c.speed = 4.0f;
  });
  bubble.sound();
  bubble.get<CheckSuccess>()->audioSource = Ref(bubble.audio());

  root.child("Boy").at(-1.3f, -1.6f).emoji(emoji::kChild, 2.6f).hitBox().apply(toolkit::notThis());
  root.child("Desk").at(-1.0f, -3.0f, 0.3f).rect(4.2f, 0.35f, Color::rgb(181, 124, 76));
  // On the desk in front of him (so a finger on them meets them before him).
  root.child("Book").at(0.15f, -2.55f, -0.1f).emoji(emoji::kOpenBook, 0.9f).hitBox().apply(toolkit::notThis());
  root.child("Pencil").at(0.85f, -2.6f, -0.15f).emoji(emoji::kPencil, 0.7f).hitBox().apply(toolkit::notThis());

  // The word itself: picked up like any object, floating where it is left.
  line.word.wordBox().tag("Success").order(5).apply(toolkit::draggable({.dontUseGravity = true}));
  return root;
}

}  // namespace outwit::content::levels
