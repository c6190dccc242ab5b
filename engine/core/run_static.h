#pragma once

#include <functional>
#include <memory>

namespace engine {

namespace detail {
void AtEndOfRun(std::function<void()> reset);
void ResetRunStatics();
}  // namespace detail

/// A static variable that lasts for one run of the engine, so that a test can boot the app again in
/// the same process. Its value is made at first use and destroyed after the last object, newest
/// first. Main thread only.
template <class T>
class RunStatic {
 public:
  T& operator*() {
    if (!value_) {
      value_ = std::make_unique<T>();
      detail::AtEndOfRun([this] { value_.reset(); });
    }
    return *value_;
  }
  T* operator->() { return &**this; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace engine
