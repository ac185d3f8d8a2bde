#pragma once
// Tap-to-collect scripts that more than one level uses.
//
//   Level48Script  three pieces, each dropping when tapped (its drop clip), with a rumble of five
//                  medium pulses; each counts once, in any order, and the third solves. Level 62's
//                  boulder pieces cover up the news with it.
//   Level69Script  the same script under its own name (level 39's walls, each dropping to show
//                  what is behind it).
//
//   root.with<Level48Script>([&](Level48Script& s) { s.checkmarkGO = mark; s.bolderAnims[0] = ...; });
//   piece.onTap([s = Ref(script)] { if (auto* c = s.get()) c->Click1(); });
#include <array>
#include <vector>

#include "platform/audio/clip.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"

namespace outwit {

class AnimationPlayer;
class AudioSource;

class Level48Script : public Component {
 public:
  static constexpr int kPieces = 3;
  static constexpr int kRumblePulses = 5;
  static constexpr float kRumbleGap = 0.2f;

  // --- Template ---
  Ref<GameObject> checkmarkGO;
  Ref<AudioSource> audioSource;
  std::vector<ClipPtr> clip;  // 0: a piece dropping (volume 0.25)
  std::array<Ref<AnimationPlayer>, kPieces> bolderAnims{};  // each piece's drop (its default clip)

  // --- Code ---
  int addInt = 0;
  std::array<bool, kPieces> useOnce{};  // the piece has dropped

  void onFirstActive() override;

  // Bound to piece 1, 2 and 3.
  void Click1() { drop(0); }
  void Click2() { drop(1); }
  void Click3() { drop(2); }

 private:
  void drop(std::size_t n);
};

class Level69Script : public Level48Script {};

}  // namespace outwit
