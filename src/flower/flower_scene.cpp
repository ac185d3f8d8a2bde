// The flower mode's scene: the level's flower in the wind, its start card, the fun-fact and
// next-level screens of a won level and the game-over screen.
#include "flower/flower_scene.h"

#include <array>
#include <string>

#include "botmatch/match.h"
#include "botmatch/startup.h"
#include "flower/flower.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "platform/store/store.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"

namespace outwit::content {

using ui::UiNode;

namespace {

// One flower's picture. The scene copies the pair into the flower image once, when it is built, so
// a level's look is changed in the table below and nowhere else.
struct Look {
  const char* emoji;
  Color tint;  // multiplies the emoji (white leaves it as it is)
};

const Color kNone = Color::rgb(255, 255, 255);

// The picture of each level's flower: the nearest flower emoji, tinted where its colour differs.
const std::array<Look, flower::kLevels> kLooks = {{
    {"\xF0\x9F\x8C\xB9", kNone},                     // rose
    {"\xF0\x9F\x8C\xBB", kNone},                     // sunflower
    {"\xF0\x9F\x8C\xB7", kNone},                     // tulip
    {"\xF0\x9F\x92\xA0", Color::rgb(150, 190, 255)},  // blue hydrangea: a blue cluster
    {"\xF0\x9F\x8C\xB8", Color::rgb(190, 140, 255)},  // violet
    {"\xF0\x9F\x8C\xB8", kNone},                     // cherry blossom
    {"\xF0\x9F\x8C\xBA", Color::rgb(90, 50, 90)},     // black petunia
    {"\xF0\x9F\x8C\xBC", kNone},                     // daisy
    {"\xF0\x9F\x8C\xBA", Color::rgb(255, 170, 200)},  // dahlia
    {"\xF0\x9F\x8C\xB8", Color::rgb(200, 170, 255)},  // wisteria
    {"\xF0\x9F\x8C\xBA", kNone},                     // camellia
    {"\xF0\x9F\x8C\xBC", Color::rgb(255, 160, 60)},   // orange star
    {"\xF0\x9F\x8C\xB8", Color::rgb(220, 255, 220)},  // hellebores
    {"\xF0\x9F\x8C\xB8", Color::rgb(120, 150, 255)},  // cornflower
    {"\xF0\x9F\x8C\xB7", Color::rgb(200, 160, 255)},  // lavender
    {"\xF0\x9F\x8C\xB8", Color::rgb(255, 150, 210)},  // cosmos
    {"\xF0\x9F\x8C\xB7", Color::rgb(140, 80, 60)},    // chocolate lily
    {"\xF0\x9F\x8C\xBB", Color::rgb(255, 200, 80)},   // black-eyed Susan
    {"\xF0\x9F\x8C\xBC", Color::rgb(140, 180, 255)},  // forget-me-not
    {"\xF0\x9F\x8C\xBC", Color::rgb(200, 150, 255)},  // Italian aster
}};
constexpr const char* kWildflower = "\xF0\x9F\x92\x90";  // past the twentieth level: a bouquet
constexpr const char* kGust = "\xF0\x9F\x92\xA8";
constexpr const char* kPetal = "\xF0\x9F\x8C\xB8";
constexpr const char* kStarPic = "\xE2\xAD\x90";
constexpr const char* kWilted = "\xF0\x9F\xA5\x80";
constexpr const char* kBulb = "\xF0\x9F\x92\xA1";

// The backgrounds by "Color" (0 to 9): deep greens and blues a white flower card stands out on.
const std::array<Color, flower::kColors> kSkies = {
    Color::rgb(52, 120, 90),  Color::rgb(40, 96, 140), Color::rgb(90, 70, 140),  Color::rgb(30, 110, 110),
    Color::rgb(120, 70, 100), Color::rgb(60, 100, 60), Color::rgb(40, 80, 120),  Color::rgb(100, 90, 50),
    Color::rgb(70, 60, 120),  Color::rgb(30, 90, 80),
};
const Color kGreen = Color::rgb(36, 150, 72);
const Color kRed = Color::rgb(214, 52, 60);

// Swings of shrinking size (14, -12, 8, -4) that end at 0 after half a second, so the flower is
// left upright. Unlike the sway it is given no loop mode.
AnimationClip shakeClip() {
  AnimationClip c("FlowerShake");
  c.localEulerOffset(Axis::Z, Curve::linear({{0, 0}, {0.08f, 14}, {0.18f, -12}, {0.3f, 8}, {0.42f, -4}, {0.5f, 0}}));
  return c;
}

// The first and last keys are both -3, so the loop closes without a jump; one full swing there and
// back takes 2 s.
AnimationClip swayClip() {
  AnimationClip c("FlowerSway", WrapMode::Loop);
  c.localEulerOffset(Axis::Z, Curve::smooth({{0, -3}, {1.0f, 3}, {2.0f, -3}}));
  return c;
}

// Grows from 0.3 past full size to 1.3 and settles at exactly 1 after 0.35 s, so whatever it plays
// on keeps its laid-out size afterwards. The name is a parameter because the same movement is
// registered under several clip names.
AnimationClip popClip(const std::string& name) {
  AnimationClip c(name);
  c.uniformScale(Curve::smooth({{0, 0.3f}, {0.2f, 1.3f}, {0.35f, 1}}));
  return c;
}

// Adds a named child holding a label and returns the label itself, so that a caller can keep it
// for the wiring or go on to set its style, as the wrapped texts do.
UIText& text(UiNode parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, const std::string& words,
             float textSize, Color c, bool bold = true) {
  return parent.child(name).at(anchor, size, pos).label(words, textSize, c, bold);
}

// The stars earned by the level just won, for the next-level screen's clip events.
class FlowerStars : public Component {
 public:
  // Stays 0 until play.onWon stores the number of petals kept. The events of the "CompletedIn"
  // clip compare it with 1, 2 and 3.
  int stars = 0;
};

}  // namespace

// Builds in one pass: the controller scripts first, because the buttons and callbacks need them as
// targets, then the screens, and last the wiring that hands the finished nodes back to the
// scripts. Level and colour are read from the store here only, so the picture and the background
// follow a changed save when the scene is built again.
void buildFlowerScene(Engine& e) {
  e.facility<RenderFacility>();
  // The time scale belongs to the engine and not to the scene, so it is set here rather than taken
  // as an earlier scene may have left it.
  e.setTimeScale(1);
  Store& store = e.store();
  const int level = store.getInt(flower::kLevel);
  const int color = store.getInt(flower::kColor);
  // The stored number is checked before it is used as an index: -1 or kColors would lie outside
  // the table, and both fall back to entry 0.
  const Color sky = kSkies[static_cast<std::size_t>(color >= 0 && color < flower::kColors ? color : 0)];
  const flower::Flower* info = flower::flowerOf(level);
  // Levels count from 1 and the table from 0, so level 3 reads kLooks[2], the tulip. A level below
  // 1 or above kLevels gets the untinted bouquet instead of an index out of range.
  const Look look = level >= 1 && level <= flower::kLevels ? kLooks[static_cast<std::size_t>(level - 1)]
                                                           : Look{kWildflower, kNone};

  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.setPosition({0, 0, -10});
  camObj.add<Camera>().background = sky;

  GameObject& audioObj = e.createObject("FlowerAudio");
  auto& audio = audioObj.add<AudioSource>();
  // The wind has a source of its own because loop, volume and pitch are set per source; on the
  // shared one, the low pitch and volume would also apply to the short effects.
  auto& wind = audioObj.add<AudioSource>(AudioClips::get("whoosh"));
  wind.setLoop(true);
  wind.setVolume(0.35f);
  wind.setPitch(0.6f);

  GameObject& controller = e.createObject("GameScript");
  auto& game = controller.add<GameScript>();
  game.windSource = &wind;
  auto& end = controller.add<EndLevelScript>();
  auto& fact = controller.add<FunFactScript>();
  auto& over = controller.add<GameOverScript>();
  auto& play = controller.add<FlowerWind>();
  auto& earned = controller.add<FlowerStars>();

  UiNode canvas = ui::canvas(e, "FlowerCanvas", 10);
  UiNode bg = canvas.child("Background").fill();
  UIImage& bgImg = bg.panel(sky);
  // A tap beside the gusts while the wind blows is heard.
  auto& fieldTap = bg->add<FieldTouch>();
  // Asked at the time of a tap, not now. The Ref is tested first, so the answer is false if the
  // FlowerWind component is gone.
  fieldTap.playing = [w = Ref<FlowerWind>(&play)] { return w.get() && w->running; };
  fieldTap.source = &audio;

  // --- Top: the level, the flower's name, the petals left and the wind's progress ---
  UiNode levelPart = canvas.child("LevelHeader").at({0.5f, 1}, {1000, 260}, {0, -170});
  // The players made by ui::fading go to GameOverScript in the wiring. The parts seen during play
  // are given 1, the game-over screen and its button 0.
  auto& levelAnim = ui::fading(levelPart, 1);
  // Neither the level's number nor its flower's name is written here: "Level" and "Wildflower" are
  // starting words, and both labels are handed to EndLevelScript.
  UIText& levelText = text(levelPart, "LevelText", {0.5f, 1}, {1000, 110}, {0, -55}, "Level", 84, palette::kWhite);
  UIText& flowerName = text(levelPart, "FlowerName", {0.5f, 1}, {1000, 90}, {0, -160}, "Wildflower", 60,
                            Color::rgb(255, 236, 170));
  UiNode petalsRow = canvas.child("Petals").at({0.5f, 1}, {420, 120}, {0, -340});
  auto& progressAnim = ui::fading(petalsRow, 1);
  std::array<UIImage*, FlowerWind::kPetals> petalImgs{};
  for (int i = 0; i < FlowerWind::kPetals; ++i) {
    // The offset (i - 1) * 130 gives -130, 0 and 130 for the first three petals, which centres a
    // row of three. Another kPetals would need another offset to stay centred.
    petalImgs[static_cast<std::size_t>(i)] =
        &petalsRow.child("Petal" + std::to_string(i + 1)).at({0.5f, 0.5f}, {110, 110}, {static_cast<float>(i - 1) * 130, 0}).picture(kPetal);
  }
  UiNode progress = canvas.child("WindProgress").at({0.5f, 0}, {900, 130}, {0, 260});
  auto& windProgressAnim = ui::fading(progress, 1);
  text(progress, "WindProgressLabel", {0.5f, 1}, {900, 60}, {0, -30}, "Wind dying down", 42, Color::rgb(235, 240, 255), false);
  UiNode track = progress.child("WindBar").at({0.5f, 0}, {860, 40}, {0, 30});
  // The bar's parts take no raycasts, so they do not catch taps meant for what lies behind them.
  track.panel(Color::rgb(0, 0, 0, 90), 20).raycastTarget = false;
  UiNode fill = track.child("WindBarFill").fill();
  fill.panel(Color::rgb(255, 226, 120), 20).raycastTarget = false;
  auto& bar = track->add<Slider>();
  // The slider is a display only: the player cannot drag it, and FlowerWind receives it as
  // windProgress.
  bar.interactable = false;
  // With the level's length as the maximum, the value can be given in the same unit as the length,
  // with no conversion to a 0 to 1 share.
  bar.maxValue = FlowerWind::kLevelLength;
  bar.fillRect = &fill.rect();
  bar.setValue(0, false);

  // --- The flower and the wind ---
  UiNode field = canvas.child("Field").at({0.5f, 0.5f}, {1080, 700}, {0, 40});
  UiNode stem = field.child("Flower").at({0.5f, 0.5f}, {380, 380});
  UIImage& flowerImg = stem.picture(look.emoji);
  flowerImg.color = look.tint;
  auto& flowerAnim = stem.anim();
  flowerAnim.addClip(swayClip());
  flowerAnim.addClip(shakeClip());
  // The sway is the default and starts by itself when the flower is enabled. The shake is only
  // registered and has to be played by name through flowerAnim, which FlowerWind receives.
  flowerAnim.setDefaultClip("FlowerSway");
  flowerAnim.setPlayOnEnable(true);
  UiNode windNode = field.child("Wind").at({0.5f, 0.5f}, {10, 10});
  // All the gusts share one name, so the index is what tells them apart: the i given to BlowAway
  // is also the gust's place in play.gusts. The two must stay equal, and the count must fit that
  // array.
  for (int i = 0; i < 6; ++i) {
    UiNode g = windNode.child("Gust").at({0.5f, 0.5f}, {230, 200});
    g.picture(kGust).raycastTarget = true;
    // The index is captured by value, since the loop variable is gone by the time of a tap, and
    // the script through a Ref that is tested before the call.
    g.button([p = Ref<FlowerWind>(&play), i] {
      if (FlowerWind* w = p.get()) w->BlowAway(i);
    });
    // Gusts start hidden, so none can be tapped until it is activated through play.gusts.
    g->setActive(false);
    play.gusts[static_cast<std::size_t>(i)] = &g.object();
  }

  // The start card: what to do, and the button that lets the wind blow.
  UiNode start = canvas.child("StartCard").at({0.5f, 0}, {940, 420}, {0, 560});
  // The card's object is handed to both FlowerWind and GameOverScript as playGO, so either can
  // show or hide it.
  ui::card(start.object(), 56);
  text(start, "StartText", {0.5f, 1}, {860, 170}, {0, -110},
       "Tap the gusts before they blow the petals off!", 50, palette::kInk)
      .style.wrap = true;
  ui::pillButton(start, "PlayButton", {0.5f, 0}, {520, 150}, {0, 110}, kGreen, "Start", 62,
                 ui::call(play, &FlowerWind::Play));

  // --- A won level: the fun fact, then the next-level screen ---
  UiNode overlay = ui::canvas(e, "FlowerOverlay", 20);
  // Built inactive. FlowerWind holds this screen as winScreen and EndLevelScript holds it as
  // nextScreenGO, so both scripts act on the same object.
  UiNode factScreen = overlay.child("FunFactScreen").fill().inactive();
  ui::dimLayer(factScreen, "FunFactDim", palette::kDim);
  UiNode factCard = factScreen.child("FunFactCard").at({0.5f, 0.5f}, {920, 1000});
  ui::card(factCard.object(), 60);
  factCard.child("FunFactBulb").at({0.5f, 1}, {180, 180}, {0, -140}).picture(kBulb);
  text(factCard, "FunFactTitle", {0.5f, 1}, {860, 100}, {0, -300}, "Did you know?", 72, palette::kInk);
  UiNode factPanel = factCard.child("FunFactPanel").at({0.5f, 0.5f}, {820, 380}, {0, -90});
  factPanel.panel(palette::kPaperShade, 36).raycastTarget = false;
  // A general sentence that fits any flower, standing until another is set. FunFactScript receives
  // this label as flowerText.
  UIText& factText = text(factPanel, "FunFactText", {0.5f, 0.5f}, {760, 340}, {0, 0}, "Every flower has a story of its own", 46,
                          palette::kInk, false);
  factText.style.wrap = true;
  ui::pillButton(factCard, "ContinueButton", {0.5f, 0}, {560, 150}, {0, 120}, kGreen, "Continue", 60,
                 ui::call(end, &EndLevelScript::NextScreen));

  // EndLevelScript holds this second screen as nextLevelGO. It is a sibling of the fun-fact
  // screen, not its child, so hiding the one does not hide the other.
  UiNode nextScreen = overlay.child("NextLevelScreen").fill().inactive();
  ui::dimLayer(nextScreen, "NextLevelDim", palette::kDim);
  UiNode nextCard = nextScreen.child("NextLevelCard").at({0.5f, 0.5f}, {920, 1000});
  ui::card(nextCard.object(), 60);
  UiNode completed = nextCard.child("Completed").at({0.5f, 1}, {860, 120}, {0, -120});
  completed.label("Level complete!", 76, palette::kInk, true);
  auto& completedAnim = completed.anim();
  UiNode doneName = nextCard.child("CompletedFlower").at({0.5f, 1}, {860, 90}, {0, -230});
  // The flower's entry can be null, as for a level without a flower of its own; the name then
  // falls back to the general one.
  UIText& doneNameText = doneName.label(info ? info->name : "Wildflower", 56, kGreen, true);
  auto& doneNameAnim = doneName.anim();
  doneNameAnim.addClip(popClip("FlowerNamePop"));
  // Three parallel arrays: index i means the same star in each, and the wiring copies them index
  // by index into EndLevelScript.
  std::array<UIImage*, 3> stars{};
  std::array<AnimationPlayer*, 3> starAnims{};
  std::array<AnimationPlayer*, 3> starBg{};
  for (int i = 0; i < 3; ++i) {
    UiNode slot = nextCard.child("StarSlot" + std::to_string(i + 1)).at({0.5f, 0.5f}, {220, 220},
                                                                          {static_cast<float>(i - 1) * 250, 20});
    // A rounding of 110 is half of the 220 side, which turns the square slot into a disc.
    slot.panel(palette::kPaperShade, 110).raycastTarget = false;
    starBg[static_cast<std::size_t>(i)] = &slot.anim();
    // Slot and star have separate players, so each can pop by itself. The star is the slot's
    // child, so the slot's pop scales it too.
    starBg[static_cast<std::size_t>(i)]->addClip(popClip("StarSlotPop"));
    UiNode s = slot.child("Star" + std::to_string(i + 1)).at({0.5f, 0.5f}, {170, 170});
    UIImage& img = s.picture(kStarPic);
    // An unearned star is a faint grey. EndLevelScript gets white as starColor, and white leaves
    // the emoji in its own colours.
    img.color = Color::rgb(90, 96, 110, 110);
    stars[static_cast<std::size_t>(i)] = &img;
    starAnims[static_cast<std::size_t>(i)] = &s.anim();
    starAnims[static_cast<std::size_t>(i)]->addClip(popClip("StarPop"));
  }
  UiNode confettiNode = nextCard.child("StarConfetti").at({0.5f, 0.5f}, {10, 10}, {0, 20});
  auto& confetti = confettiNode->add<ParticleSystem>(ParticleSystem::Preset::Confetti);
  confetti.settings.burst = 120;
  UIText& totalText = text(nextCard, "StarTotal", {0.5f, 0}, {860, 70}, {0, 300}, "", 44, palette::kInkSoft, false);
  ui::pillButton(nextCard, "NextLevelButton", {0.5f, 0}, {560, 150}, {0, 120}, kGreen, "Next level", 60,
                 ui::call(end, &EndLevelScript::NextLevel));
  // The stars come one by one, as many as petals were kept.
  {
    AnimationClip c("CompletedIn");
    c.uniformScale(Curve::smooth({{0, 0.6f}, {0.25f, 1.1f}, {0.4f, 1}}));
    // The events run long after this function has returned, so they hold Refs and test them
    // instead of keeping plain references.
    const Ref<EndLevelScript> endRef(&end);
    const Ref<FlowerStars> starsRef(&earned);
    // The count is compared when the event fires; at this point it is still 0. With 2 petals kept,
    // the events at 0.5 s and 0.9 s show a star and the one at 1.3 s does nothing.
    c.event(0.5f, [endRef, starsRef] {
      if (endRef.get() && starsRef.get() && starsRef->stars >= 1) endRef->FirstStar();
    });
    c.event(0.9f, [endRef, starsRef] {
      if (endRef.get() && starsRef.get() && starsRef->stars >= 2) endRef->SecondStar();
    });
    c.event(1.3f, [endRef, starsRef] {
      if (endRef.get() && starsRef.get() && starsRef->stars >= 3) endRef->ThirdStar();
    });
    // The scale curve ends at 0.4 s but the last event comes at 1.3 s, so the clip is lengthened
    // to reach past it.
    c.setLength(1.4f);
    completedAnim.addClip(std::move(c));
  }

  // --- Game over ---
  UiNode overScreen = overlay.child("GameOverScreen").fill().inactive();
  auto& overAnim = ui::fading(overScreen, 0);
  UiNode overCard = overScreen.child("GameOverCard").at({0.5f, 0.5f}, {900, 860});
  ui::card(overCard.object(), 60);
  overCard.child("GameOverPicture").at({0.5f, 1}, {220, 220}, {0, -160}).picture(kWilted);
  text(overCard, "GameOverText", {0.5f, 1}, {840, 120}, {0, -350}, "Blown away!", 84, kRed);
  text(overCard, "GameOverHint", {0.5f, 1}, {800, 140}, {0, -480}, "The wind took every petal. Try again!", 46,
       palette::kInkSoft, false)
      .style.wrap = true;
  // Inactive in its own right within an inactive screen: showing the screen does not show the
  // button. GameOverScript gets it separately as restartGO and can bring it in later.
  UiNode restart = overCard.child("Restart").at({0.5f, 0}, {560, 150}, {0, 120}).inactive();
  auto& restartAnim = ui::fading(restart, 0);
  ui::pillButton(restart, "RestartButton", {0.5f, 0.5f}, {560, 150}, {0, 0}, kGreen, "Try again", 60,
                 ui::call(over, &GameOverScript::RestartGame));

  // --- Wiring ---
  end.levelText = &levelText;
  // The scripts were added before these nodes existed, so their fields can be filled only here. A
  // script field that points to a node needs its line in this block.
  end.flowerText = &flowerName;
  end.nextScreenGO = &factScreen.object();
  end.nextLevelGO = &nextScreen.object();
  end.funFactGO = &factPanel.object();
  end.completedAnim = &completedAnim;
  // Despite the field's name, this player pops the flower's name on the next-level card, not the
  // level header at the top.
  end.levelTextAnim = &doneNameAnim;
  for (std::size_t i = 0; i < 3; ++i) {
    end.starBGAnims[i] = starBg[i];
    end.starImgs[i] = stars[i];
    end.starAnims[i] = starAnims[i];
  }
  end.totalText = &totalText;
  end.starColor = Color::rgb(255, 255, 255);
  end.particles = &confetti;
  (void)doneNameText;

  fact.flowerText = &factText;

  over.gameScript = &game;
  over.bgImg = &bgImg;
  over.redColor = Color::rgb(170, 40, 50);
  over.greyColor = Color::rgb(90, 90, 100);
  // This is the whole field, so it covers the flower as well as the gusts, not just the "Wind"
  // node.
  over.windGO = &field.object();
  over.playGO = &start.object();
  over.endScreenGO = &overScreen.object();
  over.restartGO = &restart.object();
  over.levelTextAnim = &levelAnim;
  over.progressAnim = &progressAnim;
  over.windProgressAnim = &windProgressAnim;
  over.endScreenAnim = &overAnim;
  over.restartAnim = &restartAnim;

  for (std::size_t i = 0; i < petalImgs.size(); ++i) play.petalImgs[i] = petalImgs[i];
  play.flowerGO = &stem.object();
  play.windProgress = &bar;
  play.playGO = &start.object();
  play.flowerAnim = &flowerAnim;
  play.audioSource = &audio;
  // The same looping source that GameScript received above, so both scripts control one wind
  // sound.
  play.windSource = &wind;
  play.popClip = AudioClips::get("pop");
  play.hurtClip = AudioClips::get("thud");
  play.winClip = AudioClips::get("success");
  play.gameOver = &over;
  play.winScreen = &factScreen.object();
  play.funFact = &fact;
  // Petals turn into stars one for one. The number has to be stored before the "CompletedIn" clip
  // reaches its first event at 0.5 s, or that event finds 0 and shows no star.
  play.onWon = [s = Ref<FlowerStars>(&earned)](int petals) {
    if (FlowerStars* f = s.get()) f->stars = petals;
  };
}

// Hands botmatch::build the mode's name, its save file, its title card, a step that prepares the
// save and the function that builds the scene.
Build flowerBuild() {
  return botmatch::build(
      "flower", "outwit-flower.db",
      {"Flower Wind", "Twenty flowers, one wind", "\xF0\x9F\x8C\xB7", Color::rgb(52, 120, 90)},
      // The levels count from 1: a fresh save starts at the first flower.
      [](Store& s) {
        // Only a value below 1 is replaced, so a saved level such as 7 is kept. Left at 0, the
        // level would match no entry of the flower table.
        if (s.getInt(flower::kLevel) < 1) s.setInt(flower::kLevel, 1);
      },
      buildFlowerScene);
}

}  // namespace outwit::content
