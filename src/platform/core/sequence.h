#pragma once
// Timed sequences: coroutines owned by a component. A sequence runs eagerly up to its first wait
// when started, then resumes at the fixed point of the frame (after the frame callbacks) once its
// wait is over. Waits are in scaled game time. A sequence ends when it returns, when its owner
// stops it, or when the owner's object is destroyed or deactivated.
//
//   Sequence Wait() {
//     co_await seconds(1.5f);
//     co_await nextFrame();
//     co_await until([this] { return ready; });
//     co_await Other();          // runs Other() to its end, then continues
//   }
//   startSequence(Wait(), "Wait");
//
// Capture only plain values (pointers, numbers) in a predicate given to until(): g++ 12 can
// destroy a temporary of a co_await expression twice, which drops a reference of a captured
// shared_ptr (seen under AddressSanitizer).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace outwit {

class Engine;
class Component;
struct SequenceRecord;

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    SequenceRecord* record = nullptr;
    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  bool done() const { return !h_ || h_.done(); }

  // Awaiting a sequence from another one runs it to its end as part of the caller.
  bool await_ready() const noexcept { return done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    h_.promise().continuation = parent;
    h_.promise().record = parent.promise().record;
    return h_;
  }
  void await_resume() const noexcept {}

  Handle handle() const { return h_; }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

using SequenceId = uint64_t;

// What a suspended sequence waits for.
struct SequenceRecord {
  enum class Wait { None, Seconds, Frame, Until };
  SequenceId id = 0;
  Component* owner = nullptr;
  Engine* engine = nullptr;
  std::string name;
  Sequence root;
  std::coroutine_handle<> leaf;  // the innermost suspended coroutine
  Wait wait = Wait::None;
  double wakeAt = 0;           // scaled game time, for Seconds
  uint64_t wakeFrame = 0;      // earliest frame to resume in
  std::function<bool()> until;  // for Until
  bool running = false;
  bool cancelled = false;
  bool finished = false;
};

// Awaitable: wait `s` seconds of scaled game time (resumes at the earliest in the next frame).
struct WaitSeconds {
  float s;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
// Awaitable: resume in the next frame.
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
// Awaitable: continue once `pred` holds (at once if it already does; otherwise checked every frame).
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const { return pred(); }
  void await_suspend(Sequence::Handle h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitSeconds seconds(float s) { return {s}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitUntil until(std::function<bool()> pred) { return {std::move(pred)}; }

}  // namespace outwit
