/*
 * Puts the ads on screen in two layers: invisible widgets that take the presses, and painter
 * overlays that draw the pictures. Both layers take their rectangles from ad_layout and their
 * state from AdsService, which keeps a drawn button and its touch area in the same place. build()
 * makes the widgets and registers the overlays, sync() repairs the widgets if needed and brings
 * them in line with the service, and each paint method asks the service again and draws nothing
 * while its ad is down. Texts are laid out as lists of boxes first and shrunk to fit when painted.
 */
#include "platform/ads/ad_screen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/core/engine.h"
#include "platform/render/render_facility.h"
#include "platform/ui/widgets.h"

namespace outwit {

// ---------------------------------------------------------------- layout

namespace ad_layout {

// Rectangles give the bottom-left corner and y grows upwards, so y = 0 is the bottom edge of the
// screen.
Rect banner() { return {0, 0, kScreenWidth, AdsService::kBannerHeight}; }

// The spacing is measured down from the top of the screen. With a spacing of 100 the card's top
// edge lies 124 below the screen's, because the margin of 24 is added; the margin also comes off
// the height twice.
Rect native(float spacing) {
  const float margin = 24;
  const float h = AdsService::kNativeHeight - 2 * margin;
  return {margin, kScreenHeight - spacing - margin - h, kScreenWidth - 2 * margin, h};
}

// The touch widget, the painted cross and the countdown ring share this square, so they stay
// aligned when it moves.
Rect closeButton() { return {kScreenWidth - 40 - 124, kScreenHeight - 40 - 124, 124, 124}; }

// Both variants are centred on x = 540 (190 + 350 and 140 + 400). sync() moves the one button
// widget between them according to the kind of ad.
Rect callToAction(bool rewarded) {
  return rewarded ? Rect{190, 200, 700, 150} : Rect{140, 190, 800, 160};
}

}  // namespace ad_layout

// ---------------------------------------------------------------- colours

namespace {

// Unpacks red, green and blue from the low 24 bits, so 0xFF8000 gives 1, 0.502 and 0. Higher bits
// are masked off, and the alpha comes from the second argument.
Color hex(uint32_t rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
// Towards black (k = 0 unchanged, 1 black) or towards white.
Color darker(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
// Each channel covers the share k of its distance to 1: 0.5 at k = 0.2 becomes 0.6. Alpha is kept.
Color lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }

const Color kInk = Color::rgb(31, 36, 48);
const Color kMuted = Color::rgb(104, 112, 128);
const Color kWhite{1, 1, 1, 1};

TextStyle style(float size, Color c, bool bold = false, HAlign h = HAlign::Center, VAlign v = VAlign::Middle) {
  TextStyle s;
  s.size = size;
  s.color = c;
  s.bold = bold;
  s.halign = h;
  s.valign = v;
  return s;
}

// The rewarded video's picture area and the banner's call-to-action pill.
const Rect kVideo{80, 560, 920, 1080};
// The pill is 230 wide and starts 262 from the right edge, which leaves 32 beside it.
// bannerTexts() ends its text room at this pill's left side, so moving the pill also resizes the
// texts.
Rect bannerPill() {
  const Rect r = ad_layout::banner();
  return {r.x + r.w - 262, r.y + 36, 230, 80};
}
Rect nativePill(const Rect& card) {
  const float w = 224;
  return {card.x + card.w - w - 28, card.y + 36, w, 92};
}
// Where the native card's words start: right of its picture tile.
float nativeTextLeft(const Rect& card) { return card.x + 28 + (card.h - 56) + 32; }
// The width of the banner's "AD" tag and the room left of it.
constexpr float kBannerBadgeH = 30, kBannerBadgeGap = 18;

// The label of a pill, inside its rounded ends.
AdText pillLabel(const std::string& text, const Rect& pill, Color ink, float size) {
  // A fifth of the height is kept free at each end. For the banner's 230 by 80 pill that is 16,
  // leaving 198 for the label, whose size 32 may shrink to 19.2.
  const float inset = pill.h * 0.2f;
  return {text, {pill.x + inset, pill.y, pill.w - 2 * inset, pill.h}, pill, style(size, ink, true), size * 0.6f};
}

// The size a text of an ad is drawn at, remembered: the same few texts are painted every frame.
float fittedSize(const Painter& p, const AdText& t) {
  using Key = std::tuple<std::string, float, float, float, float, float, bool, bool>;
  // The cache belongs to the function, so all callers share it and entries stay until the program
  // ends. Whatever can change the fit has to be part of the key, the painter's scale included; a
  // style property left out would bring back a size worked out for another style.
  static std::map<Key, float> fitted;
  Key key{t.text, t.style.size, t.minSize, t.box.w, t.box.h, p.scaleY(), t.style.bold, t.style.wrap};
  auto it = fitted.find(key);
  // The key is moved into the map after the search has missed, and the fit reads from `t`, not
  // from the moved key.
  if (it == fitted.end()) it = fitted.emplace(std::move(key), p.fitTextSize(t.text, t.style, t.box, t.minSize)).first;
  return it->second;
}

// Paints a text of an ad, shrunk to its box when it needs to be; returns the width it took.
float paintText(Painter& p, const AdText& t) {
  TextStyle st = t.style;
  st.size = fittedSize(p, t);
  p.textBox(t.text, t.box, st);
  // The width is measured at the fitted size, not the requested one, because paintBanner() places
  // the "AD" tag right after the title. A wrapping text is measured within its box, others with a
  // limit of 0.
  return p.measureText(t.text, st, st.wrap ? t.box.w : 0).x;
}

// The small "AD" tag every ad carries.
void adBadge(Painter& p, Vec2 bottomLeft, float h, Color fill, Color ink) {
  // bannerTexts() reserves room with the same factor 1.55, so the two must change together. A
  // height of 30 gives a tag 46.5 wide.
  Rect r{bottomLeft.x, bottomLeft.y, h * 1.55f, h};
  p.roundedRect(r, h * 0.22f, fill);
  p.text("AD", r.center(), style(h * 0.56f, ink, true));
}

// A soft drop shadow under a rounded card.
void cardShadow(Painter& p, const Rect& r, float radius) {
  // Three faint layers overlap, so the shadow is darkest next to the card. The largest has g = 15:
  // it reaches 6 past each side and 15 below, while its top stays 6 under the card's top edge.
  for (int i = 1; i <= 3; ++i) {
    float g = static_cast<float>(i) * 5.0f;
    p.roundedRect({r.x - g * 0.4f, r.y - g, r.w + g * 0.8f, r.h + g * 0.6f}, radius + g * 0.5f, {0, 0, 0, 0.07f});
  }
}

// A white disc with a cross: the close button.
void closeGlyph(Painter& p, const Rect& r, Color disc, Color cross) {
  Vec2 c = r.center();
  // The 6 taken off leaves room for the shadow, which is 2 larger and 4 lower. In a square of 124
  // the disc has radius 56 and the shadow's lowest point is 62 below the centre, exactly on the
  // edge.
  float rad = std::min(r.w, r.h) * 0.5f - 6;
  p.circle({c.x, c.y - 4}, rad + 2, {0, 0, 0, 0.18f});
  p.circle(c, rad, disc);
  float k = rad * 0.36f;
  p.line({c.x - k, c.y - k}, {c.x + k, c.y + k}, 9, cross);
  p.line({c.x - k, c.y + k}, {c.x + k, c.y - k}, 9, cross);
}

// A ring that empties as the video plays, with the seconds left in the middle.
void countdown(Painter& p, const Rect& r, double remaining, double total) {
  Vec2 c = r.center();
  float rad = std::min(r.w, r.h) * 0.5f - 6;
  // Clamped because the time left can run below zero or above the total, and the pie's angle must
  // stay between 0 and 360 degrees.
  float share = static_cast<float>(std::clamp(remaining / total, 0.0, 1.0));
  p.circle(c, rad, {0, 0, 0, 0.35f});
  if (share > 0) p.pie(c, rad, 90.0f, share * 360.0f, {1, 1, 1, 0.92f});
  // Covers the pie except for its outer 10 pixels, which turns the wedge into a ring.
  p.circle(c, rad - 10, Color::rgb(24, 26, 36, 235));
  // Rounds up, so 4.2 s left shows 5 and the number reaches 0 only at the end. The tiny
  // subtraction keeps a value such as 5.0000001 from showing 6.
  int secs = static_cast<int>(std::ceil(remaining - 1e-6));
  p.text(std::to_string(std::max(secs, 0)), c, style(rad * 0.95f, kWhite, true));
}

// Big translucent circles inside an area: the house style's backdrop.
void bubbles(Painter& p, const Rect& area, float a) {
  // The circles reach past the area (the first has its centre at 12% of the width and a radius of
  // 28%), so they are cut at its edges. The clip has to be cleared afterwards or it would cut
  // later painting too.
  p.clip(area);
  p.circle({area.x + area.w * 0.12f, area.y + area.h * 0.86f}, area.w * 0.28f, {1, 1, 1, a});
  p.circle({area.x + area.w * 0.92f, area.y + area.h * 0.58f}, area.w * 0.22f, {1, 1, 1, a * 0.8f});
  p.circle({area.x + area.w * 0.30f, area.y + area.h * 0.12f}, area.w * 0.18f, {1, 1, 1, a * 0.6f});
  p.clearClip();
}

// A rounded rectangle shaded from `top` to `bottom`: a fan over its outline, each point coloured
// by its height (exact, since the colour is linear in y).
void roundedGradient(Painter& p, const Rect& r, float radius, Color top, Color bottom) {
  // A radius over half the shorter side would make the corner centres cross and fold the outline.
  radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  // The height fraction is 0 at the bottom and 1 at the top; a rectangle without height takes the
  // bottom colour instead of dividing by zero.
  auto colourAt = [&](float y) { return lerp(bottom, top, r.h > 0 ? (y - r.y) / r.h : 0.0f); };
  std::vector<Vec2> rim;
  const int steps = 10;
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius},
                           {r.x + r.w - radius, r.y + radius}};
  // The corners run counter-clockwise from the top right, each arc beginning at the angle where
  // the last one ended, so consecutive arcs are joined by the straight sides. Four arcs of 11
  // points make a rim of 44.
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= steps; ++i) {
      float a = (static_cast<float>(corner) * 90.0f + static_cast<float>(i) * 90.0f / steps) * kPi / 180.0f;
      rim.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
    }
  }
  Vec2 c = r.center();
  std::vector<PaintVertex> v;
  v.reserve(rim.size() * 3);
  for (std::size_t i = 0; i < rim.size(); ++i) {
    const Vec2& a = rim[i];
    // The modulo joins the last rim point to the first and closes the fan: 44 triangles, 132
    // vertices. A fan from the centre covers the shape because it is convex.
    const Vec2& b = rim[(i + 1) % rim.size()];
    v.push_back({c, colourAt(c.y), {0, 0}});
    v.push_back({a, colourAt(a.y), {0, 0}});
    v.push_back({b, colourAt(b.y), {0, 0}});
  }
  p.triangles(v.data(), v.size());
}

