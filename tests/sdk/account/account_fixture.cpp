/*
 * Starts the SDK against a simulated phone and turns its callbacks into plain return values for
 * the account tests. At each launch the constructor's function makes the phone, points the SDK
 * settings at that phone's server and loads an empty scene, in that order. Login, Bind and Delete
 * go through Await, which runs the harness until the answer is there. Saved and Events then read
 * what the SDK left in the preferences and in the sandbox's event file.
 */
#include "tests/sdk/account/account_fixture.h"

#include <sstream>

#include "engine/application.h"
#include "engine/core/run_static.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "sandbox/server/publisher_server.h"
#include "sandbox/sign_in/games_service.h"
#include "sdk/core/account/kelm_account_manager.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_sdk_settings.h"
#include "sdk/core/kelm_tools.h"
#include "tests/support/phone_overlay.h"

namespace test {

using namespace Kelm;
using Json = nlohmann::ordered_json;

namespace {

// The phone and the SDK settings are given the same two values, so both ends of a request work
// with the same keys.
constexpr const char* KEY = "qzwmp!)hRTnV%^e5392";
constexpr const char* SALT = "Test$ignSalt!2027xy";

engine::RunStatic<std::unique_ptr<sandbox::SimulatedPhone>> simulatedPhone;

}  // namespace

// signIn_ is declared before `harness` and so is set before the launch function can read it
// through `this`.
AccountFixture::AccountFixture(sandbox::SignInAnswer signIn)
    : signIn_(signIn), harness(BuildFolder(), [this] {
        *simulatedPhone = std::make_unique<sandbox::SimulatedPhone>(
            sandbox::PhoneSetup{.bundleId = "com.quillmoor.game",
                                .dataDir = engine::Application::dataDir(),
                                .xxteaKey = KEY,
                                .secretKey = SALT,
                                .signIn = signIn_});
        // The salts of the shipped configuration files, which name the analytics services.
        const Json shipped =
            Json::parse(engine::ReadFile(BuildFolder() / "Assets" / "settings.json"))["sdk"];
        // Needs the phone first, as its server supplies the address. The whole settings object is
        // replaced, so changes made during an earlier launch do not carry over.
        KelmSdkSettings::Current() = {.baseUrl = (*simulatedPhone)->serverUrl(),
                                      .xxteaKey = KEY,
                                      .secretKey = SALT,
                                      .appSalt = shipped["app_salt"],
                                      .sdkSalt = shipped["sdk_salt"]};
        engine::Scenes::Register("Empty",
                                 [](engine::SceneBuilder& scene) { scene.AddRoot("Game"); });
        engine::Scenes::Load("Empty");
      }) {
  // Only the first launch gets this step; a test that launches again steps for itself where it
  // needs to.
  harness.Step();
}

// Good until the next launch, which replaces the phone.
sandbox::SimulatedPhone& AccountFixture::phone() { return **simulatedPhone; }

sandbox::PublisherServer& AccountFixture::server() { return *sandbox::PublisherServer::Running(); }

bool AccountFixture::RunUntil(const std::function<bool()>& done) {
  return harness.RunUntil(done, 5);
}

LoginInfo AccountFixture::Login(KelmLoginType type) {
  return Await<LoginInfo>(
      [type](auto done) { KelmSDKManager::Instance().Login(type, std::move(done)); });
}

BindInfo AccountFixture::Bind(KelmLoginType type) {
  return Await<BindInfo>(
      [type](auto done) { KelmSDKManager::Instance().BindAccount(type, std::move(done)); });
}

std::pair<KelmDeleteStatus, std::string> AccountFixture::Delete() {
  using Answer = std::pair<KelmDeleteStatus, std::string>;
  return Await<Answer>([](auto done) {
    // The SDK answers with two arguments but Await takes one, so they are packed into a pair.
    KelmSDKManager::Instance().DeleteAccount(
        [done](KelmDeleteStatus status, const std::string& text) {
          done({status, text});
        });
  });
}

std::string AccountFixture::PlayGamesUserOfItsOwn() {
  const std::string userId =
      Login(KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES).userInfo->userID;
  // `userId` is a copy taken beforehand, because the logout clears the shared user record.
  KelmSDKManager::Instance().Logout({});
  harness.Run(0.5);
  return userId;
}

void AccountFixture::TapButton(std::string_view caption) {
  const bool shown = RunUntil([&] { return PhoneButton(caption) != nullptr; });
  ASSERT_TRUE(shown) << "no button \"" << caption << "\"";
  harness.Run(0.3);  // Until its sheet has risen.
  // Looked up afresh, since the overlay has moved on for 0.3 s since the button was first seen.
  harness.Tap(*PhoneButton(caption));
}

std::optional<std::string> AccountFixture::Saved(std::string_view key) {
  if (!KelmTools::HasKey(key)) return std::nullopt;
  // Preferences hold text or integers. When the text read gives back the "\x01" fallback, the key
  // must hold an integer: a stored 9 is returned as "9".
  const std::string text = KelmTools::GetPrefsString(key, "\x01");
  return text != "\x01" ? text : std::to_string(KelmTools::GetPrefsInt(key));
}

std::vector<Json> AccountFixture::Events(std::string_view name) {
  std::vector<Json> found;
  const auto file = harness.dataDir / "sandbox" / "events.jsonl";
  // No file means that nothing was sent, which is an empty result and not an error.
  if (!std::filesystem::exists(file)) return found;
  std::istringstream lines(engine::ReadFile(file));
  // One JSON document a line, kept in file order, so tests can check the sequence of events.
  for (std::string line; std::getline(lines, line);) {
    Json event = Json::parse(line);
    if (event["name"] == name) found.push_back(std::move(event));
  }
  return found;
}

}  // namespace test
