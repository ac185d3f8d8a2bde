/*
 * Keeps the music object across scene loads and starts or stops its source, where a source that is
 * not wired makes both calls do nothing.
 */
#include "shared/music.h"

#include "platform/core/engine.h"

namespace outwit {

void DontDeleteMusic::onFirstActive() { object().keepAcrossLoads(); }

void DontDeleteMusic::PlayMusic() {
  if (auto* s = mainSource.get()) s->play();
}

void DontDeleteMusic::StopMusic() {
  if (auto* s = mainSource.get()) s->stop();
}

DontDeleteMusic* findMusic(Engine& engine) {
  GameObject* o = engine.findWithTag("MusicTag");
  return o ? o->get<DontDeleteMusic>() : nullptr;
}

}  // namespace outwit
