// build/release/playthrough [--seed N] [--chapters N] [--screenshots DIR]: plays the game from an
// empty data folder and prints a row a chapter. Ends with status 1 on a fault, naming the seed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "tests/bots/playthrough_bot.h"

namespace {

// What the command line sets. The defaults of seed, chapters and attempts are written out again in
// USAGE, so the two have to change together.
struct Options {
  uint32_t seed = 1;
  int chapters = 12;
  int attempts = 8;
  std::optional<std::filesystem::path> screenshots;
  bots::PlayStyle style;
  bool kinds = false;
};

constexpr const char* USAGE =
    "usage: playthrough [--seed N] [--chapters N] [--attempts N] [--screenshots DIR]\n"
    "                   [--tutorial-pieces-only] [--no-upgrades] [--kinds]\n"
    "  --seed N                the run to play; the same seed plays the same game (default 1)\n"
    "  --chapters N            chapters to pass, from the first (default 12)\n"
    "  --attempts N            battles a chapter may take before that is a fault (default 8)\n"
    "  --screenshots DIR       writes a picture of each wave's bag and each result there\n"
    "  --tutorial-pieces-only  places only what the bag tutorial hands out\n"
    "  --no-upgrades           never levels equipment or the hero up, nor buys fragments\n"
    "  --kinds                 measures what each equipment kind is worth for its cells\n";

std::optional<Options> Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Reads the argument after the current one as a decimal number and moves `i` onto it, so that
    // the loop goes on behind the value. A missing value, trailing characters as in "12x", or a
    // negative number give false and leave `into` as it was.
    const auto number = [&](auto& into) {
      if (i + 1 >= argc) return false;
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 0) return false;
      into = static_cast<std::remove_reference_t<decltype(into)>>(value);
      return true;
    };
    bool ok = true;
    if (arg == "--seed") {
      ok = number(options.seed);
    } else if (arg == "--chapters") {
      // The range is checked on the value just stored, and only if it could be read: 0 and 13 both
      // end in the usage text.
      ok = number(options.chapters) && options.chapters >= 1 && options.chapters <= 12;
    } else if (arg == "--attempts") {
      ok = number(options.attempts) && options.attempts >= 1;
    } else if (arg == "--screenshots" && i + 1 < argc) {
      // Taken only with a value behind it; as the last argument, --screenshots falls through to
      // the final branch and counts as unknown.
      options.screenshots = argv[++i];
    } else if (arg == "--tutorial-pieces-only") {
      options.style.tutorialPiecesOnly = true;
    } else if (arg == "--kinds") {
      options.kinds = true;
    } else if (arg == "--no-upgrades") {
      options.style.noUpgrades = true;
    } else {
      ok = false;
    }
    // The first bad argument ends the parse. The empty result makes main return 2, which keeps a
    // wrong call apart from the 1 of a fault.
    if (!ok) {
      std::fputs(USAGE, stderr);
      return std::nullopt;
    }
  }
  return options;
}

// Builds the command that plays the same run again: the arguments as given, and the seed if they
// don't name it. A run without arguments gives "build/release/playthrough --seed 1".
std::string Repeat(const Options& options, int argc, char** argv) {
  std::string line = "build/release/playthrough";
  for (int i = 1; i < argc; ++i) line += std::string(" ") + argv[i];
  if (line.find("--seed") == std::string::npos) line += fmt::format(" --seed {}", options.seed);
  return line;
}

}  // namespace

/// Prints each kind's worth a cell beside the middle one of its class, attackers and protectors.
int PrintKinds(bots::PlaythroughBot& bot) {
  const std::vector<bots::KindWorth> kinds = bot.MeasureKinds();
  std::printf("%-14s %5s %-9s %12s %8s\n", "kind", "cells", "class", "per cell", "ratio");
  // The two classes are measured in different units, so each gets a middle and a block of rows of
  // its own.
  for (const bool protects : {false, true}) {
    std::vector<double> values;
    for (const bots::KindWorth& kind : kinds)
      if (kind.protects == protects) values.push_back(kind.perCell);
    std::sort(values.begin(), values.end());
    // With an even count this is the upper of the two middle values: of 10, 20, 30 and 40 it is
    // 30, and the kind with 40 prints a ratio of 1.33. The 1 for an empty class is never used, as
    // no row follows.
    const double middle = values.empty() ? 1 : values[values.size() / 2];
    for (const bots::KindWorth& kind : kinds) {
      if (kind.protects != protects) continue;
      std::printf("%-14s %5d %-9s %12.1f %8.2f\n", kind.name.c_str(), kind.cells,
                  protects ? "soaks" : "damage/s", kind.perCell, kind.perCell / middle);
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) return 2;
  // The game writes every change through to the disk; the bot's data folder lives in memory, where
  // that costs nothing, unless the caller chose a folder.
  if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm"))
    setenv("TMPDIR", "/dev/shm", 1);
  bots::PlaythroughBot bot(options->seed, options->style, options->screenshots);
  // Measuring takes the place of the playthrough, so the chapters and attempts have no effect with
  // it.
  if (options->kinds) return PrintKinds(bot);
  // The widths match the row format below; the health column is 10 wide here, and 9 plus the
  // percent sign there.
  std::printf("seed %u\n%-8s %8s %8s %10s %6s %8s %8s %6s\n", options->seed, "chapter", "attempts",
              "minutes", "lowest hp", "wave", "gold", "levels", "hero");
  const auto print = [](const bots::ChapterRow& row) {
    std::printf("%-8d %8d %8.1f %9.0f%% %6d %8d %8d %6d%s\n", row.chapter, row.attempts,
                row.minutes, row.lowestHealth * 100, row.wave, row.gold, row.equipLevels,
                row.heroLevel, row.passed ? "" : "  not passed");
    // Pushes the row out at once, since stdout is buffered in blocks when it goes to a file or a
    // pipe.
    std::fflush(stdout);
  };
  const auto start = std::chrono::steady_clock::now();
  try {
    bot.Play(options->chapters, options->attempts, print);
  } catch (const std::exception& fault) {
    // Whatever derives from std::exception ends here, not just a BotFault. The rows printed before
    // it stay.
    std::printf("fault after %.1f simulated minutes: %s\nrepeat it with: %s\n", bot.seconds() / 60,
                fault.what(), Repeat(*options, argc, argv).c_str());
    return 1;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The last figure is simulated minutes for each real second: 120 minutes played in 60 s print as
  // 2.0.
  std::printf("%.1f simulated minutes played in %.0f s, %.1f a second\n", bot.seconds() / 60, wall,
              bot.seconds() / 60 / wall);
  return 0;
}
