#include "sandbox/simulated_phone.h"

#include "platform/phone.h"
#include "sandbox/analytics/analytics_services.h"
#include "sandbox/analytics/event_log.h"
#include "sandbox/sandbox_system.h"

namespace sandbox {

struct SimulatedPhone::Parts {
  std::unique_ptr<SandboxSystem> system;
  /// This launch's analytics events, which the analytics and attribution services write.
  std::unique_ptr<EventLog> events;
  std::unique_ptr<SandboxAnalytics> analytics;
  std::unique_ptr<SandboxRemoteConfig> remoteConfig;
  std::unique_ptr<SandboxPush> push;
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
}

SimulatedPhone::~SimulatedPhone() { platform::CurrentPhone() = {}; }

const std::string& SimulatedPhone::serverUrl() const { return setup_.serverUrl; }

}  // namespace sandbox
