/*
 * Builds the gem's meshes and animation clips in code and runs the gems that use them. A group
 * reveal shows its gems one by one; each gem then runs its own timer from being enabled, while
 * taps break it. The outcome travels through class-wide flags: arcade gems lower gemsLeft or set
 * isGameOver, and one-tap gems set missedGem, which the puzzle controller reads when its waves
 * end. Meshes and clips are made on first use and then shared, so they must not be changed per
 * gem.
 */
#include "toolkit/gems.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/anim/player.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/haptics/haptics.h"
#include "shared/builder.h"
#include "shared/flags.h"
#include "shared/refs.h"
#include "shared/solve.h"
#include "toolkit/common.h"

namespace outwit {

namespace {

// The cut: a table on top, the crown down to the girdle, the pavilion down to the point.
constexpr int kSides = 12;  // two sides a piece
constexpr float kTableY = 0.40f, kTableR = 0.30f;
constexpr float kGirdleY = 0.14f, kGirdleR = 0.50f;
constexpr float kCuletY = -0.60f;

// Corner k of a twelve-sided ring, measured from -z towards +x. The half step puts corner 0 at 15
// degrees and corner 1 at 45, so a flat side rather than a corner faces -z. Corner 12 comes round
// to corner 0, which closes the ring.
Vec3 ring(float r, float y, int k) {
  const float a = 6.2831853f * (static_cast<float>(k) + 0.5f) / kSides;
  return {r * std::sin(a), y, -r * std::cos(a)};
}

// Adds a triangle with its own corners (flat facets), turned so that it faces outwards.
void addTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c) {
  // The origin lies inside the gem, so an outward normal points the same way as the facet's
  // centroid. A negative dot product means the winding is reversed, and swapping two corners turns
  // it. This holds only while the shape stays convex around the origin.
  const Vec3 n = glm::cross(b - a, c - a);
  const Vec3 centroid = (a + b + c) / 3.0f;
  if (glm::dot(n, centroid) < 0) std::swap(b, c);
  for (Vec3 p : {a, b, c}) {
    // The index is taken before the corner is pushed, so it names the corner about to be added. No
    // corner is shared between triangles, which keeps the facets flat.
    m.indices.push_back(static_cast<uint32_t>(m.positions.size()));
    m.positions.push_back(p);
    m.uvs.push_back({p.x + 0.5f, p.y + 0.5f});
  }
}

// The facets of sides [from, to).
void addSides(Mesh& m, int from, int to) {
  // Each side adds six triangles: one of the table, three of the crown and two of the pavilion.
  // The whole gem has 72, a two-side wedge 12.
  for (int k = from; k < to; ++k) {
    const Vec3 t0 = ring(kTableR, kTableY, k), t1 = ring(kTableR, kTableY, k + 1);
    const Vec3 g0 = ring(kGirdleR, kGirdleY, k), g1 = ring(kGirdleR, kGirdleY, k + 1);
    // The table is a flat fan round its middle; the crown's facets alternate so it glints.
    addTriangle(m, {0, kTableY, 0}, t0, t1);
    // The middle of the girdle edge, pulled in by 2 percent and raised from 0.14 to 0.17. Crown
    // and pavilion both use this same point, so no gap opens between them.
    const Vec3 gm = ring(kGirdleR * 0.98f, kGirdleY + 0.03f, k) * 0.5f + ring(kGirdleR * 0.98f, kGirdleY + 0.03f, k + 1) * 0.5f;
    addTriangle(m, t0, t1, gm);
    addTriangle(m, t0, g0, gm);
    addTriangle(m, t1, gm, g1);
    // The pavilion: two long facets to the point.
    const Vec3 point{0, kCuletY, 0};
    addTriangle(m, g0, gm, point);
    addTriangle(m, gm, g1, point);
  }
}

}  // namespace

Color colourAt(const std::vector<Color>& colors, int i) {
  if (colors.empty()) return {1, 1, 1, 1};
  if (i < 0 || i >= static_cast<int>(colors.size())) return colors.front();
  return colors[static_cast<std::size_t>(i)];
}

std::shared_ptr<const Mesh> gemMesh() {
  static const std::shared_ptr<const Mesh> mesh = [] {
    auto m = std::make_shared<Mesh>();
    addSides(*m, 0, kSides);
    return m;
  }();
  return mesh;
}

