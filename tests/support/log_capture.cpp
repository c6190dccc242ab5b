/*
 * Takes the place of the log's sink, gathers lines under a lock since any thread may log, and
 * reports exceptions that are left over as test failures.
 */
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace test {

using engine::Log;
using engine::LogLevel;

LogCapture::LogCapture()
    : previous_(Log::Redirect([this](LogLevel level, std::string_view line) {
        const std::scoped_lock lock(mutex_);
        lines_.emplace_back(level, line);
      })) {}

LogCapture::~LogCapture() {
  // The sink holds `this`, so it has to be replaced before the members it writes to are destroyed.
  Log::Redirect(std::move(previous_));
  for (const std::string& line : Take(LogLevel::Exception)) {
    ADD_FAILURE() << "An exception was logged: " << line;
  }
}

std::vector<std::string> LogCapture::Take(LogLevel level) {
  const std::scoped_lock lock(mutex_);
  std::vector<std::string> taken;
  for (const auto& [lineLevel, text] : lines_) {
    if (lineLevel == level) taken.push_back(text);
  }
  std::erase_if(lines_, [&](const auto& line) { return line.first == level; });
  return taken;
}

}  // namespace test
