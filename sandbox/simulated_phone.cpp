#include "sandbox/simulated_phone.h"

#include "platform/phone.h"
#include "sandbox/server/publisher_server.h"
#include "sandbox/store/sandbox_billing.h"

namespace sandbox {

struct SimulatedPhone::Parts {
  std::unique_ptr<SandboxBilling> billing;
  /// Only while the settings name no server of the publisher's.
  std::unique_ptr<PublisherServer> server;
};

SimulatedPhone::SimulatedPhone(PhoneSetup setup)
    : setup_(std::move(setup)), parts_(std::make_unique<Parts>()) {
  platform::CurrentPhone() = {};
  parts_->billing = std::make_unique<SandboxBilling>(setup_.bundleId, setup_.dataDir);
  platform::CurrentPhone().billing = parts_->billing.get();
  if (setup_.serverUrl.empty()) {
    parts_->server =
        std::make_unique<PublisherServer>(ServerSetup{.dataDir = setup_.dataDir,
                                                      .xxteaKey = setup_.xxteaKey,
                                                      .secretKey = setup_.secretKey,
                                                      .ledger = parts_->billing->ledger()});
    setup_.serverUrl = parts_->server->url();
  }
}

SimulatedPhone::~SimulatedPhone() { platform::CurrentPhone() = {}; }

const std::string& SimulatedPhone::serverUrl() const { return setup_.serverUrl; }

SandboxBilling& SimulatedPhone::billing() { return *parts_->billing; }

}  // namespace sandbox
