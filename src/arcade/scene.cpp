// The arcade's two scenes: the start-up (a splash while "World" gets its first value) and the
// game scene: the world select screen with its map and badge over the world's sky and islands,
// the round track, the boss intro, the end screen and the unlock panel.
//
// The play field is the world round (-4, 3) (where the spawner puts its groups), seen by an
// orthographic camera 8.8 units tall: a point (x, y) shows at pixel
// (540 + 218.2 (x + 4), 960 + 218.2 (y - 3)).
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "arcade/arcade.h"
#include "arcade/look.h"
#include "platform/anim/library.h"
#include "platform/audio/clip.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "shared/ui_kit.h"

namespace outwit::content {

namespace {

constexpr Vec3 kFieldCentre{-4.0f, 3.0f, 0.0f};
// Half of the 8.8 units: 1920 pixels / 8.8 gives the 218.2 pixels per unit, and 1080 pixels across
// show about 4.95 units, x from -6.47 to -1.53.
constexpr float kViewHalfHeight = 4.4f;

// The game's gem colours: one is picked for every game (the palette's deep themes, brightened
// for gems). The sixth is the warning flash of one-tap gems.
const std::vector<Color> kGemColours = {
    Color::rgb(83, 120, 255), Color::rgb(255, 190, 40),  Color::rgb(30, 190, 160),
    Color::rgb(240, 70, 90),  Color::rgb(170, 90, 255),  Color::rgb(20, 160, 240),
};

const Color kGreen = Color::rgb(52, 199, 89);
const Color kAqua = Color::rgb(60, 225, 235);
const Color kBronze = Color::rgb(205, 127, 50);
const Color kBronzeLight = Color::rgb(240, 170, 100);
const Color kRed = Color::rgb(235, 64, 64);
const Color kBlue = Color::rgb(80, 150, 255);
const Color kPurple = Color::rgb(170, 90, 255);
const Color kGoldStar = Color::rgb(255, 205, 40);
const Color kFaded = Color{1, 1, 1, 0.45f};
const Color kSeaPlate = Color::rgb(255, 255, 255, 70);
const Color kSpacePlate = Color::rgb(20, 16, 50, 150);

// Places a child by its centre, in pixels from the parent's bottom left corner with y upwards.
// Directly under a canvas these are screen pixels, so (540, 960) is the middle.
ui::UiNode node(ui::UiNode& parent, const std::string& name, float x, float y, float w, float h) {
  ui::UiNode n = parent.child(name);
  n.at({0, 0}, {w, h}, {x, y});
  return n;
}

// A full-screen panel of its own canvas over the game: hidden until its "FadeCanvasIn" fades it
// in, a dim and a card in the middle of the screen ("<part>Dim", "<part>Card").
struct CardPanel {
  ui::UiNode canvas, card;
  AnimationPlayer* fade;
};
// Builds the panel but does not play the fade: the player is handed back so that a controller can
// start it. The canvas itself is still active on return, and both callers switch it off once its
// contents are made.
CardPanel cardPanel(Engine& e, const std::string& canvasName, const std::string& part, int order, float w, float h) {
  ui::UiNode c = ui::canvas(e, canvasName, order);
  c.rect();
  c.group().alpha = 0;
  AnimationPlayer& fade = c.anim();
  fade.addLibraryClip("FadeCanvasIn");
  ui::dimLayer(c, (part + "Dim").c_str(), palette::kDim);
  ui::UiNode card = node(c, part + "Card", 540, 1000, w, h);
  ui::card(card.object(), 64);
  return {c, card, &fade};
}

// The box is one and a half times the letter size high, and the outline grows with the letters:
// size 70 gets a 105 pixel box and an outline of 5. The returned text is what callers store in the
// controllers.
UIText& label(ui::UiNode& parent, const std::string& name, const std::string& text, float x, float y, float w,
              float size, Color c = palette::kWhite) {
  ui::UiNode n = node(parent, name, x, y, w, size * 1.5f);
  UIText& t = n.label(text, size, c, true);
  t.style.outlineWidth = size / 14.0f;
  t.style.outlineColor = Color::rgb(20, 24, 48, 200);
  return t;
}

// Reuses the object's player if it has one, so several calls on one object collect their clips in
// a single player. A name that screenClip() does not know leaves the player without that clip, and
// the player is returned all the same. With `def` the clip also becomes the default.
AnimationPlayer& clipPlayer(GameObject& o, const std::string& clip, bool def = true) {
  auto* p = o.get<AnimationPlayer>();
  if (!p) p = &o.add<AnimationPlayer>();
  if (auto c = arcade::screenClip(clip)) {
    p->addClip(c, clip);
    if (def) p->setDefaultClip(clip);
  }
  return *p;
}

// A round button: a plate in the world's colour and a white picture or text on it.
struct RoundButton {
  UIImage* plate;
  UIImage* icon;
  GameObject* object;
};
// The plate's corner radius is half its size, which makes the square a circle. With a null `emoji`
// there is no picture and `icon` stays null, as with the two arrows, which get a text label
// afterwards.
RoundButton roundButton(ui::UiNode& parent, const std::string& name, float x, float y, float size, const char* emoji,
                        std::function<void()> onClick) {
  ui::UiNode b = node(parent, name, x, y, size, size);
  UIImage& plate = b.panel(kSeaPlate, size / 2);
  b.button(std::move(onClick));
  UIImage* pic = nullptr;
  if (emoji) {
    ui::UiNode icon = b.child(name + "Icon");
    icon.at({0.5f, 0.5f}, {size * 0.62f, size * 0.62f});
    pic = &icon.picture(emoji);
  }
  return {&plate, pic, &b.object()};
}

// A picture of a gem group: small gems where the group's gems stand.
void groupPicture(ui::UiNode& parent, const std::string& name, const std::vector<Vec2>& slots) {
  ui::UiNode pic = node(parent, name, 430, 340, 420, 300);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    ui::UiNode g = pic.child(name + "Gem" + std::to_string(i));
    g.at({0.5f, 0.5f}, {96, 96}, {slots[i].x * 105.0f, slots[i].y * 105.0f});
    g.picture(emoji::kGemStone);
  }
  pic.inactive();
}

}  // namespace

