// The arena's movement and contact components on their own (the bot's chase and its answer delay,
// the bump, the glide, the crate count, the joystick under a moving camera), then the duel on
// foot: pads labelled by the question, the right pad scores and the wrong one does not, one
// answer per question, the pads taking answers again at the next question, the bot scoring when
// it reaches its right pick.
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "arena/arena.h"
#include "botmatch/match.h"
#include "botmatch_fixture.h"
#include "platform/core/class_state.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/host.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/store/store.h"
#include "runner/runner.h"
#include "shared/builder.h"

using namespace outwit;

namespace {

// A scene of whatever a test builds, with physics and a main camera at the game camera's pose.
class ArenaPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    class_state::resetAll();
    log::clear();
    engine.setStore(store.get());
    engine.random().seed(5);
  }
  void load(std::function<void(Engine&)> build) {
    Build b;
    b.mode = "test";
    b.scenes.push_back({"Parts", [build](Engine& e) {
                          GameObject& cam = e.createObject("Main Camera");
                          cam.setTag("MainCamera");
                          cam.setPosition({0, 0, -10});
                          cam.add<Camera>();
                          build(e);
                        }});
    engine.setBuild(b);
    engine.loadSceneNow(0);
    host.frames(1);
  }
  // A body in the picture's plane, without gravity or drag.
  static RigidBody& body(GameObject& o, float r = 0.3f) {
    o.add<SphereCollider>(r);
    auto& rb = o.add<RigidBody>();
    rb.setUseGravity(false);
    rb.setConstraints(FreezeRotation | FreezePositionZ);
    rb.setSleepThreshold(0);
    return rb;
  }
  void seconds(float s) { host.seconds(s); }

  std::unique_ptr<SqliteStore> store = SqliteStore::openInMemory();
  Engine engine;
  HeadlessHost host{engine};
};

float along(Vec3 v, Vec3 dir) { return glm::dot(v, glm::normalize(dir)); }

}  // namespace

TEST_F(ArenaPartsTest, TheBotIsPulledTowardThePlayerHarderTheFartherItIs) {
  // Three bots, each chasing a player of its own at another distance and direction.
  const std::array<Vec3, 3> offsets = {{{1, 0, 0}, {0, -2, 0}, {-1.2f, 1.6f, 0}}};
  std::array<RigidBody*, 3> bots{};
  load([&](Engine& e) {
    for (std::size_t i = 0; i < 3; ++i) {
      const Vec3 home{static_cast<float>(i) * 20, 0, 0};
      GameObject& bot = e.createObject("Bot");
      bot.setPosition(home);
      bots[i] = &body(bot);
      auto& follow = bot.add<FollowPlayer>();
      follow.rb = bots[i];
      GameObject& player = e.createObject("Player");
      player.setPosition(home + offsets[i]);
      follow.Player = &player;
    }
  });
  FollowPlayer::canMove = true;
  host.frames(2);
  const float pullAtOne = glm::length(bots[0]->velocity());
  ASSERT_GT(pullAtOne, 0);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Vec3 v = bots[i]->velocity();
    EXPECT_GT(along(v, offsets[i]), 0.99f * glm::length(v)) << "straight at the player";
    EXPECT_NEAR(glm::length(v) / glm::length(offsets[i]), pullAtOne, pullAtOne * 0.05f) << "the pull grows with the distance";
  }
}

TEST_F(ArenaPartsTest, TheBotStandsWhileStunnedOrHeadingForAnAnswerOrAfterTheMatch) {
  RigidBody* rb = nullptr;
  load([&](Engine& e) {
    GameObject& bot = e.createObject("Bot");
    rb = &body(bot);
    auto& follow = bot.add<FollowPlayer>();
    follow.rb = rb;
    GameObject& player = e.createObject("Player");
    player.setPosition({2, 0, 0});
    follow.Player = &player;
  });
  struct Case {
    bool canMove, towards, finished;
  };
  for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
    FollowPlayer::canMove = c.canMove;
    FollowPlayer::towardsButtonBool = c.towards;
    GameScript::gameFinished = c.finished;
    rb->setVelocity({0, 0, 0});
    host.frames(3);
    EXPECT_FLOAT_EQ(glm::length(rb->velocity()), 0) << c.canMove << c.towards << c.finished;
  }
}

