#pragma once
// The rider quiz: a fake online matchmaking that fills a lobby with bots in two waves, a 3-2-1
// countdown, then a 45-second race of picture questions in which each of three bots scores on a
// timer of its own and the player's rider moves on with every right answer.
#include <array>
#include <functional>
#include <string>

#include "botmatch/match.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/ui/widgets.h"

namespace outwit {

// The matchmaking intro.
class AIStartFunctions : public Component {
 public:
  static inline ClassFlag<bool> matchmakingBool{false};  // the lobby is full (nothing reads it)

  std::array<Color, 7> botPlayerColors{}, botVehicleColors{};
  Ref<UIImage> botPlayerMat, botPlayerMat2, botPlayerMat3, botPlayerMat4;
  Ref<UIImage> botVehicleMat, botVehicleMat2, botVehicleMat3, botVehicleMat4;
  Ref<UIImage> botHelm01, botHelm02, botHelm03, botHelm04;
  Ref<UIImage> mat;
  Color whiteColor{1, 1, 1, 1}, thisColor{0.3f, 0.4f, 0.9f, 1};
  Ref<AnimationPlayer> bgAnim;
  Ref<GameObject> wholeMatchmakingGO;
  Ref<AnimationPlayer> canvasAnim;
  Ref<UIText> findingPlayersText;
  Ref<Slider> slider;
  int randomSliderInt = 0;
  Ref<GameObject> playerGO01, botGO01, botGO02, botGO03, botGO04;
  Ref<GameObject> bot1FillGO, bot2FillGO, bot3FillGO, bot4FillGO;
  Ref<AnimationPlayer> bikeAnim001, bikeAnim002, bikeAnim003, bikeAnim004, bikeAnim005;
  Ref<GameObject> readyGO;
  Ref<GameObject> threeGO, twoGO, oneGO, startGO;
  Ref<GameObject> botMatchGO001, botMatchGO002, botMatchGO003, botMatchGO004;
  Ref<AnimationPlayer> botNameAnim01, botNameAnim02, botNameAnim03, botNameAnim04, progressBarAnim;
  Ref<AudioSource> audioSource;
  std::array<ClipPtr, 4> sounds{};  // 0 join, 1 lobby full, 2 tick, 3 start
  bool useOnce = false;
  int randomBotColor001 = 0, randomBotColor002 = 20, lastInt = 0;

  // Called when the countdown shows "start" (the scene begins the race here).
  std::function<void()> onStart;

  void onCreate() override;
  void StartMatchmaking();
  void SelectRandomColorsBot01();
  void SelectRandomColorsBot02();

 private:
  Sequence SearchText();
  Sequence Progress();
  void sound(int i, float volume);
  void colour(int palette, UIImage* rider, UIImage* vehicle, UIImage* helm);
  int drawOtherThan(int other);
};

// The three bots' simulated scores.
class BotScoreEmojiBehavior : public Component {
 public:
  static inline ClassFlag<int> bot1Score{0};
  static inline ClassFlag<int> bot2Score{0};
  static inline ClassFlag<int> bot3Score{0};
  Ref<UIText> botText1, botText2, botText3;
  int waitInt1 = 0, waitInt2 = 0, waitInt3 = 0;
  int randomGuessInt1 = 0, randomGuessInt2 = 0, randomGuessInt3 = 0;

  void Bot1Script();
  void Bot2Script();
  void Bot3Script();

 private:
  Sequence BotEnum(int bot);
};

// The race after the intro: the 45-second timer, the riders moved by their scores, the placing.
class RiderRace : public Component {
 public:
  static constexpr float kRaceLength = 45;
  Ref<Slider> timerBar;
  std::array<Ref<GameObject>, 4> riders;  // you, bot 1, bot 2, bot 3
  std::array<std::string, 4> names;
  float laneStart = -230, laneStep = 70, laneEnd = 360;  // after the rider's name, up to the flag
  Ref<GameObject> resultGO;
  std::array<Ref<UIText>, 4> placeNames, placeScores;
  Ref<UIText> placeText;
  Ref<GameObject> firstPlaceGO;
  Ref<AudioSource> audioSource;
  ClipPtr endClip;
  float remaining = kRaceLength;
  bool running = false;

  // The scores of you and bots 1 to 3.
  static std::array<int, 4> scores();
  // Your place (1 to 4) for those scores: one more than the riders strictly ahead of you.
  static int placeOf(const std::array<int, 4>& s);

  void onCreate() override;
  void onFirstActive() override { botmatch::answerRefusedPresses(*this); }
  void onDestroy() override { botmatch::stopAnsweringRefusedPresses(engine()); }
  void Begin();
  void onFrame() override;
  void PlayAgain();

 private:
  Sequence ShowResult();
  void finish();
};

}  // namespace outwit
