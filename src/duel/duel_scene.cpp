// The quiz duel: a title screen with the record, a fake search for an online player, a 45-second
// match of picture questions against the bot, and the result.
#include "duel/duel_scene.h"

#include <array>
#include <string>

#include "botmatch/match.h"
#include "botmatch/match_screens.h"
#include "botmatch/quiz_pictures.h"
#include "botmatch/startup.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "platform/store/store.h"
#include "shared/feedback.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"

namespace outwit::content {

using ui::UiNode;

namespace {

using namespace botmatch::look;

constexpr const char* kPointDown = "\xF0\x9F\x91\x87";
constexpr const char* kSwords = "\xE2\x9A\x94\xEF\xB8\x8F";

const Color kInk = palette::kInk;

// The bot's side of each question: it answers after the player, right three times in four, and
// its pick shows on the button it chose.
class DuelBotAnswers : public Component {
 public:
  Ref<GuessBotScoreScript> botScore;
  std::array<Ref<GameObject>, 2> pickBadge;  // the bot's face on the left / right button
  std::array<Ref<UIImage>, 2> pickRing;
  // Runs from the loop's onReveal. The draw is 0 to 3 and only 3 is a miss. The right button is 0
  // for left and 1 for right, so 1 minus it is the wrong one: with the right answer at 1, a miss
  // gives pick 0, and the left badge shows with a red ring.
  void Answer() {
    const bool right = engine().random().range(0, 4) < 3;
    const int pick = right ? ActivateObjects::correctButtonInt.get() : 1 - ActivateObjects::correctButtonInt.get();
    for (int i = 0; i < 2; ++i) {
      if (GameObject* b = pickBadge[static_cast<std::size_t>(i)].get()) b->setActive(i == pick);
      // Both rings take the colour, but only the picked badge is active, so just one of them is
      // seen.
      if (UIImage* r = pickRing[static_cast<std::size_t>(i)].get()) r->color = right ? kGreen : kRed;
    }
    if (right) {
      if (GuessBotScoreScript* s = botScore.get()) s->AddScore();
    }
  }
  // Hides both badges whichever was picked; the cycle's end calls it so that the last pick does
  // not stay on the next question's buttons.
  void Clear() {
    for (auto& b : pickBadge) {
      if (GameObject* o = b.get()) o->setActive(false);
    }
  }
};

}  // namespace

void buildDuelScene(Engine& e) {
  using botmatch::pulseClip;
  using botmatch::text;
  e.facility<RenderFacility>();

  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.setPosition({0, 0, -10});
  auto& cam = camObj.add<Camera>();
  cam.background = botmatch::matchBackground(e.store());

  GameObject& audioObj = e.createObject("DuelAudio");
  auto& audio = audioObj.add<AudioSource>();

  // --- Components, in creation order: the match's timer runs before the answer bars ---
  GameObject& controller = e.createObject("GameScript");
  auto [game, playerScore, botScore, names, endBook, spawner, options, arrow] = botmatch::addMatchComponents(controller);
  // The loop and the bot's answers are added to the same object after the match components, which
  // keeps the timer ahead of them in creation order.
  auto& loop = controller.add<ActivateObjects>();
  auto& botAnswers = controller.add<DuelBotAnswers>();
  game.RemoveTutorial();

  // --- HUD of the match (hidden on the title screen) ---
  UiNode match = botmatch::matchRoot(e);
  // A faint, large echo of the picture behind everything of the match.
  UiNode echo = match.child("ItemEcho").at({0.5f, 0.5f}, {1000, 1000}, {0, 290});
  UIImage& echoImg = echo.picture("");
  echoImg.tint = {1, 1, 1, 0.12f};
  const botmatch::PlayersBar players = botmatch::playersBar(match);
  const botmatch::TimerBar timer = botmatch::timerBar(match);
  const botmatch::QuestionCard card = botmatch::questionCard(match, {0, 270}, {760, 640}, 380, 80);  // clear of the timer bar above

  // The hint arrow and the answer buttons.
  UiNode hint = match.child("PickHint").at({0.5f, 0.5f}, {700, 110}, {0, -120}).inactive();
  hint.child("PickHintArrow").at({0, 0.5f}, {100, 100}, {60, 0}).picture(kPointDown);
  text(hint, "PickHintText", {0.5f, 0.5f}, {560, 90}, {50, 0}, "Pick its name!", 56, palette::kWhite);

  std::array<UIImage*, 2> buttonImg{};
  std::array<UIText*, 2> buttonText{};
  std::array<AnimationPlayer*, 2> buttonAnim{};
  std::array<Button*, 2> buttons{};
  // Index 0 is the left button and 1 the right one, here and in every array filled below;
  // correctButtonInt uses the same numbering, so the two must not be swapped. The centres lie 524
  // apart and a button is 470 wide, which leaves a gap of 54 between them.
  for (int i = 0; i < 2; ++i) {
    const std::string side = i == 0 ? "Left" : "Right";
    UiNode b = match.child("Answer" + side).at({0.5f, 0}, {470, 300}, {i == 0 ? -262.0f : 262.0f, 560});
    UIImage& img = b.panel(kBlue, 50);
    img.borderWidth = 8;
    img.borderColor = Color::rgb(255, 255, 255, 200);
    Button& button = b.button(i == 0 ? ui::call(loop, &ActivateObjects::Button01) : ui::call(loop, &ActivateObjects::Button02));
    // The button cannot be pressed until something enables it, and the white disabled tint keeps
    // its own colours meanwhile, so it does not look greyed out.
    button.interactable = false;
    button.disabledTint = {1, 1, 1, 1};
    UIText& t = text(b, "Answer" + side + "Text", {0.5f, 0.5f}, {430, 260}, {0, 0}, "", 64, palette::kWhite);
    t.style.wrap = true;
    auto& a = b.anim();
    a.addClip(pulseClip("ScaleButtonUp001", 0.9f, 1.06f, 0.3f));
    a.addClip(pulseClip("ScaleButtonDown001", 1, 0.94f, 0.25f));
    // The badge is a child of the answer button and sits on its top right corner, so it moves and
    // scales along with the button.
    UiNode badge = b.child("BotPick" + side).at({1, 1}, {120, 120}, {-20, -10}).inactive();
    UIImage& ring = badge.panel(kGreen, 60);
    // The ring lies over part of the button, so it must not catch the taps meant for the button
    // underneath.
    ring.raycastTarget = false;
    badge.child("BotPickFace").at({0.5f, 0.5f}, {90, 90}).picture(kRobot);
    botAnswers.pickBadge[static_cast<std::size_t>(i)] = &badge.object();
    botAnswers.pickRing[static_cast<std::size_t>(i)] = &ring;
    buttonImg[static_cast<std::size_t>(i)] = &img;
    buttonText[static_cast<std::size_t>(i)] = &t;
    buttonAnim[static_cast<std::size_t>(i)] = &a;
    buttons[static_cast<std::size_t>(i)] = &button;
  }
  UiNode orText = match.child("OrText").at({0.5f, 0}, {120, 90}, {0, 560});
  orText.label("or", 56, palette::kWhite, true);
  auto& orAnim = fading(orText, 0);
  UiNode confettiObj = match.child("Confetti").at({0.5f, 0}, {10, 10}, {0, 700});
  auto& confetti = confettiObj->add<ParticleSystem>(ParticleSystem::Preset::Confetti);
  confetti.settings.burst = 60;

  // --- Title screen, search, time up and the end screen ---
  const botmatch::TitleScreen title =
      botmatch::titleScreen(e, game, audio, {"Quiz Duel", "Name more pictures than your rival in 45 seconds", kSwords});
  const botmatch::ResultScreen result = botmatch::resultScreen(e, game);

  // --- Wiring ---
  botmatch::wireMatch({game, playerScore, botScore, names, endBook}, match, players, timer, title, result);
  // The slots are fixed positions that the match script reads, not a list to append to: the
  // confetti goes in slot 7, and slots 4 to 6 are not assigned in this function.
  game.deactivateGO[0] = &hint.object();
  game.deactivateGO[1] = &buttons[0]->object();
  game.deactivateGO[2] = &buttons[1]->object();
  game.deactivateGO[3] = &orText.object();
  game.deactivateGO[7] = &confettiObj.object();
  game.cubeGO = &card.card.object();
  game.spawnScript = &spawner;
  game.orTextAnim = &orAnim;
  // The question loop starts with the match and not with the scene, as the title screen and the
  // search come first.
  game.onMatchBegin = ui::call(loop, &ActivateObjects::StartLoop);

  botmatch::askOn(spawner, card);
  spawner.mat2 = &echoImg;
  spawner.guessObjs = {players.thinking[0], players.thinking[1]};
  spawner.arrowScript = &arrow;
  spawner.checkButtonsScript = &options;
  // The callback outlives this function, so it holds a Ref and checks it instead of keeping a
  // reference to a local name. The texts are placed from the loop's right button, so the item's
  // name and the button that counts as right agree.
  spawner.onSpawned = [labels = Ref<CheckButtonTexts>(&options)] {
    // The right item goes on the side of the loop's right button.
    if (CheckButtonTexts* c = labels.get()) {
      if (ActivateObjects::correctButtonInt == 0) {
        c->CorrectItemLeft();
      } else {
        c->CorrectItemRight();
      }
    }
  };
  options.buttonText01 = buttonText[0];
  options.buttonText02 = buttonText[1];
  arrow.arrowGO = &hint.object();

  // Left comes first in both arrays, matching buttonImg01, buttonText01 and Button01 for the left
  // side and the 02 names for the right.
  loop.buttons = {buttons[0], buttons[1]};
  loop.buttonAnims = {buttonAnim[0], buttonAnim[1]};
  loop.buttonImg01 = buttonImg[0];
  loop.buttonImg02 = buttonImg[1];
  loop.buttonText01 = buttonText[0];
  loop.buttonText02 = buttonText[1];
  loop.orangeColor = kOrange;
  loop.blackColor = kInk;
  loop.greenColor = kGreen;
  loop.blueColor = kBlue;
  loop.redColor = kRed;
  loop.scoreScript = &playerScore;
  loop.smallConfettiParticles = &confetti;
  // Two different bars: slider is the time bar on the question card, gameSlider the one for the
  // whole match.
  loop.slider = card.questionBar;
  loop.gameSlider = timer.slider;
  loop.audioSource = &audio;
  loop.clips = {AudioClips::get("click"), AudioClips::get("success"), AudioClips::get("fail")};
  loop.onReveal = ui::call(botAnswers, &DuelBotAnswers::Answer);
  // The old badges are cleared before the spawner selects the next question, so the bot's last
  // pick is never shown against new answers.
  loop.onCycleEnd = [sp = Ref<Spawner>(&spawner), bot = Ref<DuelBotAnswers>(&botAnswers)] {
    if (DuelBotAnswers* b = bot.get()) b->Clear();
    if (Spawner* s = sp.get()) s->SelectAnswer();
  };
  // Without this reference Answer() still shows the bot's pick but adds no score.
  botAnswers.botScore = &botScore;
}

// The scene function is handed over uncalled, for the build to run when the duel scene is loaded.
// The duel names its own store file.
Build duelBuild() {
  return botmatch::build("duel", "outwit-duel.db",
                         {"Quiz Duel", "Name the picture before your rival does", "\xE2\x9A\x94\xEF\xB8\x8F",
                          Color::rgb(38, 50, 110)},
                         {}, buildDuelScene);
}

}  // namespace outwit::content
