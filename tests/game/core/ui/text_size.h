#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace game {

/// The labels under `root`, shown with a text, that are drawn below the theme's smallest text size
/// although their text would fit their box at that size, each as its path and size. A label that
/// is scaled to nothing (on its way in or out) is left out.
std::vector<std::string> TextsBelowTheSmallestSize(engine::Object& root);

}  // namespace game
