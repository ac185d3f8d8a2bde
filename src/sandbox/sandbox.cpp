/*
 * Builds a one-screen toy box with four stacked bands (a word to drag into a basket, a firecracker
 * among crates, leaves and a gust, fruit and a blade) and a row of tabs choosing which toy
 * responds. The scene builder makes the toys first, then hands their components to the tool
 * switcher, which enables one tool's components and disables the rest. Progress travels through
 * static flags: they are cleared when the scene is made, and the status line reads them back on
 * each frame. Reset reloads the scene, so the toys are rebuilt and the flags cleared along the
 * same path as at the start.
 */
#include "sandbox/sandbox.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/material.h"
#include "platform/render/render_facility.h"
#include "platform/render/renderers.h"
#include "platform/ui/widgets.h"
#include "puzzle/tessel_game_script.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/refs.h"
#include "toolkit/blade.h"
#include "toolkit/common.h"
#include "toolkit/drag.h"
#include "toolkit/explosions.h"
#include "toolkit/success_checks.h"
#include "toolkit/wind.h"

namespace outwit::content {

namespace {

// Layout of the view (orthographic, half height 6: x -3.375 to 3.375 on the screen).
constexpr float kViewHalfHeight = 6.0f;
// Centre of the side walls. They are 0.1 thick, so they cover 3.25 to 3.35 and stay just inside
// the screen's edge at 3.375.
constexpr float kHalfWidth = 3.3f;
// The shelves between the four bands (their centres; 0.2 thick).
constexpr float kShelfDrag = 2.2f;      // floor of the drag band
constexpr float kShelfBomb = -0.15f;     // floor of the explosion band
constexpr float kShelfWind = -2.45f;    // floor of the wind band
constexpr float kBladeRow = -3.75f;     // the fruit

// Clears the level flags when the sandbox is made, as the level controller does for a level,
// and runs at the game's time scale.
struct SandboxFlags : Component {
  // The flags are static and outlive the scene, so without this a reload after solving would still
  // show the solved line and the old count of attempts.
  void onCreate() override {
    BalloonMainScriptFlags::gameFinished = false;
    BalloonMainScriptFlags::gameStarted = false;
    BalloonMainScriptFlags::cantPlay = false;
    BalloonMainScriptFlags::gameOver = false;
    ButtonsScriptFlags::levelsScreen = false;
    BalloonEndscreenFlags::failInt = 0;
    // The time scale belongs to the engine, not to the scene, so it is set afresh on each load
    // instead of being inherited from whatever ran before.
    engine().setTimeScale(TesselGameScript::kTimeScale);
  }
};

// The hint and the status line.
struct SandboxStatus : Component {
  Ref<UIText> status;
  // Polls the flags instead of being told of changes, so the scripts that set them need no link to
  // this text. The finished flag wins over the count.
  void onFrame() override {
    if (UIText* t = status.get()) {
      t->text = BalloonMainScriptFlags::gameFinished ? "Solved! Reset to play again."
                                      : "Wrong attempts: " + std::to_string(BalloonEndscreenFlags::failInt.get());
    }
  }
};

// Which tool takes the finger: the components of the other tools are switched off.
struct SandboxTools : Component {
  // What one tab controls: the hint shown while it is chosen, the components enabled just for that
  // time, and the tab's own image, which is tinted to show the choice.
  struct Tool {
    std::string hint;
    std::vector<Ref<Component>> live;
    Ref<UIImage> tab;
  };
  std::array<Tool, 4> tools;
  Ref<UIText> hint;
  Ref<GameObject> wind;                // off whenever the wind tool is not chosen
  Ref<CircleCollider2D> bladeEdge;     // likewise the blade's edge
  // -1 means that nothing has been chosen yet; onFirstActive then falls back to tool 0.
  int current = -1;

