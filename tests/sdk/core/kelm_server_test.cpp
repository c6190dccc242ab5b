/*
 * Sends requests through KelmServer::Post over real local connections and checks their signing and
 * enciphering, the reading of replies, time-outs and refused addresses. Most tests talk to the
 * sandbox's PublisherServer; those that inspect a raw request or dictate a reply start a Recorder
 * and point baseUrl at it. Send() wraps one Post, runs frames until the callback comes and checks
 * that it came once and not from within Post. The last fixture instead uses the server that the
 * simulated phone starts for itself.
 */
#include "sdk/core/kelm_server.h"

#include <chrono>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/run_static.h"
#include "sandbox/server/publisher_server.h"
#include "sandbox/server/xxtea.h"
#include "sandbox/simulated_phone.h"
#include "sandbox/store/store_ledger.h"
#include "sdk/core/kelm_sdk_settings.h"
#include "sdk/core/kelm_sensitive.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "tests/support/deep_json.h"
#include "tests/support/harness.h"
#include "tests/support/self_signed_server.h"

namespace Kelm {
namespace {

using namespace testing;
using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using sandbox::PublisherServer;

// Client and server are both given this key and salt; a test that wants a mismatch changes the
// client's settings alone.
constexpr const char* KEY = "qzwmp!)hRTnV%^e5392";
constexpr const char* SALT = "Test$ignSalt!2027xy";

/// One request's outcome, as the callback saw it.
template <class T>
struct Answer {
  // Counted and not just flagged, so that a callback that runs twice is noticed.
  int calls = 0;
  int code = 0;
  std::string msg;
  T data;
};

/// A server of the test's own that notes what it was sent and answers with a fixed body.
class Recorder {
 public:
  explicit Recorder(std::string reply) : reply_(std::move(reply)) {
    // The system picks a free port, and binding before the thread starts means that url() knows it
    // from the outset.
    port_ = server_.bind_to_any_port("127.0.0.1");
    server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
      // The handler runs on the server's thread while the test reads from its own, so the noted
      // request is shared under the mutex.
      const std::scoped_lock lock(mutex_);
      headers_ = request.headers;
      body_ = request.body;
      response.set_content(reply_, "text/plain");
    });
    // listen_after_bind() blocks until the server is stopped, hence the thread. The constructor
    // returns once the server is running, so a request can't come too early.
    thread_ = std::jthread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // Ends the listening, which lets the thread be joined when the members are destroyed.
  ~Recorder() { server_.stop(); }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Header(const std::string& name) {
    const std::scoped_lock lock(mutex_);
    const auto found = headers_.find(name);
    // "(none)" tells a missing header from one that was sent empty.
    return found == headers_.end() ? "(none)" : found->second;
  }
  std::string body() {
    const std::scoped_lock lock(mutex_);
    return body_;
  }
  /// The parameters, deciphered by the server's cipher.
  Json Parameters() {
    // Needs a request to have arrived: both optionals are dereferenced unchecked. Json is the
    // ordered kind, so the keys keep the order in which they were sent.
    return Json::parse(*sandbox::XxteaDecrypt(*sandbox::BytesOfHex(Header("params")), KEY));
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::mutex mutex_;
  httplib::Headers headers_;
  std::string body_;
  std::string reply_;
  // Declared last and so destroyed first: it is joined while the server, the mutex and the strings
  // that the handler uses still exist.
  std::jthread thread_;
};

std::string Enciphered(const Json& reply) {
  // The form in which the client expects a reply: JSON, enciphered with the shared key, written as
  // hex digits.
  return sandbox::HexOf(sandbox::XxteaEncrypt(reply.dump(), KEY));
}

class KelmServerTest : public Test {
 protected:
  KelmServerTest() {
    // The members are complete before this body runs, so the server already has its address.
    KelmSdkSettings::Current() = {.baseUrl = server.url(), .xxteaKey = KEY, .secretKey = SALT};
    KelmStaticParams::Current().BundleID = "com.test.game";
  }

