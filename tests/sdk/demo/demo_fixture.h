#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sandbox/simulated_phone.h"
#include "sdk/demo/kelm_demo_scene.h"
#include "sdk/demo/kelm_login_demo_view.h"
#include "tests/support/harness.h"

namespace test {

/// The demonstration screen on a simulated phone whose publisher's server runs on a loopback port,
/// with the shipped configuration files: logins, advertisements and purchases go the whole way.
/// The SDK's debug log is on. Every launch makes a new phone on the same data folder.
class DemoFixture : public testing::Test {
 protected:
  explicit DemoFixture(sandbox::PhoneSetup setup = {});

  sandbox::SimulatedPhone& phone();
  Kelm::KelmDemoScene& demo();
  Kelm::KelmLoginDemoView& loginView();

  /// The object of that name on the screen or the panel; the test fails without one.
  engine::Object& Find(std::string_view name);
  /// Scrolls the object into view, if it is in the list, and taps it.
  void Press(std::string_view name);
  /// Taps the button with that caption on a root of the phone (its overlay, or the store's sheet)
  /// once its sheet has risen.
  void PressOnPhone(std::string_view caption, const char* root = "PhoneOverlay");
  /// Steps until `done`, giving the phone's threads real time; false after 10 s.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done);

  /// The texts that the phone's toast and the screen's toast show now.
  std::string PhoneToast();
  std::string SceneToast();
  /// The lines of the engine's log at that level so far, in order; each is taken once.
  std::vector<std::string> Logged(engine::LogLevel level = engine::LogLevel::Info);
  /// The analytics events of this launch with that name, of any service.
  std::vector<nlohmann::ordered_json> Events(std::string_view name) const;

  sandbox::PhoneSetup setup_;
  Harness harness;
};

}  // namespace test
