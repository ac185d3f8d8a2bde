// A touch anywhere on a mode's playing screen is answered, by a sound or a pulse, whatever is
// under it: an answer, an answer button between its windows, the field beside everything.
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "botmatch_fixture.h"
#include "platform/audio/audio.h"
#include "platform/haptics/haptics.h"
#include "riders/riders.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

class TouchSweep : public BotMatchFixture {
 protected:
  // Sounds started and pulses fired so far.
  std::size_t answers() {
    Haptics& h = engine.facility<Haptics>();
    std::size_t n = engine.facility<AudioFacility>().history().size();
    for (HapticKind k : {HapticKind::LightImpact, HapticKind::MediumImpact, HapticKind::HeavyImpact, HapticKind::Success,
                         HapticKind::Failure}) {
      n += h.count(k);
    }
    return n;
  }
  // Taps a grid of 5 x 8 points over the screen; returns the points no answer followed.
  std::string silentPoints() {
    std::string silent;
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 5; ++gx) {
        const Vec2 p{108 + 216.0f * static_cast<float>(gx), 120 + 240.0f * static_cast<float>(gy)};
        const std::size_t before = answers();
        tapAt(p);
        if (answers() == before) silent += "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ") ";
      }
    }
    return silent;
  }
};

}  // namespace

TEST_F(TouchSweep, EveryTouchOnAPlayingScreenIsAnswered) {
  struct Case {
    const char* mode;
    std::function<void()> toPlay;
  };
  const Case cases[] = {
      // Into the match: a question is up, its answers open and close while the grid is tapped.
      {"duel", [this] { gameSeconds(0.5f); tapAt({540, 1500}); gameSeconds(7); }},
      // The duel on foot with a question open: the arena, the pads, the joystick, the card.
      {"runner", [this] { gameSeconds(0.5f); tapAt({540, 1500}); gameSeconds(8.5f); }},
      {"riders",
       [this] {
         gameSeconds(0.3f);
         press("FindRidersButton");
         gameSeconds(8);
         ASSERT_TRUE(first<RiderRace>()->running);
       }},
      {"flower", [this] { gameSeconds(0.3f); press("PlayButton"); gameSeconds(1); }},
      {"arcade", [this] { gameSeconds(1); tapAt({540, 1000}); gameSeconds(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    class_state::resetAll();
    store->deleteAll();
    start(c.mode);
    c.toPlay();
    EXPECT_EQ(silentPoints(), "");
  }
}
