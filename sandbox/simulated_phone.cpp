#include "sandbox/simulated_phone.h"

#include "platform/phone.h"
#include "sandbox/store/sandbox_billing.h"

namespace sandbox {

struct SimulatedPhone::Parts {
  std::unique_ptr<SandboxBilling> billing;
};

SimulatedPhone::SimulatedPhone(PhoneSetup setup)
    : setup_(std::move(setup)), parts_(std::make_unique<Parts>()) {
  platform::CurrentPhone() = {};
  parts_->billing = std::make_unique<SandboxBilling>(setup_.bundleId, setup_.dataDir);
  platform::CurrentPhone().billing = parts_->billing.get();
}

SimulatedPhone::~SimulatedPhone() { platform::CurrentPhone() = {}; }

const std::string& SimulatedPhone::serverUrl() const { return setup_.serverUrl; }

}  // namespace sandbox
