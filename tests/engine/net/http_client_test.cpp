/*
 * Drives the HTTP client against loopback ports that serve, refuse, stay silent or send raw bytes.
 * `Post` starts a request and returns; its callback runs later from `Poll`, and `Finish`
 * alternates waiting and polling until no request is left, including those that callbacks add.
 * `Exchange` wraps this for one request, so one that fails before it is sent must take the same
 * path as a reply.
 */
#include "engine/net/http_client.h"

#include <atomic>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/storage/file_descriptor.h"
#include "tests/support/log_capture.h"
#include "tests/support/self_signed_server.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace testing;
using httplib::Request;
using httplib::Response;

/// Runs a server on a free loopback port, with one handler for every path.
class Serving {
 public:
  explicit Serving(httplib::Server::Handler handler,
                   std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)), port_(server_->bind_to_any_port("127.0.0.1")) {
    server_->Post(".*", [this, handler](const Request& request, Response& response) {
      ++requests_;
      handler(request, response);
    });
    // `listen_after_bind` blocks until `stop`, hence the thread. Construction waits until the
    // server runs, so that neither a request nor the destructor's `stop` comes too early.
    thread_ = std::jthread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }
  // `stop` makes the thread's call return. The thread is declared last and so is joined first,
  // while the server and the counter still exist.
  ~Serving() { server_->stop(); }

  std::string address() const { return fmt::format("127.0.0.1:{}", port_); }
  std::string url() const { return "http://" + address(); }
  int requests() const { return requests_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  int port_;
  std::atomic<int> requests_ = 0;
  std::jthread thread_;
};

/// A loopback port that refuses connections or, after `Listen`, takes them and never answers.
class DeadPort {
 public:
  // Binds to port 0, for which the system picks a free one, and reads the chosen port back into
  // `address_`. Bound but not listening, the port stays reserved while connections to it are
  // refused.
  DeadPort() {
    auto* address = reinterpret_cast<sockaddr*>(&address_);
    socklen_t size = sizeof address_;
    EXPECT_EQ(bind(socket_.get(), address, size), 0);
    getsockname(socket_.get(), address, &size);
  }

  // The system completes connections to a listening socket by itself, up to the backlog, so a
  // client gets through and then waits for its answer.
  void Listen() { listen(socket_.get(), 8); }
  int descriptor() const { return socket_.get(); }
  std::string url() const { return fmt::format("http://127.0.0.1:{}", ntohs(address_.sin_port)); }

