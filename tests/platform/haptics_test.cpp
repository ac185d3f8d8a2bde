// Haptic pulses: every pulse is recorded and logged; headless runs never start an SDL subsystem.
#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/haptics/haptics.h"
#include "platform/headless/host.h"

using namespace outwit;

namespace {

// Drives the haptics facility through a headless engine and checks the two traces a pulse leaves:
// an entry in the facility's record and a line in the log. The log is reached through free
// functions and is not part of the engine, so it is cleared before each fixture test, while
// engine, host and facility are built anew. The last test needs no engine and checks that kind
// names and the parser agree.
class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override { log::clear(); }
  Engine engine;
  HeadlessHost host{engine};
  // Must stay below engine: members are initialised in declaration order, and this reference is
  // taken from it.
  Haptics& haptics = engine.facility<Haptics>();
};

TEST_F(HapticsTest, PulsesAreRecordedInOrderWithTheirFrameAndLogged) {
  // The star rating's pulses for a one-wrong-attempt level, then a success elsewhere.
  host.frames(3);
  haptics.pulse(HapticKind::MediumImpact);
  haptics.pulse(HapticKind::HeavyImpact);
  host.frames(2);
  haptics.pulse(HapticKind::Success);

  EXPECT_EQ(haptics.kinds(),
            (std::vector<HapticKind>{HapticKind::MediumImpact, HapticKind::HeavyImpact, HapticKind::Success}));
  ASSERT_EQ(haptics.pulses().size(), 3u);
  EXPECT_EQ(haptics.pulses()[0].frame, 3u);
  // Three frames ran before the first two pulses and two more before the last, so its stamp is 3 +
  // 2 = 5.
  EXPECT_EQ(haptics.pulses()[2].frame, 5u);
  EXPECT_EQ(haptics.count(HapticKind::MediumImpact), 1u);
  EXPECT_EQ(haptics.count(HapticKind::LightImpact), 0u);
  EXPECT_EQ(haptics.total(), 3u);

  std::vector<std::string> hapticLines;
  for (const auto& l : log::lines()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that drops unrelated lines.
    if (l.rfind("Haptic: ", 0) == 0) hapticLines.push_back(l);
  }
  EXPECT_EQ(hapticLines, (std::vector<std::string>{"Haptic: medium impact", "Haptic: heavy impact", "Haptic: success"}));

  haptics.clearRecord();
  EXPECT_TRUE(haptics.pulses().empty());
  EXPECT_EQ(haptics.total(), 0u);
}

TEST_F(HapticsTest, HeadlessPulsesNeverStartSdlOrRumble) {
  // A subsystem already running here would make the same check after the pulses meaningless.
  ASSERT_EQ(SDL_WasInit(0), 0u) << "this test expects a process without SDL";
  for (std::size_t i = 0; i < kHapticKindCount; ++i) haptics.pulse(static_cast<HapticKind>(i));
  EXPECT_EQ(SDL_WasInit(0), 0u) << "a pulse started an SDL subsystem";
  EXPECT_FALSE(haptics.rumbleAvailable());
  for (const auto& p : haptics.pulses()) EXPECT_FALSE(p.rumbled);
  EXPECT_EQ(haptics.total(), kHapticKindCount);
}

TEST(HapticKindTest, NamesRoundTripAndShortFormsParse) {
  for (std::size_t i = 0; i < kHapticKindCount; ++i) {
    auto k = static_cast<HapticKind>(i);
    // Starts from a kind other than k, so a parser that returns true without writing its result
    // fails the next check.
    HapticKind parsed = k == HapticKind::Success ? HapticKind::Failure : HapticKind::Success;
    ASSERT_TRUE(parseHapticKind(hapticKindName(k), parsed)) << hapticKindName(k);
    EXPECT_EQ(parsed, k);
  }
  struct Case {
    const char* text;
    bool ok;
    HapticKind expect;
  };
  // The refused rows expect Selection, the value k is preset to below: a failed parse must leave
  // its output alone.
  const Case cases[] = {
      {"light", true, HapticKind::LightImpact}, {"medium", true, HapticKind::MediumImpact},
      {"heavy", true, HapticKind::HeavyImpact}, {"Success", false, HapticKind::Selection},
      {"", false, HapticKind::Selection},       {"impact", false, HapticKind::Selection},
  };
  for (const auto& c : cases) {
    HapticKind k = HapticKind::Selection;
    EXPECT_EQ(parseHapticKind(c.text, k), c.ok) << c.text;
    EXPECT_EQ(k, c.expect) << c.text;
  }
}

}  // namespace
