#include "sandbox/simulated_phone.h"

#include "platform/phone.h"

namespace sandbox {

struct SimulatedPhone::Parts {};

SimulatedPhone::SimulatedPhone(PhoneSetup setup)
    : setup_(std::move(setup)), parts_(std::make_unique<Parts>()) {
  platform::CurrentPhone() = {};
}

SimulatedPhone::~SimulatedPhone() { platform::CurrentPhone() = {}; }

const std::string& SimulatedPhone::serverUrl() const { return setup_.serverUrl; }

}  // namespace sandbox
