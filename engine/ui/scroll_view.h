#pragma once

#include <optional>

#include "engine/input/pointer_handler.h"
#include "engine/scene/object.h"

namespace engine {

/// Shows part of a taller child through its object's rectangle. It follows a drag, glides on when
/// it is flung, and answers the mouse wheel.
class ScrollView : public PointerHandler {
 public:
  ScrollView() : PointerHandler(Takes::Drags) {}

  /// The child "Content", as wide as the view. Its height is the caller's, or a layout's, to set.
  Object& content() const { return *content_; }

  /// 1 at the top, 0 at the bottom.
  float verticalPosition() const;
  void SetVerticalPosition(float position);

  void Arrange() override { ScrollBy(0); }
  void OnGrab(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnLetGo(const PointerEvent& event) override;
  void OnWheel(float notches) override;

 protected:
  void OnAttached() override;
  void OnFrame() override;

 private:
  float Offset() const { return content_->anchoredPosition().y; }
  float MaxOffset() const;
  /// Returns false when an end stopped it.
  bool ScrollBy(float distance);

  Ref<Object> content_;
  std::optional<int> holder_;
  float velocity_ = 0;
  float draggedThisFrame_ = 0;
};

}  // namespace engine
