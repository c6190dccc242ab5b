#pragma once

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

namespace bake {

/// A fault in the sources or a failure to write, as the one line that the user sees.
class Error : public std::runtime_error {
 public:
  template <class... Args>
  explicit Error(fmt::format_string<Args...> format, Args&&... args)
      : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

}  // namespace bake
