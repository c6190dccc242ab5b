/*
 * Runs an HTTP server whose POST bodies stay unread: the parameters come in the "params" header as
 * hexadecimal text. Answer deciphers and parses them, checks the signature, lets Dispatch choose a
 * handler by path, and enciphers the handler's reply in the same way. Start binds the port and
 * Listen installs the handler and the listening thread; Stop undoes both and can be followed by
 * another Start. Behave changes how requests are met while the server runs, and shares a mutex and
 * a condition variable with the requests that are held silent.
 */
#include "sandbox/server/publisher_server.h"

#include <stdexcept>
#include <utility>

#include <httplib.h>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/run_static.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/storage/files.h"
#include "sandbox/server/publisher_server_books.h"
#include "sandbox/server/xxtea.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

// Set only after a successful start, and cleared by a server only if it still points to that
// server, so that destroying an older one doesn't hide a newer one.
engine::RunStatic<PublisherServer*> running;

/// The parameters that the signature covers, each after its label, in this order.
constexpr std::pair<const char*, const char*> SIGNED[] = {
    {"platform=", "platform"},
    {"packagename=", "package_name"},
    {"channel=", "channel"},
    {"appversion=", "app_version"},
    {"appversioncode=", "app_version_code"},
    {"language=", "language"},
    {"ip=", "ip"},
    {"ts=", "ts"},
};

/// The digest is taken over ASCII: every other character counts as one "?" per UTF-16 unit.
std::string Asciified(std::string_view text) {
  std::string ascii;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      ascii += c;
    } else if (byte >= 0xF0) {
      ascii += "??";
    } else if (byte >= 0xC0) {
      ascii += '?';
    }
  }
  return ascii;
}

// The spelling goes into the digest, so it has to match the signer's exactly, capitals of "True"
// and "False" included. Numbers are written as in JSON, and null counts as empty text.
std::string TextOf(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_null()) return "";
  return value.dump();
}

// Goes through all bytes rather than stopping at the first difference, so the time taken doesn't
// tell where two texts of equal length part.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

// Each label is added even when its parameter is missing. With the key "k" and only platform "a",
// the text begins "kplatform=apackagename=channel=". Changing the order or a label changes every
// signature.
std::string ExpectedSignature(const Json& params, std::string_view secretKey) {
  std::string text(secretKey);
  for (const auto& [label, key] : SIGNED) {
    text += label;
    if (const auto value = params.find(key); value != params.end()) text += TextOf(*value);
  }
  return engine::ToHex(engine::Md5(Asciified(text)));
}

PublisherServer::PublisherServer(ServerSetup setup)
    : setup_(std::move(setup)),
      books_(std::make_unique<Books>(setup_.dataDir / "sandbox" / "publisher_server.json")) {
  if (!setup_.ledger)
    throw std::invalid_argument("The publisher's server needs the store's ledger");
  // Comes after the ledger check, so that a refused setup leaves no thread behind.
  Start();
  *running = this;
}

PublisherServer::~PublisherServer() {
  Stop();
  if (*running == this) *running = nullptr;
}

PublisherServer* PublisherServer::Running() { return *running; }

void PublisherServer::Behave(Behaviour behaviour) {
  {
    // The value is atomic, yet it changes under the mutex: otherwise a held request could test it
    // just before the change, go to sleep just after the notification, and miss it.
    const std::scoped_lock lock(books_->silenceMutex);
    behaviour_ = behaviour;
  }
  books_->silenceEnds.notify_all();
}

void PublisherServer::Start() {
  // `http_` doubles as the mark of a running server, so a second Start does nothing.
  if (http_) return;
  http_ = std::make_unique<httplib::Server>();
  // One request at a time, in the order in which they came: requests that one frame sent together,
  // or that a silence held, then change the books in the same order in every run.
  http_->new_task_queue = [] { return new httplib::ThreadPool(1); };
  // Left true by an earlier Stop, it would make a silent server answer 503 at once instead of
  // holding requests. No lock is needed, because Stop has joined the old listening thread.
  books_->stopping = false;
  // A restart takes the port again, so that the address that the SDK holds stays good.
  const int port = port_ ? (http_->bind_to_port("127.0.0.1", port_) ? port_ : -1)
                         : http_->bind_to_any_port("127.0.0.1");
  if (port < 0) {
    // Without the reset, the next Start would take the failed server for a running one and return
    // early.
    http_.reset();
    throw std::runtime_error("The publisher's server found no free loopback port");
  }
  port_ = port;
  url_ = "http://127.0.0.1:" + std::to_string(port_);
  Listen();
}

