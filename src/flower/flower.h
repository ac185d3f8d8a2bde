#pragma once
// The flower mode: twenty levels named after flowers. The wind blows gusts at the level's
// flower; a tap blows a gust away, a gust that reaches the flower tears a petal off. Keep a
// petal until the wind dies down and the level is won (a star a petal left), with a fun fact
// about the flower; lose all three and it is game over.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "botmatch/match.h"
#include "platform/anim/player.h"
#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/render/effects.h"
#include "platform/ui/widgets.h"

namespace outwit {

class Store;

namespace flower {

inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kLevelAdd = "LevelAdd";
inline constexpr std::string_view kColor = "Color";
inline constexpr int kLevels = 20;
inline constexpr int kColors = 10;  // "Color" runs 0 to 9 in this mode

struct Flower {
  const char* name;
  const char* fact;
};
// The flowers of levels 1 to 20.
extern const std::array<Flower, kLevels> kFlowers;
// The flower of a level, or null outside 1 to 20.
const Flower* flowerOf(int level);

// The best stars won on each flower, kept per level ("FlowerStars1" to "FlowerStars20").
inline constexpr int kMaxStars = 3 * kLevels;
std::string starsKey(int level);
// Keeps `stars` for `level` when it beats the record (levels 1 to 20, 1 to 3 stars).
void recordStars(Store& store, int level, int stars);
// The records of the twenty flowers added up; a value no rating has counts nothing.
int starTotal(const Store& store);

}  // namespace flower

// The level-complete screens: the fun fact first, then the next-level screen with the stars.
class EndLevelScript : public Component {
 public:
  Ref<UIText> levelText, flowerText;
  Ref<UIText> totalText;  // the stars of all flowers so far, on the next-level screen
  Ref<GameObject> nextScreenGO, nextLevelGO, funFactGO;
  Ref<AnimationPlayer> completedAnim, levelTextAnim;
  std::array<Ref<AnimationPlayer>, 3> starBGAnims;
  std::array<Ref<UIImage>, 3> starImgs;
  std::array<Ref<AnimationPlayer>, 3> starAnims;
  Color starColor{1, 0.8f, 0.15f, 1};
  Ref<ParticleSystem> particles;
  bool useOnce = false, useOnce2 = false;

  void onFirstActive() override;
  void NextLevel();
  void NextScreen();
  void FirstStar() { star(0); }
  void SecondStar() { star(1); }
  void ThirdStar() { star(2); }

 private:
  void star(int i);
};

class FunFactScript : public Component {
 public:
  Ref<UIText> flowerText;
  void CheckFlower();
};

class GameOverScript : public Component {
 public:
  Ref<GameScript> gameScript;
  Ref<UIImage> bgImg;
  Color redColor{0.85f, 0.2f, 0.2f, 1}, greyColor{0.5f, 0.5f, 0.5f, 1};
  Ref<GameObject> windGO, playGO, endScreenGO, restartGO;
  Ref<AnimationPlayer> levelTextAnim, progressAnim, windProgressAnim, endScreenAnim, restartAnim;

  void GameOver();
  void RestartGame();

 private:
  Sequence GameOverEnum();
};

// The wind of a flower level: gusts from both sides at the flower, faster and more often the
// higher the level; the level is won when the wind dies down with a petal left.
class FlowerWind : public Component {
 public:
  static constexpr int kPetals = 3;
  static constexpr float kLevelLength = 20;  // seconds of wind
  static constexpr float kReach = 130;       // a gust this close to the flower's middle reaches it

  std::array<Ref<GameObject>, 6> gusts;      // the pooled gusts (buttons), inactive until blown
  Ref<GameObject> flowerGO;                  // the flower in the middle of the screen
  std::array<Ref<UIImage>, kPetals> petalImgs;
  Ref<Slider> windProgress;                  // how much of the wind is over
  Ref<GameObject> playGO;                    // the start card
  Ref<AnimationPlayer> flowerAnim;           // "FlowerShake" when a petal goes
  Ref<AudioSource> audioSource;              // one-shots
  Ref<AudioSource> windSource;               // the wind itself (loops while it blows)
  ClipPtr popClip, hurtClip, winClip;
  Ref<GameOverScript> gameOver;
  Ref<GameObject> winScreen;                 // the fun-fact screen, shown on a win
  Ref<FunFactScript> funFact;
  std::function<void(int)> onWon;            // with the stars earned

  int level = 1;
  int petals = kPetals;
  bool running = false;
  float elapsed = 0;

  // Seconds between two gusts and their speed (pixels a second) at `level`.
  static float gustInterval(int level);
  static float gustSpeed(int level);

  void onFirstActive() override;
  void onFrame() override;
  // The start card's button: the wind starts.
  void Play();
  // A tapped gust blows away.
  void BlowAway(int gust);

 private:
  struct Gust {
    float x = 0, y = 0, dir = 1;
    bool live = false;
  };
  std::array<Gust, 6> state_{};
  float nextGust_ = 0;
  void spawn();
  void hit(int gust);
  void win();
};

}  // namespace outwit
