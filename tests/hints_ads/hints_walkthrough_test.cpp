// The walkthrough replays of the hint panel, the ad flows and the daily reward
// (content/walkthroughs/hints_*.replay), each played the way `outwit --headless --replay` plays
// it: the start-up scene, the command line's store writes, the house ads filled, then the replay
// once the game scene is up. The daily reward asks the reference time server, run here on a free
// loopback port.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/replay.h"
#include "app/start_overrides.h"
#include "hints_fixture.h"
#include "levels/registry.h"
#include "timeserver/time_server.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

struct Walkthrough {
  const char* file;
  std::vector<app::StoreWrite> sets;  // what its header's command line writes with --set
  bool timeServer;                    // run with --time-url of a time server
};

void PrintTo(const Walkthrough& w, std::ostream* os) { *os << w.file; }

app::StoreWrite intWrite(const char* key, int v) { return {key, true, v, std::to_string(v)}; }
app::StoreWrite textWrite(const char* key, const char* v) { return {key, false, 0, v}; }

class HintsWalkthroughTest : public ::testing::TestWithParam<Walkthrough> {
 protected:
  void SetUp() override {
    class_state::resetAll();
    log::clear();
  }
  void TearDown() override { EXPECT_TRUE(net::waitForRequests(std::chrono::seconds(15))); }
};

TEST_P(HintsWalkthroughTest, EveryExpectationHolds) {
  const Walkthrough& w = GetParam();
  std::unique_ptr<timeserver::TimeServer> server;
  std::string timeUrl = kNowhere;
  if (w.timeServer) {
    timeserver::TimeServerOptions o;
    o.host = "127.0.0.1";
    o.port = 0;
    o.fixedClock = timeserver::parseClockText("2024-03-07/09:05:30");
    server = std::make_unique<timeserver::TimeServer>(o);
    std::string error;
    ASSERT_TRUE(server->start(&error)) << error;
    timeUrl = "http://127.0.0.1:" + std::to_string(server->port());
  }

  const std::string path = std::string(OUTWIT_SOURCE_DIR) + "/content/walkthroughs/" + w.file;
  app::ReplayError error;
  auto script = app::loadReplay(path, error);
  ASSERT_TRUE(script.has_value()) << error.message();

  auto store = SqliteStore::openInMemory();
  Engine engine;
  engine.random().seed(1);
  engine.setStore(store.get());
  GameConfig& config = engine.facility<GameConfig>();
  config.timeUrl = timeUrl;
  config.openUrl = [](const std::string&) { return true; };
  engine.facility<AdsService>().setFill(AdFill::All);
  engine.facility<app::StartOverrides>().set(w.sets);
  engine.setBuild(rewardBuild(content::playableLevels()));
  engine.loadSceneNow(0);
  HeadlessHost host(engine);
  app::GameWorld world(engine, host);
  for (int i = 0; i < 600 && engine.sceneIndex() == 0; ++i) host.frame();
  ASSERT_EQ(engine.sceneIndex(), 1);

  const app::ReplayOutcome outcome = app::runReplay(*script, world);
  std::string failures;
  for (const std::string& f : outcome.failures) failures += f + "\n";
  EXPECT_TRUE(outcome.ok()) << failures;
  EXPECT_GT(outcome.framesRun, 60) << "the replay ran";

  if (w.timeServer) {
    // The claim was time-stamped by the server.
    EXPECT_EQ(store->getString("_timer"), "09:05:30");
    EXPECT_EQ(store->getInt("_date"), 20240307);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Replays, HintsWalkthroughTest,
    ::testing::Values(Walkthrough{"hints_token.replay", {textWrite("_timer", "Standby")}, false},
                      Walkthrough{"hints_video.replay", {intWrite("HintInt", 0), textWrite("_timer", "Standby")}, false},
                      Walkthrough{"hints_skip.replay", {textWrite("_timer", "Standby")}, false},
                      Walkthrough{"hints_daily.replay", {}, true}),
    [](const ::testing::TestParamInfo<Walkthrough>& info) {
      std::string n = std::filesystem::path(info.param.file).stem().string();
      for (char& c : n) c = c == '_' ? 'X' : c;
      return n;
    });

}  // namespace
