#pragma once

#include <array>
#include <limits>
#include <vector>

#include "engine/draw/sprite_renderer.h"
#include "engine/scene/object.h"

namespace game {

/// One damage number; its digits are renderers lent by the ring of `FloatingText`.
class TextObj : public engine::Component {
 public:
  /// -1 while free, else the frames since it was shown.
  int frame = 0;
};

/// The damage numbers that rise from whoever was hit. Numbers are pooled, and their digits come
/// from a ring of at most 512 sprite renderers that are lent out again, oldest first, so a fight
/// stops creating objects once both have grown.
class FloatingText : public engine::Component {
 public:
  static constexpr float DigitWidth = 0.35f;
  static constexpr float CritWidth = 0.6f;
  static constexpr engine::Vec2 hiddenPos{0, -9999};
  static constexpr int LIFE_FRAMES = 30;
  static constexpr float RISE_PER_FRAME = 0.03f;
  static constexpr size_t MAX_RENDERERS = 512;
  /// The most renderers one number holds: the digits of the largest int, the minus and the mark.
  static constexpr size_t MAX_NUMBER_RENDERERS = std::numeric_limits<int>::digits10 + 3;

  /// The battle's digit sprites.
  static FloatingText& Build(engine::Object& holder);

  const engine::Sprite* sub = nullptr;
  const engine::Sprite* crit = nullptr;
  std::array<const engine::Sprite*, 10> digits{};

  void PlayHurt(int value, engine::Vec2 worldPosition, bool isCrit);
  engine::Object& CreateDigit(int value, bool isCrit);

  const std::vector<engine::Ref<TextObj>>& textObjs() const { return textObjs_; }
  size_t rendererCount() const { return textSprs_.size(); }

 protected:
  void OnStarted() override;
  void OnFrame() override;

 private:
  engine::SpriteRenderer& TakeRenderer(const engine::Sprite* sprite);
  void MakeSpare();

  std::vector<engine::Ref<TextObj>> textObjs_;
  std::vector<engine::Ref<engine::SpriteRenderer>> textSprs_;
  size_t sprIndex_ = 0;
  /// Where renderers wait, out of sight, between numbers.
  engine::Ref<engine::Object> spare_;
};

}  // namespace game
