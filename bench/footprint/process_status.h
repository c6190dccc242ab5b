#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace bench {

/// What the kernel says of this process's memory, in KiB: "VmHWM" is the peak of the resident
/// set, "VmRSS" the resident set now. Zero when the field is missing.
inline int64_t StatusKib(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
      return std::strtoll(line.c_str() + field.size() + 1, nullptr, 10);
    }
  }
  return 0;
}

/// Milliseconds from `sinceNs`, a reading of the monotonic clock taken by the parent just before
/// it started this process, to now. The clock is the same in every process of the machine.
inline double MillisecondsSince(int64_t sinceNs) {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() -
                             sinceNs) /
         1e6;
}

}  // namespace bench
