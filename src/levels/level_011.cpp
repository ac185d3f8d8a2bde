// Level 11: a sword stuck fast in a stone. One mighty pull is not the way: every tap draws it out
// a little (Level23ScriptPart3), and at the tenth tap it comes free. The first five taps also light
// five stars, as if the player were rating the game, and a rating prompt pops up: its "Rate" opens
// the store page, its "No thanks" gets a sad "Aww okay =/". The stone only wobbles.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/sequence.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderers.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/game_config.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(196, 226, 250);
const Color kGrass = Color::rgb(120, 186, 90);
const Color kStone = Color::rgb(150, 150, 160);
const Color kStoneDark = Color::rgb(118, 118, 130);
const Color kBlade = Color::rgb(214, 222, 236);
const Color kHilt = Color::rgb(200, 150, 50);
const Color kGrip = Color::rgb(110, 60, 40);
const Color kStarOff = Color::rgb(120, 120, 130);
const Color kStarOn = Color::rgb(255, 255, 255);
const Color kCard = Color::rgb(255, 255, 255);
const Color kRate = Color::rgb(60, 170, 90);
const Color kNo = Color::rgb(200, 90, 80);

constexpr int kPulls = 10;
constexpr int kStars = 5;
constexpr float kStep = 0.1f;  // how far one tap draws the sword out

// The sword drawn out a little at every tap, and the five stars of a rating on the way.
class Level23ScriptPart3 : public Component {
 public:
  // --- Template ---
  Ref<GameObject> swordTrans;
  Ref<RigidBody> rb;  // the sword's body, kinematic until it comes free
  std::array<Ref<SpriteRenderer>, kStars> rend{};
  Color starMat = kStarOn;  // the lit star
  std::array<Ref<AnimationPlayer>, kStars> anims{};
  std::array<Ref<GameObject>, 2> buttonGO{};  // 0: the rating prompt, 1: its second button
  Ref<TextRenderer> txt;                      // the prompt's words
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: a pull, 1: the sword out, 2: the fifth star, 3: the refusal
  Ref<GameObject> checkmarkGO;
  float startFloat = 0;  // the sword's height at the start

  // --- Code ---
  float thisFloat = 0;
  int addInt = 0;
  bool useOnce = false;
  int rateInt = 0;

  void onFirstActive() override { thisFloat = startFloat; }

  // Bound to the sword.
  void Click() {
    if (levelInputBlocked()) return;
    markStarted();
    if (addInt <= kPulls - 1) {
      thisFloat += kStep;
      if (GameObject* s = swordTrans.get()) {
        Vec3 p = s->localPosition();
        p.y = thisFloat;
        s->setLocalPosition(p);
      }
      toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
      toolkit::pulse(engine(), HapticKind::LightImpact);
      if (addInt <= kStars - 1) {
        if (SpriteRenderer* r = rend[static_cast<std::size_t>(addInt)].get()) r->color = starMat;
        if (addInt == kStars - 1) {
          for (auto& a : anims) refs::play(a);
          toolkit::playClip(audioSource.get(), clip, 2, 0.5f);
          startSequence(PromptEnum(), "PromptEnum");
        }
      }
      addInt += 1;
    }
    if (addInt == kPulls && !useOnce) {
      useOnce = true;
      toolkit::releaseToPhysics(rb.get());
      toolkit::playClip(audioSource.get(), clip, 1, 0.3f);
      solveLevel(checkmarkGO);
    }
  }

  // Bound to the prompt's "Rate" button: the store page of the game.
  void RateButton() {
    GameConfig& config = engine().facility<GameConfig>();
    config.open(config.storePageUrl);
  }

  // Bound to the prompt's "No thanks" button.
  void NoThanks() {
    if (rateInt == 0) {
      if (TextRenderer* t = txt.get()) t->text = "Aww\nokay =/";
      refs::setActive(buttonGO[0], false);
      toolkit::playClip(audioSource.get(), clip, 3, 0.5f);
    } else if (rateInt == 1) {
      refs::setActive(buttonGO[0], false);
    }
    rateInt += 1;
  }

 private:
  Sequence PromptEnum() {
    refs::setActive(buttonGO[0], true);
    co_await WaitSeconds{2.0f};
    refs::setActive(buttonGO[1], true);
  }
};

// A star pops when the fifth one lights.
std::shared_ptr<AnimationClip> starPop() {
  auto c = std::make_shared<AnimationClip>("StarPop");
  c->uniformScale(Curve::smooth({{0, 1}, {0.15f, 1.4f}, {0.35f, 1}}));
  return c;
}

// A button of the prompt: a coloured bar with its label.
Obj promptButton(Obj& parent, const std::string& name, float x, float y, Color c, const std::string& label) {
  Obj b = parent.child(name).at(x, y, -0.1f).rect(1.9f, 0.6f, c).order(31);
  b.child("Label").at(0, 0, -0.01f).text(label, 0.3f, palette::kWhite).order(32);
  b.hitBox();
  return b;
}

}  // namespace

