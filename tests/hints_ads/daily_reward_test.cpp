// The daily reward calendar against the reference time server, run in-process on a free
// loopback port: the first start, the five claims of a cycle, the same-day countdown and its
// recheck, later and earlier server dates, answers that are no answers, a stored claim time that
// is no time, a zero cooldown, the wait for the time manager, one time manager per process, and
// the https rule of the time URL.
#include <memory>
#include <string>

#include "hints_fixture.h"
#include "shared/store_keys.h"
#include "timeserver/time_server.h"

using namespace outwit;
using namespace outwit::testing;
using outwit::timeserver::Behaviour;
using outwit::timeserver::parseClockText;
using outwit::timeserver::TimeServer;
using outwit::timeserver::TimeServerOptions;

namespace {

// Drives the daily reward calendar through the loaded game scene, with in-process time servers
// whose clocks stand still, so times can be compared exactly. A test writes the claim state into
// the store, points the time manager at a server, loads the scene and waits until fetches and time
// checks have ended before it looks at the button, the popup and the store. A claim first stores
// "Standby", which the next answered check replaces with the answer's time and date. The time
// manager outlives scene loads, so tests that need a fresh one destroy it.
class DailyRewardTest : public HintsFixture {
 protected:
  // The servers are dropped before the base class tears down. Left to the member's own destructor
  // they would live on past that point, until the fixture object itself is destroyed.
  void TearDown() override {
    servers_.clear();
    HintsFixture::TearDown();
  }

  // A time server answering `clock` ("YYYY-MM-DD/HH:MM:SS") or behaving as told; returns its base URL.
  std::string startServer(const std::string& clock, Behaviour behaviour = Behaviour::Clock, std::string body = {},
                          std::uint64_t oversize = 0) {
    // The clock text must parse even for a behaviour that sends a fixed or oversized body, since
    // the check on fixedClock runs for each server. Port 0 asks the system for a free port, so the
    // URL can only be built from port() after start(). The checks are EXPECT, because gtest's
    // ASSERT cannot be used in a function that returns a value.
    TimeServerOptions o;
    o.host = "127.0.0.1";
    o.port = 0;
    o.fixedClock = parseClockText(clock);
    EXPECT_TRUE(o.fixedClock.has_value()) << clock;
    o.behaviour = behaviour;
    o.body = std::move(body);
    o.oversizeBytes = oversize;
    auto s = std::make_unique<TimeServer>(o);
    std::string error;
    EXPECT_TRUE(s->start(&error)) << error;
    const std::string url = "http://127.0.0.1:" + std::to_string(s->port());
    servers_.push_back(std::move(s));
    return url;
  }
  // Servers are numbered in the order they were started, so a test's second startServer call is
  // server(1). An index past the end throws from at().
  TimeServer& server(std::size_t i = 0) { return *servers_.at(i); }

  // Where the time manager asks from now on (the one of this process, or the next one made).
  void useTimeUrl(const std::string& base) {
    // The setting keeps the base as given, while a live manager's _url takes the expanded address
    // from endpointUrl. Nothing is fetched here; the new address counts from the next request.
    engine.facility<GameConfig>().timeUrl = base;
    if (TimeManagerVond* tm = TimeManagerVond::instance()) tm->_url = TimeManagerVond::endpointUrl(base);
  }

  // Every fetch and time check started so far has ended.
  bool settled() {
    // Without a manager or a calendar this is false, so settle cannot be used in a scene that
    // lacks either. Started and ended counts are compared, which also holds at 0 and 0 before the
    // first fetch; the frame in loadAndSettle gives that fetch its start.
    TimeManagerVond* tm = TimeManagerVond::instance();
    DailyRewardVond* c = first<DailyRewardVond>();
    return tm && c && tm->fetchesEnded() == tm->fetchesStarted() && c->timeChecksEnded() == c->timeChecksStarted();
  }
  // A failed ASSERT leaves only this function, not the test that called it, so the test's later
  // checks still run and may fail as well.
  void settle() { ASSERT_TRUE(runUntil([this] { return settled(); })) << "the log:\n" << logText(); }
  static std::string logText() {
    std::string all;
    for (const std::string& l : log::lines()) all += l + "\n";
    return all;
  }