// A pill plate on its darker lip (its label is one of the ad's texts).
void pill(Painter& p, const Rect& r, Color fill) {
  // The lip is the same shape drawn 6 lower, and it must come first so that the plate covers all
  // but its lower rim.
  p.roundedRect({r.x, r.y - 6, r.w, r.h}, r.h * 0.5f, darker(fill, 0.28f));
  p.roundedRect(r, r.h * 0.5f, fill);
}

}  // namespace

// ---------------------------------------------------------------- texts

namespace ad_layout {

// The title must stay first in the list: paintBanner() paints entry 0 by itself and uses its width
// to place the tag.
std::vector<AdText> bannerTexts(const HouseAd& ad) {
  const Color accent = hex(ad.accent);
  const Rect r = banner();
  const Rect pill = bannerPill();
  const float left = r.x + 172, room = pill.x - 24 - left;
  std::vector<AdText> out;
  // The title leaves room for the "AD" tag after it.
  out.push_back({ad.title, {left, r.y + 68, room - kBannerBadgeH * 1.55f - kBannerBadgeGap, 60}, r,
                 style(46, kWhite, true, HAlign::Left), 34});
  out.push_back({ad.tagline, {left, r.y + 29, room, 38}, r, style(30, {1, 1, 1, 0.88f}, false, HAlign::Left), 24});
  out.push_back(pillLabel(ad.action, pill, darker(accent, 0.1f), 32));
  return out;
}

std::vector<AdText> nativeTexts(const HouseAd& ad, float spacing) {
  const Rect r = native(spacing);
  const Rect pill = nativePill(r);
  const float tx = nativeTextLeft(r), room = pill.x - 28 - tx;
  std::vector<AdText> out;
  // Starts 70 further right to clear the "AD" tag that paintNative() draws at the same left edge;
  // that tag is 34 high and so 52.7 wide.
  out.push_back({"Sponsored", {tx + 70, r.y + r.h - 75, room - 70, 40}, r, style(28, kMuted, false, HAlign::Left), 22});
  out.push_back({ad.title, {tx, r.y + r.h - 156, room, 68}, r, style(52, kInk, true, HAlign::Left), 36});
  TextStyle tag = style(30, kMuted, false, HAlign::Left, VAlign::Top);
  tag.wrap = true;
  // The box runs from 24 above the card's bottom to 158 below its top, just under the title's box,
  // which ends at 156. The text wraps and hangs from the top, so a short tagline stays close to
  // the title.
  out.push_back({ad.tagline, {tx, r.y + 24, room, r.h - 182}, r, tag, 24});
  out.push_back(pillLabel(ad.action, pill, kWhite, 31));
  return out;
}

std::vector<AdText> interstitialTexts(const HouseAd& ad) {
  const Rect screen{0, 0, kScreenWidth, kScreenHeight};
  std::vector<AdText> out;
  // The boxes step down from 796, the top of the title's, to 428, the foot of the last note, and
  // the button's top edge follows at 350. A taller box has to respect its neighbours, since each
  // text is fitted to its own box alone.
  out.push_back({ad.title, {60, 664, 960, 132}, screen, style(100, kInk, true), 64});
  TextStyle tag = style(46, kMuted, false, HAlign::Center, VAlign::Top);
  tag.wrap = true;
  out.push_back({ad.tagline, {120, 520, 840, 150}, screen, tag, 34});
  out.push_back({"Free to play in Outwit", {120, 428, 840, 54}, screen, style(36, kMuted), 28});
  out.push_back(pillLabel(ad.action, callToAction(false), kWhite, 62));
  return out;
}

std::vector<AdText> rewardedTexts(const HouseAd& ad, bool earned, int secondsLeft) {
  const Color accent = hex(ad.accent);
  const Rect screen{0, 0, kScreenWidth, kScreenHeight};
  const Rect& video = kVideo;
  std::vector<AdText> out;
  out.push_back({"Rewarded video", {150, kScreenHeight - 110, 560, 54}, screen, style(38, {1, 1, 1, 0.85f}, false, HAlign::Left), 28});
  // This box and the tagline's are offsets from the video area and move with it; the remaining
  // boxes are fixed to the screen.
  out.push_back({ad.title, {video.x + 48, video.y + 266, video.w - 96, 128}, video, style(96, kWhite, true), 60});
  TextStyle tag = style(44, {1, 1, 1, 0.92f}, false, HAlign::Center, VAlign::Top);
  tag.wrap = true;
  out.push_back({ad.tagline, {video.x + 80, video.y + 60, video.w - 160, 200}, video, tag, 32});
  // Seconds below zero are shown as 0, so the line stays sensible if the time runs out before the
  // reward is marked as earned.
  const std::string status = earned ? "Reward earned! \u2713" : "Reward in " + std::to_string(std::max(secondsLeft, 0)) + " s";
  TextStyle st = style(44, kWhite, earned);
  out.push_back({status, {80, 400, 920, 60}, screen, st, 32});
  out.push_back(pillLabel(ad.action, callToAction(true), darker(accent, 0.15f), 58));
  return out;
}

}  // namespace ad_layout

