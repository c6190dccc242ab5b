/*
 * Runs the calls on threads that take the next index from one shared counter, so that a thread
 * with short calls takes more of them.
 */
#include "tools/bake/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace bake {

void ParallelFor(size_t count, const std::function<void(size_t)>& work) {
  std::vector<std::exception_ptr> errors(count);
  std::atomic<size_t> next = 0;
  const auto drain = [&] {
    for (size_t index = next++; index < count; index = next++) {
      try {
        work(index);
      } catch (...) {
        // Each index goes to one thread, so the slots need no lock. The remaining calls still run.
        errors[index] = std::current_exception();
      }
    }
  };

  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::jthread> threads;
  while (threads.size() < std::min(cores, count)) threads.emplace_back(drain);
  for (std::jthread& thread : threads) thread.join();

  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

}  // namespace bake
