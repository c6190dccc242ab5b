#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/core/kelm_account_types.h"
#include "sdk/core/kelm_sensitive_types.h"
#include "sdk/core/kelm_singleton.h"
#include "sdk/monetization/kelm_analytics_types.h"
#include "sdk/monetization/kelm_iv_ad_type.h"
#include "sdk/monetization/kelm_store_products.h"

namespace engine {
class Object;
}

namespace platform {
/// Where the mediation service puts its banner.
enum class BannerPosition;
}  // namespace platform

/// The publisher SDK as the game sees it: one object, made at its first access, through which the
/// game starts the SDK, shows advertisements, sells products, reports analytics and signs the
/// player in. Each operation hands its work to one of the SDK's managers; the callback fields are
/// how the managers answer the game, and a callback that is not set is skipped.
class KelmSDKManager : public Kelm::KelmSingleton<KelmSDKManager> {
 public:
  using PurchaseDone = std::function<void(
      const std::string& orderID, const std::string& productName, const std::string& productID,
      bool purchaseResult, const std::string& gameExtra, bool orderAlreadyExists, bool isRestore)>;

  // Set by the game or the demonstration screens, called by the managers.

  std::function<void(const std::string& token)> OnNotificationTokenReceived;
  std::function<void(const std::map<std::string, std::string>& data)>
      OnNotificationOnMessageReceived;
  std::function<void(const std::string& productId, bool valid)> OnCheckSubscribeValidity;
  PurchaseDone OnPurchaseDone;
  std::function<void(bool)> OnRestoreDone;
  /// False when an advertisement pauses the game, true when it gives the game back.
  std::function<void(bool)> SetGameFocusListener;
  /// The remote configuration has been fetched: true once it is active, false when it never will
  /// be.
  std::function<void(bool)> SetFirebaseFetchDataAsyncSuccess;
  std::function<void(bool isOrganic, const std::string& network)> OnUserSourceListenerCallback;

  /// Set once the managers have been started.
  bool isInit = false;
  /// The login type of the last bind request, which a forced bind repeats.
  Kelm::KelmLoginType bindLoginType = Kelm::KelmLoginType::LOGIN_BY_GUESTER;

  // Start and products

  /// Starts the managers, once a run; `initCallback` runs at the end of the first call only.
  void InitializeSdk(std::function<void()> initCallback = {});
  /// Registers products for the store, before `InitializeSdk`. An id that is already registered, or
  /// that comes twice, throws `std::invalid_argument` and registers nothing.
  void AddProductsStatic(const Kelm::ProductTable& products);
  void AddProducts(const Kelm::ProductTable& products);
  void OnGetProductsInfo(std::function<void(const std::vector<Kelm::ProductRecord>&)> callback);

  // Advertising

  void ShowRewardedAd(const std::string& adPos, std::function<void(bool)> rewardCallback,
                      std::function<void()> showFailedCallback, bool useSDKToast = false,
                      const std::string& toastContent = "");
  void ShowInterstitial(const std::string& adPos, Kelm::KelmIVADType type,
                        std::function<void()> closeCallback = {});
  bool IsRewardedAdReady();
  bool IsInterstitialReady();
  void ShowBanner(platform::BannerPosition position);
  void HideBanner();
  /// Shows a native advertisement over the rectangle of a UI element.
  void ShowNative(const engine::Object& element, const std::string& adPos);
  void RemoveNative();
  bool IsNativeAdReady();
  void SetLogEnable(bool enable);

  // Analytics and remote configuration

  void LogEvent(const std::string& eventName,
                Kelm::TrackEventPlatform platform = Kelm::TrackEventPlatform::All);
  void LogEvent(const std::string& eventName, const std::string& key,
                const nlohmann::ordered_json& value,
                Kelm::TrackEventPlatform platform = Kelm::TrackEventPlatform::All);
  void LogEvent(const std::string& eventName, const std::string& key01,
                const nlohmann::ordered_json& value01, const std::string& key02,
                const nlohmann::ordered_json& value02,
                Kelm::TrackEventPlatform platform = Kelm::TrackEventPlatform::All);
  void LogEvent(const std::string& eventName, const Kelm::EventParams& params,
                Kelm::TrackEventPlatform platform = Kelm::TrackEventPlatform::All);
  /// `extraInfos` is a JSON object, or null for none.
  void LevelEnter(const std::string& level, const Kelm::EventParams& extraInfos);
  void LevelEnter(int level, const Kelm::EventParams& extraInfos);
  void LevelEnd(const std::string& level, Kelm::StageResult result,
                const Kelm::EventParams& extraInfos);
  void LevelEnd(int level, Kelm::StageResult result, const Kelm::EventParams& extraInfos);
  void SetSuperProperties(const Kelm::EventParams& properties);
  void SetUserProperties(const Kelm::EventParams& properties, bool userSetOnce);
  void LogRewardBtnShow(const std::string& placement);
  std::string GetRemoteConfigStr(const std::string& key, const std::string& defaultValue);
  int GetRemoteConfigInt(const std::string& key, int defaultValue);
  bool GetRemoteConfigBool(const std::string& key, bool defaultValue);

