#pragma once

#include <stdexcept>

namespace engine {

/// Base of the parts of the engine that code reaches without a pointer. The `Engine` owns the one
/// instance of each for the length of a run.
template <class T>
class Service {
 public:
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  static T& Current() {
    if (!current_) throw std::logic_error("the engine is not running");
    return static_cast<T&>(*current_);
  }

 protected:
  Service() {
    if (current_) throw std::logic_error("the engine is already running");
    current_ = this;
  }
  ~Service() { current_ = nullptr; }

 private:
  static inline Service* current_ = nullptr;
};

}  // namespace engine