std::shared_ptr<const Mesh> gemPieceMesh(int i) {
  static const std::array<std::shared_ptr<const Mesh>, 6> pieces = [] {
    std::array<std::shared_ptr<const Mesh>, 6> out;
    for (int p = 0; p < 6; ++p) {
      auto m = std::make_shared<Mesh>();
      // Wedge p takes sides 2p and 2p + 1, so wedge 5 ends at side 12 and the six cover the gem
      // without overlap.
      addSides(*m, 2 * p, 2 * p + 2);
      m->closed = false;  // a wedge is open where it met the others
      out[static_cast<std::size_t>(p)] = m;
    }
    return out;
  }();
  // An index outside 0 to 5 gets the nearest wedge instead of reading past the array.
  return pieces[static_cast<std::size_t>(std::clamp(i, 0, 5))];
}

Vec3 gemPieceCentre(int i) {
  // Corner 2i + 1 is the one between the wedge's two sides. Wedge 0 spans 15 to 75 degrees and its
  // centre lies at 45, at radius 0.3.
  const Vec3 a = ring(kGirdleR * 0.6f, 0.0f, 2 * i + 1);
  return {a.x, 0.0f, a.z};
}

std::shared_ptr<const AnimationClip> scaleUpGemClip(const std::string& name) {
  // One clip per name, shared by the gems that play it. An unknown name is not stored, so each
  // request for it logs again and returns null.
  static std::map<std::string, std::shared_ptr<const AnimationClip>> made;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  auto clip = std::make_shared<AnimationClip>(name, WrapMode::Once);
  if (name == "ScaleUpGemAnim005") {
    // Times are in seconds and values are scales: the gem grows from nothing, overshoots to 1.12
    // and settles at 1. The other clips also end at scale 1 and with no turn left over.
    clip->uniformScale(Curve::smooth({{0, 0.0f}, {0.22f, 1.12f}, {0.34f, 1.0f}}));
  } else if (name == "ScaleUpGemAnim006") {
    clip->uniformScale(Curve::smooth({{0, 0.0f}, {0.16f, 1.18f}, {0.26f, 0.95f}, {0.32f, 1.0f}}));
  } else if (name == "ScaleUpGemAnim007") {
    clip->uniformScale(Curve::smooth({{0, 0.0f}, {0.12f, 1.2f}, {0.22f, 1.0f}}));
    clip->localEulerOffset(Axis::Y, Curve::smooth({{0, -180.0f}, {0.22f, 0.0f}}));
  } else if (name == "ScaleUpGemAnim010") {
    clip->uniformScale(Curve::smooth({{0, 0.0f}, {0.2f, 1.35f}, {0.32f, 0.9f}, {0.42f, 1.0f}}));
    clip->localEulerOffset(Axis::Z, Curve::smooth({{0, 25.0f}, {0.2f, -8.0f}, {0.42f, 0.0f}}));
  } else {
    log::line("No gem clip " + name);
    return nullptr;
  }
  made[name] = clip;
  return clip;
}

std::shared_ptr<const AnimationClip> gemIdleClip(const std::string& path) {
  // The path is written into the clip's tracks, so each child path needs a clip of its own.
  static std::map<std::string, std::shared_ptr<const AnimationClip>> made;
  if (auto it = made.find(path); it != made.end()) return it->second;
  auto c = std::make_shared<AnimationClip>("GemIdle", WrapMode::Loop);
  // Both tracks start and end at 0 over the same 3 s, so the loop has no jump.
  c->localEulerOffset(Axis::Z, Curve::smooth({{0, 0.0f}, {0.75f, 4.0f}, {1.5f, 0.0f}, {2.25f, -4.0f}, {3.0f, 0.0f}}), path);
  c->localPositionOffset(Axis::Y, Curve::smooth({{0, 0.0f}, {0.75f, 0.05f}, {1.5f, 0.0f}, {2.25f, -0.05f}, {3.0f, 0.0f}}),
                         path);
  made[path] = c;
  return c;
}

std::shared_ptr<const AnimationClip> gemShatterClip() {
  static const std::shared_ptr<const AnimationClip> clip = [] {
    auto c = std::make_shared<AnimationClip>("GemShatter", WrapMode::Once);
    for (int i = 0; i < 6; ++i) {
      const std::string path = "Piece" + std::to_string(i);
      // Only the x part of this direction is used below. Piece 0 sits at 45 degrees, so it drifts
      // about 0.92 sideways.
      const Vec3 out = glm::normalize(gemPieceCentre(i) + Vec3{0, 0.001f, 0}) * 1.3f;
      // The rise varies by index, 0.5, 0.62 or 0.74, so that the pieces do not move as one. Each
      // ends 1.2 below its peak: piece 0 finishes at -0.7.
      const float up = 0.5f + 0.12f * static_cast<float>(i % 3);
      c->localPositionOffset(Axis::X, Curve::smooth({{0, 0.0f}, {0.5f, out.x}}), path);
      c->localPositionOffset(Axis::Y, Curve::linear({{0, 0.0f}, {0.2f, up}, {0.5f, up - 1.2f}}), path);
      c->localEulerOffset(Axis::Z, Curve::linear({{0, 0.0f}, {0.5f, (i % 2 ? 1.0f : -1.0f) * 220.0f}}), path);
      c->uniformScale(Curve::linear({{0, 1.0f}, {0.3f, 0.9f}, {0.5f, 0.0f}}), path);
    }
    return c;
  }();
  return clip;
}