// ---------------------------------------------------------------- widgets

AdScreen::AdScreen(Engine& engine, AdsService& ads) : engine_(engine), ads_(ads) {}

void AdScreen::build() {
  // Whatever is left of an earlier tree goes first.
  if (GameObject* old = root_.get()) engine_.destroy(old);

  // The image has no alpha, so it shows nothing, yet as a raycast target it lets its object
  // receive pointers.
  auto transparent = [](GameObject& o) -> UIImage& {
    auto& img = o.add<UIImage>(Color{0, 0, 0, 0});
    img.raycastTarget = true;
    return img;
  };
  auto placed = [&](const std::string& name, GameObject* parent, const Rect& r) -> GameObject& {
    GameObject& o = engine_.createObject(name, parent);
    o.add<RectTransform>().place({0, 0}, {r.w, r.h}, {r.x, r.y});
    transparent(o);
    return o;
  };

  GameObject& root = engine_.createObject("AdsCanvas");
  root.add<Canvas>().sortOrder = kCanvasOrder;
  // The tree outlives level loads, so the ads do not have to be built again for each level.
  root.keepAcrossLoads();
  root_ = &root;

  GameObject& banner = placed("AdBanner", &root, ad_layout::banner());
  banner.add<Button>().onClick = [this] { ads_.pressBanner(); };
  banner_ = &banner;

  // The spacing of 0 is provisional; sync() places the card with the current spacing before it
  // activates it.
  GameObject& native = placed("AdNativeCard", &root, ad_layout::native(0));
  native.add<Button>().onClick = [this] { ads_.pressCard(true); };
  native_ = &native;

  GameObject& full = engine_.createObject("AdFullScreen", &root);
  full.add<RectTransform>().stretch();
  transparent(full);  // swallows every pointer while the ad is up
  fullScreen_ = &full;

  GameObject& cta = placed("AdCallToAction", &full, ad_layout::callToAction(false));
  cta.add<Button>().onClick = [this] { ads_.pressCard(false); };
  cta_ = &cta;

  GameObject& close = placed(AdsService::kCloseButtonName, &full, ad_layout::closeButton());
  close.add<Button>().onClick = [this] { ads_.pressClose(); };
  close_ = &close;

  // Everything starts hidden until sync() has read the service. The call-to-action and close
  // buttons are children of the full-screen object and are hidden with it.
  for (GameObject* o : {&banner, &native, &full}) o->setActive(false);

  // The overlays are registered once per AdScreen, although build() may run again; a second
  // registration would paint each ad twice. They capture this object, so it must stay alive for as
  // long as they can be called.
  if (!overlaysAdded_) {
    overlaysAdded_ = true;
    auto& rf = engine_.facility<RenderFacility>();
    rf.addOverlay(kBannerOrder, [this](Painter& p) { paintBanner(p); });
    rf.addOverlay(kNativeOrder, [this](Painter& p) { paintNative(p); });
    rf.addOverlay(kFullScreenOrder, [this](Painter& p) { paintFullScreen(p); });
  }
}

