#pragma once
// The bot match: its controller (title, search, 45-second timer, result), the opponent's set-up,
// the name roulette, the two score counters, the end screen's bookkeeping; and the quiz it is
// played with (the question picker, the option texts, the two-button answer loop, the hint
// arrow). The duel's scene wires them; the flower mode uses the controller's flags and its wind
// sound fade.
//
// Bindings the scene makes (std::function fields, empty: nothing happens):
//   GameScript::onMatchBegin     right before the first question is picked (the duel starts the
//                                answer loop here, so the loop's right button is drawn first)
//   Spawner::onSpawned           after a question is picked (the duel labels the options here,
//                                the right item on the side of the loop's right button)
//   ActivateObjects::onReveal    when the answers are revealed (the duel lets the bot answer)
//   ActivateObjects::onCycleEnd  after a cycle is cleared (the duel asks for the next question)
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "botmatch/flags.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/render/effects.h"
#include "platform/ui/widgets.h"

namespace outwit {

class SelectBotNames;
class Spawner;
class LevelCompleteEndScreen;

namespace botmatch {

// Settings keys of the bot match.
inline constexpr std::string_view kWin = "Win";
inline constexpr std::string_view kLoss = "Loss";
inline constexpr std::string_view kBestScore = "BestScore";
inline constexpr std::string_view kBotName = "Bot Name";
inline constexpr std::string_view kPlayerName = "Player Name";
inline constexpr std::string_view kColor = "Color";
inline constexpr std::string_view kBGSprite = "BGSprite";
inline constexpr int kMatchColors = 8;    // "Color" runs 0 to 7 in the bot match
inline constexpr int kBackgrounds = 12;   // "BGSprite" runs 0 to 11

// The 30 bot names and the 17 entries of the name roulette (13 names, a "?" after every three
// or four).
extern const std::array<const char*, 30> kBotNames;
extern const std::array<const char*, 17> kRouletteCycle;

// One quiz item: the right name and the two decoys (with the right item on the left / right).
struct QuizItem {
  const char* right;
  const char* decoyLeftRight;  // shown on the right while the right item is on the left
  const char* decoyRightRight; // shown on the left while the right item is on the right
};
extern const std::array<QuizItem, 30> kQuizItems;

// "Color" or "BGSprite" one on, back to 0 at `wrap`; a stored value out of range starts over.
int nextWrapped(int value, int wrap);

// Has a press on a button that takes no press now (an answer before its window opens) heard, a
// soft click from `owner`'s object, until `owner` goes; stopAnsweringRefusedPresses at its end.
void answerRefusedPresses(Component& owner);
void stopAnsweringRefusedPresses(Engine& e);

}  // namespace botmatch

// A touch on the field beside everything else, while `playing` says the round runs: a soft click
// and a light pulse, so no touch of a round is met with silence.
class FieldTouch : public Component {
 public:
  std::function<bool()> playing;
  Ref<AudioSource> source;
  void onPointerDown(const PointerEvent& e) override;
};

namespace botmatch {

}  // namespace botmatch

// Fades a source out over `fadeTime` and stops it (volume back) once no finger is down.
Sequence FadeOutSource(Ref<AudioSource> audioSource, float fadeTime);

// The match controller.
class GameScript : public Component, public GameScriptFlags {
 public:
  static constexpr float kMatchLength = 450;  // the bar's start: 45 s at 10 a second

