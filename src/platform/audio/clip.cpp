/*
 * Provides audio clips whose samples are either given at once or made later, and a registry that
 * shares them by name. AudioClips::get() registers a built-in clip with only its shape known; the
 * samples are made by the first call to samples(), or earlier by the background ClipWorker after
 * prepare(). Both ways end in Deferred::ensure(), whose mutex and state let one thread make the
 * samples while others wait. Files are loaded and converted immediately, then registered under a
 * name.
 */
#include "platform/audio/clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "platform/audio/pcm.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"

namespace outwit {

// ---------------------------------------------------------------- deferred samples

struct AudioClip::Deferred {
  // Moves only forward, from Waiting through Making to Made, with each change under the mutex.
  // `data` is not written after Made, so samples() can return a reference to it without holding
  // the lock.
  enum class State { Waiting, Making, Made };
  std::mutex mutex;
  std::condition_variable made;
  State state = State::Waiting;
  std::function<std::vector<int16_t>()> make;
  std::vector<int16_t> data;

  // Makes the samples on this thread unless another is making them, then waits for them.
  void ensure() {
    std::unique_lock<std::mutex> lock(mutex);
    if (state == State::Made) return;
    if (state == State::Making) {
      // The predicate guards against spurious wake-ups and against the maker finishing before the
      // wait begins.
      made.wait(lock, [&] { return state == State::Made; });
      return;
    }
    // Set before the lock is released, so a second thread arriving during the work waits instead
    // of making the samples again.
    state = State::Making;
    auto fn = std::move(make);
    // Synthesis runs unlocked because ready() takes the same mutex; otherwise a mere check from
    // the game would block until the samples were done.
    lock.unlock();
    std::vector<int16_t> out = fn ? fn() : std::vector<int16_t>{};
    lock.lock();
    data = std::move(out);
    state = State::Made;
    made.notify_all();
  }
};

namespace {

// One background thread that makes deferred clips' samples, in the order they were asked for.
// At exit it finishes the clip in hand and drops the rest.
class ClipWorker {
 public:
  static ClipWorker& instance() {
    static ClipWorker w;
    return w;
  }
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;
  ~ClipWorker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Changed under the mutex so that the worker cannot miss it between testing its condition
      // and going to sleep.
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void add(std::shared_ptr<const AudioClip> clip) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(clip));
      // The thread is created by the first request, so a run that prepares nothing has none. It
      // cannot take the clip until this block releases the mutex.
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
  }

 private:
  ClipWorker() = default;
  void run() {
    for (;;) {
      std::shared_ptr<const AudioClip> clip;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        // Tested before the queue is touched, which is how the remaining clips are dropped at
        // exit.
        if (stop_) return;
        clip = std::move(queue_.front());
        queue_.pop_front();
      }
      // Called without the queue's mutex, so add() does not wait for a synthesis in progress.
      clip->samples();  // makes them unless the game already has
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<const AudioClip>> queue_;
  std::thread thread_;
  bool stop_ = false;
};

}  // namespace

AudioClip::AudioClip(std::string n, int ch, std::vector<int16_t> s, int rate)
    : name(std::move(n)), sampleRate(rate), channels(ch), samples_(std::move(s)) {}

// `frames` must match what `make` will produce, since frames() reports it without making any
// samples.
std::shared_ptr<AudioClip> AudioClip::deferred(std::string name, int channels, std::size_t frames,
                                               std::function<std::vector<int16_t>()> make, int sampleRate) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = channels;
  clip->sampleRate = sampleRate;
  clip->frames_ = frames;
  clip->deferred_ = std::make_shared<Deferred>();
  clip->deferred_->make = std::move(make);
  return clip;
}

// For a deferred clip this may block the calling thread while the samples are made, here or on
// another thread.
const std::vector<int16_t>& AudioClip::samples() const {
  if (!deferred_) return samples_;
  deferred_->ensure();
  return deferred_->data;
}

// Turns a deferred clip into a plain one: frames() then counts samples_ and frames_ is no longer
// read. References obtained earlier from samples() must not be used afterwards.
void AudioClip::setSamples(std::vector<int16_t> s) {
  deferred_.reset();
  frames_ = 0;
  samples_ = std::move(s);
}

bool AudioClip::ready() const {
  if (!deferred_) return true;
  std::lock_guard<std::mutex> lock(deferred_->mutex);
  return deferred_->state == Deferred::State::Made;
}

void AudioClip::prepare() const {
  // Asking twice before the samples exist queues the clip twice, which costs little: the second
  // samples() call finds them made.
  if (!deferred_ || ready()) return;
  // The worker holds the clip while it waits its turn; a clip not owned by a shared pointer is
  // made when first needed instead.
  std::shared_ptr<const AudioClip> self;
  try {
    self = shared_from_this();
  } catch (const std::bad_weak_ptr&) {
    return;
  }
  ClipWorker::instance().add(std::move(self));
}

