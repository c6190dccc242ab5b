#pragma once

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace synth {

/// A mistake in a recipe, told in one line.
class RecipeError : public std::runtime_error {
 public:
  template <class... Args>
  explicit RecipeError(fmt::format_string<Args...> format, Args&&... args)
      : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

}  // namespace synth
