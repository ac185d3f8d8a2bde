// The levels answered through the game's own frame: the answer components' flags and Finish, the
// frame controls that call them (hint, options, levels and restart buttons, the brain guy), the
// flags across a restart of the level and after leaving it, the lamp of the hint-button level,
// the panning picture, the two caption levels and the feeding levels.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "game/game_fixture.h"
#include "levels/frame_answers/frame_answers.h"
#include "levels/level_051.h"
#include "levels/level_090.h"
#include "levels/level_096.h"
#include "levels/registry.h"
#include "platform/anim/animator.h"
#include "platform/anim/player.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "platform/ui/event_system.h"
#include "puzzle/balloon_endscreen.h"
#include "puzzle/balloon_main_script.h"
#include "puzzle/buttons_script.h"
#include "puzzle/game_scene.h"
#include "puzzle/hint_panel.h"
#include "puzzle/hint_script.h"
#include "shared/builder.h"
#include "shared/palette.h"
#include "shared/store_keys.h"
#include "shared/ui_kit.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

// Tests work in one of two ways: playLevel loads the whole game scene around a real level
// template, while the others create single components on plain objects and step frames by hand.
class InterfaceLevelsTest : public GameFixture {
 protected:
  // The game scene with the hint panel on it, and `level` built from its real template.
  void playLevel(int level, LevelTemplate t) {
    // The table is filled with empty levels and only the wanted slot is replaced. Levels count
    // from 1 and the table from 0, so level 77 goes into slot 76.
    content::LevelTable table = tableOf(emptyLevel);
    table[static_cast<std::size_t>(level - 1)] = std::move(t);
    // The scene builder below runs again at each reload, long after this function has returned. It
    // therefore shares ownership of the table instead of referring to the local one.
    auto shared = std::make_shared<const content::LevelTable>(table);
    Build b = content::puzzleBuild(table);
    b.scenes[1].build = [shared](Engine& e) {
      content::GameSceneParts parts = content::buildGameScene(e, *shared);
      content::buildHintPanel(e, parts);
    };
    engine.setBuild(std::move(b));
    // The level number and its reached mark are stored before the load, so the game scene comes up
    // on this level.
    setInt(keys::kLevel, level);
    setInt(keys::levelReached(level), 1);
    loadGame();
    frames(2);
  }

  // A bare object carrying one component, created at once (outside any scene load).
  template <class T>
  T& bare(const std::string& name = "Answer") {
    GameObject& o = engine.createObject(name);
    // The tag is set before the component is added, so it is already in place for whatever the
    // component does on creation.
    o.setTag("LevelScript");
    return o.add<T>();
  }

  GameObject& mark() {
    GameObject& m = engine.createObject("Checkmark");
    // Starts hidden, so a test that finds it active knows the answer component showed it.
    m.setActive(false);
    return m;
  }

  // Game time, on the same clock as the gameTime of the haptic pulses, so the two can be
  // subtracted.
  double now() const { return engine.time().time; }

  std::size_t mediumPulses() { return haptics().count(HapticKind::MediumImpact); }
};

// --- The flag of each answer component ---

struct AnswerCase {
  const char* name;
  // Points at the component class's static flag. Its address also serves as the identity of the
  // case when flags are compared with each other.
  ClassFlag<bool>* flag;
  std::function<InterfaceAnswer&(GameObject&)> add;
};

// The lambda captures nothing, since the component type is fixed by the template. It returns the
// base reference, which lets one loop drive the different answer classes.
template <class T>
AnswerCase answerCase(const char* name) {
  return {name, &T::hintBool, [](GameObject& o) -> InterfaceAnswer& { return o.add<T>(); }};
}

