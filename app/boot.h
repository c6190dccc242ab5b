#pragma once

#include "app/settings.h"

namespace app {

/// Sets the game up on the running engine and loads its first scene. The program and the tests
/// both start it this way.
void Boot(const Settings& settings);

}  // namespace app
