/*
 * Runs a publisher server over HTTP and checks its encrypted, signed protocol, its stored users
 * and orders, and the cipher helpers underneath. Call plays the client: it completes and signs the
 * parameters, sends them encrypted in a header and decrypts the reply. Post sends headers as they
 * are, for requests that Call could not produce and for replies that must be seen raw. Boot
 * replaces the server over the same folder and ledger, which shows what outlives a launch.
 */
#include "sandbox/server/publisher_server.h"

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/storage/files.h"
#include "sandbox/server/xxtea.h"
#include "sandbox/store/store_ledger.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace sandbox {
namespace {

using namespace testing;
using Json = nlohmann::ordered_json;

// Client and server must agree on both values: KEY encrypts requests and replies, and SALT opens
// the text that is signed.
constexpr const char* KEY = "qzwmp!)hRTnV%^e5392";
constexpr const char* SALT = "Test$ignSalt!2027xy";

TEST(XxteaTest, AgreesWithTheKnownAnswerAndRoundTrips) {
  EXPECT_EQ(HexOf(XxteaEncrypt("hello", KEY)), "528c97034645f9d7e1499cc0");
  for (const std::string& text :
       std::vector<std::string>{"a", "four", "an odd length of text", std::string(1000, 'x')}) {
    const std::string sealed = XxteaEncrypt(text, KEY);
    // The text is padded to whole words of 4 bytes and one word is added. "a" and "four" both give
    // 4 * (1 + 1) = 8 bytes, the text of 21 bytes gives 4 * (6 + 1) = 28, and 1000 bytes give
    // 1004.
    EXPECT_EQ(sealed.size(), 4 * ((text.size() + 3) / 4 + 1));
    EXPECT_EQ(XxteaDecrypt(sealed, KEY), text);
  }
  // A wrong key is noticed and yields no text instead of garbage, which lets a reader tell an
  // unreadable message from a readable one.
  EXPECT_EQ(XxteaDecrypt(XxteaEncrypt("hello", KEY), "another key"), std::nullopt);
  // Digits of either case are accepted; an odd number of digits or a character that is no hex
  // digit fails the whole text.
  EXPECT_EQ(BytesOfHex("0aFF"), std::string("\x0a\xff"));
  EXPECT_EQ(BytesOfHex("abc"), std::nullopt);
  EXPECT_EQ(BytesOfHex("zz"), std::nullopt);
}

/// The signature of the SDK's requests, written out here as the protocol states it.
std::string Sign(const Json& params) {
  // The order of the pairs is part of the signature, and some labels differ from their keys, such
  // as "packagename=" for package_name.
  std::string text = SALT;
  for (const auto& [label, key] :
       std::vector<std::pair<std::string, std::string>>{{"platform=", "platform"},
                                                        {"packagename=", "package_name"},
                                                        {"channel=", "channel"},
                                                        {"appversion=", "app_version"},
                                                        {"appversioncode=", "app_version_code"},
                                                        {"language=", "language"},
                                                        {"ip=", "ip"},
                                                        {"ts=", "ts"}}) {
    // A missing parameter still adds its label, with nothing after it, and no separator follows a
    // value: the text runs "platform=androidpackagename=com.testchannel=" and so on. The listed
    // values must be strings, since value() throws on a number here.
    text += label + params.value(key, "");
  }
  return engine::ToHex(engine::Md5(text));
}

class PublisherServerTest : public Test {
 protected:
  PublisherServerTest() { Boot(); }

  void Boot() {
    // The old server is destroyed before the new one is built; a plain assignment would build the
    // new one over the same folder while the old one still ran.
    server.reset();
    server = std::make_unique<PublisherServer>(ServerSetup{
        .dataDir = folder.path(), .xxteaKey = KEY, .secretKey = SALT, .ledger = ledger});
  }

  /// Sends the parameters as the SDK does, signed unless `sign` says otherwise; returns the reply.
  Json Call(const std::string& path, Json params, std::optional<std::string> sign = {}) {
    // These must be in place before signing, as Sign reads all three. update also overwrites
    // values of the same names that a test passed in.
    params.update({{"platform", "android"}, {"package_name", "com.test"}, {"ts", "1750000000"}});
    params["sign"] = sign ? *sign : Sign(params);
    // The cipher text is binary, so it travels as hex digits in the header.
    const std::string hex = HexOf(XxteaEncrypt(params.dump(), KEY));
    const httplib::Result result = Post(path, {{"params", hex}, {"encrypt", "true"}});
    // Null means that no reply came or its status was not 200. A reply that came but could not be
    // decrypted gives "undecodable" instead.
    if (!result || result->status != 200) return nullptr;
    const std::optional<std::string> bytes = BytesOfHex(result->body);
    const std::optional<std::string> text = bytes ? XxteaDecrypt(*bytes, KEY) : std::nullopt;
    return text ? Json::parse(*text) : Json("undecodable");
  }

