#include "engine/core/log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace engine {
namespace {

constexpr std::array PREFIXES = {"", "warning: ", "error: ", "exception: "};

std::mutex logMutex;
Log::Sink logSink;
bool logEnabled = true;

}  // namespace

void Log::Exception(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    Write(LogLevel::Exception, exception.what());
  } catch (...) {
    Write(LogLevel::Exception, "of an unknown type");
  }
}

void Log::Write(LogLevel level, std::string_view line) {
  const std::scoped_lock lock(logMutex);
  if (!logEnabled) return;
  if (logSink) return logSink(level, line);
  // Unlike fmt::print, fwrite does not throw when standard error is closed.
  const std::string text = fmt::format("{}{}\n", PREFIXES[static_cast<size_t>(level)], line);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void Log::SetEnabled(bool enabled) {
  const std::scoped_lock lock(logMutex);
  logEnabled = enabled;
}

Log::Sink Log::Redirect(Sink sink) {
  const std::scoped_lock lock(logMutex);
  return std::exchange(logSink, std::move(sink));
}

}  // namespace engine
