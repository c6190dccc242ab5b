#pragma once

#include <string_view>

#include "engine/scene/object.h"

namespace test {

/// The button of the simulated phone's overlay (its sheets and native menus) whose caption is
/// `caption`, while it is shown; null otherwise.
engine::Object* PhoneButton(std::string_view caption);

}  // namespace test