  // Makes one tool live. The index must be 0 to 3, since it is used on the array unchecked. With
  // 2, for example, the wind's drag script is enabled, those of the other three tools are
  // disabled, and the third tab takes the highlight colour.
  void select(int index) {
    current = index;
    for (int i = 0; i < static_cast<int>(tools.size()); ++i) {
      Tool& t = tools[static_cast<std::size_t>(i)];
      for (auto& c : t.live) {
        if (Component* comp = c.get()) comp->setEnabled(i == index);
      }
      if (UIImage* img = t.tab.get()) img->color = i == index ? palette::kThemes[0] : palette::kNightCard;
    }
    if (UIText* h = hint.get()) h->text = tools[static_cast<std::size_t>(index)].hint;
    // The gust and the blade's edge are separate from the enabled scripts, so they are switched
    // off here as well; otherwise one left on in mid-gesture would go on acting under the next
    // tool. This also happens when the wind or the blade is the tool being chosen, so both start
    // idle.
    refs::setActive(wind, false);
    if (CircleCollider2D* edge = bladeEdge.get()) edge->setEnabled(false);
  }
  void onFirstActive() override {
    if (current < 0) select(0);
  }
};

// Sets off the explosion on every tap.
struct TapToExplode : Component {
  Ref<ExplosionScript> explosion;
  Ref<ParticleSystem> sparks;
  void onPointerClick(const PointerEvent&) override {
    if (ParticleSystem* p = sparks.get()) p->play();
    if (ExplosionScript* ex = explosion.get()) ex->ExplodeFunc();
  }
};

// A fruit the blade cuts: the whole fruit hides, two halves fly apart and fall, and 1.5 s later
// the fruit is whole again.
struct Sliceable : Component {
  static constexpr float kRegrow = 1.5f;
  Ref<SpriteRenderer> whole;
  Ref<Collider> zone;
  std::array<Ref<GameObject>, 2> halves;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;
  std::array<Vec2, 2> velocity{};
  bool cut = false;
  int cuts = 0;

