/*
 * Builds the daily reward card as a tree of interface nodes and wires the parts that change into a
 * DailyRewardVond, which later recolours, unlocks and ticks them. The time client and the calendar
 * get objects of their own, while the popup starts inactive on the overlay canvas. A loop makes
 * the day tiles and stores the parts of each at the index of its day in the calendar's arrays. The
 * popup's token counter goes to the calendar and, when a hint panel is given, to the hint and
 * reward code too.
 */
#include "puzzle/daily_reward_popup.h"

#include <string>

#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/store/store.h"
#include "puzzle/daily_reward_vond.h"
#include "puzzle/demo_reward_listener.h"
#include "puzzle/hint_script.h"
#include "puzzle/time_manager_vond.h"
#include "shared/colour_theme.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "shared/store_keys.h"
#include "shared/ui_kit.h"

namespace outwit::content {

namespace {

using ui::UiNode;
using namespace ui;  // the interface kit


// Starts at scale 0 so the tick grows out of nothing, overshoots to 1.25 at 0.18 s and settles at
// full size at 0.32 s.
AnimationClip checkPopClip() {
  AnimationClip c("CheckPop");
  c.uniformScale(Curve::smooth({{0, 0}, {0.18f, 1.25f}, {0.32f, 1}}));
  return c;
}

// The keys begin and end at 1, so a press leaves the button at its resting size: down to 0.92, up
// to 1.06, back at 0.36 s.
AnimationClip claimPressClip() {
  AnimationClip c("ClaimPress");
  c.uniformScaleOffset(Curve::smooth({{0, 1}, {0.08f, 0.92f}, {0.22f, 1.06f}, {0.36f, 1}}));
  return c;
}

// The parts of a tile that the calendar changes after the build; labels and lip stay as built. The
// pointers do not own anything.
struct DayTile {
  UIImage* face = nullptr;
  GameObject* lock = nullptr;
  GameObject* light = nullptr;
  AnimationPlayer* check = nullptr;
};

// Builds one tile under the card. `day` counts from 1 and ends every object name, so names stay
// distinct between tiles; the calendar's arrays count from 0.
DayTile dayTile(UiNode& cardNode, int day, Vec2 size, Vec2 pos, int tokens) {
  const std::string n = std::to_string(day);
  DayTile out;
  UiNode tile = cardNode.child("DayTile" + n).at({0.5f, 1}, size, pos);
  // A lip under the tile, as under the buttons of the scene.
  tile.child("DayTileLip" + n).fill({0, -10}, {0, 10}).panel(Color::rgb(20, 24, 40, 50), 40).raycastTarget = false;
  UiNode faceNode = tile.child("DayTileFace" + n).fill();
  // The same colour as the calendar's today colour; showDay repaints it by the state of the day.
  out.face = &faceNode.panel(palette::kThemes[5], 40);
  out.face->raycastTarget = false;

  auto& label = tile.child("DayLabel" + n).at({0.5f, 1}, {size.x, 70}, {0, -50}).label("Day " + n, 42, palette::kWhite, true);
  label.style.shadowOffset = {0, -4};
  label.style.shadowColor = Color::rgb(0, 0, 0, 50);

  // The bulb of the day: a dim one, and the lit marker over it.
  auto& dim = tile.child("DayBulb" + n).at({0.5f, 0.5f}, {102, 102}, {0, 2}).picture(emoji::kLightBulb);
  dim.color = Color::rgb(255, 255, 255, 80);
  UiNode light = tile.child("DayLight" + n).at({0.5f, 0.5f}, {150, 150}, {0, 2});
  // A corner radius of 67 is half of 134, which makes the glow a circle.
  auto& glow = light.child("DayGlow" + n).at({0.5f, 0.5f}, {134, 134}).panel(Color::rgb(255, 255, 255, 240), 67);
  glow.raycastTarget = false;
  glow.borderWidth = 7;
  glow.borderColor = palette::kGold;
  light.child("DayLitBulb" + n).at({0.5f, 0.5f}, {102, 102}).picture(emoji::kLightBulb);
  // Day 1 must start lit and, below, without its lock: drawCalendar switches lights and locks only
  // from the second tile on.
  if (day != 1) light->setActive(false);
  out.light = &light.object();

  auto& reward = tile.child("DayReward" + n)
                     .at({0.5f, 0}, {size.x, 70}, {0, 48})
                     .label("+" + std::to_string(tokens) + (tokens == 1 ? " hint" : " hints"), 42, palette::kWhite, true);
  reward.style.shadowOffset = {0, -4};
  reward.style.shadowColor = Color::rgb(0, 0, 0, 50);

  UiNode lock = tile.child("DayLock" + n).at({1, 1}, {76, 76}, {-22, -22});
  lock.picture(emoji::kLock);
  if (day == 1) lock->setActive(false);
  out.lock = &lock.object();

  // Where a later day shows its lock: a claimed day is never locked.
  UiNode check = tile.child("DayCheck" + n).at({1, 1}, {80, 80}, {-14, -14}).inactive();
  // Radius 40 on an 80 wide node gives a round disc.
  auto& disc = check.panel(palette::kGo, 40);
  disc.borderWidth = 6;
  disc.borderColor = palette::kWhite;
  disc.raycastTarget = false;
  check.child("DayCheckMark" + n).fill().label(glyph::kCheck, 50, palette::kWhite, true);
  AnimationPlayer& pop = check.anim();
  pop.addClip(checkPopClip());
  // Switching the check object on is enough to make it pop; playCheckmark relies on this and does
  // not call play a second time.
  pop.setPlayOnEnable(true);
  out.check = &pop;
  return out;
}

}  // namespace

// `hints` may be null, and so may the theme and the overlay canvas; the popup is built in each
// case. The returned pointers refer to objects of the engine's scene.
DailyRewardParts buildDailyRewardPopup(Engine& e, GameSceneParts& scene, const HintPanelParts* hints,
                                       DailyCooldown cooldown) {
  DailyRewardParts out;
  SpawnColors* theme = e.findFirst<SpawnColors>(true);
  // Only the first text of the counter; Collect writes the new total after a claim.
  const int tokens = e.store().getInt(keys::kHintInt);

  // The time client first: one per process, later copies remove themselves.
  GameObject& timeObj = e.createObject("TimeManager");
  out.timeManager = &timeObj.add<TimeManagerVond>();

  // The calendar sits outside the popup because it is what opens it: on the inactive popup it
  // could not run its checks or its countdown.
  GameObject& calendarObj = e.createObject("DailyReward");
  auto& sound = calendarObj.add<AudioSource>();
  auto& calendar = calendarObj.add<DailyRewardVond>();
  out.calendar = &calendar;
  calendar.audio = &sound;
  calendar.NewUnlockSound = AudioClips::get("chime");
  calendar.blueColor = palette::kThemes[5];
  calendar.purpleColor = palette::kThemes[4];
  calendar.claimedColor = palette::kGoDark;
  calendar.todayRimColor = palette::kGold;
  calendar.hours = cooldown.hours;
  calendar.minutes = cooldown.minutes;
  calendar.seconds = cooldown.seconds;

  // Without an overlay canvas in the scene the popup gets one of its own.
  GameObject* overlayObj = scene.overlayCanvas;
  if (!overlayObj) overlayObj = &ui::canvas(e, "DailyRewardCanvas", kOverlayOrder).object();
  UiNode overlay(e, *overlayObj);

  UiNode popup = overlay.child("DailyRewardPopup").fill().inactive();
  out.popup = &popup.object();
  popup.group();
  AnimationPlayer& popupAnim = popup.anim();
  popupAnim.addLibraryClip("FadeCanvasIn");
  popupAnim.setDefaultClip("FadeCanvasIn");
  // The fade-in is the default clip and plays on enable, so enableButton only has to activate the
  // popup.
  popupAnim.setPlayOnEnable(true);
  // Both references name the same object here: enableButton shows it through the first, CloseEnum
  // hides it through the second.
  calendar.showDailyReward = &popup.object();
  calendar.canvasGO = &popup.object();
  calendar.canvasAnim = &popupAnim;
  popup.child("DailyRewardDim").fill().panel(palette::kDim);

  UiNode cardNode = popup.child("DailyRewardCard").at({0.5f, 0.5f}, {940, 1400}, {0, 10});
  card(cardNode.object());
  UiNode ribbon = cardNode.child("DailyRewardRibbon").at({0.5f, 1}, {700, 150}, {0, 0});
  auto& ribbonImg = ribbon.panel(palette::kThemes[0], 75);
  ribbonImg.raycastTarget = false;
  // Registered with the theme so that the ribbon, and below its title, are among the items it
  // holds; without a theme they keep the colours set here.
  if (theme) theme->colorImgs.emplace_back(&ribbonImg);
  auto& title = ribbon.child("DailyRewardTitle").fill({24, 0}, {24, 0}).label("Daily Reward", 66, palette::kWhite, true);
  if (theme) theme->text.emplace_back(&title);
  cardNode.child("DailyRewardGift").at({0.5f, 1}, {130, 130}, {0, -166}).picture(emoji::kWrappedPresent);
  auto& note = cardNode.child("DailyRewardNote")
                   .at({0.5f, 1}, {820, 110}, {0, -296})
                   .label("Come back every day for free hint tokens!", 44, palette::kInkSoft, true);
  note.style.wrap = true;

  // Three tiles of 260 at x -280, 0 and 280, then two of 400 at -210 and 210. Gaps are 20 in both
  // rows and both span 820, so their outer edges line up; changing a width means changing its step
  // too.
  for (int d = 0; d < DailyRewardVond::kDays; ++d) {
    const bool firstRow = d < 3;
    const Vec2 size = firstRow ? Vec2{260, 290} : Vec2{400, 290};
    const Vec2 pos = firstRow ? Vec2{(static_cast<float>(d) - 1) * 280, -530} : Vec2{(d == 3 ? -1.0f : 1.0f) * 210, -840};
    // The label takes its number from kRewards, the table Collect pays from, so the two cannot
    // differ.
    DayTile t = dayTile(cardNode, d + 1, size, pos, DailyRewardVond::kRewards[static_cast<std::size_t>(d)].tokens);
    const auto i = static_cast<std::size_t>(d);
    calendar.daysImg[i] = t.face;
    calendar.lockImgGO[i] = t.lock;
    calendar.lightbulbImgGO[i] = t.light;
    calendar.checkmarkAnim[i] = t.check;
  }

  UiNode tokenRow = cardNode.child("DailyTokens").at({0.5f, 1}, {760, 116}, {0, -1062});
  tokenRow.panel(palette::kPaperShade, 62).raycastTarget = false;
  auto& light3 = tokenRow.child("DailyTokensLight").at({0, 0.5f}, {84, 84}, {80, 0}).picture(emoji::kLightBulb);
  auto& tokenLabel = tokenRow.child("DailyTokensLabel").fill({140, 0}, {170, 0}).label("Your hint tokens", 44, palette::kInk, true);
  tokenLabel.style.halign = HAlign::Left;
  UiNode badge = tokenRow.child("DailyTokensBadge").at({1, 0.5f}, {140, 96}, {-90, 0});
  auto& badgeImg = badge.panel(palette::kStop, 48);
  badgeImg.borderWidth = 6;
  badgeImg.borderColor = palette::kWhite;
  badgeImg.raycastTarget = false;
  auto& counter3 = badge.child("HintCount3").fill().label(std::to_string(tokens), 52, palette::kWhite, true);
  out.counter = &counter3;

  UiNode claim = cardNode.child("DailyClaimButton").at({0.5f, 0}, {580, 170}, {0, 112});
  lippedPlate(claim.object(), palette::kGo, 85);
  Button& claimButton = *claim->get<Button>();
  // Greyed until enableButton finds a reward due; Collect greys it again.
  claimButton.interactable = false;
  claimButton.disabledTint = {0.72f, 0.74f, 0.78f, 0.55f};
  // The handler holds a Ref and looks the calendar up at each press, so it does nothing when the
  // Ref yields null.
  Ref<DailyRewardVond> ref(&calendar);
  claimButton.onClick = [ref] {
    if (auto* c = ref.get()) c->rewardClicked();
  };
  claim.child("DailyClaimPicture").at({0, 0.5f}, {100, 100}, {96, 6}).picture(emoji::kWrappedPresent);
  claim.child("DailyClaimLabel").fill({150, 10}, {40, 0}).label("Claim", 66, palette::kWhite, true);
  AnimationPlayer& press = claim.anim();
  press.addClip(claimPressClip());
  calendar.timerButton = &claimButton;
  // Collect plays this clip itself when a claim goes through.
  calendar.buttonAnim = &press;

  // The counters of the scene.
  calendar.hintIntText = scene.hintCounter;
  calendar.hintIntText3 = &counter3;
  // The hint script and the reward listener are checked apart, since a panel may carry one without
  // the other.
  if (hints) {
    calendar.hintIntText2 = hints->panelCounter;
    if (hints->hints) {
      hints->hints->hintIntText3 = &counter3;
      hints->hints->lightImg3 = &light3;
    }
    if (hints->rewards) hints->rewards->hintIntText3 = &counter3;
  }
  return out;
}

}  // namespace outwit::content
