// Level 93: a can of beans on a shelf over an empty plate. The can will not open when tapped; the
// word "beans" of the line is what pours: tapped, the can tips and the beans tumble onto the plate
// (Level21ScriptPart2, a HitFloor on each bean), and a tap where they landed serves them. The can
// only wobbles, and the plate waits for the beans before it takes a tap.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
#include "levels/turntables/hit_floor.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/physics/rigid_body.h"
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

const Color kWall = Color::rgb(250, 236, 210);
const Color kShelf = Color::rgb(160, 110, 70);
const Color kTable = Color::rgb(130, 170, 200);
const Color kPlate = Color::rgb(255, 255, 255);
const Color kPlateRim = Color::rgb(210, 214, 224);
const Color kBean = Color::rgb(214, 110, 50);

constexpr int kBeans = 12;
constexpr float kPlateY = -1.8f;

// The word pours the beans; the place they land serves them.
class Level21ScriptPart2 : public Component, public Level21ScriptPart2Flags {
 public:
  // --- Template ---
  Ref<AnimationPlayer> cupAnim;
  Ref<GameObject> beansGO;  // inactive at the start
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the pour
  Ref<GameObject> checkmarkGO;
  // The plate tapped before there is anything on it wobbles and buzzes low (it counts nothing).
  Ref<AnimationPlayer> notYetAnim;
  std::vector<ClipPtr> buzz;

  // --- Code ---
  bool useOnce = false;

  void onCreate() override { beansInt = 0; }

  // Bound to the word "beans".
  void Click() {
    if (useOnce || levelInputBlocked()) return;
    useOnce = true;
    markStarted();
    refs::play(cupAnim);
    refs::setActive(beansGO, true);
    toolkit::pulse(engine(), HapticKind::MediumImpact);
    toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
  }

  // Bound to the spot the beans land on.
  void Click2() {
    if (levelInputBlocked()) return;
    if (!useOnce) {
      refs::play(notYetAnim, "CameraShake");
      toolkit::playClip(audioSource.get(), buzz, 0, 0.35f);
      toolkit::pulse(engine(), HapticKind::Failure);
      return;
    }
    solveLevel(checkmarkGO);
  }
};

// The can tips over the edge of the shelf.
std::shared_ptr<AnimationClip> tipClip() {
  auto c = std::make_shared<AnimationClip>("TipOver");
  c->localEuler(Axis::Z, Curve::smooth({{0, 0}, {0.3f, 120}}));
  c->localPositionOffset(Axis::X, Curve::smooth({{0, 0}, {0.3f, -0.3f}}));
  return c;
}

}  // namespace

GameObject* level093(Engine& e) {
  Obj root = levelRoot(e, 93);
  PromptParts line = promptWithWord(root, "Serve the ", "beans", "!", "WordBeans");
  Obj mark = checkmark(root, -2.3f, 2.5f);

  root.child("Wall").at(0, 0.4f, 0.6f).rect(7.2f, 7.6f, kWall).order(-5);
  // The table: the floor the beans land on (tagged "Out" for the beans that count it).
  Obj table = root.child("Table").at(0, kPlateY - 1.0f, 0.5f).rect(7.2f, 1.8f, kTable).order(-4);
  table.box({7.2f, 0.4f, 1.0f}, {0, 0.75f, 0}).hitZone().tag("Out");

  // The shelf on the right and the can on it: a tap on the can only wobbles it.
  constexpr float kShelfY = 1.3f;
  root.child("Shelf").at(2.35f, kShelfY, 0.2f).rect(1.8f, 0.2f, kShelf).order(1).box(1.8f, 0.2f, 0.6f);
  Obj can = root.child("Can").at(1.95f, kShelfY + 0.6f, 0.1f).emoji(emoji::kCannedFood, 1.0f).order(2);
  can.hitBox().apply(toolkit::notThis()).clip(tipClip());

  // The plate on the table, under the shelf's edge: the beans land on it.
  Obj plate = root.child("Plate").at(0.3f, kPlateY, -0.2f).rect(2.8f, 0.22f, kPlateRim).order(3);
  plate.child("Top").at(0, 0.06f, -0.01f).rect(2.5f, 0.1f, kPlate).order(4);
  plate.hitBox(0.15f).anim("CameraShake").sound();
  root.child("PlateBase").at(0.3f, kPlateY - 0.05f, 0.3f).box(2.8f, 0.3f, 0.6f);

  // The beans, waiting at the can's mouth until it tips.
  Obj beans = root.child("Beans").at(0.95f, kShelfY + 0.3f, 0).inactive();
  for (int i = 0; i < kBeans; ++i) {
    Obj bean = beans.child("Bean" + std::to_string(i + 1))
                   .at(-0.25f + 0.12f * static_cast<float>(i % 5), 0.12f * static_cast<float>(i / 5), 0)
                   .shape(Primitive::Sphere, {0.2f, 0.14f, 0.14f}, kBean)
                   .order(5);
    bean.sphere(0.07f).body(false, true, 0.05f).sound();
    bean.rigidBody()->setConstraints(FreezePositionZ);
    bean.with<HitFloor>([&](HitFloor& h) {
      h.part2 = true;
      h.audioSource = Ref(bean.audio());
      h.clip = clips({"click"});
    });
  }

  line.word.wordBox(0.12f).sound();
  line.word.with<Level21ScriptPart2>([&](Level21ScriptPart2& s) {
    s.cupAnim = can.player();
    s.beansGO = beans;
    s.audioSource = Ref(line.word.audio());
    s.clip = clips({"whoosh"});
    s.checkmarkGO = mark;
    s.notYetAnim = plate.player();
    s.buzz = clips({"fail"});
  });
  auto* script = line.word.get<Level21ScriptPart2>();
  line.word.onTap([s = Ref(script)] {
    if (Level21ScriptPart2* c = s.get()) c->Click();
  });
  plate.onTap([s = Ref(script)] {
    if (Level21ScriptPart2* c = s.get()) c->Click2();
  });
  return root;
}

}  // namespace outwit::content::levels
