// The rider quiz's scene: the start card, the matchmaking lobby, the countdown, the race lanes
// above the picture question and its two answers, and the result.
#include "riders/riders_scene.h"

#include <array>
#include <string>
#include <utility>

#include "botmatch/match.h"
#include "botmatch/quiz_pictures.h"
#include "botmatch/startup.h"
#include "platform/anim/clip.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/render_facility.h"
#include "platform/store/store.h"
#include "riders/riders.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"

namespace outwit::content {

using ui::UiNode;

namespace {

constexpr const char* kBike = "\xF0\x9F\x8F\x8D\xEF\xB8\x8F";
constexpr const char* kTrophy = "\xF0\x9F\x8F\x86";
constexpr const char* kFlag = "\xF0\x9F\x8F\x81";

const Color kBlue = Color::rgb(47, 98, 222);
const Color kRed = Color::rgb(214, 52, 60);
const Color kGreen = Color::rgb(36, 150, 72);
const Color kOrange = Color::rgb(255, 170, 40);
// Shared by the camera background, the backdrop image, the intro's whiteColor and the build's
// card, so those four change together.
const Color kSky = Color::rgb(30, 40, 70);

// Rider colours and the matching vehicle colours.
const std::array<Color, 7> kRiderColors = {
    Color::rgb(230, 60, 60),  Color::rgb(250, 160, 30), Color::rgb(60, 180, 90), Color::rgb(40, 160, 220),
    Color::rgb(160, 90, 220), Color::rgb(240, 110, 170), Color::rgb(120, 120, 130),
};
// Entry i is the dark partner of kRiderColors[i]: red over dark red at 0, orange over brown at 1.
// Reorder or extend both lists together, along with the seven-entry arrays in AIStartFunctions
// that receive them.
const std::array<Color, 7> kVehicleColors = {
    Color::rgb(150, 30, 40), Color::rgb(170, 100, 10), Color::rgb(30, 110, 50), Color::rgb(20, 90, 140),
    Color::rgb(90, 50, 140), Color::rgb(160, 60, 110), Color::rgb(70, 70, 80),
};

// Keys are offsets from the node's laid-out place. The rider starts 80 units low at 0.4 scale,
// overshoots to 10 high and 1.1 at 0.25 s, and settles at 0.35 s. Ending on offset 0 and scale 1
// leaves it exactly where the layout put it.
AnimationClip slideIn(const std::string& name) {
  AnimationClip c(name);
  c.localPositionOffset(Axis::Y, Curve::smooth({{0, -80}, {0.25f, 10}, {0.35f, 0}}));
  c.uniformScale(Curve::smooth({{0, 0.4f}, {0.25f, 1.1f}, {0.35f, 1}}));
  return c;
}

// The rider first rolls back 20 units, then shoots 700 to the right by 0.45 s. The last key is not
// 0, so the clip itself does not bring the rider home.
AnimationClip driveOff(const std::string& name) {
  AnimationClip c(name);
  c.localPositionOffset(Axis::X, Curve::smooth({{0, 0}, {0.1f, -20}, {0.45f, 700}}));
  return c;
}

// Starts at 1.8 times the size and shrinks to the laid-out size in 0.3 s, so the final key must
// stay 1.
AnimationClip popIn(const std::string& name) {
  AnimationClip c(name);
  c.uniformScale(Curve::smooth({{0, 1.8f}, {0.3f, 1}}));
  return c;
}

// Makes a child node, places it and puts a label on it. The label is returned so that a caller can
// adjust its style or keep its address for the wiring at the end of the scene.
UIText& text(UiNode parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos, const std::string& words,
             float textSize, Color c, bool bold = true) {
  return parent.child(name).at(anchor, size, pos).label(words, textSize, c, bold);
}

// The two images of a rider that are recoloured after building. The pointers do not own anything:
// the images belong to the scene's nodes, and the wiring turns these into Refs for whatever
// outlives the builder.
struct RiderLook {
  UIImage* helmet = nullptr;
  UIImage* vehicle = nullptr;
};

// A rider on a vehicle: the vehicle on a plate of its colour, the rider's helmet above it.
RiderLook rider(UiNode parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color helmet, Color vehicle,
                const std::string& initial) {
  // Every part is a fraction of size, so one function serves both the lobby (240) and the lanes
  // (110). At 240 the plate is 240 by 132 and sits 48 below the centre. Child names are built from
  // name, so name has to be unique for each rider.
  UiNode r = parent.child(name).at(anchor, {size, size}, pos);
  RiderLook look;
  UiNode plate = r.child(name + "Vehicle").at({0.5f, 0.5f}, {size, size * 0.55f}, {0, -size * 0.2f});
  look.vehicle = &plate.panel(vehicle, size * 0.2f);
  look.vehicle->raycastTarget = false;
  plate.child(name + "Bike").at({0.5f, 0.5f}, {size * 0.8f, size * 0.8f}, {0, size * 0.05f}).picture(kBike);
  UiNode helm = r.child(name + "Helmet").at({0.5f, 0.5f}, {size * 0.42f, size * 0.42f}, {size * 0.05f, size * 0.3f});
  // The corner radius is half the side, which makes the square a disc: at size 240 the side is
  // 100.8 and the radius 50.4.
  look.helmet = &helm.panel(helmet, size * 0.21f);
  // Neither the helmet nor the plate takes touches, so a rider drawn on a lane does not block the
  // touch area that lies under the race.
  look.helmet->raycastTarget = false;
  look.helmet->borderWidth = 4;
  look.helmet->borderColor = palette::kWhite;
  text(helm, name + "Initial", {0.5f, 0.5f}, {size * 0.4f, size * 0.4f}, {0, 0}, initial, size * 0.22f, palette::kWhite);
  return look;
}

}  // namespace

// Works in three passes: the components on one controller object, then the views with most of them
// inactive, then the wiring. The components come first because the buttons, the touch area and the
// spawner's drawn items are bound to them while the views are being made. Local arrays such as
// lobbyLooks, count and lanes only carry addresses from the second pass to the third.
void buildRidersScene(Engine& e) {
  e.facility<RenderFacility>();
  // Time runs at normal speed from the start, whatever scale was set before this scene was built.
  e.setTimeScale(1);
  Store& store = e.store();

  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.setPosition({0, 0, -10});
  camObj.add<Camera>().background = kSky;

  GameObject& audioObj = e.createObject("RidersAudio");
  auto& audio = audioObj.add<AudioSource>();

  // Components, in creation order: the race's timer before the answer bars. (The race has its own
  // timer and result: no GameScript here, whose timer would end the match by the duel's rules.)
  GameObject& controller = e.createObject("RiderRace");
  auto& intro = controller.add<AIStartFunctions>();
  auto& bots = controller.add<BotScoreEmojiBehavior>();
  auto& race = controller.add<RiderRace>();
  auto& playerScore = controller.add<GuessScoreScript>();
  auto& spawner = controller.add<Spawner>();
  auto& options = controller.add<CheckButtonTexts>();
  auto& loop = controller.add<ActivateObjects>();

  // Three different bots.
  std::array<std::string, 4> names{"You", "", "", ""};
  // -1 can never be drawn, so empty entries do not reject a number. If the first draw is 7, picked
  // is {7, -1, -1}: a second 7 is drawn again, while any other number is kept.
  std::array<int, 3> picked{-1, -1, -1};
  for (std::size_t i = 0; i < 3; ++i) {
    int n = 0;
    do {
      // The upper bound is excluded, so n runs from 0 to 29 and kBotNames needs at least 30
      // entries.
      n = e.random().range(0, 30);
    } while (n == picked[0] || n == picked[1] || n == picked[2]);
    picked[i] = n;
    names[i + 1] = botmatch::kBotNames[static_cast<std::size_t>(n)];
  }

  UiNode canvas = ui::canvas(e, "RidersCanvas", 10);
  UiNode bg = canvas.child("Background").fill();
  UIImage& bgImg = bg.panel(palette::kWhite);
  bgImg.color = kSky;
  bgImg.raycastTarget = false;
  {
    // Under everything else of the screen.
    UiNode area = canvas.child("RaceTouchArea").fill();
    // Fully transparent, but left able to take touches, unlike the backdrop. The panel is there to
    // be hit, not seen.
    area.panel(Color::rgb(0, 0, 0, 0));
    // A touch beside the answers is heard, softly, while the race runs.
    auto& touch = area->add<FieldTouch>();
    // Asked at the time of a touch, not now. It gives false before the race runs and also when the
    // race component is gone.
    touch.playing = [r = Ref<RiderRace>(&race)] { return r.get() && r->running; };
    touch.source = &audio;
  }
  // The two clips mirror each other between alpha 1 and 0.85. Each starts where the other ends, so
  // playing one after the other makes no jump.
  auto& bgAnim = bg.anim();
  {
    AnimationClip dim("BgAnim002");
    dim.floatChannel("alpha", Curve::smooth({{0, 1}, {0.5f, 0.85f}}));
    bgAnim.addClip(std::move(dim));
    AnimationClip back("BgAnim001");
    back.floatChannel("alpha", Curve::smooth({{0, 0.85f}, {0.5f, 1}}));
    bgAnim.addClip(std::move(back));
  }

  // --- The start card ---
  UiNode startCard = canvas.child("StartCard").fill();
  startCard.child("StartPicture").at({0.5f, 1}, {300, 300}, {0, -360}).picture(kBike);
  auto& title = text(startCard, "TitleText", {0.5f, 1}, {1000, 170}, {0, -580}, "Rider Quiz", 130, palette::kWhite);
  title.style.shadowOffset = {0, -8};
  title.style.shadowColor = Color::rgb(0, 0, 0, 90);
  text(startCard, "TitleTagline", {0.5f, 1}, {960, 150}, {0, -730}, "Race three riders: every right name moves you ahead",
       48, Color::rgb(225, 232, 255), false)
      .style.wrap = true;
  UiNode record = startCard.child("Record").at({0.5f, 0.5f}, {820, 220}, {0, -60});
  record.panel(Color::rgb(255, 255, 255, 40), 46).raycastTarget = false;
  // The three counters are read once, while the scene is being built. The card does not follow
  // later changes in the store.
  text(record, "WinText", {0.5f, 0.5f}, {380, 90}, {-190, 30}, "Wins: " + std::to_string(store.getInt(botmatch::kWin)), 56,
       palette::kWhite);
  text(record, "LossText", {0.5f, 0.5f}, {380, 90}, {190, 30}, "Losses: " + std::to_string(store.getInt(botmatch::kLoss)),
       56, palette::kWhite);
  text(record, "BestScore", {0.5f, 0.5f}, {760, 80}, {0, -55}, "Best score: " + std::to_string(store.getInt(botmatch::kBestScore)),
       46, Color::rgb(255, 214, 90));
  // Built without an action. The wiring below looks the button up by this name to give it one, so
  // a new name has to be changed in both places.
  ui::pillButton(startCard, "FindRidersButton", {0.5f, 0}, {640, 170}, {0, 420}, kGreen, "Find riders", 64, {});

  // --- The lobby ---
  UiNode lobby = canvas.child("Matchmaking").fill().inactive();
  auto& lobbyAnim = ui::fading(lobby, 0);
  UIText& finding = text(lobby, "FindingPlayersText", {0.5f, 1}, {1000, 110}, {0, -300}, "Finding Players", 76, palette::kWhite);
  UiNode progressTrack = lobby.child("SearchProgress").at({0.5f, 1}, {820, 44}, {0, -420});
  progressTrack.panel(Color::rgb(0, 0, 0, 90), 22).raycastTarget = false;
  UiNode progressFill = progressTrack.child("SearchProgressFill").fill();
  progressFill.panel(kOrange, 22).raycastTarget = false;
  // A slider used as a plain progress bar: it is not interactable, so the player cannot drag it.
  // It runs from 0 to 100 and is handed to the intro, which has the search progress to show.
  auto& searchSlider = progressTrack->add<Slider>();
  searchSlider.interactable = false;
  searchSlider.maxValue = 100;
  searchSlider.fillRect = &progressFill.rect();
  searchSlider.setValue(0, false);
  std::array<GameObject*, 4> slotRiders{};
  std::array<GameObject*, 4> slotFill{};
  std::array<AnimationPlayer*, 4> bikeAnims{};
  std::array<RiderLook, 4> lobbyLooks{};
  for (int i = 0; i < 4; ++i) {
    // Even slots go left and the first two go on top: slot 0 at (-240, 120), 1 at (240, 120), 2 at
    // (-240, -340), 3 at (240, -340). With slots of 440 by 420 this leaves gaps of 40 both ways.
    const float x = (i % 2 == 0) ? -240.0f : 240.0f;
    const float y = (i < 2) ? 120.0f : -340.0f;
    UiNode slot = lobby.child("Slot" + std::to_string(i + 1)).at({0.5f, 0.5f}, {440, 420}, {x, y});
    slot.panel(Color::rgb(255, 255, 255, 30), 40).raycastTarget = false;
    text(slot, "SlotWaiting" + std::to_string(i + 1), {0.5f, 0.5f}, {400, 80}, {0, 0}, "...", 60, Color::rgb(200, 206, 230));
    UiNode fill = slot.child("SlotFill" + std::to_string(i + 1)).fill();
    if (i > 0) fill->setActive(false);  // your own slot is filled from the start
    fill.panel(Color::rgb(255, 255, 255, 235), 40).raycastTarget = false;
    slotFill[static_cast<std::size_t>(i)] = &fill.object();
    // All four riders start hidden, yours included. The fill behind them is a separate node, so a
    // slot can light up independently of its rider.
    UiNode riderNode = slot.child("SlotRider" + std::to_string(i + 1)).fill().inactive();
    // Your blue is final. The bots get neutral ink colours as placeholders, since their real ones
    // are drawn during matchmaking. The initial is the first byte of the name, so names must begin
    // with a plain ASCII letter.
    lobbyLooks[static_cast<std::size_t>(i)] =
        rider(riderNode, "LobbyRider" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 40}, 240,
              i == 0 ? kBlue : palette::kInkSoft, i == 0 ? Color::rgb(30, 60, 150) : palette::kInk,
              names[static_cast<std::size_t>(i)].substr(0, 1));
    text(riderNode, "SlotName" + std::to_string(i + 1), {0.5f, 0}, {400, 80}, {0, 60}, names[static_cast<std::size_t>(i)], 52,
         i == 0 ? kBlue : palette::kInk);
    auto& a = riderNode.anim();
    // The number follows the slot, counted from 1: slot index 2 gets BikeUpAnim003 and
    // BikeDownAnim003, and its player is later wired as bikeAnim003.
    const std::string n = std::to_string(i == 0 ? 1 : i + 1);
    a.addClip(slideIn("BikeUpAnim00" + n));
    a.addClip(driveOff("BikeDownAnim00" + n));
    bikeAnims[static_cast<std::size_t>(i)] = &a;
    slotRiders[static_cast<std::size_t>(i)] = &riderNode.object();
  }
  UiNode ready = lobby.child("Ready").at({0.5f, 0}, {700, 150}, {0, 300}).inactive();
  ready.panel(kGreen, 75).raycastTarget = false;
  text(ready, "ReadyText", {0.5f, 0.5f}, {660, 120}, {0, 0}, "Lobby full!", 64, palette::kWhite);

