/*
 * Writes enciphered configuration files into a temporary StreamingAssets folder, runs the loader
 * on them and checks what reaches KelmStaticParams, the debug menu's dictionaries and the log. The
 * bodies come from KelmLoadConfig's own EncryptFileBody, so the tests pin a round trip under
 * matching salts and bundle id, not a fixed cipher text. The salts have to be in KelmSdkSettings
 * before LoadSDKConfig runs. The last test goes without the fixture and reads the build folder's
 * files with the salts found there.
 */
#include "sdk/core/kelm_load_config.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/crypto/encoding.h"
#include "engine/storage/files.h"
#include "sdk/core/debug/kelm_debug_menu.h"
#include "sdk/core/kelm_sdk_settings.h"
#include "sdk/core/kelm_static_params.h"
#include "tests/support/harness.h"

namespace Kelm {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr const char* BUNDLE = "com.quillmoor.test";
constexpr const char* APP_SALT = "AppSeal%&*12";
constexpr const char* SDK_SALT = "KitPrefsSeal%&*";

TEST(KelmProperties, ReadsKeysAndValuesAndSkipsWhatDoesNotSplit) {
  // Blanks and the carriage return around a key or value are trimmed. A repeated key takes the
  // later value, a line without "=" is kept with an empty value, and "a=b=c" is dropped because it
  // splits into three parts.
  EXPECT_THAT(KelmProperties::Load(" AD_Reward = abc \r\nad_appid=app@key\nnote\na=b=c\n\n"
                                   "AD_Reward=def"),
              ElementsAre(Pair("AD_Reward", "def"), Pair("ad_appid", "app@key"), Pair("note", "")));
}

/// An engine whose streaming-assets folder a test fills.
class ConfigFiles : public testing::Test {
 protected:
  ConfigFiles() : harness(root.path()) {
    KelmSdkSettings::Current() = {.appSalt = APP_SALT, .sdkSalt = SDK_SALT};
  }

  void Write(bool sdkFile, const std::string& properties) {
    // The salt must match the kind of file, and the bundle id goes into both the cipher and the
    // file name.
    WriteRaw(sdkFile,
             KelmLoadConfig::EncryptFileBody(properties, sdkFile ? SDK_SALT : APP_SALT, BUNDLE));
  }
  void WriteRaw(bool sdkFile, const std::string& body) {
    std::filesystem::create_directories(root / "StreamingAssets");
    engine::ReplaceFile(root / "StreamingAssets" / KelmLoadConfig::FileName(sdkFile, BUNDLE), body);
  }

  KelmStaticParams& params() { return KelmStaticParams::Current(); }

