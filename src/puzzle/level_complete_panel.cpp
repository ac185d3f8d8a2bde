// The level-complete screen: the dim, the card with its ribbon, three star slots and the stars
// the rating reveals, the praise and the next-level button.
#include <string>

#include "platform/anim/clip.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/scene_panels.h"
#include "shared/emoji.h"

namespace outwit::content {

namespace {

// The scale starts at 0, so a star grows out of nothing: one of size 210 swells to 273 at 0.2 s
// and settles at 210 by 0.34 s.
AnimationClip starPopClip() {
  AnimationClip c("StarPop");
  c.uniformScale(Curve::smooth({{0, 0}, {0.2f, 1.3f}, {0.34f, 1}}));
  return c;
}

}  // namespace

// Builds the whole screen once, hidden, and leaves BalloonEndscreen references to the parts that
// change: the stars, the two texts and the button.
void buildLevelComplete(UiNode& overlay, SceneWiring& w) {
  BalloonEndscreen& endscreen = w.endscreen;
  ThemedParts& themed = w.themed;
  UiNode complete = overlay.child("LevelComplete").fill().inactive();
  endscreen.endscreenGO = &complete.object();
  dimLayer(complete, "LevelCompleteDim", palette::kDim);
  UiNode completeCard = complete.child("LevelCompleteCard").at({0.5f, 0.5f}, {900, 1060}, {0, -90});
  card(completeCard.object());
  UiNode ribbon = completeCard.child("LevelCompleteRibbon").at({0.5f, 1}, {760, 150}, {0, 0});
  UIImage& ribbonImg = ribbon.panel(palette::kThemes[0], 75);
  ribbonImg.raycastTarget = false;
  UIText& completeTitle = ribbon.child("LevelCompleteTitle").fill({24, 0}, {24, 0}).label("Level Completed!", 60, palette::kWhite, true);
  endscreen.levelText = &completeTitle;

  // Slots and stars share these places, measured from the middle of the card's top edge, so
  // negative y runs down the card. The middle one is larger and sits 40 higher.
  const Vec2 starPos[3] = {{-235, -330}, {0, -290}, {235, -330}};
  const float starSize[3] = {210, 270, 210};
  // All slots come before the first star so that no slot lies over a star: at the peak of its pop
  // the left star reaches x = -98, past the middle slot's left edge at -135.
  for (int i = 0; i < 3; ++i) {
    auto& slot = completeCard.child("StarSlot" + std::to_string(i + 1))
                     .at({0.5f, 1}, {starSize[i], starSize[i]}, starPos[i])
                     .label(glyph::kStar, starSize[i] * 0.95f, palette::kStarSlot);
    (void)slot;
  }
  for (int i = 0; i < 3; ++i) {
    UiNode star = completeCard.child("EndStar" + std::to_string(i + 1))
                      .at({0.5f, 1}, {starSize[i], starSize[i]}, starPos[i])
                      .inactive();
    star.picture(emoji::kStar);
    auto& a = star.anim();
    a.addClip(starPopClip());
    // Switching a star's object on is enough to start its pop.
    a.setPlayOnEnable(true);
    endscreen.starGO[static_cast<std::size_t>(i)] = &star.object();
    endscreen.starsAnim[static_cast<std::size_t>(i)] = &a;
  }
  auto& completePraise =
      completeCard.child("LevelCompletePraise").at({0.5f, 1}, {820, 130}, {0, -560}).label("", 84, palette::kInk, true);
  endscreen.feedbackText = &completePraise;
  completeCard.child("LevelCompleteNote")
      .at({0.5f, 1}, {820, 80}, {0, -660})
      .label("Ready for the next one?", 44, palette::kInkSoft);
  UiNode next = pillButton(completeCard, "NextLevelButton", {0.5f, 0}, {620, 170}, {0, 150}, palette::kGo,
                           std::string("Next Level  ") + glyph::kChevronRight, 64, call(endscreen, &BalloonEndscreen::NextLevel));
  // Hidden separately from the screen, so showing LevelComplete does not yet offer the button; it
  // needs its own activation through nextLevelGO.
  next.object().setActive(false);
  endscreen.nextLevelGO = &next.object();
  themed.images.push_back(&ribbonImg);
  themed.texts.push_back(&completeTitle);
}

}  // namespace outwit::content