// Needs nothing from the game scene: a camera, a canvas with a gem and a title, and last the
// ArcadeStartup component, added when the splash is already complete.
void buildArcadeStartupScene(Engine& e) {
  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.setPosition({0, 0, -10});
  auto& cam = camObj.add<Camera>();
  cam.background = Color::rgb(30, 34, 80);
  ui::UiNode c = ui::canvas(e, "Splash", 10);
  node(c, "SplashGem", 540, 1040, 300, 300).picture(emoji::kGemStone);
  label(c, "SplashTitle", "GEM SMASH", 540, 800, 900, 110);
  e.createObject("ArcadeStartup").add<ArcadeStartup>();
}

// Most of this function is wiring. The main controllers are added to one object early, and their
// fields are filled with pointers and references as the objects they need come into being. Moving
// a block is therefore risky: some steps read fields that an earlier step set, such as the sword
// material reading spawner.swordColor, or badge.starImgs being collected from badge.starsGO.
void buildArcadeScene(Engine& e) {
  Store& store = e.store();
  // --- Camera, sky, the world's islands ---
  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  // The camera stands at z -10 and looks along +z, so a larger z is further away: gems at 0, the
  // miss field at 2, the scenery at 4.
  camObj.setPosition(kFieldCentre + Vec3{0, 0, -10});
  auto& cam = camObj.add<Camera>();
  cam.projection = Camera::Projection::Orthographic;
  cam.orthographicSize = kViewHalfHeight;
  cam.clear = Camera::Clear::Sky;
  // The same blue as the top of seaSky().
  cam.background = Color::rgb(58, 150, 230);
  // The light comes from in front, so the gems' lower facets shine too.
  auto& look = e.facility<RenderFacility>();
  look.lightDirection = {0.25f, -0.45f, 0.85f};
  look.ambient = 0.55f;
  // Handed to HandleGame near the end of the function, as camAnim.
  auto& camAnim = camObj.add<AnimationPlayer>();
  camAnim.addLibraryClip("CameraShake");

  auto world = [&](const std::string& name, Vec3 at) {
    GameObject& o = e.createObject(name);
    o.setPosition(at);
    return &o;
  };
  // Index 0 is world 1 and index 1 is world 2, the order RankScript receives them in. Both roots
  // stand at the origin, so the positions given to their children are the same in the root's space
  // and in the world.
  std::array<GameObject*, 2> islands = {world("Islands", {0, 0, 0}), world("Planets", {0, 0, 0})};
  auto sprite = [&](GameObject* parent, const std::string& name, const char* pic, float size, Vec3 at) {
    GameObject& o = e.createObject(name, parent);
    o.setPosition(at);
    auto& s = o.add<SpriteRenderer>(pic, size);
    // Below the default order, so the scenery stays behind the gems.
    s.sortingOrder = -5;
    return &o;
  };
  sprite(islands[0], "IslandLeft", emoji::kDesertIsland, 1.2f, {-5.7f, -1.0f, 4});
  sprite(islands[0], "IslandRight", emoji::kDesertIsland, 0.9f, {-2.3f, -0.95f, 4});
  // Five waves 1.2 units apart, from x -6.2 to -1.4, with every second one raised by 0.12 to break
  // up the line.
  for (int i = 0; i < 5; ++i) {
    sprite(islands[0], "Wave" + std::to_string(i), emoji::kWaterWave, 0.7f,
           {-6.2f + 1.2f * static_cast<float>(i), -1.3f + 0.12f * static_cast<float>(i % 2), 4});
  }
  sprite(islands[1], "PlanetBig", emoji::kRingedPlanet, 1.3f, {-5.6f, -0.9f, 4});
  sprite(islands[1], "PlanetSmall", emoji::kFullMoon, 0.7f, {-2.3f, 5.2f, 4});
  sprite(islands[1], "Crescent", emoji::kCrescentMoon, 0.8f, {-2.4f, -0.9f, 4});
  // The stars step right by 0.8 and cycle through three heights, 6.9, 6.0 and 5.1: star 4 stands
  // at (-2.9, 6.0).
  for (int i = 0; i < 6; ++i) {
    sprite(islands[1], "Star" + std::to_string(i), emoji::kSparkles, 0.35f,
           {-6.1f + 0.8f * static_cast<float>(i), 6.9f - 0.9f * static_cast<float>(i % 3), 4});
  }

  // --- The controllers, in order: the spawner's level check runs before the gate passes a tap ---
  GameObject& game = e.createObject("ArcadeGame");
  // Two sources, so that effects and background music do not share one: `sounds` goes to the
  // spawner, RankScript, the menu, HandleGame and NewUnlocks, while `music` goes to RankScript
  // alone.
  auto& sounds = game.add<AudioSource>();
  auto& music = game.add<AudioSource>();
  auto& spawner = game.add<SpawnGems>();
  auto& gate = game.add<GemTapGate>();
  auto& handle = game.add<HandleGame>();
  auto& unlocks = game.add<NewUnlocks>();
  auto& menu = game.add<ArcadeMenu>();
  GameObject& spawnRoot = e.createObject("Spawned");

  spawner.colors = kGemColours;
  spawner.whiteColor = palette::kWhite;
  spawner.swordColor = Color::rgb(190, 200, 220);
  spawner.mainAudioSource = &sounds;
  spawner.roundSound = AudioClips::get("chime");
  spawner.nearEndSound = AudioClips::get("star2");
  spawner.bossSound = AudioClips::get("blast");
  spawner.endLevelSound = AudioClips::get("success");
  spawner.newUnlocksScript = &unlocks;
  spawner.spawnParent = &spawnRoot;
  const Ref<GemTapGate> gateRef(&gate);
  // Each pass builds one world's templates and moves them into the spawner; `t` is local to the
  // pass, so nothing reads it after the moves. World 1 uses the plain field names and world 2
  // those ending in 2.
  for (int w = 1; w <= 2; ++w) {
    ArcadeTemplates t = arcadeTemplates(w, gateRef, kGemColours);
    (w == 1 ? spawner.gemTrans : spawner.gemTrans2) = std::move(t.groups);
    (w == 1 ? spawner.patternTrans : spawner.patternTrans2) = std::move(t.patterns);
    (w == 1 ? spawner.bossTrans : spawner.bossTrans2) = std::move(t.bosses);
  }

  // A tap on the field that meets no gem: a miss, for the accuracy.
  GameObject& field = e.createObject("Field");
  // The field lies two units behind the gems, so a tap's ray from the camera reaches a gem before
  // it reaches this box. At 12 by 12 units the box is larger than the visible 4.95 by 8.8, which
  // leaves no dead edge on the screen.
  field.setPosition(kFieldCentre + Vec3{0, 0, 2});
  field.add<BoxCollider>(Vec3{12, 12, 0.2f}).setTrigger(true);
  // The tap and button callbacks hold a Ref and test get() before using it, so an empty reference
  // turns the tap into a no-op instead of a call through a null pointer.
  Ref<HandleGame> handleRef(&handle);
  Ref<ArcadeMenu> menuRef(&menu);
  field.add<TapBinding>().onTap = [menuRef] {
    if (ArcadeMenu* m = menuRef.get()) m->Miss();
  };

  // --- The start gem (a world object: the menu's big gem) ---
  auto startMat = Material::make(kGemColours[0]);
  // The spawner and the start gem's renderer are both given this material, which begins in the
  // first gem colour.
  spawner.gemMat = startMat;
  GameObject& startGem = e.createObject("StartGem");
  startGem.setPosition({-4.0f, 3.05f, 0});
  // The gem is split over two objects: the parent carries the spin, the collider and the tap, and
  // this child the tilt and the scale. The spin thus turns the tilted gem as a whole about the
  // parent's upright axis, and the scale does not reach the collider.
  GameObject& startLook = e.createObject("StartGemLook", &startGem);
  startLook.setLocalEuler(arcade::kGemTilt);
  startLook.setLocalScale({1.8f, 1.8f, 1.8f});
  auto& startMesh = startLook.add<MeshRenderer>(Primitive::Box, startMat);
  // Replaces the box the renderer was made with. WorldScript later receives this renderer together
  // with both worlds' gem shapes.
  startMesh.setMesh(arcade::gemShape(1));
  clipPlayer(startGem, "StartGemSpin").setPlayOnEnable(true);
  // Sizes are in world units because the parent is not scaled; the box sits 0.15 below the gem's
  // centre.
  auto& startBox = startGem.add<BoxCollider>(Vec3{1.9f, 1.9f, 0.6f}, Vec3{0, -0.15f, 0});
  startBox.setTrigger(true);
  startGem.add<TapBinding>().onTap = [menuRef] {
    if (ArcadeMenu* m = menuRef.get()) m->Play();
  };

  // --- The boss intro in the world: crossed blades and the letters that drop ---
  GameObject& swords = e.createObject("BossSwords");
  swords.setPosition({-4.0f, 6.25f, -0.5f});
  // Reads spawner.swordColor, so it has to come after the spawner's colours are set.
  auto swordMat = Material::make(spawner.swordColor, true);
  spawner.swordMat = swordMat;
  // Both blades keep the parent's position and lean 40 degrees to opposite sides, so the two thin
  // bars cross at their middles.
  for (int side = 0; side < 2; ++side) {
    GameObject& blade = e.createObject(side == 0 ? "BladeLeft" : "BladeRight", &swords);
    blade.setLocalEuler({0, 0, side == 0 ? 40.0f : -40.0f});
    blade.setLocalScale({0.12f, 1.3f, 0.05f});
    blade.add<MeshRenderer>(Primitive::Box, swordMat);
  }
  const char* letters[] = {"B", "O", "S", "S"};
  // The letters stand at x -1.05, -0.35, 0.35 and 1.05, centred under the blades.
  for (int i = 0; i < 4; ++i) {
    GameObject& l = e.createObject(std::string("BossLetter") + std::to_string(i), &swords);
    l.setLocalPosition({-1.05f + 0.7f * static_cast<float>(i), -0.95f, 0});
    auto& t = l.add<TextRenderer>(letters[i], 0.62f);
    t.bold = true;
    t.color = palette::kWhite;
    auto& rb = l.add<RigidBody>(0.3f);
    // Kinematic and without gravity, the letters hold their places; the spawner gets their bodies,
    // through which they can be released.
    rb.setKinematic(true);
    rb.setUseGravity(false);
    spawner.letterRBs[static_cast<std::size_t>(i)] = &rb;
  }
  // Switched off last, when the blades and letters have been added; the spawner keeps the pointer
  // by which to show the whole group.
  swords.setActive(false);
  spawner.swordGameObjects = &swords;

  // --- The world select screen ---
  ui::UiNode menuCanvas = ui::canvas(e, "Menu", 10);
  // The canvases are layered by their order number: Menu 10, Hud 20, Clear 30, EndScreen 40 and
  // Unlock 50, so a panel covers those with lower numbers. A new canvas has to pick its number
  // with this in mind.
  menuCanvas.rect();
  // Makes the group whose alpha the fade clip drives; without it the canvas could not fade as one.
  menuCanvas.group();
  AnimationPlayer& menuFade = menuCanvas.anim();
  menuFade.addLibraryClip("FadeCanvasOut");
  ui::UiNode title = node(menuCanvas, "Title", 540, 1790, 900, 140);
  title.label("GEM SMASH", 104, palette::kWhite, true).style.outlineWidth = 8;
  title.object().get<UIText>()->style.outlineColor = Color::rgb(20, 24, 48, 220);
  node(menuCanvas, "TitleGemLeft", 110, 1790, 110, 110).picture(emoji::kGemStone);
  node(menuCanvas, "TitleGemRight", 970, 1790, 110, 110).picture(emoji::kGemStone);

  // The map and the badge are made before the screen that redraws them.
  auto& map = game.add<WorldScript>();
  auto& badge = game.add<CheckWorldStatus>();
  auto& rank = game.add<RankScript>();
  // RankScript works through these two, so they are linked before anything else is filled in.
  rank.worldScript = &map;
  rank.checkWorldScript = &badge;
  rank.sky1 = arcade::seaSky();
  rank.sky2 = arcade::spaceSky();
  rank.islandsGO = {islands[0], islands[1]};
  rank.whiteColor = palette::kWhite;
  rank.whiteColorFade = kSeaPlate;
  rank.blackColorFade = kSpacePlate;
  rank.whiteColorFade2 = Color::rgb(255, 255, 255, 90);
  rank.blackColorFade2 = Color::rgb(20, 24, 60, 170);
  rank.musicSource = &music;
  // Both worlds are given the same clip; the two fields let them differ.
  rank.waterBGSound = AudioClips::get("music");
  rank.spaceBGSound = AudioClips::get("music");
  rank.audioSource = &sounds;
  rank.clickSound = AudioClips::get("click");

  // RankScript and CheckWorldStatus both hold this text, so a change in how one of them writes it
  // has to fit the other.
  UIText& worldName = label(menuCanvas, "WorldText", "World 1", 540, 1635, 620, 70);
  rank.worldText = &worldName;
  badge.worldText = &worldName;
  Ref<RankScript> rankRef(&rank);
  // No picture is asked for, so left.icon and right.icon are null; the chevrons are added as text
  // in the loop below.
  RoundButton left = roundButton(menuCanvas, "LeftArrow", 150, 1635, 130, nullptr, [rankRef] {
    if (RankScript* r = rankRef.get()) r->LeftButton();
  });
  RoundButton right = roundButton(menuCanvas, "RightArrow", 930, 1635, 130, nullptr, [rankRef] {
    if (RankScript* r = rankRef.get()) r->RightButton();
  });
  // Wraps the button's existing object in a node again, because RoundButton keeps the object and
  // not the node it was made from.
  for (RoundButton* b : {&left, &right}) {
    ui::UiNode n(e, *b->object);
    ui::UiNode l = n.child(b->object->name() + "Label");
    l.at({0.5f, 0.5f}, {130, 130});
    l.label(b == &left ? glyph::kChevronLeft : glyph::kChevronRight, 64, palette::kWhite, true);
  }
  // The arrows click on their own.
  left.object->get<Button>()->pressFeedback = false;
  right.object->get<Button>()->pressFeedback = false;
  rank.leftButtonGO = left.object;
  rank.rightButtonGO = right.object;
  rank.leftButtonImg = left.plate;
  rank.rightButtonImg = right.plate;
  rank.buttonLeftAnim = &clipPlayer(*left.object, "ArrowPress");
  rank.buttonRightAnim = &clipPlayer(*right.object, "ArrowPress");

  // The badge: the tier's stars and its name.
  UIText& mode = label(menuCanvas, "ModeText", "", 540, 1545, 600, 48, kRed);
  badge.modeText = &mode;
  badge.starMat = Material::make(kBronze, true);
  badge.whiteColor = palette::kWhite;
  badge.bronzeColor = kBronze;
  badge.bronzeColor2 = kBronzeLight;
  badge.redColor = kRed;
  badge.blueColor = kBlue;
  badge.purpleColor = kPurple;
  badge.goldColor = kGoldStar;
  // The stars stand at x 440, 540 and 640 and start hidden. Each one's object goes into the array,
  // while its player goes into one of three separate fields, hence the tests on i.
  for (int i = 0; i < 3; ++i) {
    ui::UiNode star = node(menuCanvas, "BadgeStar" + std::to_string(i + 1), 440 + 100 * static_cast<float>(i), 1465, 90, 90);
    UIImage& pic = star.picture(emoji::kStar);
    pic.color = kBronze;
    star.inactive();
    badge.starsGO[static_cast<std::size_t>(i)] = &star.object();
    AnimationPlayer& p = clipPlayer(star.object(), "MarkerPop");
    if (i == 0) badge.starAnim001 = &p;
    if (i == 1) badge.starAnim002 = &p;
    if (i == 2) badge.starAnim003 = &p;
  }
  ui::UiNode soon = node(menuCanvas, "ComingSoon", 540, 1385, 760, 70);
  soon.panel(Color::rgb(20, 24, 60, 170), 35);
  ui::UiNode soonText = soon.child("ComingSoonText");
  soonText.at({0.5f, 0.5f}, {740, 60});
  soonText.label("More worlds coming soon!", 40, palette::kGoldLight, true);
  soon.inactive();
  rank.comingSoonGO = &soon.object();

  // The map: six level markers on a winding path, dots between them, one map per world.
  map.greenColor = kGreen;
  map.aquaColor = kAqua;
  map.whiteColor = palette::kWhite;
  map.difficulty1value = 0.8f;
  map.difficulty2value = 1.0f;
  map.difficulty3value = 1.2f;
  // WorldScript gets the start gem's renderer and the two shapes to put on it, index 0 for world
  // 1.
  map.gemMesh = &startMesh;
  map.gemStartMesh = {arcade::gemShape(1), arcade::gemShape(2)};
  // Markers step 148 pixels to the right and alternate between heights 1225 and 1330. The dots
  // below are worked out from these points, so moving a marker moves its dots too.
  const std::array<Vec2, 6> path = {Vec2{170, 1225}, Vec2{318, 1330}, Vec2{466, 1225},
                                    Vec2{614, 1330}, Vec2{762, 1225}, Vec2{910, 1330}};
  for (int w = 0; w < 2; ++w) {
    ui::UiNode mapNode = node(menuCanvas, w == 0 ? "MapWorld1" : "MapWorld2", 540, 1275, 1080, 260);
    // Stretching replaces the size just given and makes the map cover the whole canvas. The
    // children can then use the screen pixels of `path`; in a 260 pixel high box (170, 1225) would
    // be measured from the wrong corner.
    mapNode.rect().stretch();
    // These references pick the arrays of the world being built, so one loop body fills both sets.
    // Here w counts from 0: w = 0 is world 1.
    auto& markers = w == 0 ? map.worldImgs : map.world2Imgs;
    auto& dots = w == 0 ? map.dotImgs : map.dotImgs2;
    auto& groups = w == 0 ? map.canvasGroups : map.canvasGroups2;
    auto& anims = w == 0 ? map.world1Anims : map.world2Anims;
    auto& done = w == 0 ? map.world1LevelObjs : map.world2LevelObjs;
    const std::string prefix = w == 0 ? "W1" : "W2";
    for (int i = 0; i < 6; ++i) {
      // The dots lead to marker i from the one before it (the first from the left edge).
      const Vec2 from = i == 0 ? Vec2{40, 1275} : path[static_cast<std::size_t>(i - 1)];
      const Vec2 to = path[static_cast<std::size_t>(i)];
      // One dot halfway between neighbours: for i = 0 it is between (40, 1275) and (170, 1225), at
      // (105, 1250), and for i = 1 at (244, 1277.5).
      const Vec2 mid = (from + to) * 0.5f;
      ui::UiNode dot = node(mapNode, prefix + "Dot" + std::to_string(i + 1), mid.x, mid.y, 26, 26);
      UIImage& d = dot.panel(kFaded, 13);
      d.raycastTarget = false;
      dots[static_cast<std::size_t>(i)] = &d;
    }
    for (int i = 0; i < 10; ++i) {
      const bool real = i < 6;
      const Vec2 at = real ? path[static_cast<std::size_t>(i)] : Vec2{-200, -200};
      ui::UiNode cell = node(mapNode, prefix + "Level" + std::to_string(i + 1), at.x, at.y, 104, 104);
      CanvasGroup& g = cell.group();
      g.alpha = 0.5f;
      g.blocksRaycasts = false;
      groups[static_cast<std::size_t>(i)] = &g;
      anims[static_cast<std::size_t>(i)] = &clipPlayer(cell.object(), "MarkerPop");
      if (!real) continue;
      ui::UiNode m = cell.child(prefix + "Marker" + std::to_string(i + 1));
      m.at({0.5f, 0.5f}, {104, 104});
      UIImage& img = m.panel(kFaded, 52);
      img.borderWidth = 6;
      img.borderColor = palette::kWhite;
      img.raycastTarget = false;
      markers[static_cast<std::size_t>(i)] = &img;
      ui::UiNode n = cell.child(prefix + "MarkerNumber" + std::to_string(i + 1));
      n.at({0.5f, 0.5f}, {104, 80});
      n.label(std::to_string(i + 1), 50, palette::kInk, true);
      // The first five levels get a hidden tick in the marker's top right corner. The sixth has
      // none, so its index is not set in `done`; code that walks that array must stay within 0 to
      // 4.
      if (i < 5) {
        ui::UiNode tick = cell.child(prefix + "Done" + std::to_string(i + 1));
        tick.at({1, 1}, {54, 54}, {-8, -8});
        tick.panel(kGreen, 27).raycastTarget = false;
        ui::UiNode tt = tick.child(prefix + "DoneTick" + std::to_string(i + 1));
        tt.at({0.5f, 0.5f}, {54, 54});
        tt.label(glyph::kCheck, 36, palette::kWhite, true);
        tick.inactive();
        done[static_cast<std::size_t>(i)] = &tick.object();
      }
    }
    // The whole map of a world hangs under this one object, so switching it on or off shows or
    // hides every dot and marker of that world.
    rank.islandDotsGO[static_cast<std::size_t>(w)] = &mapNode.object();
  }

  // The level's number under the start gem, and what to do.
  label(menuCanvas, "LevelLabel", "LEVEL", 540, 690, 400, 40);
  UIText& levelNumber = label(menuCanvas, "LevelNumber", "1", 540, 615, 400, 96);
  rank.worldText2 = &levelNumber;
  rank.worldTextAnim = &levelNumber.object().add<AnimationPlayer>();
  // Adds all twenty title clips under their own names and sets no default, so whoever plays one
  // has to name it. The %03d gives "WorldTextAnim001" for 1, a form screenClip() parses back to
  // the number.
  for (int i = 1; i <= 20; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "WorldTextAnim%03d", i);
    rank.worldTextAnim->addClip(arcade::screenClip(name), name);
  }
  label(menuCanvas, "TapToPlay", "Tap the gem to play!", 540, 520, 900, 52);
  UIText& best = label(menuCanvas, "BestText", "Best: 0", 540, 450, 600, 44, palette::kGoldLight);
  handle.hsMenuText = &best;

  // The switches and the endless game.
  auto toggle = [&](const char* name, const char* key, const char* pic, float x) {
    // Each switch gets its own ArcadeToggle. The component is made before the button because the
    // click callback captures a reference to it, and its icon and slash are filled in once the
    // button exists.
    auto& t = game.add<ArcadeToggle>();
    t.key = key;
    Ref<ArcadeToggle> tr(&t);
    RoundButton b = roundButton(menuCanvas, name, x, 330, 150, pic, [tr] {
      if (ArcadeToggle* a = tr.get()) a->Toggle();
    });
    ui::UiNode n(e, *b.object);
    ui::UiNode slash = n.child(std::string(name) + "Off");
    slash.at({0.5f, 0.5f}, {130, 14});
    slash.object().setLocalEuler({0, 0, 45});
    // The bar lies across the button, so it must not take taps itself or the middle of the button
    // would stop responding.
    slash.panel(kRed, 7).raycastTarget = false;
    t.icon = b.icon;
    t.slash = slash.object().get<UIImage>();
    return b;
  };
  RoundButton muteB = toggle("MuteButton", "mute", emoji::kSpeaker, 170);
  RoundButton vibB = toggle("VibrateButton", "Vibrate", emoji::kVibrationMode, 910);
  ui::UiNode endlessNode = node(menuCanvas, "EndlessButton", 540, 330, 380, 130);
  UIImage& endlessPlate = endlessNode.panel(kSeaPlate, 65);
  endlessNode.button([menuRef] {
    if (ArcadeMenu* m = menuRef.get()) m->Endless();
  });
  ui::UiNode endlessIcon = endlessNode.child("EndlessIcon");
  endlessIcon.at({0, 0.5f}, {90, 90}, {75, 0});
  UIImage& endlessPic = endlessIcon.picture(emoji::kInfinity);
  ui::UiNode endlessText = endlessNode.child("EndlessLabel");
  endlessText.at({0.5f, 0.5f}, {240, 80}, {45, 0});
  endlessText.label("Endless", 50, palette::kWhite, true);
  rank.vibrateImg = vibB.plate;
  rank.muteImg = muteB.plate;
  rank.endlessImg = &endlessPlate;
  rank.vibrateImg2 = vibB.icon;
  rank.muteImg2 = muteB.icon;
  rank.endlessImg2 = &endlessPic;
  // Collects the pictures of the stars made above, so it must run after starsGO is filled; a star
  // without a UIImage would be left out.
  for (int i = 0; i < 3; ++i) {
    if (auto* img = badge.starsGO[static_cast<std::size_t>(i)]->get<UIImage>()) badge.starImgs.emplace_back(img);
  }

  // The taps made earlier already refer to this menu; its own fields are filled here, once the
  // canvas, the start gem and the fade exist. The hudGO field follows after the HUD is built.
  menu.spawner = &spawner;
  menu.menuGO = &menuCanvas.object();
  menu.startGem = &startGem;
  menu.menuAnim = &menuFade;
  menu.audioSource = &sounds;
  menu.startSound = AudioClips::get("blast");
  menu.pressClip = AudioClips::get("click");
  menu.missClip = AudioClips::get("thud");
  menu.handle = &handle;

  // --- The round track, the praise text, the boss banner ---
  ui::UiNode hud = ui::canvas(e, "Hud", 20);
  hud.rect();
  hud.group();
  AnimationPlayer& hudFade = hud.anim();
  hudFade.addLibraryClip("FadeCanvasOut");
  // The HUD's fade belongs to the spawner, while the menu gets the HUD object itself further down.
  spawner.progressAnim = &hudFade;
  auto& track = game.add<RoundTrack>();
  track.menu = menuRef;
  ui::UiNode trackBack = node(hud, "RoundTrackBack", 540, 1800, 860, 64);
  trackBack.panel(Color::rgb(20, 24, 60, 150), 32).raycastTarget = false;
  ui::UiNode fill = trackBack.child("RoundFill");
  // Inset by 8 pixels on each side, the fill is 844 by 48, and its radius of 24 is half that
  // height, which keeps the ends round.
  fill.rect().stretch({8, 8}, {-8, -8});
  UIImage& fillImg = fill.panel(palette::kWhite, 24);
  fillImg.fill = UIImage::Fill::Horizontal;
  fillImg.fillAmount = 0;
  fillImg.raycastTarget = false;
  // The spawner and RoundTrack share this bar, just as they share the round text below.
  spawner.fillImg = &fillImg;
  track.bar = &fillImg;
  const char* marks[] = {"1", "2", "3", nullptr};
  // Centres fall at x 215, 431.7, 648.4 and 865.1, close to the middles of the four quarters of
  // the 860 wide track. The null entry in `marks` gives the last marker a crown instead of a
  // number.
  for (int i = 0; i < 4; ++i) {
    ui::UiNode m = node(hud, "RoundMarker" + std::to_string(i + 1), 215 + 216.7f * static_cast<float>(i), 1800, 96, 96);
    UIImage& img = m.panel(palette::kWhite, 48);
    img.raycastTarget = false;
    img.borderWidth = 5;
    img.borderColor = Color::rgb(20, 24, 60, 200);
    ui::UiNode mt = m.child("RoundMarkerLabel" + std::to_string(i + 1));
    mt.at({0.5f, 0.5f}, {80, 80});
    if (marks[i]) {
      mt.label(marks[i], 50, palette::kInk, true);
    } else {
      mt.picture(emoji::kCrown);
    }
    track.markers[static_cast<std::size_t>(i)] = &img;
  }
  UIText& roundText = label(hud, "RoundText", "Round 1", 540, 1705, 600, 60);
  spawner.gemText = &roundText;
  track.label = &roundText;
  // (A fading part is a group over its pictures: the clips' "alpha" is the group's.)
  ui::UiNode praise = node(hud, "Praise", 540, 1180, 900, 150);
  praise.group().alpha = 0;
  ui::UiNode praiseText = praise.child("FeedbackText");
  praiseText.label("", 110, palette::kWhite, true).style.outlineWidth = 8;
  praiseText.object().get<UIText>()->style.outlineColor = Color::rgb(20, 24, 60, 220);
  // Two praise clips share this player and neither is the default, so the name must be given when
  // one is played.
  AnimationPlayer& praiseAnim = praise.anim();
  praiseAnim.addClip(arcade::screenClip("FeedbackAnim001"), "FeedbackAnim001");
  praiseAnim.addClip(arcade::screenClip("FeedbackAnim002"), "FeedbackAnim002");
  spawner.feedbackText = praiseText.object().get<UIText>();
  spawner.feedbackTextAnim = &praiseAnim;
  ui::UiNode boss = node(hud, "BossBanner", 540, 1500, 760, 150);
  ui::UiNode bossPlateNode = boss.child("BossBannerPlate");
  UIImage& bossPlate = bossPlateNode.panel(Color::rgb(30, 20, 50, 220), 40);
  bossPlate.raycastTarget = false;
  ui::UiNode bossText = boss.child("BossBannerText");
  bossText.at({0.5f, 0.5f}, {740, 130});
  bossText.label("BOSS ROUND", 86, kGoldStar, true);
  // Invisible by alpha and not by being switched off, so the BossIntro clip can bring the banner
  // in and out through its "alpha" channel.
  boss.group().alpha = 0;
  spawner.bossImgAnim = &clipPlayer(boss.object(), "BossIntro");
  // The HUD starts switched off as a whole, and the menu receives the object it needs to show it.
  hud.inactive();
  menu.hudGO = &hud.object();

  // --- The level clear ---
  ui::UiNode clear = ui::canvas(e, "Clear", 30);
  clear.rect();
  ui::UiNode clearBanner = node(clear, "LevelClearBanner", 540, 1580, 860, 190);
  ui::UiNode clearPlateNode = clearBanner.child("LevelClearPlate");
  UIImage& clearPlate = clearPlateNode.panel(palette::kWhite, 60);
  clearPlate.raycastTarget = false;
  // Despite its name, bossImg is given the plate of the level-clear banner and not that of the
  // boss banner.
  spawner.bossImg = &clearPlate;
  ui::UiNode clearText = clearBanner.child("LevelClearText");
  clearText.at({0.5f, 0.5f}, {820, 150});
  clearText.label("LEVEL CLEAR!", 96, palette::kWhite, true).style.outlineWidth = 7;
  clearText.object().get<UIText>()->style.outlineColor = Color::rgb(20, 24, 60, 220);
  clearBanner.group().alpha = 0;
  // The LevelClear clip raises the alpha to 1 and has no keys that lower it, so hiding the banner
  // again is not the clip's doing.
  spawner.endLevelAnim = &clipPlayer(clearBanner.object(), "LevelClear");
  GameObject& confetti = e.createObject("LevelClearConfetti");
  // At (-4, 5.5, -1): high in the view and one unit nearer the camera than the gems.
  confetti.setPosition(kFieldCentre + Vec3{0, 2.5f, -1});
  auto& confettiFx = confetti.add<ParticleSystem>(ParticleSystem::Preset::Confetti);
  spawner.endLevelParticles = &confettiFx;

  // --- Game over: the end screen ---
  auto [end, endCard, endFade] = cardPanel(e, "EndScreen", "End", 40, 900, 1060);
  // Anchors a line to the middle of the card's bottom edge, so y counts upwards from there: the
  // title at 950 is near the top of the 1060 high card.
  auto cardText = [&](const std::string& name, const std::string& text, float y, float size, Color c) -> UIText& {
    ui::UiNode n = endCard.child(name);
    n.at({0.5f, 0}, {820, size * 1.5f}, {0, y});
    return n.label(text, size, c, true);
  };
  cardText("GameOverTitle", "Game Over", 950, 92, palette::kInk);
  std::array<UIImage*, 4> endMarkers{};
  // Centres at x 180, 360, 540 and 720 are balanced around the middle of the 900 wide card.
  for (int i = 0; i < 4; ++i) {
    ui::UiNode m = endCard.child("EndRound" + std::to_string(i + 1));
    m.at({0, 0}, {110, 110}, {180 + 180 * static_cast<float>(i), 800});
    // Starts from the second gem colour, indices 1 to 4; the modulo keeps the index inside the
    // list if colours are removed, as long as one is left.
    UIImage& img = m.panel(kGemColours[static_cast<std::size_t>(i + 1) % kGemColours.size()], 55);
    img.raycastTarget = false;
    img.borderWidth = 5;
    img.borderColor = palette::kInkSoft;
    ui::UiNode mt = m.child("EndRoundLabel" + std::to_string(i + 1));
    mt.at({0.5f, 0.5f}, {90, 90});
    if (i < 3) {
      mt.label(std::to_string(i + 1), 54, palette::kInk, true);
    } else {
      mt.picture(emoji::kCrown);
    }
    endMarkers[static_cast<std::size_t>(i)] = &img;
  }
  // HandleGame takes markers 2 to 4; the first marker is not handed over and keeps the colour it
  // was given above.
  handle.round2Img = endMarkers[1];
  handle.round3Img = endMarkers[2];
  handle.round4Img = endMarkers[3];
  handle.whiteColor = palette::kWhite;
  handle.accuracyText = &cardText("AccuracyText", "Accuracy: 100%", 640, 60, palette::kInk);
  handle.smashedText = &cardText("SmashedText", "Smashed: 0", 555, 54, palette::kInkSoft);
  handle.bestScoreText = &cardText("BestScoreText", "Best: 0", 475, 54, palette::kGoldDeep);
  handle.feedbackText = &cardText("CheerText", "", 370, 64, palette::kThemes[4]);
  ui::UiNode again = endCard.child("RestartButton");
  again.at({0.5f, 0}, {520, 150}, {0, 170});
  again.panel(palette::kGo, 75);
  again.button([handleRef] {
    if (HandleGame* h = handleRef.get()) h->RestartButton();
  });
  ui::UiNode againText = again.child("RestartLabel");
  againText.at({0.5f, 0.5f}, {480, 120});
  againText.label("Play again", 64, palette::kWhite, true);
  // Now the panel is hidden twice, by being inactive and by its group's alpha of 0. Showing it
  // takes both switching the canvas on and playing the fade, which is why HandleGame receives
  // both.
  end.inactive();
  handle.endscreenGO = &end.object();
  handle.blackScreenAnim = endFade;
  handle.mainAudioSource = &sounds;
  handle.roundSound = AudioClips::get("fail");
  handle.hitSound = AudioClips::get("thud");
  handle.hitSound2 = AudioClips::get("blast");
  handle.camAnim = &camAnim;

  // --- The unlock panel ---
  auto [unlock, unlockCard, unlockFade] = cardPanel(e, "Unlock", "Unlock", 50, 860, 860);
  ui::UiNode headline = unlockCard.child("UnlockHeadline");
  headline.at({0.5f, 0}, {800, 220}, {0, 640});
  UIText& headlineText = headline.label("", 80, palette::kInk, true);
  headlineText.style.lineSpacing = 1.05f;
  unlocks.feedbackText = &headlineText;
  // For each world, entries 0 to 4 of `pics` are group pictures and entry 5 is the large picture
  // for a bigger unlock.
  for (int w = 1; w <= 2; ++w) {
    const auto layouts = arcadeGroupLayouts(w);
    auto& pics = w == 1 ? unlocks.patternGO : unlocks.patternGO2;
    for (int i = 0; i < 5; ++i) {
      const std::string name = "UnlockW" + std::to_string(w) + "Pattern" + std::to_string(i + 1);
      // Layout 0 is skipped: picture 1 shows layouts[1] and picture 5 shows layouts[5], so
      // arcadeGroupLayouts() must return at least six layouts.
      groupPicture(unlockCard, name, layouts[static_cast<std::size_t>(i + 1)]);
      // groupPicture() returns nothing, so the picture is found again by name; the name must
      // therefore be unique within the card.
      pics[static_cast<std::size_t>(i)] = unlockCard.object().findChild(name);
    }
    // Takes the same spot as the group pictures. All of them start hidden, so a single one can be
    // shown at a time without overlap.
    ui::UiNode big = node(unlockCard, w == 1 ? "UnlockNewWorld" : "UnlockHardMode", 430, 340, 300, 300);
    big.picture(w == 1 ? emoji::kRingedPlanet : emoji::kFire);
    ui::UiNode caption = big.child(w == 1 ? "UnlockNewWorldText" : "UnlockHardModeText");
    caption.at({0.5f, 0}, {700, 80}, {0, -70});
    caption.label(w == 1 ? "World 2: space!" : "Hard Mode", 52, palette::kInkSoft, true);
    big.inactive();
    pics[5] = &big.object();
  }
  unlock.inactive();
  // As with the end screen, NewUnlocks gets both the canvas to switch on and the player that fades
  // it in.
  unlocks.newWorldGO = &unlock.object();
  unlocks.newUnlockBGAnim = unlockFade;
  unlocks.audioSource = &sounds;
  unlocks.newPatternSound = AudioClips::get("star3");
  unlocks.newWorldSound = AudioClips::get("success");
  (void)store;
}

}  // namespace outwit::content
