/*
 * Exercises the numbered operations of the native layer, sending a code with text data and reading
 * what returns through a RecordingCallback on another thread. Call goes straight into the layer;
 * NextReply waits for the oldest reply not yet taken, checks its code and thread, and parses it.
 * Views and pauses follow as the harness advances, so tests step it or tap before they look.
 * Replies queue up in order, so each must be taken before a later one can be checked.
 */
#include "sandbox/native/native_layer.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/scene/scenes.h"
#include "tests/sandbox/native/phone_fixture.h"

namespace sandbox {
namespace {

using namespace engine;
using Json = nlohmann::ordered_json;
using testing::StartsWith;

class NativeLayerTest : public testing::Test {
 protected:
  NativeLayer& layer() { return fixture.phone().nativeLayer(); }
  std::optional<std::string> Call(int code, const std::string& data = "") {
    return layer().UnityCallAndroid(code, data);
  }
  Json NextReply(int code) {
    const test::NativeReply reply = fixture.replies().Next();
    // A timeout yields a reply of code 0, so it shows up here as a wrong code. EXPECT is used
    // because ASSERT cannot return from a function that has a result.
    EXPECT_EQ(reply.code, code) << reply.data;
    EXPECT_NE(reply.thread, std::this_thread::get_id()) << "replies come from the layer's thread";
    // An empty text is not valid JSON for parse, so it is mapped to a null value, which the delete
    // request below relies on.
    return reply.data.empty() ? Json() : Json::parse(reply.data);
  }