  void loadAndSettle() {
    loadGame();
    frames(1);  // first activations: the time manager's own fetch
    settle();
  }

  // Writes the whole claim state, so a case does not inherit any of it. An empty timer means a
  // reward is free to claim, "Standby" a claim still waiting for its time, and anything else is
  // read as the time of the last claim. The date is year, month and day in one number, 20240307
  // for 7 March 2024. Day counts from 0, so a stored 1 shows as "DAY 2".
  void claimState(const char* timer, int date, int day = 0) {
    store->setString("_timer", timer);
    setInt("_date", date);
    setInt("Day", day);
  }
  std::string timer() { return store->getString("_timer"); }
  bool claimable() { return calendar().timerButton->interactable; }
  bool popupOpen() { return isActive("DailyRewardPopup"); }

  // Owns the running servers until TearDown. Holding them by pointer keeps each server at one
  // address while the vector grows, so a reference from server() stays good when another is
  // started.
  std::vector<std::unique_ptr<TimeServer>> servers_;
};

// ---------------------------------------------------------------------------------------------

TEST_F(DailyRewardTest, FirstStartOpensThePopupOnceAndTheClaimIsTimestampedByTheServer) {
  useTimeUrl(startServer("2024-03-07/09:05:30"));
  setInt("HintInt", 2);
  loadAndSettle();
  EXPECT_TRUE(popupOpen());
  EXPECT_TRUE(ButtonsScript::levelsScreen);
  EXPECT_TRUE(claimable());
  for (const char* line : {"==> Enableing button", "OPEN", "DAY 1", "TimeManager script is Ready."}) {
    EXPECT_TRUE(log::contains(line)) << line;
  }
  const DailyRewardVond& c = calendar();
  // With Day at 0 the first face is today's: blue, lit and unlocked. The four after it are purple
  // and locked, and none has a check mark before the claim.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(c.daysImg[static_cast<std::size_t>(i)]->color, i == 0 ? c.blueColor : c.purpleColor) << i;
    EXPECT_EQ(isActive("DayLock" + std::to_string(i + 1)), i > 0) << i;
    EXPECT_EQ(isActive("DayLight" + std::to_string(i + 1)), i == 0) << i;
    EXPECT_FALSE(isActive("DayCheck" + std::to_string(i + 1))) << i;
  }

  gameSeconds(0.5f);
  press("DailyClaimButton");
  EXPECT_EQ(getInt("HintInt"), 3);
  EXPECT_EQ(getInt("Day"), 1);
  EXPECT_EQ(text("HintCount1"), "3");
  EXPECT_EQ(text("HintCount2"), "3");
  EXPECT_EQ(text("HintCount3"), "3");
  EXPECT_TRUE(isActive("DayCheck1"));
  EXPECT_EQ(audio().timesPlayed("chime"), 1u);
  EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, 0.3f);
  // 1.4 s after the press the popup is still up; the further 0.5 s makes 1.9 s, past the 1.75 s at
  // which it closes.
  gameSeconds(1.4f);
  EXPECT_TRUE(popupOpen()) << "it closes 1.75 s after the claim";
  gameSeconds(0.5f);
  EXPECT_FALSE(popupOpen());
  EXPECT_FALSE(ButtonsScript::levelsScreen);
  // The claim's time arrives by a check of its own, so the store is read only after that has
  // ended. The server's clock is fixed, hence exactly 09:05:30 although seconds of game time have
  // gone by.
  settle();
  EXPECT_EQ(timer(), "09:05:30");
  EXPECT_EQ(getInt("_date"), 20240307);

  // Later loads of this process never open it again, even with a reward available.
  store->setString("_timer", "");
  // Emptying the timer frees the reward again without a new date. The button follows the store,
  // but the popup follows showOnce, which survives a scene load; the single "OPEN" in the log
  // covers both loads.
  loadAndSettle();
  EXPECT_TRUE(claimable());
  EXPECT_FALSE(popupOpen());
  EXPECT_EQ(logCountOf("OPEN"), 1);
}