TEST_F(ArenaPartsTest, OneSpeedAndOneAnswerDelayPerQuestion) {
  FollowPlayer* follow = nullptr;
  load([&](Engine& e) {
    GameObject& bot = e.createObject("Bot");
    follow = &bot.add<FollowPlayer>();
    follow->rb = &body(bot);
    follow->Player = &e.createObject("Player");
  });
  FollowPlayer::canMove = true;
  for (int question = 0; question < 4; ++question) {
    SCOPED_TRACE(question);
    FollowPlayer::setOnce = false;  // the next question's sequence clears it
    FollowPlayer::towardsButtonBool = true;
    host.frames(1);
    EXPECT_TRUE(FollowPlayer::setOnce);
    EXPECT_FALSE(FollowPlayer::canGo);
    const float speed = follow->speed, delay = follow->randomFloat;
    EXPECT_TRUE(speed == 3 || speed == 4 || speed == 5) << speed;
    EXPECT_GE(delay, 1.0f);
    EXPECT_LE(delay, 2.5f);
    seconds(delay - 0.1f);
    EXPECT_FALSE(FollowPlayer::canGo);
    seconds(0.2f);
    EXPECT_TRUE(FollowPlayer::canGo);
    seconds(3);  // frames go on: nothing is drawn again within the question
    EXPECT_EQ(follow->speed, speed);
    EXPECT_EQ(follow->randomFloat, delay);
    EXPECT_TRUE(FollowPlayer::canGo);
  }
}

TEST_F(ArenaPartsTest, ABumpStunsTheBotOnceAndEveryBumpPushesItAway) {
  BumpCollision* bump = nullptr;
  RigidBody* rb = nullptr;
  Collider *player = nullptr, *otherBot = nullptr, *crate = nullptr;
  load([&](Engine& e) {
    GameObject& bot = e.createObject("Bot");
    bot.setTag("Bot");
    rb = &body(bot);
    bump = &bot.add<BumpCollision>();
    bump->magnitude = 4;
    GameObject& p = e.createObject("Player");
    p.setTag("Player");
    p.setPosition({-3, 0, 0});
    player = &p.add<SphereCollider>(0.3f);
    GameObject& b = e.createObject("OtherBot");
    b.setTag("Bot");
    b.setPosition({0, 3, 0});
    otherBot = &b.add<SphereCollider>(0.3f);
    GameObject& c = e.createObject("Crate");
    c.setPosition({3, 0, 0});
    crate = &c.add<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
  });
  FollowPlayer::canMove = true;

  bump->onCollisionEnter(*crate);  // neither "Bot" nor "Player"
  EXPECT_TRUE(FollowPlayer::canMove);
  EXPECT_FALSE(log::contains("WORKS!"));

  bump->onCollisionEnter(*player);
  EXPECT_TRUE(log::contains("WORKS!"));
  EXPECT_FALSE(FollowPlayer::canMove);
  const float stun = bump->randomFloat;
  EXPECT_GE(stun, 0.5f);
  EXPECT_LE(stun, 1.5f);
  host.frames(1);
  const Vec3 first = rb->velocity();
  EXPECT_GT(first.x, 0) << "pushed away from the player, on its right";

  seconds(0.3f);
  bump->onCollisionEnter(*otherBot);  // during the stun: pushed again, the stun not extended
  host.frames(1);
  EXPECT_LT(rb->velocity().y, first.y - 1) << "pushed away from the other bot, below it";
  EXPECT_EQ(bump->randomFloat, stun);
  seconds(stun - 0.3f - 2.0f / 60 + 0.05f);
  EXPECT_TRUE(FollowPlayer::canMove) << "the stun ends when the first one was due";
  EXPECT_FALSE(bump->useOnce);
}

