#pragma once
// The pictures of the game by name. Pictures are characters of the emoji font, drawn as sprites
// (UIImage, SpriteRenderer); glyphs are characters of the text font used as icons in labels.
//   root.child("Cow").emoji(emoji::kCow, 1.2f);     label(glyph::kCheck, 56, ...)

namespace outwit {

namespace emoji {

inline constexpr const char* kAbacus = "\xF0\x9F\xA7\xAE";  // U+1F9EE
inline constexpr const char* kAlarmClock = "\xE2\x8F\xB0";  // U+23F0
inline constexpr const char* kAthleticShoe = "\xF0\x9F\x91\x9F";  // U+1F45F
inline constexpr const char* kBallOfYarn = "\xF0\x9F\xA7\xB6";  // U+1F9F6
inline constexpr const char* kBalloon = "\xF0\x9F\x8E\x88";  // U+1F388
inline constexpr const char* kBasket = "\xF0\x9F\xA7\xBA";  // U+1F9FA
inline constexpr const char* kBasketball = "\xF0\x9F\x8F\x80";  // U+1F3C0
inline constexpr const char* kBed = "\xF0\x9F\x9B\x8F";  // U+1F6CF
inline constexpr const char* kBirthdayCake = "\xF0\x9F\x8E\x82";  // U+1F382
inline constexpr const char* kBlackChessKing = "\xE2\x99\x9A";  // U+265A
inline constexpr const char* kBlackChessPawn = "\xE2\x99\x9F";  // U+265F
inline constexpr const char* kBlackChessRook = "\xE2\x99\x9C";  // U+265C
inline constexpr const char* kBlossom = "\xF0\x9F\x8C\xBC";  // U+1F33C
inline constexpr const char* kBlowfish = "\xF0\x9F\x90\xA1";  // U+1F421
inline constexpr const char* kBrain = "\xF0\x9F\xA7\xA0";  // U+1F9E0
inline constexpr const char* kBread = "\xF0\x9F\x8D\x9E";  // U+1F35E
inline constexpr const char* kBrick = "\xF0\x9F\xA7\xB1";  // U+1F9F1
inline constexpr const char* kBubbles = "\xF0\x9F\xAB\xA7";  // U+1FAE7
inline constexpr const char* kCactus = "\xF0\x9F\x8C\xB5";  // U+1F335
inline constexpr const char* kCandle = "\xF0\x9F\x95\xAF\xEF\xB8\x8F";  // U+1F56F U+FE0F
inline constexpr const char* kCannedFood = "\xF0\x9F\xA5\xAB";  // U+1F96B
inline constexpr const char* kCar = "\xF0\x9F\x9A\x97";  // U+1F697
inline constexpr const char* kCat = "\xF0\x9F\x90\x88";  // U+1F408
inline constexpr const char* kCatFace = "\xF0\x9F\x90\xB1";  // U+1F431
inline constexpr const char* kCheckBox = "\xE2\x9C\x85";  // U+2705
inline constexpr const char* kChequeredFlag = "\xF0\x9F\x8F\x81";  // U+1F3C1
inline constexpr const char* kChild = "\xF0\x9F\xA7\x92";  // U+1F9D2
inline constexpr const char* kClapperBoard = "\xF0\x9F\x8E\xAC";  // U+1F3AC
inline constexpr const char* kClockThree = "\xF0\x9F\x95\x92";  // U+1F552
inline constexpr const char* kCloud = "\xE2\x98\x81\xEF\xB8\x8F";  // U+2601 U+FE0F
inline constexpr const char* kCloudPlain = "\xE2\x98\x81";  // U+2601
inline constexpr const char* kCloudWithRain = "\xF0\x9F\x8C\xA7";  // U+1F327
inline constexpr const char* kCollision = "\xF0\x9F\x92\xA5";  // U+1F4A5
inline constexpr const char* kConfettiBall = "\xF0\x9F\x8E\x8A";  // U+1F38A
inline constexpr const char* kConstruction = "\xF0\x9F\x9A\xA7";  // U+1F6A7
inline constexpr const char* kCooking = "\xF0\x9F\x8D\xB3";  // U+1F373
inline constexpr const char* kCoral = "\xF0\x9F\xAA\xB8";  // U+1FAB8
inline constexpr const char* kCow = "\xF0\x9F\x90\x84";  // U+1F404
inline constexpr const char* kCrescentMoon = "\xF0\x9F\x8C\x99";  // U+1F319
inline constexpr const char* kCrossMark = "\xE2\x9D\x8C";  // U+274C
inline constexpr const char* kCupWithStraw = "\xF0\x9F\xA5\xA4";  // U+1F964
inline constexpr const char* kCupcake = "\xF0\x9F\xA7\x81";  // U+1F9C1
inline constexpr const char* kDancer = "\xF0\x9F\x92\x83";  // U+1F483
inline constexpr const char* kDash = "\xF0\x9F\x92\xA8";  // U+1F4A8
inline constexpr const char* kDeciduousTree = "\xF0\x9F\x8C\xB3";  // U+1F333
inline constexpr const char* kDeliveryTruck = "\xF0\x9F\x9A\x9A";  // U+1F69A
inline constexpr const char* kDizzyFace = "\xF0\x9F\x98\xB5";  // U+1F635
inline constexpr const char* kDog = "\xF0\x9F\x90\x95";  // U+1F415
inline constexpr const char* kDolphin = "\xF0\x9F\x90\xAC";  // U+1F42C
inline constexpr const char* kDoughnut = "\xF0\x9F\x8D\xA9";  // U+1F369
inline constexpr const char* kEarOfMaize = "\xF0\x9F\x8C\xBD";  // U+1F33D
inline constexpr const char* kEvergreenTree = "\xF0\x9F\x8C\xB2";  // U+1F332
inline constexpr const char* kEyes = "\xF0\x9F\x91\x80";  // U+1F440
inline constexpr const char* kFeather = "\xF0\x9F\xAA\xB6";  // U+1FAB6
inline constexpr const char* kFire = "\xF0\x9F\x94\xA5";  // U+1F525
inline constexpr const char* kFirecracker = "\xF0\x9F\xA7\xA8";  // U+1F9E8
inline constexpr const char* kFramedPicture = "\xF0\x9F\x96\xBC\xEF\xB8\x8F";  // U+1F5BC U+FE0F
inline constexpr const char* kFullMoon = "\xF0\x9F\x8C\x95";  // U+1F315
inline constexpr const char* kGear = "\xE2\x9A\x99\xEF\xB8\x8F";  // U+2699 U+FE0F
inline constexpr const char* kGirl = "\xF0\x9F\x91\xA7";  // U+1F467
inline constexpr const char* kGrinningFace = "\xF0\x9F\x98\x83";  // U+1F603
inline constexpr const char* kHamburger = "\xF0\x9F\x8D\x94";  // U+1F354
inline constexpr const char* kHeavyCheck = "\xE2\x9C\x94\xEF\xB8\x8F";  // U+2714 U+FE0F
inline constexpr const char* kHerb = "\xF0\x9F\x8C\xBF";  // U+1F33F
inline constexpr const char* kHotBeverage = "\xE2\x98\x95";  // U+2615
inline constexpr const char* kHotDog = "\xF0\x9F\x8C\xAD";  // U+1F32D
inline constexpr const char* kHouse = "\xF0\x9F\x8F\xA0";  // U+1F3E0
inline constexpr const char* kHouseWithGarden = "\xF0\x9F\x8F\xA1";  // U+1F3E1
inline constexpr const char* kHut = "\xF0\x9F\x9B\x96";  // U+1F6D6
inline constexpr const char* kKey = "\xF0\x9F\x94\x91";  // U+1F511
inline constexpr const char* kLaptop = "\xF0\x9F\x92\xBB";  // U+1F4BB
inline constexpr const char* kLeafInWind = "\xF0\x9F\x8D\x83";  // U+1F343
inline constexpr const char* kLemon = "\xF0\x9F\x8D\x8B";  // U+1F34B
inline constexpr const char* kLightBulb = "\xF0\x9F\x92\xA1";  // U+1F4A1
inline constexpr const char* kLock = "\xF0\x9F\x94\x92";  // U+1F512
inline constexpr const char* kLotionBottle = "\xF0\x9F\xA7\xB4";  // U+1F9F4
inline constexpr const char* kManBowing = "\xF0\x9F\x99\x87\xE2\x80\x8D\xE2\x99\x82\xEF\xB8\x8F";  // U+1F647 U+200D U+2642 U+FE0F
inline constexpr const char* kManDancing = "\xF0\x9F\x95\xBA";  // U+1F57A
inline constexpr const char* kManRaisingHand = "\xF0\x9F\x99\x8B\xE2\x80\x8D\xE2\x99\x82\xEF\xB8\x8F";  // U+1F64B U+200D U+2642 U+FE0F
inline constexpr const char* kManShrugging = "\xF0\x9F\xA4\xB7\xE2\x80\x8D\xE2\x99\x82\xEF\xB8\x8F";  // U+1F937 U+200D U+2642 U+FE0F
inline constexpr const char* kMantelpieceClock = "\xF0\x9F\x95\xB0\xEF\xB8\x8F";  // U+1F570 U+FE0F
inline constexpr const char* kMobilePhone = "\xF0\x9F\x93\xB1";  // U+1F4F1
inline constexpr const char* kMusicalNote = "\xF0\x9F\x8E\xB5";  // U+1F3B5
inline constexpr const char* kMusicalNotes = "\xF0\x9F\x8E\xB6";  // U+1F3B6
inline constexpr const char* kNerdFace = "\xF0\x9F\xA4\x93";  // U+1F913
inline constexpr const char* kNoMobilePhones = "\xF0\x9F\x93\xB5";  // U+1F4F5
inline constexpr const char* kOctopus = "\xF0\x9F\x90\x99";  // U+1F419
inline constexpr const char* kOilDrum = "\xF0\x9F\x9B\xA2\xEF\xB8\x8F";  // U+1F6E2 U+FE0F
inline constexpr const char* kOpenBook = "\xF0\x9F\x93\x96";  // U+1F4D6
inline constexpr const char* kOpenLock = "\xF0\x9F\x94\x93";  // U+1F513
inline constexpr const char* kOverheatedFace = "\xF0\x9F\xA5\xB5";  // U+1F975
inline constexpr const char* kOwl = "\xF0\x9F\xA6\x89";  // U+1F989
inline constexpr const char* kParachute = "\xF0\x9F\xAA\x82";  // U+1FA82
inline constexpr const char* kPartyPopper = "\xF0\x9F\x8E\x89";  // U+1F389
inline constexpr const char* kPencil = "\xE2\x9C\x8F\xEF\xB8\x8F";  // U+270F U+FE0F
inline constexpr const char* kPerformingArts = "\xF0\x9F\x8E\xAD";  // U+1F3AD
inline constexpr const char* kPopcorn = "\xF0\x9F\x8D\xBF";  // U+1F37F
inline constexpr const char* kPottedPlant = "\xF0\x9F\xAA\xB4";  // U+1FAB4
inline constexpr const char* kPoultryLeg = "\xF0\x9F\x8D\x97";  // U+1F357
inline constexpr const char* kPrinter = "\xF0\x9F\x96\xA8\xEF\xB8\x8F";  // U+1F5A8 U+FE0F
inline constexpr const char* kQuestionMark = "\xE2\x9D\x93";  // U+2753
inline constexpr const char* kRecycling = "\xE2\x99\xBB\xEF\xB8\x8F";  // U+267B U+FE0F
inline constexpr const char* kRedApple = "\xF0\x9F\x8D\x8E";  // U+1F34E
inline constexpr const char* kRelievedFace = "\xF0\x9F\x98\x8C";  // U+1F60C
inline constexpr const char* kRobot = "\xF0\x9F\xA4\x96";  // U+1F916
inline constexpr const char* kRock = "\xF0\x9F\xAA\xA8";  // U+1FAA8
inline constexpr const char* kRocket = "\xF0\x9F\x9A\x80";  // U+1F680
inline constexpr const char* kRooster = "\xF0\x9F\x90\x93";  // U+1F413
inline constexpr const char* kRose = "\xF0\x9F\x8C\xB9";  // U+1F339
inline constexpr const char* kSheep = "\xF0\x9F\x90\x91";  // U+1F411
inline constexpr const char* kShoppingBags = "\xF0\x9F\x9B\x8D\xEF\xB8\x8F";  // U+1F6CD U+FE0F
inline constexpr const char* kSmirkingFace = "\xF0\x9F\x98\x8F";  // U+1F60F
inline constexpr const char* kSnail = "\xF0\x9F\x90\x8C";  // U+1F40C
inline constexpr const char* kSoccerBall = "\xE2\x9A\xBD";  // U+26BD
inline constexpr const char* kSocks = "\xF0\x9F\xA7\xA6";  // U+1F9E6
inline constexpr const char* kSparkles = "\xE2\x9C\xA8";  // U+2728
inline constexpr const char* kSpeaker = "\xF0\x9F\x94\x8A";  // U+1F50A
inline constexpr const char* kSpeechBalloon = "\xF0\x9F\x92\xAC";  // U+1F4AC
inline constexpr const char* kSpiralShell = "\xF0\x9F\x90\x9A";  // U+1F41A
inline constexpr const char* kStar = "\xE2\xAD\x90";  // U+2B50
inline constexpr const char* kStrawberry = "\xF0\x9F\x8D\x93";  // U+1F353
inline constexpr const char* kSun = "\xE2\x98\x80\xEF\xB8\x8F";  // U+2600 U+FE0F
inline constexpr const char* kSunPlain = "\xE2\x98\x80";  // U+2600
inline constexpr const char* kTShirt = "\xF0\x9F\x91\x95";  // U+1F455
inline constexpr const char* kTangerine = "\xF0\x9F\x8D\x8A";  // U+1F34A
inline constexpr const char* kTaxi = "\xF0\x9F\x9A\x95";  // U+1F695
inline constexpr const char* kTeddyBear = "\xF0\x9F\xA7\xB8";  // U+1F9F8
inline constexpr const char* kThinkingFace = "\xF0\x9F\xA4\x94";  // U+1F914
inline constexpr const char* kThoughtBalloon = "\xF0\x9F\x92\xAD";  // U+1F4AD
inline constexpr const char* kTiredFace = "\xF0\x9F\x98\xAB";  // U+1F62B
inline constexpr const char* kTrophy = "\xF0\x9F\x8F\x86";  // U+1F3C6
inline constexpr const char* kTropicalFish = "\xF0\x9F\x90\xA0";  // U+1F420
inline constexpr const char* kTulip = "\xF0\x9F\x8C\xB7";  // U+1F337
inline constexpr const char* kTurtle = "\xF0\x9F\x90\xA2";  // U+1F422
inline constexpr const char* kTwoHearts = "\xF0\x9F\x92\x95";  // U+1F495
inline constexpr const char* kVibrationMode = "\xF0\x9F\x93\xB3";  // U+1F4F3
inline constexpr const char* kWarning = "\xE2\x9A\xA0\xEF\xB8\x8F";  // U+26A0 U+FE0F
inline constexpr const char* kWatermelon = "\xF0\x9F\x8D\x89";  // U+1F349
inline constexpr const char* kWavingHand = "\xF0\x9F\x91\x8B";  // U+1F44B
inline constexpr const char* kWhiteChessKing = "\xE2\x99\x94";  // U+2654
inline constexpr const char* kWhiteChessPawn = "\xE2\x99\x99";  // U+2659
inline constexpr const char* kWhiteChessQueen = "\xE2\x99\x95";  // U+2655
inline constexpr const char* kWhiteChessRook = "\xE2\x99\x96";  // U+2656
inline constexpr const char* kWinkingTongueFace = "\xF0\x9F\x98\x9C";  // U+1F61C
inline constexpr const char* kWolf = "\xF0\x9F\x90\xBA";  // U+1F43A
inline constexpr const char* kWomanRaisingHand = "\xF0\x9F\x99\x8B\xE2\x80\x8D\xE2\x99\x80\xEF\xB8\x8F";  // U+1F64B U+200D U+2640 U+FE0F
inline constexpr const char* kWomanShrugging = "\xF0\x9F\xA4\xB7\xE2\x80\x8D\xE2\x99\x80\xEF\xB8\x8F";  // U+1F937 U+200D U+2640 U+FE0F
inline constexpr const char* kWrappedPresent = "\xF0\x9F\x8E\x81";  // U+1F381
inline constexpr const char* kYawningFace = "\xF0\x9F\xA5\xB1";  // U+1F971
inline constexpr const char* kZombie = "\xF0\x9F\xA7\x9F";  // U+1F9DF

}  // namespace emoji

namespace glyph {

inline constexpr const char* kCheck = "\xE2\x9C\x93";  // U+2713 check mark
inline constexpr const char* kChevronLeft = "\xE2\x9D\xAE";  // U+276E heavy left-pointing angle quotation mark ornament
inline constexpr const char* kChevronRight = "\xE2\x9D\xAF";  // U+276F heavy right-pointing angle quotation mark ornament
inline constexpr const char* kCross = "\xE2\x9C\x95";  // U+2715 multiplication x
inline constexpr const char* kGear = "\xE2\x9A\x99";  // U+2699 gear
inline constexpr const char* kGrid = "\xE2\x96\xA6";  // U+25A6 square with orthogonal crosshatch fill
inline constexpr const char* kRestart = "\xE2\x86\xBB";  // U+21BB clockwise open circle arrow
inline constexpr const char* kStar = "\xE2\x98\x85";  // U+2605 black star

}  // namespace glyph

}  // namespace outwit
