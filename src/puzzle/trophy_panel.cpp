// The trophy screen shown once after the last level (level 100 in the puzzle game).
#include <string>

#include "platform/store/store.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/scene_panels.h"
#include "puzzle/trophy_script.h"
#include "shared/emoji.h"
#include "shared/game_config.h"
#include "shared/store_keys.h"

namespace outwit::content {

namespace {

// What the player did: the levels solved (rated 1 to 3 stars) out of all, the others skipped. The
// scene is rebuilt at every load, so the words are those of the moment the trophy shows.
std::string trophyWords(const Store& store, int levelCount) {
  int solved = 0;
  for (int n = 1; n <= levelCount; ++n) {
    const int stars = store.getInt(keys::levelStars(n));
    if (stars >= 1 && stars <= 3) ++solved;
  }
  const std::string all = std::to_string(levelCount);
  const std::string did = solved == levelCount ? "You outwitted all " + all + " levels!"
                                                      : "You solved " + std::to_string(solved) + " of " + all + " levels!";
  return did + "\nEvery level stays open.";
}

}  // namespace

void buildTrophyScreen(UiNode& overlay, SceneWiring& w) {
  BalloonMainScript& controller = w.controller;
  TrophyScript& trophy = w.trophy;
  UiNode trophyScreen = overlay.child("TrophyScreen").fill().inactive();
  controller.trophyScreenGO = &trophyScreen.object();
  trophy.hintGO = &trophyScreen.object();
  trophy.hintScreenAnim = &fading(trophyScreen);
  dimLayer(trophyScreen, "TrophyDim", palette::kDim);
  UiNode trophyCard = trophyScreen.child("TrophyCard").at({0.5f, 0.5f}, {900, 1160}, {0, 40});
  card(trophyCard.object());
  trophyCard.child("TrophyGlow").at({0.5f, 1}, {400, 400}, {0, -240}).panel(Color::rgb(255, 241, 196), 200).raycastTarget =
      false;
  trophyCard.child("TrophyPicture").at({0.5f, 1}, {320, 320}, {0, -240}).picture(emoji::kTrophy);
  trophyCard.child("TrophySparkleLeft").at({0.5f, 1}, {110, 110}, {-250, -140}).picture(emoji::kSparkles);
  trophyCard.child("TrophySparkleRight").at({0.5f, 1}, {90, 90}, {250, -330}).picture(emoji::kSparkles);
  trophyCard.child("TrophyTitle").at({0.5f, 1}, {840, 130}, {0, -490}).label("Congratulations!", 84, palette::kInk, true);
  auto& trophyText = trophyCard.child("TrophyText")
                         .at({0.5f, 1}, {760, 200}, {0, -660})
                         .label(trophyWords(w.engine.store(), w.engine.facility<GameConfig>().levelCount), 46, palette::kInkSoft);
  trophyText.style.wrap = true;
  trophyText.style.lineSpacing = 1.15f;
  pillButton(trophyCard, "TrophyCloseButton", {0.5f, 0}, {560, 160}, {0, 150}, palette::kGo, "Play again", 62,
             call(trophy, &TrophyScript::CloseHint));
}

}  // namespace outwit::content
