/*
 * Runs the SDK demonstration screen: it starts the SDK, turns each button into a facade call, and
 * reports the answers by log, toast or label. OnStarted puts the purchase, subscription and user
 * source handlers and the product list in place, then initializes the SDK. Answers to those
 * handlers go to the callback methods near the end. PurchaseCallback keeps the last order in
 * member fields, from which ButtonGameRewarded later confirms it. The login panel, the purchase
 * label and the native area are references filled by BuildScene, and each is checked before use.
 */
#include "sdk/demo/kelm_demo_scene.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "platform/max_mediation.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_save_store_manager.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_time_tools.h"
#include "sdk/demo/kelm_login_demo_view.h"

namespace Kelm {

using engine::OwnedBy;

namespace {

constexpr const char* RV_POSITION = "GetDoubleCoin";
constexpr const char* RV_NOT_READY = "Реклама еще не готова, попробуйте позже";
constexpr const char* IV_POSITION = "IV_Success";
constexpr const char* PURCHASE_SUCCEEDED = "购买成功";
constexpr const char* PURCHASE_FAILED = "购买失败";

// Gives the capitalised spelling for the log and toasts; fmt would print a bool as "true" or
// "false".
const char* Bool(bool value) { return value ? "True" : "False"; }

// Every operation goes through this one shared instance, so the screen holds no SDK object of its
// own.
KelmSDKManager& Sdk() { return KelmSDKManager::Instance(); }

}  // namespace

// The order matters: handlers and products are registered before InitializeSdk, so an answer that
// comes during the start already finds its receiver.
void KelmDemoScene::OnStarted() {
  // This screen opens in place of the game's start, which seeds the shared generator: the SDK's
  // draws (consent shares, revenue report names) differ from one launch to the next.
  engine::Random::Seed(static_cast<int>(KelmTimeTools::GetCurrentTimestamp()));
  // BuildScene leaves the login panel in the scene; it stays hidden from here until one of the two
  // login buttons opens it.
  if (mLoginDemoView) mLoginDemoView->object().SetActive(false);

  // The facade outlives this screen: its answers are dropped once the screen is gone.
  KelmSDKManager& sdk = Sdk();
  // The handler passes all seven values on unchanged, in the order that PurchaseCallback declares
  // them. Four of them are strings and three are bools, so the compiler would not notice two
  // swapped neighbours of the same type.
  sdk.OnPurchaseDone =
      OwnedBy(*this, [this](const std::string& orderID, const std::string& productName,
                            const std::string& productID, bool purchaseResult,
                            const std::string& gameExtra, bool orderAlreadyExists, bool isRestore) {
        PurchaseCallback(orderID, productName, productID, purchaseResult, gameExtra,
                         orderAlreadyExists, isRestore);
      });
  sdk.OnCheckSubscribeValidity = OwnedBy(*this, [this](const std::string& productId, bool valid) {
    SubscribeResult(productId, valid);
  });
  // These are the same ids that the buy buttons pass to BuyProductByID. The type tells the store
  // how to treat each one: coins can be bought again and again, the removal of ads is bought once,
  // and both passes are subscriptions.
  sdk.AddProductsStatic({{NoAds, ProductType::NonConsumable},
                         {Product01, ProductType::Consumable},
                         {AutoSubscribeProduct, ProductType::Subscription},
                         {NonAutoSubscribeProduct, ProductType::Subscription}});
  // The answer tells whether the player came on their own or through an advertising network, and
  // names that network.
  sdk.OnUserSourceListenerCallback =
      OwnedBy(*this, [this](bool isOrganic, const std::string& network) {
        UserSourceListenerCallback(isOrganic, network);
      });
  sdk.InitializeSdk();
  sdk.SetFirebaseFetchDataAsyncSuccess = OwnedBy(*this, [](bool result) {
    KelmDebugger::LogDebug(fmt::format("Firebase fetch remote config result:{}", Bool(result)));
  });
}

// The buttons

void KelmDemoScene::Button_InitSDK() {
  // The SDK starts once a run, at the start of this screen; a second call changes nothing.
  Sdk().InitializeSdk();
  KelmDebugger::LogDebug("Button_InitSDK");
}

// Both interstitial buttons use the same position name and differ only in the type, so that the
// two kinds can be compared.
void KelmDemoScene::Button_ShowIV1() {
  KelmDebugger::LogDebug("Button_ShowIV1");
  Sdk().ShowInterstitial(IV_POSITION, KelmIVADType::IV1);
}

void KelmDemoScene::Button_ShowIV2() {
  KelmDebugger::LogDebug("Button_ShowIV2");
  Sdk().ShowInterstitial(IV_POSITION, KelmIVADType::IV2);
}

void KelmDemoScene::Button_ShowBanner() {
  KelmDebugger::LogDebug("Button_ShowBanner");
  Sdk().ShowBanner(platform::BannerPosition::BottomCenter);
}

void KelmDemoScene::Button_HideBanner() {
  KelmDebugger::LogDebug("Button_HideBanner");
  Sdk().HideBanner();
}

void KelmDemoScene::Button_ShowNative() {
  KelmDebugger::LogDebug("Button_ShowNative");
  // The SDK needs an object to place the advertisement over. Without one the press is only logged.
  if (nativeImage) Sdk().ShowNative(*nativeImage, "");
}

void KelmDemoScene::Button_RemoveNative() {
  KelmDebugger::LogDebug("Button_RemoveNative");
  Sdk().RemoveNative();
}

// The outcome arrives later in RewardCallback, and is dropped if the screen has gone by then. The
// last argument is the text for the case in which no advertisement is ready.
void KelmDemoScene::Button_ShowRV() {
  KelmDebugger::LogDebug("Button_ShowRV");
  // No failure callback: when nothing can be shown, the SDK's toast is all that happens.
  Sdk().ShowRewardedAd(RV_POSITION,
                       OwnedBy(*this, [this](bool success) { RewardCallback(success); }), {}, true,
                       RV_NOT_READY);
}

void KelmDemoScene::Button_Event01() {
  KelmDebugger::LogDebug("Button_Event01");
  Sdk().LogEvent("TestEvent01", TrackEventPlatform::All);
}

void KelmDemoScene::Button_Event02() {
  KelmDebugger::LogDebug("Button_Event02");
  // The extra parameters show that numbers and strings can be mixed: "pid" is the number 9,
  // "ptype" the string "10". The first argument is the level, here 1.
  Sdk().LevelEnter(1, EventParams{{"pid", 9}, {"ptype", "10"}});
}

void KelmDemoScene::Button_Event03() {
  KelmDebugger::LogDebug("Button_Event03");
  // Ends the same level 1 that Button_Event02 enters, so pressing the two in turn reports a whole
  // level.
  Sdk().LevelEnd(1, StageResult::Level_Success, EventParams{{"pid", 119}, {"ptype", "1023"}});
}

void KelmDemoScene::Button_GetAdjustInfo() {
  KelmDebugger::LogDebug("Button_GetAdjustInfo");
  // Reads the network name from the SDK's saved data and asks no server, so the toast shows what
  // was stored under that key at the time of the press.
  Sdk().ShowToast("Adjust Network：" +
                  KelmSaveStoreManager::Instance().LoadSimpleData("ADJUST_NETWORK"));
}

void KelmDemoScene::ButtonBuyNoads() {
  KelmDebugger::LogDebug("ButtonBuyNoads");
  // The arguments are the store id, a readable product name and the game's own extra text, which
  // is empty in this demonstration. The result comes back through PurchaseCallback.
  Sdk().BuyProductByID(NoAds, "RemoveAds", "");
}

void KelmDemoScene::ButtonBuyCoins() {
  KelmDebugger::LogDebug("ButtonBuyCoins");
  Sdk().BuyProductByID(Product01, "coins", "");
}

void KelmDemoScene::ButtonRestore() {
  KelmDebugger::LogDebug("ButtonRestore");
  Sdk().RestorePurchases();
}

void KelmDemoScene::ButtonAutoSubscribe() {
  Sdk().BuyProductByID(AutoSubscribeProduct, "autoSubsribe", "");
}

void KelmDemoScene::ButtonNonAutoSubscribe() {
  Sdk().BuyProductByID(NonAutoSubscribeProduct, "nonAutoSubsribe", "");
}

// Works on the order remembered by PurchaseCallback. Before the first purchase answer of this run
// all three strings are still empty.
void KelmDemoScene::ButtonGameRewarded() {
  Sdk().LogCheckingOrder(m_productName, m_productId, m_orderId, "", "");
}

void KelmDemoScene::ButtonEvent_ShowLoginScreen() {
  KelmDebugger::LogDebug("ButtonEvent_ShowLoginScreen");
  // True opens the panel on its own login screen; ButtonEvent_Directlogin passes false for the
  // variant without one.
  if (mLoginDemoView) mLoginDemoView->OpenWithLoginScreen(true);
}

void KelmDemoScene::ButtonEvent_Directlogin() {
  KelmDebugger::LogDebug("ButtonEvent_Directlogin");
  if (mLoginDemoView) mLoginDemoView->OpenWithLoginScreen(false);
}

void KelmDemoScene::ButtonEvent_ReqNotificationPermissionButton() {
  Sdk().ReqNotificationPermission();
}

void KelmDemoScene::ButtonEvent_OpenPush() { KelmDebugger::LogDebug("ButtonEvent_OpenPush"); }

void KelmDemoScene::ButtonEvent_ClosePush() { KelmDebugger::LogDebug("ButtonEvent_ClosePush"); }

void KelmDemoScene::ButtonEvent_IsGrantedNotificationPermissionButton() {
  KelmDebugger::LogDebug("ButtonEvent_IsGrantedNotificationPermissionButton");
}

void KelmDemoScene::SetPushStatus() {}

// What the SDK answers

void KelmDemoScene::RewardCallback(bool success) {
  // The demonstration has no coins to give, so the reward ends in the log.
  KelmDebugger::LogDebug(fmt::format("RewardCallback result:{}", Bool(success)));
}

void KelmDemoScene::PurchaseCallback(const std::string& orderID, const std::string& productName,
                                     const std::string& productID, bool purchaseResult,
                                     const std::string& gameExtra, bool orderAlreadyExists,
                                     bool /*isRestore*/) {
  // Until the first answer the label reads "none yet", which the layout gave it.
  if (mPurchaseBtn) mPurchaseBtn->SetText(purchaseResult ? PURCHASE_SUCCEEDED : PURCHASE_FAILED);
  // The three fields are replaced together, so that they describe one order when
  // ButtonGameRewarded sends them.
  m_orderId = orderID;
  m_productId = productID;
  m_productName = productName;
  KelmDebugger::LogDebug(fmt::format(
      "PurchaseCallback orderID:{} productName:{} productID{} purResult{} gameExtra:{} "
      "orderAlreadyExists:{}",
      orderID, productName, productID, Bool(purchaseResult), gameExtra, Bool(orderAlreadyExists)));
}

void KelmDemoScene::SubscribeResult(const std::string& productId, bool valid) {
  KelmDebugger::LogDebug(fmt::format("Sunscribe productid:{}Validity:{}", productId, Bool(valid)));
}

void KelmDemoScene::UserSourceListenerCallback(bool isOrganic, const std::string& network) {
  // The toast makes the answer visible on a device whose log nobody is watching.
  Sdk().ShowToast(fmt::format("isOrganic:{}===newwotk:{}", Bool(isOrganic), network));
  KelmDebugger::LogDebug(fmt::format("SetUserSourceListenerCallback isOrganic:{}network:{}",
                                     Bool(isOrganic), network));
}

}  // namespace Kelm
