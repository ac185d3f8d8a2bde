#pragma once
// The daily reward popup of the game scene and the time client behind it: a card over the level
// with the five day tiles (claimed days ticked, later days locked, unlocked days lit), the token
// counter and the claim button. It is hidden until a reward becomes available and then opens
// once per process; only a claim closes it.
//
// Object names replays and tests rely on:
//   DailyRewardPopup                 the popup
//   DailyClaimButton                 the claim button (greyed while no reward is available)
//   DayTile1 ... DayTile5            the day tiles, with DayLock<N>, DayLight<N>, DayCheck<N>
//   HintCount3                       the popup's token counter
//   DailyReward TimeManager          the objects of DailyRewardVond and TimeManagerVond
#include "platform/core/engine.h"
#include "puzzle/game_scene.h"
#include "puzzle/hint_panel.h"

namespace outwit {
class DailyRewardVond;
class TimeManagerVond;
}  // namespace outwit

namespace outwit::content {

// The cooldown of the calendar on the same server date. One reward per server date: a later
// date unlocks the next reward at once, and on the same date a whole day would have to pass,
// which it cannot, so the countdown only schedules the next look at the server.
struct DailyCooldown {
  int hours = 24;
  int minutes = 0;
  int seconds = 0;
};

struct DailyRewardParts {
  DailyRewardVond* calendar = nullptr;
  TimeManagerVond* timeManager = nullptr;  // the copy made by this scene (it may be on its way out)
  GameObject* popup = nullptr;
  UIText* counter = nullptr;  // HintCount3
};

// Builds the popup on the scene's overlay canvas; `hints` (when given) gets HintCount3 as its
// third counter and the popup's light as its third light.
DailyRewardParts buildDailyRewardPopup(Engine& e, GameSceneParts& scene, const HintPanelParts* hints = nullptr,
                                       DailyCooldown cooldown = {});

}  // namespace outwit::content
