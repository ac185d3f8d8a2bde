#pragma once
// The duel on foot (--mode runner): its build (start-up scene, then the runner scene) and the
// scene. It is the duel's bot match, so it keeps the duel's save (outwit-duel.db) and record.
#include "platform/core/engine.h"

namespace outwit::content {

void buildRunnerScene(Engine& e);
Build runnerBuild();

}  // namespace outwit::content
