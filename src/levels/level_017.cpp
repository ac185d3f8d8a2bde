// Level 17: a still life in black and white under the line "Give color to everything!". The
// shapes on the table stay white whatever the player does to them (a tap only wobbles them): the
// one thing to colour is the word "everything" itself (Level82Script). Tapped, it takes its colour
// and drops onto the table.
#include <array>
#include <memory>
#include <vector>

#include "levels/registry.h"
#include "platform/audio/audio.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "shared/builder.h"
#include "shared/flags.h"
#include "shared/palette.h"
#include "shared/solve.h"
#include "toolkit/common.h"
#include "toolkit/not_this.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(236, 236, 236);
const Color kTable = Color::rgb(170, 170, 170);
const Color kTableEdge = Color::rgb(130, 130, 130);
const Color kShadow = Color::rgb(205, 205, 205);
const Color kWordColour = Color::rgb(236, 64, 122);

constexpr float kTableTop = -1.6f;

// Colour for one thing only: the word. The shapes' materials are made white when the level
// starts; a tap on the word drops it and gives it its colour.
class Level82Script : public Component {
 public:
  // --- Template ---
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the tap sound
  Ref<TextRenderer> txt;      // the word "everything"
  std::array<Ref<RigidBody>, 4> rb{};  // 3: the word's body
  std::array<Color, 4> colors{};       // 3: the word's colour
  std::vector<std::shared_ptr<Material>> mats;  // 0-2: the shapes, white from the start
  Color whiteColor{1, 1, 1, 1};

  // --- Code ---
  int addInt = 0;
  bool useOnce = false;

  void onFirstActive() override {
    addInt = 0;
    for (auto& m : mats) {
      if (m) m->color = whiteColor;
    }
  }

  // Bound to the word.
  void Text() {
    if (useOnce || levelInputBlocked()) return;
    useOnce = true;
    toolkit::releaseToPhysics(rb[3].get());
    if (TextRenderer* t = txt.get()) t->color = colors[3];
    toolkit::playClip(audioSource.get(), clip, 0, 0.3f);
    markStarted();
    toolkit::pulse(engine(), HapticKind::LightImpact);
    addInt += 1;
    solveLevel(checkmarkGO);
  }
};

}  // namespace

GameObject* level017(Engine& e) {
  Obj root = levelRoot(e, 17);
  PromptParts line = promptWithWord(root, "Give color to ", "everything", "!", "WordEverything");
  Obj mark = checkmark(root, 2.2f, 2.4f);

  // The room and the table, all in greys; the table holds up the shapes and, later, the word.
  root.child("Wall").at(0, 0.4f, 0.6f).rect(7.0f, 7.0f, kWall).order(-4);
  root.child("Table")
      .at(0, kTableTop - 0.9f, 0.5f)
      .rect(6.0f, 1.8f, kTable)
      .order(-3)
      .box({6.0f, 0.4f, 1.0f}, {0, 0.7f, 0});
  root.child("TableEdge").at(0, kTableTop - 0.05f, 0.45f).rect(6.0f, 0.1f, kTableEdge).order(-2);

  // The three shapes, lit so that they read as white solids on the grey table.
  struct Shape {
    const char* name;
    Primitive primitive;
    Vec3 size;
    float x, y;
    Color real;
  };
  const std::array<Shape, 3> shapes = {{
      {"Ball", Primitive::Sphere, {1.3f, 1.3f, 1.3f}, -1.8f, kTableTop + 0.65f, Color::rgb(240, 80, 60)},
      {"Cube", Primitive::Box, {1.3f, 1.3f, 1.3f}, 0, kTableTop + 0.65f, Color::rgb(70, 140, 240)},
      {"Pill", Primitive::Capsule, {0.8f, 0.8f, 0.8f}, 1.8f, kTableTop + 0.8f, Color::rgb(250, 200, 40)},
  }};
  std::vector<std::shared_ptr<Material>> mats;
  for (const Shape& s : shapes) {
    auto m = material(s.real, false);
    mats.push_back(m);
    Obj o = root.child(s.name).at(s.x, s.y, 0).shape(s.primitive, s.size, m).order(1);
    root.child(std::string(s.name) + "Shadow")
        .at(s.x + 0.15f, kTableTop - 0.15f, 0.45f)
        .shape(Primitive::Sphere, {1.4f, 0.25f, 0.05f}, material(kShadow))
        .order(-1);
    o.hitBox().apply(toolkit::notThis());
  }

  // The word of the prompt: tapped, it takes its colour and drops onto the table.
  line.word.wordBox(0.12f).body(true, false).sound();
  line.word.rigidBody()->setConstraints(FreezeRotation | FreezePositionZ);
  line.word.with<Level82Script>([&](Level82Script& s) {
    s.checkmarkGO = mark;
    s.audioSource = Ref(line.word.audio());
    s.clip = clips({"pop"});
    s.txt = Ref(line.word.textRenderer());
    s.rb[3] = Ref(line.word.rigidBody());
    s.colors[3] = kWordColour;
    s.mats = mats;
    s.whiteColor = palette::kWhite;
  });
  line.word.onTap([s = Ref(line.word.get<Level82Script>())] {
    if (Level82Script* c = s.get()) c->Text();
  });
  return root;
}

}  // namespace outwit::content::levels
