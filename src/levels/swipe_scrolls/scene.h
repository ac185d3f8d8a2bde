#pragma once
// Pieces the swipe levels' pictures share. Their pictures are deep scenes that fill the whole
// level area and slide or turn under the finger; the prompt keeps a band of the backdrop of its
// own, drawn over whatever passes behind it.
#include <string>

#include "shared/builder.h"

namespace outwit::content::swipe {

// Draw orders above everything a sliding picture draws: the band, the prompt on it, the mark.
inline constexpr int kBandOrder = 40;
inline constexpr int kPromptOrder = 41;
inline constexpr int kMarkOrder = 45;

// The prompt line on its band of backdrop across the top of the level area ("PromptBand").
Obj promptOnBand(Obj& root, std::string line, float size = 0.42f);

}  // namespace outwit::content::swipe
