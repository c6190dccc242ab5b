#include "sdk/core/kelm_sensitive.h"

#include <nlohmann/json.hpp>

#include "sdk/core/kelm_server.h"

namespace Kelm {

void KelmSensitive::CheckSensitiveWords(const std::string& text, SensitiveType type,
                                        std::function<void(bool clean, std::string text)> callback,
                                        SensitiveAppType appType) {
  if (text.empty()) return;
  const KelmServer::Parameters parameters = {{"biz_type", static_cast<int>(type)},
                                             {"text", text},
                                             {"app_type", static_cast<int>(appType)}};
  KelmServer::Instance().CheckSensitiveWords(
      parameters, [text, callback = std::move(callback)](
                      int code, const std::string&, const KelmServer::SensitiveDataInfo& data) {
        if (code == 0 && data.has_sensitive) return callback(false, data.content);
        callback(true, text);
      });
}

}  // namespace Kelm
