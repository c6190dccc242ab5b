#pragma once

#include <functional>
#include <string>

#include "sdk/core/kelm_sensitive_types.h"
#include "sdk/core/kelm_singleton.h"

namespace Kelm {

/// Asks the publisher's server whether a text that players will see holds offensive words. It
/// fails open: when the server can't tell, the text counts as clean.
class KelmSensitive : public KelmSingleton<KelmSensitive> {
 public:
  /// `callback(clean, text)` runs once, on a later frame: `text` is the server's version when it
  /// found a word, else the text that was checked. An empty text sends nothing and calls nothing.
  void CheckSensitiveWords(const std::string& text, SensitiveType type,
                           std::function<void(bool clean, std::string text)> callback,
                           SensitiveAppType appType = SensitiveAppType::app);
};

}  // namespace Kelm