  Ref<UIText> winText, lossText;
  Ref<Slider> gameSlider;
  float gameSliderValue = kMatchLength;
  Ref<AnimationPlayer> progressEndAnim;
  Ref<UIImage> progImg;
  Color redColor{0.85f, 0.2f, 0.2f, 1};
  Ref<UIText> victoryText;
  Ref<UIText> firstPlaceName, firstPlaceScore, secondPlaceName, secondPlaceScore;
  Color blueColor{0.2f, 0.4f, 0.9f, 1};
  Ref<GameObject> trophyGO, timeUpGO;
  std::array<Ref<GameObject>, 2> planeGO;
  std::array<Ref<GameObject>, 9> deactivateGO;
  Ref<AnimationPlayer> worldGameAnim, gameTimerAnim;
  std::array<Ref<AnimationPlayer>, 2> bestScoreAnim, scoreAnim;
  Ref<UIText> scoreText;
  std::array<Ref<GameObject>, 2> mainMenuGO;
  Ref<AnimationPlayer> optionsAnim, levelsAnim, tapTextAnim;
  Ref<GameObject> levelsGO, optionsGO;
  Ref<AnimationPlayer> worldUIAnim;
  Ref<GameObject> earthMatchmakingGO;
  std::array<Ref<GameObject>, 2> playersGO;
  Ref<GameObject> readyGO;
  Ref<GameObject> cubeGO;
  std::array<Ref<GameObject>, 2> botGO;
  Ref<SelectBotNames> matchmakingBotScript;
  Ref<Spawner> spawnScript;
  Ref<AnimationPlayer> progressAnim, progressAnim2, orTextAnim;
  Ref<AnimationPlayer> camAnim, proximityAnim, proximityBotAnim;
  Ref<GameObject> endScreenGO;
  Ref<AnimationPlayer> endScreenAnim;
  Ref<LevelCompleteEndScreen> levelScript;
  Ref<AudioSource> windSource;
  Ref<GameObject> tutorialScreenGO, tutorialBarGO;
  bool useOnce = false, useOnce3 = false;

  std::function<void()> onMatchBegin;

  void onFirstActive() override;
  void onDestroy() override;
  void onFrame() override;

  void PointerDown();
  void PointerUp();
  void RestartGame();
  void CanPlay() { cantPlay = false; }
  void RemoveTutorial();
  void FadeOutWindSFX();
  void LevelComplete();
  void NextRound() {}

 private:
  Sequence MenuFadeOut();
  Sequence Search();
  Sequence EndScreen();
  void setText(const Ref<UIText>& t, std::string s, const Color* c = nullptr);
};

// The opponent: a random flag and name, shown when the match begins.
class SelectBotNames : public Component {
 public:
  std::vector<Ref<UIImage>> botMats;       // element 0 shows the bot's flag
  std::array<std::string, 9> flagSprites;  // the nine flags (emoji)
  std::string blackTex;                    // before the draw: no flag
  Ref<UIText> nameBotText01, nameBotTextMatch01;
  Ref<GameObject> scaledCanvas, worldCanvas, joystickCanvas;
  std::array<Ref<GameObject>, 2> gamePlayer;
  Ref<AnimationPlayer> worldCanvasAnim;
  std::array<Ref<GameObject>, 3> VSGO;
  Ref<class GuessScoreScript> playerScoreScript;
  Ref<class GuessBotScoreScript> botScript;
  int randomInt1 = 0, randomBotInt01 = 0, lastInt = 0;

  void onFirstActive() override;
  void ShowInGameStuff();
  void SetNames();
};

// The name roulette of the search.
class CycleText : public Component {
 public:
  Ref<UIText> botText;
  void onFirstActive() override;

 private:
  Sequence Cycle();
};

class GuessScoreScript : public Component {
 public:
  static inline ClassFlag<int> score{0};
  Ref<UIText> scoreText;
  Ref<AnimationPlayer> playerAnim;
  void StartScore();
  void AddScore();
};

class GuessBotScoreScript : public Component {
 public:
  static inline ClassFlag<int> score{0};
  Ref<UIText> scoreText;
  Ref<AnimationPlayer> playerAnim;
  void StartScore();
  void AddScore();
};

// The end screen's bookkeeping: colour theme, background and the last score.
class LevelCompleteEndScreen : public Component {
 public:
  static inline ClassFlag<int> lastScore{0};
  static inline ClassFlag<bool> firstRoundOver{false};
  void ShowEndScreen();
  void Restart() {}
};

// Shows the stored player name.
class DisplayName : public Component {
 public:
  Ref<UIText> txt;
  std::string value;
  void onFirstActive() override;
};

class RandomSelectBots : public Component {};

// --- The quiz ---

// The hint arrow, shown once: 1 s on, 0.1 s off, 0.1 s on.
class ShowArrowOnce : public Component {
 public:
  Ref<GameObject> arrowGO;
  bool useOnce = false;
  void Activate();

