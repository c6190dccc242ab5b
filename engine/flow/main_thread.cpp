#include "engine/flow/main_thread.h"

#include <mutex>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Action {
  Ref<const Tracked> owner;
  std::function<void()> run;
};

// Not part of a run: a thread may still post while the engine is ending.
std::mutex queueMutex;
std::vector<Action> queue;

std::vector<Action> TakeQueue() {
  const std::scoped_lock lock(queueMutex);
  return std::exchange(queue, {});
}

}  // namespace

void MainThread::Post(Ref<const Tracked> owner, std::function<void()> action) {
  const std::scoped_lock lock(queueMutex);
  queue.push_back({owner, std::move(action)});
}

void MainThread::RunQueued() {
  for (const Action& action : TakeQueue()) {
    if (action.owner) Guarded(action.run);
  }
}

void MainThread::DropQueued() { TakeQueue(); }

}  // namespace engine
