// The gems: the five-tap gem's count, break and time-out, the one-tap gem's misses, the group
// reveals' order and clips, and the gem puzzle level's start guard and results.
#include <gtest/gtest.h>
#include <string>

#include "platform/render/renderers.h"
#include "shared/flags.h"
#include "toolkit/gems.h"
#include "toolkit_fixture.h"

using namespace outwit;
using namespace outwit::toolkit_test;

namespace {

// Fixture that builds a fully wired five-tap gem, so the tests only have to tap, wait and look.
class GemsTest : public ToolkitTest {
 protected:
  // Plain pointers to the parts a test checks. The engine owns the objects, so the pointers are
  // good only while the gem's root exists.
  struct BossGem {
    GemSmashBoss001* gem;
    GameObject* whole;
    MeshRenderer* look;
    std::array<RigidBody*, 6> rb;
  };
  // A five-tap gem as the arcade's templates make it, inactive until `activate`.
  BossGem bossGem(bool activate = true) {
    GameObject& root = object("Gem", {0, 0, 0});
    // Kept inactive while the fields are filled in, so the gem does not come alive with empty
    // references.
    root.setActive(false);
    GameObject& whole = object("Whole", {0, 0, 0}, &root);
    auto& look = whole.add<MeshRenderer>(Primitive::Box);
    auto& g = root.add<GemSmashBoss001>();
    g.wholeGemGO = &whole;
    g.meshRend001 = &look;
    g.gemMat = Material::make({1, 0, 0, 1});
    g.colors = {Color{1, 0, 0, 1}};
    g.audioSource = &root.add<AudioSource>();
    g.sound = sound();
    BossGem out{&g, &whole, &look, {}};
    // The gem keeps its pieces' bodies in six separate fields. This table of their addresses lets
    // one loop wire them in the same order as gemGameObject and out.rb.
    Ref<RigidBody>* slots[] = {&g.rb01, &g.rb02, &g.rb03, &g.rb04, &g.rb05, &g.rb06};
    for (int i = 0; i < 6; ++i) {
      // Pieces stand 0.1 apart with a radius of 0.05, so neighbours just touch and do not overlap.
      GameObject& piece = object("Piece" + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0}, &root);
      piece.add<SphereCollider>(0.05f);
      auto& rb = piece.add<RigidBody>(0.2f);
      // Held still and weightless until the break, which has to reverse both settings for the
      // pieces to fall.
      rb.setKinematic(true);
      rb.setUseGravity(false);
      piece.setActive(false);
      g.gemGameObject[static_cast<std::size_t>(i)] = &piece;
      *slots[i] = &rb;
      out.rb[static_cast<std::size_t>(i)] = &rb;
    }
    if (activate) root.setActive(true);
    host.frame();
    return out;
  }
};

// Follows one gem through its three states: whole, cracked after the first tap, broken after the
// fifth. Each tap takes one off gemsLeft, so 24 goes to 23 after the first and 19 after the last.
TEST_F(GemsTest, TheFifthTapBreaksTheBossGemAndEveryTapCounts) {
  SpawnGemsFlags::gemsLeft = 24;
  BossGem b = bossGem();
  b.gem->GemSmashFunc();
  EXPECT_EQ(SpawnGemsFlags::gemsLeft, 23) << "the first tap already counts";
  EXPECT_FALSE(b.look->enabled()) << "the whole look gives way to the pieces";
  EXPECT_TRUE(b.gem->gemGameObject[0]->activeSelf());
  EXPECT_TRUE(b.rb[0]->isKinematic());
  // Three more make four taps: still not destroyed, and the whole object is still active although
  // its renderer has been off since the first.
  for (int i = 0; i < 3; ++i) b.gem->GemSmashFunc();
  EXPECT_FALSE(b.gem->isDestroyed);
  EXPECT_TRUE(b.whole->activeSelf());
  b.gem->GemSmashFunc();
  EXPECT_TRUE(b.gem->isDestroyed);
  EXPECT_FALSE(b.whole->activeSelf());
  for (RigidBody* rb : b.rb) {
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
  }
  EXPECT_EQ(SpawnGemsFlags::gemsLeft, 19);
  // These counters are static and shared by all gems, so the exact numbers here and in the next
  // test hold only if each test starts from fresh values.
  EXPECT_EQ(GemSmashBoss001::gemSmashInt, 5);
  EXPECT_NEAR(GemSmashBoss001::pitchFloat, 1.075f, 1e-5f);
  EXPECT_EQ(haptics().count(HapticKind::LightImpact), 5u);
  EXPECT_TRUE(log::contains("Gems Left: 19"));
  // Broken in time, it never ends the game.
  gameSeconds(5);
  EXPECT_FALSE(HandleGameFlags::isGameOver);
}

