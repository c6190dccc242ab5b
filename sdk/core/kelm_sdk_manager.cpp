/*
 * Brings the SDK up in two stages and holds the callbacks the game registers. Creating the
 * singleton records the opening times, makes the debug menu and fills the shared settings from the
 * configuration files. InitializeSdk then starts purchases, ads and analytics, once. The other
 * methods read those settings, extend the shared product table or format the signing fingerprint.
 */
#include "sdk/core/kelm_sdk_manager.h"

#include <set>
#include <stdexcept>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/flow/main_thread.h"
#include "sdk/core/kelm_app_signature_util.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_load_config.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_time_tools.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_ads_manager.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "sdk/monetization/purchase/kelm_purchase_manager.h"

using namespace Kelm;

namespace {

constexpr const char* FIRST_OPEN = "first_time_open_game";
constexpr const char* LATEST_OPEN = "app_time_open_game";

int Now() { return static_cast<int>(KelmTimeTools::GetCurrentTimestamp()); }

}  // namespace

void KelmSDKManager::OnInstanceCreate() {
  KelmSingleton::OnInstanceCreate();
  // Written only when absent, so the first opening survives later runs, while the latest is
  // overwritten at each creation.
  if (!KelmTools::HasKey(FIRST_OPEN)) KelmTools::SavePrefsInt(FIRST_OPEN, Now());
  KelmTools::SavePrefsInt(LATEST_OPEN, Now());
  // Comes before the loading, which puts each pair it reads into the menu's tables.
  CreateDebugMenu();
  try {
    KelmLoadConfig::LoadSDKConfig(NativeBundleId());
  } catch (const std::exception& error) {
    // The SDK runs on with the settings read so far, and the defaults of the rest.
    engine::Log::Error("The SDK's configuration could not be read: {}", error.what());
  }
}

void KelmSDKManager::InitializeSdk(std::function<void()> initCallback) {
  // Makes sure that the way back from other threads is there, on this, the main, thread.
  engine::MainThread::Post(*this, [] {});
  // A repeated call ends here, and its callback is not run.
  if (isInit) return;
  KelmPurchaseManager::Instance().PreInitialize();
  KelmAdsManager::Instance().InitializeSdk();
  KelmAnalyticsManager::Instance().InitializeSdk();
  KelmPurchaseManager::Instance().Initialize();
  // Set after the four calls, so an exception from one leaves the SDK uninitialised and a later
  // call runs them all again. Set before the callback, so a callback that calls InitializeSdk
  // returns at once.
  isInit = true;
  if (initCallback) initCallback();
  KelmDebugger::LogDebug("Adjust Init local key:" + KelmStaticParams::Current().Initialization);
}

void KelmSDKManager::AddProductsStatic(const ProductTable& products) {
  ProductTable& table = KelmInnerPurchaseProducts::ProductDic();
  std::set<std::string> ids;
  for (const auto& entry : table) ids.insert(entry.first);
  for (const auto& entry : products) {
    // The set holds the registered ids and takes each new one, so a duplicate within the given
    // table is found too. Nothing is added until all have passed, so a throw leaves the table
    // unchanged.
    if (!ids.insert(entry.first).second) {
      throw std::invalid_argument("the product \"" + entry.first + "\" is registered already");
    }
  }
  table.insert(table.end(), products.begin(), products.end());
}

bool KelmSDKManager::OpenPrivacy() {
  const std::string& url = KelmStaticParams::Current().PrivacyUrl;
  // Without an address the result is false and nothing is opened.
  return !url.empty() && engine::Application::OpenUrl(url);
}

std::string KelmSDKManager::GetFingerPrint() {
  std::string fingerprint;
  // Drops the colons and lowers the case: "AB:CD" becomes "abcd". With no certificate the result
  // is empty.
  for (const char c : KelmAppSignatureUtil::GetSHA1()) {
    if (c != ':') fingerprint += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return fingerprint;
}

// This setter and the three below hold one callback each: a new one replaces the last, and an
// empty function clears it.
void KelmSDKManager::SetOnPurchaseDone(PurchaseDone callback) {
  OnPurchaseDone = std::move(callback);
}

void KelmSDKManager::SetOnCheckSubscribeValidity(
    std::function<void(const std::string&, bool)> callback) {
  OnCheckSubscribeValidity = std::move(callback);
}

void KelmSDKManager::SetRestoreDone(std::function<void(bool)> callback) {
  OnRestoreDone = std::move(callback);
}

void KelmSDKManager::SetUserSourceListenerCallback(
    std::function<void(bool, const std::string&)> callback) {
  OnUserSourceListenerCallback = std::move(callback);
}
