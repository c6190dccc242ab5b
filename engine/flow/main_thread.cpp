#include "engine/flow/main_thread.h"

#include <condition_variable>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/run_static.h"

namespace engine {
namespace {

struct Action {
  Ref<const Tracked> owner;
  std::function<void()> run;
};

// Not part of a run: a thread may still post, or settle what it owes, while the engine is ending.
std::mutex queueMutex;
std::vector<Action> queue;
std::condition_variable owedChanged;
int owed = 0;
// Taken from the queue at the start of a frame, on the main thread.
RunStatic<std::vector<Action>> due;

std::vector<Action> TakeQueue() {
  const std::scoped_lock lock(queueMutex);
  return std::exchange(queue, {});
}

}  // namespace

void MainThread::Post(Ref<const Tracked> owner, std::function<void()> action) {
  const std::scoped_lock lock(queueMutex);
  queue.push_back({owner, std::move(action)});
}

void MainThread::Owe() {
  const std::scoped_lock lock(queueMutex);
  ++owed;
}

void MainThread::Settled() {
  {
    const std::scoped_lock lock(queueMutex);
    --owed;
  }
  owedChanged.notify_all();
}

void MainThread::WaitForOwed(std::chrono::milliseconds longest) {
  std::unique_lock lock(queueMutex);
  owedChanged.wait_for(lock, longest, [] { return owed <= 0; });
}

void MainThread::TakeQueued() {
  std::vector<Action> taken = TakeQueue();
  due->insert(due->end(), std::make_move_iterator(taken.begin()),
              std::make_move_iterator(taken.end()));
}

void MainThread::RunQueued() {
  for (const Action& action : std::exchange(*due, {})) {
    if (action.owner) Guarded(action.run);
  }
}

void MainThread::DropQueued() { TakeQueue(); }

}  // namespace engine
