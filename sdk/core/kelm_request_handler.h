#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace Kelm {

/// Carries the server client's requests over the engine's HTTP client, so that no frame waits for
/// a server. Its object lasts for the whole run, and a request ends with it.
class KelmRequestHandler : public engine::Component {
 public:
  using Headers = std::vector<std::pair<std::string, std::string>>;
  using Callback = std::function<void(int code, std::string text)>;

  /// For the whole exchange.
  static constexpr int TIMEOUT_SECONDS = 15;

  /// The live handler: one already held, else one found in the scenes, else a new one.
  static KelmRequestHandler& Instance();

  /// POSTs `body` (none when empty) to `url` with the headers; "Content-Type" is
  /// "application/json" unless they name another. `callback` runs once, on a later frame: with 0
  /// and the reply's text, or with -1 and why the request failed. Addresses other than https, and
  /// http to this machine, are refused.
  void SendPostRequest(const std::string& url, const std::string& body, const Headers& headers,
                       Callback callback);

 protected:
  void OnCreated() override;
};

}  // namespace Kelm
