#pragma once
// 16-bit PCM helpers of the audio layer: rate conversion, mono/stereo remixing and conversion of
// other sample formats. Internal to platform/audio.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace outwit::pcm {

// Resamples interleaved frames from `inRate` to `outRate` (cubic interpolation). The output has
// round(frames * outRate / inRate) frames, so the length in seconds is kept.
std::vector<int16_t> resample(const std::vector<int16_t>& in, int channels, int inRate, int outRate);

// Mono to stereo (copied to both sides) or stereo to mono (averaged); other counts unchanged.
std::vector<int16_t> remix(const std::vector<int16_t>& in, int inChannels, int outChannels);

struct Converted {
  std::vector<int16_t> samples;
  int channels = 1;
};
// Converts raw samples of an SDL audio format to 16-bit at the same rate: mono stays mono, more
// channels become stereo. Nothing on failure.
std::optional<Converted> toS16(const uint8_t* data, std::size_t bytes, uint16_t sdlFormat, int channels, int rate);

// Converts 16-bit samples to a device's SDL format and channel count at the same rate (for
// devices that are not 16-bit mono or stereo). Empty on failure.
std::vector<uint8_t> fromS16(const std::vector<int16_t>& in, int channels, int rate, uint16_t sdlFormat,
                             int outChannels);

}  // namespace outwit::pcm