TEST_F(ArenaPartsTest, APlayerBumpDoesNotCountWhileTheFiguresStandPlaced) {
  BumpCollision* bump = nullptr;
  RigidBody* rb = nullptr;
  Collider *player = nullptr, *otherBot = nullptr;
  load([&](Engine& e) {
    GameObject& bot = e.createObject("Bot");
    rb = &body(bot);
    bump = &bot.add<BumpCollision>();
    GameObject& p = e.createObject("Player");
    p.setTag("Player");
    p.setPosition({-3, 0, 0});
    player = &p.add<SphereCollider>(0.3f);
    GameObject& b = e.createObject("OtherBot");
    b.setTag("Bot");
    b.setPosition({3, 0, 0});
    otherBot = &b.add<SphereCollider>(0.3f);
  });
  FollowPlayer::canMove = true;
  Spawner::cantMove = true;
  bump->onCollisionEnter(*player);
  host.frames(1);
  EXPECT_TRUE(FollowPlayer::canMove);
  EXPECT_FLOAT_EQ(glm::length(rb->velocity()), 0);
  EXPECT_FALSE(log::contains("WORKS!"));
  bump->onCollisionEnter(*otherBot);  // another bot counts all the same
  EXPECT_FALSE(FollowPlayer::canMove);
  seconds(2);
  Spawner::cantMove = false;  // the next reset has begun
  bump->onCollisionEnter(*player);
  EXPECT_FALSE(FollowPlayer::canMove);
}

TEST_F(ArenaPartsTest, TheGlideLandsOnItsTargetInAboutASecondTheShortWayRound) {
  GameObject* mover = nullptr;
  SeekPlayer* seek = nullptr;
  load([&](Engine& e) {
    GameObject& target = e.createObject("View");
    target.setPosition({0, 1.4f, -10});
    target.setEuler({0, 0, 10});
    mover = &e.createObject("Rig");
    mover->setPosition({0, -1.5f, -17});
    mover->setEuler({0, 0, -20});
    seek = &mover->add<SeekPlayer>();
    seek->views = &target;
    seek->setEnabled(false);  // it starts with its first activation
  });
  seconds(1);
  EXPECT_FLOAT_EQ(mover->position().z, -17) << "not before it is switched on";
  seek->setEnabled(true);
  host.frames(1);
  EXPECT_TRUE(log::contains("true"));
  EXPECT_TRUE(log::contains("Coroutine running"));
  seconds(0.1f);
  const Vec3 halfway = mover->position();
  EXPECT_LT(halfway.z, -11.0f) << "a glide, not a jump";
  EXPECT_GT(halfway.z, -16.5f);
  const float roll = std::remainder(mover->euler().z, 360.0f);
  EXPECT_GT(roll, -20);
  EXPECT_LT(roll, 10) << "from -20 up through 0 to 10, not down round through 180";
  seconds(1.0f);
  EXPECT_NEAR(mover->position().y, 1.4f, 1e-3f);
  EXPECT_NEAR(mover->position().z, -10, 1e-3f);
  EXPECT_NEAR(mover->euler().z, 10, 0.05f);
}