const std::vector<AnswerCase>& answerCases() {
  static const std::vector<AnswerCase> cases = {
      answerCase<Level88Script>("Level88Script"),           answerCase<Level92ScriptPart2>("Level92ScriptPart2"),
      answerCase<Level92ScriptPart3>("Level92ScriptPart3"), answerCase<Level92ScriptPart4>("Level92ScriptPart4"),
      answerCase<Level92ScriptPart5>("Level92ScriptPart5"),
  };
  return cases;
}

}  // namespace

// Each pass resets the class flags, raises one by creating its component and checks that the
// others stay down. The flag is then sampled at about 0.45 s and 0.55 s after Finish. A frame has
// to be shorter than 0.05 s, or the first sample would overshoot the 0.5 s mark.
TEST_F(InterfaceLevelsTest, EachAnswerRaisesItsFlagOnCreationAndHoldsItHalfASecondPastFinish) {
  engine.setTimeScale(1.25f);
  for (const AnswerCase& c : answerCases()) {
    SCOPED_TRACE(c.name);
    class_state::resetAll();
    GameObject& checkmark = mark();
    GameObject& o = engine.createObject("Answer");
    o.setTag("LevelScript");
    InterfaceAnswer& answer = c.add(o);
    answer.checkmarkGO = &checkmark;
    EXPECT_TRUE(*c.flag) << "raised on creation";
    for (const AnswerCase& other : answerCases()) {
      if (other.flag != c.flag) {
        EXPECT_FALSE(*other.flag) << other.name << " stays down";
      }
    }
    frames(2);
    EXPECT_FALSE(BalloonMainScript::gameFinished);

    answer.Finish();
    EXPECT_TRUE(BalloonMainScript::gameFinished);
    EXPECT_TRUE(checkmark.activeSelf());
    const double finishedAt = now();
    while (now() - finishedAt < InterfaceAnswer::kFlagClearSeconds - 0.05) frames(1);
    EXPECT_TRUE(*c.flag) << "still up just before 0.5 s";
    while (now() - finishedAt < InterfaceAnswer::kFlagClearSeconds + 0.05) frames(1);
    EXPECT_FALSE(*c.flag) << "down 0.5 s after Finish";
    engine.destroy(&o);
    engine.destroy(&checkmark);
    // Destruction takes effect at the end of a frame, so this one clears the old answer and
    // checkmark before the next case begins.
    frames(1);
  }
}

// Finish is not called here, so only the destruction of the object can lower the flag. Without
// that, a level left unsolved would go on redirecting the frame's button in the next one.
TEST_F(InterfaceLevelsTest, DestroyingAnUnsolvedAnswerLowersItsFlag) {
  for (const AnswerCase& c : answerCases()) {
    SCOPED_TRACE(c.name);
    GameObject& o = engine.createObject("Answer");
    c.add(o);
    ASSERT_TRUE(*c.flag);
    engine.destroy(&o);
    EXPECT_TRUE(*c.flag) << "the object goes at the end of the frame";
    frames(1);
    EXPECT_FALSE(*c.flag);
  }
}

// --- The frame controls, through the real game scene ---

namespace {

struct FrameCase {
  const char* what;
  int level;
  LevelTemplate level_template;
  ClassFlag<bool>* flag;
  // These are object names, looked up in the loaded scene by press and named.
  const char* control;  // the frame control that answers the level
  const char* panel;    // what that control opens in other levels (null: nothing)
  const char* keptGroup;  // the control that stays on screen during the celebration
};

// The restart row has no panel because that button's normal job is a reload. For it, the unchanged
// scene load count is the proof that the job was not done.
std::vector<FrameCase> frameCases() {
  return {
      {"options button", 77, content::levels::level077, &Level92ScriptPart3::hintBool, "OptionsButton", "OptionsPanel",
       "OptionsButton"},
      {"levels button", 96, content::levels::level096, &Level92ScriptPart4::hintBool, "LevelsButton", "LevelSelect",
       "LevelsButton"},
      {"hint button", 51, content::levels::level051, &Level92ScriptPart2::hintBool, "HintButton", "HintPanel",
       nullptr},
      {"restart button", 83, content::levels::level083, &Level92ScriptPart5::hintBool, "RestartButton", nullptr,
       "RestartButton"},
  };
}

}  // namespace

