// The options panel: sound, vibration and music switches, the rate and heroes buttons, and the
// coming-soon notice of the heroes button.
#include "puzzle/options_panel.h"

#include <string>

#include "platform/anim/clip.h"
#include "puzzle/buttons_script.h"
#include "puzzle/scene_panels.h"
#include "shared/emoji.h"

namespace outwit::content {

namespace {

// The notice fades in over 0.18 s while rising 30 units into place, stays opaque until 1 s and is
// gone at 1.25 s.
AnimationClip comingSoonClip() {
  AnimationClip c("ComingSoonAnim");
  c.floatChannel("alpha", Curve::smooth({{0, 0}, {0.18f, 1}, {1.0f, 1}, {1.25f, 0}}));
  c.localPositionOffset(Axis::Y, Curve::smooth({{0, -30}, {0.18f, 0}}));
  return c;
}

using Toggle = ButtonsScript::Toggle;

// A sliding switch: knob right with a check mark is on, knob left with a cross is off.
Toggle toggleSwitch(UiNode& row, const char* name, std::function<void()> onClick) {
  UiNode t = row.child(name).at({1, 0.5f}, {230, 116}, {-150, 0});
  Toggle out{};
  out.outer = &plate(t, palette::kToggleOnOuter, 58, std::move(onClick));
  out.inner = &t.child(std::string(name) + "Inner").fill({9, 9}, {9, 9}).panel(palette::kToggleOnInner, 49);
  // The outer plate was given onClick, and this one covers all of it but a 9-unit rim, so it must
  // not take the taps itself.
  out.inner->raycastTarget = false;
  // Each mark sits on the side the knob leaves free: the check at -52 while the knob is at 50, the
  // cross at 52 for when it is on the left.
  UiNode on = t.child(std::string(name) + "OnMark").at({0.5f, 0.5f}, {80, 80}, {-52, 0});
  out.onMark = &fading(on);
  // Both marks in ink: it stands out from the green of "on" and the grey of "off" alike.
  on.label(glyph::kCheck, 56, palette::kInk, true);
  UiNode off = t.child(std::string(name) + "OffMark").at({0.5f, 0.5f}, {80, 80}, {52, 0});
  // The switch is built in its "on" state: green plates, knob right, check visible and the cross
  // at alpha 0. Showing a saved "off" is left to whoever uses the returned parts.
  out.offMark = &fading(off, 0);
  off.label(glyph::kCross, 50, palette::kInk, true);
  UiNode knob = t.child(std::string(name) + "Knob").at({0.5f, 0.5f}, {92, 92}, {50, 0});
  // The knob node carries the animation, so its shadow and face, both children, move together.
  out.knob = &knob.anim();
  knob.child("KnobShadow").at({0.5f, 0.5f}, {92, 92}, {0, -5}).panel(Color::rgb(0, 0, 0, 40), 46).raycastTarget = false;
  knob.child("KnobFace").at({0.5f, 0.5f}, {92, 92}).panel(palette::kWhite, 46).raycastTarget = false;
  return out;
}

// Lays out one row, with y measured down from the card's top edge. The label's insets keep it
// clear of its neighbours: the icon ends 122 from the left, inside the inset of 150, and the
// switch reaches 265 in from the right, inside the inset of 300.
UiNode optionRow(UiNode& cardNode, const char* name, float y, const char* emoji, const char* text) {
  UiNode row = cardNode.child(name).at({0.5f, 1}, {760, 150}, {0, y});
  row.panel(palette::kPaperShade, 40).raycastTarget = false;
  row.child(std::string(name) + "Icon").at({0, 0.5f}, {84, 84}, {80, 0}).picture(emoji);
  auto& l = row.child(std::string(name) + "Label").fill({150, 0}, {300, 0}).label(text, 52, palette::kInk, true);
  l.style.halign = HAlign::Left;
  return row;
}

}  // namespace

// The panel needs only the menu buttons out of the wiring, so the work is done in the overload
// that a scene without a SceneWiring can call as well.
void buildOptionsPanel(UiNode& overlay, SceneWiring& w) { buildOptionsPanel(overlay, w.buttons); }

// Creates the panel hidden and fills the fields of `buttons` along the way, which is how its
// methods get at the parts built here. The heading and the return button are inactive in their own
// right, so activating the panel alone does not show them; settingsGO and homeGO have to be
// activated too.
void buildOptionsPanel(UiNode& overlay, ButtonsScript& buttons) {
  UiNode optionsPanel = overlay.child("OptionsPanel").fill().inactive();
  buttons.optionsGO = &optionsPanel.object();
  buttons.optionsCanvasAnim = &fading(optionsPanel);
  dimLayer(optionsPanel, "OptionsDim", palette::kDim);
  UiNode optionsCard = optionsPanel.child("OptionsCard").at({0.5f, 0.5f}, {880, 1120}, {0, 60});
  card(optionsCard.object());
  UiNode settings = optionsCard.child("SettingsTitle").at({0.5f, 1}, {700, 140}, {0, -110}).inactive();
  buttons.settingsGO = &settings.object();
  buttons.settingsTextAnim = &fading(settings);
  settings.label("Settings", 84, palette::kInk, true);

  UiNode home = optionsCard.child("OptionsReturnButton").at({1, 1}, {120, 120}, {-30, -30}).inactive();
  buttons.homeGO = &home.object();
  buttons.homeButtonAnim = &fading(home);
  raisedPlate(home, palette::kInk, 60, call(buttons, &ButtonsScript::ReturnMainMenuFromOptions));
  home.child("OptionsReturnIcon").fill().label(glyph::kCross, 60, palette::kWhite, true);

  // Rows are 150 tall and 180 apart, which leaves a gap of 30 between them.
  UiNode soundRow = optionRow(optionsCard, "SoundRow", -290, emoji::kSpeaker, "Sound");
  Toggle sound = toggleSwitch(soundRow, "SoundToggle", call(buttons, &ButtonsScript::AudioButton));
  UiNode vibrationRow = optionRow(optionsCard, "VibrationRow", -470, emoji::kVibrationMode, "Vibration");
  Toggle vibration = toggleSwitch(vibrationRow, "VibrationToggle", call(buttons, &ButtonsScript::VibrateButton));
  UiNode musicRow = optionRow(optionsCard, "MusicRow", -650, emoji::kMusicalNote, "Music");
  Toggle music = toggleSwitch(musicRow, "MusicToggle", call(buttons, &ButtonsScript::MusicButton));
  // The fields go by number: 1 is sound, 2 vibration, 3 music. xAnim takes the cross and yAnim the
  // check, so swapping them would show the wrong mark for a switch's state.
  buttons.bgImg001 = sound.outer;
  buttons.bgImg011 = sound.inner;
  buttons.circleAnim001 = sound.knob;
  buttons.xAnim001 = sound.offMark;
  buttons.yAnim001 = sound.onMark;
  buttons.bgImg002 = vibration.outer;
  buttons.bgImg022 = vibration.inner;
  buttons.circleAnim002 = vibration.knob;
  buttons.xAnim002 = vibration.offMark;
  buttons.yAnim002 = vibration.onMark;
  buttons.bgImg003 = music.outer;
  buttons.bgImg033 = music.inner;
  buttons.circleAnim003 = music.knob;
  buttons.xAnim003 = music.offMark;
  buttons.yAnim003 = music.onMark;
  // Colours ending in 01 are for the outer plates and 02 for the inner ones; the green pair is the
  // one toggleSwitch paints at first.
  buttons.greenColor01 = palette::kToggleOnOuter;
  buttons.greenColor02 = palette::kToggleOnInner;
  buttons.greyColor01 = palette::kToggleOffOuter;
  buttons.greyColor02 = palette::kToggleOffInner;

  // Two pills 370 wide, centred 195 to either side of the middle, leave 20 between them.
  pillButton(optionsCard, "RateButton", {0.5f, 0}, {370, 140}, {-195, 230}, palette::kGold, "Rate us", 48,
             call(buttons, &ButtonsScript::RateButton), emoji::kStar);
  pillButton(optionsCard, "CharactersButton", {0.5f, 0}, {370, 140}, {195, 230}, palette::kThemes[4], "Heroes", 48,
             call(buttons, &ButtonsScript::OpenCharacters), emoji::kPerformingArts);
  optionsCard.child("OptionsFooter")
      .at({0.5f, 0}, {800, 70}, {0, 80})
      .label(std::string("Outwit ") + OUTWIT_VERSION, 36, palette::kInkSoft);

  // --- Coming soon notice of the characters button ---
  // Under the options card (whose bottom edge is at 460), as wide as the words need.
  UiNode soon = overlay.child("ComingSoon").at({0.5f, 0}, {960, 130}, {0, 370}).inactive();
  // The notice hangs on the overlay, not on the options panel, so it has its own active state and
  // fade. Centred at 370 and 130 tall, it tops out at 435, 25 below the card.
  buttons.comingSoonGO = &soon.object();
  auto& soonAnim = fading(soon, 0);
  soonAnim.addClip(comingSoonClip());
  buttons.comingSoonAnim = &soonAnim;
  // Lets taps through to whatever lies under the notice.
  soon.panel(palette::kInk, 65).raycastTarget = false;
  soon.child("ComingSoonText").fill({48, 0}, {48, 0}).label("New heroes are coming soon!", 50, palette::kWhite, true);
}

}  // namespace outwit::content