  // --- The countdown ---
  std::array<GameObject*, 4> count{};
  const char* const kCount[] = {"3", "2", "1", "GO!"};
  for (int i = 0; i < 4; ++i) {
    // The nodes are called Countdown3, Countdown2, Countdown1 and CountdownGo. They share one
    // spot, so only one should be active at a time.
    UiNode c = canvas.child(std::string("Countdown") + (i == 3 ? "Go" : kCount[i])).at({0.5f, 0.5f}, {600, 400}, {0, 300}).inactive();
    UIText& t = c.label(kCount[i], 300, i == 3 ? Color::rgb(255, 214, 90) : palette::kWhite, true);
    t.style.shadowOffset = {0, -10};
    t.style.shadowColor = Color::rgb(0, 0, 0, 100);
    auto& a = c.anim();
    a.addClip(popIn("CountPop"));
    // Activating a number is enough to make it pop; whoever shows it does not have to start the
    // clip.
    a.setPlayOnEnable(true);
    count[static_cast<std::size_t>(i)] = &c.object();
  }

  // --- The race: four lanes, the timer, the question ---
  UiNode raceView = canvas.child("Race").fill();
  std::array<GameObject*, 4> laneRiders{};
  std::array<RiderLook, 4> raceLooks{};
  std::array<UIText*, 4> laneScores{};
  std::array<AnimationPlayer*, 4> laneAnims{};
  std::array<GameObject*, 4> lanes{};
  for (int i = 0; i < 4; ++i) {
    // Lanes are 128 apart and 120 high, which leaves 8 between them: y is -90, -218, -346 and
    // -474, with the timer below at -620.
    UiNode lane = raceView.child("Lane" + std::to_string(i + 1)).at({0.5f, 1}, {1040, 120}, {0, -90 - 128.0f * static_cast<float>(i)}).inactive();
    // The strip is a child: the lane's fade drives the alpha of whatever is on the lane's own object.
    lane.child("LaneStrip" + std::to_string(i + 1)).fill().panel(Color::rgb(255, 255, 255, i == 0 ? 60 : 30), 30).raycastTarget =
        false;
    laneAnims[static_cast<std::size_t>(i)] = &ui::fading(lane, 1);
    lane.child("LaneFinish" + std::to_string(i + 1)).at({0.5f, 0.5f}, {70, 70}, {420, 0}).picture(kFlag);
    // A small node at the lane's centre that serves as the origin for the rider's x. The start at
    // -230 equals RiderRace::laneStart, so change the two together. At laneEnd, 360, a rider 110
    // wide reaches 415, just short of the flag's centre at 420.
    UiNode track = lane.child("LaneTrack" + std::to_string(i + 1)).at({0.5f, 0.5f}, {10, 10}, {0, 0});
    raceLooks[static_cast<std::size_t>(i)] =
        rider(track, "RaceRider" + std::to_string(i + 1), {0.5f, 0.5f}, {-230, 0}, 110, i == 0 ? kBlue : palette::kInkSoft,
              i == 0 ? Color::rgb(30, 60, 150) : palette::kInk, names[static_cast<std::size_t>(i)].substr(0, 1));
    // rider() returns only the images, so the object that moves is found by name. Its lane is
    // inactive by now, so the search has to cover inactive objects too.
    laneRiders[static_cast<std::size_t>(i)] = e.findAnyByName("RaceRider" + std::to_string(i + 1));
    // The name at the lane's left end, clear of the track the rider drives along.
    UIText& nm = text(lane, "LaneName" + std::to_string(i + 1), {0, 0.5f}, {200, 60}, {124, 0}, names[static_cast<std::size_t>(i)], 36,
                      i == 0 ? Color::rgb(170, 200, 255) : palette::kWhite);
    nm.style.halign = HAlign::Left;
    nm.minSize = 24;
    laneScores[static_cast<std::size_t>(i)] =
        &text(lane, "LaneScore" + std::to_string(i + 1), {1, 0.5f}, {100, 80}, {-40, 0}, "0", 56, palette::kWhite);
    lanes[static_cast<std::size_t>(i)] = &lane.object();
  }
  UiNode timer = raceView.child("RaceTimer").at({0.5f, 1}, {940, 40}, {0, -620});
  auto& timerAnim = ui::fading(timer, 0);
  timer.panel(Color::rgb(0, 0, 0, 90), 20).raycastTarget = false;
  UiNode timerFill = timer.child("RaceTimerFill").fill();
  timerFill.panel(Color::rgb(120, 220, 140), 20).raycastTarget = false;
  // The maximum is the race length itself, so the bar's value is simply the seconds left. It is
  // built full, in agreement with RiderRace::remaining, which also starts at kRaceLength.
  auto& timerBar = timer->add<Slider>();
  timerBar.interactable = false;
  timerBar.maxValue = RiderRace::kRaceLength;
  timerBar.fillRect = &timerFill.rect();
  timerBar.setValue(RiderRace::kRaceLength, false);

