#pragma once
// The game's one palette. Seven frame themes (the "Color" key picks one), the ink and paper of
// cards and text, and the colours of stars, toggles and level tiles.
#include <array>

#include "platform/core/math.h"

namespace outwit::palette {

// Frame themes, by "Color". Theme 1 is light and takes black text; the others take white, and are
// deep enough for it: white on each reaches the 4.5:1 contrast of legible text.
inline const std::array<Color, 7> kThemes = {
    Color::rgb(83, 100, 239),   // 0 periwinkle
    Color::rgb(255, 201, 60),   // 1 sunflower
    Color::rgb(26, 128, 117),   // 2 teal
    Color::rgb(208, 58, 66),    // 3 coral
    Color::rgb(146, 78, 227),   // 4 violet
    Color::rgb(0, 119, 191),    // 5 sky
    Color::rgb(51, 128, 105),   // 6 jade
};

inline const Color kBackdrop = Color::rgb(253, 246, 233);  // behind every level
inline const Color kInk = Color::rgb(36, 41, 56);
inline const Color kInkSoft = Color::rgb(98, 105, 122);  // 4.5:1 on paper and its shade
inline const Color kPaper = Color::rgb(255, 255, 255);
inline const Color kPaperShade = Color::rgb(241, 243, 248);
inline const Color kWhite = Color::rgb(255, 255, 255);
inline const Color kBlack = Color::rgb(20, 22, 28);
inline const Color kDim = Color::rgb(22, 26, 48, 190);      // behind a card
inline const Color kNight = Color::rgb(35, 42, 66);         // level select
inline const Color kNightCard = Color::rgb(49, 58, 90);

inline const Color kGold = Color::rgb(255, 196, 36);     // takes ink, not white (1.6:1)
inline const Color kGoldEdge = Color::rgb(214, 134, 0);
inline const Color kGoldDeep = Color::rgb(150, 90, 0);   // gold as text on paper
inline const Color kGoldLight = Color::rgb(255, 214, 90);  // gold as text on deep colours
inline const Color kStarSlot = Color::rgb(214, 219, 230);
inline const Color kGo = Color::rgb(30, 130, 60);           // next level, reached levels (takes white)
inline const Color kGoDark = Color::rgb(22, 100, 45);
inline const Color kStop = Color::rgb(176, 30, 38);         // skipped levels, counters (white or light gold on it)
inline const Color kLocked = Color::rgb(69, 79, 110);       // unreached levels

inline const Color kToggleOnOuter = Color::rgb(52, 199, 89);
inline const Color kToggleOnInner = Color::rgb(76, 217, 110);
inline const Color kToggleOffOuter = Color::rgb(188, 194, 206);
inline const Color kToggleOffInner = Color::rgb(214, 219, 228);

}  // namespace outwit::palette
