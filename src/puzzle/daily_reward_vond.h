#pragma once
// The daily reward calendar: five days that grant 1, 1, 1, 2 and 3 hint tokens, then the cycle
// starts again. A reward can be claimed once; the next one becomes available on a later date of
// the web time endpoint or, on the same date, once the cooldown has passed since the claim. The
// device clock is never read: the date and time come from TimeManagerVond, and the local
// countdown only decides when to ask the endpoint again.
//
// Store keys: "Day" (rewards claimed in this cycle, the index of the next day), "_timer" (""
// nothing claimed yet; "Standby" a claim whose time is not recorded yet; else the endpoint's time
// of day at the claim) and "_date" (the endpoint's date number at the claim).
//
// A time check that gets no answer changes no claim state: "Standby" stays until a later check
// is answered, a cooldown stays as it was. A stored "_timer" that is no time of day keeps the
// reward locked for that check (a later date still unlocks it).
//
// The popup opens at most once per process, the first time a reward becomes available, and can
// be left only through a claim; it closes 1.75 s after it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"
#include "platform/ui/widgets.h"
#include "puzzle/time_answer.h"

namespace outwit {

class DailyRewardVond : public Component {
 public:
  static inline ClassFlag<bool> showOnce{false};

  static constexpr int kDays = 5;
  struct DayReward {
    int tokens;
    float volume;  // of the claim sound
  };
  static constexpr std::array<DayReward, kDays> kRewards = {{{1, 0.3f}, {1, 0.65f}, {1, 0.65f}, {2, 0.65f}, {3, 0.65f}}};
  static constexpr const char* kStandby = "Standby";

  // --- Wired in the game scene ---
  Ref<GameObject> showDailyReward;  // the popup
  Ref<GameObject> canvasGO;         // its canvas, faded out and hidden after a claim
  Ref<AnimationPlayer> canvasAnim;
  Ref<Button> timerButton;  // the claim button: pressable only while a reward is available
  Ref<AnimationPlayer> buttonAnim;
  std::array<Ref<UIImage>, kDays> daysImg;
  Color blueColor{0, 0, 1, 1};     // today: the day the claim button gives
  Color purpleColor{1, 0, 1, 1};   // a later day
  Color claimedColor{0, 1, 0, 1};  // a day already claimed in this cycle
  Color todayRimColor{1, 0.8f, 0, 1};
  static constexpr float kTodayRim = 9;
  // Each checkmark object is shown (activated) when it is played.
  std::array<Ref<AnimationPlayer>, kDays> checkmarkAnim;
  std::array<Ref<GameObject>, kDays> lockImgGO;
  std::array<Ref<GameObject>, kDays> lightbulbImgGO;
  Ref<UIText> hintIntText, hintIntText2, hintIntText3;
  Ref<AudioSource> audio;
  ClipPtr NewUnlockSound;
  // The cooldown on the same date.
  int hours = 24;
  int minutes = 0;
  int seconds = 0;

  // --- Set by code ---
  bool useOnceReward = false;   // a reward was collected in this scene load
  int64_t _startTime = 0;       // seconds: time of day of the last claim
  int64_t _endTime = 0;         // seconds: the cooldown
  int64_t _remainingTime = 0;   // seconds: cooldown minus the time elapsed since the claim
  double _value = 1;            // share of the cooldown still to run
  bool _timerIsReady = false;   // the countdown runs
  bool _timerComplete = false;  // the countdown has ended or the reward is available

  void onCreate() override;
  void onEnable() override;
  void onFrame() override;

  // Bound to the claim button.
  void rewardClicked();
  void Collect();

  // The cooldown in seconds (never negative).
  int64_t cooldownSeconds() const;
  // Time checks started and ended.
  int timeChecksStarted() const { return checksStarted_; }
  int timeChecksEnded() const { return checksEnded_; }

 private:
  void drawCalendar();
  enum class DayLook { Claimed, Today, Later };
  void showDay(int i, DayLook look);
  // The stored "Day", or 0 (day 1, logged) when it lies outside the calendar.
  int cycleDay();
  void enableButton();
  void startTimeCheck();
  void updateTime(const TimeAnswer& now);
  void configTimerSettings(const TimeAnswer& now);
  Sequence TimeCheckEnum();
  Sequence CloseEnum();

  bool checkOnEnable_ = false;
  int checksStarted_ = 0;
  int checksEnded_ = 0;
};

}  // namespace outwit