TEST_F(InterfaceLevelsTest, TheAnsweringControlSolvesTheLevelInsteadOfDoingItsJob) {
  for (const FrameCase& c : frameCases()) {
    SCOPED_TRACE(c.what);
    class_state::resetAll();
    playLevel(c.level, c.level_template);
    ASSERT_TRUE(*c.flag);
    // Read after playLevel, so the loads made in setting up are not counted.
    const uint64_t loads = engine.sceneLoadCount();
    press(c.control);
    frames(1);
    EXPECT_TRUE(BalloonMainScript::gameFinished);
    EXPECT_TRUE(named("Checkmark")->activeSelf());
    EXPECT_FALSE(ButtonsScript::levelsScreen) << "no overlay came up";
    if (c.panel) {
      EXPECT_FALSE(named(c.panel)->activeSelf()) << c.panel << " never opens";
    }
    EXPECT_EQ(engine.sceneLoadCount(), loads) << "nothing reloads";
    EXPECT_EQ(BalloonEndscreen::failInt, 0);
    // Gives the controls time to fade out before their visibility is checked.
    gameSeconds(0.45f);
    // The button that solved the level stays while the others fade out (the hint button goes
    // with the hint object at success in every level).
    for (const char* group : {"OptionsButton", "LevelsButton", "SkipButton", "RestartButton"}) {
      // The null test comes first, because a null keptGroup cannot be compared with a string. For
      // the hint button row it makes kept false for each of the four groups, so they must be gone.
      const bool kept = c.keptGroup && std::string(group) == c.keptGroup;
      EXPECT_EQ(visible(group), kept) << group;
    }
    gameSeconds(4.0f);
    EXPECT_FALSE(*c.flag);
    EXPECT_EQ(world.starsShown(), 3) << "the frame's answer costs no star";
  }
}

// The old level lowers the shared flag when it is destroyed and the new one raises it on creation.
// The flag must end up raised, otherwise the control would go back to its normal job after a
// restart.
TEST_F(InterfaceLevelsTest, ARestartKeepsTheRedirectAndTheNewLevelStillAnswers) {
  for (const FrameCase& c : frameCases()) {
    SCOPED_TRACE(c.what);
    class_state::resetAll();
    playLevel(c.level, c.level_template);
    const uint64_t loads = engine.sceneLoadCount();
    if (c.flag == &Level92ScriptPart5::hintBool) {
      // The restart button answers this level; level select starts it afresh.
      press("LevelsButton");
      // Level select needs time to open before one of its buttons can be pressed.
      gameSeconds(0.4f);
      press("LevelButton" + std::to_string(c.level));
    } else {
      press("RestartButton");
    }
    frames(2);
    // Exactly one more load is asserted first, because the flag checks below would pass just as
    // well on the old level if nothing had restarted.
    ASSERT_EQ(engine.sceneLoadCount(), loads + 1) << "the level started again";
    EXPECT_FALSE(BalloonMainScript::gameFinished);
    EXPECT_TRUE(*c.flag) << "the new level raised the flag the old one lowered";
    press(c.control);
    frames(1);
    EXPECT_TRUE(BalloonMainScript::gameFinished);
    if (c.panel) {
      EXPECT_FALSE(named(c.panel)->activeSelf());
    }
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
  }
}