std::size_t AudioClip::frames() const {
  if (deferred_) return frames_;
  // Samples are interleaved, so 88200 of them in 2 channels are 44100 frames. A channel count of 0
  // gives 0 instead of a division by zero.
  return channels > 0 ? samples_.size() / static_cast<std::size_t>(channels) : 0;
}

// ---------------------------------------------------------------- the registry

namespace {

struct Registry {
  std::mutex mutex;
  // The transparent std::less<> lets find() take a string_view without building a string.
  std::map<std::string, ClipPtr, std::less<>> clips;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Converts raw PCM of any SDL format to 16-bit at 44.1 kHz (mono stays mono, more channels
// become stereo).
ClipPtr convert(const Uint8* data, Uint32 bytes, SDL_AudioFormat format, int channels, int freq, std::string name) {
  auto s16 = pcm::toS16(data, bytes, format, channels, freq);
  if (!s16) return nullptr;
  return std::make_shared<AudioClip>(std::move(name), s16->channels,
                                     pcm::resample(s16->samples, s16->channels, freq, AudioClip::kSampleRate));
}

}  // namespace

ClipPtr AudioClips::get(std::string_view name) {
  Registry& r = registry();
  // Held from lookup to insertion, so two threads asking for the same new name get the same clip.
  // Only the shape is worked out under it, not the samples.
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.clips.find(name);
  if (it != r.clips.end()) return it->second;
  // A built-in clip is synthesised when its samples are first needed, or on the clip worker
  // once a sound device opens: a run without sound only needs its length.
  if (auto shape = synth::shapeOf(name)) {
    ClipPtr clip = AudioClip::deferred(std::string(name), shape->channels, shape->frames,
                                       [n = std::string(name)] { return synth::make(n)->samples(); });
    r.clips.emplace(std::string(name), clip);
    return clip;
  }
  log::line("No sound clip \"" + std::string(name) + "\"");
  return nullptr;
}

bool AudioClips::has(std::string_view name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (r.clips.find(name) != r.clips.end()) return true;
  // A built-in clip enters the registry only on its first get(), so the list of names is checked
  // as well.
  const auto& names = synth::builtInNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> AudioClips::synthesizedNames() { return synth::builtInNames(); }

void AudioClips::synthesizeAll() {
  for (const auto& n : synth::builtInNames()) {
    // Makes each clip on the calling thread and returns when all are done, unlike prepareAll(),
    // which only queues them.
    if (ClipPtr c = get(n)) c->samples();
  }
}

void AudioClips::prepareAll() {
  // The music first: the game starts it at once and it takes longest to make.
  if (ClipPtr music = get("music")) music->prepare();
  for (const auto& n : synth::builtInNames()) {
    if (ClipPtr c = get(n)) c->prepare();
  }
}

void AudioClips::add(ClipPtr clip) {
  if (!clip) return;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Replaces a clip of the same name, built-in ones included; whoever holds the old pointer keeps
  // the old clip. std::move is only a cast, so clip->name is still valid as the key.
  r.clips[clip->name] = std::move(clip);
}

ClipPtr AudioClips::load(const std::string& path, std::string name) {
  // Without a name the file's stem is used: "sfx/door.wav" registers as "door".
  if (name.empty()) name = std::filesystem::path(path).stem().string();
  ClipPtr clip;
  SDL_AudioSpec wavFormat;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &len)) {
    clip = convert(buf, len, wavFormat.format, wavFormat.channels, wavFormat.freq, name);
    SDL_FreeWAV(buf);
    if (!clip) {
      log::line("Sound \"" + path + "\" could not be converted (" + SDL_GetError() + ")");
      return nullptr;
    }
  } else {
    // Copied at once, since later SDL calls can overwrite the error text.
    std::string wavError = SDL_GetError();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    // Returns 0 while no mixer device is open. Mix_LoadWAV converts what it reads to the device's
    // format, so the values queried here describe the chunk's bytes for convert().
    if (Mix_QuerySpec(&freq, &format, &channels) == 0) {
      log::line("Sound \"" + path + "\" could not be read (" + wavError +
                "); formats other than WAV need the audio device");
      return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
      log::line("Sound \"" + path + "\" could not be read (" + Mix_GetError() + ")");
      return nullptr;
    }
    clip = convert(chunk->abuf, chunk->alen, format, channels, freq, name);
    Mix_FreeChunk(chunk);
    if (!clip) {
      log::line("Sound \"" + path + "\" could not be converted (" + SDL_GetError() + ")");
      return nullptr;
    }
  }
  // Checked before add(), so a failed load leaves a clip already registered under that name in
  // place.
  if (clip->samples().empty()) {
    log::line("Sound \"" + path + "\" holds no samples");
    return nullptr;
  }
  add(clip);
  return clip;
}

}  // namespace outwit
