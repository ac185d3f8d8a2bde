// Level 49: a maze with a key at its foot and a lock at its head. Tapping the lock does nothing;
// the key has to be dragged to it along the blue path, the long way round. Everything that is not
// blue (the walls, the yellow and pink paths and the ground round the maze) is a failure zone
// (CheckSuccessLv59): touching it shows a cross and starts the level again, without counting a
// wrong attempt.
#include <array>
#include <string_view>

#include "shared/builder.h"
#include "shared/emoji.h"
#include "toolkit/drag.h"
#include "levels/registry.h"
#include "shared/palette.h"
#include "toolkit/success_checks.h"

namespace outwit::content::levels {

namespace {

const Color kWall = Color::rgb(52, 60, 92);
const Color kBlue = Color::rgb(0, 150, 240);
const Color kYellow = Color::rgb(255, 201, 60);
const Color kPink = Color::rgb(255, 128, 170);

// The maze, top row first: '#' wall, 'b' the blue path, 'y' and 'p' the yellow and pink paths
// (the yellow one the short way to the lock), 'K' where the key starts, 'L' the lock.
constexpr int kCols = 9;
constexpr int kRows = 11;
constexpr std::array<std::string_view, kRows> kMaze = {{
    "####L####",
    "#bbbbyyy#",
    "#b###y#y#",
    "#bbb#y#y#",
    "###b#y#y#",
    "#bbb#y#p#",
    "#b###y#p#",
    "#bbbbyyp#",
    "####b##p#",
    "####bppp#",
    "####K####",
}};
constexpr float kCell = 0.6f;
constexpr float kMidY = -0.1f;
// The key's tip, the part that must stay on the path: a ball well inside one cell.
constexpr float kTipRadius = 0.12f;

Vec3 cellAt(int col, int row, float z = 0) {
  return {(static_cast<float>(col) - (kCols - 1) * 0.5f) * kCell, kMidY + ((kRows - 1) * 0.5f - static_cast<float>(row)) * kCell, z};
}
}  // namespace

GameObject* level049(Engine& e) {
  Obj root = levelRoot(e, 49);
  prompt(root, "Open the lock!");
  Obj mark = checkmark(root, 2.45f, 2.7f);

  // The cross shown when the key touches anything but the path (until the level restarts).
  Obj cross = root.child("Cross").at(0, -0.1f, -0.6f).emoji(emoji::kCrossMark, 2.6f).order(60).inactive();

  // The maze: the wall colour fills the whole picture, the path is laid on it in blue.
  root.child("Ground").at(0, kMidY, 0.8f).rect(7.0f, kRows * kCell + 0.2f, kWall).order(-5);
  const float halfW = kCols * kCell * 0.5f;
  const float halfH = kRows * kCell * 0.5f;
  Vec3 lockAt{0, 0, 0};
  Vec3 startAt{0, 0, 0};
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const char c = kMaze[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      if (c == 'y' || c == 'p') root.child("OtherPath").at(cellAt(col, row, 0.6f)).rect(kCell, kCell, c == 'y' ? kYellow : kPink).order(-3);
      if (c == '#' || c == 'y' || c == 'p') {
        // Off the blue path: a zone that restarts the level.
        root.child("OffPath").at(cellAt(col, row, 1.0f)).zone(kCell, kCell, 2.4f).with<CheckSuccessLv59>([&](CheckSuccessLv59& z) { z.XGO = cross; });
        continue;
      }
      root.child("BluePath").at(cellAt(col, row, 0.6f)).rect(kCell, kCell, kBlue).order(-3);
      if (c == 'L') lockAt = cellAt(col, row);
      if (c == 'K') startAt = cellAt(col, row);
    }
  }
  // Round the maze: off the path too (the key may not go round the outside).
  struct Margin {
    Vec3 at, size;
  };
  const std::array<Margin, 4> margins = {{
      {{-halfW - 1.5f, kMidY, 1.0f}, {3.0f, 2 * halfH + 6.0f, 2.4f}},
      {{halfW + 1.5f, kMidY, 1.0f}, {3.0f, 2 * halfH + 6.0f, 2.4f}},
      {{0, kMidY + halfH + 1.5f, 1.0f}, {2 * halfW, 3.0f, 2.4f}},
      {{0, kMidY - halfH - 1.5f, 1.0f}, {2 * halfW, 3.0f, 2.4f}},
  }};
  for (const Margin& m : margins) {
    root.child("Outside").at(m.at).zone(m.size.x, m.size.y, m.size.z).with<CheckSuccessLv59>([&](CheckSuccessLv59& z) { z.XGO = cross; });
  }

  // The lock at the head of the path, the goal.
  Obj lockCell = root.child("LockCell").at(lockAt);
  Obj locked = lockCell.child("Locked").at(0, 0, 0.2f).emoji(emoji::kLock, 0.55f).order(2);
  Obj unlocked = lockCell.child("Unlocked").at(0, 0, 0.2f).emoji(emoji::kOpenLock, 0.55f).order(2).inactive();
  lockCell.zone(0.3f, 0.3f, 2.4f).sound().with<CheckSuccess>([&](CheckSuccess& c) {
    c.checkmarkGO = mark;
    c.playSound = true;
    c.audioSource = Ref(lockCell.audio());
    c.clip = clips({"chime"});
    c.activateGO = true;
    c.go = unlocked;
    c.deactivateGO = true;
    c.meshRend = Ref<Renderer>(locked.sprite());
    c.moveTowardsOBJ = true;  // the key slides into the lock
    c.target = lockCell;
    c.speed = 2.5f;
  });

  // The key, at the foot of the path. A whole cell of it can be picked up, but only its tip
  // ("Success") counts, so a key kept on the path never touches a wall.
  Obj key = root.child("Key").at(startAt).emoji(emoji::kKey, 0.5f).order(5);
  key.box(kCell, kCell, 1.0f).apply(toolkit::draggable({.dontUseGravity = true}));
  key.child("KeyTip").sphere(kTipRadius).tag("Success");
  lockCell.get<CheckSuccess>()->moveTrans = key;
  return root;
}

}  // namespace outwit::content::levels
