/*
 * Parses the command line and runs one of two subcommands, one that bakes the whole art folder and
 * one that writes a contact sheet. Both write their paths into the same two variables, since a run
 * needs exactly one subcommand. CLI11 prints errors in the arguments, and main prints exceptions
 * from the work itself and turns them into a failing exit status.
 */
#include <cstdlib>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <glib.h>

#include "tools/bake/art.h"
#include "tools/bake/contact_sheet.h"

namespace {

uint32_t ParseColor(const std::string& text) {
  // The pattern demands the six digits, because stoul would also take fewer. "#ff8000" gives
  // 0xff8000, with red in the highest of the three bytes.
  if (!g_regex_match_simple("^#[[:xdigit:]]{6}$", text.c_str(), {}, {})) {
    throw CLI::ValidationError("--background", "expected #rrggbb");
  }
  return uint32_t(std::stoul(text.substr(1), nullptr, 16));
}

int Run(int argc, char** argv) {
  CLI::App app("Turns the game's SVG sheets into atlases and pictures.");
  app.require_subcommand(1);
  app.failure_message([](const CLI::App*, const CLI::Error& error) {
    return fmt::format("bake: {}\n", error.what());
  });

  // The options and callbacks hold references to these and to `options`, so they must live until
  // parsing is over.
  std::string artDir, output;
  const auto addCommand = [&](const char* name, const char* purpose, const char* outputHelp) {
    CLI::App* command = app.add_subcommand(name, purpose);
    command->add_option("source", artDir, "The art folder")
        ->required()
        ->check(CLI::ExistingDirectory);
    command->add_option("output", output, outputHelp)->required();
    return command;
  };

  CLI::App* art = addCommand("art", "Bake every atlas and picture", "The folder to bake into");
  art->callback([&] { bake::BakeArt(artDir, output); });

  bake::ContactSheetOptions options;
  CLI::App* sheet = addCommand("sheet", "Draw a labelled contact sheet", "The PNG file to write");
  sheet->add_option("--filter", options.filter, "A regular expression to find in a sprite's id");
  sheet->add_option("--scale", options.scale, "Pixels to the unit")->check(CLI::Range(0.05, 8.0));
  sheet->add_option_function<std::string>(
      "--background", [&](const std::string& text) { options.background = ParseColor(text); },
      "A colour, as #rrggbb");
  sheet->callback([&] { bake::WriteContactSheet(artDir, output, options); });

  // The callbacks run in here. The macro catches only CLI11's parse errors, so an exception from
  // baking passes through to main.
  CLI11_PARSE(app, argc, argv);
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    fmt::print(stderr, "bake: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
