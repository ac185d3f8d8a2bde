// Level 92: a man with his nose in a book, who will not look up to say hi. Pestered enough he
// gives in: each tap on his head pokes him (Level23ScriptPart2), and at the sixth poke he puts the
// book down and waves. His book and his shirt only wobble.
#include <memory>
#include <vector>

#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(214, 232, 246);
const Color kFloor = Color::rgb(180, 150, 120);
const Color kChair = Color::rgb(200, 90, 70);
const Color kLegs = Color::rgb(70, 80, 110);

constexpr int kPokes = 6;

// The pestered reader: every poke pops a sign over his head, the sixth makes him wave.
class Level23ScriptPart2 : public Component {
 public:
  // --- Template ---
  Ref<GameObject> pokeGO;
  Ref<AnimationPlayer> pokeAnim;
  Ref<CharacterAnimator> m_animator;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the poke
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  int addInt = 0;
  bool useOnce = false;

  void onFirstActive() override { refs::setBool(m_animator.get(), "Grounded", true); }

  // Bound to his head.
  void Click() {
    if (levelInputBlocked()) return;
    markStarted();
    if (addInt <= kPokes - 1) {
      refs::setActive(pokeGO, true);
      toolkit::pulse(engine(), HapticKind::LightImpact);
      refs::stop(pokeAnim.get());
      refs::play(pokeAnim);
      addInt += 1;
      toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
    }
    if (addInt == kPokes && !useOnce) {
      useOnce = true;
      refs::setActive(pokeGO, false);
      refs::setBool(m_animator.get(), "Grounded", true);
      refs::setTrigger(m_animator.get(), "Wave");
      solveLevel(checkmarkGO);
    }
  }
};

// The sign over his head pops up and fades.
std::shared_ptr<AnimationClip> pokeClip() {
  auto c = std::make_shared<AnimationClip>("Poke");
  c->uniformScale(Curve::smooth({{0, 0.4f}, {0.12f, 1.2f}, {0.25f, 1.0f}}));
  c->active(Curve::step({{0, 1}, {0.9f, 0}}));
  return c;
}

// Reading (his head bobs a little with every line), and waving once he gives in.
CharacterAnimator& readerMoves(Obj& man) {
  auto read = std::make_shared<AnimationClip>("Read", WrapMode::Loop);
  read->active(Curve::constant(1), "Head/Face");
  read->active(Curve::constant(1), "Book");
  read->active(Curve::constant(0), "Head/Happy");
  read->active(Curve::constant(0), "Hand");
  read->localEuler(Axis::Z, Curve::smooth({{0, -3}, {1.0f, 3}, {2.0f, -3}}), "Head/Face");
  auto wave = std::make_shared<AnimationClip>("Wave", WrapMode::Loop);
  wave->active(Curve::constant(0), "Head/Face");
  wave->active(Curve::constant(0), "Book");
  wave->active(Curve::constant(1), "Head/Happy");
  wave->active(Curve::constant(1), "Hand");
  wave->localEuler(Axis::Z, Curve::smooth({{0, -15}, {0.25f, 15}, {0.5f, -15}}), "Hand");
  auto& a = man.add<CharacterAnimator>();
  a.addState("Idle", read);
  a.addState("Wave", wave);
  a.addTransition({"*", "Wave", {AnimCondition::trigger("Wave")}});
  return a;
}

}  // namespace

GameObject* level092(Engine& e) {
  Obj root = levelRoot(e, 92);
  prompt(root, "Get him to say hi!");
  Obj mark = checkmark(root, 2.2f, 2.5f);

  root.child("Wall").at(0, 0.6f, 0.6f).rect(7.0f, 6.6f, kWall).order(-4);
  root.child("Floor").at(0, -2.9f, 0.5f).rect(7.0f, 1.6f, kFloor).order(-3);
  root.child("Lamp").at(-2.3f, 0.2f, 0.5f).emoji(emoji::kLightBulb, 0.9f).order(-2);
  root.child("Plant").at(2.4f, -1.6f, 0.5f).emoji(emoji::kPottedPlant, 1.5f).order(-2);

  // The man in his armchair.
  Obj man = root.child("Man").at(0, 0, 0);
  man.child("Chair").at(0, -1.3f, 0.3f).rect(2.6f, 1.8f, kChair).order(0);
  man.child("Legs").at(0, -2.05f, 0.25f).rect(1.2f, 0.9f, kLegs).order(1);
  Obj body = man.child("Shirt").at(0, -0.55f, 0.2f).emoji(emoji::kTShirt, 1.9f).order(2);
  body.hitBox().apply(toolkit::notThis());
  Obj book = man.child("Book").at(0, -0.5f, 0.1f).emoji(emoji::kOpenBook, 1.3f).order(4);
  book.hitBox().apply(toolkit::notThis());
  Obj hand = man.child("Hand").at(1.25f, 0.75f, 0.1f).emoji(emoji::kWavingHand, 0.9f).order(4);
  (void)hand;
  CharacterAnimator& anim = readerMoves(man);

  // His head: what the player pokes.
  Obj head = man.child("Head").at(0, 0.95f, 0.1f);
  head.child("Face").emoji(emoji::kFaceWithMonocle, 1.35f).order(3);
  head.child("Happy").emoji(emoji::kGrinningFace, 1.35f).order(3).inactive();
  head.hitBox().sound();
  Obj poke = root.child("Poke").at(0.9f, 1.8f, -0.1f).emoji(emoji::kAngerSymbol, 0.7f).order(6).inactive();
  poke.clip(pokeClip());

  head.with<Level23ScriptPart2>([&](Level23ScriptPart2& s) {
    s.pokeGO = poke;
    s.pokeAnim = poke.player();
    s.m_animator = Ref(&anim);
    s.audioSource = Ref(head.audio());
    s.clip = clips({"pop"});
    s.checkmarkGO = mark;
  });
  head.onTap([s = Ref(head.get<Level23ScriptPart2>())] {
    if (Level23ScriptPart2* c = s.get()) c->Click();
  });
  return root;
}

}  // namespace outwit::content::levels
