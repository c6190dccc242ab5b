#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine {

/// A list of listeners, each of which ends with its owner. `Emit` calls those that were there when
/// it began, in the order they were added.
template <class... Args>
class Signal {
 public:
  void Add(const Tracked& owner, std::function<void(Args...)> callback) {
    auto grown = listeners_ ? std::make_shared<List>(*listeners_) : std::make_shared<List>();
    std::erase_if(*grown, [](const Listener& listener) { return !listener.owner; });
    grown->push_back({owner, std::move(callback)});
    listeners_ = std::move(grown);
  }

  void Emit(Args... args) const {
    const std::shared_ptr<const List> listeners = listeners_;
    if (!listeners) return;
    for (const Listener& listener : *listeners) {
      if (listener.owner) Guarded([&] { listener.callback(args...); });
    }
  }

 private:
  struct Listener {
    Ref<const Tracked> owner;
    std::function<void(Args...)> callback;
  };
  using List = std::vector<Listener>;

  // Replaced and never changed, so that a listener may add another while it is being called.
  std::shared_ptr<const List> listeners_;
};

}  // namespace engine