  // Purchases

  /// The result arrives through `OnPurchaseDone`.
  void BuyProductByID(const std::string& productId, const std::string& enProductName,
                      const std::string& gameExtraParam);
  /// The result arrives through `OnRestoreDone`.
  void RestorePurchases();
  /// The game has delivered the goods of an order: the order leaves the cache.
  void LogCheckingOrder(const std::string& productName, const std::string& productID,
                        const std::string& orderID, const std::string& gameExtra01,
                        const std::string& gameExtra02);
  void ReadFailOrderId();
  std::optional<Kelm::ProductRecord> GetProductInfoByID(const std::string& productID);
  std::string GetPriceByID(const std::string& productID);
  void LogIAPBtnShow(const std::string& productName, const std::string& productId);

  // Account

  void Login(Kelm::KelmLoginType type, std::function<void(const Kelm::LoginInfo&)> callback);
  void AutoLogin(std::function<void(const Kelm::LoginInfo&)> callback);
  bool IsCanAutoLogin();
  Kelm::KelmLoginType GetAccountType();
  /// The account manager's own record, not a copy; null before the first login.
  std::shared_ptr<Kelm::UserInfo> GetCurrAccountInfo();
  std::vector<Kelm::KelmLoginType> AvailableLoginChannelList();
  /// Remembers the type for `ForceBindAccount`, and binds without force.
  void BindAccount(Kelm::KelmLoginType type, std::function<void(const Kelm::BindInfo&)> callback);
  void BindAccount(Kelm::KelmLoginType type, Kelm::KelmBindType bindType, const std::string& userId,
                   std::function<void(const Kelm::BindInfo&)> callback);
  /// Binds the type of the last `BindAccount` with force.
  void ForceBindAccount(const std::string& userId,
                        std::function<void(const Kelm::BindInfo&)> callback);
  void Logout(std::function<void()> callback);
  void DeleteAccount(std::function<void(Kelm::KelmDeleteStatus, const std::string&)> callback);
  /// The last close callback given wins.
  void OpenAccountMenu(
      Kelm::KelmLoginType type,
      std::function<void(bool switchAccount, bool deleteAccount, const std::string& userId)>
          closeCallback);
  /// The SHA-1 of the app's signing certificate as 40 lower-case hexadecimal digits, or empty.
  std::string GetFingerPrint();

  // The native layer and the rest

  void ShowToast(const std::string& text);
  void Review();
  void ShowRewardLoadingView(int seconds);
  void HideRewardLoadingView();
  void Shake(int shakeType, float intensity);
  void ReqNotificationPermission();
  /// Opens the privacy page in the browser; nothing when the configuration names none. Answers
  /// whether the page was opened, so that the game can tell the player when it was not.
  bool OpenPrivacy();
  void CheckSensitiveWords(const std::string& text, Kelm::SensitiveType type,
                           std::function<void(bool clean, const std::string& text)> callback,
                           Kelm::SensitiveAppType appType);

  // Setters of the callback fields.

  void SetOnPurchaseDone(PurchaseDone callback);
  void SetOnCheckSubscribeValidity(std::function<void(const std::string&, bool)> callback);
  void SetRestoreDone(std::function<void(bool)> callback);
  void SetUserSourceListenerCallback(std::function<void(bool, const std::string&)> callback);

 protected:
  /// Stamps the first and the latest start, makes the debug menu and reads the configuration.
  void OnInstanceCreate() override;

 private:
  static std::string NativeBundleId();
  static void CreateDebugMenu();
};
