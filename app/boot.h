#pragma once

#include "app/options.h"
#include "app/settings.h"

namespace app {

/// Sets the game up on the running engine and loads its first scene. The program and the tests
/// both start it this way.
void Boot(const Settings& settings, const Options& options = {});

}  // namespace app
