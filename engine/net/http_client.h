#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  /// For the whole exchange, from looking up the host to the last byte of the reply, on the
  /// client's clock.
  std::chrono::milliseconds timeout = std::chrono::seconds(15);
};

struct HttpResponse {
  /// 0 unless a whole reply arrived.
  int status = 0;
  std::string body;
  /// Why the request failed. Any status but 2xx is a failure too.
  std::string error;

  bool ok() const { return error.empty(); }
};

/// Sends requests without ever blocking a frame. It speaks only http and https, checks certificates
/// and host names, and follows no redirect. Main thread only.
class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  /// A longer reply is a failure.
  static constexpr size_t MAX_REPLY_SIZE = 4 << 20;

  /// The clock gives seconds, by which time-outs are measured; by default the steady clock. The
  /// app's is its own time, which is the steady clock's except on a test's fixed frames: there a
  /// silent server times out after as many frames on a busy machine as on an idle one.
  explicit HttpClient(std::function<double()> clock = {});
  /// Drops the requests that are under way, without calling back.
  ~HttpClient();

  /// Starts a request. Whatever becomes of it, `callback` runs once, from a later `Poll`; but if
  /// `owner` is gone by then, the request is dropped.
  void Post(const Tracked& owner, HttpRequest request, Callback callback);

  /// Moves the requests along and runs the callbacks of those that have ended.
  void Poll();

  /// True when no request is waiting for its callback.
  bool idle() const { return running_.empty() && ended_.empty(); }

  /// Blocks until every request has its reply or its failure, which the next `Poll` delivers, or
  /// until `longest` has passed: a request can wait on the client's clock, which stands still
  /// meanwhile. For tests, whose frames would otherwise outrun the server.
  void WaitForReplies(std::chrono::milliseconds longest = std::chrono::seconds(30));

 private:
  class Multi;
  struct Pending;

  void Advance();

  std::function<double()> clock_;
  std::unique_ptr<Multi> multi_;
  std::vector<std::unique_ptr<Pending>> running_;
  std::vector<std::unique_ptr<Pending>> ended_;
};

}  // namespace engine
