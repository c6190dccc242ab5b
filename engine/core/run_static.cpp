#include "engine/core/run_static.h"

#include <vector>

namespace engine::detail {
namespace {

constinit std::vector<std::function<void()>> resets;

}  // namespace

void AtEndOfRun(std::function<void()> reset) { resets.push_back(std::move(reset)); }

void ResetRunStatics() {
  // A destructor may use another static and so add to the list.
  while (!resets.empty()) {
    const std::function<void()> reset = std::move(resets.back());
    resets.pop_back();
    reset();
  }
}

}  // namespace engine::detail
