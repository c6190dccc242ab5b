#pragma once

#include <functional>

#include "engine/scene/object.h"

namespace game {

/// The chest that opens over the battlefield after a won wave; the wave's coins fly out of it.
class CoinChest : public engine::Component {
 public:
  static constexpr const char* RIG = "Assets/Res/Rigs/CoinChest.json";

  /// Builds the chest, hidden, into an empty object.
  static CoinChest& Build(engine::Object& chest);

  std::function<void()> onOpen;

  void Show(std::function<void()> callback);
  /// The animation's event when the chest is fully open: `onOpen` at most once per `Show`.
  void FullOpen();
  /// The animation's last event.
  void Hide();

 protected:
  void OnCreated() override;
};

}  // namespace game
