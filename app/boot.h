#pragma once

#include "app/options.h"
#include "app/settings.h"

namespace sandbox {
class SimulatedPhone;
}

namespace app {

/// Sets the game up on the running engine and loads its first scene. The program and the tests
/// both start it this way.
void Boot(const Settings& settings, const Options& options = {});

/// The simulated phone that `Boot` set up, which lasts for the run; tests tell it how to behave.
sandbox::SimulatedPhone& Phone();

}  // namespace app