void AdScreen::sync() {
  // One lost widget is enough to rebuild the whole tree. A root already waiting to be destroyed
  // counts as lost too, since its handle may still resolve.
  if (!root_ || !banner_ || !native_ || !fullScreen_ || !cta_ || !close_ || root_->isPendingDestroy()) build();

  banner_->setActive(ads_.bannerShown());

  if (ads_.nativeCard()) {
    Rect r = ad_layout::native(ads_.nativeSpacing());
    native_->get<RectTransform>()->place({0, 0}, {r.w, r.h}, {r.x, r.y});
    native_->setActive(true);
  } else {
    native_->setActive(false);
  }

  if (const auto& f = ads_.fullScreen()) {
    Rect r = ad_layout::callToAction(f->kind == AdKind::Rewarded);
    cta_->get<RectTransform>()->place({0, 0}, {r.w, r.h}, {r.x, r.y});
    // The close button takes presses under the same condition that makes paintFullScreen() draw
    // the cross instead of the ring.
    close_->setActive(f->closable);
    fullScreen_->setActive(true);
  } else {
    fullScreen_->setActive(false);
    close_->setActive(false);
  }
}

// ---------------------------------------------------------------- painting

void AdScreen::paintBanner(Painter& p) const {
  if (!ads_.bannerShown()) return;
  const HouseAd& ad = houseAds()[ads_.bannerCreative()];
  Color accent = hex(ad.accent);
  Rect r = ad_layout::banner();
  p.gradientRect(r, lighter(accent, 0.08f), darker(accent, 0.22f));
  p.fillRect({r.x, r.y + r.h - 4, r.w, 4}, {1, 1, 1, 0.35f});
  p.circle({r.x + 88, r.y + r.h * 0.5f}, 58, {1, 1, 1, 0.18f});
  p.emoji(ad.emoji, {r.x + 38, r.y + 25, 100, 100});
  pill(p, bannerPill(), kWhite);
  const std::vector<AdText> texts = ad_layout::bannerTexts(ad);
  // Painted ahead of the other texts because the tag's position depends on the width the title
  // really took: a title 200 wide puts the tag 218 right of the text's left edge.
  const float titleW = paintText(p, texts[0]);
  adBadge(p, {texts[0].box.x + titleW + kBannerBadgeGap, r.y + 84}, kBannerBadgeH, {1, 1, 1, 0.9f}, darker(accent, 0.3f));
  for (std::size_t i = 1; i < texts.size(); ++i) paintText(p, texts[i]);
}

