#pragma once
// Class-wide state: flags and counters shared by every instance of a component class that live
// for the whole process and survive scene loads. Each one registers itself here so tests (and a
// fresh game session) can put every one of them back to its initial value in one call.
#include <functional>
#include <string>

namespace outwit {

namespace class_state {
// Registers a reset function; called by ClassFlag's constructor.
void add(std::function<void()> reset);
// Puts every registered class-wide value back to its initial value.
void resetAll();
}  // namespace class_state

// A class-wide value with a remembered initial value, e.g.
//   struct LevelController { static inline ClassFlag<bool> gameFinished{false}; };
template <class T>
class ClassFlag {
 public:
  explicit ClassFlag(T initial) : value_(initial), initial_(initial) {
    class_state::add([this] { value_ = initial_; });
  }
  ClassFlag(const ClassFlag&) = delete;
  ClassFlag& operator=(const ClassFlag&) = delete;

  ClassFlag& operator=(T v) {
    value_ = v;
    return *this;
  }
  operator T() const { return value_; }  // NOLINT(google-explicit-constructor): reads like the value
  T get() const { return value_; }
  T& ref() { return value_; }

  ClassFlag& operator+=(T d) {
    value_ += d;
    return *this;
  }
  ClassFlag& operator-=(T d) {
    value_ -= d;
    return *this;
  }
  ClassFlag& operator++() {
    ++value_;
    return *this;
  }
  ClassFlag& operator--() {
    --value_;
    return *this;
  }

 private:
  T value_;
  T initial_;
};

}  // namespace outwit
