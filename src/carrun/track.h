#pragma once
// The track of the car run: a raised road down +z with a start straight, four obstacle sections
// (one template drawn per slot, see SpawnManager), short joints between them and the finish.
// Slot 1 draws from five slicer sections, slot 2 from five jump sections, slot 3 from three mixed
// ones and slot 4 from four finales; each of slot 1's sections has its own line of coins
// threaded through it. Coins, hazards and road pieces are built by the templates themselves.
#include <array>
#include <vector>

#include "carrun/coins.h"
#include "carrun/spawn_manager.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"

namespace outwit::content {

namespace track {
inline constexpr float kRoadHalfWidth = 2.7f;
inline constexpr float kSectionLength = 80;
inline constexpr std::array<float, 4> kSlotZ = {30, 120, 210, 300};
inline constexpr float kStartZ = 2;      // where the car lands
inline constexpr float kFinishZ = 392;   // the finish line
inline constexpr float kRoadEndZ = 430;  // the road runs on past it for braking
}  // namespace track

// What the sections' coins and hazards are wired to.
struct TrackWiring {
  Ref<CoinCountScript> coinCount;
  Ref<AudioSource> coinSource;
  float pace = 1;  // the level's speed-up of every moving hazard
  std::shared_ptr<Material> railPaint;   // the road's side rails
  std::shared_ptr<Material> fieldPaint;  // the fields beside the road (in the colour theme)
};

struct TrackTemplates {
  std::vector<ObstacleTemplate> slot1, slot2, slot3, slot4;
};

// The obstacle templates of the four slots (5, 5, 3 and 4 of them).
TrackTemplates trackTemplates(const TrackWiring& w);

// Builds the coin lines of slot 1 under `parent`, one inactive object per slot-1 template.
std::vector<GameObject*> buildCoinLines(Engine& e, GameObject& parent, const TrackWiring& w);

// Builds the road that belongs to no section (start straight, joints, finish run-out), the
// scenery below it, and the finish gate; returns the gate's trigger object.
GameObject& buildTrackBase(Engine& e, GameObject& parent, const TrackWiring& w);

// The level's forward speed of the car and pace of the hazards.
float carSpeedFor(int level);
float hazardPaceFor(int level);

}  // namespace outwit::content
