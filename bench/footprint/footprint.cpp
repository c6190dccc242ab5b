// Measures the game's footprint beside a bare SDL window of the same size, in one run and on one
// display: how late the first frame is presented, the peak of resident memory in a battle, and
// whether memory grows over many battles in one process. Each figure comes from processes of its
// own. It prints the figures with their ratios and ends with status 1 when a bound is broken.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "bench/footprint/child_run.h"
#include "engine/storage/files.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_display.h"

namespace {

using namespace std::chrono_literals;
using bench::ChildRun;

constexpr double FIRST_FRAME_BOUND = 1.5;
constexpr double PEAK_BOUND = 2;
/// Battles whose memory is not judged: pools, caches and the allocator's arenas fill in them.
constexpr int WARM_UP_BATTLES = 4;
/// How far the highest of the later half of the other battles may lie above the highest of the
/// earlier half: less than the allocator's steps, which come a few MiB at a time.
constexpr double GROWTH_MARGIN_KIB = 1024;
constexpr double GROWTH_MARGIN_SHARE = 0.01;

/// The player signs in at once, so that no sheet of the phone waits for a tap.
constexpr const char* SETTINGS = R"({"sandbox": {"sign_in": "accept"}})";

struct Options {
  int battles = 20;
  int runs = 7;
  double fightSeconds = 5;
  std::string display;
  /// Only whether the game can be played through counts, not its figures.
  bool noBounds = false;
};

struct Battle {
  double peakKib;
  double menuKib;
};

struct GameRun {
  double firstFrameMs;
  glm::ivec2 window;
  std::vector<Battle> battles;
};

class Measure {
 public:
  Measure(const Options& options, std::string display)
      : options_(options), display_(std::move(display)) {
    engine::ReplaceFile(settings_ / "settings.json", SETTINGS);
  }

  GameRun Game(int battles) const {
    const test::TempDir data;
    const auto limit =
        std::chrono::seconds(60 + battles * static_cast<int>(30 + options_.fightSeconds));
    const ChildRun run(test::BuildFolder() / "footprint_game",
                       {data.path().string(), (settings_ / "settings.json").string(),
                        std::to_string(battles), fmt::format("{}", options_.fightSeconds)},
                       display_, limit);
    const auto window = run.Lines("window").at(0);
    GameRun game{.firstFrameMs = run.Number("first_frame_ms"),
                 .window = {std::stoi(window.at(0)), std::stoi(window.at(1))}};
    for (const auto& battle : run.Lines("battle")) {
      game.battles.push_back({std::stod(battle.at(1)), std::stod(battle.at(2))});
    }
    if (std::ssize(game.battles) != battles) throw std::runtime_error("battles are missing");
    return game;
  }

  /// The bare window's first frame in ms and its peak in KiB.
  std::pair<double, double> Bare(glm::ivec2 window) const {
    const ChildRun run(test::BuildFolder() / "footprint_bare",
                       {std::to_string(window.x), std::to_string(window.y)}, display_, 60s);
    return {run.Number("first_frame_ms"), run.Number("peak_kib")};
  }

