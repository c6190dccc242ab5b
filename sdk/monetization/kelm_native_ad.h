#pragma once

#include <string>

#include "sdk/core/kelm_singleton.h"

namespace Kelm {

/// Native advertisements, which the native layer loads and draws over a part of the screen that
/// the game gives. None load or show while advertisements are removed or the app is in review
/// mode. Main thread only.
class KelmNativeAd : public KelmSingleton<KelmNativeAd> {
 public:
  /// Listens to the native layer's native-advertisement replies.
  void SetNativeCallback();
  void LoadNative();
  bool IsNativeReady();
  void RemoveNative();
  /// Over the screen rectangle of a UI element.
  void ShowNative(const engine::Object& element, const std::string& adPos);
  void OnNativeCallback(const std::string& data);

  /// Load failures since the last load that filled.
  int m_nativeRetryAttempt = 0;
  /// Seconds since the app started at which the last load was asked for.
  float m_naStartLoadTime = 0;

 private:
  /// Whether no native advertisement may load or show now.
  bool Barred();
};

}  // namespace Kelm