TEST_F(InterfaceLevelsTest, LeavingTheLevelUnsolvedLeavesNoRedirectForTheNextOne) {
  playLevel(77, content::levels::level077);
  // playLevel stores only level 77 as reached, so level 76 is marked as well before its button in
  // level select is pressed.
  setInt(keys::levelReached(76), 1);
  press("LevelsButton");
  gameSeconds(0.4f);
  press("LevelButton76");
  frames(2);
  EXPECT_FALSE(Level92ScriptPart3::hintBool);
  ASSERT_EQ(world.levelPlayed(), 76);
  // The same button that would have solved level 77 must open its panel here, which shows that the
  // flag went down with the old level.
  press("OptionsButton");
  EXPECT_TRUE(ButtonsScript::levelsScreen);
  EXPECT_TRUE(named("OptionsPanel")->activeSelf()) << "the options open as usual";
  EXPECT_FALSE(BalloonMainScript::gameFinished);
}

TEST_F(InterfaceLevelsTest, ElsewhereTheRestartButtonReloadsAndTheBrainGuyIsJustATap) {
  playLevel(77, content::levels::level077);
  const uint64_t loads = engine.sceneLoadCount();
  gameSeconds(10.4f);
  // He can appear on either of two sides, so the test takes whichever tap target is visible after
  // the wait.
  const char* side = visible("BrainGuyTap0") ? "BrainGuyTap0" : "BrainGuyTap1";
  press(side);
  EXPECT_FALSE(BalloonMainScript::gameFinished) << "only the brain guy level is answered by him";
  press("RestartButton");
  frames(1);
  EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
}

// The first press hits the owl before he has appeared and must solve nothing. Once he is on
// screen, one tap solves the level, and a second tap two frames later must not even add a sound.
TEST_F(InterfaceLevelsTest, TheBrainGuyAnswersOnlyWhileHeIsOnScreenAndOnlyOnce) {
  playLevel(67, content::levels::level067);
  press("Owl");
  EXPECT_FALSE(BalloonMainScript::gameFinished);
  gameSeconds(10.4f);
  const char* side = visible("BrainGuyTap0") ? "BrainGuyTap0" : "BrainGuyTap1";
  ASSERT_TRUE(visible(side));
  // Counts over the whole sound history, so the expected value of 1 also means that no other pop
  // was played earlier in the level.
  auto taps = [this] {
    std::size_t n = 0;
    for (const auto& r : audio().history()) n += r.clip == "pop" ? 1 : 0;
    return n;
  };
  press(side);
  EXPECT_TRUE(BalloonMainScript::gameFinished);
  EXPECT_TRUE(named("Checkmark")->activeSelf());
  EXPECT_EQ(taps(), 1u) << "the tap sound";
  frames(2);
  press(side);
  EXPECT_EQ(taps(), 1u) << "a later tap is ignored entirely, even the sound";
  gameSeconds(4.0f);
  EXPECT_EQ(world.starsShown(), 3);
}

// --- The lamp of the hint-button level ---

