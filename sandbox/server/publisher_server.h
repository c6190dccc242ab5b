#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json_fwd.hpp>

namespace httplib {
class Server;
}

namespace sandbox {

class StoreLedger;

/// What the publisher's server is told when it starts.
struct ServerSetup {
  /// Its users, bindings and orders are kept in `dataDir`/sandbox.
  std::filesystem::path dataDir;
  /// Shared with the SDK: the cipher key of request and reply bodies, and the signing salt.
  std::string xxteaKey;
  std::string secretKey;
  /// The store's books, where it checks that an order was sold as it stands.
  std::shared_ptr<const StoreLedger> ledger;
};

/// The publisher's server, run on this machine: an HTTP server on a free loopback port that answers
/// the SDK's eight requests from its own threads. Each request carries its parameters enciphered in
/// a header and signed; one that can't be read or is wrongly signed is refused. It gives every
/// device and outside account one user id for good, lets an outside account be bound to a user, and
/// verifies each store order once, so that an order it knows already answers 430.
class PublisherServer {
 public:
  /// Reply codes besides 0 (done).
  static constexpr int UNREADABLE = 400;  // the parameters can't be deciphered or lack a field
  static constexpr int BAD_SIGNATURE = 401;
  static constexpr int UNKNOWN_USER = 404;
  static constexpr int ORDER_EXISTS = 430;
  static constexpr int NOT_STORED = 500;  // the data folder refused the change
  static constexpr int INCOMPLETE_ORDER = 900;

  /// How it answers; tests and settings choose, to show what the SDK does when a server misbehaves.
  enum class Behaviour {
    Answering,
    /// Takes each request and never answers it.
    Silent,
    /// Answers each request with text that is no enciphered reply.
    Rubbish,
  };

  /// Starts listening; throws `std::runtime_error` when it can't.
  explicit PublisherServer(ServerSetup setup);
  /// Stops listening and lets go of the requests that it held silent.
  ~PublisherServer();

  PublisherServer(const PublisherServer&) = delete;
  PublisherServer& operator=(const PublisherServer&) = delete;

  /// Like "http://127.0.0.1:40123", without a trailing "/".
  const std::string& url() const { return url_; }

  void Behave(Behaviour behaviour);
  /// Stops listening, as a server that is down; `Start` takes the same port again.
  void Stop();
  void Start();

  /// Requests taken so far, answered or not.
  int requests() const { return requests_; }

  /// The server of this run, or null while none is running. Main thread only.
  static PublisherServer* Running();

 private:
  struct Reply;
  struct Books;

  void Listen();
  std::string Answer(const std::string& path, const std::string& params);
  Reply Dispatch(const std::string& path, const nlohmann::ordered_json& params);

  Reply Login(const nlohmann::ordered_json& params);
  Reply Bind(const nlohmann::ordered_json& params);
  Reply Delete(const nlohmann::ordered_json& params);
  Reply Detail(const nlohmann::ordered_json& params);
  Reply Update(const nlohmann::ordered_json& params);
  Reply Censor(const nlohmann::ordered_json& params);
  Reply VerifyPurchase(const nlohmann::ordered_json& params);
  Reply CheckOrder(const nlohmann::ordered_json& params);

  ServerSetup setup_;
  std::unique_ptr<Books> books_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
  std::string url_;
  std::thread thread_;
  std::atomic<Behaviour> behaviour_ = Behaviour::Answering;
  std::atomic<int> requests_ = 0;
};

}  // namespace sandbox
