#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/scene/object.h"

namespace sandbox {

/// The banner and the native advertisement of the test networks: they sit in front of the app
/// where they are asked for, and leave it running.
namespace test_ad_views {

inline constexpr const char* BANNER_ROOT = "SandboxBanner";
inline constexpr const char* NATIVE_ROOT = "SandboxNativeAd";
/// A standard banner, at the phone's scale.
inline constexpr engine::Vec2 BANNER_SIZE{1080, 168};

/// Adds the banner of a unit, hidden, as a root of its own. `anchor` is where it sits on the
/// screen: (0.5, 0) at the bottom centre.
engine::Object& AddBanner(const std::string& unit, engine::Vec2 anchor, engine::Color background);
/// Moves a banner that `AddBanner` made.
void PlaceBanner(engine::Object& banner, engine::Vec2 anchor);

/// Shows a native advertisement over `area`, a rectangle of screen points, as a root of its own.
engine::Object& AddNative(const engine::Rect& area, const std::string& placement);

}  // namespace test_ad_views

}  // namespace sandbox