 private:
  const Options& options_;
  std::string display_;
  test::TempDir settings_;
};

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double MiB(double kib) { return kib / 1024; }

bool Report(const Options& options, const Measure& measure) {
  // One battle first: it gives the window's size and the peak of a single battle. A run too short
  // to judge the growth plays all its battles here.
  const GameRun battle =
      measure.Game(options.battles > WARM_UP_BATTLES + 1 ? 1 : std::max(1, options.battles));
  const auto [bareFirst, barePeak] = measure.Bare(battle.window);

  // The first frame varies from launch to launch, so both take turns and the medians count.
  std::vector<double> gameFirst{battle.firstFrameMs};
  std::vector<double> bareFirsts{bareFirst};
  std::vector<double> barePeaks{barePeak};
  for (int run = 1; run < options.runs; ++run) {
    const auto [first, peak] = measure.Bare(battle.window);
    bareFirsts.push_back(first);
    barePeaks.push_back(peak);
    gameFirst.push_back(measure.Game(0).firstFrameMs);
  }

  const double firstRatio = Median(gameFirst) / Median(bareFirsts);
  const double peakRatio = battle.battles.front().peakKib / Median(barePeaks);
  fmt::print("In a window of {} x {}, with {} launches of each:\n\n", battle.window.x,
             battle.window.y, options.runs);
  fmt::print("{:<30}{:>10}{:>10}{:>8}{:>8}\n", "", "bare SDL", "game", "ratio", "bound");
  fmt::print("{:<30}{:>10.0f}{:>10.0f}{:>8.2f}{:>8.1f}\n", "first frame, median (ms)",
             Median(bareFirsts), Median(gameFirst), firstRatio, FIRST_FRAME_BOUND);
  fmt::print("{:<30}{:>10.1f}{:>10.1f}{:>8.2f}{:>8.1f}\n", "peak memory in a battle (MiB)",
             MiB(Median(barePeaks)), MiB(battle.battles.front().peakKib), peakRatio, PEAK_BOUND);

  fmt::print("first frames, each launch (ms): bare {:.0f}; game {:.0f}\n",
             fmt::join(bareFirsts, " "), fmt::join(gameFirst, " "));

  bool sound = firstRatio <= FIRST_FRAME_BOUND && peakRatio <= PEAK_BOUND;
  if (options.battles > WARM_UP_BATTLES + 1) {
    const GameRun many = measure.Game(options.battles);
    fmt::print("\nResident memory in the menu after each of {} battles in one process (MiB):\n",
               options.battles);
    std::vector<double> menu;
    for (size_t i = 0; i < many.battles.size(); ++i) {
      menu.push_back(many.battles[i].menuKib);
      fmt::print("{:6.1f}{}", MiB(menu.back()), i % 10 == 9 ? "\n" : "");
    }
    // After the warm-up, the later half of the battles must reach no higher than the earlier, give
    // or take a margin: memory that grows a little with every battle climbs in steps.
    const auto judged = menu.begin() + WARM_UP_BATTLES;
    const auto half = judged + (menu.end() - judged) / 2;
    const double earlier = *std::max_element(judged, half);
    const double later = *std::max_element(half, menu.end());
    const double margin = std::max(GROWTH_MARGIN_KIB, earlier * GROWTH_MARGIN_SHARE);
    const bool grows = later > earlier + margin;
    fmt::print(
        "\nbattles {}-{}: highest {:.1f} MiB; battles {}-{}: highest {:.1f} MiB; margin {:.1f} "
        "MiB: "
        "{}\n",
        WARM_UP_BATTLES + 1, half - menu.begin(), MiB(earlier), half - menu.begin() + 1,
        menu.size(), MiB(later), MiB(margin), grows ? "it grows" : "no growth");
    fmt::print("highest peak in a battle: {:.1f} MiB\n",
               MiB(std::ranges::max(many.battles, {}, &Battle::peakKib).peakKib));
    sound = sound && !grows;
  }
  if (options.noBounds) {
    fmt::print("\nThe game was played through; its bounds were not judged.\n");
    return true;
  }
  fmt::print("\n{}\n", sound ? "Every bound holds." : "A bound is broken.");
  return sound;
}

}  // namespace

int main(int argc, char** argv) try {
  Options options;
  CLI::App parser("Measures the game's first frame and memory beside a bare SDL window.",
                  "footprint");
  parser.add_option("--battles", options.battles, "Battles in one process for the growth")
      ->check(CLI::NonNegativeNumber);
  parser.add_option("--runs", options.runs, "Launches of each for the first frame")
      ->check(CLI::PositiveNumber);
  parser.add_option("--fight-seconds", options.fightSeconds, "Seconds of fight in each battle")
      ->check(CLI::PositiveNumber);
  parser.add_flag("--no-bounds", options.noBounds,
                  "Fail only when the game can't be played through, whatever its figures");
  parser.add_option("--display", options.display,
                    "An X display to use; by default a virtual one of 720 x 1280 of its own");
  CLI11_PARSE(parser, argc, argv);

  std::optional<test::VirtualDisplay> own;
  if (options.display.empty()) options.display = own.emplace(glm::ivec2{720, 1280}).name();
  const Measure measure(options, options.display);
  return Report(options, measure) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
  std::fprintf(stderr, "footprint: %s\n", error.what());
  return EXIT_FAILURE;
}