namespace {

// A material's colour set to `from` and faded to `to` over `seconds` of game time.
Sequence FadeMaterial(Engine& e, std::shared_ptr<Material> mat, Color from, Color to, float seconds) {
  // The sequence holds its own share of the material, which therefore lives as long as the fade.
  // The colour belongs to the material, so whatever else draws with it fades too.
  if (!mat) co_return;
  mat->color = from;
  float t = 0;
  while (t < seconds) {
    co_await nextFrame();
    t += e.deltaTime();
    // The last frame usually overshoots the duration, and the clamp stops the blend at `to`. A
    // duration of 0 skips the loop, so there is no division by zero.
    mat->color = lerp(from, to, std::min(t / seconds, 1.0f));
  }
  mat->color = to;
}

}  // namespace

// --- GemSmashBoss001 ---

Color GemSmashBoss001::themeColour() const { return colourAt(colors, SpawnGemsFlags::randomInt); }

void GemSmashBoss001::onEnable() {
  thisAnim = object().get<AnimationPlayer>();
  pieceInt = 0;
  startSequence(Life(), "Life");
}

Sequence GemSmashBoss001::Life() {
  co_await seconds(kWarnAfter);
  if (!HandleGameFlags::isGameOver) {
    // A tap may have started a fade that is still running; two at once would both write the same
    // colour.
    stopSequence("Flash");
    startSequence(FadeMaterial(engine(), gemMat, whiteColor, themeColour(), 0.25f), "Flash");
  }
  co_await seconds(kLostAfter);
  // Both conditions are read after the full 1.15 + 2.85 = 4 s, so a gem broken at any time before
  // that does not lose the game.
  if (!isDestroyed && !HandleGameFlags::isGameOver) HandleGameFlags::isGameOver = true;
}

void GemSmashBoss001::GemSmashFunc() {
  if (HandleGameFlags::isGameOver) return;
  PieceBreak();
  toolkit::pulse(engine(), HapticKind::LightImpact);
  // The pitch is shared by the whole class and rises even with the sound off. It is raised before
  // playing, so from 1.0 the first tap sounds at 1.015 and the fifth at 1.075.
  pitchFloat = pitchFloat + 0.015f;
  if (toolkit::soundOn(engine())) {
    if (AudioSource* a = audioSource.get()) {
      a->setPitch(pitchFloat);
      if (sound) a->playOneShot(sound, 0.1f);
    }
  }
}

void GemSmashBoss001::PieceBreak() {
  gemSmashInt = gemSmashInt + 1;
  SpawnGemsFlags::gemsLeft = SpawnGemsFlags::gemsLeft - 1;
  log::line("Gems Left: " + std::to_string(SpawnGemsFlags::gemsLeft.get()));
  stopSequence("Flash");
  startSequence(FadeMaterial(engine(), gemMat, whiteColor, themeColour(), 0.1f), "Flash");
  // pieceInt is raised at the end of this method, so here it holds the number of earlier taps: 0
  // on the first tap, 4 on the fifth.
  if (pieceInt == 0) {
    if (Renderer* r = meshRend001.get()) r->setEnabled(false);
    for (auto& p : gemGameObject) refs::setActive(p, true);
  }
  if (pieceInt == kTapsToBreak - 1) {
    for (RigidBody* rb : {rb01.get(), rb02.get(), rb03.get(), rb04.get(), rb05.get(), rb06.get()}) {
      if (!rb) continue;
      // Until now the pieces have kept their places; with gravity on and kinematic off, the
      // physics takes them over.
      rb->setUseGravity(true);
      rb->setKinematic(false);
    }
    if (AnimationPlayer* a = scaleAnim.get()) a->stop();
    if (AnimationPlayer* a = thisAnim.get()) a->stop();
    // Life() reads this when its time runs out, and it is what spares a broken gem from ending the
    // game.
    isDestroyed = true;
    refs::setActive(wholeGemGO, false);
  }
  ++pieceInt;
}

