#pragma once

#include <string_view>

#include "engine/scene/object.h"

namespace game {

/// Makes `popup` a hidden full-screen shade with a panel "Root" of that size, a title ribbon and
/// the close button "Root/Button_Close"; returns the root.
engine::Object& BuildPopupFrame(engine::Object& popup, engine::Vec2 size, std::string_view title);

}  // namespace game
