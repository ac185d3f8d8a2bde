// Level 100: "What is the answer?", and two hearts far apart. One heart pressed alone only
// beats; pressed both at once, with two fingers (Level3ScriptPart4), they run together into one
// heart, and that heart dragged onto the word "answer" of the question solves the last level.
#include <memory>
#include <string>
#include <vector>

#include "levels/hold_fingers/hold_fingers.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/common.h"
#include "toolkit/drag.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {
const Color kBack = Color::rgb(255, 236, 242);
const Color kGlow = Color::rgb(255, 214, 228);

constexpr float kHeartY = 0.1f;
constexpr float kHeartX = 1.6f;
constexpr float kHeartSize = 1.5f;

// A heart beating under one finger.
std::shared_ptr<AnimationClip> beat() {
  auto c = std::make_shared<AnimationClip>("Beat");
  c->uniformScale(Curve::smooth({{0, 1}, {0.1f, 1.2f}, {0.2f, 0.95f}, {0.32f, 1.1f}, {0.45f, 1}}));
  return c;
}

// A heart running to the middle (from x).
std::shared_ptr<AnimationClip> runTogether(const std::string& name, float fromX) {
  auto c = std::make_shared<AnimationClip>(name);
  c->localPosition(Axis::X, Curve::smooth({{0, fromX}, {0.5f, 0}}));
  return c;
}
}  // namespace

GameObject* level100(Engine& e) {
  Obj root = levelRoot(e, 100);
  PromptParts line = promptWithWord(root, "What is the ", "answer", "?", "AnswerWord");
  Obj mark = checkmark(root, 0, 2.3f);

  root.child("Back").at(0, 0.35f, 0.5f).rect(6.6f, 6.4f, kBack).order(-3);
  root.child("Glow").at(0, kHeartY, 0.45f).shape(Primitive::Sphere, {2.2f, 2.2f, 0.05f}, kGlow).order(-2);

  // The hearts that run together (pictures only), drawn under the two heart buttons.
  Obj love = root.child("Hearts");
  Obj loveLeft = love.child("LoveLeft").at(-kHeartX, kHeartY).emoji(emoji::kRedHeart, kHeartSize).order(1);
  loveLeft.clip(runTogether("RunRight", -kHeartX));
  Obj loveRight = love.child("LoveRight").at(kHeartX, kHeartY).emoji(emoji::kRedHeart, kHeartSize).order(1);
  loveRight.clip(runTogether("RunLeft", kHeartX));

  // The two heart buttons.
  Obj buttons = root.child("HeartButtons");
  Obj heartLeft = buttons.child("HeartLeft").at(-kHeartX, kHeartY).emoji(emoji::kRedHeart, kHeartSize).order(2);
  Obj heartRight = buttons.child("HeartRight").at(kHeartX, kHeartY).emoji(emoji::kRedHeart, kHeartSize).order(2);

  // The one heart they make: carried to the answer.
  Obj merged = root.child("MergedHeart").at(0, kHeartY).emoji(emoji::kSparklingHeart, kHeartSize * 1.2f).order(3);
  merged.hitBox().tag("Success").apply(toolkit::draggable({.dontUseGravity = true}));
  merged.inactive();

  // The answer: the word of the question, where the heart is let go.
  line.word.hitZone(0.05f).sound().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.checkRelease = true;
    c.playSound = true;
    c.audioSource = Ref(line.word.audio());
    c.clip = clips({"chime"});
  });

  root.sound().with<Level3ScriptPart4>([&](Level3ScriptPart4& s) {
    s.buttonGO = buttons;
    s.loveGO = love;
    s.loveGO2 = merged;
    s.loveAnim = {loveLeft.player(), loveRight.player()};
    s.audioSource = Ref(root.audio());
    s.clip = clips({"success"});
  });
  Ref<Level3ScriptPart4> script(root.get<Level3ScriptPart4>());
  Obj hearts[2] = {heartLeft, heartRight};
  for (int i = 0; i < 2; ++i) {
    Obj heart = hearts[i];
    heart.hitBox().clip(beat()).sound();
    heart.with<PressBinding>([&](PressBinding& b) {
      Ref<AnimationPlayer> player(heart.player());
      Ref<AudioSource> source(heart.audio());
      const std::vector<ClipPtr> pop = clips({"pop"});
      b.down = [script, player, source, pop, i] {
        Level3ScriptPart4* s = script.get();
        if (!s || levelInputBlocked()) return;
        refs::play(player);
        toolkit::playClip(source.get(), pop, 0, 0.4f);
        if (i == 0) {
          s->ClickButtonDown1();
        } else {
          s->ClickButtonDown2();
        }
      };
      b.up = [script, i] {
        if (Level3ScriptPart4* s = script.get()) {
          if (i == 0) {
            s->ClickButtonUp1();
          } else {
            s->ClickButtonUp2();
          }
        }
      };
    });
  }
  return root;
}

}  // namespace outwit::content::levels
