#include "engine/net/http_client.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include <curl/curl.h>
#include <fmt/core.h>

#include "engine/core/log.h"
#include "engine/net/url.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view LINE_ENDS = "\r\n\0"sv;

/// The headers of every reply together, redirections and all, which no server of ours comes near.
constexpr size_t MAX_HEADERS_SIZE = 64 << 10;

/// Throws `std::runtime_error` when the header could pass for another, or for several.
std::string HeaderLine(std::string_view name, std::string_view value) {
  if (name.empty() || name.find_first_of(":; \t") != name.npos ||
      name.find_first_of(LINE_ENDS) != name.npos || value.find_first_of(LINE_ENDS) != value.npos) {
    throw std::runtime_error("A header of the request is malformed");
  }
  // To curl, "Name:" means that the header is to be left out.
  return value.empty() ? fmt::format("{};", name) : fmt::format("{}: {}", name, value);
}

/// One exchange with a server, which runs on a multi handle for as long as this exists.
class Transfer {
 public:
  /// Throws `std::runtime_error` when the request can't be sent.
  Transfer(CURLM* multi, HttpRequest request) : multi_(multi), body_(std::move(request.body)) {
    SetDestination(request.url);
    SetContent(request);
    Set(CURLOPT_NOSIGNAL, 1L);
    // Or else ending a transfer would wait for a name look-up that is still under way.
    Set(CURLOPT_QUICK_EXIT, 1L);
    // curl sends a request a second time when a connection that it had kept turns out to be dead.
    Set(CURLOPT_FORBID_REUSE, 1L);
    Set(CURLOPT_ERRORBUFFER, error_.data());
    Set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader);
    Set(CURLOPT_HEADERDATA, this);
    if (const CURLMcode code = curl_multi_add_handle(multi_, handle())) {
      throw std::runtime_error(curl_multi_strerror(code));
    }
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() { curl_multi_remove_handle(multi_, handle()); }

  CURL* handle() const { return easy_.get(); }

  HttpResponse TakeResponse(CURLcode result) {
    // curl keeps a header line in a buffer of bounded size, and says that memory ran out when a
    // line fills it: before the body, that is what the error means.
    const bool giantHeader = result == CURLE_OUT_OF_MEMORY && reply_.empty();
    if (headersTooLong_ || giantHeader) return {.error = "The reply's headers are too long"};
    if (result == CURLE_WRITE_ERROR) return {.error = "The reply is too long"};
    // curl's own words for these name neither the reply nor what was wrong with it.
    if (result == CURLE_PARTIAL_FILE) return {.error = "The reply was cut off before its end"};
    if (result != CURLE_OK)
      return {.error = error_[0] ? error_.data() : curl_easy_strerror(result)};
    long status = 0;
    curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
    return {.status = static_cast<int>(status),
            .body = std::move(reply_),
            .error = status / 100 == 2 ? "" : fmt::format("HTTP status {}", status)};
  }

 private:
  template <class T>
  void Set(CURLoption option, T value) {
    if (const CURLcode code = curl_easy_setopt(handle(), option, value)) {
      throw std::runtime_error(curl_easy_strerror(code));
    }
  }

  void SetDestination(const std::string& url) {
    // Without a scheme curl would guess plain http.
    if (!curl_strnequal(url.c_str(), "http://", 7) && !curl_strnequal(url.c_str(), "https://", 8)) {
      throw std::runtime_error("The address is neither http nor https");
    }
    Set(CURLOPT_URL, url.c_str());
    if (IsLoopbackUrl(url)) Set(CURLOPT_PROXY, "");

    // The system's folder of authorities is read one certificate at a time, as needed. Its bundle
    // holds the same ones, and parsing that whole takes several frames.
    char* authorities = nullptr;
    curl_easy_getinfo(handle(), CURLINFO_CAPATH, &authorities);
    if (authorities) Set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
  }

  void SetContent(const HttpRequest& request) {
    AddHeader("Expect:");  // Send a long body without first asking for leave.
    for (const auto& [name, value] : request.headers) AddHeader(HeaderLine(name, value));
    Set(CURLOPT_HTTPHEADER, headers_.get());
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    Set(CURLOPT_POSTFIELDS, body_.c_str());
  }

  void AddHeader(const std::string& line) {
    curl_slist* first = curl_slist_append(headers_.get(), line.c_str());
    if (!first) throw std::bad_alloc();
    if (!headers_) headers_.reset(first);
  }

