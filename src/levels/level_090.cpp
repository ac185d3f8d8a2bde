// Level 90: a starving zombie who eats words, not food. Every text on the screen is a morsel that
// can be dragged to his mouth: the prompt, his own moan, the snacks label and the level caption,
// which the picture brings along in place of the frame's own one. Each arrival is a bite
// (CheckSuccessLv63 into Level63Script); the fourth solves the level. The food can be picked up,
// but he will not have it: it buzzes and goes back onto the plate.
#include "levels/level_090.h"

#include <array>
#include <memory>
#include <string>

#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/store/store.h"
#include "platform/ui/event_system.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/feedback.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "shared/store_keys.h"
#include "toolkit/common.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

// Where the frame shows its caption pill, in the world.
constexpr float kCaptionY = 5.12f;

const Color kBubble = Color::rgb(255, 255, 255);
const Color kPlate = Color::rgb(226, 230, 238);
const Color kTag = Color::rgb(255, 214, 92);
const Color kTable = Color::rgb(176, 122, 78);
const Color kTableEdge = Color::rgb(140, 92, 56);

// The zombie sways while he waits and chomps when fed.
void zombieAnimator(GameObject& zombie) {
  auto& a = zombie.add<CharacterAnimator>();
  AnimationClip idle("ZombieIdle", WrapMode::Loop);
  idle.localEuler(Axis::Z, Curve::smooth({{0, -3}, {0.9f, 3}, {1.8f, -3}}), "Body");
  AnimationClip chomp("ZombieChomp");
  chomp.localScale(Axis::Y, Curve::smooth({{0, 1}, {0.1f, 0.86f}, {0.22f, 1.1f}, {0.4f, 1}}), "Body");
  chomp.localScale(Axis::X, Curve::smooth({{0, 1}, {0.1f, 1.1f}, {0.22f, 0.95f}, {0.4f, 1}}), "Body");
  chomp.localEuler(Axis::Z, Curve::smooth({{0, 0}, {0.12f, -8}, {0.3f, 4}, {0.4f, 0}}), "Body");
  a.addState("Idle", std::move(idle));
  a.addState("Attack", std::move(chomp));
  a.addTransition({"Idle", "Attack", {AnimCondition::trigger("Attack"), AnimCondition::isTrue("Grounded")}});
  a.addTransition({"Attack", "Idle", {}, 1.0f});
}

// Makes a text object a morsel: picked up by a finger anywhere on it as drawn (its bubble or tag
// too; it stays where it is let go), eaten when it touches him.
void morsel(Obj& o, Level63Script& level) {
  o.hitBox(0.1f).trigger().body(true, false).apply(toolkit::draggable({.dontUseGravity = true}));
  o.with<CheckSuccessLv63>([&](CheckSuccessLv63& c) { c.level63Script = Ref<Component>(&level); });
}
}  // namespace

GameObject* level090(Engine& e) {
  Obj root = levelRoot(e, 90);
  Obj script = root.child("ZombieScript");
  Level63Script& level = script.add<Level63Script>();

  Obj promptItem = prompt(root, "The zombie is starving!");
  morsel(promptItem, level);

  // The zombie: what the morsels must reach, all of him as drawn.
  Obj zombie = root.child("Zombie").at(0.85f, -0.45f, 0.5f);
  zombie.child("Body").emoji(emoji::kZombie, 3.4f);
  zombie.hitTarget(0, 1.5f).tag("Success");
  zombieAnimator(zombie);
  // He waits behind a table.
  root.child("Table").at(0, -2.65f, 0.2f).rect(6.6f, 1.3f, kTable);
  root.child("TableEdge").at(0, -2.05f, 0.15f).rect(6.6f, 0.14f, kTableEdge);

  Obj moan = root.child("Moan").at(-1.35f, 2.2f, 0).text("Braaains...", 0.42f, palette::kInk);
  moan.child("MoanBubble").at(0, 0, 0.05f).rect(textWidth("Braaains...", 0.42f) + 0.5f, 0.8f, kBubble);
  moan.child("MoanTail").at(1.05f, -0.42f, 0.06f).turn(45).rect(0.34f, 0.34f, kBubble);
  morsel(moan, level);

  // The food he will not touch.
  Obj plate = root.child("Plate").at(-1.85f, -1.55f, 0.1f);
  plate.child("Dish").at(0, -0.3f, 0.1f).shape(Primitive::Sphere, {2.3f, 0.5f, 0.05f}, kPlate);
  Obj burger = plate.child("Burger").at(-0.45f, 0.05f, 0).emoji(emoji::kHamburger, 0.95f);
  Obj drumstick = plate.child("Drumstick").at(0.5f, 0, 0).turn(-20).emoji(emoji::kPoultryLeg, 0.9f);
  for (Obj* food : {&burger, &drumstick}) {
    food->hitBox().apply(toolkit::draggable({.dontUseGravity = true})).apply(toolkit::notThis({.slideBack = true}));
  }
  Obj snacks = root.child("SnacksLabel").at(-1.85f, -0.55f, 0).text("Snacks", 0.38f, palette::kInk);
  snacks.child("SnacksTag").at(0, 0, 0.05f).rect(textWidth("Snacks", 0.38f) + 0.4f, 0.62f, kTag);
  morsel(snacks, level);

  // The caption in the picture, dressed as the frame's and put in its place.
  const int stored = e.store().getInt(keys::kColor);
  const int theme = stored >= 0 && static_cast<std::size_t>(stored) < palette::kThemes.size() ? stored : 0;
  const Color pill = palette::kThemes[static_cast<std::size_t>(theme)];
  Obj caption = root.child("PictureCaption").at(0, kCaptionY, 0)
                    .text(levelCaptionWithoutSpace(e), 0.46f, theme == 1 ? palette::kBlack : palette::kWhite);
  caption.child("PillMiddle").at(0, 0, 0.02f).rect(2.05f, 0.78f, pill);
  caption.child("PillLeft").at(-1.02f, 0, 0.02f).shape(Primitive::Sphere, {0.78f, 0.78f, 0.02f}, pill);
  caption.child("PillRight").at(1.02f, 0, 0.02f).shape(Primitive::Sphere, {0.78f, 0.78f, 0.02f}, pill);
  morsel(caption, level);

  Obj mark = checkmark(root, -1.3f, 0.85f, 1.4f);
  level.checkmarkGO = mark;
  level.levelText = Ref<Component>(caption.textRenderer());
  level.m_animator = zombie.get<CharacterAnimator>();
  script.sound();
  level.audioSource = script.get<AudioSource>();
  level.clip = clips({"pop", "thud"});
  return root;
}

}  // namespace outwit::content::levels

namespace outwit {

void Level63Script::onFirstActive() {
  FeedingLevel::onFirstActive();
  toolkit::setText(levelText.get(), levelCaptionWithoutSpace(engine()));
  levelTextGO = hideFrameCaption(engine());
}

}  // namespace outwit
