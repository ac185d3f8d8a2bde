// The car run's level-complete panel: the level's title, three stars lit one per coin picked up
// (at most three), the coins this run banked, and the next-level button, which slides its knob
// across like a switch before the next level loads.
#include <string>

#include "carrun/carrun_panels.h"
#include "carrun/game_manager.h"
#include "platform/anim/clip.h"
#include "platform/anim/library.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content {

using ui::UiNode;
using namespace ui;

namespace {

AnimationClip starPopClip() {
  AnimationClip c("StarPop");
  c.uniformScale(Curve::smooth({{0, 0.3f}, {0.2f, 1.3f}, {0.34f, 1}}));
  return c;
}

// A star not (yet) earned: the star picture darkened.
const Color kStarUnlit = Color::rgb(70, 76, 96, 255);

}  // namespace

void buildCarLevelComplete(UiNode& overlay, CarRunWiring& w) {
  GameManager& gm = w.gm;
  UiNode complete = overlay.child("LevelComplete").fill().inactive();
  gm.endLevelScreenGO = &complete.object();
  gm.endLevelScreenAnim = &fading(complete, 0);
  dimLayer(complete, "LevelCompleteDim", palette::kDim);
  UiNode panel = complete.child("LevelCompleteCard").at({0.5f, 0.5f}, {900, 1080}, {0, 0});
  card(panel.object());
  UiNode ribbon = panel.child("LevelCompleteRibbon").at({0.5f, 1}, {760, 150}, {0, 0});
  UIImage& ribbonImg = ribbon.panel(palette::kThemes[0], 75);
  ribbonImg.raycastTarget = false;
  auto& title = ribbon.child("LevelCompleteTitle")
                    .fill({24, 0}, {24, 0})
                    .label("Level " + std::to_string(w.level) + " complete!", 60, palette::kWhite, true);
  w.themed.push_back(&ribbonImg);
  w.themedTexts.push_back(&title);

  const Vec2 starPos[3] = {{-240, -330}, {0, -290}, {240, -330}};
  const float starSize[3] = {210, 270, 210};
  for (std::size_t i = 0; i < 3; ++i) {
    UiNode star = panel.child("EndStar" + std::to_string(i + 1)).at({0.5f, 1}, {starSize[i], starSize[i]}, starPos[i]);
    UIImage& img = star.picture(emoji::kStar);
    img.color = kStarUnlit;
    auto& a = star.anim();
    a.addClip(starPopClip());
    gm.starImgs[i] = &img;
    gm.starAnims[i] = &a;
  }
  gm.starColor = palette::kWhite;  // the picture in its own colours

  UiNode banked = panel.child("CoinsBanked").at({0.5f, 1}, {520, 130}, {0, -560});
  banked.panel(palette::kPaperShade, 65).raycastTarget = false;
  banked.child("CoinsBankedIcon").at({0, 0.5f}, {96, 96}, {80, 0}).picture(emoji::kCoin);
  auto& bankedText = banked.child("CoinsBankedText").fill({150, 0}, {40, 0}).label("+0", 72, palette::kGoldDeep, true);
  gm.bankedText = &bankedText;
  panel.child("LevelCompleteNote").at({0.5f, 1}, {820, 80}, {0, -680}).label("One star for every coin, up to three", 42, palette::kInkSoft);

  // The next-level button: a wide switch whose knob slides across as it is pressed.
  UiNode next = panel.child("NextLevelButton").at({0.5f, 0}, {640, 170}, {0, 150}).inactive();
  gm.nextLevelGO = &next.object();
  gm.nextLevelAnim = &fading(next, 0);
  UIImage& outer = plate(next, palette::kToggleOffOuter, 85, call(gm, &GameManager::NextLevel));
  UIImage& inner = next.child("NextLevelInner").fill({10, 10}, {10, 10}).panel(palette::kGo, 75);
  inner.raycastTarget = false;
  gm.bgImg003 = &outer;
  gm.bgImg033 = &inner;
  gm.greenColor01 = palette::kToggleOnOuter;
  gm.greenColor02 = palette::kToggleOnInner;
  UiNode label = next.child("NextLevelLabel").fill({130, 0}, {40, 0});
  gm.nextTextAnim = &fading(label);
  label.label(std::string("Next level  ") + glyph::kChevronRight, 62, palette::kWhite, true);
  UiNode done = next.child("NextLevelCheck").at({0.5f, 0.5f}, {140, 140}, {0, 0});
  gm.yAnim003 = &fading(done, 0);
  done.label(glyph::kCheck, 100, palette::kWhite, true);
  // The knob rides on a holder at the button's left end; its clips move it from -travel to +travel.
  UiNode knobHolder = next.child("NextLevelKnobHolder").at({0, 0.5f}, {10, 10}, {95 + ClipLibrary::kToggleKnobTravel, 0});
  UiNode knob = knobHolder.child("NextLevelKnob").at({0.5f, 0.5f}, {130, 130}, {-ClipLibrary::kToggleKnobTravel, 0});
  gm.circleAnim003 = &knob.anim();
  knob.panel(palette::kWhite, 65).raycastTarget = false;
  knob.child("NextLevelKnobIcon").fill({16, 16}, {16, 16}).picture(emoji::kRacingCar).raycastTarget = false;
}

}  // namespace outwit::content
