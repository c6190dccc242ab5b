#include <mutex>
#include <stdexcept>
#include <thread>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "platform/phone.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_native_callback.h"
#include "sdk/core/native/kelm_native_interface_android.h"
#include "tests/support/harness.h"

namespace Kelm {
namespace {

using namespace testing;
using Json = nlohmann::ordered_json;

/// A native layer that notes each call, answers with a fixed text, and replies from a thread of
/// its own when the test says so.
class FakeJava : public platform::JavaBridge {
 public:
  void Init(std::shared_ptr<platform::JavaCallback> given) override { callback = std::move(given); }
  std::optional<std::string> UnityCallAndroid(int code, const std::string& data) override {
    if (broken) throw platform::JavaException("java.lang.IllegalStateException");
    calls.emplace_back(code, data);
    return answer;
  }
  std::string PackageName() override { return "com.quillmoor.game"; }

  /// Replies as the Java layer does, from another thread.
  void Reply(int code, const std::string& data) {
    std::thread([this, code, data] { callback->Callback(code, data); }).join();
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const auto& call : calls) codes.push_back(call.first);
    return codes;
  }

  std::shared_ptr<platform::JavaCallback> callback;
  std::vector<std::pair<int, std::string>> calls;
  std::optional<std::string> answer = "";
  bool broken = false;
};

class NativeBridgeTest : public Test {
 protected:
  NativeBridgeTest() {
    platform::CurrentPhone().javaBridge = &java;
    KelmNativeInterface::Instance();
  }

  KelmNativeInterfaceAndroid& bridge() {
    return static_cast<KelmNativeInterfaceAndroid&>(KelmNativeInterface::Instance());
  }
  /// Sends a reply and lets the main thread take it.
  void Reply(int code, const std::string& data) {
    java.Reply(code, data);
    harness.Step();
  }

  test::Harness harness;
  FakeJava java;
};

TEST_F(NativeBridgeTest, EachRequestHearsOnceFromTheReplyThatAnswersIt) {
  std::vector<std::string> heard;
  bridge().Login(KelmLoginType::LOGIN_BY_GOOGLE, [&](const LoginInfo& login) {
    heard.push_back("first " + login.userInfo->userID);
  });
  bridge().Login(KelmLoginType::LOGIN_BY_GOOGLE, [&](const LoginInfo& login) {
    heard.push_back("second " + login.userInfo->userID);
  });
  Reply(1, R"({"code":0,"id":"a"})");
  EXPECT_THAT(heard, ElementsAre("first a"));
  Reply(1, R"({"code":0,"id":"b"})");
  EXPECT_THAT(heard, ElementsAre("first a", "second b"));
  EXPECT_EQ(KelmNativeCallback::HandlerCount(1), 0) << "no request is open";

  KelmNativeCallback::mGetDeviceIDCallback() = [&](const RspGaid& rsp) {
    heard.push_back("analytics " + rsp.gaid);
  };
  bridge().GetDeviceID();
  KelmNativeCallback::mGetDeviceIDCallback() = [&](const RspGaid& rsp) {
    heard.push_back("accounts " + rsp.gaid);
  };
  bridge().GetDeviceID();
  Reply(4, R"({"gaid":"g1","code":0})");
  Reply(4, R"({"gaid":"g2","code":0})");
  EXPECT_THAT(heard, ElementsAre("first a", "second b", "analytics g1", "accounts g2"));
}

TEST_F(NativeBridgeTest, ASignInReplyBecomesALoginOfTheGoogleType) {
  std::vector<LoginInfo> logins;
  bridge().Login(KelmLoginType::LOGIN_BY_GOOGLE,
                 [&](const LoginInfo& login) { logins.push_back(login); });
  EXPECT_THAT(java.calls,
              ElementsAre(Pair(1, R"({"loginType":"LOGIN_BY_GOOGLE","serverClientId":""})")));
  Reply(1, R"({"code":3,"msg":"cancel"})");
  ASSERT_THAT(logins, SizeIs(1));
  EXPECT_EQ(logins[0].loginStatus, KelmLoginStatus::LOGIN_STATUS_FAILED);
  EXPECT_EQ(logins[0].loginMsg, "cancel");
  EXPECT_EQ(logins[0].userInfo->loginType, KelmLoginType::LOGIN_BY_GOOGLE);
  EXPECT_EQ(logins[0].userInfo->userID, "");
}

TEST_F(NativeBridgeTest, AReplyThatIsNoJsonEndsItsOwnHandlerAndNothingElse) {
  int heard = 0;
  bridge().Login(KelmLoginType::LOGIN_BY_GOOGLE, [&](const LoginInfo&) { ++heard; });
  Reply(1, "{oops");
  Reply(1, R"({"code":"zero"})");
  EXPECT_EQ(heard, 0);
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Exception), ElementsAre(HasSubstr("RspLogin")));
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Exception), IsEmpty())
      << "the second reply had nobody waiting for it";

  bridge().Login(KelmLoginType::LOGIN_BY_GOOGLE, [&](const LoginInfo&) { ++heard; });
  Reply(1, R"({"code":0})");
  EXPECT_EQ(heard, 1) << "the bridge goes on";
}

