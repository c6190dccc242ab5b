// build/release/monkey [--seed N] [--frames N]: plays the app at random on the test harness and
// ends with a non-zero status, naming the seed and frame that repeat it, at the first fault.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include <CLI/CLI.hpp>
#include <unistd.h>

#include "tests/bots/monkey.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Read by the crash handlers, which can call nothing that allocates.
volatile uint32_t seedPlayed = 0;
const bots::Monkey* volatile playing = nullptr;

void WriteNumber(int64_t value) {
  char digits[24];
  int length = 0;
  do {
    digits[sizeof digits - 1 - length++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && length < 20);
  (void)!write(STDERR_FILENO, digits + sizeof digits - length, static_cast<size_t>(length));
}

void WriteText(const char* text) {
  size_t length = 0;
  while (text[length]) ++length;
  (void)!write(STDERR_FILENO, text, length);
}

/// Names what repeats a crash, before the process dies of it.
void ReportCrash() {
  const int64_t framePlayed = playing ? playing->frame() : 0;
  WriteText("monkey: crashed at frame ");
  WriteNumber(framePlayed);
  WriteText("; repeat with --seed ");
  WriteNumber(seedPlayed);
  WriteText(" --frames ");
  WriteNumber(framePlayed + 1);
  WriteText("\n");
}

void OnSignal(int signal) {
  ReportCrash();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App options("Plays Quillmoor at random on the test harness, and stops at the first fault.");
  uint32_t seed = 1;
  int64_t frames = 100'000;
  options.add_option("--seed", seed, "what the bot's choices are drawn from");
  options.add_option("--frames", frames, "how long it plays, at 60 frames a second")
      ->check(CLI::PositiveNumber);
  bool listTargets = false;
  options.add_flag("--targets", listTargets, "lists every target tapped on standard output");
  CLI11_PARSE(options, argc, argv);

  seedPlayed = seed;
  for (const int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(signal, OnSignal);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(ReportCrash);
#endif

  std::fprintf(stderr, "monkey: seed %u, %lld frames\n", seed, static_cast<long long>(frames));
  bots::Monkey monkey(seed);
  playing = &monkey;
  try {
    monkey.Run(frames);
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "monkey: fault at frame %lld of seed %u: %s\n%s",
                 static_cast<long long>(monkey.frame()), seed, fault.what(),
                 monkey.RecentLog().c_str());
    std::fprintf(stderr, "monkey: repeat with --seed %u --frames %lld\n", seed,
                 static_cast<long long>(monkey.frame()));
    std::fprintf(stderr, "monkey: %s\n", monkey.Summary().c_str());
    return EXIT_FAILURE;
  }
  std::fprintf(stderr, "monkey: no fault; %s\n", monkey.Summary().c_str());
  if (listTargets) std::fputs(monkey.TargetsTapped().c_str(), stdout);
  return EXIT_SUCCESS;
}
