/*
 * Renders the recipe named first into the WAV file named second, exiting with 2 for wrong usage
 * and 1 for a reported error.
 */
#include <cstdio>
#include <exception>

#include <fmt/format.h>

#include "tools/synth/recipe.h"
#include "tools/synth/render.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    fmt::print(stderr, "usage: synth <recipe.json> <out.wav>\n");
    return 2;
  }
  try {
    synth::Render(synth::Recipe::Load(argv[1])).Save(argv[2]);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