  // Stands before the harness, whose constructor takes this folder's path: members are built in
  // the order of their declaration.
  test::TempDir root;
  test::Harness harness;
};

TEST_F(ConfigFiles, FillTheSettingsAndTheSdkFileWins) {
  Write(false, "PACKAGE_NAME=com.quillmoor.test\nadjust_id=adj\nss_app_id=app-td\nAD_Inter=one");
  Write(true, "AD_Inter = two\r\nad_appid=app@key\nad_appkey=max-key\nnote");
  KelmLoadConfig::LoadSDKConfig(BUNDLE);
  const KelmDebugMenu& menu = KelmDebugMenu::Instance();
  // Each dictionary keeps its own file's value; the SDK file's "two" wins in the parameters below.
  EXPECT_EQ(menu.SdkDic->at("AD_Inter"), "one");
  EXPECT_EQ(menu.SdkConfigDic->at("AD_Inter"), "two");
  EXPECT_EQ(menu.SdkConfigDic->at("ad_appkey"), "*******");
  EXPECT_EQ(menu.SdkConfigDic->at("ad_appid"), "*******");
  EXPECT_EQ(menu.SdkConfigDic->at("note"), "");
  EXPECT_EQ(params().BundleID, "com.quillmoor.test");
  EXPECT_EQ(params().AdjustToken, "adj");
  EXPECT_EQ(params().TDAppID, "app-td");
  EXPECT_EQ(params().TopOnInterAdUnitID, "two");
  // "app@key" is cut at the "@" into the TopOn id and key, while ad_appkey goes to ApplovinKey.
  EXPECT_EQ(params().TopOnAppID, "app");
  EXPECT_EQ(params().TopOnAppKey, "key");
  EXPECT_EQ(params().ApplovinKey, "max-key");
  EXPECT_EQ(params().TDServerURL, KelmStaticParams::DEFAULT_TD_SERVER_URL);
  // Only the names reach the log.
  const auto lines = harness.log.Take(engine::LogLevel::Info);
  EXPECT_THAT(lines, testing::Contains("keyad_appkey"));
  for (const std::string& line : lines) EXPECT_EQ(line.find("max-key"), std::string::npos);
}

TEST_F(ConfigFiles, TakeATopOnIdOnlyWithExactlyOneAt) {
  Write(true, "ad_appid=a@b@c");
  KelmLoadConfig::LoadSDKConfig(BUNDLE);
  EXPECT_EQ(params().TopOnAppID, "");
  EXPECT_EQ(params().TopOnAppKey, "");
}

TEST_F(ConfigFiles, ReadWithoutTheirPadding) {
  std::string body = KelmLoadConfig::EncryptFileBody("admob_id=ab", SDK_SALT, BUNDLE);
  // Guards the cut below: without two padding signs at the end, dropping two characters would take
  // away data.
  ASSERT_TRUE(body.ends_with("=="));
  body.resize(body.size() - 2);
  WriteRaw(true, body);
  KelmLoadConfig::LoadSDKConfig(BUNDLE);
  EXPECT_EQ(params().AdmobId, "ab");
}

TEST_F(ConfigFiles, ThatAreMissingLeaveTheDefaults) {
  KelmLoadConfig::LoadSDKConfig(BUNDLE);
  EXPECT_EQ(params().ApplovinKey, "");
  EXPECT_EQ(params().TDServerURL, KelmStaticParams::DEFAULT_TD_SERVER_URL);
}

TEST_F(ConfigFiles, ThatAreDamagedStopTheReadingThere) {
  // The app's file is damaged in three ways: no Base64, a foreign salt, too few bytes. It is read
  // first, so its exception also keeps the intact SDK file's banner id out of the parameters.
  for (const std::string& damage :
       {std::string("not Base64!"),
        KelmLoadConfig::EncryptFileBody("adjust_id=adj", "another salt", BUNDLE),
        engine::ToBase64("short")}) {
    // Each round starts from a new launch, and the salts are set again after it.
    harness.Launch();
    KelmSdkSettings::Current() = {.appSalt = APP_SALT, .sdkSalt = SDK_SALT};
    WriteRaw(false, damage);
    Write(true, "ad_banner_id=banner");
    EXPECT_THROW(KelmLoadConfig::LoadSDKConfig(BUNDLE), std::invalid_argument) << damage;
    EXPECT_EQ(params().AdjustToken, "");
    EXPECT_EQ(params().BannerAdUnitID, "");
  }
}

TEST(ShippedConfigFiles, DecipherWithTheShippedSettings) {
  const auto settings =
      nlohmann::json::parse(engine::ReadFile(test::BuildFolder() / "Assets" / "settings.json"));
  const std::string bundleId = settings["bundle_id"];
  test::Harness harness(test::BuildFolder());
  KelmSdkSettings::Current() = {.appSalt = settings["sdk"]["app_salt"],
                                .sdkSalt = settings["sdk"]["sdk_salt"]};
  KelmLoadConfig::LoadSDKConfig(bundleId);
  const KelmStaticParams& params = KelmStaticParams::Current();
  EXPECT_EQ(params.BundleID, bundleId);
  // Asks only that the values are there, so the shipped ones can change without touching the test.
  for (const std::string* value : {&params.PrivacyUrl, &params.AdjustToken, &params.TDAppID,
                                   &params.ApplovinKey, &params.TopOnAppID, &params.RewardAdUnitID,
                                   &params.InterAdUnitID, &params.Initialization}) {
    EXPECT_FALSE(value->empty());
  }
}

}  // namespace
}  // namespace Kelm
