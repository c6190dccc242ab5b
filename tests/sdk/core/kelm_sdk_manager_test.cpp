/*
 * Exercises the SDK's facade and its neighbours: how singletons come into being, the launch
 * stamps, initialization, product registration, the privacy page, the certificate's fingerprint
 * and the toast. Each test first builds a harness or a simulated phone and then reaches the
 * managers through Instance(), which makes them on first use. Time passes only as a test moves the
 * harness's clock or runs its frames, so stamps and delays can be checked exactly.
 */
#include "sdk/core/kelm_sdk_manager.h"

#include <stdexcept>

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "platform/phone.h"
#include "sdk/core/kelm_app_signature_util.h"
#include "sdk/core/kelm_save_store_manager.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_toast.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "tests/sdk/support/fake_system.h"
#include "tests/sdk/support/sdk_phone.h"

namespace Kelm {
namespace {

using engine::Object;
using engine::Scenes;
using testing::Contains;
using testing::ElementsAre;
using testing::Pair;

void EmptyScene(engine::SceneBuilder& scene) { scene.AddRoot("Canvas"); }

TEST(KelmSingleton, MakesOneHiddenObjectThatOutlastsSceneLoads) {
  test::Harness harness;
  Scenes::Register("Empty", EmptyScene);
  Scenes::Load("Empty");
  KelmSaveStoreManager& store = KelmSaveStoreManager::Instance();
  // The object carries the class name with its namespace; the next test looks for this same name
  // to show that no such object was made.
  EXPECT_EQ(store.object().name(), "Kelm.KelmSaveStoreManager");
  Scenes::Load("Empty");
  harness.Step();
  EXPECT_EQ(&KelmSaveStoreManager::Instance(), &store);
  EXPECT_TRUE(store.alive());
}

TEST(KelmSingleton, UsesTheComponentThatASceneHolds) {
  test::Harness harness;
  // The component has to be in the scene before the first Instance() call, which then finds it and
  // makes no object of its own.
  Object& placed = Scenes::AddRoot("Placed");
  KelmSaveStoreManager& component = placed.Add<KelmSaveStoreManager>();
  EXPECT_EQ(&KelmSaveStoreManager::Instance(), &component);
  EXPECT_EQ(Scenes::Find("Kelm.KelmSaveStoreManager"), nullptr);
}

TEST(KelmSDKManager, StampsTheFirstStartOnceAndTheLatestEveryTime) {
  test::SdkPhone phone;
  KelmSDKManager::Instance();
  const int first = KelmTools::GetPrefsInt("first_time_open_game");
  EXPECT_EQ(first, static_cast<int>(phone.harness.clock.now));
  EXPECT_EQ(KelmTools::GetPrefsInt("app_time_open_game"), first);
  // The facade's object goes by the bare class name, without the "Kelm." that the save store's
  // object has.
  EXPECT_EQ(Scenes::Find("KelmSDKManager")->TryGet<KelmSDKManager>(), &KelmSDKManager::Instance());

  // The clock moves before the launch, so the new manager stamps the later time. The first stamp
  // survives in the preferences, and the latest one ends up 3600 seconds after it.
  phone.harness.clock.now += 3600;
  phone.harness.Launch();
  KelmSDKManager::Instance();
  EXPECT_EQ(KelmTools::GetPrefsInt("first_time_open_game"), first);
  EXPECT_EQ(KelmTools::GetPrefsInt("app_time_open_game"), first + 3600);
}

TEST(KelmSDKManager, StartsTheManagersOnceAndCallsBackOnce) {
  test::SdkPhone phone;
  int calls = 0;
  KelmSDKManager::Instance().InitializeSdk([&] { ++calls; });
  KelmSDKManager::Instance().InitializeSdk([&] { ++calls; });
  // No frame is stepped before this check, so the callback has to run inside InitializeSdk. The
  // repeated call adds no second one.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(KelmSDKManager::Instance().isInit);
  EXPECT_TRUE(KelmAnalyticsManager::Instance().initialized());
}

TEST(KelmSDKManager, RegistersEachProductOnce) {
  test::Harness harness;
  KelmSDKManager& sdk = KelmSDKManager::Instance();
  sdk.AddProductsStatic({{"a", ProductType::Consumable}});
  sdk.AddProductsStatic({{"b", ProductType::Subscription}});
  // A list with one bad entry adds nothing: "c" is new and stands before the known "a", yet it is
  // absent from the products at the end. The same holds for a list that repeats its own "d".
  EXPECT_THROW(
      sdk.AddProductsStatic({{"c", ProductType::Consumable}, {"a", ProductType::Consumable}}),
      std::invalid_argument);
  EXPECT_THROW(
      sdk.AddProductsStatic({{"d", ProductType::Consumable}, {"d", ProductType::Consumable}}),
      std::invalid_argument);
  EXPECT_THAT(
      KelmInnerPurchaseProducts::ProductDic(),
      ElementsAre(Pair("a", ProductType::Consumable), Pair("b", ProductType::Subscription)));
}

TEST(KelmSDKManager, OpensThePrivacyPageOnlyWhenThereIsOneAndSaysWhetherItCould) {
  test::Harness harness;
  // With an empty address the answer is false and the host is not asked to open anything.
  EXPECT_FALSE(KelmSDKManager::Instance().OpenPrivacy());
  EXPECT_TRUE(harness.host.openedUrls.empty());
  KelmStaticParams::Current().PrivacyUrl = "https://quillmoor.com/privacy";
  EXPECT_TRUE(KelmSDKManager::Instance().OpenPrivacy());
  EXPECT_THAT(harness.host.openedUrls, ElementsAre("https://quillmoor.com/privacy"));
  harness.host.opensUrls = false;  // No browser on the machine.
  EXPECT_FALSE(KelmSDKManager::Instance().OpenPrivacy());
}

TEST(KelmSDKManager, GivesTheCertificatesFingerprintInLowerCaseOrNothing) {
  test::Harness harness;
  test::FakeSystem system;
  platform::CurrentPhone().system = &system;
  system.certificates = {"certificate"};
  const std::string fingerprint = KelmSDKManager::Instance().GetFingerPrint();
  // A SHA-1 digest has 20 bytes, hence 40 hex digits here. GetSHA1 gives 59 characters: the same
  // 40 and a separator in each of the 19 gaps.
  EXPECT_EQ(fingerprint.size(), 40u);
  EXPECT_EQ(fingerprint.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(KelmAppSignatureUtil::GetSHA1().size(), 59u);

  // The certificate could be read a moment ago, so the empty answer below shows that the
  // fingerprint is read anew and not kept.
  system.unreadable = true;
  EXPECT_EQ(KelmSDKManager::Instance().GetFingerPrint(), "");
  // This phone has no native layer either, which the facade's creation logs too.
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Error),
              testing::Contains("error , e : the package manager is gone"));
}

TEST(KelmToast, TheFirstMessagesTimeEndsTheToast) {
  test::Harness harness;
  Object& root = Scenes::AddRoot("Toast");
  KelmToast& toast = root.Add<KelmToast>();
  toast.toastText = root.AddChild("Text").Add<engine::Label>();
  // A Ref turns false once its object is destroyed, which is how the test sees that the second
  // toast removed itself.
  const engine::Ref<Object> second = Scenes::AddRoot("Second");
  second->Add<KelmToast>();
  harness.Step();
  EXPECT_FALSE(second);
  EXPECT_FALSE(root.active());

  KelmToast::ShowToast("first");
  // The toast still shows one frame after these 1.5 seconds and is gone 0.5 seconds later. By then
  // "second" has been up for about half a second, so its arrival changed the text but did not
  // restart the time.
  harness.Run(1.5);
  KelmToast::ShowToast("second");
  harness.Step();
  EXPECT_TRUE(root.active());
  EXPECT_EQ(toast.toastText->text(), "second");
  harness.Run(0.5);
  EXPECT_FALSE(root.active());
}

}  // namespace
}  // namespace Kelm
