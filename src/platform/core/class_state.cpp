/*
 * Keeps every registered reset callback in one function-local static list, so static objects can
 * register before main whatever their initialisation order.
 */
#include "platform/core/class_state.h"

#include <vector>

namespace outwit::class_state {
namespace {
std::vector<std::function<void()>>& resets() {
  static std::vector<std::function<void()>> all;
  return all;
}
}  // namespace

void add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetAll() {
  for (auto& r : resets()) r();
}

}  // namespace outwit::class_state
