// The garage: its own canvas over the run (the back button, the title, the coins), the turntable
// seen by a camera of its own between the top bar and the card, the car's name, ten car buttons
// with their pictures and price tags, the free-coins offer and the button that starts the whole
// car run again (behind a question, since it erases everything).
#include <string>

#include "carrun/carrun_keys.h"
#include "carrun/carrun_panels.h"
#include "carrun/cars.h"
#include "carrun/garage_script.h"
#include "carrun/level_end_replay_game.h"
#include "platform/anim/clip.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "shared/emoji.h"
#include "shared/palette.h"

namespace outwit::content {

using ui::UiNode;
using namespace ui;

namespace {

// Where the turntable stands: far beside the track, out of the run camera's sight.
constexpr float kStageX = 200;

// The counter swings 18 units, then 14, then 8, and is back in place at 0.3 s, while the red holds
// until 0.5 s and fades by 0.8 s. The colour channel finds the plate by name, and its last key
// repeats the colour buildGarage gives that plate: change one without the other and the plate
// looks different after the first shake.
AnimationClip coinShakeClip() {
  AnimationClip c("CoinShake");
  c.localPositionOffset(Axis::X, Curve::linear({{0, 0}, {0.05f, -18}, {0.1f, 18}, {0.15f, -14}, {0.2f, 14}, {0.25f, -8}, {0.3f, 0}}));
  c.colorChannel("color", {{0, palette::kStop}, {0.5f, palette::kStop}, {0.8f, Color::rgb(20, 24, 40, 150)}}, "GarageCoinsPlate");
  return c;
}

// Alpha is back at 0 after 2.2 s, so the notice takes itself away and no code has to hide it.
AnimationClip noticeClip() {
  AnimationClip c("GarageNoticeShow");
  c.floatChannel("alpha", Curve::smooth({{0, 0}, {0.2f, 1}, {1.8f, 1}, {2.2f, 0}}));
  return c;
}

// The locked grey is given to the plates only when they are built. The script gets the next two
// colours and paints them over it, so a car that is never bought keeps this one.
const Color kLocked = Color::rgb(214, 219, 230);
const Color kOwned = Color::rgb(120, 170, 245);
const Color kChosen = Color::rgb(255, 206, 60);
const Color kUnknownCar = Color::rgb(40, 44, 60);

}  // namespace

// Fills the script's references and leaves the stage and the canvas inactive until OpenCharacters
// shows them. The run's wheel sets are taken from the wiring here, so runWheels must be filled
// before this is called.
void buildGarage(Engine& e, CarRunWiring& w, GarageScript& garage, GameObject& hudCanvas) {
  // --- The stage: turntable, the second car display, its camera ---
  GameObject& stage = e.createObject("GarageStage");
  stage.setActive(false);
  garage.garageStageGO = &stage;
  GameObject& floor = e.createObject("GarageFloor", &stage);
  floor.setPosition({kStageX, -0.05f, 0});
  floor.setLocalScale({5, 0.05f, 5});
  auto& floorR = floor.add<MeshRenderer>(Primitive::Cylinder, Material::make(Color::rgb(225, 228, 238)));
  floorR.receiveShadows = true;
  GameObject& car = e.createObject("GarageCar", &stage);
  car.setPosition({kStageX, kCarHalfHeight, 0});
  // The turning is put on the parent, so the shell and the wheel sets under it turn as one while
  // the floor stays still.
  car.add<Turntable>();
  GameObject& shell = e.createObject("GarageCarShell", &car);
  auto& display = shell.add<MeshRenderer>();
  display.castShadows = ShadowMode::On;
  garage.carFilter2 = &display;
  GameObject& camObj = e.createObject("GarageCamera", &stage);
  camObj.setPosition({kStageX, 2.0f, -4.6f});
  camObj.setEuler({18, 0, 0});
  auto& cam = camObj.add<Camera>();
  cam.depth = 1;
  cam.fieldOfView = 32;
  cam.farClip = 30;
  cam.background = Color::rgb(186, 206, 240);
  // Fractions of a 1920-high layout: the card takes the lower 1020, this view the next 700 and the
  // top bar the last 200, which adds up to 1920. A new height for the card or the bar needs a new
  // viewport, or the view is partly covered or leaves a gap.
  cam.viewport = {0, 1020.0f / 1920.0f, 1, 700.0f / 1920.0f};

  // --- The wiring of both displays ---
  garage.carFilter = &w.runCar;
  // Car n has its body, paint, name and both wheel sets at place n of each array, and choose()
  // relies on this when it switches them together. These arrays have nine places, 0 to 8.
  for (int n = 0; n < carrun::kCarsForSale; ++n) {
    const auto i = static_cast<std::size_t>(n);
    garage.carMesh[i] = carBodyMesh(n);
    garage.carPaint[i] = carPaint(n);
    garage.carNames[i] = carLooks()[i].name;
    garage.wheelsGO[i] = w.runWheels[i];
    garage.wheelsGO2[i] = &buildWheelSet(e, shell, n);
  }
  garage.whiteColor = palette::kWhite;
  garage.blueColor = kOwned;
  garage.yellowColor = kChosen;
  garage.scaledCanvasGO = &hudCanvas;
  garage.runCoins = &w.coinCount;

  // --- The garage's own canvas ---
  UiNode view = ui::canvas(e, "GarageCanvas", 30);
  view->setActive(false);
  garage.worldCanvasGO = &view.object();

  UiNode top = view.child("GarageTopBar").at({0.5f, 1}, {1080, 200}, {0, -100});
  top.panel(palette::kNight).raycastTarget = false;
  UiNode back = top.child("GarageBackButton").at({0, 0.5f}, {130, 130}, {95, 0});
  raisedPlate(back, palette::kThemes[0], 65, call(garage, &GarageScript::HomeButton));
  back.child("GarageBackIcon").fill().label(glyph::kChevronLeft, 70, palette::kWhite, true);
  top.child("GarageTitle").at({0.5f, 0.5f}, {500, 120}).label("Garage", 84, palette::kWhite, true);
  UiNode coins = top.child("GarageCoins").at({1, 0.5f}, {280, 110}, {-170, 0});
  auto& shake = coins.anim();
  shake.addClip(coinShakeClip());
  garage.coinAnim = &shake;
  coins.child("GarageCoinsPlate").fill().panel(Color::rgb(20, 24, 40, 150), 55).raycastTarget = false;
  coins.child("GarageCoinsIcon").at({0, 0.5f}, {84, 84}, {56, 0}).picture(emoji::kCoin);
  auto& coinText = coins.child("GarageCoinText").fill({110, 0}, {24, 0}).label("0", 60, palette::kWhite, true);
  coinText.style.halign = HAlign::Left;
  garage.coinText = &coinText;

  // The car's name, on the turntable's edge.
  UiNode name = view.child("GarageCarName").at({0.5f, 0}, {600, 100}, {0, 1080});
  name.panel(Color::rgb(20, 24, 40, 150), 50).raycastTarget = false;
  garage.carNameText = &name.child("GarageCarNameText").fill({20, 0}, {20, 0}).label("", 54, palette::kWhite, true);

  // The card with the ten car buttons.
  UiNode cardNode = view.child("GarageCard").at({0.5f, 0}, {1080, 1020}, {0, 510});
  cardNode.panel(palette::kPaper).raycastTarget = false;
  cardNode.child("GarageHint").at({0.5f, 1}, {1000, 80}, {0, -60}).label("Tap a car to buy it or drive it", 46, palette::kInkSoft, true);
  using Op = void (GarageScript::*)();
  // The handlers take no car number, so the place in this table decides which car a button acts
  // on: entry n has to be car n's handler. There are nine entries for ten slots, which is why the
  // loop tests n before it reads the table.
  const Op ops[9] = {&GarageScript::CarButton000, &GarageScript::CarButton001, &GarageScript::CarButton002,
                     &GarageScript::CarButton003, &GarageScript::CarButton004, &GarageScript::CarButton005,
                     &GarageScript::CarButton006, &GarageScript::CarButton007, &GarageScript::CarButton008};
  for (int n = 0; n < carrun::kCarSlots; ++n) {
    const auto i = static_cast<std::size_t>(n);
    // Five slots to a row, 200 apart. Slot 7 is in column 7 % 5 = 2, so x = -400 + 400 = 0, and in
    // the second row at y = -450.
    const float x = -400 + 200 * static_cast<float>(n % 5);
    const float y = n < 5 ? -230 : -450;
    UiNode slot = cardNode.child("CarButton" + std::to_string(n)).at({0.5f, 1}, {180, 190}, {x, y});
    UIImage* plateImg = nullptr;
    if (n < carrun::kCarsForSale) {
      plateImg = &plate(slot, kLocked, 36, call(garage, ops[n]));
    } else {
      // Car 9: a slot, not for sale. A press is still answered: the coins shake, nothing changes.
      AnimationPlayer* shakeAnim = &shake;
      plateImg = &plate(slot, kLocked, 36, [shakeAnim] { shakeAnim->play(); });
    }
    garage.carButtons[i] = plateImg;
    UiNode pic = slot.child("CarPicture" + std::to_string(n)).at({0.5f, 0.5f}, {130, 130}, {0, 18});
    UIImage& picture = pic.picture(carLooks()[i].picture);
    picture.raycastTarget = false;
    // Car 0 is free, so it has no tag and its picture is not darkened. The arrays filled below
    // hold cars 1 to 9 at places 0 to 8; without this skip, i - 1 would wrap round for car 0 and
    // index outside them.
    if (n == 0) continue;
    // A locked car shows its dark outline until it is bought.
    picture.color = kUnknownCar;
    garage.carImgs[i - 1] = &picture;
    garage.carSprites[i - 1] = carLooks()[i].picture;
    UiNode tag = slot.child("CarPrice" + std::to_string(n)).at({0.5f, 0}, {150, 54}, {0, 30});
    tag.panel(palette::kInk, 27).raycastTarget = false;
    garage.coinsGO[i - 1] = &tag.object();
    tag.child("CarPriceIcon").at({0, 0.5f}, {40, 40}, {28, 0}).picture(emoji::kCoin).raycastTarget = false;
    UiNode price = tag.child("CarPriceText" + std::to_string(n)).fill({52, 0}, {10, 0});
    garage.coinsIntGO[i - 1] = &price.object();
    price.label(n < carrun::kCarsForSale ? std::to_string(carrun::kCarPrices[i]) : "?", 36, palette::kWhite, true);
  }

  // The free-coins offer: a rewarded video for 25 coins.
  UiNode offer = pillButton(cardNode, "FreeCoinsButton", {0.5f, 0}, {640, 150}, {0, 345}, palette::kGo,
                            "Watch a video: +" + std::to_string(carrun::kFreeCoins), 48,
                            call(garage, &GarageScript::ShowRewardedAd), emoji::kTelevision);
  garage.coinsGO2 = &offer.object();
  // Shares the offer's spot and starts at alpha 0, so it shows only while its clip plays.
  UiNode notice = cardNode.child("GarageNotice").at({0.5f, 0}, {900, 100}, {0, 345});
  auto& noticeAnim = fading(notice, 0);
  noticeAnim.addClip(noticeClip());
  garage.noticeAnim = &noticeAnim;
  notice.panel(palette::kInk, 50).raycastTarget = false;
  notice.child("GarageNoticeText").fill({30, 0}, {30, 0}).label(GarageScript::kNoVideo, 42, palette::kWhite, true);

  // Start over: asks first, since it erases every level, coin and car of the car run.
  auto& replay = view->add<LevelEndReplayGame>();
  UiNode ask = view.child("StartOverQuestion").fill().inactive();
  dimLayer(ask, "StartOverDim", palette::kDim);
  UiNode askCard = ask.child("StartOverCard").at({0.5f, 0.5f}, {860, 560});
  card(askCard.object());
  askCard.child("StartOverTitle").at({0.5f, 1}, {780, 110}, {0, -100}).label("Start over?", 72, palette::kInk, true);
  auto& askText = askCard.child("StartOverText").at({0.5f, 1}, {760, 150}, {0, -230}).label(
      "Every level, coin and car of the car run is erased.", 44, palette::kInkSoft, false);
  askText.style.wrap = true;
  // The button lambdas run after this function has returned, so they copy a plain pointer to the
  // object instead of referring to the local handle.
  GameObject* askObj = &ask.object();
  // ReplayGame loads a scene afresh, so this button does not close the question itself; only Keep
  // does.
  pillButton(askCard, "StartOverYes", {0.5f, 0}, {340, 130}, {-190, 110}, palette::kStop, "Erase", 50,
             call(replay, &LevelEndReplayGame::ReplayGame));
  pillButton(askCard, "StartOverNo", {0.5f, 0}, {340, 130}, {190, 110}, palette::kGo, "Keep", 50, [askObj] {
    askObj->setActive(false);
  });
  UiNode startOver = cardNode.child("StartOverButton").at({0.5f, 0}, {420, 90}, {0, 205});
  plate(startOver, palette::kPaperShade, 45, [askObj] { askObj->setActive(true); });
  startOver.child("StartOverLabel").fill().label(std::string(glyph::kRestart) + "  Start over", 40, palette::kInkSoft, true);
}

}  // namespace outwit::content
