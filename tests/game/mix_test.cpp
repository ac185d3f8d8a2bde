// The sound mix as a player hears it: every effect the game plays sits clearly over the music,
// and no effect played over the music clips.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "platform/audio/clip.h"
#include "shared/music.h"
#include "test_templates.h"

using namespace outwit;
using namespace outwit::testing;

namespace {

struct Level {
  double rms = 0;      // of the whole clip, 0..1: how loud a steady sound (the music) is
  double loudest = 0;  // RMS of its loudest 100 ms: how loud a short effect sounds
  double peak = 0;     // 0..1
};

Level levelOf(const std::string& clip) {
  ClipPtr c = AudioClips::get(clip);
  Level l;
  if (!c || c->samples().empty()) return l;
  std::vector<double> sq;
  sq.reserve(c->samples().size());
  double sum = 0;
  for (int16_t s : c->samples()) {
    const double v = s / 32768.0;
    sq.push_back(v * v);
    sum += v * v;
    l.peak = std::max(l.peak, std::abs(v));
  }
  l.rms = std::sqrt(sum / static_cast<double>(sq.size()));
  const std::size_t window = std::min(sq.size(), static_cast<std::size_t>(c->sampleRate * c->channels / 10));
  double run = 0;
  for (std::size_t i = 0; i < sq.size(); ++i) {
    run += sq[i];
    if (i >= window) run -= sq[i - window];
    if (i + 1 >= window) l.loudest = std::max(l.loudest, std::sqrt(std::max(run, 0.0) / static_cast<double>(window)));
  }
  return l;
}

double dB(double v) { return 20.0 * std::log10(std::max(v, 1e-9)); }

class MixTest : public GameFixture {};

}  // namespace

TEST_F(MixTest, EffectsSitClearlyOverTheMusicWithoutClipping) {
  // The music as the start-up scene sets it up.
  engine.loadSceneNow(0);
  frames(1);
  DontDeleteMusic* music = findMusic(engine);
  ASSERT_NE(music, nullptr);
  const AudioSource* source = music->object().get<AudioSource>();
  ASSERT_NE(source, nullptr);
  const Level m = levelOf("music");
  const double musicRms = m.rms * source->volume();
  const double musicPeak = m.peak * source->volume();

  // The effects of a menu press and of a level played to its stars.
  audio().clearHistory();
  loadGame();
  frames(2);
  press("OptionsButton");
  gameSeconds(0.6f);
  useLevels(tableOf(scriptedLevel(0, 2)));
  loadGame();
  gameSeconds(3.0f);

  std::set<std::string> heard;
  for (const auto& r : audio().history()) {
    if (!r.oneShot) continue;
    heard.insert(r.clip);
    const Level e = levelOf(r.clip);
    const double rms = e.loudest * r.effectiveVolume;
    EXPECT_GE(dB(rms) - dB(musicRms), 12.0) << r.clip << " at " << r.effectiveVolume << " is lost in the music (" << dB(rms) << " dBFS over "
        << dB(musicRms) << ")";
    EXPECT_LE(e.peak * r.effectiveVolume + musicPeak, 1.0) << r.clip << " over the music clips";
  }
  for (const char* clip : {"success", "star3"}) EXPECT_TRUE(heard.count(clip)) << clip << " was not played";
}