TEST_F(DailyRewardTest, TheCycleGrantsOneOneOneTwoThreeThenStartsAgain) {
  struct Case {
    int day;
    int tokens;
    int dayAfter;
    float volume;
  };
  // The columns are the stored day, the tokens granted, the day stored afterwards and the chime's
  // volume. The last row pays 3 tokens, 10 to 13, and takes Day from 4 back to 0.
  const Case cases[] = {{0, 1, 1, 0.3f}, {1, 1, 2, 0.65f}, {2, 1, 3, 0.65f}, {3, 2, 4, 0.65f}, {4, 3, 0, 0.65f}};
  useTimeUrl(startServer("2024-03-07/12:00:00"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.day);
    // The flag is static and would stay set after the first case, leaving the popup shut in the
    // other four.
    DailyRewardVond::showOnce = false;
    claimState("", 0, c.day);
    setInt("HintInt", 10);
    // Without this, lastPlayed could still be the chime of the case before.
    audio().clearHistory();
    loadAndSettle();
    // The log is not cleared between cases. That works because each case looks for a different day
    // number.
    EXPECT_TRUE(log::contains("DAY " + std::to_string(c.day + 1)));
    for (int i = 1; i <= 5; ++i) {
      const std::string n = std::to_string(i);
      const UIImage& face = *calendar().daysImg[static_cast<std::size_t>(i - 1)];
      // With a stored day of 2, days 1 and 2 have the claimed colour and a check mark, day 3 is
      // blue with the rim, and days 4 and 5 are purple and locked. The loop counts days from 1
      // while daysImg counts from 0.
      EXPECT_EQ(face.color, i <= c.day          ? calendar().claimedColor
                            : i == c.day + 1    ? calendar().blueColor
                                                : calendar().purpleColor)
          << i << ": claimed days, today and later days each look their own way";
      EXPECT_EQ(face.borderWidth > 0, i == c.day + 1) << i << ": today has the rim";
      EXPECT_EQ(isActive("DayCheck" + n), i <= c.day) << i;
      EXPECT_EQ(isActive("DayLock" + n), i > c.day + 1) << i;
      EXPECT_EQ(isActive("DayLight" + n), i <= c.day + 1) << i;
    }
    gameSeconds(0.5f);
    press("DailyClaimButton");
    EXPECT_EQ(getInt("HintInt"), 10 + c.tokens);
    EXPECT_FALSE(claimable()) << "claimed: the button no longer looks pressable";
    EXPECT_EQ(calendar().daysImg[static_cast<std::size_t>(c.day)]->color, calendar().claimedColor);
    EXPECT_EQ(getInt("Day"), c.dayAfter);
    EXPECT_TRUE(isActive("DayCheck" + std::to_string(c.day + 1)));
    ASSERT_NE(audio().lastPlayed(), nullptr);
    EXPECT_EQ(audio().lastPlayed()->clip, "chime");
    EXPECT_FLOAT_EQ(audio().lastPlayed()->volume, c.volume);
    // Ends the case with no check under way, so the next claimState writes into a store that
    // nothing else is about to change.
    settle();
  }
}

TEST_F(DailyRewardTest, WithoutATimeUrlTheClaimIsTimestampedByTheSystemClockInUtc) {
  engine.facility<GameConfig>().timeUrl = "";
  claimState("", 0);
  setInt("HintInt", 2);
  // The system clock cannot be held still, so the test reads it before and after the claim and
  // expects the stored time to lie between the two.
  const std::string before = TimeManagerVond::systemClockAnswer();
  loadAndSettle();
  EXPECT_TRUE(log::contains("Time check: no time URL is set; the daily rewards use the system clock (UTC)"));
  EXPECT_TRUE(popupOpen());
  gameSeconds(0.5f);
  press("DailyClaimButton");
  settle();
  const std::string after = TimeManagerVond::systemClockAnswer();
  EXPECT_EQ(getInt("HintInt"), 3);
  EXPECT_EQ(getInt("Day"), 1);
  // The claim is recorded: the date and time of day it was made, read from the clock in UTC.
  const int date = getInt("_date");
  // Midnight may pass between the two readings, so either date is accepted. The first ten
  // characters of an answer are the date, and the time of day starts at index 11, after the slash.
  EXPECT_TRUE(date == *parseDateNumber(before.substr(0, 10)) || date == *parseDateNumber(after.substr(0, 10))) << date;
  EXPECT_TRUE(parseTimeOfDay(timer()).has_value()) << timer();
  // The times are compared as text, which orders them correctly because the fields have fixed
  // width with leading zeros. Across midnight that order breaks, 00:00:01 sorting before 23:59:59,
  // so the comparison is made only when both readings share a date.
  if (before.substr(0, 10) == after.substr(0, 10)) {
    EXPECT_GE(timer(), before.substr(11)) << "no earlier than the clock before the claim";
    EXPECT_LE(timer(), after.substr(11)) << "no later than the clock after it";
  }
  EXPECT_FALSE(log::contains("connecting to php")) << "no web request is made";
}

