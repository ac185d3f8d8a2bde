/*
 * Runs the claim cycle on three store keys and the answers of the time client. On creation the
 * calendar is drawn and the claim button is either enabled at once, when no claim is stored, or
 * left to a time check that starts on enable. The answer to a check records a fresh claim, unlocks
 * the next reward or sets the countdown, and onFrame asks again when that countdown ends. A claim
 * marks the timer as Standby before its check starts, then pays the tokens and closes the popup.
 */
#include "puzzle/daily_reward_vond.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/store.h"
#include "puzzle/buttons_script.h"
#include "puzzle/time_manager_vond.h"
#include "shared/feedback.h"
#include "shared/refs.h"
#include "shared/store_keys.h"

namespace outwit {

namespace {


// Shows a day's checkmark: its object is switched on and its pop plays (at once when the popup is
// open, else when it opens).
void playCheckmark(const Ref<AnimationPlayer>& a) {
  AnimationPlayer* p = a.get();
  if (!p) return;
  if (!p->object().activeSelf()) {
    p->object().setActive(true);
    // While the popup is closed the player is not live even after activation, and a play-on-enable
    // clip starts by itself; only a live player without that setting needs the call.
    if (p->isLive() && !p->playOnEnable()) p->play();
  } else if (p->isLive()) {
    p->play();
  }
}

}  // namespace

// Widened to 64 bits before multiplying, so large hours cannot overflow. 24 h gives 86400; a
// negative sum counts as 0, which means no cooldown.
int64_t DailyRewardVond::cooldownSeconds() const {
  const int64_t s = static_cast<int64_t>(hours) * 3600 + static_cast<int64_t>(minutes) * 60 + seconds;
  return s < 0 ? 0 : s;
}

void DailyRewardVond::onCreate() {
  useOnceReward = false;
  if (engine().store().getString(keys::kTimer).empty()) {
    log::line("==> Enableing button");
    enableButton();
  } else {
    // Sequences start once the component is live: its on-enable, right after this.
    checkOnEnable_ = true;
  }
  drawCalendar();
}

// The flag is cleared first, so enabling the component again later starts no further check.
void DailyRewardVond::onEnable() {
  if (!checkOnEnable_) return;
  checkOnEnable_ = false;
  startTimeCheck();
}

// Callers index the day arrays with the result unchecked, so it must stay within 0 to 4. The
// stored value itself is left alone here.
int DailyRewardVond::cycleDay() {
  const int d = engine().store().getInt(keys::kDay);
  if (d >= 0 && d < kDays) return d;
  // A "Day" no calendar has (a damaged or foreign save) must not lock the game behind the popup.
  log::line("Day " + std::to_string(d) + " is outside the calendar: counted as day 1");
  return 0;
}

// With a stored Day of 2, tiles 0 and 1 are claimed and ticked, tile 2 is today's, tiles 3 and 4
// stay locked, and locks 1 and 2 are switched off.
void DailyRewardVond::drawCalendar() {
  const int d = cycleDay();
  for (int i = 0; i < kDays; ++i) showDay(i, i < d ? DayLook::Claimed : i == d ? DayLook::Today : DayLook::Later);
  for (int i = 0; i < d; ++i) playCheckmark(checkmarkAnim[static_cast<std::size_t>(i)]);
  for (int i = 1; i <= d; ++i) {
    refs::setActive(lockImgGO[static_cast<std::size_t>(i)], false);
    refs::setActive(lightbulbImgGO[static_cast<std::size_t>(i)], true);
  }
  log::line("DAY " + std::to_string(d + 1));
}

void DailyRewardVond::showDay(int i, DayLook look) {
  UIImage* img = daysImg[static_cast<std::size_t>(i)].get();
  if (!img) return;
  img->color = look == DayLook::Claimed ? claimedColor : look == DayLook::Today ? blueColor : purpleColor;
  // Today's tile stands out with a gold rim; a claimed one carries its check mark instead.
  img->borderWidth = look == DayLook::Today ? kTodayRim : 0;
  img->borderColor = todayRimColor;
}

// The button is enabled on every call, the popup opened only on the first: showOnce is static and
// outlives this component.
void DailyRewardVond::enableButton() {
  if (Button* b = timerButton.get()) b->interactable = true;
  if (!showOnce) {
    refs::setActive(showDailyReward, true);
    ButtonsScript::levelsScreen = true;
    log::line("OPEN");
    showOnce = true;
  }
}

void DailyRewardVond::rewardClicked() {
  log::line("==> Claim Button Clicked");
  // Standby has to be stored before the answer arrives, since it tells updateTime to record a
  // claim instead of judging the old one.
  engine().store().setString(keys::kTimer, kStandby);
  startTimeCheck();
  Collect();
}

void DailyRewardVond::Collect() {
  if (useOnceReward) return;
  if (auto* a = buttonAnim.get(); a && a->isLive()) a->play();
  Store& store = engine().store();
  // Read before Day advances below: the tick, the colour and the tokens all belong to the day
  // being claimed.
  const int d = cycleDay();
  const DayReward& reward = kRewards[static_cast<std::size_t>(d)];
  playCheckmark(checkmarkAnim[static_cast<std::size_t>(d)]);
  showDay(d, DayLook::Claimed);
  // Claimed: the button no longer looks (or acts) pressable until the next reward is due.
  if (Button* b = timerButton.get()) b->interactable = false;
  const int tokens = keys::saturatingAdd(store.getInt(keys::kHintInt), reward.tokens);
  store.setInt(keys::kHintInt, tokens);
  for (const auto* t : {&hintIntText, &hintIntText2, &hintIntText3}) {
    if (UIText* u = t->get()) u->text = std::to_string(tokens);
  }
  startSequence(CloseEnum(), "CloseEnum");
  // The remainder closes the cycle: after index 4 comes (4 + 1) % 5 = 0, day 1 again.
  store.setInt(keys::kDay, (d + 1) % kDays);
  feedback::playOneShot(audio.get(), NewUnlockSound, reward.volume);
  useOnceReward = true;
}

Sequence DailyRewardVond::CloseEnum() {
  // Leaves the tick and the new total on view before the popup goes.
  co_await outwit::seconds(1.5f);
  if (auto* a = canvasAnim.get()) a->play("FadeCanvasOut");
  co_await outwit::seconds(0.25f);
  ButtonsScript::levelsScreen = false;
  refs::setActive(canvasGO, false);
}

void DailyRewardVond::startTimeCheck() {
  // An id of 0 is not counted as a started check.
  if (startSequence(TimeCheckEnum(), "TimeCheckEnum") != 0) ++checksStarted_;
}

Sequence DailyRewardVond::TimeCheckEnum() {
  log::line("==> Checking for new time");
  // The time manager may come later in the scene than this calendar: wait for it.
  co_await until([] { return TimeManagerVond::instance() != nullptr; });
  // Lives in the coroutine's frame, so its address stays valid while getTime is awaited; it stays
  // empty when no answer comes.
  std::optional<TimeAnswer> answer;
  co_await TimeManagerVond::instance()->getTime(&answer);
  if (answer) {
    updateTime(*answer);
  } else {
    log::line("==> No time from the server: the claim state stays as it is");
  }
  ++checksEnded_;
  log::line("==> Time check complete!");
}

// Standby is tested first because the stored date still belongs to the claim before. After that
// the date decides: a later one unlocks, an earlier one changes nothing, and the same one falls
// back to the cooldown.
void DailyRewardVond::updateTime(const TimeAnswer& now) {
  Store& store = engine().store();
  if (store.getString(keys::kTimer) == kStandby) {
    store.setString(keys::kTimer, now.time);
    store.setInt(keys::kDate, now.dateNumber);
    return;
  }
  const int stored = store.getInt(keys::kDate);
  if (stored < now.dateNumber) {
    log::line("Day has passed");
    enableButton();
  } else if (stored > now.dateNumber) {
    log::line("error with date");
  } else {
    log::line("Same Day - configuring now");
    configTimerSettings(now);
  }
}

void DailyRewardVond::configTimerSettings(const TimeAnswer& now) {
  const std::string timer = engine().store().getString(keys::kTimer);
  const std::optional<int32_t> start = parseTimeOfDay(timer);
  if (!start) {
    log::line("==> The stored claim time '" + timer + "' is no time of day: the reward stays locked");
    return;
  }
  _startTime = *start;
  _endTime = cooldownSeconds();
  // Claimed at 36000 (10:00) and checked at 43200 (12:00), 7200 s have elapsed; of an 86400 s
  // cooldown 79200 remain, a share of about 0.92.
  const int64_t elapsed = now.timeOfDay - _startTime;
  _remainingTime = _endTime - elapsed;
  // A zero cooldown is over at once (and divides nothing).
  if (_endTime <= 0 || elapsed >= _endTime) {
    _value = 0;
    _timerComplete = true;
    enableButton();
    return;
  }
  _value = static_cast<double>(_remainingTime) / static_cast<double>(_endTime);
  // Also restarts a countdown that onFrame had ended, now from the endpoint's time.
  _timerComplete = false;
  _timerIsReady = true;
}

void DailyRewardVond::onFrame() {
  if (!_timerIsReady || _timerComplete || _endTime <= 0) return;
  if (engine().store().getString(keys::kTimer).empty()) return;
  // Taking off the frame's share of the cooldown brings a full value of 1 to 0 in _endTime
  // seconds.
  _value -= static_cast<double>(engine().time().deltaTime) / static_cast<double>(_endTime);
  if (_value <= 0) {
    log::line("==> Validating time to make sure no speed hack!");
    startTimeCheck();
    // Stops the countdown, so the following frames do not each start a check. The reward is not
    // unlocked here; only the answer can do that.
    _timerComplete = true;
  }
}

}  // namespace outwit
