// Level 49: a maze with a key at its foot and a lock at its head. Tapping the lock only rattles
// it; the key has to be dragged to it along the blue path, the long way round. Everything that is not
// blue (the walls, the yellow and pink paths and the ground round the maze) is a failure zone
// (CheckSuccessLv59): touching it shows a cross and starts the level again, without counting a
// wrong attempt.
#include <array>
#include <string_view>

#include "levels/registry.h"
#include "shared/builder.h"
#include "shared/emoji.h"
#include "shared/palette.h"
#include "toolkit/drag.h"
#include "toolkit/not_this.h"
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
constexpr float kDrawZ = 0.6f;          // the depth the maze is drawn at
constexpr float kGroundBottom = -4.0f;  // at kDrawZ: the foot of the level area as it shows
// The key's tip, the part that must stay on the path: the middle of the key, a point, so the
// whole width of the drawn path is safe.
constexpr float kTipRadius = 0.03f;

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

  // The maze, every cell drawn on its own at one depth: walls, the blue path, the yellow and pink
  // paths. Every cell that is not blue is a failure zone, exactly where it shows.
  const float halfW = kCols * kCell * 0.5f;
  const float halfH = kRows * kCell * 0.5f;
  Vec3 lockAt{0, 0, 0};
  Vec3 startAt{0, 0, 0};
  auto offPath = [&](Obj o) { o.hitZone().with<CheckSuccessLv59>([&](CheckSuccessLv59& z) { z.XGO = cross; }); };
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kCols; ++col) {
      const char c = kMaze[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      const Vec3 at = cellAt(col, row, kDrawZ);
      if (c == '#') {
        offPath(root.child("OffPath").at(at).rect(kCell, kCell, kWall).order(-3));
      } else if (c == 'y' || c == 'p') {
        offPath(root.child("OffPath").at(at).rect(kCell, kCell, c == 'y' ? kYellow : kPink).order(-3));
      } else {
        root.child("BluePath").at(at).rect(kCell, kCell, kBlue).order(-3);
        // The key and the lock sit on the touch plane, in the middle of their cells as they show.
        if (c == 'L') lockAt = worldAt(screenOf(at), 0);
        if (c == 'K') startAt = worldAt(screenOf(at), 0);
      }
    }
  }
  // The ground round the maze, in the wall colour and off the path too (the key may not go round
  // the outside): out to the sides of the screen and down to the foot of the level area.
  struct Margin {
    float left, bottom, right, top;
  };
  const float top = kMidY + halfH, bottom = kMidY - halfH;
  const std::array<Margin, 4> margins = {{
      {-halfW - 1.0f, kGroundBottom, -halfW, top + 0.1f},
      {halfW, kGroundBottom, halfW + 1.0f, top + 0.1f},
      {-halfW, top, halfW, top + 0.1f},
      {-halfW, kGroundBottom, halfW, bottom},
  }};
  for (const Margin& m : margins) {
    offPath(root.child("Outside")
                .at((m.left + m.right) * 0.5f, (m.bottom + m.top) * 0.5f, kDrawZ)
                .rect(m.right - m.left, m.top - m.bottom, kWall)
                .order(-4));
  }

  // The lock at the head of the path, the goal.
  Obj lockCell = root.child("LockCell").at(lockAt);
  Obj locked = lockCell.child("Locked").at(0, 0, 0.2f).emoji(emoji::kLock, 0.55f).order(2);
  Obj unlocked = lockCell.child("Unlocked").at(0, 0, 0.2f).emoji(emoji::kOpenLock, 0.55f).order(2).inactive();
  lockCell.hitZone().apply(toolkit::notThis()).with<CheckSuccess>([&](CheckSuccess& c) {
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

  // The key, at the foot of the path. The whole key can be picked up, but only its tip
  // ("Success") counts, so a key kept on the path never touches a wall.
  Obj key = root.child("Key").at(startAt).emoji(emoji::kKey, 0.5f).order(5);
  key.hitBox(0.05f).apply(toolkit::draggable({.dontUseGravity = true}));
  key.child("KeyTip").sphere(kTipRadius).tag("Success");
  lockCell.get<CheckSuccess>()->moveTrans = key;
  return root;
}

}  // namespace outwit::content::levels
