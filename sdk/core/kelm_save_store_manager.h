#pragma once

#include <string>
#include <string_view>

#include "sdk/core/kelm_singleton.h"

namespace Kelm {

/// The SDK's texts in the engine's save store, which writes every change at once, under the same
/// prefix as its preferences.
class KelmSaveStoreManager : public KelmSingleton<KelmSaveStoreManager> {
 public:
  /// Logs, and keeps the old text, when the disk refuses the change.
  void SaveSimpleData(std::string_view key, std::string_view text);
  std::string LoadSimpleData(std::string_view key, std::string_view defaultValue = {});
};

}  // namespace Kelm
