#pragma once
// Store writes asked for on the command line (--level, --set). They are applied after the
// start-up scene's migrations, just before the game scene first loads, so a wipe of an old store
// cannot undo them; a build without a start-up scene gets them before its first scene loads.
#include <vector>

#include "app/cli.h"
#include "platform/core/engine.h"

namespace outwit::app {

class StartOverrides : public Facility {
 public:
  explicit StartOverrides(Engine& e) : engine_(e) {}

  void set(std::vector<StoreWrite> writes) { writes_ = std::move(writes); }
  // Writes them now (once).
  void apply();
  bool applied() const { return applied_; }

  // Leaving the start-up scene (index 0) for the first time applies them.
  void sceneUnloading() override;

 private:
  Engine& engine_;
  std::vector<StoreWrite> writes_;
  bool applied_ = false;
};

}  // namespace outwit::app
