// Level 36: a hall of four doors, and one of them says EXIT. That door opens and leads on into a
// second hall of doors, where the line asks for the right door again: none of these is it, the
// word "door" of the line is (Level22Script). A wrong door, in either hall, shakes and sends the
// player back to the start a second later.
#include <array>
#include <memory>
#include <string>

#include "levels/answers/answers.h"
#include "levels/registry.h"
#include "platform/anim/clip.h"
#include "platform/anim/player.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/flags.h"
#include "shared/palette.h"

namespace outwit::content::levels {

namespace {
const Color kWall = Color::rgb(226, 206, 236);
const Color kWall2 = Color::rgb(204, 226, 244);
const Color kFloor = Color::rgb(150, 112, 92);
const Color kFloor2 = Color::rgb(112, 124, 150);
const Color kExit = Color::rgb(40, 150, 80);
constexpr float kDoorY = -0.9f;
constexpr float kDoorSize = 2.1f;

// The view walks through the open door: it pushes in and comes back as the next hall shows.
std::shared_ptr<const AnimationClip> walkThroughClip() {
  auto c = std::make_shared<AnimationClip>("CameraLv22001");
  c->localPositionOffset(Axis::Z, Curve::smooth({{0, 0}, {0.45f, 3.0f}, {0.5f, -1.0f}, {1.0f, 0}}));
  c->localPositionOffset(Axis::Y, Curve::smooth({{0, 0}, {0.45f, kDoorY * 0.3f}, {0.5f, 0}, {1.0f, 0}}));
  return c;
}

// The door swings open: it narrows towards its hinge and is gone by the time the view is through.
std::shared_ptr<const AnimationClip> doorOpenClip() {
  auto c = std::make_shared<AnimationClip>("DoorAnim002");
  c->localScale(Axis::X, Curve::smooth({{0, 1}, {0.4f, 0.15f}}));
  c->localPositionOffset(Axis::X, Curve::smooth({{0, 0}, {0.4f, -0.45f}}));
  c->active(Curve::step({{0, 1}, {0.5f, 0}}));
  return c;
}

// A wrong door shakes, in whichever hall it stands.
std::shared_ptr<const AnimationClip> shakeClip(const std::string& name, const std::string& first, const std::string& second) {
  auto c = std::make_shared<AnimationClip>(name);
  for (const std::string& path : {first, second}) {
    c->localPositionOffset(Axis::X, Curve::linear({{0, 0}, {0.05f, 0.16f}, {0.1f, -0.14f}, {0.17f, 0.1f}, {0.25f, -0.06f},
                                                   {0.32f, 0.03f}, {0.4f, 0}}),
                           path);
  }
  return c;
}

// A hall: its wall and floor, and its line at the top.
Obj hall(Obj& root, const char* name, Color wall, Color floor) {
  Obj h = root.child(name);
  h.child("Wall").at(0, 0.6f, 0.5f).rect(7.0f, 5.4f, wall).order(-2);
  h.child("Floor").at(0, -2.55f, 0.5f).rect(7.0f, 1.6f, floor).order(-1);
  return h;
}
}  // namespace

GameObject* level036(Engine& e) {
  Obj root = levelRoot(e, 36);
  Obj mark = checkmark(root, 0, 2.55f, 1.1f);

  // The game camera walks through the door: its clip is the level's, added while it plays.
  if (GameObject* cam = e.findWithTag("MainCamera")) {
    if (auto* player = cam->get<AnimationPlayer>(); player && !player->hasClip("CameraLv22001")) {
      player->addClip(walkThroughClip());
    }
  }

  auto& s = root.add<Level22Script>();
  root.sound();
  s.audioSource = root.audio();
  s.clip = clips({"whoosh", "chime", "fail"});
  s.checkmarkGO = mark;

  // A wrong door k (0 to 2): Door2(), Door3() or Door4().
  auto wrongDoor = [sp = &s](int k) {
    return [sp, k] {
      if (ButtonsScriptFlags::levelsScreen) return;
      if (k == 0) sp->Door2();
      if (k == 1) sp->Door3();
      if (k == 2) sp->Door4();
    };
  };

  // --- The first hall: four doors, the one with the EXIT sign leads on ---
  Obj first = hall(root, "FirstHall", kWall, kFloor);
  prompt(first, "Which door leads on?");
  const std::array<float, 4> xs = {-2.25f, -0.75f, 0.75f, 2.25f};
  const std::array<const char*, 3> wrongFirst = {"DoorA", "DoorC", "DoorD"};
  for (std::size_t i = 0, k = 0; i < xs.size(); ++i) {
    Obj d = first.child(i == 1 ? "ExitDoor" : wrongFirst[k]).at(xs[i], kDoorY, 1).emoji(emoji::kDoor, kDoorSize);
    d.hitBox();
    if (i == 1) {
      d.onTap([sp = &s] {
        if (!ButtonsScriptFlags::levelsScreen) sp->Door1();
      });
    } else {
      d.onTap(wrongDoor(static_cast<int>(k++)));
    }
  }
  first.child("ExitSign").at(xs[1], kDoorY + 1.45f, 1).rect(1.0f, 0.42f, kExit)
      .child("Words").at(0, 0, -0.05f).text("EXIT", 0.3f, palette::kWhite);
  // The exit door as it opens, in front of both halls.
  Obj open = root.child("OpenDoor").at(xs[1], kDoorY, 0.9f).emoji(emoji::kDoor, kDoorSize).inactive();
  open.clip(doorOpenClip());
  s.doorGO.push_back(open);
  s.doorAnims.push_back(open.player());

  // --- The second hall: three doors, and the word "door" of the line ---
  Obj second = hall(root, "SecondHall", kWall2, kFloor2);
  PromptParts line = promptWithWord(second, "Now pick the right ", "door", "!", "DoorWord");
  answers::rightAnswer(line.word, [sp = &s] { sp->Correct(); }, 0.08f);
  const std::array<float, 3> xs2 = {-2.0f, 0, 2.0f};
  const std::array<const char*, 3> wrongSecond = {"HallDoor1", "HallDoor2", "HallDoor3"};
  for (std::size_t k = 0; k < xs2.size(); ++k) {
    Obj d = second.child(wrongSecond[k]).at(xs2[k], kDoorY, 1).emoji(emoji::kDoor, kDoorSize);
    d.hitBox().body(true, false).onTap(wrongDoor(static_cast<int>(k)));
    s.rb.push_back(Ref(d.rigidBody()));
  }
  // What else hangs in the hall tumbles down with the doors once the word is found.
  Obj lamp = second.child("Lamp").at(-1.0f, 2.3f, 1).emoji(emoji::kLightBulb, 0.6f).body(true, false);
  Obj frame = second.child("Picture").at(1.0f, 2.2f, 1).emoji(emoji::kFramedPicture, 0.8f).body(true, false);
  Obj plant = second.child("Plant").at(-3.0f, -1.4f, 0.9f).emoji(emoji::kPottedPlant, 0.9f).body(true, false);
  for (Obj* o : {&lamp, &frame, &plant}) s.rb.push_back(Ref(o->rigidBody()));
  second.inactive();
  s.worldGO = {second, first};

  // Wrong door k of the first hall and of the second answer to the same operation, and one shake
  // moves whichever of the two is there.
  for (std::size_t k = 0; k < 3; ++k) {
    auto& shake = root.add<AnimationPlayer>();
    shake.addClip(shakeClip("WrongDoor" + std::to_string(k + 1), std::string("FirstHall/") + wrongFirst[k],
                            std::string("SecondHall/") + wrongSecond[k]));
    s.wrongAnim.push_back(Ref(&shake));
  }
  return root;
}

}  // namespace outwit::content::levels