  httplib::Result Post(const std::string& path, const httplib::Headers& headers) {
    httplib::Client client(server->url());
    // Bounds the wait for a server that accepts the request and never answers.
    client.set_read_timeout(2);
    return client.Post(path.c_str(), headers, "", "application/json");
  }

  Json Guest(const std::string& device) {
    // User type 0 signs in a guest, for whom the device id serves as the outside account.
    return Call("/pnex/user/login", {{"user_type", 0}, {"third_uid", device}, {"user_id", ""}});
  }

  test::LogCapture log;
  test::TempDir folder;
  // Built from folder, so it must be declared after it. It is shared with each server that Boot
  // makes, so purchases carry over.
  std::shared_ptr<StoreLedger> ledger =
      std::make_shared<StoreLedger>(folder / "store.json", "com.test");
  // Declared last and so destroyed first, while the folder and the ledger it uses still exist.
  std::unique_ptr<PublisherServer> server;
};

TEST_F(PublisherServerTest, GivesADeviceOneUserForGood) {
  const Json first = Guest("device-a");
  ASSERT_EQ(first["code"], 0);
  const std::string id = first["data"]["user_id"];
  EXPECT_EQ(first["data"]["first_login"], 1);
  EXPECT_THAT(first["data"]["token"].get<std::string>(), Not(IsEmpty()));

  Boot();  // a later launch
  const Json again = Guest("device-a");
  EXPECT_EQ(again["data"]["user_id"], id);
  EXPECT_EQ(again["data"]["first_login"], 0);
  EXPECT_NE(Guest("device-b")["data"]["user_id"], id);
}

TEST_F(PublisherServerTest, ANewUserNeverTakesTheIdOfOneInTheBooks) {
  const std::string id = Guest("device-a")["data"]["user_id"];
  // Stopped before the file is edited, so that no write of the running server can replace the
  // edit.
  server.reset();
  // Books whose count was put back to a user that they hold.
  const std::filesystem::path books = folder / "sandbox" / "publisher_server.json";
  Json changed = Json::parse(engine::ReadFile(books));
  // The count now names the id of device-a, so handing it out unchecked would give device-b the
  // same user.
  changed["next_user"] = std::stoull(id);
  engine::ReplaceFile(books, changed.dump());
  Boot();

  const Json other = Guest("device-b");
  EXPECT_EQ(other["data"]["first_login"], 1);
  EXPECT_NE(other["data"]["user_id"], id);
  // The first user must also remain reachable by its device, not just keep a distinct id.
  EXPECT_EQ(Guest("device-a")["data"]["user_id"], id);
}

TEST_F(PublisherServerTest, RefusesWhatItCannotTrust) {
  EXPECT_EQ(Call("/pnex/user/login", {{"user_type", 0}, {"third_uid", "d"}},
                 std::string(32, '0'))["code"],
            PublisherServer::BAD_SIGNATURE);
  // A parameter changed after signing breaks the signature too.
  Json params = {{"user_type", 0},
                 {"third_uid", "d"},
                 {"platform", "android"},
                 {"package_name", "com.test"},
                 {"ts", "1750000000"}};
  // Signed with the old ts and then altered. Post is used because Call would put the old ts back.
  const std::string sign = Sign(params);
  params["ts"] = "1750000001";
  params["sign"] = sign;
  const auto changed =
      Post("/pnex/user/login", {{"params", HexOf(XxteaEncrypt(params.dump(), KEY))}});
  // Refusals are encrypted like any other reply, so they have to be decrypted before the code can
  // be read.
  EXPECT_EQ(Json::parse(*XxteaDecrypt(*BytesOfHex(changed->body), KEY))["code"],
            PublisherServer::BAD_SIGNATURE);

  // Each text fails at a later stage: nothing at all, no hex, hex that does not decrypt, and a
  // proper message whose JSON is an array and not an object.
  for (const std::string& rubbish :
       std::vector<std::string>{"", "not hex", "00ff", HexOf(XxteaEncrypt("[1]", KEY))}) {
    const auto result = Post("/pnex/user/login", {{"params", rubbish}});
    ASSERT_TRUE(result);
    EXPECT_EQ(Json::parse(*XxteaDecrypt(*BytesOfHex(result->body), KEY))["code"],
              PublisherServer::UNREADABLE)
        << rubbish;
  }
  // The signature is right this time, but a login without third_uid counts as unreadable too.
  EXPECT_EQ(Call("/pnex/user/login", {{"user_type", 0}})["code"], PublisherServer::UNREADABLE);
}

TEST_F(PublisherServerTest, BindsAnAccountAndSettlesAConflictByForce) {
  const std::string guest = Guest("device-a")["data"]["user_id"];
  const std::string other = Guest("device-b")["data"]["user_id"];
  // Binds the same outside account each time, so a second user who asks for it runs into the
  // first.
  const auto bind = [&](const std::string& user, int force) {
    return Call("/pnex/user/bind", {{"user_type", 9},
                                    {"third_uid", "player-1"},
                                    {"user_id", user},
                                    {"is_force", force},
                                    {"displayName", "Ann"}});
  };

  EXPECT_EQ(bind(guest, 0)["data"]["user_ids"], Json({guest}));
  const Json login = Call("/pnex/user/login", {{"user_type", 9}, {"third_uid", "player-1"}});
  EXPECT_EQ(login["data"]["user_id"], guest);
  EXPECT_EQ(login["data"]["display_name"], "Ann");

  const Json conflict = bind(other, 0);
  // A conflict is not an error code. It shows only in the two ids, the asking user first and the
  // present holder second, and the login below still leads to the holder.
  EXPECT_EQ(conflict["code"], 0);
  EXPECT_EQ(conflict["data"]["user_ids"], Json({other, guest}));
  EXPECT_EQ(
      Call("/pnex/user/login", {{"user_type", 9}, {"third_uid", "player-1"}})["data"]["user_id"],
      guest);

  // Force moves the account to the asking user, and the list shrinks to that one id.
  EXPECT_EQ(bind(other, 1)["data"]["user_ids"], Json({other}));
  EXPECT_EQ(
      Call("/pnex/user/login", {{"user_type", 9}, {"third_uid", "player-1"}})["data"]["user_id"],
      other);
  // Force settles conflicts only; it does not create a user.
  EXPECT_EQ(bind("no such user", 1)["code"], PublisherServer::UNKNOWN_USER);
}

TEST_F(PublisherServerTest, KeepsProfilesAndForgetsADeletedUser) {
  const std::string id = Guest("device-a")["data"]["user_id"];
  EXPECT_EQ(
      Call("/vqt/user/update",
           {{"user_id", id}, {"nickname", "Bo"}, {"email", "b@x"}, {"avatar", "pic"}})["code"],
      0);
  const Json detail = Call("/vqt/user/detail", {{"user_id", id}});
  EXPECT_EQ(detail["data"]["nickname"], "Bo");
  EXPECT_EQ(detail["data"]["uid"], id);

  EXPECT_EQ(Call("/pnex/user/delete", {{"user_id", id}})["code"], 0);
  // Deleting is not repeatable: the second request finds no user and says so.
  EXPECT_EQ(Call("/pnex/user/delete", {{"user_id", id}})["code"], PublisherServer::UNKNOWN_USER);
  EXPECT_EQ(Call("/vqt/user/detail", {{"user_id", id}})["code"], PublisherServer::UNKNOWN_USER);
  const Json fresh = Guest("device-a");
  // The device starts over as a new user, and the deleted id is not given out again.
  EXPECT_NE(fresh["data"]["user_id"], id);
  EXPECT_EQ(fresh["data"]["first_login"], 1);
}

TEST_F(PublisherServerTest, VerifiesAnOrderOnceAndKnowsItAfterwards) {
  // The purchase is entered in the ledger first, since the server judges reported orders against
  // it.
  const StorePurchase bought = ledger->Charge("gem1", "100001", "", 1750000000000);
  // Only the three fields that identify a purchase vary; the rest stay constant, so a different
  // verdict must come from one of them.
  const auto verify = [&](const std::string& order, const std::string& product,
                          const std::string& token) {
    return Call("/pnex/report/iap", {{"price", "0.99"},
                                     {"product_id", product},
                                     {"iap_name", "Gems"},
                                     {"purchase_token", token},
                                     {"order_id", order},
                                     {"currency", "USD"},
                                     {"payment_method", "googleplay"},
                                     {"product_type", "Consumable"},
                                     {"mGameExtraParam", ""}});
  };
  const Json first = verify(bought.orderId, "gem1", bought.purchaseToken);
  EXPECT_EQ(first["code"], 0);
  EXPECT_EQ(first["data"]["illegal_order"], 0);

  Boot();
  const Json again = verify(bought.orderId, "gem1", bought.purchaseToken);
  // The repeat is recognised by a new server, so verified orders are saved. It remains a legal
  // order, and only the code tells it apart from the first report.
  EXPECT_EQ(again["code"], PublisherServer::ORDER_EXISTS);
  EXPECT_EQ(again["data"]["illegal_order"], 0);

  // Each case spoils one field and keeps the other two. Two of them reuse the order id verified
  // above and still get code 0 with illegal_order 1, so a mismatch takes precedence over
  // ORDER_EXISTS.
  for (const auto& [order, product, token] :
       {std::tuple{bought.orderId, "gem6", bought.purchaseToken},
        std::tuple{std::string("GPA.0000-0000-0000-00000"), "gem1", bought.purchaseToken},
        std::tuple{bought.orderId, "gem1", std::string("forged")}}) {
    const Json forged = verify(order, product, token);
    EXPECT_EQ(forged["code"], 0);
    EXPECT_EQ(forged["data"]["illegal_order"], 1) << order << " " << product << " " << token;
  }
  // An order without its id is turned down by code, unlike a forged one, which is answered with
  // code 0 and flagged in the data.
  EXPECT_EQ(verify("", "gem1", bought.purchaseToken)["code"], PublisherServer::INCOMPLETE_ORDER);

  // Checking differs from reporting: an order reported before is still confirmed, with no
  // complaint that it exists.
  const Json check = Call("/pnex/iap/check-order", {{"product_id", "gem1"},
                                                    {"order_id", bought.orderId},
                                                    {"purchase_token", bought.purchaseToken}});
  EXPECT_EQ(check["data"]["illegal_order"], 0);
}

TEST_F(PublisherServerTest, MasksSensitiveWords) {
  const Json dirty = Call("/vqt/user/censor-text", {{"biz_type", 1}, {"text", "Big SHIT hero"}});
  EXPECT_EQ(dirty["data"]["has_sensitive"], true);
  // Each letter of the word becomes one star, four for four, and the text around it keeps its
  // place and case.
  EXPECT_EQ(dirty["data"]["content"], "Big **** hero");
  EXPECT_EQ(Call("/vqt/user/censor-text", {{"text", "Knight"}})["data"]["has_sensitive"], false);
}

TEST_F(PublisherServerTest, MisbehavesOnRequestAndComesBackUp) {
  server->Behave(PublisherServer::Behaviour::Rubbish);
  // Post shows the raw body; Call would have turned it into "undecodable".
  const auto rubbish = Post("/pnex/user/login", {});
  ASSERT_TRUE(rubbish);
  EXPECT_EQ(BytesOfHex(rubbish->body), std::nullopt);

  server->Behave(PublisherServer::Behaviour::Silent);
  EXPECT_FALSE(Post("/pnex/user/login", {}));  // the client gives up first

  server->Behave(PublisherServer::Behaviour::Answering);
  // Copied before the stop, to prove that Start comes back at the same address and clients can
  // keep using it.
  const std::string url = server->url();
  server->Stop();
  // Call gives null when the connection fails, which sets a stopped server apart from one that
  // refuses.
  EXPECT_EQ(Guest("device-a"), nullptr);
  server->Start();
  EXPECT_EQ(server->url(), url);
  EXPECT_EQ(Guest("device-a")["code"], 0);
}

TEST_F(PublisherServerTest, KeepsADamagedFileAsideAndStartsAfresh) {
  Guest("device-a");
  server.reset();
  // Three kinds of damage: text that does not parse, a number out of range, and a value of the
  // wrong type. The last two are valid JSON, so the server must check the content as well.
  const std::pair<const char*, const char*> cases[] = {
      {"{ broken", "is not JSON"},
      {R"({"next_user": -5})", "its next user is -5, below zero"},
      {R"({"next_user": "7"})", "its next user is a JSON string, not a whole number"}};
  int copies = 0;
  for (const auto& [books, complaint] : cases) {
    SCOPED_TRACE(books);
    // From the second round on, this stops the server of the round before, so the file is replaced
    // while none is running.
    server.reset();
    engine::ReplaceFile(folder / "sandbox" / "publisher_server.json", books);
    Boot();
    // Nothing of the damaged books is used: the known device counts as new in each round.
    EXPECT_EQ(Guest("device-a")["data"]["first_login"], 1);
    // ElementsAre with one matcher demands exactly one error per round, naming the damage found.
    EXPECT_THAT(log.Take(engine::LogLevel::Error),
                ElementsAre(AllOf(HasSubstr("damaged"), HasSubstr(complaint))));
    // The copies are numbered from 1 to 3 over the rounds, so a later one does not overwrite an
    // earlier one.
    EXPECT_TRUE(std::filesystem::exists(folder / "sandbox" /
                                        fmt::format("publisher_server.json.damaged-{}", ++copies)));
  }
}

}  // namespace
}  // namespace sandbox
