/*
 * Builds the card shown in place of a level and carries out its button. notBuiltCard returns a
 * template holding the level number and the target; running it creates the root, canvas, card and
 * button and returns the root. The button calls MoveOn, which writes the progress to the store
 * first and then loads the scene.
 */
#include "puzzle/not_built_card.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "shared/store_keys.h"
#include "shared/ui_kit.h"

namespace outwit::content {

void NotBuiltCard::onFirstActive() {
  // There is no puzzle to give a hint for: the frame's hint button is not offered on the card.
  if (GameObject* hint = engine().findAnyByName("HintButton")) hint->setActive(false);
}

void NotBuiltCard::MoveOn() {
  // A second tap while the load is pending would read the level number just written and mark that
  // level reached and skipped too.
  if (engine().sceneLoadPending()) return;  // one move on per card
  Store& store = engine().store();
  const int level = store.getInt(keys::kLevel);
  const int stars = store.getInt(keys::levelStars(level));
  if (store.getInt(keys::levelReached(level)) == 0) store.setInt(keys::levelReached(level), 1);
  // A rating of 1 or 2 drops to 0 and 3 stays. A stored 0 is what level select shows as a skip.
  if (stars != 3) store.setInt(keys::levelStars(level), 0);
  // On level 7, a nextLevel of 9 stores 9, while 0 stores 8.
  store.setInt(keys::kLevel, nextLevel > 0 ? nextLevel : level + 1);
  engine().loadScene(1);
}

LevelTemplate notBuiltCard(int level, int nextLevel) {
  return [level, nextLevel](Engine& e) -> GameObject* {
    GameObject& root = e.createObject("NotBuiltLevel" + std::to_string(level));
    auto& card = root.add<NotBuiltCard>();
    card.nextLevel = nextLevel;
    // The button keeps this Ref and checks it on each tap, so a tap that finds no card does
    // nothing.
    Ref<NotBuiltCard> ref(&card);

    GameObject& canvasObj = e.createObject("NotBuiltCanvas", &root);
    canvasObj.add<Canvas>().sortOrder = 0;
    ui::UiNode canvas(e, canvasObj);

    ui::UiNode panel = canvas.child("NotBuiltCard").at({0.5f, 0.5f}, {860, 760}, {0, 80});
    auto& bg = panel.panel(palette::kPaper, 56);
    bg.borderWidth = 6;
    bg.borderColor = palette::kPaperShade;

    panel.child("NotBuiltPicture").at({0.5f, 1}, {220, 220}, {0, -170}).picture(emoji::kConstruction);
    auto& title = panel.child("NotBuiltTitle")
                      .at({0.5f, 1}, {760, 170}, {0, -390})
                      .label("Level " + std::to_string(level) + " is not built yet", 56, palette::kInk, true);
    title.style.wrap = true;
    auto& note = panel.child("NotBuiltNote")
                     .at({0.5f, 1}, {720, 110}, {0, -530})
                     .label("Its puzzle is still being made.", 42, palette::kInkSoft);
    note.style.wrap = true;

    ui::UiNode button = panel.child("MoveOnButton").at({0.5f, 0}, {520, 140}, {0, 110});
    button.panel(palette::kGo, 70);
    button.button([ref] {
      if (auto* c = ref.get()) c->MoveOn();
    });
    button.child("MoveOnLabel").fill().label(std::string("Skip ahead ") + glyph::kChevronRight, 56, palette::kWhite, true);
    return &root;
  };
}

}  // namespace outwit::content
