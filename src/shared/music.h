#pragma once
// The music object: lives in the start-up scene, tagged "MusicTag", and survives every scene
// load from its first activation on, so there is exactly one per process.
#include "platform/audio/audio.h"
#include "platform/core/object.h"

namespace outwit {

class DontDeleteMusic : public Component {
 public:
  Ref<AudioSource> mainSource;  // the background music

  void onFirstActive() override;
  void PlayMusic();
  void StopMusic();
};

// The music object's component (found by the tag "MusicTag"), or null when there is none.
DontDeleteMusic* findMusic(Engine& engine);

}  // namespace outwit
