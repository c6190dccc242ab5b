/*
 * Shows damage numbers as rows of digit sprites that rise each frame and are freed after
 * `LIFE_FRAMES`. Rows are pooled through `frame`, while their renderers come from a ring that
 * `TakeRenderer` walks with `sprIndex_`. A freed row hands its renderers to the spare object, but
 * a full ring can also take one straight out of a number still on show. The sprites that `Build`
 * looks up are the ones `CreateDigit` draws with.
 */
#include "game/battle/hud/floating_text.h"

#include <fmt/core.h>

#include "engine/assets/assets.h"

namespace game {

using namespace engine;

namespace {

constexpr const char* BATTLE_ATLAS = "Assets/Res/Battle.spriteatlasv2";

}  // namespace

FloatingText& FloatingText::Build(Object& holder) {
  FloatingText& text = holder.Add<FloatingText>();
  const Atlas& atlas = Assets::GetAtlas(BATTLE_ATLAS);
  text.sub = atlas.Find("Digit_Minus");
  text.crit = atlas.Find("Digit_Crit");
  for (int d = 0; d < 10; ++d)
    text.digits[static_cast<size_t>(d)] = atlas.Find(fmt::format("Digit_{}", d));
  return text;
}

void FloatingText::OnStarted() {
  textObjs_.reserve(64);
  textSprs_.reserve(MAX_RENDERERS);
  if (!spare_) MakeSpare();
}

void FloatingText::MakeSpare() {
  spare_ = object().AddChild("Spare").SetLocalPosition(hiddenPos);
  // Renderers move between the spare and the numbers every frame: with room for all of them in
  // each, the moves allocate nothing however the digits happen to be shared out.
  spare_->ReserveChildren(MAX_RENDERERS);
}

void FloatingText::PlayHurt(int value, Vec2 worldPosition, bool isCrit) {
  CreateDigit(value, isCrit).SetWorldPosition(worldPosition);
}

SpriteRenderer& FloatingText::TakeRenderer(const Sprite* sprite) {
  SpriteRenderer* renderer = nullptr;
  // While the ring grows, `sprIndex_` equals its size, so each take creates a renderer. Once 512
  // exist, the last branch wraps to the start and later takes come through here.
  if (sprIndex_ < textSprs_.size()) {
    renderer = textSprs_[sprIndex_++].get();
  } else if (textSprs_.size() < MAX_RENDERERS) {
    if (!spare_) MakeSpare();
    renderer = &spare_->AddChild("Digit").Add<SpriteRenderer>();
    textSprs_.emplace_back(*renderer);
    ++sprIndex_;
  } else {
    renderer = textSprs_[0].get();
    sprIndex_ = 1;
  }
  renderer->SetSprite(sprite);
  return *renderer;
}

Object& FloatingText::CreateDigit(int value, bool isCrit) {
  TextObj* number = nullptr;
  for (const Ref<TextObj>& candidate : textObjs_) {
    if (candidate && candidate->frame == -1) {
      number = candidate.get();
      break;
    }
  }
  if (!number) {
    number = &object().AddChild("Number").Add<TextObj>();
    number->object().ReserveChildren(MAX_NUMBER_RENDERERS);
    textObjs_.emplace_back(*number);
  }
  number->frame = 0;
  Object& row = number->object();

  auto attach = [&row](SpriteRenderer& renderer) {
    renderer.object().SetParent(&row, Object::Keep::Local);
  };
  for (int rest = value; rest > 0; rest /= 10)
    attach(TakeRenderer(digits[static_cast<size_t>(rest % 10)]));
  attach(TakeRenderer(sub));

  // Counted before the crit mark is attached, so the mark does not shift the centring. Digits are
  // attached units first, so child 0 goes rightmost: 125 with its minus gives n = 4 and x of
  // 0.525, 0.175, -0.175 and -0.525.
  const int n = row.childCount();
  for (int i = 0; i < n; ++i)
    row.child(i).SetLocalPosition(
        {(static_cast<float>(n) / 2 - static_cast<float>(i) - 0.5f) * DigitWidth, 0});
  if (isCrit) {
    SpriteRenderer& mark = TakeRenderer(crit);
    attach(mark);
    mark.object().SetLocalPosition({-(static_cast<float>(n) * DigitWidth / 2) - CritWidth / 2, 0});
  }
  return row;
}

void FloatingText::OnFrame() {
  for (const Ref<TextObj>& ref : textObjs_) {
    TextObj* number = ref.get();
    if (!number || number->frame < 0) continue;
    Object& row = number->object();
    // The 30th call after showing frees the number, so it rises 29 times, 0.87 units in all.
    if (number->frame++ == LIFE_FRAMES - 1) {
      number->frame = -1;
      row.SetLocalPosition(hiddenPos);
      while (row.childCount() > 0)
        row.child(row.childCount() - 1).SetParent(spare_.get(), Object::Keep::Local);
      continue;
    }
    row.SetLocalPosition(row.localPosition() + Vec2(0, RISE_PER_FRAME));
  }
}

}  // namespace game
