#pragma once

#include <functional>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace game {

/// Operations that every screen of the game applies to the UI toolkit's objects, so that buttons
/// click alike and look disabled alike.
class ExtendsEngineAPI {
 public:
  /// Removes every child, the last one first.
  static void DestroyAllChildren(engine::Object& object);
  /// Plays the clip once on the source, unless sound effects are muted. A null clip plays nothing.
  static void PlaySFX(engine::AudioSource& source, const engine::AudioClip* clip, float volume);
  /// A screen point in the rectangle's own coordinates.
  static engine::Vec2 ScreenPointToLocal(const engine::Object& rect, engine::Vec2 screenPoint);
  static bool Contains(const engine::Object& rect, engine::Vec2 screenPoint);
  /// Makes `action` the button's one code listener, after the click sound: every listener that
  /// code added to the button, through this or `AddClickListener`, is removed. Listeners that the
  /// scene's layout added to the button's signal stay.
  static void SetClickListener(engine::Button& button, std::function<void()> action);
  /// Adds a listener beside the button's bound action, without a click sound of its own; it runs
  /// after that action while `owner` lives, until the button is bound anew.
  static void AddClickListener(engine::Button& button, const engine::Tracked& owner,
                               std::function<void()> listener);
  /// The button that code's listeners last ran for, while it exists: the control that the player
  /// used last, which what the click shows (a toast) keeps clear of.
  static engine::Object* ClickedLast();
  /// Sets whether the button takes clicks, and greys it out when it does not.
  static void SetClickState(engine::Button& button, bool interactable);
  /// Shows the button's disabled sprite in place of its own, or its own again.
  static void SetGrayState(engine::Button& button, bool gray);
  /// Sets the text and fits the label's rectangle to it, also while the label is hidden.
  static void UpdateText(engine::Label& label, std::string_view text);
};

}  // namespace game
