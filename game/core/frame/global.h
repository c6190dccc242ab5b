#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"

namespace game {

class LoadingPanel;
class LoginFailed;

/// The one object that lasts the whole run, across every scene load, and gives every screen the
/// shared presentation services: the wait spinner, toasts, error prompts, floating tips, the click
/// and sound effects, the two mute settings, scene changes behind the loading panel, and the login
/// with its failure panel. Each service does nothing before the object has started, so that code
/// that runs early, or in a scene started on its own, degrades quietly.
class Global : public engine::Component {
 public:
  static constexpr const char* NAME = "Global";

  /// Adds the object, with its spinner, tip, loading and login panels, to a scene.
  static void Build(engine::SceneBuilder& scene);
  /// The one `Global`, or null before it has started.
  static Global* instance();

  static void ShowWait();
  static void HideWait();
  /// A toast that rises and fades; `holdSeconds` first keep it still.
  static void ShowToast(const std::string& message, float holdSeconds = 0);
  /// Tells the player, once a run, that progress can't be saved: at once, or as soon as the
  /// object has started. A failing save of the preferences tells it too.
  static void ProgressNotSaved();
  /// A toast of the error code's text; codes without one show nothing.
  static void PromptError(int code);
  /// Floats a tip up from a screen point and fades it; a new tip cuts the last one short.
  static void ShowTips(const std::string& text, engine::Vec2 position);
  static void PlayClick(float volume);
  static void PlaySFX(const engine::AudioClip* clip, float volume);

  /// Whether sound effects and clicks are silent; kept in the preferences.
  static bool SFXMute();
  static void SetSFXMute(bool mute);
  /// Whether the music is muted; setting it raises the music setting's game event.
  static bool MusicMute();
  static void SetMusicMute(bool mute);

  /// Loads a scene behind the loading panel, then calls `onComplete`. Without the object the scene
  /// loads at once and `onComplete` is dropped.
  static void LoadScene(const std::string& scene, std::function<void()> onComplete = {});
  /// Logs in behind the spinner; success loads the profile and the first scene, failure shows the
  /// login-failed panel.
  static void Login();
  /// Shows the login-failed panel: "title#body", or only a body under "LOGIN Failed".
  static void LoginFailed(const std::string& message);

  const engine::AudioClip* clickAudio = nullptr;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<LoadingPanel> loadingPanel;
  /// The spinner; its parent is the overlay that blocks the screen.
  engine::Ref<engine::Object> wait;
  /// The tip's text; its parent is the part that rises.
  engine::Ref<engine::Label> tips;
  engine::Ref<game::LoginFailed> loginFailed;

 protected:
  void OnStarted() override;
  void OnFrame() override;

 private:
  /// A toast with its text; each one shown is a copy of its own.
  static void BuildToast(engine::Object& toast);
};

}  // namespace game
