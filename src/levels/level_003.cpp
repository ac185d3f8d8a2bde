// Level 3: a chestnut lies on the words "Break ground", right over a flower pot. The words are
// the ground it lies on, and they are what has to break: every tap on them swings a hammer and
// knocks a letter off (Level10Script); at the eleventh tap the words are gone, the chestnut drops
// into the pot (a success zone) and sprouts. The chestnut itself only wobbles when tapped.
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderers.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kSky = Color::rgb(206, 234, 252);
const Color kGrass = Color::rgb(130, 196, 96);
const Color kPot = Color::rgb(206, 106, 66);
const Color kPotRim = Color::rgb(178, 86, 52);
const Color kSoil = Color::rgb(110, 74, 46);
const Color kWords = Color::rgb(120, 84, 52);

constexpr float kWordsY = 0.9f;
constexpr float kPotY = -1.9f;

// The words hammered away letter by letter. The script itself never solves: the chestnut the
// words hold up does, once they are gone.
class Level10Script : public Component {
 public:
  // --- Template ---
  Ref<TextRenderer> text;  // "Break ground" at the start
  Ref<GameObject> textGO;
  Ref<GameObject> hammerGO;  // inactive at the start
  Ref<AnimationPlayer> hammerAnim;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the blow

  // --- Code ---
  int clickInt = 0;

  // Bound to the words.
  void Click() {
    if (levelInputBlocked()) return;
    if (GameObject* h = hammerGO.get(); h && !h->activeSelf()) h->setActive(true);
    toolkit::pulse(engine(), HapticKind::LightImpact);
    refs::stop(hammerAnim.get());
    refs::play(hammerAnim);
    toolkit::playClip(audioSource.get(), clip, 0, 0.2f);
    static const char* const kLeft[] = {"reak ground", "eak ground", "ak ground", "k ground", "ground",
                                        "round",       "ound",       "und",       "nd",       "d"};
    if (clickInt <= 9) {
      if (TextRenderer* t = text.get()) t->text = kLeft[clickInt];
    } else if (clickInt == 10) {
      if (TextRenderer* t = text.get()) t->text.clear();
      refs::setActive(textGO, false);
    }
    clickInt += 1;
    markStarted();
  }
};

// The hammer comes down on the words and back up.
std::shared_ptr<AnimationClip> blowClip() {
  auto c = std::make_shared<AnimationClip>("HammerBlow");
  c->localEuler(Axis::Z, Curve::smooth({{0, -10}, {0.08f, 40}, {0.25f, -10}}));
  return c;
}

}  // namespace

GameObject* level003(Engine& e) {
  Obj root = levelRoot(e, 3);
  prompt(root, "Plant the seed!");
  Obj mark = checkmark(root, 2.3f, 2.6f);

  root.child("Sky").at(0, 0.6f, 0.6f).rect(7.2f, 7.6f, kSky).order(-5);
  root.child("Sun").at(-2.3f, 2.7f, 0.55f).emoji(emoji::kSun, 1.0f).order(-4);
  root.child("Grass").at(0, -3.0f, 0.5f).rect(7.2f, 1.6f, kGrass).order(-3);

  // The flower pot: the pot as drawn is the zone the chestnut has to reach, and its bottom
  // holds it (behind the touch plane, out of the finger's way).
  Obj pot = root.child("Pot").at(0.9f, kPotY, 0.1f).rect(1.6f, 1.3f, kPot).order(6);
  pot.child("Rim").at(0, 0.72f, -0.01f).rect(1.9f, 0.3f, kPotRim).order(7);
  pot.child("Soil").at(0, 0.9f, 0.02f).rect(1.6f, 0.12f, kSoil).order(1);
  Obj sprout = root.child("Sprout").at(0.9f, kPotY + 1.25f, 0).emoji(emoji::kSeedling, 1.0f).order(8).inactive();
  pot.hitZone().sound();
  root.child("PotBottom").at(0.9f, kPotY - 0.1f, 0.45f).box(1.5f, 0.3f, 1.0f);
  pot.with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(pot.audio());
    c.clip = clips({"chime"});
    c.activateGO = true;
    c.go = sprout;
  });

  // The words across the sky: the ground the chestnut lies on. Right-aligned, so that the
  // chestnut stays over their end while the letters go from the front.
  Obj words = root.child("BreakGround").at(2.55f, kWordsY, 0).text("Break ground", 0.7f, kWords);
  words.textRenderer()->halign = HAlign::Right;
  words.wordBox(0).sound();
  words.order(2);

  // The hammer, shown at the first tap, over the words.
  Obj hammer = root.child("Hammer").at(-0.4f, kWordsY + 0.95f, -0.2f).inactive();
  hammer.child("Head").at(-0.35f, -0.35f, 0).turn(30).emoji(emoji::kHammer, 1.1f).order(6);
  hammer.clip(blowClip());

  words.with<Level10Script>([&](Level10Script& s) {
    s.text = Ref(words.textRenderer());
    s.textGO = words;
    s.hammerGO = hammer;
    s.hammerAnim = hammer.player();
    s.audioSource = Ref(words.audio());
    s.clip = clips({"thud"});
  });
  words.onTap([s = Ref(words.get<Level10Script>())] {
    if (Level10Script* c = s.get()) c->Click();
  });

  // The chestnut, lying on the words over the pot.
  Obj seed = root.child("Chestnut").at(0.9f, kWordsY + 0.62f, 0).emoji(emoji::kChestnut, 0.6f).order(5);
  seed.hitBox().tag("Success").body(false, true).apply(toolkit::notThis());
  seed.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);
  return root;
}

}  // namespace outwit::content::levels
