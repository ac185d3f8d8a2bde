// The arcade's templates: ten gem groups, five round-3 patterns and five boss patterns per
// world. Every gem is a five-tap gem (`GemSmashBoss001`); world 1's are cut stones, world 2's
// long space crystals. A group's gems show one after another (`ActivateGems3` .. `6`), stay
// upright whatever the group's turn, and the group goes away once it is spent.
//
// The count of smashes still needed passes every value at a physics step: each gem takes its
// taps through the scene's `GemTapGate`, one a step, so two taps at once can never take the boss
// round's count from 1 to -1 between two of the spawner's checks.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "arcade/arcade.h"
#include "arcade/look.h"
#include "platform/audio/clip.h"
#include "platform/physics/colliders.h"
#include "shared/builder.h"
#include "shared/emoji.h"

namespace outwit::content {

namespace {

struct Slot {
  float x, y;
};

// A gem of the arcade: the whole gem (which takes the taps), its six pieces, its idle sway.
GameObject& arcadeGem(Engine& e, GameObject& parent, const std::string& name, Slot at, float size, int world,
                      const Ref<GemTapGate>& gate, const std::vector<Color>& colors) {
  Obj gem = obj(e, name, &parent).at(at.x, at.y).inactive();
  auto mat = Material::make(colourAt(colors, SpawnGemsFlags::randomInt));
  // The whole gem is named "Gem" (replays press it) and carries a glint that stays while it is
  // cracked, until it breaks.
  Obj whole = gem.child("Gem");
  auto& glint = whole->add<SpriteRenderer>(emoji::kSparkles, size * 0.3f);
  glint.sortingOrder = 4;
  Obj look = whole.child("Look").euler(arcade::kGemTilt);
  look->add<MeshRenderer>(Primitive::Box, mat).setMesh(arcade::gemShape(world));
  look->setLocalScale({size, size, size});
  auto& box = whole->add<BoxCollider>(Vec3{size * 1.05f, size * 1.05f, size * 0.6f}, Vec3{0, -0.1f * size, 0});
  box.setTrigger(true);
  whole.clip(scaleUpGemClip("ScaleUpGemAnim006"), false);
  Obj pieces = gem.child("Pieces");
  std::array<GameObject*, 6> parts{};
  for (int i = 0; i < 6; ++i) {
    Obj p = pieces.child("Piece" + std::to_string(i)).euler(arcade::kGemTilt).inactive();
    p->add<MeshRenderer>(Primitive::Box, mat).setMesh(arcade::gemShapePiece(world, i));
    p->setLocalScale({size, size, size});
    auto& rb = p->add<RigidBody>(0.2f);
    rb.setKinematic(true);
    rb.setUseGravity(false);
    parts[static_cast<std::size_t>(i)] = p;
  }
  gem.clip(gemIdleClip("Gem"), true);
  gem.player()->setPlayOnEnable(true);
  gem.add<KeepUpright>();
  gem.sound().with<GemSmashBoss001>([&](GemSmashBoss001& g) {
    g.wholeGemGO = whole;
    g.meshRend001 = look->get<MeshRenderer>();
    for (int i = 0; i < 6; ++i) g.gemGameObject[static_cast<std::size_t>(i)] = parts[static_cast<std::size_t>(i)];
    g.rb01 = parts[0]->get<RigidBody>();
    g.rb02 = parts[1]->get<RigidBody>();
    g.rb03 = parts[2]->get<RigidBody>();
    g.rb04 = parts[3]->get<RigidBody>();
    g.rb05 = parts[4]->get<RigidBody>();
    g.rb06 = parts[5]->get<RigidBody>();
    g.gemMat = mat;
    g.whiteColor = Color{1, 1, 1, 1};
    g.colors = colors;
    g.audioSource = Ref(gem.audio());
    g.sound = AudioClips::get("pop");
    g.scaleAnim = whole.player();
  });
  whole.onTap([gate, smash = Ref(gem.get<GemSmashBoss001>())] {
    if (GemTapGate* g = gate.get()) g->tap(smash.get());
  });
  return gem;
}

// A group of gems at `slots`, revealed by the ActivateGems of its size (`show` 6 for the
// six-slot reveal, which shows four).
GameObject* group(Engine& e, const std::string& name, const std::vector<Slot>& slots, float size, int world,
                  const Ref<GemTapGate>& gate, const std::vector<Color>& colors, int reveal) {
  GameObject& root = e.createObject(name);
  std::vector<GameObject*> gems;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    gems.push_back(&arcadeGem(e, root, "Slot" + std::to_string(i), slots[i], size, world, gate, colors));
  }
  ActivateGems* a = nullptr;
  switch (reveal) {
    case 1: a = &root.add<ActivateGems1>(); break;
    case 2: a = &root.add<ActivateGems2>(); break;
    case 3: a = &root.add<ActivateGems3>(); break;
    case 4: a = &root.add<ActivateGems4>(); break;
    case 5: a = &root.add<ActivateGems5>(); break;
    default: a = &root.add<ActivateGems6>(); break;
  }
  Ref<GameObject>* go[] = {&a->activateGO01, &a->activateGO02, &a->activateGO03,
                           &a->activateGO04, &a->activateGO05, &a->activateGO06};
  Ref<AnimationPlayer>* anim[] = {&a->gemAnim001, &a->gemAnim002, &a->gemAnim003,
                                  &a->gemAnim004, &a->gemAnim005, &a->gemAnim006};
  for (std::size_t i = 0; i < gems.size() && i < 6; ++i) {
    *go[i] = gems[i];
    *anim[i] = gems[i]->findChild("Gem")->get<AnimationPlayer>();
  }
  root.add<GemGroupExpiry>();
  return &root;
}

std::vector<Slot> ring(int n, float r, float turn = 0) {
  std::vector<Slot> out;
  for (int i = 0; i < n; ++i) {
    const float a = (turn + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * 3.14159265f / 180.0f;
    out.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return out;
}

struct Shape {
  std::vector<Slot> slots;
  float size;
  int reveal;
};

// The groups by world level: three gems up to level 3, four at 4 and 5, five at 6, then the
// larger reveals of the later tiers' levels 7 to 9.
std::vector<Shape> groupShapes(int world) {
  const float s = world == 1 ? 0.95f : 0.9f;
  const float t = world == 1 ? 0 : 30;  // world 2's shapes stand turned
  return {
      {ring(3, 0.62f, 90 + t), s, 3},                                 // triangle
      {{{-1.0f, 0}, {0, 0}, {1.0f, 0}}, s, 3},                        // a row
      {{{-0.95f, 0.45f}, {0, -0.45f}, {0.95f, 0.45f}}, s, 3},         // a vee
      {{{-0.8f, -0.8f}, {0, 0}, {0.8f, 0.8f}}, s, 3},                 // a slant
      {ring(4, 0.7f, 45 + t), s * 0.92f, 4},                          // a square
      {ring(4, 0.75f, t), s * 0.9f, 4},                               // a diamond
      {{{0, 0}, {0.95f, 0}, {-0.95f, 0}, {0, 0.95f}, {0, -0.95f}}, s * 0.85f, 5},  // a cross
      {{{-0.9f, 0.5f}, {0, 0.5f}, {0.9f, 0.5f}, {-0.9f, -0.5f}, {0, -0.5f}, {0.9f, -0.5f}}, s * 0.85f, 6},
      {{{-1.35f, 0}, {-0.45f, 0}, {0.45f, 0}, {1.35f, 0}}, s * 0.82f, 4},  // a long row
      {ring(5, 0.85f, 90 + t), s * 0.8f, 5},                          // a ring
  };
}

// Round 3: four gems in a wider figure.
std::vector<Shape> patternShapes(int world) {
  const float s = world == 1 ? 0.9f : 0.85f;
  return {
      {ring(4, 0.95f, 0), s, 4},
      {{{-1.2f, -0.5f}, {-0.4f, 0.5f}, {0.4f, -0.5f}, {1.2f, 0.5f}}, s, 4},  // a zigzag
      {{{-1.1f, 0.7f}, {0, 0.7f}, {1.1f, 0.7f}, {0, -0.55f}}, s, 4},        // a tee
      {{{-1.05f, -0.3f}, {-0.4f, 0.55f}, {0.4f, 0.55f}, {1.05f, -0.3f}}, s, 4},  // an arch
      {{{-0.55f, 0.55f}, {0.55f, 0.55f}, {-0.55f, -0.55f}, {0.55f, -0.55f}}, s * 0.95f, 4},
  };
}

}  // namespace

std::vector<std::vector<Vec2>> arcadeGroupLayouts(int world) {
  std::vector<std::vector<Vec2>> out;
  for (const Shape& sh : groupShapes(world)) {
    std::vector<Vec2> slots;
    for (Slot s : sh.slots) slots.push_back({s.x, s.y});
    out.push_back(slots);
  }
  return out;
}

ArcadeTemplates arcadeTemplates(int world, Ref<GemTapGate> gate, std::vector<Color> colors) {
  ArcadeTemplates out;
  const std::string w = "W" + std::to_string(world);
  auto add = [&](std::vector<GemTemplate>& into, const std::string& id, Shape shape) {
    into.push_back({id, [id, shape, world, gate, colors](Engine& e) {
                      return group(e, id, shape.slots, shape.size, world, gate, colors, shape.reveal);
                    }});
  };
  const auto groups = groupShapes(world);
  for (std::size_t i = 0; i < groups.size(); ++i) add(out.groups, w + "Group" + std::to_string(i), groups[i]);
  const auto patterns = patternShapes(world);
  for (std::size_t i = 0; i < patterns.size(); ++i) add(out.patterns, w + "Pattern" + std::to_string(i), patterns[i]);
  // The boss patterns: one big gem each, a little bigger with every pattern.
  for (int i = 0; i < 5; ++i) {
    add(out.bosses, w + "Boss" + std::to_string(i), Shape{{{0, 0}}, 1.45f + 0.08f * static_cast<float>(i), 1});
  }
  return out;
}

}  // namespace outwit::content