  // Inactive until onStart, so no question shows and no answer can be pressed during the lobby and
  // the countdown.
  UiNode quiz = raceView.child("Quiz").fill().inactive();
  UiNode card = quiz.child("QuestionCard").at({0.5f, 0.5f}, {640, 500}, {0, -60});
  card.panel(palette::kPaper, 50).raycastTarget = false;
  text(card, "Question", {0.5f, 1}, {600, 70}, {0, -50}, "What is this?", 48, palette::kInk);
  UIImage& picImg = card.child("ItemPicture").at({0.5f, 0.5f}, {300, 300}, {0, -10}).picture("");
  // These three items also have a drawn object on the card. Each is stored under its own item
  // number, the same index that the picture list uses, so the two stay in step.
  for (int item : {5, 6, 7}) spawner.texObjs[static_cast<std::size_t>(item)] = &botmatch::drawnItem(card, item, 280);
  UiNode qTrack = card.child("QuestionBar").at({0.5f, 0}, {540, 26}, {0, 40});
  qTrack.panel(Color::rgb(0, 0, 0, 60), 13).raycastTarget = false;
  UiNode qFill = qTrack.child("QuestionBarFill").fill();
  qFill.panel(kOrange, 13).raycastTarget = false;
  auto& qBar = qTrack->add<Slider>();
  qBar.interactable = false;
  qBar.maxValue = 80;
  qBar.fillRect = &qFill.rect();
  std::array<UIImage*, 2> buttonImg{};
  std::array<UIText*, 2> buttonText{};
  std::array<Button*, 2> buttons{};
  for (int i = 0; i < 2; ++i) {
    const std::string side = i == 0 ? "Left" : "Right";
    // The centres are 544 apart and each button is 430 wide, which leaves a gap of 114 around the
    // middle for the "or" label at the same height.
    UiNode b = quiz.child("Answer" + side).at({0.5f, 0}, {430, 260}, {i == 0 ? -272.0f : 272.0f, 380});
    UIImage& img = b.panel(kBlue, 46);
    img.borderWidth = 8;
    img.borderColor = Color::rgb(255, 255, 255, 200);
    // Left is index 0 and calls Button01, right is index 1 and calls Button02. The image, text and
    // button arrays below and the correct-answer flag follow the same order.
    Button& button = b.button(i == 0 ? ui::call(loop, &ActivateObjects::Button01) : ui::call(loop, &ActivateObjects::Button02));
    // The buttons start disabled and are handed to the answer loop. The white disabled tint keeps
    // their colours unchanged while they are disabled, so a blue, green or red button does not
    // look washed out.
    button.interactable = false;
    button.disabledTint = {1, 1, 1, 1};
    UIText& t = text(b, "Answer" + side + "Text", {0.5f, 0.5f}, {390, 220}, {0, 0}, "", 60, palette::kWhite);
    t.style.wrap = true;
    buttonImg[static_cast<std::size_t>(i)] = &img;
    buttonText[static_cast<std::size_t>(i)] = &t;
    buttons[static_cast<std::size_t>(i)] = &button;
  }
  text(quiz, "OrText", {0.5f, 0}, {120, 80}, {0, 380}, "or", 52, palette::kWhite);

