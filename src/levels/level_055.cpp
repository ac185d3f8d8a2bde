// Level 55: a sunny picture in which nothing is wrong, except the level caption, which the
// picture brings along in place of the frame's own one and which reads "Level ?". Tapping it
// corrects it to "Level55" (Level63ScriptPart2), which solves the level. The things of the
// picture only wobble and buzz when tapped.
#include <array>

#include "levels/frame_answers/frame_answers.h"
#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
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
#include "toolkit/not_this.h"

namespace outwit {

// Level 55: the picture's caption reads "Level ?"; a tap corrects it, which solves the level.
class Level63ScriptPart2 : public Component {
 public:
  static constexpr const char* kWrongCaption = "Level ?";

  Ref<Component> levelText;          // the caption in the picture (a UIText or a TextRenderer)
  Ref<AnimationPlayer> textAnim;     // its default clip plays when the caption is corrected
  Ref<GameObject> checkmarkGO;
  Ref<GameObject> levelTextGO;       // code: the frame's own caption (tag "LevelText"), hidden

  void onFirstActive() override;
  // Bound to a tap on the caption. No once-guard: a second tap repeats the same steps.
  void CheckLevel();
};

}  // namespace outwit

namespace outwit::content::levels {

namespace {
struct Thing {
  const char* name;
  const char* picture;
  float x, y, size;
};
const std::array<Thing, 6> kThings = {{
    {"Sun", emoji::kSunPlain, 1.9f, 2.55f, 1.3f},
    {"Cloud", emoji::kCloudPlain, -1.7f, 2.35f, 1.1f},
    {"House", emoji::kHouse, -1.25f, 0.2f, 2.0f},
    {"Tree", emoji::kDeciduousTree, 1.55f, 0.35f, 2.2f},
    {"Dog", emoji::kDog, 0.6f, -1.9f, 1.3f},
    {"Tulips", emoji::kTulip, -1.7f, -1.95f, 0.9f},
}};

const Color kGrass = Color::rgb(150, 212, 124);

// Where the frame shows its caption pill ("Level N" in the middle of the top bar), in the world.
constexpr float kCaptionY = 5.12f;

// The caption's pop when it is corrected.
std::shared_ptr<const AnimationClip> fixedClip() {
  auto c = std::make_shared<AnimationClip>("CaptionFixed");
  c->uniformScale(Curve::smooth({{0, 1}, {0.12f, 1.25f}, {0.3f, 0.95f}, {0.42f, 1}}));
  return c;
}
}  // namespace

GameObject* level055(Engine& e) {
  Obj root = levelRoot(e, 55);
  prompt(root, "Spot the mistake!");

  root.child("Grass").at(0, -1.5f, 0.8f).rect(6.6f, 2.6f, kGrass);
  for (const Thing& t : kThings) {
    Obj o = root.child(t.name).at(t.x, t.y, 0.5f).emoji(t.picture, t.size);
    o.hitBox().apply(toolkit::notThis());
  }

  // The picture's own caption, dressed as the frame's: a pill in the theme colour.
  const int stored = e.store().getInt(keys::kColor);
  const int theme = stored >= 0 && static_cast<std::size_t>(stored) < palette::kThemes.size() ? stored : 0;
  const Color pill = palette::kThemes[static_cast<std::size_t>(theme)];
  Obj caption = root.child("PictureCaption").at(0, kCaptionY, 0)
                    .text(Level63ScriptPart2::kWrongCaption, 0.46f, theme == 1 ? palette::kBlack : palette::kWhite);
  caption.child("PillMiddle").at(0, 0, 0.02f).rect(2.05f, 0.78f, pill);
  caption.child("PillLeft").at(-1.02f, 0, 0.02f).shape(Primitive::Sphere, {0.78f, 0.78f, 0.02f}, pill);
  caption.child("PillRight").at(1.02f, 0, 0.02f).shape(Primitive::Sphere, {0.78f, 0.78f, 0.02f}, pill);
  caption.hitBox().clip(fixedClip());

  Obj mark = checkmark(root, 0, 0.2f, 1.5f);
  Obj script = root.child("CaptionScript");
  Level63ScriptPart2& fix = script.add<Level63ScriptPart2>();
  fix.levelText = Ref<Component>(caption.textRenderer());
  fix.textAnim = Ref(caption.player());
  fix.checkmarkGO = mark;
  caption.onTap([ref = Ref<Level63ScriptPart2>(&fix)] {
    if (auto* s = ref.get()) s->CheckLevel();
  });
  return root;
}

}  // namespace outwit::content::levels

namespace outwit {

// --- the wrong caption

void Level63ScriptPart2::onFirstActive() {
  toolkit::setText(levelText.get(), kWrongCaption);
  levelTextGO = hideFrameCaption(engine());
}

void Level63ScriptPart2::CheckLevel() {
  toolkit::setText(levelText.get(), levelCaptionWithoutSpace(engine()));
  if (AnimationPlayer* a = textAnim.get()) a->play();
  solveLevel(checkmarkGO);
}

}  // namespace outwit
