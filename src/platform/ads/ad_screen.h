#pragma once
// How the house network's ads appear: where each one sits on the 1080 x 1920 logical screen, the
// widgets that take the player's pointers while it is up, and the overlay that paints it.
//
// The widgets live under one canvas "AdsCanvas" above every game canvas; the tree is kept across
// scene loads and its parts are active only while their ad is up:
//   AdBanner       the strip at the bottom (kBannerHeight tall); a tap is logged
//   AdNativeCard   the native card at the top; a tap reports clicked
//   AdFullScreen   covers the whole screen while an interstitial or video is up, so the game
//                  underneath gets no pointer
//     AdCallToAction  the button on the card; a press reports clicked
//     AdCloseButton   the close button, active only while it shows (replays: press AdCloseButton)
// The widgets themselves are transparent: the look is painted by an overlay of the render
// facility, after the world and the game's UI, from the same rectangles.
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/painter.h"

namespace outwit {

class AdsService;
class Engine;

struct HouseAd;

// A text an ad paints: its words, the box they are laid out in (shrunk down to `minSize` when they
// do not fit at the style's size) and the card or plate the box lies on.
struct AdText {
  std::string text;
  Rect box;
  Rect card;
  TextStyle style;
  float minSize = 0;
};

namespace ad_layout {
Rect banner();
// The native card with its top edge `spacing` below the screen's top (plus a small margin).
Rect native(float spacing);
Rect closeButton();
// The call-to-action button of a full-screen ad.
Rect callToAction(bool rewarded);

// The texts of each kind of ad for a creative, in the order they are painted.
std::vector<AdText> bannerTexts(const HouseAd& ad);
std::vector<AdText> nativeTexts(const HouseAd& ad, float spacing);
std::vector<AdText> interstitialTexts(const HouseAd& ad);
// A rewarded video, playing (`secondsLeft` to go) or with its reward earned.
std::vector<AdText> rewardedTexts(const HouseAd& ad, bool earned, int secondsLeft);
}  // namespace ad_layout

class AdScreen {
 public:
  // Overlay orders: the banner under the native card under full-screen ads.
  static constexpr int kBannerOrder = 900;
  static constexpr int kNativeOrder = 910;
  static constexpr int kFullScreenOrder = 920;
  // The canvas's sort order: above every canvas of the game.
  static constexpr int kCanvasOrder = 100000;

  AdScreen(Engine& engine, AdsService& ads);
  AdScreen(const AdScreen&) = delete;
  AdScreen& operator=(const AdScreen&) = delete;

  // Puts the widgets in line with what the service shows (makes them on first use, and again if
  // something destroyed them).
  void sync();

  // Painting, one layer each (public for the screenshot tests).
  void paintBanner(Painter& p) const;
  void paintNative(Painter& p) const;
  void paintFullScreen(Painter& p) const;

 private:
  void build();

  Engine& engine_;
  AdsService& ads_;
  Ref<GameObject> root_, banner_, native_, fullScreen_, cta_, close_;
  bool overlaysAdded_ = false;
};

}  // namespace outwit
