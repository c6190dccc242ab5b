/*
 * Turns notation into notes on a grid of steps. ScoreWriter splits it into words at spaces,
 * repeats each as asked and treats it as a bar line, a pattern, a hold, a rest or a chord; the
 * last three each take one step. A pattern is written by the same writer, so the step count and
 * the held notes carry over its edges: a "-" at its start can lengthen a note struck before it.
 * Mistakes are thrown as RecipeError without a place, which the caller adds.
 */
#include "tools/synth/score.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "tools/synth/recipe_error.h"

namespace synth {
namespace {

constexpr double ACCENT_GAIN = 3;
constexpr double SOFT_GAIN = -6;
constexpr int MAX_REPEATS = 256;
/// The letter of each semitone of an octave that has one.
constexpr std::string_view LETTERS = "C D EF G A B";

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // Running up to and including the size keeps an empty last piece: "C4+" gives "C4" and "", and
  // the latter is then refused as a note. The pieces point into `text`, which must outlive them.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

/// Reads a name such as "C4", "F#5!" or "Bb2?".
Note ParseNote(std::string_view name, int start) {
  std::string_view rest = name;
  const auto takeOneOf = [&rest](std::string_view characters) {
    const size_t index = rest.empty() ? characters.npos : characters.find(rest.front());
    if (index == characters.npos) return -1;
    rest.remove_prefix(1);
    return static_cast<int>(index);
  };
  const auto take = [&](std::string_view character) { return takeOneOf(character) == 0; };

  // The index in LETTERS is the semitone: C is 0, F is 5, B is 11. Its spaces cannot match, since
  // words were split at them.
  const int semitone = takeOneOf(LETTERS);
  // Letters are upper case, so a small "b" can only be a flat.
  const int accidental = take("#") ? 1 : take("b") ? -1 : 0;
  const int octave = takeOneOf("0123456789");
  const double gain = take("!") ? ACCENT_GAIN : take("?") ? SOFT_GAIN : 0;
  if (semitone < 0 || octave < 0 || !rest.empty()) throw RecipeError("\"{}\" is not a note", name);
  // "F#5!" gives 12 * 6 + 5 + 1 = 78 with a gain of 3.
  return {.pitch = 12 * (octave + 1) + semitone + accidental, .start = start, .gain = gain};
}

/// Parts a word such as "$verse*2" into what is played and how often.
std::pair<std::string_view, int> SplitRepeats(std::string_view word) {
  const size_t star = word.find('*');
  if (star == word.npos) return {word, 1};
  int repeats = 0;
  const char* end = word.data() + word.size();
  // Text after the number leaves the pointer short of the end. A missing or overflowing number
  // leaves `repeats` at 0, which the lower limit catches.
  if (std::from_chars(word.data() + star + 1, end, repeats).ptr != end || repeats < 1 ||
      repeats > MAX_REPEATS) {
    throw RecipeError("\"{}\" must repeat from 1 to {} times", word, MAX_REPEATS);
  }
  return {word.substr(0, star), repeats};
}

/// Writes notation into a score, word by word.
class ScoreWriter {
 public:
  ScoreWriter(Score& score, const Patterns& patterns, int stepsPerBar)
      : score_(score), patterns_(patterns), stepsPerBar_(stepsPerBar) {}

  void Write(std::string_view notation) {
    for (const std::string_view word : Split(notation, ' ')) {
      if (word.empty()) continue;
      const auto [symbol, repeats] = SplitRepeats(word);
      for (int i = 0; i < repeats; ++i) WriteSymbol(symbol);
    }
  }

 private:
  void WriteSymbol(std::string_view symbol) {
    if (symbol == "|") return CheckBarLine();
    if (symbol.starts_with('$')) return WritePattern(symbol.substr(1));

    if (symbol == "-") {
      Hold();
    } else {
      // Set before Strike adds its notes, so a following "-" holds the whole chord. After a rest
      // it equals the number of notes, which leaves nothing to hold.
      firstHeld_ = score_.notes.size();
      if (symbol != ".") Strike(symbol);
    }
    ++score_.steps;
  }

  void Strike(std::string_view chord) {
    for (const std::string_view name : Split(chord, '+')) {
      score_.notes.push_back(ParseNote(name, score_.steps));
    }
  }

  void Hold() {
    if (firstHeld_ == score_.notes.size()) throw RecipeError("\"-\" has no note to hold");
    // "C4+E4 - -" makes both notes 3 steps long.
    for (size_t i = firstHeld_; i < score_.notes.size(); ++i) ++score_.notes[i].length;
  }

  // Takes no step itself. With 8 steps to a bar, a line after 11 steps is reported as standing
  // after 3 of the 8 steps of bar 2.
  void CheckBarLine() const {
    if (score_.steps % stepsPerBar_ == 0) return;
    throw RecipeError("a bar line stands after {} of the {} steps of bar {}",
                      score_.steps % stepsPerBar_, stepsPerBar_, score_.steps / stepsPerBar_ + 1);
  }

  void WritePattern(std::string_view name) {
    const auto pattern = patterns_.find(name);
    if (pattern == patterns_.end()) throw RecipeError("there is no pattern \"{}\"", name);
    // The open patterns form a stack, so a loop through several patterns is found as well. Closing
    // one allows it to be played again later.
    if (std::ranges::count(openPatterns_, name) > 0) {
      throw RecipeError("the pattern \"{}\" contains itself", name);
    }
    openPatterns_.push_back(name);
    Write(pattern->second);
    openPatterns_.pop_back();
  }

  Score& score_;
  const Patterns& patterns_;
  const int stepsPerBar_;
  std::vector<std::string_view> openPatterns_;
  /// The notes from this one on are still held.
  size_t firstHeld_ = 0;
};

}  // namespace

Score Score::Parse(std::string_view notation, const Patterns& patterns, int stepsPerBar) {
  Score score;
  ScoreWriter(score, patterns, stepsPerBar).Write(notation);
  return score;
}

}  // namespace synth