 private:
  Sequence Blink();
};

// The option texts of the current item.
class CheckButtonTexts : public Component {
 public:
  static inline ClassFlag<bool> useOnce{false};  // a question is in progress
  Ref<UIText> buttonText01, buttonText02;
  void CorrectItemLeft();
  void CorrectItemRight();
  void CheckText() {}
};

// The question picker.
class Spawner : public Component, public SpawnerFlags {
 public:
  std::array<std::string, 30> tex;               // the item pictures (emoji)
  std::array<Ref<GameObject>, 30> texObjs;       // drawn pictures of items no emoji shows
  std::string tex00;                             // before the first question
  Ref<UIImage> mat, mat2;                        // the two surfaces that show the picture
  Ref<AnimationPlayer> cubeDottedAnim;
  std::array<Ref<GameObject>, 2> guessObjs;
  Ref<ShowArrowOnce> arrowScript;
  Ref<CheckButtonTexts> checkButtonsScript;
  Ref<AnimationPlayer> camAnim, proximityAnim, proximityBotAnim;
  std::array<Ref<Component>, 2> boxCol;          // the pads' colliders
  std::array<Ref<GameObject>, 2> meshRend;       // the pads' looks
  std::array<Ref<GameObject>, 2> textGO;
  std::array<Ref<UIText>, 2> optionText;
  std::array<Ref<AnimationPlayer>, 2> dottedLinesAnim;
  std::array<Ref<GameObject>, 2> checkmark, x;
  Ref<UIText> countdownText;
  Ref<GameObject> orTextGO;
  Color blackColor{0.1f, 0.1f, 0.1f, 1};
  Ref<GameObject> playerTrans, botTrans;
  Ref<GameObject> playerRend, botRend;
  std::array<Ref<GameObject>, 2> playerGOs;
  std::vector<Ref<GameObject>> planeRend;
  Ref<GameObject> drawGO;
  int lastInt = -1;
  int spawnInt = 0;

  std::function<void()> onSpawned;

  void onCreate() override;
  void Spawn();
  void SetImage();
  void SelectAnswer();

 private:
  Sequence Reveal();
  Sequence NextQuestion();
  Sequence ResetFigures();
  void showPicture(const std::string& picture, int item);
};

// The two-button answer loop.
class ActivateObjects : public Component {
 public:
  static inline ClassFlag<int> correctButtonInt{0};
  std::array<Ref<Button>, 2> buttons;
  std::array<Ref<AnimationPlayer>, 2> buttonAnims;
  Ref<UIImage> buttonImg01, buttonImg02, buttonImg03, buttonImg04;
  Ref<UIText> buttonText01, buttonText02, buttonText03, buttonText04;
  Color orangeColor{1, 0.6f, 0.1f, 1}, whiteColor{1, 1, 1, 1}, blackColor{0.1f, 0.1f, 0.1f, 1};
  Color greenColor{0.2f, 0.7f, 0.3f, 1}, blueColor{0.2f, 0.4f, 0.9f, 1}, redColor{0.85f, 0.2f, 0.2f, 1};
  Ref<GuessScoreScript> scoreScript;
  Ref<ParticleSystem> smallConfettiParticles;
  Ref<Slider> slider;
  float sliderValue = 80;
  Ref<Slider> gameSlider;
  float gameSliderValue = GameScript::kMatchLength;
  int timeScaleInt = 10;
  bool useOnce = false, clickedButton01 = false, clickedButton02 = false, guessedCorrectBool = false;
  int objInt1 = 0;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clips;  // 0: pick, 1: right, 2: wrong

  std::function<void()> onReveal;
  std::function<void()> onCycleEnd;

  void onFrame() override;
  void StartLoop();
  void Button01() { press(0); }
  void Button02() { press(1); }
  void ResetStuff();
  // The answer window is open (the buttons take a pick).
  bool windowOpen() const { return windowOpen_; }

 private:
  Sequence Loop();
  void press(int button);
  void reveal(int button);
  bool loopRunning_ = false;
  bool windowOpen_ = false;
};

}  // namespace outwit