  template <class T>
  Answer<T> Send(const std::string& path, const Json& parameters,
                 const KelmServer::Headers* headers = nullptr) {
    // The callback shares ownership of the answer. Should the wait below give up, a late reply
    // still writes to live memory after Send has returned.
    auto answer = std::make_shared<Answer<T>>();
    KelmServer::Instance().Post<T>(
        path, parameters,
        [answer](int code, std::string msg, T data) {
          ++answer->calls;
          answer->code = code;
          answer->msg = std::move(msg);
          answer->data = std::move(data);
        },
        headers);
    // Callers may rely on Post returning before their callback runs, even when the request fails
    // at once.
    EXPECT_EQ(answer->calls, 0) << "answered from within Post";
    EXPECT_TRUE(harness.RunUntil([&] { return answer->calls > 0; }, 20));
    // Three more frames give an unwanted second callback the chance to show.
    harness.Step(3);
    EXPECT_EQ(answer->calls, 1);
    return *answer;
  }

  Answer<KelmServer::ServerBackLoginInfo> Guest(const std::string& device) {
    return Send<KelmServer::ServerBackLoginInfo>(
        "/pnex/user/login", {{"user_type", 0}, {"third_uid", device}, {"user_id", ""}});
  }

  test::Harness harness;
  // Built after the harness, whose data folder holds the server's files and the store's ledger.
  PublisherServer server{{.dataDir = harness.dataDir.path(),
                          .xxteaKey = KEY,
                          .secretKey = SALT,
                          .ledger = std::make_shared<sandbox::StoreLedger>(
                              harness.dataDir / "store.json", "com.test.game")}};
};

TEST_F(KelmServerTest, ItsSignedAndEncipheredRequestsAreAnswered) {
  const auto first = Guest("device-1");
  EXPECT_EQ(first.code, 0);
  EXPECT_EQ(first.data.first_login, 1);
  EXPECT_THAT(first.data.user_id, Not(IsEmpty()));
  // The same device gets the same account again, so the id is tied to third_uid.
  EXPECT_EQ(Guest("device-1").data.user_id, first.data.user_id);

  const auto bind = Send<KelmServer::ServerBackBindInfo>(
      "/pnex/user/bind",
      {{"user_type", 9}, {"third_uid", "p"}, {"user_id", first.data.user_id}, {"is_force", 0}});
  EXPECT_EQ(bind.code, 0);
  EXPECT_THAT(bind.data.user_ids, ElementsAre(first.data.user_id));
}

TEST_F(KelmServerTest, AWrongSignatureIsRefused) {
  // Only the salt differs. The cipher key still matches, so the server's own refusal code can be
  // read; an unreadable reply would give -1.
  KelmSdkSettings::Current().secretKey = "another salt";
  const auto refused = Guest("device-1");
  EXPECT_EQ(refused.code, PublisherServer::BAD_SIGNATURE);
  EXPECT_THAT(refused.data.user_id, IsEmpty());
}

TEST_F(KelmServerTest, SendsTheBaseParametersSignedInTheHeaders) {
  Recorder recorder(Enciphered({{"msg", "no code"}, {"data", {{"user_id", "7"}}}}));
  KelmSdkSettings::Current().baseUrl = recorder.url();
  // The saved user and device ids come back below as ss_account_id and gaid.
  KelmTools::SavePrefsString("UserID", "saved-user");
  KelmTools::SavePrefsString("DeviceID", "device-9");
  const KelmServer::Headers own = {{"unity-platform", "Tests"}};

  // Each of the three parameters probes something: "user_id" must win over the base value, "sign"
  // must be replaced by the computed one, and the "ë" in "name" must be escaped.
  const auto answer = Send<KelmServer::ServerBackLoginInfo>(
      "/pnex/user/login", {{"user_id", "mine"}, {"sign", "forged"}, {"name", "Zoë"}}, &own);
  // A reply without a code reads as -1, with its message and data.
  EXPECT_EQ(answer.code, -1);
  EXPECT_EQ(answer.msg, "no code");
  EXPECT_EQ(answer.data.user_id, "7");

  EXPECT_EQ(recorder.Header("encrypt"), "true");
  EXPECT_EQ(recorder.Header("Is-Dev"), "0");
  EXPECT_EQ(recorder.Header("unity-platform"), "Tests");
  EXPECT_EQ(recorder.Header("Content-Type"), "application/json");
  EXPECT_THAT(recorder.body(), IsEmpty());
  // Looks at the deciphered text before any parsing, since a parser would turn the escape back
  // into the letter.
  EXPECT_THAT(
      sandbox::XxteaDecrypt(*sandbox::BytesOfHex(recorder.Header("params")), KEY).value_or(""),
      HasSubstr(R"("name":"Zo\u00eb")"));

  const Json sent = recorder.Parameters();
  std::vector<std::string> keys;
  for (const auto& item : sent.items()) keys.push_back(item.key());
  ASSERT_EQ(keys.size(),
            3 + 38);  // the caller's three, the base ones but "user_id", and nothing more
  // The caller's parameters come first, in their own order, and the base ones follow. "sign" keeps
  // the caller's second place although its value is replaced.
  EXPECT_THAT(std::vector(keys.begin(), keys.begin() + 4),
              ElementsAre("user_id", "sign", "name", "unity_sdk_version"));
  EXPECT_EQ(keys.back(), "ts");
  EXPECT_EQ(sent["user_id"], "mine");
  EXPECT_EQ(sent["ss_account_id"], "saved-user");
  EXPECT_EQ(sent["gaid"], "device-9");
  EXPECT_EQ(sent["package_name"], "com.test.game");
  EXPECT_EQ(sent["user_type"], 0);
  // The signature is the MD5 of the salt and a fixed row of name=value pairs with nothing between
  // them. Pairs without a value, such as "hip=", still add their name. Version and time are taken
  // from the sent parameters, as they aren't fixed in the test.
  EXPECT_EQ(sent["sign"],
            KelmServer::GetMD5Hash(fmt::format(
                "{}platform=androidpackagename=com.test.gamechannel=googleplay"
                "appversion={}appversioncode=language=ZHip=ts={}",
                SALT, sent["app_version"].get<std::string>(), sent["ts"].get<std::string>())));
}

TEST(KelmServerJson, WritesEveryCharacterOutsidePrintableAsciiAsAUnicodeEscape) {
  // Characters beyond U+FFFF become two escapes. For U+1F600, subtracting 0x10000 leaves 0xF600;
  // its upper ten bits, 0x3D, give d83d and its lower ten, 0x200, give de00.
  const std::pair<std::string, std::string> cases[] = {
      {"line\nbreak", R"(line\u000abreak)"},
      {"\t\r\b\f", R"(\u0009\u000d\u0008\u000c)"},
      {"\x01\x1f\x7f", R"(\u0001\u001f\u007f)"},
      {"Zo\u00eb \U0001F600", R"(Zo\u00eb \ud83d\ude00)"},
      // Quotes and backslashes keep their short escapes, and a backslash before an "n" is no
      // line break.
      {R"(say "\n")", R"(say \"\\n\")"},
      {" ~", " ~"},
  };
  for (const auto& [text, escaped] : cases) {
    SCOPED_TRACE(escaped);
    const std::string json = KelmServer::ConvertDictionaryToJson({{"text", text}, {"n", 1}});
    EXPECT_EQ(json, R"({"text":")" + escaped + R"(","n":1})");
    // Reading the text back shows that the escapes are valid JSON and lose nothing.
    EXPECT_EQ(Json::parse(json)["text"], text);
  }
}

TEST_F(KelmServerTest, AServerThatFailsGivesMinusOneAndAnEmptyRecord) {
  const std::string secret = "Service temporarily overloaded";
  struct Case {
    const char* what;
    std::string reply;
  };
  // The cases fail at successive stages: hex, cipher, JSON, then the code's range. 4294967296 is
  // 2^32 and would become 0, a success, if cut to 32 bits; -2147483649 lies one below the smallest
  // int. Both have to read as -1.
  for (const Case& c :
       {Case{"rubbish", secret}, Case{"odd hex", "abc"},
        Case{"wrong key", sandbox::HexOf(sandbox::XxteaEncrypt(secret, "k"))},
        Case{"not JSON", sandbox::HexOf(sandbox::XxteaEncrypt(secret, KEY))}, Case{"empty", ""},
        Case{"nested too deep",
             sandbox::HexOf(sandbox::XxteaEncrypt(
                 R"({"code":0,"data":)" + test::NestedArrays(70'000) + "}", KEY))},
        Case{"no code in range", Enciphered({{"code", 4294967296}, {"msg", ""}})},
        Case{"no code in range", Enciphered({{"code", -2147483649}, {"msg", ""}})}}) {
    Recorder recorder(c.reply);
    // Every Recorder has a port of its own, so the address is set anew for each case.
    KelmSdkSettings::Current().baseUrl = recorder.url();
    const auto answer = Guest("device-1");
    EXPECT_EQ(answer.code, -1) << c.what;
    EXPECT_THAT(answer.data.user_id, IsEmpty()) << c.what;
  }
  // Several replies carried the secret text, and none of the three log levels may repeat it.
  for (const auto level :
       {engine::LogLevel::Info, engine::LogLevel::Warning, engine::LogLevel::Error}) {
    EXPECT_THAT(harness.log.Take(level), Each(Not(HasSubstr("overloaded"))));
  }

  KelmSdkSettings::Current().baseUrl = server.url();
  // A stopped server gives -1 with a message. After the restart the unchanged address works again,
  // so a failure leaves nothing behind that blocks later requests.
  server.Stop();
  const auto down = Guest("device-1");
  EXPECT_EQ(down.code, -1);
  EXPECT_THAT(down.msg, Not(IsEmpty()));
  server.Start();
  EXPECT_EQ(Guest("device-1").code, 0);
}

TEST_F(KelmServerTest, ASilentServerTimesOutWithoutStallingAFrame) {
  server.Behave(PublisherServer::Behaviour::Silent);
  // Frames now go on without waiting for the reply, so the time-out can be counted in them.
  harness.waitsForServers = false;
  int calls = 0;
  int code = 0;
  KelmServer::Instance().Post<KelmServer::NoData>(
      "/pnex/user/delete", {{"user_id", "1"}}, [&](int answered, std::string, KelmServer::NoData) {
        ++calls;
        code = answered;
      });
  // The time-out is the app's 15 s, however fast the frames come.
  constexpr int FRAMES = 15 * 60;
  int frames = 0;
  auto longest = 0ms;
  while (calls == 0 && frames < 2 * FRAMES) {
    const auto before = std::chrono::steady_clock::now();
    harness.Step();
    ++frames;
    longest = std::max(longest, std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - before));
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(code, -1);
  // The callback may come up to two frames after the time-out, in frames 900 to 902, but not
  // before it.
  EXPECT_THAT(frames, AllOf(Ge(FRAMES), Le(FRAMES + 2)));
  // This one is measured in real time: no single frame may block while the request is pending.
  EXPECT_LT(longest, 200ms);
  server.Behave(PublisherServer::Behaviour::Answering);
}

TEST_F(KelmServerTest, RefusesAServerWhoseCertificateNoAuthoritySigned) {
  const auto https = test::SelfSignedServer();
  // Atomic because the handler runs on the server's thread. It has to stay 0: the client must give
  // up on the certificate before its request reaches a handler.
  std::atomic<int> answered = 0;
  https->Post(".*", [&](const httplib::Request&, httplib::Response& response) {
    ++answered;
    response.set_content(Enciphered({{"code", 0}}), "text/plain");
  });
  const int port = https->bind_to_any_port("127.0.0.1");
  std::jthread thread([&] { https->listen_after_bind(); });
  while (!https->is_running()) std::this_thread::yield();

  // Https on the local machine passes the address rule tested below, which leaves the certificate
  // as the reason for the refusal.
  KelmSdkSettings::Current().baseUrl = fmt::format("https://127.0.0.1:{}", port);
  EXPECT_EQ(Guest("device-1").code, -1);
  EXPECT_EQ(answered, 0);
  // Without this the thread's destructor would wait for a listen call that doesn't end.
  https->stop();
}

TEST_F(KelmServerTest, RefusesAnAddressThatWouldLeaveTheMachineInTheClear) {
  for (const char* address : {"http://example.com", "ftp://127.0.0.1", "example.com"}) {
    KelmSdkSettings::Current().baseUrl = address;
    const int before = server.requests();
    const auto refused = Guest("device-1");
    EXPECT_EQ(refused.code, -1) << address;
    EXPECT_THAT(refused.msg, HasSubstr("must be https")) << address;
    EXPECT_EQ(server.requests(), before);
  }
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Error), Each(HasSubstr("refused")));
}

TEST_F(KelmServerTest, SensitiveWordsAreMaskedAndAFailingServerPassesTheText) {
  std::vector<std::pair<bool, std::string>> answers;
  const auto check = [&](const std::string& text) {
    KelmSensitive::Instance().CheckSensitiveWords(
        text, SensitiveType::NickName,
        [&](bool clean, std::string shown) { answers.emplace_back(clean, std::move(shown)); });
    harness.Step(5);
  };
  // Four checks give three answers: the empty text gets no callback. The last check runs with the
  // server down and returns the word unmasked and as clean, so a failing server doesn't block the
  // player's text.
  check("");
  check("Big shit hero");
  check("Knight");
  server.Stop();
  check("shit");
  EXPECT_THAT(answers,
              ElementsAre(Pair(false, "Big **** hero"), Pair(true, "Knight"), Pair(true, "shit")));
}

/// The app's own arrangement: the phone starts the publisher's server while no address is set.
class OnThePhonesServer : public Test {
 protected:
  // The function given to the harness sets up the launch. The phone is built first because the
  // settings need its server's address.
  OnThePhonesServer()
      : harness(test::FixtureFolder(), [] {
          *phone = std::make_unique<sandbox::SimulatedPhone>(
              sandbox::PhoneSetup{.bundleId = "com.quillmoor.test",
                                  .dataDir = engine::Application::dataDir(),
                                  .xxteaKey = KEY,
                                  .secretKey = SALT,
                                  .remoteConfig = {{"KELM_ENABLE_LOG", "1"}}});
          KelmSdkSettings::Current() = {
              .baseUrl = (*phone)->serverUrl(), .xxteaKey = KEY, .secretKey = SALT};
        }) {}

  // Gives the user id, or the code and message of a failure such as "-1 Data conversion
  // exception". "(none)" means that no answer came within three frames.
  std::string Guest() {
    std::string id = "(none)";
    KelmServer::Instance().Post<KelmServer::ServerBackLoginInfo>(
        "/pnex/user/login", {{"user_type", 0}, {"third_uid", "device-1"}},
        [&](int code, std::string msg, KelmServer::ServerBackLoginInfo data) {
          id = code == 0 ? data.user_id : fmt::format("{} {}", code, msg);
        });
    harness.Step(3);
    return id;
  }

  // Static because the set-up function above captures nothing and so can't reach a member of the
  // fixture.
  static inline engine::RunStatic<std::unique_ptr<sandbox::SimulatedPhone>> phone;
  test::Harness harness;
};

TEST_F(OnThePhonesServer, KeepsTheUserAcrossLaunchesAndTheRepliesOutOfTheLog) {
  const std::string id = Guest();
  EXPECT_THAT(id, StartsWith("1"));
  harness.Launch();
  EXPECT_EQ(Guest(), id);

  // With the debug log on, a reply that can't be read is logged without its text.
  KelmAnalyticsManager::Instance().InitializeSdk();
  // The remote configuration arrives in real time from another thread, so each try sleeps a
  // millisecond; otherwise the frames could run out before it comes.
  ASSERT_TRUE(harness.RunUntil([] {
    std::this_thread::sleep_for(1ms);
    return KelmAnalyticsManager::Instance().remoteActive();
  }));
  sandbox::PublisherServer::Running()->Behave(PublisherServer::Behaviour::Rubbish);
  EXPECT_EQ(Guest(), "-1 Data conversion exception");
  const std::vector<std::string> errors = harness.log.Take(engine::LogLevel::Error);
  EXPECT_THAT(errors, Contains(HasSubstr("Data conversion exception")));
  EXPECT_THAT(errors, Each(Not(HasSubstr("overloaded"))));
  // The device id was part of the requests, so this checks that their parameters stay out of the
  // log as well.
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Info), Each(Not(HasSubstr("device-1"))));
}

}  // namespace
}  // namespace Kelm
