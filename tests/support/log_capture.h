#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace test {

/// Collects the log while it exists. An exception that was logged and that the test did not take
/// fails the test.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  /// Returns the lines of one level that were logged so far, and forgets them.
  std::vector<std::string> Take(engine::LogLevel level);

 private:
  std::mutex mutex_;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
  engine::Log::Sink previous_;
};

}  // namespace test
