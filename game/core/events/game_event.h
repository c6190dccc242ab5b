#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Object;
}

namespace game {

/// A parameterless listener of a game event that knows whose it is: two made separately from the
/// same object and operation are equal, which is how an owner takes back what it added. The
/// operation of an owner that has since been destroyed is not called.
class EventListener {
 public:
  /// A free function.
  EventListener(void (*function)()) : function_(function), invoke_(&CallFunction) {}

  /// An operation of an object: `EventListener::Of<&ResourceBar::Refresh>(*this)`.
  template <auto Operation, class T>
  requires std::invocable<decltype(Operation), T&>
  static EventListener Of(T& owner) {
    EventListener listener;
    listener.owner_ = const_cast<std::remove_const_t<T>*>(&owner);
    listener.operation_ = &OPERATION_KEY<Operation>;
    listener.invoke_ = [](const EventListener& self) {
      std::invoke(Operation, *static_cast<T*>(self.owner_));
    };
    if constexpr (std::derived_from<T, engine::Tracked>) {
      listener.tracked_ = owner;
      listener.tracksOwner_ = true;
    }
    return listener;
  }

  /// Runs it, unless it belongs to an object that is gone.
  void operator()() const {
    if (tracksOwner_ && !tracked_) return;
    invoke_(*this);
  }

  friend bool operator==(const EventListener& a, const EventListener& b) {
    return a.owner_ == b.owner_ && a.operation_ == b.operation_ && a.function_ == b.function_;
  }

 private:
  // One object per operation, whose address stands for that operation.
  template <auto Operation>
  static constexpr char OPERATION_KEY = 0;

  EventListener() = default;
  static void CallFunction(const EventListener& self) { self.function_(); }

  void* owner_ = nullptr;
  const void* operation_ = nullptr;
  void (*function_)() = nullptr;
  void (*invoke_)(const EventListener&) = nullptr;
  engine::Ref<const engine::Tracked> tracked_;
  bool tracksOwner_ = false;
};

/// The game's event bus: the profile and the application frame announce that something changed
/// (gold, gems, a hero level, the music setting), and the screens that show it listen. An event is
/// a bare id; a listener reads the new state from the profile or the setting. Main thread only.
class GameEvent {
 public:
  static constexpr int GOLD = 1;
  static constexpr int GEM = 2;
  static constexpr int MEAT = 3;
  static constexpr int ENERGY = 4;
  static constexpr int HERO_LEVEL_UP = 10;
  static constexpr int HERO_STAR_UP = 11;
  static constexpr int CHEST_BOUGHT = 12;
  static constexpr int EQUIP_CHANGED = 13;
  static constexpr int AD_REMOVED = 14;
  static constexpr int STARTER_PACK_BOUGHT = 15;
  static constexpr int MUSIC_CHANGED = 1000;

  /// Remembers the listeners that `On` tied to its object, and takes them off the bus when the
  /// object, or this component alone, is removed.
  class GameEventHandle : public engine::Component {
   public:
    ~GameEventHandle() override;
    void AddEvent(int eventID, EventListener listener);

   protected:
    void OnRemoved() override;

   private:
    friend class GameEvent;
    void Unsubscribe();

    std::vector<std::pair<int, EventListener>> listeners_;
  };

  /// Adds `listener` to the id's listeners. With a `target`, the listener also leaves when the
  /// target is removed.
  static void On(int eventID, EventListener listener, engine::Object* target = nullptr);
  /// Removes the latest listener of the id that equals `listener`, if there is one.
  static void Off(int eventID, const EventListener& listener);
  /// Removes every listener that `On` tied to `target`.
  static void Off(engine::Object& target);
  /// Calls the id's listeners as they were when it began, in the order they were added. A listener
  /// that throws ends the dispatch, and the exception reaches the caller.
  static void Dispatch(int eventID);

  static bool HasListeners(int eventID);
};

}  // namespace game