TEST_F(InterfaceLevelsTest, TheLampStartsDarkLightsUpAndFlickersThreeTimes) {
  engine.setTimeScale(1.25f);
  // White matches neither the off nor the on colour, so the first check proves that the component
  // darkened the lamp itself.
  auto lamp = Material::make({1, 1, 1, 1});
  GameObject& glow = engine.createObject("Glow");
  glow.setActive(false);
  GameObject& checkmark = mark();
  const Color off = Color::rgb(40, 40, 40), on = Color::rgb(255, 220, 60);
  // Carries the component out of the builder lambda. The engine's object owns it, so this pointer
  // is only for access.
  Level92ScriptPart2* made = nullptr;
  engine.instantiate([&](Engine& e) {
    GameObject& o = e.createObject("Answer");
    auto& source = o.add<AudioSource>();
    auto& s = o.add<Level92ScriptPart2>();
    s.lightMat = lamp;
    s.blackColor = off;
    s.yellowColor = on;
    s.lightGO = &glow;
    s.checkmarkGO = &checkmark;
    s.audioSource = &source;
    s.clip = {AudioClips::get("click")};
    made = &s;
    return &o;
  });
  Level92ScriptPart2& s = *made;
  frames(1);
  EXPECT_EQ(lamp->color, off) << "dark from the start";

  s.Finish();
  const double t0 = now();
  EXPECT_TRUE(glow.activeSelf());
  EXPECT_TRUE(checkmark.activeSelf());
  EXPECT_TRUE(BalloonMainScript::gameFinished);
  ASSERT_EQ(audio().history().size(), 1u);
  EXPECT_EQ(audio().history().back().clip, "click");
  EXPECT_FLOAT_EQ(audio().history().back().volume, 0.5f);
  EXPECT_EQ(mediumPulses(), 1u);

  // Just past the 0.25 s fade and still before the first flash at 0.3 s, so the lamp has to be
  // fully lit here.
  gameSeconds(0.27f);
  EXPECT_EQ(lamp->color, on) << "faded on in 0.25 s";
  while (now() - t0 < 0.31) frames(1);
  EXPECT_EQ(mediumPulses(), 2u);
  // The lit red is 255, which puts the limit at 153, while the dark red is 40. The gap leaves room
  // for a flash that has already begun to brighten when the frame is sampled.
  EXPECT_LT(lamp->color.r, on.r * 0.6f) << "a flash starts dark";
  // Runs on to about 0.81 s after Finish, well past the last flash at 0.5 s, so both the pulse
  // total and the final colour are settled.
  gameSeconds(0.5f);
  EXPECT_EQ(mediumPulses(), 4u) << "a pulse, then three flashes";
  EXPECT_EQ(lamp->color, on) << "ends lit";

  // The pulses: at Finish, after the 0.3 s pause, then 0.1 s apart.
  std::vector<double> times;
  for (const HapticPulse& p : haptics().pulses()) {
    if (p.kind == HapticKind::MediumImpact) times.push_back(p.gameTime - t0);
  }
  // Asserted rather than expected, because the loop below reads four entries and would run past
  // the end of a shorter list.
  ASSERT_EQ(times.size(), 4u);
  const double expected[4] = {0, 0.3, 0.4, 0.5};
  // Pulses can only fall on frames, so each may be up to 0.025 s away from its planned time.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], expected[i], 0.025) << "pulse " << i;
}

// A stored 1 switches sound or vibration off. The glow and checkmark references are left unset, so
// Finish also has to work without them. The full second outlasts the flicker before the lamp's
// final colour is read.
TEST_F(InterfaceLevelsTest, TheLampHeedsTheSoundAndVibrationSwitches) {
  setInt(keys::kMute, 1);
  setInt(keys::kVibrate, 1);
  GameObject& o = engine.createObject("Answer");
  auto& source = o.add<AudioSource>();
  auto& s = o.add<Level92ScriptPart2>();
  s.lightMat = Material::make({1, 1, 1, 1});
  s.audioSource = &source;
  s.clip = {AudioClips::get("click")};
  frames(1);
  s.Finish();
  gameSeconds(1.0f);
  EXPECT_TRUE(audio().history().empty());
  EXPECT_EQ(haptics().total(), 0u);
  EXPECT_EQ(s.lightMat->color, s.yellowColor) << "the lamp lights all the same";
}

