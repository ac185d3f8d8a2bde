#pragma once
// The screens every form of the quiz duel shows, built once here for all of them: the title
// screen with the record and the fake search, the players' bar and the timer of the match, the
// question card with its picture, "Time's up!" and the end screen with the result table. Each
// builder returns the parts a scene still wires; wireMatch() wires what all forms wire alike
// (GameScript's title, search, timer and result fields, the opponent's set-up, the two scores).
//
// Object names are the duel's (replays and tests rely on them): TapToPlay, WinText, LossText,
// BestScore, LastScore, SearchingText, RouletteName, Ready, PlayersBar, PlayerScore, BotName,
// BotScore, Timer, QuestionCard, ItemPicture, QuestionBar, TimeUp, EndScreen, Trophy,
// VictoryText, FirstPlaceName/Score, SecondPlaceName/Score, PlayAgainButton.
#include <array>
#include <string>

#include "botmatch/match.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "shared/ui_kit.h"

namespace outwit::botmatch {

// The colours of the match: the player is blue, the bot red.
namespace look {
inline const Color kBlue = Color::rgb(47, 98, 222);
inline const Color kRed = Color::rgb(214, 52, 60);
inline const Color kGreen = Color::rgb(36, 150, 72);
inline const Color kOrange = Color::rgb(255, 170, 40);
inline constexpr const char* kPlayerFace = "\xF0\x9F\x98\x8E";
inline constexpr const char* kRobot = "\xF0\x9F\xA4\x96";
inline constexpr const char* kThinking = "\xF0\x9F\xA4\x94";
}  // namespace look

// The nine flags a bot plays under.
extern const std::array<std::string, 9> kFlags;

// The background of the match this save is at ("BGSprite").
Color matchBackground(Store& store);

// The match's components on its controller, in the order they run: the timer first (so it ends
// the match before any answer bar can), the scores, the bot's name, the record, the quiz. A mode
// adds its own way of answering after them.
struct MatchComponents {
  GameScript& game;
  GuessScoreScript& playerScore;
  GuessBotScoreScript& botScore;
  SelectBotNames& names;
  LevelCompleteEndScreen& endBook;
  Spawner& spawner;
  CheckButtonTexts& options;
  ShowArrowOnce& arrow;
};
MatchComponents addMatchComponents(GameObject& controller);

// A scale pulse from `from` over `peak` back to 1 in `length` seconds.
AnimationClip pulseClip(const std::string& name, float from, float peak, float length);

// A bold (or plain) text on a rectangle of its own.
UIText& text(ui::UiNode parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, const std::string& words,
             float textSize, Color c, bool bold = true);

// A bar that runs down: a dark track and a fill the slider stretches.
Slider& bar(ui::UiNode parent, const std::string& name, Vec2 pos, Vec2 size, Color fill, float max, UIImage** fillImg);

// The canvas of the match and its root ("Match"), hidden until the match begins.
ui::UiNode matchRoot(Engine& e);

// The players across the top: you, "VS", the bot with its flag; a thinking face over each.
struct PlayersBar {
  ui::UiNode bar, you, botCard, vs;
  UIText* youScore = nullptr;
  UIText* botName = nullptr;
  UIText* botScore = nullptr;
  UIImage* flag = nullptr;
  std::array<GameObject*, 2> thinking{};
};
PlayersBar playersBar(ui::UiNode match);

// The match timer under the players' bar.
struct TimerBar {
  ui::UiNode node;
  AnimationPlayer* fade = nullptr;
  AnimationPlayer* warn = nullptr;  // "ScaleCanvas001", the low-time pulse
  Slider* slider = nullptr;
  UIImage* fill = nullptr;
};
TimerBar timerBar(ui::UiNode match);

// The question card: "What is this?", the item's picture (drawn items 5 to 7 included) and a
// bar for the question's own time.
struct QuestionCard {
  ui::UiNode card;
  AnimationPlayer* anim = nullptr;  // "DottedLinesCubeUp001", "DottedLinesCubeDown001"
  UIImage* picture = nullptr;
  Slider* questionBar = nullptr;
  std::array<GameObject*, 3> drawn{};  // items 5, 6, 7
};
QuestionCard questionCard(ui::UiNode match, Vec2 pos, Vec2 size, float pictureSize, float barMax);
// Has `spawner` show its questions on `card`: the 30 pictures (items 5 to 7 drawn by the card),
// a question mark before the first.
void askOn(Spawner& spawner, const QuestionCard& card);

// The title screen under the match: the touch area (a finger down starts the search; during the
// match a touch beside everything clicks softly), the title, the record, the call to play, the
// search with its name roulette and "Opponent found!".
struct TitleTexts {
  std::string title;
  std::string tagline;
  std::string picture;  // an emoji
  std::string call = "Tap anywhere to play";
};
struct TitleScreen {
  ui::UiNode title, menu, search;
  UIText* winText = nullptr;
  UIText* lossText = nullptr;
  UIText* lastText = nullptr;
  UIText* rouletteText = nullptr;
  AnimationPlayer* bestAnim = nullptr;
  AnimationPlayer* lastAnim = nullptr;
  AnimationPlayer* tapAnim = nullptr;
  GameObject* searchingText = nullptr;
  GameObject* ready = nullptr;
  UIImage* touchArea = nullptr;  // the full-screen touch area under everything
};
TitleScreen titleScreen(Engine& e, GameScript& game, AudioSource& audio, const TitleTexts& texts);

// "Time's up!" and the end screen with the result table and "Play again".
struct ResultScreen {
  ui::UiNode canvas, timeUp, end;
  AnimationPlayer* endAnim = nullptr;
  GameObject* trophy = nullptr;
  UIText* victory = nullptr;
  UIText *firstName = nullptr, *firstScore = nullptr, *secondName = nullptr, *secondScore = nullptr;
};
ResultScreen resultScreen(Engine& e, GameScript& game);

// The match's components every form has, wired alike.
struct MatchCore {
  GameScript& game;
  GuessScoreScript& playerScore;
  GuessBotScoreScript& botScore;
  SelectBotNames& names;
  LevelCompleteEndScreen& endBook;
};
// Wires the title, search, timer, result, opponent and score fields; deactivateGO 4 and 5 are the
// thinking faces, 8 "Time's up!" (the scene sets the others it hides at time up).
void wireMatch(MatchCore core, ui::UiNode match, const PlayersBar& players, const TimerBar& timer,
               const TitleScreen& title, const ResultScreen& result);

}  // namespace outwit::botmatch
