// Every text of the other modes' screens fits its box, as the puzzle frame's do: each mode's game
// scene with all its panels (hidden ones as they look once shown), and the texts the modes set
// while they run (the bots' names, the quiz's options, the flowers' names and facts).
#include <gtest/gtest.h>
#include <string>

#include "botmatch/match.h"
#include "botmatch_fixture.h"
#include "flower/flower.h"
#include "game/text_fit.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

class ModeTextFit : public BotMatchFixture, public TextFitChecker {
 protected:
  static TextVariants matchTexts() {
    TextVariants v;
    for (const char* n : botmatch::kBotNames) {
      for (const char* w : {"BotName", "RouletteName", "FirstPlaceName", "SecondPlaceName", "ResultName1",
                            "ResultName2", "ResultName3", "ResultName4", "LaneName2", "LaneName3", "LaneName4",
                            "SlotName2", "SlotName3", "SlotName4"}) {
        v[w].emplace_back(n);
      }
    }
    for (const auto& item : botmatch::kQuizItems) {
      for (const char* w : {"AnswerLeftText", "AnswerRightText"}) {
        v[w].emplace_back(item.right);
        v[w].emplace_back(item.decoyLeftRight);
        v[w].emplace_back(item.decoyRightRight);
      }
    }
    return v;
  }
  static TextVariants flowerTexts() {
    TextVariants v;
    for (const flower::Flower& f : flower::kFlowers) {
      v["FlowerName"].emplace_back(f.name);
      v["CompletedFlower"].emplace_back(f.name);
      v["FunFactText"].emplace_back(f.fact);
    }
    for (int n = 1; n <= 40; ++n) v["LevelText"].push_back("Level " + std::to_string(n));
    v["StarTotal"] = {"Your stars: 60 of 60"};
    return v;
  }
};

}  // namespace

TEST_F(ModeTextFit, EveryScreenTextOfEveryModeFits) {
  ASSERT_TRUE(target.ok());
  struct Case {
    const char* mode;
    TextVariants variants;
  };
  const Case cases[] = {{"duel", matchTexts()}, {"runner", matchTexts()}, {"riders", matchTexts()},
                        {"flower", flowerTexts()}, {"carrun", {}}, {"arcade", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    class_state::resetAll();
    store->deleteAll();
    start(c.mode);
    frames(2);
    checkInterface(engine, c.variants, 10);
    report((std::string(c.mode) + " texts").c_str());
    faults.clear();
  }
}
