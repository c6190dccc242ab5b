/*
 * Replaces the global operator new and delete with malloc and free, counting allocations
 * separately for each thread.
 */
#include "bench/allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local int64_t allocationCount = 0;

}  // namespace

int64_t bench::AllocationCount() { return allocationCount; }

void* operator new(std::size_t size) {
  ++allocationCount;
  // malloc(0) may return null, which would look like exhausted memory here.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
