#pragma once

#include "tools/synth/recipe.h"
#include "tools/synth/sound.h"

namespace synth {

/// Plays a recipe at its level; the same recipe always gives the same samples. An effect starts and
/// ends at zero. Music is exactly as long as its steps, and what rings past its end is heard at its
/// start. Throws `RecipeError` if the sound is silent or would clip.
Sound Render(const Recipe& recipe);

}  // namespace synth