  test::PhoneFixture fixture;
};

TEST_F(NativeLayerTest, TheDeviceIdComesFromAnotherThreadAndStaysAcrossLaunches) {
  const std::optional<std::string> returned = Call(4);
  const Json reply = NextReply(4);
  EXPECT_EQ(reply["code"], 0);
  EXPECT_EQ(reply["gaid"], *returned);
  EXPECT_THAT(*returned, testing::MatchesRegex(
                             "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));

  fixture.harness().Launch();
  // The phone was built anew by the launch, so an equal id must have been kept outside the old
  // layer.
  EXPECT_EQ(Call(4), returned);
}

// This layer is built without a phone, so nothing serves its operations at first. The suite has
// its own name because GoogleTest does not let TEST and TEST_F share one.
TEST(NativeLayer, AnswersWhatNoPartOfThePhoneServesAndHandsTheRestOn) {
  const test::TempDir folder;
  NativeLayer layer("com.quillmoor.game", folder.path(), SignInAnswer::Ask);
  EXPECT_EQ(layer.UnityCallAndroid(16, ""), "0")
      << "no web advertisement is ready without the part that shows them";
  EXPECT_EQ(layer.UnityCallAndroid(9, ""), "0");
  EXPECT_EQ(layer.UnityCallAndroid(6, ""), std::nullopt) << "the layer has no operation 6";

  std::vector<int> handed;
  // Handlers win over the built-in answers: operation 16 gave "0" above and gives "1" once it is
  // served.
  layer.Serve({14, 15, 16, 17}, [&](int code, const std::string&) {
    handed.push_back(code);
    return std::optional<std::string>("1");
  });
  for (int code : {14, 15, 16, 17}) EXPECT_EQ(layer.UnityCallAndroid(code, ""), "1");
  EXPECT_THAT(handed, testing::ElementsAre(14, 15, 16, 17));

  auto callback = std::make_shared<test::RecordingCallback>();
  layer.Init(callback);
  layer.Reply(11, R"({"eventValue":"close"})");
  const test::NativeReply reply = callback->Next();
  EXPECT_EQ(reply.code, 11);
  EXPECT_EQ(reply.data, R"({"eventValue":"close"})");
  EXPECT_NE(reply.thread, std::this_thread::get_id());
}

TEST_F(NativeLayerTest, DataItCannotReadFailsTheJavaCall) {
  EXPECT_THROW(Call(7, "{toast"), platform::JavaException);
  // This is valid JSON, yet "soon" cannot be read as a number of seconds, which fails the call
  // just as the broken text does.
  EXPECT_THROW(Call(12, R"({"second":"soon"})"), platform::JavaException);
}

TEST_F(NativeLayerTest, ToastsFadeByThemselves) {
  Call(7, R"({"toastMsg":"Saved"})");
  fixture.harness().Step();
  EXPECT_TRUE(fixture.Shows("Saved"));
  Call(7, R"({"toastMsg":"Saved again"})");
  fixture.harness().Step();
  // Shows compares whole texts, so "Saved again" on the screen does not count as "Saved".
  EXPECT_FALSE(fixture.Shows("Saved")) << "a new toast replaces the last";
  fixture.harness().Run(3);
  EXPECT_FALSE(fixture.Shows("Saved again"));
}

TEST_F(NativeLayerTest, TheLoadingViewPausesTheAppUntilItIsHiddenOrItsTimeIsUp) {
  Call(12, R"({"second":"2","toastMsg":"","toastMsg2":"","switch":"0"})");
  fixture.harness().Step(2);
  EXPECT_TRUE(Application::paused());
  EXPECT_TRUE(fixture.Shows("Loading ..."));
  // The view was given 2 seconds, so 2.1 carries it past its end without any call to hide it.
  fixture.harness().Run(2.1);
  EXPECT_FALSE(Application::paused());
  EXPECT_FALSE(fixture.Shows("Loading ..."));

  Call(12, R"({"second":"0"})");
  fixture.harness().Run(5);
  EXPECT_TRUE(fixture.Shows("Loading ...")) << "without a time it waits to be hidden";
  Call(13);
  fixture.harness().Step(2);
  EXPECT_FALSE(Application::paused());
}

TEST_F(NativeLayerTest, TheAccountMenuBindsSettlesAConflictAndTellsWhatChangedWhenClosed) {
  Call(19, Json{{"loginType", 0}, {"userID", "1001"}, {"nickName", ""}}.dump());
  fixture.harness().Step(2);
  EXPECT_TRUE(Application::paused());
  EXPECT_TRUE(fixture.Shows("Guest player\nUser ID 1001\nSigned in with Guest"));

  fixture.TapButton("Bind Play Games");
  // Json is an ordered type that compares objects key by key in sequence, so the reply must also
  // keep this order of keys.
  EXPECT_EQ(NextReply(14), (Json{{"loginType", 9}, {"bindType", 0}, {"userId", ""}}));
  // Status 2 with two ids reports a conflict. The menu offers the other id, and keeping it repeats
  // the request with bindType 1 and that id in place of bindType 0.
  Call(22, Json{{"bindStatus", 2}, {"bindMsg", ""}, {"userIDs", {"1001", "2002"}}}.dump());
  fixture.TapButton("Keep player 2002");
  EXPECT_EQ(NextReply(14), (Json{{"loginType", 9}, {"bindType", 1}, {"userId", "2002"}}));
  Call(22, Json{{"bindStatus", 0},
                {"userInfo", {{"loginType", 9}, {"userID", "2002"}, {"nickName", "Ann"}}}}
               .dump());
  fixture.harness().Step();
  EXPECT_TRUE(fixture.Shows("Bound to Play Games"));
  EXPECT_EQ(fixture.FindButton("Bind Play Games"), nullptr) << "a bound account binds no more";

  fixture.TapButton("Close");
  // The menu opened for 1001 and closes with 2002, hence isSwitchAccount is true although the
  // player only bound an account.
  EXPECT_EQ(NextReply(16),
            (Json{{"isSwitchAccount", true}, {"isDelAccount", false}, {"userId", "2002"}}));
  fixture.harness().Step();
  EXPECT_FALSE(Application::paused());
}

TEST_F(NativeLayerTest, TheAccountMenuSwitchesAndDeletes) {
  Call(19, Json{{"loginType", 9}, {"userID", "1001"}, {"nickName", "Ann"}}.dump());
  fixture.TapButton("Switch account");
  fixture.TapButton("Guest");
  // The raw text is the chosen login type: "0" for Guest here, "9" for Play Games below. The code
  // of the reply is not checked.
  EXPECT_EQ(fixture.replies().Next().data, "0");
  // A failed sign-in leaves the menu open, so the player can choose again.
  Call(21, Json{{"loginStatus", -1}, {"loginMsg", "offline"}}.dump());
  fixture.harness().Step();
  EXPECT_TRUE(fixture.Shows("Sign-in failed: offline"));
  fixture.TapButton("Switch account");
  fixture.TapButton("Play Games");
  EXPECT_EQ(fixture.replies().Next().data, "9");
  Call(21, Json{{"loginStatus", 0}, {"userInfo", {{"loginType", 9}, {"userID", "3003"}}}}.dump());

  fixture.TapButton("Delete account");
  fixture.TapButton("Delete");
  // Code 13 depends on the direction: as a call it hides the loading view, as a reply it asks the
  // app to delete the account.
  EXPECT_EQ(NextReply(13), Json());
  Call(20, "-1");
  fixture.harness().Step();
  EXPECT_TRUE(fixture.Shows("The account could not be deleted"));
  fixture.TapButton("Delete account");
  fixture.TapButton("Delete");
  // The repeated request must be taken from the queue, or the check for code 16 would meet it
  // first.
  NextReply(13);
  Call(20, "1");
  // Nobody tapped "Close": a successful deletion ends the menu by itself and reports no user.
  EXPECT_EQ(NextReply(16),
            (Json{{"isSwitchAccount", true}, {"isDelAccount", true}, {"userId", ""}}));
}

TEST_F(NativeLayerTest, ASignInOfTheLayerIsAskedForAndKeepsItsAccount) {
  const std::string google = R"({"loginType":"LOGIN_BY_GOOGLE","serverClientId":""})";
  Call(1, google);
  // TapButton runs the harness before it looks for the button, so the sheet needs no step of its
  // own here.
  fixture.TapButton("Cancel");
  const Json cancelled = NextReply(1);
  EXPECT_EQ(cancelled["code"], 1);
  EXPECT_EQ(cancelled["msg"], "cancel");

  Call(1, google);
  fixture.TapButton("Continue with Google");
  const Json first = NextReply(1);
  EXPECT_EQ(first["code"], 0);
  EXPECT_FALSE(first["idToken"].get<std::string>().empty());
  // With a fixed answer no sheet has to be tapped, and the same id shows that the account was kept
  // from the sign-in before.
  layer().SetSignInAnswer(SignInAnswer::Accept);
  Call(1, google);
  EXPECT_EQ(NextReply(1)["id"], first["id"]);
}

}  // namespace
}  // namespace sandbox
