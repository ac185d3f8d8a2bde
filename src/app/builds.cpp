#include "app/builds.h"

#include "app/demo_scene.h"
#include "content/puzzle_build.h"

namespace outwit::app {

std::vector<std::string> modeNames() { return {"puzzle", "demo"}; }

std::optional<Build> makeBuild(std::string_view mode) {
  if (mode == "puzzle") return content::puzzleBuild();
  if (mode == "demo") {
    Build b;
    b.mode = "demo";
    b.scenes.push_back({"Demo", buildDemoScene});
    return b;
  }
  return std::nullopt;
}

}  // namespace outwit::app
