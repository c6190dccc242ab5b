#pragma once

#include "engine/ui/image.h"

namespace game {

/// One background cell of the grid, shown while the bag is enlarged; its frame turns green or red
/// under a piece that is dragged over it.
class BagCell : public engine::Component {
 public:
  static constexpr engine::Color normal{1, 1, 1, 1};
  static constexpr engine::Color correct{0, 1, 0, 1};
  static constexpr engine::Color error{1, 0, 0, 1};

  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Image> frame;

  void SetNormal() { frame->SetColor(normal); }
  void SetCorrect() { frame->SetColor(correct); }
  void SetError() { frame->SetColor(error); }

 protected:
  void OnCreated() override;
};

/// The effect of a merge, played where the merged piece was let go.
class BagVFX : public engine::Component {
 public:
  static constexpr const char* MERGE_STATE = "EquipMerge";

  engine::Ref<engine::Object> merge;

  void PlayMerge(engine::Vec2 worldPosition);
};

}  // namespace game
