#pragma once

#include <benchmark/benchmark.h>

#include "tests/support/harness.h"

namespace bench {

/// Measures whole frames of what the harness is running, in a window of 540 x 1080. After each, the
/// same vertices are handed straight to SDL; the counter "ratio" is the median of the first time
/// over the second. A frame that allocates is an error.
void MeasureFrames(benchmark::State& state, test::Harness& harness);

}  // namespace bench