void AdScreen::paintNative(Painter& p) const {
  const auto& n = ads_.nativeCard();
  if (!n) return;
  const HouseAd& ad = houseAds()[n->creative];
  Color accent = hex(ad.accent);
  Rect r = ad_layout::native(ads_.nativeSpacing());
  cardShadow(p, r, 36);
  p.roundedRect(r, 36, kWhite);
  // Picture tile on the left.
  Rect tile{r.x + 28, r.y + 28, r.h - 56, r.h - 56};
  // The tile is a square as high as the card less 28 above and below. nativeTextLeft() repeats
  // this sum and adds a gap of 32, so a new tile size must be entered there as well.
  p.roundedRect(tile, 30, lighter(accent, 0.12f));
  p.circle({tile.x + tile.w * 0.3f, tile.y + tile.h * 0.75f}, tile.w * 0.32f, {1, 1, 1, 0.16f});
  p.emoji(ad.emoji, {tile.x + 26, tile.y + 26, tile.w - 52, tile.h - 52});
  // Words in the middle, the button on the right.
  adBadge(p, {nativeTextLeft(r), r.y + r.h - 72}, 34, lighter(accent, 0.82f), darker(accent, 0.2f));
  pill(p, nativePill(r), accent);
  for (const AdText& t : ad_layout::nativeTexts(ad, ads_.nativeSpacing())) paintText(p, t);
}

