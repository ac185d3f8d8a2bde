/*
 * Maps level numbers to the functions that build them, at index number minus one, and turns that
 * partial table into one without empty entries. builtLevels() holds the real builders and is the
 * default argument of the other two functions, which work just as well on a table the caller
 * passes in.
 */
#include "content/level_registry.h"

#include "content/levels/levels.h"
#include "content/not_built_card.h"

namespace outwit::content {

// The table is filled once, on the first call, so the returned reference stays valid. The order of
// the lines has no effect, as each writes its own slot: level 51 lands at index 50 although it is
// listed after 68.
const LevelTable& builtLevels() {
  static const LevelTable table = [] {
    LevelTable t{};
    // t[N - 1] = levels::levelNNN;   one line per level, as each level lands
    t[1 - 1] = levels::level001;
    t[9 - 1] = levels::level009;
    t[12 - 1] = levels::level012;
    t[15 - 1] = levels::level015;
    t[23 - 1] = levels::level023;
    t[28 - 1] = levels::level028;
    t[29 - 1] = levels::level029;
    t[38 - 1] = levels::level038;
    t[44 - 1] = levels::level044;
    t[45 - 1] = levels::level045;
    t[46 - 1] = levels::level046;
    t[47 - 1] = levels::level047;
    t[49 - 1] = levels::level049;
    t[58 - 1] = levels::level058;
    t[63 - 1] = levels::level063;
    t[68 - 1] = levels::level068;
    t[51 - 1] = levels::level051;
    t[55 - 1] = levels::level055;
    t[67 - 1] = levels::level067;
    t[74 - 1] = levels::level074;
    t[75 - 1] = levels::level075;
    t[79 - 1] = levels::level079;
    t[80 - 1] = levels::level080;
    t[86 - 1] = levels::level086;
    t[87 - 1] = levels::level087;
    t[88 - 1] = levels::level088;
    t[77 - 1] = levels::level077;
    t[83 - 1] = levels::level083;
    t[90 - 1] = levels::level090;
    t[96 - 1] = levels::level096;
    return t;
  }();
  return table;
}

std::vector<int> missingLevels(const LevelTable& built) {
  std::vector<int> out;
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    if (!built[static_cast<std::size_t>(n - 1)]) out.push_back(n);
  }
  return out;
}

// Fills a copy, so the table passed in keeps its gaps and missingLevels() still reports them.
LevelTable playableLevels(const LevelTable& built) {
  LevelTable t = built;
  for (int n = 1; n <= keys::kLevelCount; ++n) {
    auto& slot = t[static_cast<std::size_t>(n - 1)];
    if (!slot) slot = notBuiltCard(n);
  }
  return t;
}

}  // namespace outwit::content