  // --- The result ---
  UiNode overlay = ui::canvas(e, "RidersOverlay", 20);
  // Hidden until the race shows it through resultGO. It sits on a canvas of its own, apart from
  // the lobby and the lanes.
  UiNode result = overlay.child("RaceResult").fill().inactive();
  ui::dimLayer(result, "RaceResultDim", palette::kDim);
  UiNode resultCard = result.child("RaceResultCard").at({0.5f, 0.5f}, {900, 1200});
  ui::card(resultCard.object(), 60);
  // Separate from the rest of the card and inactive at first, because it is meant for first place
  // only; the race reaches it as firstPlaceGO.
  UiNode cup = resultCard.child("RaceTrophy").at({0.5f, 1}, {220, 220}, {0, -150}).inactive();
  cup.picture(kTrophy);
  UIText& placeText = text(resultCard, "PlaceText", {0.5f, 1}, {840, 130}, {0, -330}, "", 96, palette::kInk);
  std::array<UIText*, 4> placeNames{}, placeScores{};
  for (int i = 0; i < 4; ++i) {
    // Rows stand for places, not riders: row 0 is first place whoever takes it. The numbers are
    // fixed here, while names and scores stay blank until the race has an order to fill in.
    UiNode r = resultCard.child("ResultRow" + std::to_string(i + 1)).at({0.5f, 1}, {800, 110}, {0, -470 - 125.0f * static_cast<float>(i)});
    r.panel(palette::kPaperShade, 30).raycastTarget = false;
    text(r, "ResultPlace" + std::to_string(i + 1), {0, 0.5f}, {90, 90}, {60, 0}, std::to_string(i + 1), 52, palette::kInkSoft);
    UIText& n = text(r, "ResultName" + std::to_string(i + 1), {0, 0.5f}, {460, 90}, {360, 0}, "", 50, palette::kInk);
    n.style.halign = HAlign::Left;
    placeNames[static_cast<std::size_t>(i)] = &n;
    placeScores[static_cast<std::size_t>(i)] =
        &text(r, "ResultScore" + std::to_string(i + 1), {1, 0.5f}, {140, 90}, {-90, 0}, "", 56, palette::kInk);
  }
  ui::pillButton(resultCard, "RaceAgainButton", {0.5f, 0}, {600, 160}, {0, 120}, kGreen, "Race again", 62,
                 ui::call(race, &RiderRace::PlayAgain));

