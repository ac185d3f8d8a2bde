#pragma once
// The bean that lands: HitFloor sits on every bean of the tipped-can level (and of the tapped-can
// level of the tap levels). The first time a bean meets the floor (a trigger tagged "Out") it
// clicks, gives a light pulse and counts one bean for its level's script, once per bean however
// often it bounces.
//
// The two counters belong to the two level scripts; they live in these holders so that each
// script takes its counter over by deriving from its holder (Level21Script::beansInt is the very
// value HitFloor raises) and sets it to 0 when it is created.
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/class_state.h"
#include "platform/core/object.h"

namespace outwit {

class AudioSource;

// The tipped-can level: beans on the floor so far.
struct Level21ScriptFlags {
  static inline ClassFlag<int> beansInt{0};
};

// The tapped-can level: beans on the floor so far.
struct Level21ScriptPart2Flags {
  static inline ClassFlag<int> beansInt{0};
};

class HitFloor : public Component {
 public:
  static constexpr float kLandVolume = 0.05f;

  bool part2 = false;  // count for Level21ScriptPart2 instead of Level21Script
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: the landing click
  bool useOnce = false;       // code: this bean has been counted

  void onTriggerEnter(Collider& other) override;
};

}  // namespace outwit
