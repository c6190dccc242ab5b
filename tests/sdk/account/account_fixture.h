#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sandbox/sign_in/sign_in_answer.h"
#include "sandbox/simulated_phone.h"
#include "sdk/core/kelm_account_types.h"
#include "tests/support/harness.h"

namespace sandbox {
class PublisherServer;
}

namespace test {

/// The SDK on a simulated phone whose publisher's server runs on a loopback port, over an empty
/// scene: logins and binds go over real HTTP. Every launch makes a new phone on the same data
/// folder, so the server and the phone remember what they were told.
class AccountFixture : public testing::Test {
 protected:
  explicit AccountFixture(sandbox::SignInAnswer signIn = sandbox::SignInAnswer::Accept);

  sandbox::SimulatedPhone& phone();
  sandbox::PublisherServer& server();

  /// Waits for the one answer of an operation, and fails the test when there is none or more.
  template <class T>
  T Await(const std::function<void(std::function<void(const T&)>)>& start) {
    auto answers = std::make_shared<std::vector<T>>();
    start([answers](const T& answer) { answers->push_back(answer); });
    EXPECT_TRUE(RunUntil([&] { return !answers->empty(); })) << "no answer";
    harness.Run(0.5);
    EXPECT_EQ(answers->size(), 1u) << "one request, one answer";
    return answers->empty() ? T{} : answers->front();
  }

  /// Steps until `done`; false after 5 s.
  bool RunUntil(const std::function<bool()>& done);

  Kelm::LoginInfo Login(Kelm::KelmLoginType type);
  Kelm::BindInfo Bind(Kelm::KelmLoginType type);
  std::pair<Kelm::KelmDeleteStatus, std::string> Delete();
  /// Signs in to Play Games and logs out again, so that the Play Games player owns a server user
  /// of its own; returns that user's id.
  std::string PlayGamesUserOfItsOwn();

  /// Taps the button of the phone's overlay with that caption, once its sheet has risen, and fails
  /// the test when there is none.
  void TapButton(std::string_view caption);

  /// The SDK preference of that name, without its prefix; nothing when it is absent.
  std::optional<std::string> Saved(std::string_view key);
  /// The analytics events of this launch with that name, as the analytics services were sent
  /// them, of any service.
  std::vector<nlohmann::ordered_json> Events(std::string_view name);

  sandbox::SignInAnswer signIn_;
  Harness harness;
};

}  // namespace test