 private:
  FileDescriptor socket_{socket(AF_INET, SOCK_STREAM, 0)};
  sockaddr_in address_{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

/// A loopback server that answers one request with the bytes it is given, and closes.
class RawReply {
 public:
  explicit RawReply(std::string reply) {
    port_.Listen();
    thread_ = std::jthread([this, reply = std::move(reply)] {
      // Blocks until a client connects, and the destructor joins this thread, so a `RawReply`
      // needs one request to end.
      const FileDescriptor connection(accept(port_.descriptor(), nullptr, nullptr));
      std::string request(64 * 1024, '\0');
      // The request is read first, since closing a socket with unread bytes can reset the
      // connection and lose the reply.
      if (recv(connection.get(), request.data(), request.size(), 0) <= 0) return;
      for (std::string_view rest = reply; !rest.empty();) {
        // `send` may take just a part, so the rest goes round again. If the client hangs up on an
        // overlong reply, `MSG_NOSIGNAL` gives an error in place of a signal that would end the
        // process.
        const ssize_t sent = send(connection.get(), rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        rest.remove_prefix(sent);
      }
    });
  }

  std::string url() const { return port_.url(); }

 private:
  DeadPort port_;
  std::jthread thread_;
};

void Echo(const Request& request, Response& response) { response.body = request.body; }

class HttpClientTest : public Test {
 protected:
  void Post(const Tracked& poster, HttpRequest request) {
    client.Post(poster, std::move(request),
                [this](const HttpResponse& response) { responses.push_back(response); });
  }

  void Finish() {
    while (!client.idle()) {
      client.WaitForReplies();
      client.Poll();
    }
  }

  /// Sends one request, and checks that it is answered once and not from within `Post`.
  HttpResponse Exchange(HttpRequest request) {
    responses.clear();
    Post(owner, std::move(request));
    EXPECT_THAT(responses, IsEmpty());
    Finish();
    EXPECT_THAT(responses, SizeIs(1));
    return responses.at(0);
  }

  test::LogCapture log;
  Tracked owner;
  HttpClient client;
  std::vector<HttpResponse> responses;
};

TEST_F(HttpClientTest, CarriesHeadersAndBodiesBothWays) {
  const Serving server([](const Request& request, Response& response) {
    response.body = fmt::format("{} {} {} [{}]", request.path, request.get_header_value("params"),
                                request.get_header_value("Content-Length"), request.body);
  });

  // The `s` suffix keeps the zero byte, where a plain C string would end: three bytes go out, and
  // `Content-Length` must say 3.
  const HttpResponse response = Exchange(
      {.url = server.url() + "/login", .headers = {{"params", "c0ffee"}}, .body = "a\0\xff"s});
  EXPECT_TRUE(response.ok()) << response.error;
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "/login c0ffee 3 [a\0\xff]"s);
  EXPECT_EQ(Exchange({.url = server.url()}).body, "/  0 []");
}

TEST_F(HttpClientTest, ErrorStatusesAndRedirectsAreFailures) {
  const Serving server([](const Request& request, Response& response) {
    response.set_redirect("/elsewhere");
    response.status = std::stoi(request.body);
  });
  for (const int status : {307, 404, 500}) {
    const HttpResponse response = Exchange({.url = server.url(), .body = std::to_string(status)});
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.status, status);
  }
  // A followed 307 would repeat the POST to "/elsewhere", which the catch-all handler would count
  // as a fourth request.
  EXPECT_EQ(server.requests(), 3);
}

TEST_F(HttpClientTest, ARequestThatCannotBeSentFailsLikeAnyOther) {
  const Serving server(Echo);
  const DeadPort closed;
  // A closed port, an unsupported scheme, no host, no scheme, and line breaks in a header's value
  // or name, which could otherwise start a header of their own. The last three name a running
  // server, which must see none of them.
  const HttpRequest requests[] = {
      {.url = closed.url()},
      {.url = "file:///dev/null"},
      {.url = "http://"},
      {.url = server.address()},
      {.url = server.url(), .headers = {{"a", "1\r\nb: 2"}}},
      {.url = server.url(), .headers = {{"a\nb", "2"}}},
  };
  for (const HttpRequest& request : requests) EXPECT_FALSE(Exchange(request).ok()) << request.url;
  EXPECT_EQ(server.requests(), 0);
}

TEST_F(HttpClientTest, AnOverlongReplyIsAFailure) {
  const Serving server([](const Request&, Response& response) {
    response.body.resize(HttpClient::MAX_REPLY_SIZE + 1);
  });
  EXPECT_THAT(Exchange({.url = server.url()}).error, HasSubstr("too long"));
}

TEST_F(HttpClientTest, AReplyWithHeadersTooLongOrCutOffIsAFailureThatSaysSo) {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  // One header line of over a million bytes, then 2000 short ones that add up to about 109,000,
  // then a body that stops after 11 of its 100 promised bytes.
  const struct {
    std::string reply;
    const char* error;
  } cases[] = {
      {ok + "X-Giant: " + std::string(1 << 20, 'a') + "\r\n\r\n",
       "The reply's headers are too long"},
      {ok +
           [] {
             std::string many;
             for (int i = 0; i < 2000; ++i)
               many += fmt::format("X-Many-{}: {}\r\n", i, std::string(40, 'b'));
             return many;
           }() +
           "\r\n",
       "The reply's headers are too long"},
      {ok + "Content-Length: 100\r\n\r\nonly a part", "The reply was cut off before its end"},
  };
  for (const auto& [reply, error] : cases) {
    SCOPED_TRACE(error);
    const RawReply server(reply);
    const HttpResponse response = Exchange({.url = server.url()});
    EXPECT_EQ(response.error, error);
    EXPECT_THAT(response.body, IsEmpty());
  }
}

TEST_F(HttpClientTest, ASilentServerTimesOutAndHoldsNothingUp) {
  DeadPort silent;
  silent.Listen();
  const Serving server(Echo);
  // Still open when the test ends, so the loop below waits for two responses; `Finish` would wait
  // out the hour.
  Post(owner, {.url = silent.url(), .timeout = 1h});
  Post(owner, {.url = silent.url(), .timeout = 50ms});
  Post(owner, {.url = server.url()});

  while (responses.size() < 2) client.Poll();

  EXPECT_THAT(responses, UnorderedElementsAre(Field(&HttpResponse::status, 200),
                                              Field(&HttpResponse::error, HasSubstr("timed out"))));
  EXPECT_FALSE(client.idle());
}

TEST_F(HttpClientTest, ATimeOutFollowsTheClientsClockAndNotTheMachines) {
  DeadPort silent;
  silent.Listen();
  double now = 0;
  // The clock counts in seconds and moves only when the test sets `now`, so 0.05 is just the 50 ms
  // of the time-out.
  HttpClient timed([&now] { return now; });
  std::vector<HttpResponse> answers;
  timed.Post(owner, {.url = silent.url(), .timeout = 50ms},
             [&](const HttpResponse& response) { answers.push_back(response); });

  // Time passes on the machine, which a slow one would take for the time-out.
  std::this_thread::sleep_for(100ms);
  timed.Poll();
  EXPECT_THAT(answers, IsEmpty());
  now = 0.05;
  timed.Poll();
  EXPECT_THAT(answers, ElementsAre(Field(&HttpResponse::error, HasSubstr("timed out"))));
}

TEST_F(HttpClientTest, ARequestEndsWithItsOwner) {
  DeadPort silent;
  silent.Listen();
  std::optional<Tracked> screen(std::in_place);
  Post(*screen, {.url = silent.url(), .timeout = 1h});
  client.Poll();
  // These two end in the same poll, and the first takes the second's owner away.
  client.Post(owner, {}, [&](const HttpResponse&) { screen.reset(); });
  // The owner is still there, because the callback above runs from `Poll` and not from `Post`. It
  // then ends this request and the hour-long one unanswered, which leaves the client idle.
  Post(*screen, {});

  client.Poll();
  client.Poll();

  EXPECT_TRUE(client.idle());
  EXPECT_THAT(responses, IsEmpty());
}

TEST_F(HttpClientTest, ACallbackMayPostAgainAndMayThrow) {
  const Serving server(Echo);
  client.Post(owner, {.url = server.url(), .body = "one"}, [&](const HttpResponse& first) {
    // Posted before the throw, so the second response shows that an exception in a callback
    // neither loses the new request nor stops the client.
    Post(owner, {.url = server.url(), .body = first.body + ", two"});
    throw std::runtime_error("from the callback");
  });
  Finish();

  EXPECT_THAT(responses, ElementsAre(Field(&HttpResponse::body, "one, two")));
  EXPECT_THAT(log.Take(LogLevel::Exception), ElementsAre("from the callback"));
}

TEST_F(HttpClientTest, LoopbackGoesPastTheProxy) {
  const Serving server(Echo);
  const DeadPort proxy;
  // With these unset, `no_proxy` cannot be what keeps the request off the proxy. A request sent
  // there would fail, as its port refuses connections.
  unsetenv("no_proxy");
  unsetenv("NO_PROXY");
  setenv("http_proxy", proxy.url().c_str(), 1);
  EXPECT_TRUE(Exchange({.url = server.url()}).ok());
  unsetenv("http_proxy");
}

TEST_F(HttpClientTest, ASelfSignedCertificateIsRefused) {
  const Serving server(Echo, test::SelfSignedServer());
  EXPECT_THAT(Exchange({.url = "https://" + server.address()}).error, HasSubstr("certificate"));
  // The certificate is refused during the handshake, before the request itself is sent.
  EXPECT_EQ(server.requests(), 0);
}

}  // namespace
}  // namespace engine