void PublisherServer::Listen() {
  // The pattern takes every path, so an unknown one also gets an enciphered reply, from Dispatch.
  http_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
    ++requests_;
    if (behaviour_ == Behaviour::Silent) {
      std::unique_lock lock(books_->silenceMutex);
      books_->silenceEnds.wait(
          lock, [this] { return books_->stopping || behaviour_ != Behaviour::Silent; });
      // Stop also ends the wait. The request gets a bare 503 so that its worker can finish.
      if (books_->stopping) {
        response.status = 503;
        return;
      }
    }
    // The behaviour is read again after the wait: a request held silent and then released by a
    // change to Rubbish gets the rubbish.
    if (behaviour_ == Behaviour::Rubbish) {
      response.set_content("<html>Service temporarily overloaded</html>", "text/html");
      return;
    }
    response.set_content(Answer(request.path, request.get_header_value("params")), "text/plain");
  });
  // Listening blocks, so it has a thread of its own. The bare pointer stays valid because Stop
  // joins this thread before it resets `http_`.
  thread_ = std::thread([server = http_.get()] { server->listen_after_bind(); });
  while (!http_->is_running() && thread_.joinable()) std::this_thread::yield();
}

void PublisherServer::Stop() {
  if (!http_) return;
  {
    const std::scoped_lock lock(books_->silenceMutex);
    // Held requests must be woken before the join: the listening thread waits for its worker,
    // which would otherwise sleep on, and Stop would never return.
    books_->stopping = true;
  }
  books_->silenceEnds.notify_all();
  http_->stop();
  thread_.join();
  http_.reset();
}

std::string PublisherServer::Answer(const std::string& path, const std::string& params) {
  Reply reply;
  // Each failed step leaves an empty value that the next one passes along, so bad hexadecimal, a
  // failed deciphering and text that isn't a JSON object all end in the same UNREADABLE reply.
  const std::optional<std::string> bytes = BytesOfHex(params);
  const std::optional<std::string> text =
      bytes ? XxteaDecrypt(*bytes, setup_.xxteaKey) : std::nullopt;
  const Json parsed = text ? engine::TryParseJson(*text) : Json();
  if (!parsed.is_object()) {
    reply = {UNREADABLE, "The request's parameters can't be read"};
  } else if (const auto sign = parsed.find("sign");
             sign == parsed.end() || !sign->is_string() ||
             !SameText(sign->get_ref<const std::string&>(),
                       ExpectedSignature(parsed, setup_.secretKey))) {
    reply = {BAD_SIGNATURE, "The request's signature is wrong"};
  } else {
    try {
      // Handlers may read fields without checking their types, since a wrong type throws a JSON
      // exception that becomes a reply here.
      reply = Dispatch(path, parsed);
    } catch (const Json::exception&) {
      reply = {UNREADABLE, "A parameter of the request has the wrong kind"};
    } catch (const std::runtime_error& error) {
      engine::Log::Error("The publisher's server could not store a change: {}", error.what());
      reply = {NOT_STORED, "The server could not store the change"};
    }
  }
  const Json json = {{"code", reply.code}, {"msg", reply.msg}, {"data", reply.data}};
  return HexOf(
      XxteaEncrypt(json.dump(-1, ' ', true, Json::error_handler_t::replace), setup_.xxteaKey));
}

PublisherServer::Reply PublisherServer::Dispatch(const std::string& path, const Json& params) {
  using Handler = Reply (PublisherServer::*)(const Json&);
  static constexpr std::pair<std::string_view, Handler> PATHS[] = {
      {"/pnex/user/login", &PublisherServer::Login},
      {"/pnex/user/bind", &PublisherServer::Bind},
      {"/pnex/user/delete", &PublisherServer::Delete},
      {"/vqt/user/detail", &PublisherServer::Detail},
      {"/vqt/user/update", &PublisherServer::Update},
      {"/vqt/user/censor-text", &PublisherServer::Censor},
      {"/pnex/report/iap", &PublisherServer::VerifyPurchase},
      {"/pnex/iap/check-order", &PublisherServer::CheckOrder},
  };
  // Paths must match exactly; a trailing "/" already makes a path unknown.
  for (const auto& [known, handler] : PATHS) {
    if (path == known) return (this->*handler)(params);
  }
  return {UNREADABLE, "There is no such request"};
}

}  // namespace sandbox
