#include "sandbox/simulated_phone.h"

#include "platform/phone.h"
#include "sandbox/play_ledger.h"
#include "sandbox/server/publisher_server.h"

namespace sandbox {

struct SimulatedPhone::Parts {
  std::unique_ptr<PlayLedger> ledger;
  /// Only while the settings name no server of the publisher's.
  std::unique_ptr<PublisherServer> server;
};

SimulatedPhone::SimulatedPhone(PhoneSetup setup)
    : setup_(std::move(setup)), parts_(std::make_unique<Parts>()) {
  platform::CurrentPhone() = {};
  parts_->ledger = std::make_unique<PlayLedger>(setup_.dataDir);
  if (setup_.serverUrl.empty()) {
    parts_->server = std::make_unique<PublisherServer>(ServerSetup{.dataDir = setup_.dataDir,
                                                                   .xxteaKey = setup_.xxteaKey,
                                                                   .secretKey = setup_.secretKey,
                                                                   .ledger = parts_->ledger.get()});
    setup_.serverUrl = parts_->server->url();
  }
}

SimulatedPhone::~SimulatedPhone() { platform::CurrentPhone() = {}; }

const std::string& SimulatedPhone::serverUrl() const { return setup_.serverUrl; }

}  // namespace sandbox
