#include "sandbox/simulated_phone.h"

#include "platform/phone.h"
#include "sandbox/analytics/analytics_services.h"
#include "sandbox/analytics/event_log.h"
#include "sandbox/sandbox_system.h"
#include "sandbox/server/publisher_server.h"
#include "sandbox/store/sandbox_billing.h"

namespace sandbox {

struct SimulatedPhone::Parts {
  std::unique_ptr<SandboxSystem> system;
  /// This launch's analytics events, which the analytics and attribution services write.
  std::unique_ptr<EventLog> events;
  std::unique_ptr<SandboxAnalytics> analytics;
  std::unique_ptr<SandboxRemoteConfig> remoteConfig;
  std::unique_ptr<SandboxPush> push;
  std::unique_ptr<SandboxBilling> billing;
  /// Only while the settings name no server of the publisher's.
  std::unique_ptr<PublisherServer> server;
};

SimulatedPhone::SimulatedPhone(PhoneSetup setup)
    : setup_(std::move(setup)), parts_(std::make_unique<Parts>()) {
  platform::CurrentPhone() = {};
  platform::Phone& phone = platform::CurrentPhone();
  parts_->system = std::make_unique<SandboxSystem>(setup_.bundleId);
  phone.system = parts_->system.get();
  parts_->events = std::make_unique<EventLog>(setup_.dataDir);
  parts_->analytics = std::make_unique<SandboxAnalytics>(*parts_->events, setup_.dataDir);
  phone.analytics = parts_->analytics.get();
  parts_->remoteConfig = std::make_unique<SandboxRemoteConfig>(setup_.remoteConfig);
  phone.remoteConfig = parts_->remoteConfig.get();
  parts_->push = std::make_unique<SandboxPush>(setup_.dataDir);
  phone.push = parts_->push.get();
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