TEST_F(InterfaceLevelsTest, TheHintButtonLightsTheLampWithoutOpeningThePanel) {
  playLevel(51, content::levels::level051);
  GameObject* glow = named("Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_FALSE(glow->activeSelf());
  press("HintButton");
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_FALSE(named("HintPanel")->activeSelf());
  EXPECT_EQ(BalloonEndscreen::failInt, 0) << "the panel's rating cut does not apply";
  // The success sequence takes the hint button away; a press that still reaches the hint panel's
  // script before the flag clears runs Finish again, switch sound and all.
  EXPECT_FALSE(visible("HintButton"));
  // The button is no longer visible, so the script is called directly to stand for a press that
  // still gets through.
  HintScript* hints = first<HintScript>();
  hints->OpenHint();
  std::size_t clicks = 0;
  // The menus play the same clip for a button press, so sounds from that object are left out. What
  // remains is one click from each run of Finish.
  for (const auto& r : audio().history()) clicks += r.clip == "click" && r.object != "Menus" ? 1 : 0;  // not the press click
  EXPECT_EQ(clicks, 2u);
  // Outlasts the 0.5 s flag delay, counted even from the second Finish.
  gameSeconds(0.6f);
  EXPECT_FALSE(Level92ScriptPart2::hintBool);
  hints->OpenHint();
  EXPECT_FALSE(named("HintPanel")->activeSelf()) << "later presses find the level solved";
  EXPECT_EQ(BalloonEndscreen::failInt, 0);
}

// --- The panning picture of the levels-button level ---

TEST_F(InterfaceLevelsTest, SwipesPanThePictureSidewaysWithoutEnd) {
  engine.setTimeScale(1.25f);
  GameObject& picture = engine.createObject("Picture");
  auto& s = bare<Level92ScriptPart4>();
  s.EZPOOL = &picture;
  frames(1);

  engine.input().fingerDown(0, {500, 900});
  frames(1);
  EXPECT_EQ(picture.position().x, 0) << "a touch that does not move pans nothing";
  for (int i = 0; i < 40; ++i) {
    // The positions are absolute: the finger goes from 500 to -1900 in steps of 60, a path of 2400
    // pixels. It leaves the screen on the way, and the pan must still follow it over the full
    // distance.
    engine.input().fingerMove(0, {500 - 60.0f * static_cast<float>(i + 1), 900});
    frames(1);
  }
  frames(2);  // steps that fall after the last move still take what it left
  // As far as the finger went, however many physics steps the frames ran.
  EXPECT_NEAR(picture.position().x, -40 * 60 * Level92ScriptPart4::kTouchSpeed, 1e-3f);
  EXPECT_LT(picture.position().x, -10.0f) << "no bounds";
  EXPECT_EQ(picture.position().y, 0);
  EXPECT_FALSE(BalloonMainScript::gameStarted) << "panning is not a first move";
  engine.input().fingerUp(0);
  frames(1);
}

// The picture is not moved back between cases, so each check for 0 holds only because the cases
// before it were blocked too.
TEST_F(InterfaceLevelsTest, ThePanStopsUnderAnOverlayAWidgetOrOnceSolved) {
  GameObject& picture = engine.createObject("Picture");
  auto& s = bare<Level92ScriptPart4>();
  s.EZPOOL = &picture;
  ui::UiNode canvas = ui::canvas(engine, "Canvas", 0);
  canvas.child("Panel").at({0, 0}, {400, 400}, {200, 200}).panel(palette::kInk);
  frames(1);

  struct Blocker {
    const char* what;
    Vec2 start;
    std::function<void(bool)> set;
  };
  // The first two cases start away from the panel and are blocked by a flag alone. The third sets
  // no flag and is blocked purely by where the finger goes down.
  const std::vector<Blocker> blockers = {
      {"an overlay", {700, 1200}, [](bool on) { ButtonsScript::levelsScreen = on; }},
      {"the level solved", {700, 1200}, [](bool on) { BalloonMainScript::gameFinished = on; }},
      {"a finger on a widget", {200, 200}, [](bool) {}},
  };
  for (const Blocker& b : blockers) {
    SCOPED_TRACE(b.what);
    // The block is set before the finger goes down and lifted a frame after it is released, so no
    // part of the swipe falls outside it.
    b.set(true);
    engine.input().fingerDown(0, b.start);
    frames(1);
    for (int i = 1; i <= 5; ++i) {
      engine.input().fingerMove(0, b.start + Vec2(40.0f * static_cast<float>(i), 0));
      frames(1);
    }
    EXPECT_EQ(picture.position().x, 0);
    engine.input().fingerUp(0);
    frames(1);
    b.set(false);
  }
}

TEST_F(InterfaceLevelsTest, InTheSnailLevelASwipeOnlyPansAndTheLevelsButtonSolves) {
  playLevel(96, content::levels::level096);
  GameObject* picture = named("Picture");
  ASSERT_NE(picture, nullptr);
  engine.input().fingerDown(0, {800, 900});
  frames(1);
  for (int i = 1; i <= 20; ++i) {
    engine.input().fingerMove(0, {800 - 30.0f * static_cast<float>(i), 900});
    frames(1);
  }
  engine.input().fingerUp(0);
  // As in the panning test, the extra frames let pending physics steps take up the last movement
  // before the position is read.
  frames(2);
  EXPECT_LT(picture->position().x, -2.0f);
  EXPECT_FALSE(BalloonMainScript::gameFinished);
  press("LevelsButton");
  EXPECT_TRUE(BalloonMainScript::gameFinished);
  EXPECT_FALSE(named("LevelSelect")->activeSelf());
}

// --- The caption levels ---

TEST_F(InterfaceLevelsTest, TheWrongCaptionReplacesTheFramesAndATapCorrectsItWithoutASpace) {
  playLevel(55, content::levels::level055);
  EXPECT_FALSE(named("LevelCaption")->activeSelf()) << "the frame's caption is hidden";
  EXPECT_EQ(world.textOf("PictureCaption"), "Level ?");
  press("Dog");
  EXPECT_FALSE(BalloonMainScript::gameFinished);

  press("PictureCaption");
  EXPECT_EQ(world.textOf("PictureCaption"), "Level55");
  EXPECT_TRUE(BalloonMainScript::gameFinished);
  EXPECT_TRUE(named("Checkmark")->activeSelf());
  EXPECT_TRUE(named("PictureCaption")->get<AnimationPlayer>()->isPlaying("CaptionFixed"));
  press("PictureCaption");
  EXPECT_EQ(world.textOf("PictureCaption"), "Level55") << "a second tap changes nothing visible";
  gameSeconds(4.0f);
  EXPECT_EQ(world.starsShown(), 3);

  press("NextLevelButton");
  frames(2);
  EXPECT_TRUE(named("LevelCaption")->activeSelf()) << "the next load shows the frame's caption again";
}

namespace {

struct FeedingCase {
  const char* name;
  int items;
  std::function<FeedingLevel&(GameObject&)> add;
  // True for the script that hides the frame's caption and writes the level name into its own
  // text. The other script must leave the frame's caption alone.
  bool touchesCaption;
};

}  // namespace

TEST_F(InterfaceLevelsTest, EveryItemIsABiteAndTheLastOneSolves) {
  const std::vector<FeedingCase> cases = {
      {"Level63Script", Level63Script::kItems, [](GameObject& o) -> FeedingLevel& { return o.add<Level63Script>(); },
       true},
      {"Level65Script", Level65Script::kItems, [](GameObject& o) -> FeedingLevel& { return o.add<Level65Script>(); },
       false},
  };
  // The caption is built from the stored level number, not from the number in the script's name,
  // so Level63Script writes "Level90" here.
  setInt(keys::kLevel, 90);
  for (const FeedingCase& c : cases) {
    SCOPED_TRACE(c.name);
    class_state::resetAll();
    audio().clearHistory();
    GameObject& frameCaption = engine.createObject("FrameCaption");
    // Nothing hands this object to the script, which has to find it by its tag.
    frameCaption.setTag("LevelText");
    GameObject& character = engine.createObject("Character");
    auto& animator = character.add<CharacterAnimator>();
    GameObject& checkmark = mark();
    GameObject& o = engine.createObject("Feeding");
    auto& source = o.add<AudioSource>();
    FeedingLevel& f = c.add(o);
    f.m_animator = &animator;
    f.checkmarkGO = &checkmark;
    f.audioSource = &source;
    f.clip = {AudioClips::get("pop"), AudioClips::get("thud")};
    GameObject& pictureCaption = engine.createObject("PictureCaption");
    auto& captionText = pictureCaption.add<TextRenderer>("");
    // Only Level63Script has a caption text to fill. For the other script the cast gives null and
    // the assignment is skipped.
    if (auto* l63 = dynamic_cast<Level63Script*>(&f)) l63->levelText = &captionText;
    frames(1);
    EXPECT_EQ(frameCaption.activeSelf(), !c.touchesCaption);
    if (c.touchesCaption) {
      EXPECT_EQ(captionText.text, "Level90");
    }

    // Runs one call past the needed number: with four items there are five calls, and the level is
    // solved from the fourth on. The fifth shows that the count, the bite and the sound carry on
    // after success.
    for (int i = 1; i <= c.items + 1; ++i) {
      // Clears the trigger left by the previous round, so finding it set afterwards proves that
      // this call set it.
      animator.resetTrigger("Attack");
      f.CharacterRunAnimation_Attack();
      EXPECT_EQ(f.addInt, i);
      EXPECT_EQ(BalloonMainScript::gameFinished.get(), i >= c.items) << "after item " << i;
      EXPECT_EQ(checkmark.activeSelf(), i >= c.items);
      EXPECT_TRUE(animator.getBool("Grounded"));
      EXPECT_TRUE(animator.isTriggerSet("Attack")) << "every item is a bite, also after success";
      // The history was cleared at the start of the case, so its length equals the number of
      // calls, one sound for each bite.
      ASSERT_EQ(audio().history().size(), static_cast<std::size_t>(i));
      const PlayRecord& bite = audio().history().back();
      EXPECT_FLOAT_EQ(bite.volume, FeedingLevel::kBiteVolume);
      // randomInt keeps the index of the clip just played, which lets the test check a random
      // choice without fixing the seed.
      EXPECT_EQ(bite.clip, f.randomInt == 0 ? "pop" : "thud");
    }
    engine.destroy(&frameCaption);
    engine.destroy(&character);
    engine.destroy(&checkmark);
    engine.destroy(&o);
    engine.destroy(&pictureCaption);
    frames(1);
  }
}

TEST_F(InterfaceLevelsTest, TheZombieEatsEveryTextTheCaptionToo) {
  playLevel(90, content::levels::level090);
  EXPECT_FALSE(named("LevelCaption")->activeSelf());
  EXPECT_EQ(world.textOf("PictureCaption"), "Level90");
  // Taken once, before the first drag, and used as the target for all four items.
  const Vec2 mouth = content::screenOf(named("Zombie")->position());
  const char* items[] = {"Prompt", "Moan", "SnacksLabel", "PictureCaption"};
  int eaten = 0;
  for (const char* item : items) {
    SCOPED_TRACE(item);
    // Looked up afresh in each round, after the items before it have gone. The result is empty
    // when no point of the item can be touched, hence the assertion before it is used.
    auto from = world.visiblePoint(item);
    ASSERT_TRUE(from.has_value());
    EXPECT_FALSE(BalloonMainScript::gameFinished) << "not before the fourth";
    engine.input().fingerDown(0, *from);
    // The finger rests for two frames so that the item is picked up before it starts to move.
    frames(2);
    for (int i = 1; i <= 20; ++i) {
      engine.input().fingerMove(0, *from + (mouth - *from) * (static_cast<float>(i) / 20));
      frames(1);
    }
    engine.input().fingerUp(0);
    frames(2);
    ++eaten;
    EXPECT_FALSE(named(item)->activeSelf()) << "eaten";
    // The count must rise by exactly one per drag, so a single item held at the mouth over several
    // frames is not counted twice.
    EXPECT_EQ(first<Level63Script>()->addInt, eaten);
  }
  EXPECT_TRUE(BalloonMainScript::gameFinished);
  gameSeconds(4.0f);
  EXPECT_EQ(world.starsShown(), 3);
}
