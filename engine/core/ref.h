#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Tracked;

namespace detail {

/// Names one slot of the handle table. Slot 0 stays empty, so a default handle is null.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
};

struct Slot {
  Tracked* target = nullptr;
  uint32_t generation = 0;
};

// The table outlives each run of the engine, so a handle left over from one is null in the next.
inline constinit Slot* slots = nullptr;

inline Tracked* Resolve(Handle handle) {
  if (handle.index == 0) return nullptr;
  const Slot& slot = slots[handle.index];
  return slot.generation == handle.generation ? slot.target : nullptr;
}

[[noreturn]] void ThrowNullRef();

}  // namespace detail

/// Base of everything that a `Ref` can point to, and so of everything that can own a tween, a task,
/// a delayed call or a request. Main thread only.
class Tracked {
 public:
  Tracked() { Renew(); }
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() { Revoke(); }

  /// False once this has been destroyed, even though its memory lasts to the end of the frame.
  bool alive() const { return handle_.index != 0; }

  /// Whether what this owns goes on while the app is paused.
  virtual bool ignoresPause() const { return false; }

 protected:
  /// Turns every `Ref` to this null.
  void Revoke();
  /// Takes a new identity, for an object that a pool hands out again.
  void Renew();

 private:
  template <class T>
  friend class Ref;

  detail::Handle handle_;
};

/// A handle that reads as null once its target is gone. Following a null one throws
/// `std::logic_error`. Any thread may copy one; only the main thread may read it.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& target) : handle_(static_cast<const Tracked&>(target).handle_) {}
  Ref(T* target) : Ref(target ? Ref(*target) : Ref()) {}
  template <class U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : handle_(other.handle_) {}

  T* get() const { return static_cast<T*>(detail::Resolve(handle_)); }
  explicit operator bool() const { return detail::Resolve(handle_) != nullptr; }

  T& operator*() const {
    T* target = get();
    if (!target) detail::ThrowNullRef();
    return *target;
  }
  T* operator->() const { return &**this; }

  friend bool operator==(const Ref& a, const Ref& b) {
    return detail::Resolve(a.handle_) == detail::Resolve(b.handle_);
  }

 private:
  template <class U>
  friend class Ref;

  detail::Handle handle_;
};

/// Wraps a callback so that it does nothing once `owner` is gone.
template <class F>
auto OwnedBy(const Tracked& owner, F callback) {
  return [owner = Ref(owner), callback = std::move(callback)](auto&&... args) mutable {
    if (owner) callback(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace engine