TEST_F(DailyRewardTest, ADayOutsideTheCycleCountsAsDayOneAndTheClaimClosesThePopup) {
  // The calendar's days are stored as 0 to 4, so 5 is the first value past the end. The others are
  // a plain overshoot, a negative value and the largest int.
  for (int stored : {7, -1, 5, 2147483647}) {
    // Resets the static class state, showOnce among it, so the popup can open again in each round.
    // The log is cleared too, because "DAY 1" is expected each time and an earlier round's line
    // would satisfy the check.
    class_state::resetAll();
    wipeStore();
    log::clear();
    useTimeUrl(startServer("2024-03-07/12:00:00"));
    claimState("", 0, stored);
    setInt("HintInt", 4);
    loadAndSettle();
    EXPECT_TRUE(log::contains("Day " + std::to_string(stored) + " is outside the calendar: counted as day 1"));
    EXPECT_TRUE(log::contains("DAY 1"));
    gameSeconds(0.5f);
    press("DailyClaimButton");
    EXPECT_EQ(getInt("HintInt"), 5) << stored << ": day 1's token";
    EXPECT_EQ(getInt("Day"), 1) << stored;
    gameSeconds(1.9f);
    EXPECT_FALSE(popupOpen()) << stored << ": the claim always closes the popup";
    settle();
    EXPECT_EQ(timer(), "12:00:00");
    EXPECT_FALSE(ButtonsScript::levelsScreen) << stored << ": and frees the level";
  }
}

TEST_F(DailyRewardTest, ASecondPressInTheSameLoadGivesNoSecondReward) {
  useTimeUrl(startServer("2024-03-07/12:00:00"));
  setInt("HintInt", 0);
  loadAndSettle();
  gameSeconds(0.5f);
  press("DailyClaimButton");
  // The second press comes in the same load, before the reward could be free again. HintInt ends
  // at 1 and Day at 1, where a second grant would have made both 2.
  press("DailyClaimButton");
  EXPECT_EQ(getInt("HintInt"), 1);
  EXPECT_EQ(getInt("Day"), 1);
  settle();
  EXPECT_EQ(timer(), "12:00:00") << "the second 'Standby' was turned into the time as well";
}

TEST_F(DailyRewardTest, SameDayRestartRunsTheCountdownAndAsksTheServerAgainAtItsEnd) {
  useTimeUrl(startServer("2024-03-07/10:00:00"));
  // Claimed at 09:59:50 with the server at 10:00:00, 10 s of the 30 s cooldown set below are gone
  // and 20 s remain.
  claimState("09:59:50", 20240307, 1);
  // The cooldown must be in place before the first answer is judged, so the load and the wait are
  // split here instead of using loadAndSettle, which would let the check run with the scene's own
  // cooldown.
  loadGame();
  calendar().hours = 0;
  calendar().minutes = 0;
  calendar().seconds = 30;
  settle();
  EXPECT_TRUE(log::contains("Same Day - configuring now")) << logText();
  EXPECT_FALSE(claimable());
  EXPECT_FALSE(popupOpen());
  EXPECT_TRUE(calendar()._timerIsReady);
  EXPECT_FALSE(calendar()._timerComplete);
  // _value is the share of the cooldown still to go, 20 of 30 s. The tolerance of 0.01 leaves room
  // for 0.3 s of countdown already run.
  EXPECT_NEAR(calendar()._value, 20.0 / 30.0, 0.01);
  const auto hits = server().endpointHits();

  // 18.5 s stays short of the 20 s left, so a request seen up to here would have come before the
  // countdown's end.
  gameSeconds(18.5f);
  EXPECT_EQ(server().endpointHits(), hits) << "no look at the server before the countdown ends";
  ASSERT_TRUE(runUntil([&] { return server().endpointHits() > hits; }));
  EXPECT_TRUE(log::contains("==> Validating time to make sure no speed hack!"));
  settle();
  // The server's clock stood still: still 20 s to go, and a new countdown for them.
  EXPECT_FALSE(claimable());
  EXPECT_TRUE(calendar()._timerIsReady);
  EXPECT_FALSE(calendar()._timerComplete);

  // Once the server says the cooldown is over, the next look makes the reward available.
  useTimeUrl(startServer("2024-03-07/10:00:20"));
  // This waits out the second countdown, since the new server is first asked at its end. Its clock
  // reads 10:00:20, exactly 30 s after the claim, so a cooldown that has just been reached counts
  // as over.
  ASSERT_TRUE(runUntil([&] { return server(1).endpointHits() > 0; }));
  settle();
  EXPECT_TRUE(claimable());
  EXPECT_TRUE(popupOpen()) << "the first time this process has a reward to offer";
  EXPECT_EQ(timer(), "09:59:50") << "until it is claimed";
}

