#pragma once

#include <cstddef>
#include <functional>

namespace bake {

/// Calls `work` with every index below `count`, on all cores. If calls throw, the exception of the
/// lowest index is passed on, so that what is reported does not depend on timing.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

}  // namespace bake