TEST_F(ArenaPartsTest, ACrateCountsOnceWhenItLeavesThroughTheGap) {
  DetectBlockOut* crate = nullptr;
  AnimationPlayer* fall = nullptr;
  Collider *out = nullptr, *wall = nullptr;
  load([&](Engine& e) {
    GameObject& c = e.createObject("Crate");
    fall = &c.add<AnimationPlayer>();
    AnimationClip clip("CrateFall");
    clip.uniformScale(Curve::smooth({{0, 1}, {0.5f, 0.2f}}));
    fall->addClip(std::move(clip));
    crate = &c.add<DetectBlockOut>();
    crate->blockAnim = fall;
    GameObject& gap = e.createObject("Gap");
    gap.setTag("Out");
    gap.setPosition({5, 0, 0});
    out = &gap.add<BoxCollider>(Vec3{1, 1, 1});
    GameObject& w = e.createObject("Wall");
    w.setTag("Wall");
    w.setPosition({-5, 0, 0});
    wall = &w.add<BoxCollider>(Vec3{1, 1, 1});
  });
  GameScript::blockInt = 2;  // never cleared: it goes on from what it was
  crate->onTriggerEnter(*wall);
  EXPECT_EQ(GameScript::blockInt, 2);
  EXPECT_FALSE(fall->isPlaying());
  crate->onTriggerEnter(*out);
  EXPECT_EQ(GameScript::blockInt, 1);
  EXPECT_TRUE(log::contains("BlockInt = 1"));
  EXPECT_TRUE(fall->isPlaying());
  crate->onTriggerEnter(*out);
  EXPECT_EQ(GameScript::blockInt, 1);
}