TEST_F(DailyRewardTest, ALaterServerDateMakesTheRewardAvailableAtOnce) {
  useTimeUrl(startServer("2024-03-08/00:00:05"));
  // Only 65 s lie between the claim and the server's time, but they straddle midnight. The later
  // date alone frees the reward, and no countdown is started.
  claimState("23:59:00", 20240307, 2);
  loadAndSettle();
  EXPECT_TRUE(log::contains("Day has passed"));
  EXPECT_TRUE(claimable());
  EXPECT_TRUE(popupOpen());
  EXPECT_FALSE(calendar()._timerIsReady);
}

TEST_F(DailyRewardTest, AServerDateEarlierThanTheStoredOneChangesNothing) {
  useTimeUrl(startServer("2024-03-06/18:00:00"));
  // A server day before the claim's is taken neither as a passed day nor as the same day: no
  // unlock, no countdown, and the stored time and date are not rewritten.
  claimState("09:00:00", 20240307, 2);
  loadAndSettle();
  EXPECT_TRUE(log::contains("error with date"));
  EXPECT_FALSE(claimable());
  EXPECT_FALSE(popupOpen());
  EXPECT_FALSE(calendar()._timerIsReady);
  EXPECT_EQ(timer(), "09:00:00");
  EXPECT_EQ(getInt("_date"), 20240307);
}

TEST_F(DailyRewardTest, NoAnswerChangesNoClaimState) {
  struct Source {
    const char* what;
    std::function<std::string()> url;  // where the time manager asks
  };
  const std::string clock = "2024-03-09/12:00:00";  // a later date: an answer would unlock
  // Each entry is a function, so its server is started when the case runs and both states get a
  // fresh one. The malformed bodies each break one thing: the separator, a letter O in the year, a
  // day too long for the date number, minute 61, or missing seconds.
  const std::vector<Source> sources = {
      {"unreachable", [] { return std::string(kNowhere); }},
      {"404", [&] { return startServer(clock) + "/wp-content/uploads/2017/lanterns/nothing.php"; }},
      {"no '/'", [&] { return startServer(clock, Behaviour::FixedBody, "2024-03-09 12:00:00"); }},
      {"an html page", [&] { return startServer(clock, Behaviour::FixedBody, "<html><body>Oops</body></html>"); }},
      {"an empty body", [&] { return startServer(clock, Behaviour::FixedBody, ""); }},
      {"garbage date", [&] { return startServer(clock, Behaviour::FixedBody, "2O24-03-09/12:00:00"); }},
      {"date beyond 32 bits", [&] { return startServer(clock, Behaviour::FixedBody, "2024-03-099999/12:00:00"); }},
      {"garbage time", [&] { return startServer(clock, Behaviour::FixedBody, "2024-03-09/12:61:00"); }},
      {"time without seconds", [&] { return startServer(clock, Behaviour::FixedBody, "2024-03-09/12:00"); }},
      {"oversize", [&] { return startServer(clock, Behaviour::Oversize, {}, 1024 * 1024); }},
  };
  struct State {
    const char* what;
    const char* timer;
    int date;
  };
  // Both states would change visibly if an answer got through: "Standby" would become a time, and
  // the claim of 7 March would unlock on the server's 9 March.
  const State states[] = {{"claim pending", "Standby", 20240301}, {"cooling down", "09:00:00", 20240307}};
  for (const auto& src : sources) {
    for (const auto& st : states) {
      SCOPED_TRACE(std::string(src.what) + ", " + st.what);
      class_state::resetAll();
      log::clear();
      claimState(st.timer, st.date, 3);
      setInt("HintInt", 5);
      const std::string base = src.url();
      // Setting the configuration is enough here, because no time manager is alive at this point;
      // the one made by the load reads it.
      engine.facility<GameConfig>().timeUrl = base;
      loadAndSettle();  // (the 404 case's URL has a path of its own: it is asked as it is)
      EXPECT_TRUE(log::contains("Error"));
      EXPECT_TRUE(log::contains("==> No time from the server: the claim state stays as it is"));
      EXPECT_EQ(timer(), st.timer);
      EXPECT_EQ(getInt("_date"), st.date);
      EXPECT_EQ(getInt("Day"), 3);
      EXPECT_EQ(getInt("HintInt"), 5);
      EXPECT_FALSE(claimable());
      EXPECT_FALSE(popupOpen());
      EXPECT_FALSE(calendar()._timerIsReady);
      // The manager is kept across loads, so it has to be destroyed for the next case to build one
      // from its own URL. The frame lets the destruction take effect.
      engine.destroy(&TimeManagerVond::instance()->object());  // the next case starts a new process
      frames(1);
    }
  }
}

