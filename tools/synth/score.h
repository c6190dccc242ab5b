#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

struct Note {
  int pitch = 0;    ///< As in MIDI: C4 is 60.
  int start = 0;    ///< In steps.
  int length = 1;   ///< In steps.
  double gain = 0;  ///< In decibels.

  bool operator==(const Note&) const = default;
};

/// Named pieces of notation.
using Patterns = std::map<std::string, std::string, std::less<>>;

/// The notes of one track, on a grid of equal steps.
struct Score {
  std::vector<Note> notes;
  int steps = 0;

  /// Reads the notation of assets/sounds/README.md. Throws `RecipeError`.
  static Score Parse(std::string_view notation, const Patterns& patterns, int stepsPerBar);
};

}  // namespace synth
