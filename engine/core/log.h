#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

/// The engine's log. It writes to standard error and may be used from any thread. Control
/// characters in a line are written escaped, as `\x1b` or `\u0085`.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }
  static void Exception(const std::exception_ptr& error);
  static void Write(LogLevel level, std::string_view line);

  static void SetEnabled(bool enabled);

  /// Sends the lines to `sink`, or to standard error when it is empty. Returns the previous sink.
  static Sink Redirect(Sink sink);
};

/// Runs a callback on the engine's behalf: an exception that leaves it is logged, not passed on.
template <class F>
void Guarded(F&& callback) {
  try {
    std::forward<F>(callback)();
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

}  // namespace engine