TEST_F(DailyRewardTest, APendingClaimWaitsForTheFirstCheckThatIsAnswered) {
  claimState("Standby", 20240301, 1);
  loadAndSettle();  // nowhere to ask
  EXPECT_EQ(timer(), "Standby");
  // The manager from the first load is still alive, so its address is changed in place. The claim
  // then gets the time and date of the answer, not of the press, and the old _date of 20240301 is
  // overwritten.
  useTimeUrl(startServer("2024-03-09/08:07:06"));
  loadAndSettle();
  EXPECT_EQ(timer(), "08:07:06");
  EXPECT_EQ(getInt("_date"), 20240309);
}

TEST_F(DailyRewardTest, AStoredClaimTimeThatIsNoTimeKeepsTheRewardLockedUntilALaterDate) {
  useTimeUrl(startServer("2024-03-07/12:00:00"));
  claimState("half past nine", 20240307, 1);
  loadAndSettle();
  EXPECT_TRUE(log::contains("Same Day - configuring now"));
  EXPECT_TRUE(log::contains("==> The stored claim time 'half past nine' is no time of day"));
  EXPECT_FALSE(claimable());
  EXPECT_FALSE(calendar()._timerIsReady);

  // On a later date the unreadable time no longer matters, because the date is enough to free the
  // reward.
  useTimeUrl(startServer("2024-03-08/12:00:00"));
  loadAndSettle();
  EXPECT_TRUE(claimable());
}

