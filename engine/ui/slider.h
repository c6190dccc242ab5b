#pragma once

#include "engine/scene/object.h"

namespace engine {

/// A bar that shows a value from 0 to 1 by how far `fill` stretches across its parent.
class Slider : public Component {
 public:
  explicit Slider(Object& fill) : fill_(fill) { SetValue(0); }

  float value() const { return value_; }
  void SetValue(float value) {
    value_ = value > 0 ? glm::min(value, 1.0f) : 0;  // Not a clamp, which lets 0 / 0 through.
    fill_->Stretch().SetAnchors({0, 0}, {value_, 1});
  }

 private:
  Ref<Object> fill_;
  float value_ = 0;
};

}  // namespace engine