TEST_F(GemsTest, ABossGemLeftWholeEndsTheGameAfterFourSecondsAndThenTapsCountForNothing) {
  SpawnGemsFlags::gemsLeft = 24;
  BossGem b = bossGem();
  b.gem->GemSmashFunc();  // cracked is not broken
  // The waits end at 3.9 and 4.1 s, on either side of the four-second limit. The one frame bossGem
  // has already run is short enough to keep the first check under it.
  gameSeconds(3.9f);
  EXPECT_FALSE(HandleGameFlags::isGameOver);
  gameSeconds(0.2f);
  EXPECT_TRUE(HandleGameFlags::isGameOver);
  // After the time-out a tap must change neither the gems left nor the tap count, so both keep the
  // values of the one early tap.
  b.gem->GemSmashFunc();
  EXPECT_EQ(SpawnGemsFlags::gemsLeft, 23);
  EXPECT_EQ(GemSmashBoss001::gemSmashInt, 1);
}

// An ordinary gem is missed when left whole for four seconds, and a pattern's gem has the same
// limit. The forbidden gem turns the rule round: smashing it is the miss, seen within 0.1 s, and
// leaving it alone for 5 s is right.
TEST_F(GemsTest, OneTapGemMisses) {
  struct Case {
    const char* what;
    bool cantSmash, smash, pattern;
    float after;  // seconds of game time
    bool missed;
  };
  const Case cases[] = {
      {"a gem smashed", false, true, false, 5, false},
      {"a gem left whole", false, false, false, 4.2f, true},
      {"a gem left whole, just before its time", false, false, false, 3.9f, false},
      {"a pattern's gem, just before its time", false, false, true, 3.9f, false},
      {"a pattern's gem left whole", false, false, true, 4.2f, true},
      {"the forbidden gem smashed", true, true, false, 0.1f, true},
      {"the forbidden gem left whole", true, false, false, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Static, so a miss in one case would otherwise still be set in the next.
    GemSmashStart::missedGem = false;
    GameObject& root = object("OneTap", {0, 0, 0});
    root.setActive(false);
    GameObject& whole = object("Whole", {0, 0, 0}, &root);
    GameObject& pieces = object("Pieces", {0, 0, 0}, &root);
    pieces.setActive(false);
    auto& g = root.add<GemSmash>();
    g.cantSmash = c.cantSmash;
    g.isPattern = c.pattern;
    g.wholeGemGO = &whole;
    g.gemPiecesGO = &pieces;
    g.audioSource = &root.add<AudioSource>();
    g.clip = {sound()};
    root.setActive(true);
    host.frame();
    if (c.smash) {
      g.GemSmashFunc();
      EXPECT_FALSE(whole.activeSelf());
      EXPECT_TRUE(pieces.activeSelf());
    }
    gameSeconds(c.after);
    EXPECT_EQ(GemSmashStart::missedGem, c.missed);
    // Removes the gem together with its timer. The cases that stop at 3.9 s leave a gem about to
    // time out; left alive, it would report its miss during the following case.
    engine.destroy(&root);
    host.frame();
  }
}

TEST_F(GemsTest, GroupRevealsShowTheirGemsInTurnWithTheRoundsClip) {
  struct Case {
    int size;
    bool round1, round2, round3, boss;
    const char* clip;  // "" : no clip plays
    int shown;
  };
  // The clip depends on both the size and the round: in round 1 a group of three gets 006 but a
  // group of four gets 005, and the same four in the boss round get 010. A group of five with no
  // round set still shows all its gems, just without a clip. The group of six shows only its first
  // four.
  const Case cases[] = {
      {3, true, false, false, false, "ScaleUpGemAnim006", 3}, {4, true, false, false, false, "ScaleUpGemAnim005", 4},
      {5, false, true, false, false, "ScaleUpGemAnim006", 5}, {6, false, false, true, false, "ScaleUpGemAnim007", 4},
      {4, false, false, false, true, "ScaleUpGemAnim010", 4}, {5, false, false, false, false, "", 5},
      {2, true, false, false, false, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("group of " + std::to_string(c.size) + " clip " + c.clip);
    // All four flags are written for every case, so no round carries over from the case before.
    SpawnGemsFlags::round1Bool = c.round1;
    SpawnGemsFlags::round2Bool = c.round2;
    SpawnGemsFlags::round3Bool = c.round3;
    SpawnGemsFlags::bossBool = c.boss;
    GameObject& group = object("Group", {0, 0, 0});
    group.setActive(false);
    ActivateGems* reveal = nullptr;
    switch (c.size) {
      case 2: reveal = &group.add<ActivateGems2>(); break;
      case 3: reveal = &group.add<ActivateGems3>(); break;
      case 4: reveal = &group.add<ActivateGems4>(); break;
      case 5: reveal = &group.add<ActivateGems5>(); break;
      default: reveal = &group.add<ActivateGems6>(); break;
    }
    // The six slots are reached through the shared base type, so one loop serves every group size.
    // Only the first `size` slots are filled; the others stay empty.
    Ref<GameObject>* slots[] = {&reveal->activateGO01, &reveal->activateGO02, &reveal->activateGO03,
                                &reveal->activateGO04, &reveal->activateGO05, &reveal->activateGO06};
    Ref<AnimationPlayer>* anims[] = {&reveal->gemAnim001, &reveal->gemAnim002, &reveal->gemAnim003,
                                     &reveal->gemAnim004, &reveal->gemAnim005, &reveal->gemAnim006};
    std::vector<GameObject*> gems;
    for (int i = 0; i < c.size; ++i) {
      GameObject& g = object("G" + std::to_string(i), {0, 0, 0}, &group);
      g.setActive(false);
      *slots[i] = &g;
      *anims[i] = &g.add<AnimationPlayer>();
      gems.push_back(&g);
    }
    group.setActive(true);
    host.frame();
    EXPECT_TRUE(gems[0]->activeSelf());
    if (c.size > 1) {
      EXPECT_FALSE(gems[1]->activeSelf()) << "the next one shows 0.3 s later";
    }
    // One gem every 0.3 s, the first at once, so the last of n is due at 0.3 * (n - 1). For six
    // gems the wait is 1.85 s against 1.5 s, so the last two had time to show and are hidden by
    // rule, not by an early check.
    gameSeconds(0.3f * static_cast<float>(c.size) + 0.05f);
    for (int i = 0; i < c.size; ++i) {
      EXPECT_EQ(gems[static_cast<std::size_t>(i)]->activeSelf(), i < c.shown) << i;
      auto* p = gems[static_cast<std::size_t>(i)]->get<AnimationPlayer>();
      // The players are added bare, so a clip found here was supplied by the reveal. Gems that
      // were never shown must not have received one.
      EXPECT_EQ(p->hasClip(c.clip), std::string(c.clip).size() > 0 && i < c.shown) << i;
    }
    engine.destroy(&group);
    host.frame();
  }
}

TEST_F(GemsTest, ThePuzzleLevelStartsOnceAndAMissIsAnsweredAndRestarts) {
  // The round without a miss has to come first: missedGem is static and is not reset between
  // rounds, only set in the second.
  for (bool miss : {false, true}) {
    SCOPED_TRACE(miss ? "a miss" : "no miss");
    BalloonMainScriptFlags::gameStarted = false;
    BalloonMainScriptFlags::gameFinished = false;
    GameObject& root = object("Start", {0, 0, 0});
    GameObject& whole = object("BigGem", {0, 0, 0}, &root);
    GameObject& wave = object("Wave", {0, 0, 0}, &root);
    wave.setActive(false);
    GameObject& mark = object("Mark", {0, 0, 0}, &root);
    mark.setActive(false);
    GameObject& fail = object("Fail", {0, 0, 0}, &root);
    fail.setActive(false);
    GameObject& title = object("Title", {0, 0, 0}, &root);
    auto& text = title.add<TextRenderer>("", 0.4f);
    auto& s = root.add<GemSmashStart>();
    s.txt = Ref<Component>(&text);
    s.wholeGemGO = &whole;
    // Only the fourth entry is filled, so the wave that appears shows which entry the first tap
    // starts.
    s.spawnGO = {{}, {}, {}, &wave};
    s.checkmarkGO = &mark;
    s.failGO = &fail;
    host.frame();
    EXPECT_EQ(text.text, "Gem Smash");
    s.GemSmashFunc();
    EXPECT_TRUE(wave.activeSelf());
    EXPECT_FALSE(whole.activeSelf());
    // Hidden again by hand, so a second start would give itself away by showing the wave once
    // more.
    wave.setActive(false);
    s.GemSmashFunc();  // a second tap starts nothing
    EXPECT_FALSE(wave.activeSelf());
    if (miss) GemSmashStart::missedGem = true;
    // Long enough for the result to be in: either the checkmark with the level finished, or the
    // fail object with the level left unfinished.
    gameSeconds(4.55f);
    EXPECT_EQ(text.text, miss ? "lol" : "Smashing!");
    EXPECT_EQ(BalloonMainScriptFlags::gameFinished.get(), !miss);
    EXPECT_EQ(mark.activeSelf(), !miss);
    EXPECT_EQ(fail.activeSelf(), miss);
    gameSeconds(1.0f);
    EXPECT_EQ(text.text, miss ? "lol" : "Smashing!") << "the result freezes the title";
    engine.destroy(&root);
    host.frame();
  }
  // Counted over both rounds, so the single failure pulse belongs to the miss and the successful
  // round gave none.
  EXPECT_EQ(haptics().count(HapticKind::Failure), 1u);
}

}  // namespace
