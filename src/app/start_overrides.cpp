/*
 * Puts the queued command-line values into the store once, on leaving scene 0 or on a direct
 * apply(), logging each.
 */
#include "app/start_overrides.h"

#include "platform/core/log.h"
#include "platform/store/store.h"

namespace outwit::app {

void StartOverrides::apply() {
  if (applied_) return;
  applied_ = true;
  Store& store = engine_.store();
  // Written in list order, so of two integer writes to one key the later stands.
  for (const StoreWrite& w : writes_) {
    if (w.isInt) {
      store.setInt(w.key, w.intValue);
      log::line("Command line: " + w.key + " = " + std::to_string(w.intValue));
    } else {
      store.setString(w.key, w.text);
      log::line("Command line: " + w.key + " = \"" + w.text + "\"");
    }
  }
}

void StartOverrides::sceneUnloading() {
  if (engine_.sceneIndex() == 0) apply();
}

}  // namespace outwit::app