  // --- Wiring ---
  // The start button opens the lobby.
  if (Button* findButton = e.findAnyByName("FindRidersButton")->get<Button>()) {
    // The handler runs long after this function has returned, so it holds Refs and checks each
    // one. It hides the card that contains the button itself, then starts the matchmaking.
    findButton->onClick = [i = Ref<AIStartFunctions>(&intro), card = Ref<GameObject>(&startCard.object())] {
      if (GameObject* c = card.get()) c->setActive(false);
      if (AIStartFunctions* a = i.get()) a->StartMatchmaking();
    };
  }
  intro.botPlayerColors = kRiderColors;
  intro.botVehicleColors = kVehicleColors;
  // Index 0 is the player, whose colours are fixed, so the bots begin at 1. With three bots, the
  // fields for a fourth (botPlayerMat4, botVehicleMat4, botHelm04, botGO04, bot4FillGO) and
  // bikeAnim005 stay unset, and code that uses them must allow for an empty Ref.
  intro.botPlayerMat = lobbyLooks[1].helmet;
  intro.botPlayerMat2 = lobbyLooks[2].helmet;
  intro.botPlayerMat3 = lobbyLooks[3].helmet;
  intro.botVehicleMat = lobbyLooks[1].vehicle;
  intro.botVehicleMat2 = lobbyLooks[2].vehicle;
  intro.botVehicleMat3 = lobbyLooks[3].vehicle;
  // Only the helmets of the race riders are given to the intro. Their vehicles get their colours
  // from the sameLook pairs in onStart.
  intro.botHelm01 = raceLooks[1].helmet;
  intro.botHelm02 = raceLooks[2].helmet;
  intro.botHelm03 = raceLooks[3].helmet;
  intro.mat = &bgImg;
  // Despite the name, this is the dark colour the backdrop already has, not white. thisColor is a
  // lighter blue for the same image.
  intro.whiteColor = kSky;
  intro.thisColor = Color::rgb(44, 70, 130);
  intro.bgAnim = &bgAnim;
  intro.wholeMatchmakingGO = &lobby.object();
  intro.canvasAnim = &lobbyAnim;
  intro.findingPlayersText = &finding;
  intro.slider = &searchSlider;
  intro.playerGO01 = slotRiders[0];
  intro.botGO01 = slotRiders[1];
  intro.botGO02 = slotRiders[2];
  intro.botGO03 = slotRiders[3];
  intro.bot1FillGO = slotFill[1];
  intro.bot2FillGO = slotFill[2];
  intro.bot3FillGO = slotFill[3];
  // The numbering shifts by one here: bikeAnim001 is your rider and bikeAnim002 is bot 1, whereas
  // botGO01 and bot1FillGO already mean bot 1.
  intro.bikeAnim001 = bikeAnims[0];
  intro.bikeAnim002 = bikeAnims[1];
  intro.bikeAnim003 = bikeAnims[2];
  intro.bikeAnim004 = bikeAnims[3];
  intro.readyGO = &ready.object();
  intro.threeGO = count[0];
  intro.twoGO = count[1];
  intro.oneGO = count[2];
  intro.startGO = count[3];
  intro.botMatchGO001 = lanes[1];
  intro.botMatchGO002 = lanes[2];
  intro.botMatchGO003 = lanes[3];
  intro.botMatchGO004 = lanes[0];  // the race view's own lane shows with the bots'
  intro.botNameAnim01 = laneAnims[1];
  intro.botNameAnim02 = laneAnims[2];
  intro.botNameAnim03 = laneAnims[3];
  intro.botNameAnim04 = laneAnims[0];
  intro.progressBarAnim = &timerAnim;
  intro.audioSource = &audio;
  intro.sounds = {AudioClips::get("pop"), AudioClips::get("chime"), AudioClips::get("click"), AudioClips::get("success")};
  // The riders keep their colours from the lobby to the race.
  std::array<std::pair<Ref<UIImage>, Ref<UIImage>>, 6> sameLook;
  // Each bot takes two neighbouring entries, helmet then vehicle: bot 1 fills 0 and 1, bot 2 fills
  // 2 and 3, bot 3 fills 4 and 5. The player is left out, as both of those riders were built in
  // the same blue.
  for (std::size_t i = 1; i < 4; ++i) {
    sameLook[(i - 1) * 2] = {lobbyLooks[i].helmet, raceLooks[i].helmet};
    sameLook[(i - 1) * 2 + 1] = {lobbyLooks[i].vehicle, raceLooks[i].vehicle};
  }
  // Starts every part of the race in one call. It runs after the builder has returned, so it
  // captures copies and Refs, never references to the local arrays.
  intro.onStart = [sameLook, r = Ref<RiderRace>(&race), b = Ref<BotScoreEmojiBehavior>(&bots), l = Ref<ActivateObjects>(&loop),
                   s = Ref<Spawner>(&spawner), p = Ref<GuessScoreScript>(&playerScore), q = Ref<GameObject>(&quiz.object()),
                   go = Ref<GameObject>(count[3])]() {
    // The copy has to wait until now: at build time the lobby riders still wore their placeholder
    // colours.
    for (const auto& [from, to] : sameLook) {
      if (from.get() && to.get()) to->color = from->color;
    }
    if (RiderRace* race = r.get()) race->Begin();
    if (GuessScoreScript* ps = p.get()) ps->StartScore();
    // The three bots begin in the same call as the race clock and the player's score, so nobody
    // gets a head start.
    if (BotScoreEmojiBehavior* bb = b.get()) {
      bb->Bot1Script();
      bb->Bot2Script();
      bb->Bot3Script();
    }
    // The question view is switched on before the loop and the spawner are started, so both begin
    // with their buttons and picture active.
    if (GameObject* quizObj = q.get()) quizObj->setActive(true);
    if (ActivateObjects* loopObj = l.get()) loopObj->StartLoop();
    if (Spawner* sp = s.get()) sp->Spawn();
    if (GameObject* g = go.get()) g->setActive(false);
  };

