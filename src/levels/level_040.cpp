// Level 40: a muddy town wider than the screen, and a muddy prompt over it. A swipe slides the
// town sideways; a tap washes a building clean (Level52Script), and the prompt words are dirty
// too: any seven of the eight clean things solve, so the text counts as much as a building.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "levels/turntables/turntables.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/render/renderers.h"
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

const Color kSky = Color::rgb(196, 226, 246);
const Color kStreet = Color::rgb(150, 156, 168);
const Color kKerb = Color::rgb(120, 126, 138);
const Color kGrass = Color::rgb(150, 206, 120);
const Color kMud = Color::rgb(122, 84, 52);

constexpr int kBuildings = 7;
constexpr int kNeeded = 7;
// The town is wider than the screen: it slides between these offsets, so each end can be
// brought to the middle and nothing slides out of reach.
constexpr float kTownHalfWidth = 6.4f;
constexpr float kSlideLimit = kTownHalfWidth - 2.4f;

// Clean the town: seven buildings and the prompt itself are muddy; each thing washed counts once,
// and the seventh, whichever seven, solves. A swipe slides the town sideways.
class Level52Script : public Component {
 public:
  // --- Template ---
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;                             // 0: the splash of water
  std::array<Ref<AnimationPlayer>, kBuildings> anims{};   // the mud washing off
  std::array<Ref<AnimationPlayer>, kBuildings> anims2{};  // the building's sparkle
  Ref<TextRenderer> txt;                                  // the muddy prompt
  Color whiteColor = palette::kBackdrop;                  // the prompt washed away
  Ref<GameObject> EZPOOL;                                 // the town
  float touchSpeed = 0.005f;
  int fingerID = -1;

  // --- Code ---
  int addInt = 0;
  std::array<bool, kBuildings + 1> cleaned{};

  void Clean1() { clean(0); }
  void Clean2() { clean(1); }
  void Clean3() { clean(2); }
  void Clean4() { clean(3); }
  void Clean5() { clean(4); }
  void Clean6() { clean(5); }
  void Clean7() { clean(6); }
  void Clean8() {
    if (!take(kBuildings)) return;
    if (TextRenderer* t = txt.get()) t->color = whiteColor;
    finishTap();
  }

  void onPhysicsStep() override {
    if (levelInputBlocked()) return;
    const std::optional<float> dx = turntables::swipeX(engine(), fingerID);
    if (!dx) return;
    markStarted();
    GameObject* town = EZPOOL.get();
    if (!town) return;
    Vec3 p = town->localPosition();
    p.x = std::clamp(p.x + *dx * touchSpeed, -kSlideLimit, kSlideLimit);
    town->setLocalPosition(p);
  }

 private:
  // Marks thing `n` cleaned; false when it already was, or the level takes no input.
  bool take(std::size_t n) {
    if (cleaned[n] || levelInputBlocked()) return false;
    cleaned[n] = true;
    markStarted();
    addInt += 1;
    return true;
  }
  void clean(std::size_t n) {
    if (!take(n)) return;
    refs::play(anims[n].get());
    refs::play(anims2[n].get());
    finishTap();
  }
  void finishTap() {
    toolkit::playClip(audioSource.get(), clip, 0, 0.7f);
    toolkit::pulse(engine(), HapticKind::HeavyImpact);
    if (addInt == kNeeded) solveLevel(checkmarkGO);
  }
};

// The mud on a building fades away as it is washed.
std::shared_ptr<AnimationClip> washOff() {
  auto c = std::make_shared<AnimationClip>("MudWashOff");
  c->floatChannel("alpha", Curve::smooth({{0, 0.78f}, {0.45f, 0}}));
  return c;
}

// A sparkle pops up over a washed building and shrinks away again.
std::shared_ptr<AnimationClip> sparkle() {
  auto c = std::make_shared<AnimationClip>("CleanSparkle");
  c->uniformScale(Curve::smooth({{0, 0}, {0.2f, 1.15f}, {0.4f, 1}, {0.9f, 1}, {1.1f, 0}}));
  return c;
}

}  // namespace

GameObject* level040(Engine& e) {
  Obj root = levelRoot(e, 40);
  Obj title = prompt(root, "Clean up the town!");
  title.textRenderer()->color = kMud;
  Obj mark = checkmark(root, 2.3f, 2.6f);

  root.child("Sky").at(0, 0.6f, 0.6f).rect(7.4f, 6.4f, kSky).order(-6);
  Obj sun = root.child("Sun").at(-2.2f, 2.7f, 0.5f).emoji(emoji::kSun, 0.9f).order(-5);
  sun.hitBox().apply(toolkit::notThis());

  Obj script = root.child("Town");
  script.sound();
  auto& s = script.add<Level52Script>();
  s.checkmarkGO = mark;
  s.audioSource = Ref(script.audio());
  s.clip = clips({"splash"});
  s.txt = Ref(title.textRenderer());
  s.EZPOOL = script;
  Level52Script* owner = &s;
  const Ref<Level52Script> self(owner);
  title.wordBox().onTap([self] {
    if (Level52Script* c = self.get()) c->Clean8();
  });

  // The town's ground runs past both ends of the row.
  script.child("Grass").at(0, -1.7f, 0.5f).rect(2 * kTownHalfWidth + 3.4f, 0.5f, kGrass).order(-4);
  script.child("Street").at(0, -2.5f, 0.5f).rect(2 * kTownHalfWidth + 3.4f, 1.1f, kStreet).order(-4);
  script.child("Kerb").at(0, -1.95f, 0.45f).rect(2 * kTownHalfWidth + 3.4f, 0.08f, kKerb).order(-3);

  const std::array<const char*, kBuildings> pictures = {emoji::kHouse,    emoji::kSchool, emoji::kHospital,
                                                         emoji::kChurch,   emoji::kHotel,  emoji::kBank,
                                                         emoji::kFactory};
  const float step = 2 * (kTownHalfWidth - 0.9f) / static_cast<float>(kBuildings - 1);
  for (int i = 0; i < kBuildings; ++i) {
    const std::string n = std::to_string(i + 1);
    const std::size_t k = static_cast<std::size_t>(i);
    const float x = -(kTownHalfWidth - 0.9f) + step * static_cast<float>(i);
    Obj building = script.child("Building" + n).at(x, -0.55f, 0.2f);
    building.emoji(pictures[k], 1.7f).order(1);
    Obj mud = building.child("Mud").at(0, -0.1f, -0.05f).rect(1.45f, 1.35f, withAlpha(kMud, 0.78f)).order(2);
    mud.clip(washOff());
    Obj shine = building.child("Sparkle").at(0.45f, 0.55f, -0.1f).emoji(emoji::kSparkles, 0.7f).order(3).scale(0);
    shine.clip(sparkle());
    s.anims[k] = Ref(mud.player());
    s.anims2[k] = Ref(shine.player());
    building.hitBox();
    building.onTap([self, i] {
      Level52Script* c = self.get();
      if (!c) return;
      switch (i) {
        case 0: c->Clean1(); break;
        case 1: c->Clean2(); break;
        case 2: c->Clean3(); break;
        case 3: c->Clean4(); break;
        case 4: c->Clean5(); break;
        case 5: c->Clean6(); break;
        default: c->Clean7(); break;
      }
    });
  }
  return root;
}

}  // namespace outwit::content::levels
