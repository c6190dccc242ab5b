#include "engine/core/log.h"

#include <array>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr std::array PREFIXES = {"", "warning: ", "error: ", "exception: "};

std::mutex logMutex;
Log::Sink logSink;
bool logEnabled = true;

/// Texts from files and servers are logged too: none of their bytes may move the terminal's cursor,
/// start a line that passes for another, or cut the line short.
std::string Escaped(std::string_view line) {
  std::string text;
  text.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    // The control characters of Latin-1, as UTF-8, are commands to some terminals as well.
    const bool latinControl = byte == 0xc2 && i + 1 < line.size() &&
                              static_cast<unsigned char>(line[i + 1]) >= 0x80 &&
                              static_cast<unsigned char>(line[i + 1]) <= 0x9f;
    if (latinControl) {
      text += fmt::format("\\u{:04x}", static_cast<unsigned char>(line[++i]));
    } else if (byte < 0x20 || byte == 0x7f) {
      text += fmt::format("\\x{:02x}", byte);
    } else {
      text += line[i];
    }
  }
  return text;
}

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
  const std::string escaped = Escaped(line);
  if (logSink) return logSink(level, escaped);
  // Unlike fmt::print, fwrite does not throw when standard error is closed.
  const std::string text = fmt::format("{}{}\n", PREFIXES[static_cast<size_t>(level)], escaped);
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