TEST_F(NativeBridgeTest, ASwitchThatNamesNoLoginTypeLogsNobodyOut) {
  KelmTools::SavePrefsString("UserID", "42");
  bridge().OpenAccountMenu(KelmLoginType::LOGIN_BY_GUESTER, nullptr);
  harness.Step(3);
  Reply(15, "nine");
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Exception),
              ElementsAre(HasSubstr("no login type")));
  EXPECT_EQ(KelmTools::GetPrefsString("UserID"), "42");
  EXPECT_THAT(java.Codes(), Not(Contains(2))) << "no logout reached the native layer";
}

TEST_F(NativeBridgeTest, TheMenuHandlersAreRegisteredOnceAndNotBeforeTheMenuOpens) {
  std::vector<std::string> closed;
  KelmNativeCallback::mAccountMenuCloseCallback() = [&](bool switched, bool deleted,
                                                        const std::string& userId) {
    closed.push_back(fmt::format("{} {} {}", switched, deleted, userId));
  };
  Reply(16, R"({"isSwitchAccount":true})");
  EXPECT_THAT(closed, IsEmpty()) << "dropped: the menu never opened";

  bridge().OpenAccountMenu(KelmLoginType::LOGIN_BY_GUESTER, nullptr);
  bridge().OpenAccountMenu(KelmLoginType::LOGIN_BY_GUESTER, nullptr);
  harness.Run(0.5);
  EXPECT_EQ(KelmNativeCallback::HandlerCount(16), 1);
  EXPECT_THAT(java.Codes(), Not(Contains(19))) << "without a profile the menu stays shut";
  harness.log.Take(engine::LogLevel::Error);

  Reply(16, R"({"isSwitchAccount":true,"isDelAccount":false,"userId":"7"})");
  EXPECT_THAT(closed, ElementsAre("true false 7"));
}

TEST_F(NativeBridgeTest, AnAdvertisingIdOfZerosIsReplacedByOneThatLasts) {
  std::vector<std::string> ids;
  for (const char* gaid : {"00000000-0000-0000-0000-000000000000", "", "0000-x"}) {
    KelmNativeCallback::mGetDeviceIDCallback() = [&](const RspGaid& rsp) {
      ids.push_back(rsp.GetDeviceId());
    };
    bridge().GetDeviceID();
    Reply(4, Json{{"gaid", gaid}, {"code", 0}}.dump());
  }
  ASSERT_THAT(ids, SizeIs(3));
  EXPECT_THAT(ids[0], MatchesRegex("KELM[0-9a-f]{30}"));
  EXPECT_THAT(ids, Each(ids[0]));
  EXPECT_EQ(KelmTools::GetPrefsString("android_gaid"), ids[0]);
  const RspGaid real{.gaid = "real", .code = 0};
  const RspGaid failed{.gaid = "real", .code = 1};
  EXPECT_EQ(real.GetDeviceId(), "real");
  EXPECT_EQ(failed.GetDeviceId(), ids[0]);
}

