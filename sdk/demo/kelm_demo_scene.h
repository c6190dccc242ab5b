#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"

namespace Kelm {

class KelmLoginDemoView;

/// The SDK's demonstration screen: each button calls one operation of the facade
/// (`KelmSDKManager`) with fixed values, so that an integrator sees how to start the SDK, show
/// every kind of advertisement, report analytics, buy, restore and confirm purchases, read the
/// attribution and reach the login panel. What comes back is written to the SDK's debug log. The
/// game never refers to it; the app opens it in place of the game when asked.
class KelmDemoScene : public engine::Component {
 public:
  static constexpr const char* SCENE = "KelmDemo";

  // The demonstration's store products.
  static constexpr const char* NoAds = "com.amberloft.removeads";
  static constexpr const char* Product01 = "com.amberloft.wennaspecialgift";
  static constexpr const char* AutoSubscribeProduct = "com.amberloft.test1";
  static constexpr const char* NonAutoSubscribeProduct = "com.amberloft.test2";

  static void BuildScene(engine::SceneBuilder& scene);

  // The buttons.

  void Button_InitSDK();
  void Button_ShowIV1();
  void Button_ShowIV2();
  void Button_ShowBanner();
  void Button_HideBanner();
  void Button_ShowNative();
  void Button_RemoveNative();
  void Button_ShowRV();
  void Button_Event01();
  void Button_Event02();
  void Button_Event03();
  void Button_GetAdjustInfo();
  void ButtonBuyNoads();
  void ButtonBuyCoins();
  void ButtonRestore();
  void ButtonAutoSubscribe();
  void ButtonNonAutoSubscribe();
  /// Confirms the delivery of the last purchase, so that its order leaves the SDK's cache.
  void ButtonGameRewarded();
  void ButtonEvent_ShowLoginScreen();
  void ButtonEvent_Directlogin();
  void ButtonEvent_ReqNotificationPermissionButton();
  // The demonstration leaves the push switch and the permission test alone: these buttons only
  // log their names.
  void ButtonEvent_OpenPush();
  void ButtonEvent_ClosePush();
  void ButtonEvent_IsGrantedNotificationPermissionButton();
  /// Does nothing; nothing calls it.
  void SetPushStatus();

  // What the SDK answers.

  void RewardCallback(bool success);
  void PurchaseCallback(const std::string& orderID, const std::string& productName,
                        const std::string& productID, bool purchaseResult,
                        const std::string& gameExtra, bool orderAlreadyExists, bool isRestore);
  void SubscribeResult(const std::string& productId, bool valid);
  void UserSourceListenerCallback(bool isOrganic, const std::string& network);

  engine::Ref<KelmLoginDemoView> mLoginDemoView;
  /// Shows the result of the last purchase.
  engine::Ref<engine::Label> mPurchaseBtn;
  /// Has a place for the push switch's state, which nothing writes.
  engine::Ref<engine::Label> mPushSwitch;
  /// The last purchase's order, which `ButtonGameRewarded` confirms.
  std::string m_orderId;
  std::string m_productName;
  std::string m_productId;
  /// Its screen rectangle hosts the native advertisement.
  engine::Ref<engine::Object> nativeImage;

 protected:
  void OnStarted() override;
};

}  // namespace Kelm
