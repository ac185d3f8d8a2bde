#include "app/builds.h"

#include "app/demo_scene.h"

namespace outwit::app {

std::vector<std::string> modeNames() { return {"demo"}; }

std::optional<Build> makeBuild(std::string_view mode) {
  if (mode == "demo") {
    Build b;
    b.mode = "demo";
    b.scenes.push_back({"Demo", buildDemoScene});
    return b;
  }
  return std::nullopt;
}

}  // namespace outwit::app