TEST_F(NativeBridgeTest, SendsEachOperationWithItsData) {
  const struct {
    std::function<void()> call;
    int code;
    std::string data;
  } CASES[] = {
      {[this] { bridge().Shake(0, 1.5f); }, 5, R"({"milliseconds":"15"})"},
      {[this] { bridge().Shake(2, 1.0f); }, 5, R"({"milliseconds":"110"})"},
      {[this] { bridge().ShowToast("Hi \"you\""); }, 7, R"({"toastMsg":"Hi \"you\""})"},
      {[this] { bridge().ShowLoadingView(3); }, 12,
       R"({"second":"3","toastMsg":"","toastMsg2":"","switch":"0"})"},
      {[this] { bridge().HideLoadingView(); }, 13, ""},
      {[this] { bridge().ShowH5Ads(1); }, 14, ""},
      {[this] { bridge().ShowH5Ads(2); }, 15, ""},
      {[this] { bridge().LoadNative("unit-1"); }, 8,
       R"({"applovinKey":"","nativeAdUnitID":"unit-1"})"},
      {[this] { bridge().ReqNotificationPermission(); }, 24, ""},
      {[this] { bridge().NativeReview(); }, 3, ""},
  };
  for (const auto& expected : CASES) {
    java.calls.clear();
    expected.call();
    EXPECT_THAT(java.calls, ElementsAre(Pair(expected.code, expected.data)));
  }
  // The native advertisement covers an element, measured from the top of the screen.
  engine::Object& canvas = engine::Scenes::AddRoot("Canvas");
  canvas.Add<engine::Canvas>();
  engine::Object& slot = canvas.AddChild("Slot").SetSize({400, 200}).SetAnchoredPosition({0, 300});
  harness.Step();
  bridge().LoadNative("unit-1");
  java.calls.clear();
  bridge().ShowNative(slot, "menu");
  EXPECT_THAT(java.calls, ElementsAre(Pair(10, Json{{"x", "340"},
                                                    {"y", "680"},
                                                    {"width", "400"},
                                                    {"height", "200"},
                                                    {"pos", "menu"},
                                                    {"applovinKey", ""},
                                                    {"nativeAdUnitID", "unit-1"}}
                                                   .dump())));

  java.calls.clear();
  bridge().ShowH5Ads(0);
  EXPECT_THAT(java.calls, IsEmpty()) << "only interstitials and rewarded ones are web ones";
}

TEST_F(NativeBridgeTest, AFailingJavaCallIsLoggedAndAnswersNothing) {
  java.answer = "0.25";
  EXPECT_EQ(bridge().GetCurrentAdRevenue(), 0.25);
  java.answer = "1";
  EXPECT_TRUE(bridge().IsNativeAdReady());

  java.broken = true;
  EXPECT_FALSE(bridge().IsNativeAdReady());
  EXPECT_FALSE(bridge().H5AdsReady());
  EXPECT_FALSE(bridge().IsGrantedNotificationPermission());
  EXPECT_THROW(bridge().GetCurrentAdRevenue(), std::invalid_argument);
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Error),
              Contains(StartsWith("The native call 9 failed")));
}

TEST(NativeBridge, APhoneWithoutANativeLayerFailsItsFirstCaller) {
  test::Harness harness;
  EXPECT_THROW(KelmNativeInterface::Instance(), std::runtime_error);
}

TEST(NativeCallbackRegistry, HandlersRunInOrderAndLeaveOneRegistrationAtATime) {
  test::Harness harness;
  engine::Tracked owner;
  std::vector<std::string> ran;
  const NativeAction first{owner, "First",
                           [&](const std::string& data) { ran.push_back("1" + data); }};
  const NativeAction second{owner, "Second",
                            [&](const std::string& data) { ran.push_back("2" + data); }};
  KelmNativeCallback::RegisterAction(9, first);
  KelmNativeCallback::RegisterAction(9, second);
  KelmNativeCallback::RegisterAction(9, first);
  KelmNativeCallback::Dispatch(9, "a");
  EXPECT_THAT(ran, ElementsAre("1a", "2a", "1a"));

  KelmNativeCallback::UnRegisterAction(9, first);
  KelmNativeCallback::UnRegisterAction(7, first);
  ran.clear();
  KelmNativeCallback::Dispatch(9, "b");
  EXPECT_THAT(ran, ElementsAre("2b", "1b"));
  KelmNativeCallback::Dispatch(10, "c");
  EXPECT_THAT(ran, SizeIs(2)) << "a code without handlers is dropped";
}

}  // namespace
}  // namespace Kelm