void AdScreen::paintFullScreen(Painter& p) const {
  const auto& f = ads_.fullScreen();
  if (!f) return;
  const HouseAd& ad = houseAds()[f->creative];
  Color accent = hex(ad.accent);
  const Rect screen{0, 0, kScreenWidth, kScreenHeight};
  const Rect close = ad_layout::closeButton();

  if (f->kind == AdKind::Rewarded) {
    // A video card: deep backdrop, the playing "video", a progress bar, the countdown ring that
    // turns into the close button once the reward is earned.
    p.gradientRect(screen, darker(accent, 0.45f), darker(accent, 0.78f));
    bubbles(p, screen, 0.05f);
    adBadge(p, {48, kScreenHeight - 112}, 58, {1, 1, 1, 0.92f}, darker(accent, 0.5f));

    const Rect& video = kVideo;
    p.roundedRect({video.x, video.y - 10, video.w, video.h}, 56, darker(accent, 0.55f));
    roundedGradient(p, video, 56, lighter(accent, 0.3f), accent);
    // The picture drifts gently while the video plays.
    float t = static_cast<float>(f->seconds);
    // The motion follows the seconds played, not a clock of its own, so it stands still whenever
    // they do. The picture moves up to 18 pixels either way, the circles behind it 30% of that.
    float bob = std::sin(t * 2.4f) * 18.0f;
    p.circle({video.x + video.w * 0.5f, video.y + 700 + bob * 0.3f}, 290, {1, 1, 1, 0.12f});
    p.circle({video.x + video.w * 0.5f, video.y + 700 + bob * 0.3f}, 200, {1, 1, 1, 0.10f});
    p.emoji(ad.emoji, {video.x + video.w * 0.5f - 210, video.y + 520 + bob, 420, 420}, {1, 1, 1, 1},
            std::sin(t * 1.7f) * 6.0f);

    // Progress of the video.
    Rect track{80, 500, 920, 16};
    float done = static_cast<float>(std::clamp(f->seconds / AdsService::kRewardedPlaySeconds, 0.0, 1.0));
    // A completed video shows a full bar even if the counted seconds stop slightly short of the
    // full length.
    if (f->completed) done = 1;
    p.roundedRect(track, 8, {1, 1, 1, 0.22f});
    // The filled part is at least 16 wide, twice its corner radius, so its ends stay round: at 1%
    // it would otherwise be 9.2. At zero it is left out altogether.
    if (done > 0) p.roundedRect({track.x, track.y, std::max(track.w * done, 16.0f), track.h}, 8, kWhite);

    pill(p, ad_layout::callToAction(true), kWhite);
    // Rounded in the same way as in countdown(), so the status line and the ring show the same
    // number.
    const int secondsLeft = static_cast<int>(std::ceil(f->remaining() - 1e-6));
    for (const AdText& text : ad_layout::rewardedTexts(ad, f->completed, secondsLeft)) paintText(p, text);
    if (f->closable) {
      closeGlyph(p, close, kWhite, kInk);
    } else {
      countdown(p, close, f->remaining(), AdsService::kRewardedPlaySeconds);
    }
    return;
  }

  // An interstitial: a full-screen card with a hero picture and a close button from the start.
  p.fillRect(screen, Color::rgb(246, 247, 251));
  Rect hero{0, 880, kScreenWidth, kScreenHeight - 880};
  p.gradientRect(hero, lighter(accent, 0.1f), darker(accent, 0.2f));
  bubbles(p, hero, 0.07f);
  // This band has the page's colour and lies across the hero's lower edge, from 820 to 940, so its
  // rounded top corners make the page look like a card sliding over the picture. It has to be
  // painted after the hero and its bubbles.
  p.roundedRect({0, hero.y - 60, kScreenWidth, 120}, 60, Color::rgb(246, 247, 251));
  p.emoji(ad.emoji, {540 - 250, 1130, 500, 500});
  adBadge(p, {48, kScreenHeight - 112}, 58, {1, 1, 1, 0.92f}, darker(accent, 0.3f));
  pill(p, ad_layout::callToAction(false), accent);
  for (const AdText& t : ad_layout::interstitialTexts(ad)) paintText(p, t);
  closeGlyph(p, close, kWhite, kInk);
}

}  // namespace outwit
