/*
 * Checks how the text of a recipe becomes notes, and what the errors say when it cannot.
 * Score::Parse is tested on its own with patterns given directly. The faults go through
 * Recipe::Parse and Render in one call, so a message may come from either stage.
 */
#include "tools/synth/recipe.h"

#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "tools/synth/recipe_error.h"
#include "tools/synth/render.h"

namespace synth {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using testing::ThrowsMessage;

TEST(Score, ReadsNotesChordsHoldsAndPatterns) {
  // The second pattern refers to the first, so patterns have to expand within patterns.
  const Patterns patterns = {{"chord", "Bb2?+F#3"}, {"twice", "$chord*2"}};

  const Score score = Score::Parse("C4! -*2 . |  $twice - . |", patterns, 4);

  EXPECT_EQ(score.steps, 8);
  // C4! starts at step 0, and two holds stretch it to 3 steps, with 3 as its accent. The chord
  // plays at steps 4 and 5, and the hold after it lengthens both notes of the second chord to 2.
  // The ? gives -6 to Bb2 alone, not to F#3.
  EXPECT_THAT(score.notes, ElementsAre(Note{60, 0, 3, 3}, Note{46, 4, 1, -6}, Note{54, 4, 1, 0},
                                       Note{46, 5, 2, -6}, Note{54, 5, 2, 0}));
}

TEST(Recipe, SaysWhatIsWrongAndWhere) {
  // The ordered type keeps the tracks as written, so that "a" stays the first track when a patch
  // adds "b".
  const auto good = nlohmann::ordered_json::parse(
      R"({"level": -20, "tracks": {"a": {"notes": "C4", "layers": [{"decay": 0.1}]}}})");
  const std::pair<const char*, const char*> patches[] = {
      {R"({"level": null})", R"("level" is missing)"},
      {R"({"level": "loud"})", "level: must be a number from -60 to 0"},
      {R"({"level": -1})", "level: the sound would clip by"},
      {R"({"step": 0})", "step: must be a number from"},
      {R"({"tracks": {"a": null}})", "tracks: needs a track"},
      {R"({"tracks": {"a": {"layers": [{"decay": 1, "sweep": {"form": 2}}]}}})",
       R"(tracks.a.layers[0].sweep: "form" has no meaning here)"},
      {R"({"tracks": {"a": {"layers": [{}]}}})", R"(tracks.a.layers[0]: needs a "decay" or)"},
      {R"({"tracks": {"a": {"layers": [{"decay": 1, "harmonics": [0]}]}}})", "the sound is silent"},
      {R"({"tracks": {"a": {"notes": "C4 H4"}}})", R"(tracks.a.notes: "H4" is not a note)"},
      {R"({"tracks": {"a": {"notes": "C4+"}}})", R"(tracks.a.notes: "" is not a note)"},
      {R"({"tracks": {"a": {"notes": "C4 . -"}}})", R"(tracks.a.notes: "-" has no note to hold)"},
      {R"({"tracks": {"a": {"notes": "C4*"}}})", R"(tracks.a.notes: "C4*" must repeat from 1)"},
      {R"({"tracks": {"a": {"notes": "C4*8 | C4*7 |"}}})",
       "tracks.a.notes: a bar line stands after 7 of the 8 steps of bar 2"},
      {R"({"tracks": {"a": {"notes": "$p"}}})", R"(tracks.a.notes: there is no pattern "p")"},
      {R"({"patterns": {"p": "$q", "q": "$p"}, "tracks": {"a": {"notes": "$p"}}})",
       R"(tracks.a.notes: the pattern "p" contains itself)"},
      {R"({"music": true, "tracks": {"b": {"notes": "C4 .", "layers": [{"decay": 1}]}}})",
       "tracks.b: has 2 steps, but the first track 1"},
  };
  for (const auto& [patch, message] : patches) {
    // Each patch starts from a fresh copy. In a merge patch null deletes a key, objects merge and
    // arrays are replaced whole, so a patch that gives "layers" drops the original layer.
    auto json = good;
    json.merge_patch(nlohmann::ordered_json::parse(patch));
    EXPECT_THAT([&] { Render(Recipe::Parse(json.dump())); },
                ThrowsMessage<RecipeError>(StartsWith(message)));
  }
  EXPECT_THAT([] { Recipe::Parse("{\n,"); },
              ThrowsMessage<RecipeError>(StartsWith("parse error at line 2")));
}

}  // namespace
}  // namespace synth
