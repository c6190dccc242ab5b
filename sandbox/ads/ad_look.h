#pragma once

#include <string_view>

#include "engine/draw/sprite.h"
#include "engine/scene/object.h"
#include "engine/text/text_layout.h"

/// How the phone draws its test advertisements: the app's interface kit, marked plainly as a test.
namespace sandbox::ad_look {

inline constexpr engine::Color INK = engine::Color::Hex(0x2b2040);
inline constexpr engine::Color AD_BLUE = engine::Color::Hex(0x3f8fe8);
inline constexpr engine::Color TEST_YELLOW = engine::Color::Hex(0xffd23f);
/// In front of the app's own canvases and of the phone's other overlays.
inline constexpr int FULL_SCREEN_ORDER = 900;
inline constexpr int BANNER_ORDER = 800;

constexpr engine::TextStyle Text(float size, engine::Color color = {}) {
  return {
      .size = size, .minSize = 34, .color = color, .outline = size * 0.11f, .outlineColor = INK};
}

/// A sprite of the interface atlas; throws when there is none of that name.
const engine::Sprite& Sprite(std::string_view name);

/// A root in front of the app that lasts across scene loads.
engine::Object& AddOverlayRoot(const char* name, int order);

/// The yellow "TEST AD" tag that every test advertisement carries.
engine::Object& AddTestTag(engine::Object& parent, float height);

}  // namespace sandbox::ad_look