GameObject* level011(Engine& e) {
  Obj root = levelRoot(e, 11);
  prompt(root, "Pull out the sword!");
  Obj mark = checkmark(root, -2.3f, -2.2f);

  root.child("Sky").at(0, 0.6f, 0.6f).rect(7.2f, 7.6f, kSky).order(-5);
  root.child("Grass").at(0, -2.9f, 0.5f).rect(7.2f, 1.8f, kGrass).order(-4);

  // The stone the sword is stuck in: a tap only wobbles it.
  constexpr float kStoneTop = -1.0f;
  constexpr float kX = 1.5f;  // the stone and the sword, on the right
  Obj stone = root.child("Stone").at(kX, kStoneTop - 0.55f, 0.1f).rect(2.6f, 1.1f, kStone).order(3);
  stone.child("Crack").at(0, 0.3f, -0.01f).rect(0.3f, 0.5f, kStoneDark).order(4);
  stone.child("Base").at(0, -0.5f, 0.05f).rect(3.0f, 0.3f, kStoneDark).order(3);
  stone.hitBox().apply(toolkit::notThis());
  root.child("StoneTop").at(kX, kStoneTop - 0.2f, 0.5f).box(2.6f, 0.4f, 0.8f);

  // The sword, point down in the stone; it is drawn behind the stone, so what is in shows nothing.
  constexpr float kSwordY = kStoneTop + 0.75f;
  Obj sword = root.child("Sword").at(kX, kSwordY, 0);
  sword.child("Blade").at(0, -0.2f, 0.02f).rect(0.26f, 2.0f, kBlade).order(1);
  sword.child("Guard").at(0, 0.85f, 0.01f).rect(1.1f, 0.2f, kHilt).order(2);
  sword.child("Grip").at(0, 1.25f, 0.01f).rect(0.2f, 0.6f, kGrip).order(2);
  sword.child("Pommel").at(0, 1.6f, 0.01f).shape(Primitive::Sphere, {0.3f, 0.3f, 0.05f}, kHilt).order(2);
  sword.hitBox(0.05f).body(true, false).sound();
  sword.rigidBody()->setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);

  // The five stars over the stone, unlit.
  Obj stars = root.child("Stars").at(0, 2.75f, 0.1f);
  std::array<Ref<SpriteRenderer>, kStars> rend{};
  std::array<Ref<AnimationPlayer>, kStars> anims{};
  for (int i = 0; i < kStars; ++i) {
    const auto k = static_cast<std::size_t>(i);
    Obj star = stars.child("Star" + std::to_string(i + 1))
                   .at(-2.0f + 1.0f * static_cast<float>(i), 0, 0)
                   .emoji(emoji::kStar, 0.8f)
                   .tint(kStarOff)
                   .order(2)
                   .clip(starPop());
    rend[k] = Ref(star.sprite());
    anims[k] = star.player();
  }

  // The rating prompt, shown at the fifth star; its second button comes 2 s later.
  Obj card = root.child("RatePrompt").at(-1.45f, 1.1f, -0.5f).inactive();
  card.child("Card").rect(3.3f, 1.9f, kCard).order(30);
  card.child("Ask").at(0, 0.45f, -0.05f).text("Enjoying the game?", 0.3f, palette::kInk).order(31);
  Obj rate = promptButton(card, "RatePromptButton", 0, -0.35f, kRate, "Rate");
  Obj second = root.child("NoThanks").at(-1.45f, -0.6f, -0.5f).inactive();
  Obj words = second.child("Words").at(0, 0.62f, -0.05f).text("", 0.3f, palette::kInk).order(31);
  Obj no = promptButton(second, "NoThanksButton", 0, 0, kNo, "No thanks");

  sword.with<Level23ScriptPart3>([&](Level23ScriptPart3& s) {
    s.swordTrans = sword;
    s.rb = Ref(sword.rigidBody());
    s.rend = rend;
    s.anims = anims;
    s.buttonGO = {Ref<GameObject>(card), Ref<GameObject>(second)};
    s.txt = Ref(words.textRenderer());
    s.audioSource = Ref(sword.audio());
    s.clip = clips({"click", "whoosh", "chime", "fail"});
    s.checkmarkGO = mark;
    s.startFloat = kSwordY;
  });
  auto* script = sword.get<Level23ScriptPart3>();
  sword.onTap([s = Ref(script)] {
    if (Level23ScriptPart3* c = s.get()) c->Click();
  });
  rate.onTap([s = Ref(script)] {
    if (Level23ScriptPart3* c = s.get()) c->RateButton();
  });
  no.onTap([s = Ref(script)] {
    if (Level23ScriptPart3* c = s.get()) c->NoThanks();
  });
  return root;
}

}  // namespace outwit::content::levels