  static size_t Receive(char* bytes, size_t, size_t count, void* transfer) noexcept {
    std::string& reply = static_cast<Transfer*>(transfer)->reply_;
    if (reply.size() + count > HttpClient::MAX_REPLY_SIZE) return CURL_WRITEFUNC_ERROR;
    reply.append(bytes, count);
    return count;
  }

  /// curl keeps the headers itself, and would run out of memory before it gave up on them.
  static size_t ReceiveHeader(char*, size_t, size_t count, void* data) noexcept {
    auto& transfer = *static_cast<Transfer*>(data);
    transfer.headerBytes_ += count;
    if (transfer.headerBytes_ <= MAX_HEADERS_SIZE) return count;
    transfer.headersTooLong_ = true;
    return CURL_WRITEFUNC_ERROR;
  }

  CURLM* multi_;
  size_t headerBytes_ = 0;
  bool headersTooLong_ = false;
  std::string body_;
  std::string reply_;
  std::array<char, CURL_ERROR_SIZE> error_{};
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers_{nullptr,
                                                                       curl_slist_free_all};
  // Last, since it points into the others.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_{curl_easy_init(), curl_easy_cleanup};
};

}  // namespace

/// curl's multi handle. Making the first one starts curl.
class HttpClient::Multi {
 public:
  Multi() {
    // Never undone: an abandoned name look-up may outlive every client.
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started == CURLE_OK) handle_.reset(curl_multi_init());
    if (!handle_) throw std::runtime_error("curl could not be started");
  }

  CURLM* handle() const { return handle_.get(); }

 private:
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> handle_{nullptr, curl_multi_cleanup};
};

/// A request from `Post` to its callback.
struct HttpClient::Pending {
  Ref<const Tracked> owner;
  Callback callback;
  std::chrono::milliseconds timeout{};
  /// On the client's clock.
  double deadline = 0;
  std::optional<Transfer> transfer;
  HttpResponse response;
};

HttpClient::HttpClient(std::function<double()> clock) : clock_(std::move(clock)) {
  if (!clock_) {
    clock_ = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
  }
}

HttpClient::~HttpClient() = default;

void HttpClient::Post(const Tracked& owner, HttpRequest request, Callback callback) {
  auto pending = std::make_unique<Pending>();
  pending->owner = owner;
  pending->callback = std::move(callback);
  pending->timeout = request.timeout;
  pending->deadline = clock_() + std::chrono::duration<double>(request.timeout).count();
  try {
    if (!multi_) multi_ = std::make_unique<Multi>();
    pending->transfer.emplace(multi_->handle(), std::move(request));
    running_.push_back(std::move(pending));
  } catch (const std::runtime_error& error) {
    pending->response.error = error.what();
    ended_.push_back(std::move(pending));
  }
}

void HttpClient::Poll() {
  if (!running_.empty()) Advance();
  // A callback may post again, or destroy the owner of a later one.
  for (const auto& pending : std::exchange(ended_, {})) {
    if (pending->owner) Guarded([&] { pending->callback(pending->response); });
  }
}

void HttpClient::WaitForReplies(std::chrono::milliseconds longest) {
  using std::chrono::steady_clock;
  constexpr auto LONGEST_NAP = std::chrono::seconds(1);
  const steady_clock::time_point until = steady_clock::now() + longest;
  while (!running_.empty()) {
    Advance();
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - steady_clock::now());
    if (running_.empty() || left.count() <= 0) break;
    curl_multi_poll(
        multi_->handle(), nullptr, 0,
        static_cast<int>(std::min<std::chrono::milliseconds>(left, LONGEST_NAP).count()), nullptr);
  }
}

void HttpClient::Advance() {
  const auto end = [this](std::unique_ptr<Pending>& pending) {
    pending->transfer.reset();
    ended_.push_back(std::move(pending));
  };
  for (auto& pending : running_) {
    if (!pending->owner) end(pending);
  }

  int unused = 0;
  curl_multi_perform(multi_->handle(), &unused);
  while (const CURLMsg* done = curl_multi_info_read(multi_->handle(), &unused)) {
    auto& pending = *std::ranges::find_if(running_, [&](const auto& candidate) {
      return candidate && candidate->transfer->handle() == done->easy_handle;
    });
    pending->response = pending->transfer->TakeResponse(done->data.result);
    end(pending);
  }
  const double now = clock_();
  for (auto& pending : running_) {
    if (pending && now >= pending->deadline) {
      pending->response = {
          .error = fmt::format("The request timed out after {} ms", pending->timeout.count())};
      end(pending);
    }
  }
  std::erase(running_, nullptr);
}

}  // namespace engine