// A joystick carried in front of a camera that has moved reads the finger's offset as the screen
// shows it.
TEST_F(ArenaPartsTest, TheJoystickReadsTheFingerUnderACameraThatMoved) {
  Joystick* stick = nullptr;
  Camera* cam = nullptr;
  load([&](Engine& e) {
    e.findWithTag("MainCamera")->setTag("Untagged");
    GameObject& rig = e.createObject("Rig");
    rig.setPosition({0, 1.4f, -11.5f});
    GameObject& camObj = e.createObject("Moved Camera", &rig);
    camObj.setTag("MainCamera");
    cam = &camObj.add<Camera>();
    cam->depth = 1;
    GameObject& s = e.createObject("Joystick", &camObj);
    s.setLocalPosition({0, -4, 9});
    stick = &s.add<Joystick>();
    stick->radius = 0.6f;
  });
  ASSERT_EQ(Camera::main(engine), cam);
  const Vec3 ring = cam->worldToScreen(stick->object().position());
  const float px = cam->pixelsPerUnit(ring.z) * stick->radius;  // the ring's radius on the screen
  struct Case {
    Vec2 offset;  // in ring radii
    Vec2 value;
  };
  for (const Case c : {Case{{0.5f, 0}, {0.5f, 0}}, Case{{0, -1}, {0, -1}}, Case{{3, 0}, {1, 0}}}) {
    PointerEvent ev;
    ev.position = Vec2{ring.x, ring.y} + c.offset * px;
    stick->onPointerDown(ev);
    EXPECT_NEAR(stick->value().x, c.value.x, 0.02f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(stick->value().y, c.value.y, 0.02f) << c.offset.x << "," << c.offset.y;
    stick->onPointerUp(ev);
    EXPECT_EQ(stick->value(), Vec2(0, 0));
  }
}

// --- The duel on foot ---

namespace {

using outwit::testing::BotMatchFixture;

class RunnerTest : public BotMatchFixture {
 protected:
  void SetUp() override {
    BotMatchFixture::SetUp();
    start("runner");
  }
  RunnerMatch& match() { return *first<RunnerMatch>(); }
  GameObject& named(const std::string& n) { return *engine.findAnyByName(n); }
  // A touch on the title screen, then the search, then until the first question opens.
  void startMatch() {
    tapAt({540, 1500});
    gameSeconds(4.1f);
    untilOpen();
  }
  void untilOpen() {
    for (int i = 0; i < 1200 && !match().open(); ++i) frames(1);
    ASSERT_TRUE(match().open());
  }
  void untilClosed() {
    for (int i = 0; i < 1200 && match().open(); ++i) frames(1);
    ASSERT_FALSE(match().open());
  }
  // Puts the player's figure on a pad (0 left, 1 right), as a walk onto it ends.
  void stepOnto(int pad) {
    GameObject& p = named(pad == 0 ? "PadLeft" : "PadRight");
    named("PlayerFigure").setPosition(p.position() + Vec3{0.6f, -0.1f, 0});
    frames(3);
  }
  std::string label(int pad) { return textOf(pad == 0 ? "PadLeftLabel" : "PadRightLabel"); }
};

}  // namespace

TEST_F(RunnerTest, ThePadsCarryTheRightNameAndItsDecoyAndTheFiguresWaitOnTheirSpots) {
  tapAt({540, 1500});
  gameSeconds(4.1f);
  EXPECT_TRUE(visible("PlayerFigureDisc"));
  EXPECT_TRUE(visible("BotFigureDisc"));
  EXPECT_FALSE(visible("PadLeftFace")) << "the pads come with the question";
  EXPECT_TRUE(match().held());
  const Vec3 before = named("PlayerFigure").position();
  engine.input().keyDown("d");
  gameSeconds(1);
  engine.input().keyUp("d");
  EXPECT_NEAR(named("PlayerFigure").position().x, before.x, 0.05f) << "held until the question opens";
  untilOpen();
  EXPECT_FALSE(match().held());
  EXPECT_TRUE(visible("PadLeftFace"));
  EXPECT_TRUE(visible("PadRightFace"));
  const auto& item = botmatch::kQuizItems[static_cast<std::size_t>(Spawner::randomInt.get())];
  const int right = match().rightPad();
  EXPECT_EQ(label(right), item.right);
  EXPECT_EQ(label(1 - right), right == 0 ? item.decoyLeftRight : item.decoyRightRight);
  EXPECT_EQ(textOf("Prompt"), "Walk onto the right answer!");
  // The keys walk the figure now.
  engine.input().keyDown("s");
  gameSeconds(0.3f);
  engine.input().keyUp("s");
  EXPECT_LT(named("PlayerFigure").position().y, before.y - 0.3f);
}

TEST_F(RunnerTest, TheRightPadScoresTheWrongOneDoesNotAndEachQuestionTakesOneAnswer) {
  startMatch();
  struct Case {
    bool right;
    int score;  // the player's score after the answer
  };
  int question = 0;
  for (const Case c : {Case{false, 0}, Case{true, 1}, Case{true, 2}}) {
    SCOPED_TRACE(++question);
    const int pad = c.right ? match().rightPad() : 1 - match().rightPad();
    stepOnto(pad);
    EXPECT_TRUE(match().playerAnswered());
    EXPECT_EQ(GuessScoreScript::score, c.score);
    EXPECT_EQ(textOf("PlayerScore"), std::to_string(c.score));
    EXPECT_TRUE(visible(std::string(pad == 0 ? "PadLeft" : "PadRight") + (c.right ? "Check" : "Cross")));
    // The other pad takes no second answer in the same question.
    stepOnto(1 - pad);
    EXPECT_EQ(GuessScoreScript::score, c.score);
    untilClosed();
    untilOpen();  // the next question re-arms the pads
    EXPECT_FALSE(match().playerAnswered());
    EXPECT_FALSE(TriggerPlayer::useOnce);
    EXPECT_FALSE(visible("PadLeftCheck"));
    EXPECT_FALSE(visible("PadRightCross"));
    EXPECT_NEAR(named("PlayerFigure").position().x, -1, 0.05f) << "placed on its spot for the question";
    EXPECT_NEAR(named("PlayerFigure").position().y, -1, 0.05f);
  }
}

TEST_F(RunnerTest, TheBotWalksToItsPickAfterItsDelayAndScoresOnlyARightOne) {
  startMatch();
  int botScore = 0, rightPicks = 0;
  for (int q = 0; q < 3; ++q) {
    SCOPED_TRACE(q);
    // Before its answer delay has passed the bot does not head for its pick (it may still drift
    // from the chase).
    const GameObject& pick = named(match().botPick() == 0 ? "PadLeft" : "PadRight");
    const float away = glm::length(pick.position() - named("BotFigure").position());
    while (!FollowPlayer::canGo && match().open()) {
      frames(1);
      ASSERT_GT(glm::length(pick.position() - named("BotFigure").position()), away - 0.4f);
    }
    for (int i = 0; i < 600 && !match().botAnswered(); ++i) frames(1);
    ASSERT_TRUE(match().botAnswered());
    const bool right = match().botPick() == match().rightPad();
    botScore += right ? 1 : 0;
    rightPicks += right ? 1 : 0;
    EXPECT_EQ(GuessBotScoreScript::score, botScore);
    EXPECT_EQ(textOf("BotScore"), std::to_string(botScore));
    const GameObject& pad = named(match().botPick() == 0 ? "PadLeft" : "PadRight");
    EXPECT_LT(std::abs(named("BotFigure").position().x - pad.position().x), 1.6f) << "it is at its pick";
    EXPECT_TRUE(visible("BotAnswer"));
    // Nobody answered for the player: the question closes when its time is up.
    untilClosed();
    if (q < 2) untilOpen();
  }
  EXPECT_EQ(GuessScoreScript::score, 0);
}

TEST_F(RunnerTest, TheLastQuestionOvertakenByTimeScoresNothingAndTheResultIsTrue) {
  startMatch();
  stepOnto(match().rightPad());
  ASSERT_EQ(GuessScoreScript::score, 1);
  untilClosed();
  first<GameScript>()->gameSliderValue = 2;  // time runs out in the next question's countdown
  gameSeconds(8);
  EXPECT_TRUE(GameScript::gameFinished);
  EXPECT_FALSE(match().open());
  stepOnto(0);
  stepOnto(1);
  EXPECT_EQ(GuessScoreScript::score, 1);
  gameSeconds(3);
  EXPECT_EQ(textOf("FirstPlaceName") == "You" ? textOf("FirstPlaceScore") : textOf("SecondPlaceScore"), "1");
  EXPECT_EQ(store->getInt(botmatch::kBestScore), 1);
}

// Every name of the quiz fits its pad, on one line or two, and stays large enough to read.
TEST_F(RunnerTest, EveryNameFitsItsPad) {
  RunnerMatch& m = match();
  float smallest = 1;
  for (int item = 0; item < 30; ++item) {
    Spawner::randomInt = item;
    for (int draw = 0; draw < 4; ++draw) {  // the right name lands on either side
      m.LabelPads();
      for (const auto& ref : m.labels) {
        const TextRenderer& t = *ref.get();
        std::size_t from = 0;
        int lines = 0;
        while (from <= t.text.size()) {
          const std::size_t end = std::min(t.text.find('\n', from), t.text.size());
          const float width = content::textWidth(t.text.substr(from, end - from), t.size, t.bold);
          EXPECT_LE(width, m.labelWidth + 1e-3f) << t.text;
          ++lines;
          from = end + 1;
        }
        EXPECT_LE(lines * t.size, 0.9f) << t.text << ": taller than the pad";
        smallest = std::min(smallest, t.size);
      }
    }
  }
  EXPECT_GE(smallest, 0.24f);
}

// The bot's flags outlive the scene; a match played again still makes the bot wait its answer
// delay at the first question, as in the first match.
TEST_F(RunnerTest, AMatchPlayedAgainMakesTheBotWaitItsDelayAgain) {
  startMatch();
  for (int i = 0; i < 600 && !match().botAnswered(); ++i) frames(1);
  first<GameScript>()->gameSliderValue = 0.5f;
  gameSeconds(4);
  ASSERT_TRUE(visible("PlayAgainButton"));
  ASSERT_TRUE(FollowPlayer::canGo) << "left over from the last question";
  press("PlayAgainButton");
  frames(5);
  tapAt({540, 1500});
  gameSeconds(4.1f);
  untilOpen();
  frames(40);  // the bot's set-up for the question has run
  EXPECT_TRUE(FollowPlayer::setOnce);
  EXPECT_FALSE(FollowPlayer::canGo);
  EXPECT_FALSE(match().botAnswered());
}
