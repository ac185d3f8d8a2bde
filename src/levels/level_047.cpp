// Level 47: a chess board, white to move and win. No piece can be moved (a piece tried wobbles
// and buzzes); the check mark lying beside the board can. Let go on the black king it gives
// check... mate: the caption turns to "checkmate!" (CheckSuccessLv86). Let go on any other piece,
// that piece shakes it off and the mark goes back beside the board.
#include <array>
#include <string>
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

const Color kTable = Color::rgb(120, 84, 60);
const Color kBoardEdge = Color::rgb(82, 54, 36);
const Color kLight = Color::rgb(240, 217, 181);
const Color kDark = Color::rgb(181, 136, 99);
const Color kWhitePiece = Color::rgb(255, 255, 255);
const Color kBlackPiece = Color::rgb(30, 30, 36);
const Color kCheck = Color::rgb(235, 77, 75, 170);
const Color kCaption = Color::rgb(255, 246, 230);

constexpr float kSquare = 0.62f;
constexpr float kBoardY = 0.5f;

// The centre of a square, files a-h left to right, ranks 1-8 bottom to top.
Vec3 squareAt(int file, int rank, float z = 0) {
  return {(static_cast<float>(file) - 3.5f) * kSquare, kBoardY + (static_cast<float>(rank) - 4.5f) * kSquare, z};
}

struct Piece {
  const char* name;
  const char* glyph;
  int file, rank;
  bool white;
};
// A middle game: the black king boxed in on g8 behind his pawns.
const std::array<Piece, 11> kPieces = {{
    {"BlackKing", emoji::kBlackChessKing, 6, 8, false},
    {"BlackRook", emoji::kBlackChessRook, 0, 8, false},
    {"BlackPawnF", emoji::kBlackChessPawn, 5, 7, false},
    {"BlackPawnG", emoji::kBlackChessPawn, 6, 7, false},
    {"BlackPawnH", emoji::kBlackChessPawn, 7, 7, false},
    {"BlackPawnA", emoji::kBlackChessPawn, 0, 6, false},
    {"WhiteQueen", emoji::kWhiteChessQueen, 3, 4, true},
    {"WhiteRook", emoji::kWhiteChessRook, 4, 1, true},
    {"WhiteKing", emoji::kWhiteChessKing, 6, 1, true},
    {"WhitePawnF", emoji::kWhiteChessPawn, 5, 2, true},
    {"WhitePawnG", emoji::kWhiteChessPawn, 6, 2, true},
}};
}  // namespace

GameObject* level047(Engine& e) {
  Obj root = levelRoot(e, 47);
  prompt(root, "White to play. Win in one move!", 0.38f);
  Obj mark = checkmark(root, 2.45f, -2.75f, 1.0f);

  // The table and the board.
  root.child("Table").at(0, -0.1f, 0.8f).rect(7.0f, 6.8f, kTable).order(-5);
  root.child("BoardEdge").at(0, kBoardY, 0.6f).rect(8 * kSquare + 0.3f, 8 * kSquare + 0.3f, kBoardEdge).order(-3);
  for (int file = 0; file < 8; ++file) {
    for (int rank = 1; rank <= 8; ++rank) {
      const bool light = (file + rank) % 2 == 0;
      root.child("Square").at(squareAt(file, rank, 0.5f)).rect(kSquare, kSquare, light ? kLight : kDark).order(-2);
    }
  }
  // The black king's square lights up red when he is mated.
  Obj checked = root.child("CheckedSquare").at(squareAt(6, 8, 0.45f)).rect(kSquare, kSquare, kCheck).order(-1).inactive();

  // The pieces: glyphs in the board's colours (white ones with a dark edge). None can be moved;
  // the black king is the zone of the check mark, the others shake it off.
  Obj king = root;
  for (const Piece& p : kPieces) {
    Obj piece = root.child(p.name).at(squareAt(p.file, p.rank, 0.2f) + Vec3{0, -0.05f, 0}).text(p.glyph, 0.78f, p.white ? kWhitePiece : kBlackPiece, false).order(2);
    if (p.white) piece.outline(0.05f, kBlackPiece);
    const bool mated = std::string_view(p.name) == "BlackKing";
    piece.hitBox().apply(toolkit::notThis({.answersDrops = !mated}));
    if (mated) king = piece;
  }

  // The caption under the board, the text the check turns into "checkmate!".
  Obj caption = root.child("Caption").at(0.45f, -2.75f, 0.2f).text("Your move...", 0.44f, kCaption);

  // The zone on the black king as drawn.
  Obj sparkle = king.child("Sparkle").at(0, 0, -0.4f).particles(ParticleSystem::Preset::Sparks);
  sparkle.particleSystem()->sortingOrder = 8;
  king.hitZone().with<CheckSuccessLv86>([&](CheckSuccessLv86& c) {
    c.checkRelease = true;  // the mark gives check where it is let go
    c.checkmarkGO = mark;
    c.txt = Ref<Component>(caption.textRenderer());
    c.playSound = true;
    c.audioSource = Ref(king.audio());
    c.clip = clips({"chime"});
    c.secondaryParticlesBool = true;
    c.secondaryParticles = Ref(sparkle.particleSystem());
    c.activateGO = true;
    c.go = checked;
    c.moveTowardsOBJ = true;  // the check settles on the king's square
    c.target = root.child("KingSquare").at(squareAt(6, 8));
    c.speed = 3.0f;
  });

  // The check mark beside the board, a picture like any other, that can be picked up.
  Obj tick = root.child("Tick").at(-2.3f, -2.75f).emoji(emoji::kHeavyCheck, 0.95f).order(6);
  tick.hitBox().tag("Success").apply(toolkit::draggable({.dontUseGravity = true}));
  king.get<CheckSuccessLv86>()->moveTrans = tick;
  return root;
}

}  // namespace outwit::content::levels
