#include "tests/sdk/monetization/purchase/purchase_fixture.h"

#include "engine/application.h"
#include "engine/core/run_static.h"
#include "engine/scene/scenes.h"
#include "engine/storage/save_store.h"
#include "platform/phone.h"
#include "sandbox/store/purchase_sheet.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_sdk_settings.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/monetization/purchase/kelm_purchase_manager.h"

namespace test {

using namespace engine;
using nlohmann::ordered_json;

namespace {

engine::RunStatic<std::unique_ptr<sandbox::SimulatedPhone>> simulatedPhone;

constexpr const char* XXTEA_KEY = "tEst!)keyOfOrders42";
constexpr const char* SECRET_KEY = "Salt$ofTheTest#2031";

}  // namespace

void RecordingAnalytics::LogFirebaseEvent(const std::string& name, const FirebaseParams& params) {
  ordered_json values = ordered_json::object();
  for (const auto& [key, value] : params)
    std::visit([&values, &key](const auto& held) { values[key] = held; }, value);
  events.push_back({"firebase", name, values});
}

void RecordingAnalytics::UserSetOnce(const ordered_json& properties) {
  for (const auto& [key, value] : properties.items()) {
    if (!userProperties.contains(key)) userProperties[key] = value;
  }
}

std::vector<std::string> RecordingAnalytics::Names() const {
  std::vector<std::string> names;
  for (const Event& event : events) {
    if (event.service == "thinkingdata") names.push_back(event.name);
  }
  return names;
}

const ordered_json& RecordingAnalytics::Last(const std::string& name) const {
  for (auto event = events.rbegin(); event != events.rend(); ++event) {
    if (event->service == "thinkingdata" && event->name == name) return event->params;
  }
  throw std::out_of_range("no event " + name);
}

SdkOnPhone::SdkOnPhone()
    : harness(BuildFolder(), [this] {
        Kelm::KelmSdkSettings::Current() = {.xxteaKey = XXTEA_KEY, .secretKey = SECRET_KEY};
        *simulatedPhone = std::make_unique<sandbox::SimulatedPhone>(
            sandbox::PhoneSetup{.bundleId = "com.quillmoor.game",
                                .dataDir = Application::dataDir(),
                                .xxteaKey = XXTEA_KEY,
                                .secretKey = SECRET_KEY});
        Kelm::KelmSdkSettings::Current().baseUrl = (*simulatedPhone)->serverUrl();
        platform::CurrentPhone().analytics = &analytics;
        platform::CurrentPhone().remoteConfig = &remote;
        platform::CurrentPhone().attribution = &adjust;
        platform::CurrentPhone().push = nullptr;
        Kelm::KelmStaticParams::Current().TDAppID = "test-app";
      }) {}

sandbox::SimulatedPhone& SdkOnPhone::phone() { return **simulatedPhone; }

void SdkOnPhone::Listen() {
  KelmSDKManager::Instance().OnPurchaseDone =
      [this](const std::string& orderId, const std::string& name, const std::string& productId,
             bool result, const std::string& extra, bool exists, bool) {
        results.push_back({orderId, name, productId, result, extra, exists});
      };
}

void SdkOnPhone::Start() {
  Listen();
  KelmSDKManager& sdk = KelmSDKManager::Instance();
  sdk.AddProductsStatic(
      {{GEMS, Kelm::ProductType::Consumable}, {PACK, Kelm::ProductType::Consumable}});
  sdk.InitializeSdk();
  ASSERT_TRUE(
      harness.RunUntil([] { return Kelm::KelmPurchaseManager::Instance().IsInitialized(); }));
}

void SdkOnPhone::OpenSheet(const std::string& productId, const std::string& extra) {
  KelmSDKManager::Instance().BuyProductByID(productId, "Gems", extra);
  ASSERT_TRUE(harness.RunUntil([] { return Scenes::Find(sandbox::PurchaseSheet::ROOT); }));
  harness.Run(0.5);  // it slides in
}

void SdkOnPhone::Press(const char* button) {
  Object* sheet = Scenes::Find(sandbox::PurchaseSheet::ROOT);
  ASSERT_TRUE(sheet);
  harness.Tap(sheet->At(std::string("Panel/") + button));
}

const PurchaseResult& SdkOnPhone::Buy(const std::string& productId, const std::string& extra) {
  OpenSheet(productId, extra);
  Press("Button_Buy");
  EXPECT_TRUE(AwaitResult());
  return results.back();
}

void SdkOnPhone::Confirm(const PurchaseResult& result) {
  KelmSDKManager::Instance().LogCheckingOrder(result.productName, result.productId, result.orderId,
                                              "", "");
}

bool SdkOnPhone::AwaitResult(double seconds) {
  const size_t before = results.size();
  return harness.RunUntil([&] { return results.size() > before; }, seconds);
}

void SdkOnPhone::Relaunch() {
  results.clear();
  harness.Launch();
}

std::vector<std::string> SdkOnPhone::CachedOrders() const {
  std::vector<std::string> ids;
  if (const auto cache = Kelm::KelmOrderCache::Load()) {
    for (const Kelm::DataConfig& order : *cache) ids.push_back(order.orderId());
  }
  return ids;
}

}  // namespace test