// --- GemSmash ---

void GemSmash::onEnable() {
  thisAnim = object().get<AnimationPlayer>();
  startSequence(Life(), "Life");
}

Sequence GemSmash::Life() {
  // isPattern moves only the warning. The waits add up to 4 s either way, 0.45 + 3.55 or 1 + 3.
  co_await seconds(isPattern ? 0.45f : 1.0f);
  if (!HandleGameFlags::isGameOver) startSequence(FadeMaterial(engine(), gemMat, whiteColor, colourAt(colors, 5), 0.25f), "Flash");
  co_await seconds(isPattern ? 3.55f : 3.0f);
  // A forbidden gem left whole is what the player should do with it: only a gem to smash that
  // is left whole is a miss.
  if (!isDestroyed && !cantSmash) GemSmashStart::missedGem = true;
}

void GemSmash::GemSmashFunc() {
  if (HandleGameFlags::isGameOver) return;
  // The miss is only recorded here. The gem still breaks as usual, and the controller acts on the
  // flag when its wave time is up.
  if (cantSmash) GemSmashStart::missedGem = true;
  if (AnimationPlayer* a = thisAnim.get()) a->stop();
  if (AnimationPlayer* a = scaleAnim.get()) a->stop();
  refs::setActive(wholeGemGO, false);
  refs::setActive(gemPiecesGO, true);
  toolkit::playClip(audioSource.get(), clip, 0, 0.15f);
  toolkit::pulse(engine(), HapticKind::MediumImpact);
  isDestroyed = true;
}

// --- ActivateGems ---

std::string ActivateGems::roundClip() {
  // The flags are tested in order and the first one set wins, so rounds 1 and 2 both set would
  // give the round 1 clip.
  if (SpawnGemsFlags::round1Bool) return "ScaleUpGemAnim005";
  if (SpawnGemsFlags::round2Bool) return "ScaleUpGemAnim006";
  if (SpawnGemsFlags::round3Bool) return "ScaleUpGemAnim007";
  if (SpawnGemsFlags::bossBool) return "ScaleUpGemAnim010";
  return "";
}

Ref<GameObject>* ActivateGems::slot(int i) {
  // The array is local, but its entries point at the component's members, so the returned pointer
  // stays valid. The index is not checked; Reveal() keeps it within 0 to 5.
  std::array<Ref<GameObject>*, 6> s = {&activateGO01, &activateGO02, &activateGO03,
                                       &activateGO04, &activateGO05, &activateGO06};
  return s[static_cast<std::size_t>(i)];
}

Ref<AnimationPlayer>* ActivateGems::animSlot(int i) {
  std::array<Ref<AnimationPlayer>*, 6> s = {&gemAnim001, &gemAnim002, &gemAnim003,
                                            &gemAnim004, &gemAnim005, &gemAnim006};
  return s[static_cast<std::size_t>(i)];
}

void ActivateGems::onEnable() { startSequence(Reveal(), "Reveal"); }

Sequence ActivateGems::Reveal() {
  const int n = std::clamp(shown(), 0, 6);
  for (int i = 0; i < n; ++i) {
    // The wait comes before each gem but the first, so four gems show at 0, 0.3, 0.6 and 0.9 s.
    if (i > 0) co_await seconds(kGap);
    refs::setActive(*slot(i), true);
    std::string name;
    if (clipRule() == ClipRule::Always006) name = "ScaleUpGemAnim006";
    if (clipRule() == ClipRule::ByRound) name = roundClip();
    // With no clip chosen, by rule None or because no round flag is set, the gem is shown without
    // a scale-up.
    if (!name.empty()) {
      if (AnimationPlayer* a = animSlot(i)->get()) {
        // A group enabled again finds the clip already on the player and does not add it twice.
        if (!a->hasClip(name)) a->addClip(scaleUpGemClip(name), name);
        a->play(name);
      }
    }
  }
  for (int i = 0; i < idleWaits(); ++i) co_await seconds(kGap);
}

// --- GemSmashStart ---

void GemSmashStart::onCreate() {
  smashingBool = false;
  // missedGem belongs to the class, not to this object, so a miss from an earlier attempt has to
  // be cleared before the new one is judged.
  missedGem = false;
}

// The title runs from the level's first frame (a sequence cannot start while the template is
// still being made inactive).
void GemSmashStart::onFirstActive() { startSequence(Title(), "Title"); }

