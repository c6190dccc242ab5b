/*
 * Sends the SDK's POST requests through the engine's HTTP client and reports each outcome as a
 * code and a text. Instance and OnCreated share the _instance reference, so a handler placed in a
 * scene and one made on demand come down to a single live object. SendPostRequest checks the
 * address, merges the headers and hands the request over, tied to this component.
 */
#include "sdk/core/kelm_request_handler.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <strings.h>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/run_static.h"
#include "engine/flow/main_thread.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"

namespace Kelm {
namespace {

engine::RunStatic<engine::Ref<KelmRequestHandler>> _instance;

bool StartsWith(const std::string& text, const char* prefix) {
  return strncasecmp(text.c_str(), prefix, strlen(prefix)) == 0;
}

/// Requests leave the machine only over https, whose certificate the HTTP client checks.
bool Allowed(const std::string& url) {
  return StartsWith(url, "https://") || (StartsWith(url, "http://") && engine::IsLoopbackUrl(url));
}

}  // namespace

KelmRequestHandler& KelmRequestHandler::Instance() {
  engine::Ref<KelmRequestHandler>& instance = *_instance;
  if (!instance) {
    if (KelmRequestHandler* found = engine::Scenes::FindComponent<KelmRequestHandler>()) {
      instance = *found;
    } else {
      engine::Object& holder = engine::Scenes::AddRoot("KelmRequestHandler");
      holder.KeepAcrossScenes();
      instance = holder.Add<KelmRequestHandler>();
    }
  }
  return *instance;
}

// The first handler created claims the reference. A later one destroys its whole object and
// returns before it is kept across scenes; one that Instance has already stored passes both tests.
void KelmRequestHandler::OnCreated() {
  engine::Ref<KelmRequestHandler>& instance = *_instance;
  if (!instance) {
    instance = *this;
  } else if (&*instance != this) {
    object().Destroy();
    return;
  }
  object().KeepAcrossScenes();
}

void KelmRequestHandler::SendPostRequest(const std::string& url, const std::string& body,
                                         const Headers& headers, Callback callback) {
  if (!Allowed(url)) {
    static constexpr const char* REFUSED =
        "The server's address must be https, or http to this machine";
    engine::Log::Error("A request to the publisher's server was refused: {}", REFUSED);
    // The refusal is posted rather than called directly, so the callback doesn't run inside
    // SendPostRequest and callers meet the same order as with a real reply.
    engine::MainThread::Post(*this, [callback = std::move(callback)] { callback(-1, REFUSED); });
    return;
  }
  engine::HttpRequest request{.url = url,
                              .headers = {{"Content-Type", "application/json"}},
                              .body = body,
                              .timeout = std::chrono::seconds(TIMEOUT_SECONDS)};
  for (const auto& [name, value] : headers) {
    // Names are compared without regard to case, so "content-type" replaces the default's value
    // instead of adding a second header. If the caller repeats a name, the last value wins.
    auto same = std::ranges::find_if(request.headers, [&](const auto& header) {
      return strcasecmp(header.first.c_str(), name.c_str()) == 0;
    });
    if (same != request.headers.end()) {
      same->second = value;
    } else {
      request.headers.emplace_back(name, value);
    }
  }
  engine::Application::http().Post(
      *this, std::move(request),
      [callback = std::move(callback)](const engine::HttpResponse& reply) {
        if (reply.ok()) return callback(0, reply.body);
        // A failed reply passes on its error text, not its body, and the fixed text stands in when
        // there is none.
        callback(-1, reply.error.empty() ? "request fail, result = ConnectionError" : reply.error);
      });
}

}  // namespace Kelm
