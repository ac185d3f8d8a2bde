// Level 97: a tower whose top is far above the first view, and a jewel hidden somewhere. Swiping
// down lifts the view to the top (Level53ScriptPart3 moving the game camera); there the top floors
// light up, and pressing and holding them spins the tower ever faster (Level1ScriptPart5) until it
// gives up the jewel. Held before the top is reached, or let go too soon, nothing comes of it.
#include <string>

#include "levels/camera_lifts/camera_lifts.h"
#include "levels/camera_lifts/spin_at_top.h"
#include "levels/hold_fingers/hold_fingers.h"
#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
const Color kSky = Color::rgb(196, 214, 250);
const Color kSkyHigh = Color::rgb(160, 180, 240);
const Color kStreet = Color::rgb(120, 124, 136);
const Color kPavement = Color::rgb(196, 196, 200);
const Color kWallColour = Color::rgb(120, 160, 200);
const Color kWindow = Color::rgb(226, 240, 252);
const Color kRoof = Color::rgb(70, 84, 110);
const Color kGlow = Color::rgb(255, 246, 190, 120);
constexpr int kFloors = 22;
constexpr float kFloorH = 1.0f;
constexpr float kBaseY = -1.6f;  // the tower's foot in the view's frame
constexpr float kWidth = 3.2f;
constexpr float kHoldTime = 6.0f;  // about 4 s of holding
}  // namespace

GameObject* level097(Engine& e) {
  Obj root = levelRoot(e, 97);
  // The lift holds the game camera at z -5 from its first frame, starting at y 1: the picture
  // is drawn 10 units in front of it (z 5), in a frame whose origin is the first view's middle.
  Obj view = root.child("Street").at(0, 1, 5);
  prompt(view, "Find the hidden jewel!").order(6);
  view.child("PromptPlate").at(0, area::kPromptY, 0.05f).rect(6.0f, 0.8f, palette::kBackdrop).order(5);

  view.child("Sky").at(0, 12, 1).rect(8, 40, kSky).order(-5);
  view.child("HighSky").at(0, 20, 0.9f).rect(8, 20, kSkyHigh).order(-4);
  view.child("Road").at(0, kBaseY - 2.3f, 0.2f).rect(8, 4.2f, kStreet).order(-2);
  view.child("Pavement").at(0, kBaseY - 0.15f, 0.2f).rect(8, 0.3f, kPavement).order(-1);
  view.child("Tree").at(2.6f, kBaseY + 0.7f, 0.1f).emoji(emoji::kEvergreenTree, 1.4f);
  view.child("Cloud").at(2.2f, 8.0f, 0.5f).emoji(emoji::kCloudPlain, 1.2f);
  view.child("Cloud2").at(-2.3f, 13.5f, 0.5f).emoji(emoji::kCloudPlain, 1.0f);

  // The tower: it spins about its own upright axis, windows and all.
  const float top = kBaseY + kFloorH * kFloors;
  Obj tower = view.child("Tower").at(0, (kBaseY + top) * 0.5f, 0.3f);
  tower.child("Wall").rect(kWidth, top - kBaseY, kWallColour).order(-3);
  for (int f = 0; f < kFloors; ++f) {
    const float y = kBaseY + kFloorH * (static_cast<float>(f) + 0.55f) - (kBaseY + top) * 0.5f;
    for (int w = 0; w < 2; ++w) {
      tower.child("Window" + std::to_string(f) + "_" + std::to_string(w))
          .at(w == 0 ? -0.7f : 0.7f, y, -0.05f)
          .rect(0.8f, 0.55f, kWindow)
          .order(-2);
    }
  }
  tower.child("Roof").at(0, (top - kBaseY) * 0.5f + 0.15f, -0.05f).rect(kWidth + 0.4f, 0.3f, kRoof).order(-2);
  tower.child("Spire").at(0, (top - kBaseY) * 0.5f + 0.8f, -0.05f).rect(0.12f, 1.0f, kRoof).order(-2);

  Obj jewel = view.child("Jewel").at(0, top + 1.3f, 0.1f).emoji(emoji::kGemStone, 1.0f).inactive();
  Obj mark = checkmark(view, 1.95f, top + 1.4f, 1.0f);

  // The top floors, lit up once the view is there: pressed and held, they spin the tower.
  Obj button = view.child("SpinButton").at(0, top - 2.4f, 0.2f).rect(kWidth + 0.2f, 5.0f, kGlow).order(1);
  button.hitBox();
  button.inactive();

  auto& spin = root.add<Level1ScriptPart5>();
  spin.objectRot = tower;
  spin.holdTime = kHoldTime;
  spin.checkmarkGO = mark;
  spin.jewelGO = jewel;
  root.sound();
  spin.audioSource = root.audio();
  spin.clip = clips({"coin"});
  button.with<PressBinding>([sp = &spin](PressBinding& b) {
    b.down = [sp] {
      if (!ButtonsScriptFlags::levelsScreen) sp->HoldDown();
    };
    b.up = [sp] { sp->HoldUp(); };
  });

  root.with<Level53ScriptPart3>([&](Level53ScriptPart3& s) {
    s.buttonGO = button;
    s.playSound = true;
    s.audioSource = root.audio();
    s.clip = clips({"chime"});
  });
  return root;
}

}  // namespace outwit::content::levels
