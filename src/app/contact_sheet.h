#pragma once
// The contact sheet: the opening frame of every built level side by side in one PNG, each with
// its level number, for reviewing the whole game at a glance.
//
//   outwit --headless --contact-sheet docs/levels-contact-sheet.png
//
// Each level is opened as a new player finds it (a fresh save, no ads) and shown `settleFrames`
// frames after the game scene is up.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace outwit::app {

struct ContactSheetOptions {
  std::vector<int> levels;  // empty: every built level, in order
  int columns = 5;
  int cellWidth = 270;  // each frame is cellWidth x (cellWidth * 16 / 9)
  int settleFrames = 30;
  uint64_t seed = 1;
  bool echoLog = false;  // the diagnostic log on stderr as well
};

// The sheet's pixel size for `count` levels.
struct SheetSize {
  int width = 0;
  int height = 0;
  int columns = 0;
  int rows = 0;
};
SheetSize contactSheetSize(int count, const ContactSheetOptions& options);

// Renders the sheet to `file`. Returns 0 when written, 1 when there is nothing to show or no
// renderer, 2 when the file cannot be written (with the reason on `err`).
int writeContactSheet(const std::string& file, const ContactSheetOptions& options, std::ostream& err);

}  // namespace outwit::app