  bots.botText1 = laneScores[1];
  bots.botText2 = laneScores[2];
  bots.botText3 = laneScores[3];

  race.timerBar = &timerBar;
  // The order is you, bot 1, bot 2, bot 3, the same as in names and RiderRace::scores(). An index
  // must mean the same rider in all three, or a score would move the wrong one.
  for (std::size_t i = 0; i < 4; ++i) race.riders[i] = laneRiders[i];
  race.names = names;
  race.resultGO = &result.object();
  // Unlike riders and names, these two arrays are indexed by place.
  for (std::size_t i = 0; i < 4; ++i) {
    race.placeNames[i] = placeNames[i];
    race.placeScores[i] = placeScores[i];
  }
  race.placeText = &placeText;
  race.firstPlaceGO = &cup.object();
  race.audioSource = &audio;
  race.endClip = AudioClips::get("chime");

  playerScore.scoreText = laneScores[0];

  // The index is the item's number, so the pictures must keep their order, and both arrays need at
  // least 30 entries.
  for (int i = 0; i < 30; ++i) spawner.tex[static_cast<std::size_t>(i)] = botmatch::kItemPictures[static_cast<std::size_t>(i)];
  spawner.tex00 = "\xE2\x9D\x93";
  spawner.mat = &picImg;
  spawner.checkButtonsScript = &options;
  // Runs once the spawner has set up an item. It reads correctButtonInt at that moment, so the
  // flag must already hold the new side: 0 puts the right name on the left, any other value on the
  // right.
  spawner.onSpawned = [labels = Ref<CheckButtonTexts>(&options)] {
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

  // The loop gets the same buttons and labels that the options component writes names to, again
  // left first. Swapping one pair alone would make a press count for the other side.
  loop.buttons = {buttons[0], buttons[1]};
  loop.buttonImg01 = buttonImg[0];
  loop.buttonImg02 = buttonImg[1];
  loop.buttonText01 = buttonText[0];
  loop.buttonText02 = buttonText[1];
  loop.orangeColor = kOrange;
  loop.blackColor = palette::kInk;
  loop.greenColor = kGreen;
  loop.blueColor = kBlue;
  loop.redColor = kRed;
  loop.scoreScript = &playerScore;
  loop.slider = &qBar;
  loop.audioSource = &audio;
  loop.clips = {AudioClips::get("click"), AudioClips::get("success"), AudioClips::get("fail")};
  // A pick does not hurry the race's clock: the riders race in real seconds.
  loop.timeScaleInt = 1;
  // This keeps the questions coming. onStart asks only for the first one; after that, the end of
  // each cycle sends the spawner on to the next, and its onSpawned callback labels the answers
  // again.
  loop.onCycleEnd = ui::call(spawner, &Spawner::SelectAnswer);
}

// The scene builder is passed as a function, so nothing above runs until the build calls it.
Build ridersBuild() {
  return botmatch::build("riders", "outwit-riders.db",
                         {"Rider Quiz", "Race three riders, one picture at a time", kBike, kSky}, {}, buildRidersScene);
}

}  // namespace outwit::content
