// Level 77: three answer cards, each sure it is the right option. None is: the right option is
// the frame's options button (Level92ScriptPart3), which solves the level instead of opening the
// options panel. A tapped card only shakes its head.
#include <array>

#include "levels/frame_answers/frame_answers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"

namespace outwit::content::levels {

namespace {

struct Card {
  const char* letter;
  const char* words;
  Color badge;
};
}  // namespace

GameObject* level077(Engine& e) {
  Obj root = levelRoot(e, 77);
  root.tag("LevelScript");
  prompt(root, "Choose the right option!");

  const std::array<Card, 3> cards = {{
      {"A", "This one", palette::kThemes[3]},
      {"B", "No, this one!", palette::kThemes[5]},
      {"C", "Trust me, it's me", palette::kThemes[6]},
  }};
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card& c = cards[i];
    Obj card = root.child(std::string("Option") + c.letter)
                   .at(0, 2.2f - 1.55f * static_cast<float>(i), 1)
                   .rect(5.4f, 1.2f, palette::kPaper);
    card.child("Edge").at(0, -0.07f, 0.05f).rect(5.5f, 1.3f, palette::kStarSlot);
    card.child("Badge").at(-2.1f, 0, -0.05f).shape(Primitive::Sphere, {0.85f, 0.85f, 0.05f}, c.badge);
    card.child("Letter").at(-2.1f, 0, -0.1f).text(c.letter, 0.5f, palette::kWhite);
    card.child("Words").at(0.45f, 0, -0.05f).text(c.words, 0.44f, palette::kInk);
    card.box(5.5f, 1.3f).anim("CameraShake");
    card.onTap([shake = Ref(card.player())] {
      if (!levelInputBlocked()) refs::play(shake.get());
    });
  }

  root.child("Thinker").at(0, -2.55f, 1).emoji(emoji::kThinkingFace, 1.3f);
  Obj mark = checkmark(root, 1.35f, -2.2f, 1.0f);
  root.with<Level92ScriptPart3>([&](Level92ScriptPart3& s) { s.checkmarkGO = mark; });
  return root;
}

}  // namespace outwit::content::levels
