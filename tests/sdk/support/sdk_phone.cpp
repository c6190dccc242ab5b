/*
 * Builds a simulated phone inside the harness's boot step, so that every launch replaces the last
 * one, and reads back the analytics events it left in the harness's data folder.
 */
#include "tests/sdk/support/sdk_phone.h"

#include <memory>

#include "engine/application.h"
#include "engine/core/run_static.h"
#include "tests/support/sandbox_events.h"

namespace test {
namespace {

engine::RunStatic<std::unique_ptr<sandbox::SimulatedPhone>> phone;

}  // namespace

// The harness launches inside its own constructor and its boot step already reads `remoteConfig`,
// so that member has to stay declared before `harness`.
SdkPhone::SdkPhone(std::vector<std::pair<std::string, std::string>> remote,
                   std::function<void()> boot)
    : remoteConfig(std::move(remote)), harness(FixtureFolder(), [this, boot = std::move(boot)] {
        // A server address keeps the sandbox from starting a server of its own.
        *phone = std::make_unique<sandbox::SimulatedPhone>(
            sandbox::PhoneSetup{.bundleId = "com.quillmoor.test",
                                .dataDir = engine::Application::dataDir(),
                                .serverUrl = "http://127.0.0.1:9",
                                .remoteConfig = remoteConfig});
        // The phone is in place by now, so a test's own boot step can use it, but `harness` is
        // still being constructed during the first launch.
        if (boot) boot();
      }) {}

std::vector<SdkPhone::Event> SdkPhone::Events(const std::string& service) const {
  std::vector<Event> events;
  for (const auto& json : test::SandboxEvents(harness.dataDir.path())) {
    // An empty service matches every event.
    if (service.empty() || json["service"] == service) {
      events.push_back({json["service"], json["name"], json["params"]});
    }
  }
  return events;
}

std::vector<std::string> SdkPhone::EventNames(const std::string& service) const {
  std::vector<std::string> names;
  for (const Event& event : Events(service)) names.push_back(event.name);
  return names;
}

}  // namespace test
