// Level 43: a cash machine in a wall, and no card to put in it. It pays out all the same: every
// press of a key of its keypad (below its screen) flashes the screen and pushes out one more
// banknote (Level23Script), and the tenth note solves. The screen and the card slot only wobble.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "levels/registry.h"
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

const Color kWall = Color::rgb(226, 214, 196);
const Color kPavement = Color::rgb(170, 170, 178);
const Color kMachine = Color::rgb(70, 84, 108);
const Color kPanel = Color::rgb(104, 118, 142);
const Color kScreen = Color::rgb(60, 160, 220);
const Color kScreenFlash = Color::rgb(230, 250, 255);
const Color kKey = Color::rgb(236, 238, 244);
const Color kKeyFlash = Color::rgb(255, 214, 90);
const Color kSlot = Color::rgb(24, 28, 40);

constexpr int kNotes = 10;
constexpr float kSlotY = -1.15f;

// The cash machine: every press pays out one note, the tenth solves.
class Level23Script : public Component {
 public:
  // --- Template ---
  Ref<AnimationPlayer> flashAnim;
  std::array<Ref<GameObject>, kNotes> cashGO{};
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the note
  Ref<GameObject> checkmarkGO;

  // --- Code ---
  int rainInt = 0;

  // Bound to every key of the keypad.
  void Click() {
    if (levelInputBlocked()) return;
    if (rainInt <= kNotes - 1) {
      refs::stop(flashAnim.get());
      refs::play(flashAnim);
      toolkit::pulse(engine(), HapticKind::LightImpact);
      refs::setActive(cashGO[static_cast<std::size_t>(rainInt)], true);
      markStarted();
      rainInt += 1;
      toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
    }
    if (rainInt == kNotes) solveLevel(checkmarkGO);
  }
};

// The screen lights up.
std::shared_ptr<AnimationClip> flashClip() {
  auto c = std::make_shared<AnimationClip>("Flash");
  c->colorChannel("color", {{0, kScreen}, {0.05f, kScreenFlash}, {0.3f, kScreen}});
  return c;
}

// A note slides out of the slot and drops onto the pile.
std::shared_ptr<AnimationClip> payOut(Vec2 from, Vec2 to, float turn) {
  auto c = std::make_shared<AnimationClip>("PayOut");
  c->localPosition(Axis::X, Curve::smooth({{0, from.x}, {0.15f, from.x}, {0.5f, to.x}}));
  c->localPosition(Axis::Y, Curve::smooth({{0, from.y}, {0.15f, from.y - 0.3f}, {0.5f, to.y}}));
  c->localEuler(Axis::Z, Curve::smooth({{0, 0}, {0.15f, 0}, {0.5f, turn}}));
  return c;
}

}  // namespace

GameObject* level043(Engine& e) {
  Obj root = levelRoot(e, 43);
  prompt(root, "Get some cash out!");
  Obj mark = checkmark(root, 2.45f, 2.6f);

  root.child("Wall").at(0, 0.6f, 0.6f).rect(7.0f, 6.6f, kWall).order(-4);
  root.child("Pavement").at(0, -2.95f, 0.5f).rect(7.0f, 1.5f, kPavement).order(-3);

  // The machine in the wall.
  Obj atm = root.child("CashMachine").at(0, 0.55f, 0.3f);
  atm.child("Body").at(0, -0.2f).rect(3.8f, 5.2f, kMachine).order(-1);
  atm.child("Top").at(0, 2.1f, -0.01f).text("CASH", 0.42f, palette::kWhite).order(0);

  // The screen: a tap on it only wobbles it.
  Obj screen = root.child("Screen").at(0, 1.7f, 0.2f).rect(2.8f, 1.3f, kScreen).order(1);
  screen.child("Words").at(0, 0, -0.01f).text("Welcome!", 0.36f, palette::kWhite).order(2);
  screen.clip(flashClip());
  Ref<AnimationPlayer> flash(screen.player());
  screen.hitBox().apply(toolkit::notThis());

  // The card slot beside the keypad: nothing to put in it.
  Obj cardSlot = root.child("CardSlot").at(1.35f, 0.2f, 0.2f).rect(0.75f, 0.5f, kPanel).order(1);
  cardSlot.child("Mouth").at(0, 0, -0.01f).rect(0.55f, 0.08f, kSlot).order(2);
  cardSlot.hitBox().apply(toolkit::notThis());

  // The note slot at the bottom of the machine.
  root.child("NoteSlot").at(0, kSlotY, 0.2f).rect(2.2f, 0.22f, kSlot).order(1);

  // The script, on the keypad.
  Obj keypad = root.child("Keypad").at(-0.35f, 0.05f, 0.2f);
  keypad.sound();
  auto& s = keypad.add<Level23Script>();
  s.flashAnim = flash;
  s.audioSource = Ref(keypad.audio());
  s.clip = clips({"coin"});
  s.checkmarkGO = mark;

  // Ten notes, each waiting in the slot until it is paid out onto the pavement.
  const std::array<Vec2, kNotes> pile = {{{-1.9f, -2.55f},
                                          {-0.9f, -2.75f},
                                          {0.2f, -2.6f},
                                          {1.3f, -2.8f},
                                          {2.3f, -2.6f},
                                          {-1.4f, -3.0f},
                                          {-0.3f, -3.1f},
                                          {0.8f, -3.05f},
                                          {1.8f, -3.15f},
                                          {2.6f, -3.0f}}};
  for (int i = 0; i < kNotes; ++i) {
    const Vec2 to = pile[static_cast<std::size_t>(i)];
    const float turn = (i % 2 == 0 ? 1.0f : -1.0f) * (8.0f + 3.0f * static_cast<float>(i % 3));
    Obj note = root.child("Note" + std::to_string(i + 1)).at(to.x, to.y, -0.1f - 0.01f * static_cast<float>(i));
    note.emoji(emoji::kDollarBanknote, 0.9f).order(6 + i).clip(payOut({0, kSlotY}, to, turn));
    note.player()->setPlayOnEnable(true);
    note.inactive();
    s.cashGO[static_cast<std::size_t>(i)] = note;
  }

  // The keypad: three by four keys, every one of them pays out.
  Level23Script* script = &s;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) {
      const int k = row * 3 + col;
      static const std::array<const char*, 12> labels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"};
      Obj key = keypad.child(std::string("Key") + labels[static_cast<std::size_t>(k)])
                    .at(-0.6f + 0.6f * static_cast<float>(col), 0.6f - 0.4f * static_cast<float>(row), -0.02f)
                    .rect(0.5f, 0.32f, kKey)
                    .order(2);
      key.child("Label").at(0, 0, -0.01f).text(labels[static_cast<std::size_t>(k)], 0.24f, palette::kInk).order(3);
      key.clip(pressClip("Press", kKey, kKeyFlash)).hitBox(0.02f);
      key.onTap([o = Ref(script), press = Ref(key.player())] {
        if (levelInputBlocked()) return;
        refs::play(press);
        if (Level23Script* c = o.get()) c->Click();
      });
    }
  }
  return root;
}

}  // namespace outwit::content::levels