  // Starts a cut when the blade's edge enters. The edge collider sits on the same object as Blade,
  // which is how the lookup tells it from other colliders. While the fruit is already cut, further
  // entries are ignored, so a second Regrow cannot start alongside the first.
  void onTriggerEnter(Collider& other) override {
    if (cut || !other.object().getInParent<Blade>()) return;
    cut = true;
    ++cuts;
    // Just the picture and the zone are switched off, not the fruit's object: the halves are its
    // children and would vanish with it.
    if (SpriteRenderer* w = whole.get()) w->setEnabled(false);
    if (Collider* z = zone.get()) z->setEnabled(false);
    // Set again at each cut, because onFrame has been changing these values during the last fall.
    velocity = {Vec2(-1.6f, 2.4f), Vec2(1.6f, 2.4f)};
    for (auto& h : halves) {
      if (GameObject* g = h.get()) {
        g->setLocalPosition({0, 0, 0});
        g->setActive(true);
      }
    }
    toolkit::playClip(audioSource.get(), clip, 0, 0.4f);
    toolkit::pulse(engine(), HapticKind::LightImpact);
    startSequence(Regrow(), "Regrow");
  }
  // Moves the halves by hand, without rigid bodies. Starting at 2.4 upwards, a half peaks about
  // 0.29 above the row after 0.25 s; after 1.5 s it is about 7.4 below the row and 2.4 to the
  // side, well past the bottom of the view at -6.
  void onFrame() override {
    if (!cut) return;
    float dt = engine().deltaTime();
    for (std::size_t i = 0; i < halves.size(); ++i) {
      GameObject* g = halves[i].get();
      if (!g) continue;
      velocity[i].y -= 9.81f * dt;
      // World space keeps the path a plain arc; in local space the spin added below would bend it.
      g->translate({velocity[i].x * dt, velocity[i].y * dt, 0}, Space::World);
      g->rotate({0, 0, (i == 0 ? 200.0f : -200.0f) * dt});
    }
  }
  // Undoes the cut in place. Clearing the flag ends the movement in onFrame and lets the blade cut
  // the fruit again.
  Sequence Regrow() {
    co_await seconds(kRegrow);
    for (auto& h : halves) refs::setActive(h, false);
    if (SpriteRenderer* w = whole.get()) w->setEnabled(true);
    if (Collider* z = zone.get()) z->setEnabled(true);
    cut = false;
  }
};

// --- Builders ---

GameObject& meshObject(Engine& e, const std::string& name, Primitive p, Color c, Vec3 pos, Vec3 scale,
                       GameObject* parent = nullptr) {
  // The position is in world space, while the scale is relative to the parent. A unit box collider
  // added afterwards takes its size from this scale.
  GameObject& o = e.createObject(name, parent);
  o.setPosition(pos);
  o.setLocalScale(scale);
  o.add<MeshRenderer>(p, Material::make(c));
  return o;
}

// Takes a world position even when a parent is given, so a child meant to sit on its parent is
// passed the parent's own coordinates, as the gust and the fruit halves are.
GameObject& sprite(Engine& e, const std::string& name, const char* emoji, float size, Vec3 pos,
                   GameObject* parent = nullptr) {
  GameObject& o = e.createObject(name, parent);
  o.setPosition(pos);
  o.add<SpriteRenderer>(emoji, size);
  return o;
}

// A shelf or wall: a solid, visible box.
GameObject& plank(Engine& e, const std::string& name, Vec3 pos, Vec3 size) {
  GameObject& o = meshObject(e, name, Primitive::Box, palette::kInkSoft, pos, size);
  o.add<BoxCollider>();  // a unit box at the object's scale
  return o;
}

// Callers pass the shelf above the band less 0.3, which puts the text just under that shelf: 2.2 -
// 0.3 = 1.9, with the shelf's underside at 2.1.
void bandLabel(Engine& e, const char* text, float y) {
  GameObject& o = e.createObject(std::string("Label ") + text);
  o.setPosition({-kHalfWidth + 0.1f, y, -0.5f});
  auto& t = o.add<TextRenderer>(text, 0.28f);
  t.halign = HAlign::Left;
  t.bold = true;
  t.color = palette::kInkSoft;
}

// A line of text whose box (room for `lines` lines) has its bottom edge at screen height `y`.
UIText& uiText(Engine& e, GameObject& canvas, const std::string& name, const std::string& text, float y, float size,
               bool bold, float lines = 1) {
  GameObject& o = e.createObject(name, &canvas);
  // The height grows with the lines, so the boxes can be stacked by hand. The two-line hint at
  // 1720 is 34 * 1.3 * 2 = 88.4 high and ends at 1808.4, below the title at 1820; the status at
  // 1665 ends at 1709.2, below the hint.
  o.add<RectTransform>().place({0.5f, 0}, {1020, size * 1.3f * lines}, {0, y});
  auto& t = o.add<UIText>(text, size);
  t.color = palette::kInk;
  t.style.bold = bold;
  t.style.wrap = true;
  // Text lets touches through, so it does not take a finger meant for something beneath it.
  t.raycastTarget = false;
  return t;
}

// Hands back the background image through the last argument, which may be null, so that the caller
// can tint it later.
Button& uiButton(Engine& e, GameObject& canvas, const std::string& name, const std::string& label, float x,
                 UIImage** image) {
  GameObject& o = e.createObject(name, &canvas);
  o.add<RectTransform>().place({0, 0}, {196, 120}, {x, 120});
  auto& img = o.add<UIImage>(palette::kNightCard, 26);
  auto& b = o.add<Button>();
  GameObject& l = e.createObject(name + "Label", &o);
  l.add<RectTransform>().stretch();
  auto& t = l.add<UIText>(label, 32);
  t.style.bold = true;
  // The label covers the whole button, so it must not take the tap itself.
  t.raycastTarget = false;
  if (image) *image = &img;
  return b;
}

}  // namespace

void buildSandboxScene(Engine& e) {
  GameObject& root = e.createObject("Sandbox");
  root.add<SandboxFlags>();
  auto& tools = root.add<SandboxTools>();
  auto& statusLine = root.add<SandboxStatus>();
  // One source shared by the basket, the wind and the fruit.
  auto& sounds = root.add<AudioSource>();

  GameObject& camObj = e.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.setPosition({0, 0, -10});
  auto& cam = camObj.add<Camera>();
  cam.projection = Camera::Projection::Orthographic;
  cam.orthographicSize = kViewHalfHeight;
  cam.background = palette::kBackdrop;

  // The shelves and the side walls that keep crates and leaves in their bands.
  plank(e, "ShelfDrag", {0, kShelfDrag, 0}, {2 * kHalfWidth + 0.2f, 0.2f, 1.6f});
  plank(e, "ShelfBomb", {0, kShelfBomb, 0}, {2 * kHalfWidth + 0.2f, 0.2f, 1.6f});
  plank(e, "ShelfWind", {0, kShelfWind, 0}, {2 * kHalfWidth + 0.2f, 0.2f, 1.6f});
  // The walls run from the wind shelf to the drag shelf: 4.65 high, centred at -0.125, so from
  // -2.45 to 2.2. They close the sides of the explosion and wind bands; the drag and blade bands
  // stay open.
  for (float x : {-kHalfWidth, kHalfWidth}) {
    plank(e, x < 0 ? "WallLeft" : "WallRight", {x, (kShelfDrag + kShelfWind) / 2, 0},
          {0.1f, kShelfDrag - kShelfWind, 1.6f});
  }
  bandLabel(e, "DRAG", 4.1f);
  bandLabel(e, "EXPLOSION", kShelfDrag - 0.3f);
  bandLabel(e, "WIND", kShelfBomb - 0.3f);
  bandLabel(e, "BLADE", kShelfWind - 0.3f);

  // --- Drag: the word and the basket ---
  float dragFloor = kShelfDrag + 0.1f;
  GameObject& word = meshObject(e, "Word", Primitive::Box, palette::kGold, {-2.0f, dragFloor + 0.3f, 0},
                                {1.3f, 0.6f, 0.6f});
  word.setTag("Success");
  word.add<BoxCollider>();
  auto& wordBody = word.add<RigidBody>(1.0f);
  // Kinematic and without gravity, the word stays where it is put until a script moves it or
  // changes these settings.
  wordBody.setKinematic(true);
  wordBody.setUseGravity(false);
  // Leaves movement in x and y and turning about z, which keeps the word in the plane of the view.
  wordBody.setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
  auto& drag = word.add<DragObject>();
  drag.addFailInt = true;
  drag.freezeRot = true;
  GameObject& wordText = e.createObject("WordText", &word);
  // Half a unit is the box's front face in its own space, so -0.51 puts the text just in front of
  // it. The scale on the next line cancels the box's 1.3 by 0.6 stretch, which would otherwise
  // distort the letters.
  wordText.setLocalPosition({0, 0, -0.51f});
  wordText.setLocalScale({1 / 1.3f, 1 / 0.6f, 1});
  auto& wt = wordText.add<TextRenderer>("WORD", 0.36f);
  wt.bold = true;
  wt.color = palette::kInk;

  sprite(e, "BasketLook", emoji::kBasket, 1.1f, {1.9f, dragFloor + 0.5f, 0.3f});
  GameObject& basket = e.createObject("Basket");
  basket.setPosition({1.9f, dragFloor + 0.3f, 0});
  // A trigger, so the word can pass into the basket instead of bumping against it. The picture is
  // a separate object set further back, at z 0.3.
  basket.add<BoxCollider>(Vec3(0.9f, 0.5f, 1.0f)).setTrigger(true);
  GameObject& check = sprite(e, "BasketCheck", emoji::kCheckBox, 0.8f, {1.9f, dragFloor + 1.55f, 0});  // check mark
  check.setActive(false);
  GameObject& confetti = e.createObject("BasketConfetti");
  confetti.setPosition({1.9f, dragFloor + 0.8f, 0});
  auto& confettiFx = confetti.add<ParticleSystem>(ParticleSystem::Preset::Confetti);
  auto& success = basket.add<CheckSuccess>();
  success.checkRelease = true;
  success.checkmarkGO = &check;
  success.playSound = true;
  success.audioSource = &sounds;
  success.clip = {AudioClips::get("success")};
  success.secondaryParticlesBool = true;
  success.secondaryParticles = &confettiFx;

  // --- Explosion: the firecracker and the crates ---
  float bombFloor = kShelfBomb + 0.1f;
  GameObject& bomb = sprite(e, "Bomb", emoji::kFirecracker, 1.0f, {0, bombFloor + 0.55f, 0});
  // A trigger, so crates pass through the firecracker and are not held up by it.
  bomb.add<BoxCollider>(Vec3(0.7f, 0.9f, 0.6f)).setTrigger(true);
  auto& explosion = bomb.add<ExplosionScript>();
  explosion.bomb = &bomb;
  auto& sparks = bomb.add<ParticleSystem>(ParticleSystem::Preset::Sparks);
  auto& tap = bomb.add<TapToExplode>();
  tap.explosion = &explosion;
  tap.sparks = &sparks;
  const std::array<Color, 3> crateColours = {palette::kThemes[3], palette::kThemes[2], palette::kThemes[5]};
  int crateIndex = 0;
  for (float side : {-1.0f, 1.0f}) {
    // Two crates side by side with a third on top, mirrored for the left side. The crates are 0.5
    // wide: the lower pair leaves a 0.1 gap and starts 0.01 above the shelf, and the top one
    // starts at 0.53, just over their tops at 0.51. Overlapping bodies would push each other apart
    // at the start.
    const std::array<Vec2, 3> spots = {Vec2(1.5f, 0.26f), Vec2(2.1f, 0.26f), Vec2(1.8f, 0.78f)};
    for (Vec2 s : spots) {
      GameObject& crate =
          meshObject(e, "Crate" + std::to_string(crateIndex), Primitive::Box,
                     crateColours[static_cast<std::size_t>(crateIndex % 3)], {side * s.x, bombFloor + s.y, 0},
                     {0.5f, 0.5f, 0.5f});
      crate.add<BoxCollider>();
      auto& rb = crate.add<RigidBody>(1.0f);
      rb.setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
      ++crateIndex;
    }
  }

  // --- Wind: the wind maker and the leaves ---
  float windFloor = kShelfWind + 0.1f;
  GameObject& maker = e.createObject("WindMaker");
  maker.setPosition({0, windFloor + 1.1f, 0});
  auto& makerBody = maker.add<RigidBody2D>(1.0f);
  makerBody.setUseGravity(false);
  makerBody.setSleepThreshold(0);
  // The gust is a child at the maker's own position, so it travels with the maker.
  GameObject& wind = sprite(e, "Wind", emoji::kDash, 1.0f, {0, windFloor + 1.1f, 0}, &maker);  // gust
  wind.setTag("windArea");
  wind.add<BoxCollider>(Vec3(1.6f, 1.6f, 1.6f)).setTrigger(true);
  GameObject& windDir = e.createObject("WindDirection", &wind);
  // Yaw 90 turns forward to the right and pitch -60 lifts it, giving about (0.5, 0.87, 0). There
  // is no z part, in keeping with the leaves, whose z is frozen.
  windDir.setLocalEuler({-60, 90, 0});  // up and to the right
  auto& push = wind.add<WindArea2>();
  push.Strength = 5;
  push.thisTrans = &windDir;
  wind.setActive(false);
  // Sits on the maker and not on the gust, because the gust's object is switched off between uses.
  auto& windDrag = maker.add<DragScript>();
  windDrag.windGO = &wind;
  windDrag.audioSource = &sounds;
  windDrag.clip = {AudioClips::get("whoosh")};
  for (int i = 0; i < 5; ++i) {
    GameObject& leaf =
        sprite(e, "Leaf" + std::to_string(i), emoji::kLeafInWind, 0.55f,
               {-2.4f + 1.2f * static_cast<float>(i), windFloor + 0.2f, 0});
    // A solid box, so the shelf carries the leaf. It is 0.35 high and centred 0.2 above the
    // shelf's top, which leaves 0.025 of clearance at the start.
    leaf.add<BoxCollider>(Vec3(0.4f, 0.35f, 0.4f));
    auto& rb = leaf.add<RigidBody>(0.2f);
    rb.setConstraints(FreezePositionZ | FreezeRotationX | FreezeRotationY);
    rb.setDrag(0.5f);
  }

  // --- Blade: the blade and the fruit ---
  GameObject& bladeObj = e.createObject("Blade");
  bladeObj.setPosition({0, kBladeRow, 0});
  auto& bladeBody = bladeObj.add<RigidBody2D>(1.0f);
  bladeBody.setKinematic(true);
  bladeBody.setUseGravity(false);
  auto& edge = bladeObj.add<CircleCollider2D>(0.2f);
  edge.setEnabled(false);
  auto& blade = bladeObj.add<Blade>();
  // Makes a new trail object on each call. The engine creates and keeps it, so the returned
  // pointer carries no ownership, and the function captures nothing from this builder.
  blade.bladeTrailPrefab = [](Engine& en) {
    GameObject& t = en.createObject("BladeTrail");
    auto& trail = t.add<TrailRenderer>();
    trail.time = 0.35f;
    trail.startWidth = 0.22f;
    trail.startColor = Color::rgb(120, 190, 255, 240);
    trail.endColor = Color::rgb(255, 255, 255, 0);
    trail.sortingOrder = 5;
    return &t;
  };
  const std::array<const char*, 4> fruit = {emoji::kWatermelon, emoji::kRedApple, emoji::kTangerine,
                                            emoji::kLemon};  // watermelon, apple, orange, lemon
  for (std::size_t i = 0; i < fruit.size(); ++i) {
    // Gives x of -2.2, -0.73, 0.74 and 2.21. With zones of radius 0.42 that leaves 0.63 between
    // neighbours, so the blade's edge, 0.4 across, fits between two fruits without touching
    // either.
    Vec3 at{-2.2f + 1.47f * static_cast<float>(i), kBladeRow, 0};
    GameObject& f = sprite(e, "Fruit" + std::to_string(i), fruit[i], 0.9f, at);
    auto& zone = f.add<CircleCollider2D>(0.42f);
    zone.setTrigger(true);
    auto& s = f.add<Sliceable>();
    s.whole = f.get<SpriteRenderer>();
    s.zone = &zone;
    s.audioSource = &sounds;
    s.clip = {AudioClips::get("whoosh")};
    for (std::size_t h = 0; h < 2; ++h) {
      // Both halves use the whole fruit's picture at a smaller size and wait, hidden, at its
      // centre until a cut.
      GameObject& half = sprite(e, "Half", fruit[i], 0.55f, at, &f);
      half.setActive(false);
      s.halves[h] = &half;
    }
  }

  // --- Interface ---
  GameObject& canvas = e.createObject("SandboxCanvas");
  canvas.add<Canvas>().sortOrder = 10;
  uiText(e, canvas, "SandboxTitle", "Toolkit sandbox", 1820, 56, true);
  UIText& hint = uiText(e, canvas, "SandboxHint", "", 1720, 34, false, 2);
  UIText& status = uiText(e, canvas, "SandboxStatus", "", 1665, 34, true);
  // The components added to the root at the start get their references here, once the objects
  // exist.
  statusLine.status = &status;
  tools.hint = &hint;
  tools.wind = &wind;
  tools.bladeEdge = &edge;

  const std::array<const char*, 4> names = {"DragTab", "ExplosionTab", "WindTab", "BladeTab"};
  const std::array<const char*, 4> labels = {"Drag", "Explosion", "Wind", "Blade"};
  const std::array<const char*, 4> hints = {
      "Carry the word over the basket and let go. Every pick-up counts as a wrong attempt.",
      "Tap the firecracker: a beat of slow motion, then the blast.",
      "Touch and move: the wind follows your finger and blows the leaves.",
      "Swipe fast across the fruit to cut it; a slow stroke does not cut."};
  // Entry i of the names, labels, hints and this list describes the same tool, so the four must
  // keep one order. A fifth tool would also need a larger array in SandboxTools.
  std::array<std::vector<Ref<Component>>, 4> live = {
      std::vector<Ref<Component>>{&drag},
      std::vector<Ref<Component>>{&tap},
      std::vector<Ref<Component>>{&windDrag},
      std::vector<Ref<Component>>{&blade},
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    UIImage* img = nullptr;
    // Tabs are 196 wide and placed 208 apart, which leaves a gap of 12.
    Button& b = uiButton(e, canvas, names[i], labels[i], 20 + 208 * static_cast<float>(i), &img);
    SandboxTools::Tool& t = tools.tools[i];
    t.hint = hints[i];
    t.live = live[i];
    t.tab = img;
    Ref<SandboxTools> toolsRef(&tools);
    int index = static_cast<int>(i);
    // The index is captured by value because the loop's variables are gone by the time of a tap.
    b.onClick = [toolsRef, index] {
      if (SandboxTools* st = toolsRef.get()) st->select(index);
    };
  }
  UIImage* resetImg = nullptr;
  Button& reset = uiButton(e, canvas, "ResetButton", "Reset", 20 + 208 * 4, &resetImg);
  // This button is not in the tools list, so select does not recolour it and the tint stays.
  resetImg->color = palette::kStop;
  Engine* engine = &e;
  // Reloads the current scene by its own index, which works wherever the sandbox stands in the
  // build's scene list.
  reset.onClick = [engine] { engine->loadScene(engine->sceneIndex()); };
}

}  // namespace outwit::content
