#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace sandbox {

/// What the phone itself draws over the app: toasts, sheets, the loading view and the account
/// menu. They live on one root above every canvas, which outlasts scene loads and runs while the
/// app is paused behind them. Main thread only.
namespace views {

inline constexpr engine::Color TEXT = engine::Color::Hex(0x202124);
inline constexpr engine::Color SUBTLE = engine::Color::Hex(0x5f6368);
inline constexpr engine::Color ACCENT = engine::Color::Hex(0x1a73e8);
inline constexpr engine::Color DANGER = engine::Color::Hex(0xd93025);
inline constexpr engine::Color SHADE = engine::Color::Hex(0x000000, 0.45f);

/// The root that the phone draws on, made in the scene that is loaded at its first use.
engine::Object& Overlay();

/// Covers the screen with a shade that swallows the pointer, and pauses the app while it lasts.
engine::Object& AddCover(std::string_view name);

enum class Look { Filled, Outlined, Danger };

/// A pill-shaped button of the phone's look; `action` ends with the button.
engine::Object& AddButton(engine::Object& parent, std::string_view name, std::string_view caption,
                          Look look, std::function<void()> action);

/// A label in the phone's lettering, dark on white unless `color` says otherwise.
engine::Object& AddText(engine::Object& parent, std::string_view name, std::string_view text,
                        float size, engine::Color color = TEXT, engine::Vec2 align = {0.5f, 0.5f});

struct Choice {
  std::string caption;
  Look look = Look::Filled;
  std::function<void()> action;
};

/// Puts a sheet on `cover` that rises from the bottom with a title, a message and a column of
/// choices, in place of the sheet that was there.
engine::Object& AddSheet(engine::Object& cover, std::string_view title, std::string_view message,
                         std::vector<Choice> choices);

/// A sheet on a cover of its own. A choice closes it before its action runs.
engine::Object& ShowSheet(std::string_view name, std::string_view title, std::string_view message,
                          std::vector<Choice> choices);

/// A short message near the bottom of the screen that fades by itself. A new one replaces the last.
void ShowToast(std::string_view message);

}  // namespace views
}  // namespace sandbox
