/*
 * Converts PCM between rates, channel counts and SDL sample formats. resample() and remix() work
 * on 16-bit samples directly, while toS16() and fromS16() let SDL's converter change format and
 * channels and leave the rate alone. A caller that needs a new rate therefore resamples first, as
 * convertForDevice() does before remix() or fromS16(). The functions share no state and return new
 * buffers.
 */
#include "platform/audio/pcm.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace outwit::pcm {

std::vector<int16_t> resample(const std::vector<int16_t>& in, int channels, int inRate, int outRate) {
  if (channels < 1 || inRate <= 0 || outRate <= 0) return {};
  const auto ch = static_cast<std::size_t>(channels);
  const std::size_t inFrames = in.size() / ch;
  // Whole frames only: a stray last sample that does not fill a frame is dropped.
  if (inRate == outRate || inFrames == 0) return std::vector<int16_t>(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(inFrames * ch));
  const auto outFrames = static_cast<std::size_t>(
      std::llround(static_cast<double>(inFrames) * static_cast<double>(outRate) / static_cast<double>(inRate)));
  std::vector<int16_t> out(outFrames * ch);
  // Input frames per output frame: 0.5 from 22050 to 44100 Hz, so every second output frame falls
  // midway between two input frames.
  const double step = static_cast<double>(inRate) / static_cast<double>(outRate);
  auto at = [&](long long f, std::size_t c) -> float {
    // Neighbours beyond either end repeat the edge frame; this relies on inFrames being at least
    // 1, checked above.
    f = std::clamp<long long>(f, 0, static_cast<long long>(inFrames) - 1);
    return static_cast<float>(in[static_cast<std::size_t>(f) * ch + c]);
  };
  for (std::size_t i = 0; i < outFrames; ++i) {
    double pos = static_cast<double>(i) * step;
    auto f = static_cast<long long>(std::floor(pos));
    auto t = static_cast<float>(pos - static_cast<double>(f));
    for (std::size_t c = 0; c < ch; ++c) {
      // Catmull-Rom through the four nearest samples.
      float p0 = at(f - 1, c), p1 = at(f, c), p2 = at(f + 1, c), p3 = at(f + 2, c);
      // At t = 0 this is exactly p1. For 0, 0, 100, 100 at t = 0.5 it gives 50.
      float v = p1 + 0.5f * t * (p2 - p0 + t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
      // The curve can overshoot its points (0, 100, 100, 0 gives 112.5 at the middle), so loud
      // input could leave the 16-bit range without the clamp.
      out[i * ch + c] = static_cast<int16_t>(std::lround(std::clamp(v, -32768.0f, 32767.0f)));
    }
  }
  return out;
}

std::vector<int16_t> remix(const std::vector<int16_t>& in, int inChannels, int outChannels) {
  if (inChannels == 1 && outChannels == 2) {
    std::vector<int16_t> out(in.size() * 2);
    for (std::size_t i = 0; i < in.size(); ++i) out[2 * i] = out[2 * i + 1] = in[i];
    return out;
  }
  if (inChannels == 2 && outChannels == 1) {
    std::vector<int16_t> out(in.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
      // Added as int because two loud samples, such as 30000 and 30000, do not fit in 16 bits
      // before halving.
      out[i] = static_cast<int16_t>((static_cast<int>(in[2 * i]) + static_cast<int>(in[2 * i + 1])) / 2);
    }
    return out;
  }
  return in;
}

std::optional<Converted> toS16(const uint8_t* data, std::size_t bytes, uint16_t sdlFormat, int channels, int rate) {
  if (!data || channels < 1 || channels > 255 || rate <= 0) return std::nullopt;
  Converted out;
  out.channels = channels == 1 ? 1 : 2;
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, sdlFormat, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                static_cast<Uint8>(out.channels), rate);
  if (built < 0) return std::nullopt;
  std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * static_cast<std::size_t>(channels);
  if (frameBytes == 0) return std::nullopt;
  // Cuts an incomplete last frame: with three 16-bit channels a frame is 6 bytes, so 20 bytes
  // become 18.
  bytes -= bytes % frameBytes;
  if (built == 0) {  // already 16-bit with 1 or 2 channels
    out.samples.resize(bytes / sizeof(int16_t));
    std::memcpy(out.samples.data(), data, bytes);
    return out;
  }
  // SDL converts in place, and len_mult is the growth the buffer must have room for on the way.
  std::vector<uint8_t> buf(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(buf.data(), data, bytes);
  cvt.buf = buf.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
  // len_cvt is the length after conversion, usually less than the buffer.
  out.samples.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(int16_t));
  std::memcpy(out.samples.data(), buf.data(), out.samples.size() * sizeof(int16_t));
  return out;
}

std::vector<uint8_t> fromS16(const std::vector<int16_t>& in, int channels, int rate, uint16_t sdlFormat,
                             int outChannels) {
  std::vector<uint8_t> out;
  if (channels < 1 || outChannels < 1 || outChannels > 255 || rate <= 0) return out;
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), rate, sdlFormat,
                                static_cast<Uint8>(outChannels), rate);
  if (built < 0) return out;
  std::size_t bytes = in.size() * sizeof(int16_t);
  // `out` serves as both input and result of the conversion, so it starts at the largest size
  // needed and is cut to the real length afterwards.
  out.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(out.data(), in.data(), bytes);
  if (built == 0) {
    out.resize(bytes);
    return out;
  }
  cvt.buf = out.data();
  cvt.len = static_cast<int>(bytes);
  if (SDL_ConvertAudio(&cvt) != 0) return {};
  out.resize(static_cast<std::size_t>(cvt.len_cvt));
  return out;
}

}  // namespace outwit::pcm