TEST_F(DailyRewardTest, AZeroCooldownIsOverAtOnce) {
  struct Case {
    const char* claimedAt;
    const char* now;
  };
  // The same second, later, and (a server clock set back within the day) earlier.
  const Case cases[] = {{"10:00:00", "2024-03-07/10:00:00"}, {"10:00:00", "2024-03-07/10:00:01"},
                        {"10:00:00", "2024-03-07/09:00:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    class_state::resetAll();
    useTimeUrl(startServer(c.now));
    claimState(c.claimedAt, 20240307, 1);
    loadGame();
    // As in the countdown test, the cooldown is set between the load and the first answer. In the
    // third case the elapsed time is minus one hour, and a cooldown of zero still counts as over.
    calendar().hours = calendar().minutes = calendar().seconds = 0;
    settle();
    EXPECT_TRUE(claimable());
    EXPECT_TRUE(calendar()._timerComplete);
    // The share still to go has to be exactly 0 even though the cooldown it is a share of is 0 as
    // well.
    EXPECT_EQ(calendar()._value, 0.0);
    gameSeconds(0.5f);
    EXPECT_TRUE(claimable());
    engine.destroy(&TimeManagerVond::instance()->object());
    frames(1);
  }
}

TEST_F(DailyRewardTest, TheTimeCheckWaitsForTheTimeManager) {
  useTimeUrl(startServer("2024-03-07/07:00:00"));
  // A build whose game scene has a calendar but no time manager. The empty scene takes index 0, so
  // the calendar's scene is at index 1.
  Build b;
  b.mode = "test";
  b.scenes.push_back({"Empty", [](Engine&) {}});
  b.scenes.push_back({"CalendarOnly", [](Engine& e) { e.createObject("DailyReward").add<DailyRewardVond>(); }});
  engine.setBuild(b);
  claimState("Standby", 0);
  loadGame();
  // A fixed number of frames is used because settle needs a manager to ask. The check has begun by
  // then but must hold back its request.
  frames(30);
  EXPECT_TRUE(log::contains("==> Checking for new time"));
  EXPECT_FALSE(log::contains("connecting to php")) << "no fetch without a time manager";
  EXPECT_EQ(timer(), "Standby");

  // The manager joins the scene that is already running. The waiting check has to pick it up
  // without another load and turn "Standby" into the server's time.
  engine.createObject("TimeManager").add<TimeManagerVond>();
  ASSERT_TRUE(runUntil([&] { return timer() != "Standby"; }));
  EXPECT_EQ(timer(), "07:00:00");
  EXPECT_EQ(getInt("_date"), 20240307);
}

TEST_F(DailyRewardTest, OneTimeManagerLivesForTheWholeProcess) {
  useTimeUrl(startServer("2024-03-07/07:00:00"));
  claimState("07:00:00", 20240307, 1);
  loadAndSettle();
  TimeManagerVond* tm = TimeManagerVond::instance();
  ASSERT_NE(tm, nullptr);
  EXPECT_TRUE(tm->object().keptAcrossLoads());
  EXPECT_EQ(tm->getCurrentDateNow(), 20240307);
  EXPECT_EQ(tm->getCurrentTimeNow(), "07:00:00");
  for (int i = 0; i < 3; ++i) {
    loadAndSettle();
    // The frame gives a manager destroyed during the load time to go before they are counted. Both
    // the pointer and the single "Ready" line show that the first one stayed.
    frames(1);
    EXPECT_EQ(TimeManagerVond::instance(), tm);
    EXPECT_EQ(engine.findAll<TimeManagerVond>(true).size(), 1u);
  }
  EXPECT_EQ(logCountOf("TimeManager script is Ready."), 1);
}

TEST_F(DailyRewardTest, PlainHttpIsForTheLoopbackOnly) {
  claimState("Standby", 0);
  engine.facility<GameConfig>().timeUrl = "http://time.example.com";
  loadAndSettle();
  EXPECT_TRUE(log::contains("(https required)"));
  EXPECT_EQ(timer(), "Standby");

  // An https URL to a server that does not speak it (nor has a trusted certificate) fails too.
  const std::string plain = startServer("2024-03-07/07:00:00");
  // Dropping the four characters of "http" keeps the rest of the address, so the same plain server
  // is asked over https. The live manager's _url is set directly, so the endpoint path has to be
  // added by hand.
  TimeManagerVond::instance()->_url = "https" + plain.substr(4) + TimeManagerVond::kEndpointPath;
  loadAndSettle();
  EXPECT_EQ(timer(), "Standby");

  struct Case {
    const char* setting;
    std::string url;
  };
  // A bare base gets the endpoint path, with or without a trailing slash and without doubling it.
  // An address that already has a path is kept unchanged.
  const Case cases[] = {
      {"http://127.0.0.1:8642", std::string("http://127.0.0.1:8642") + TimeManagerVond::kEndpointPath},
      {"http://127.0.0.1:8642/", std::string("http://127.0.0.1:8642") + TimeManagerVond::kEndpointPath},
      {"https://time.example", std::string("https://time.example") + TimeManagerVond::kEndpointPath},
      {"https://time.example/api/now.php", "https://time.example/api/now.php"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeManagerVond::endpointUrl(c.setting), c.url) << c.setting;
  const net::WebOptions o = TimeManagerVond::defaultWebOptions();
  EXPECT_TRUE(o.requireHttpsUnlessLoopback);
  EXPECT_LE(o.maxBodyBytes, TimeManagerVond::kMaxAnswerBytes);
}

}  // namespace