Sequence GemSmashStart::Title() {
  static const std::array<const char*, 4> steps = {"Gem Smash", "Gem Smash!", "Gem Smash!!", "Gem Smash!!!"};
  // This loop has no end: it goes through the four titles every 2 s. Once smashingBool is set it
  // keeps ticking but writes nothing, which leaves the result text in place.
  for (std::size_t i = 0;; i = (i + 1) % steps.size()) {
    if (!smashingBool) toolkit::setText(txt.get(), steps[i]);
    co_await seconds(0.5f);
  }
}

void GemSmashStart::GemSmashFunc() {
  if (BalloonMainScriptFlags::gameStarted) return;
  // Set before the wave starts, so a second tap on the big gem cannot start another one.
  BalloonMainScriptFlags::gameStarted = true;
  toolkit::pulse(engine(), HapticKind::MediumImpact);
  toolkit::playClip(audioSource.get(), clip, 0, 0.15f);
  refs::setActive(wholeGemGO, false);
  refs::setActive(gemPiecesGO, true);
  if (part2) {
    Spawn2();
  } else {
    Spawn();
  }
}

void GemSmashStart::Spawn() { startSequence(OneWave(), "OneWave"); }
void GemSmashStart::Spawn2() { startSequence(TwoWaves(), "TwoWaves"); }

namespace {
Ref<GameObject> wave(const std::vector<Ref<GameObject>>& spawnGO, std::size_t i) {
  // An index past the end gives an empty Ref instead of reading outside the list. The one-wave
  // level uses index 3, so its list needs four entries.
  return i < spawnGO.size() ? spawnGO[i] : Ref<GameObject>{};
}
}  // namespace

Sequence GemSmashStart::OneWave() {
  refs::setActive(wave(spawnGO, 3), true);
  // A gem shown with the wave reaches its own deadline at 4 s, so the 4.5 s wait leaves it half a
  // second to report a miss.
  co_await seconds(kOneWave);
  if (!missedGem) {
    // Set before the text is written, so the title cannot replace the result on its next step.
    smashingBool = true;
    toolkit::setText(txt.get(), "Smashing!");
    solveLevel(checkmarkGO);
  } else {
    co_await Fail("lol");
  }
}

Sequence GemSmashStart::TwoWaves() {
  refs::setActive(wave(spawnGO, 0), true);
  // The second wave starts at 2 s whether or not the first is cleared, and the verdict falls at 6
  // s. A miss in either wave counts, because both set the same flag.
  co_await seconds(kFirstWave);
  refs::setActive(wave(spawnGO, 1), true);
  co_await seconds(kSecondWave);
  if (missedGem) {
    co_await Fail("LOOL XD");
  } else {
    smashingBool = true;
    toolkit::setText(txt.get(), "SMASHED EM'!");
    solveLevel(checkmarkGO);
  }
}

Sequence GemSmashStart::Fail(const char* text) {
  refs::setActive(failGO, true);
  smashingBool = true;
  toolkit::setText(txt.get(), text);
  toolkit::pulse(engine(), HapticKind::Failure);
  co_await seconds(1.0f);
  // The second of waiting above lets the player read the fail text before the scene is loaded
  // afresh.
  engine().loadScene(1);
}

namespace toolkit {

namespace {
constexpr Vec3 kGemTilt{-14.0f, 12.0f, 0.0f};  // degrees: the table shows a little, the facets glint
}

GameObject& drawGem(content::Obj& o, const std::shared_ptr<Material>& mat, float size) {
  content::Obj look = o.child("Look").euler(kGemTilt);
  auto& r = look->add<MeshRenderer>(Primitive::Box, mat);
  // The box only serves to create the renderer; the gem mesh replaces it. That mesh is about one
  // unit wide, so `size` can be used directly as the scale.
  r.setMesh(gemMesh());
  look->setLocalScale({size, size, size});
  return look;
}

std::array<GameObject*, 6> drawGemPieces(content::Obj& o, const std::shared_ptr<Material>& mat, float size) {
  std::array<GameObject*, 6> out{};
  for (int i = 0; i < 6; ++i) {
    // The pieces get no offset because each wedge mesh keeps its corners where they lie in the
    // whole gem. The same tilt and scale as the whole gem make them line up with it.
    content::Obj piece = o.child("Piece" + std::to_string(i)).euler(kGemTilt);
    auto& r = piece->add<MeshRenderer>(Primitive::Box, mat);
    r.setMesh(gemPieceMesh(i));
    piece->setLocalScale({size, size, size});
    out[static_cast<std::size_t>(i)] = piece;
  }
  return out;
}

}  // namespace toolkit

}  // namespace outwit
