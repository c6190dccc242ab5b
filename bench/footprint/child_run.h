#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace bench {

/// One measured program, started on a display with nothing else of this environment, so that
/// each has a peak memory of its own and the same libraries and drivers as the others. Its first
/// argument is a reading of the monotonic clock taken just before it was started.
class ChildRun {
 public:
  /// Runs it to its end, which must come within `limit`; throws with its errors when it fails.
  ChildRun(const std::filesystem::path& program, std::vector<std::string> arguments,
           const std::string& display, std::chrono::seconds limit);

  /// The values of the lines of its output that begin with `key`, split at spaces.
  std::vector<std::vector<std::string>> Lines(std::string_view key) const;
  /// The first value of the first such line; throws when there is none.
  double Number(std::string_view key) const;

  const std::string& output() const { return output_; }

 private:
  test::TempDir folder_;
  std::string output_;
};

}  // namespace bench
