#include "game/core/frame/global.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/application.h"
#include "engine/core/run_static.h"
#include "engine/flow/sequence.h"
#include "engine/storage/preferences.h"
#include "engine/ui/canvas_group.h"
#include "game/core/events/game_event.h"
#include "game/core/frame/loading_panel.h"
#include "game/core/frame/login_failed.h"
#include "game/core/frame/startup.h"
#include "game/core/profile/err_text.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/popup.h"

namespace game {

using namespace engine;

namespace {

constexpr const char* SFX_MUTE_KEY = "SFXMute";
constexpr const char* MUSIC_MUTE_KEY = "MusicMute";

constexpr float SPINNER_TURN_SECONDS = 1;
constexpr float TOAST_RISE = 100;
constexpr float TOAST_RISE_SECONDS = 0.5f;
constexpr float TOAST_FADE_SECONDS = 2;
/// How far a toast keeps from what it keeps clear of, and from the edges of the screen.
constexpr float TOAST_GAP = 16;
constexpr float TOAST_EDGE = 8;
constexpr float TIP_RISE = 200;
constexpr float TIP_RISE_SECONDS = 1;
constexpr float TIP_FADE_SECONDS = 1;

constexpr const char* PROGRESS_NOT_SAVED = "Your progress can't be saved";
constexpr float PROGRESS_NOT_SAVED_SECONDS = 4;

RunStatic<Ref<Global>> current;

/// Whether a save has failed in this run, and whether the player has been told.
struct SaveFailure {
  bool failed = false;
  bool told = false;
};
RunStatic<SaveFailure> saveFailure;

/// An object's rectangle in the space of `space`, at the object's full size: a popup that is still
/// popping open is kept clear of as it will stand.
Rect RectIn(const Object& space, const Object& object) {
  return space.LocalToWorld().Inverse().Bounds(object.UnscaledWorldBounds());
}

bool Overlap(const Rect& a, const Rect& b) { return !a.Intersection(b).empty(); }

/// Where, in `global`'s space, a toast starts so that it keeps clear of what the player is using
/// while it rises: the control whose click led to it, and the popup that holds that control. It
/// stays at `preferred` when that is clear, else it goes as near to it as it can, on the screen;
/// where the popup leaves no room, it keeps clear of the control alone.
float ToastStart(const Object& global, const Object& toast, float preferred) {
  Object* control = ExtendsEngineAPI::ClickedLast();
  if (!control || !control->activeInHierarchy()) return preferred;
  std::vector<Rect> used{RectIn(global, *control)};
  for (Object* above = control->parent(); above; above = above->parent()) {
    if (Popup* popup = above->TryGet<Popup>()) {
      used.push_back(RectIn(global, popup->GetRoot()));
      break;
    }
  }
  const Rect screen = global.rect();
  const Vec2 half = toast.size() / 2.0f;
  const float x = toast.localPosition().x;
  // The band that the toast sweeps as it rises from y.
  const auto sweep = [&](float y) {
    return Rect{{x - half.x, y - half.y}, {x + half.x, y + half.y + TOAST_RISE}};
  };
  for (size_t kept = used.size(); kept > 0; --kept) {
    const auto clear = [&](float y) {
      const Rect band = sweep(y);
      if (band.min.y < screen.min.y + TOAST_EDGE || band.max.y > screen.max.y - TOAST_EDGE)
        return false;
      for (size_t i = 0; i < kept; ++i)
        if (Overlap(band, {used[i].min - TOAST_GAP, used[i].max + TOAST_GAP})) return false;
      return true;
    };
    std::vector<float> starts{preferred};
    for (size_t i = 0; i < kept; ++i) {
      starts.push_back(used[i].min.y - TOAST_GAP - half.y - TOAST_RISE);
      starts.push_back(used[i].max.y + TOAST_GAP + half.y);
    }
    std::optional<float> best;
    for (const float y : starts)
      if (clear(y) && (!best || std::abs(y - preferred) < std::abs(*best - preferred))) best = y;
    if (best) return *best;
  }
  return preferred;
}

/// A mute setting: the preference, read at most once a run.
struct MuteSetting {
  const char* key;
  int cache = -1;

  bool Get() {
    if (cache < 0) cache = Application::preferences().GetInt(key);
    return cache > 0;
  }
  void Set(bool mute) {
    cache = mute ? 1 : 0;
    Application::preferences().SetInt(key, cache);
  }
};

struct MuteSettings {
  MuteSetting sfx{SFX_MUTE_KEY};
  MuteSetting music{MUSIC_MUTE_KEY};
};
RunStatic<MuteSettings> mutes;

}  // namespace

Global* Global::instance() { return current->get(); }

void Global::OnStarted() {
  *current = *this;
  object().KeepAcrossScenes();
}

void Global::OnFrame() {
  SaveFailure& failure = *saveFailure;
  if (failure.told || !(failure.failed || Application::preferences().failing())) return;
  failure.told = true;
  ShowToast(PROGRESS_NOT_SAVED, PROGRESS_NOT_SAVED_SECONDS);
}

void Global::ProgressNotSaved() { saveFailure->failed = true; }

void Global::ShowWait() {
  Global* global = instance();
  if (!global) return;
  Object& spinner = *global->wait;
  KillTweens(spinner);
  spinner.parent()->SetActive(true);
  const float from = spinner.worldRotation();
  Sequence(spinner).RotateTo(from + 360, SPINNER_TURN_SECONDS).WithEase(Ease::Linear).Loop();
}

void Global::HideWait() {
  Global* global = instance();
  if (!global) return;
  KillTweens(*global->wait);
  global->wait->parent()->SetActive(false);
}

void Global::ShowToast(const std::string& message, float holdSeconds) {
  Global* global = instance();
  if (!global) return;
  Object& toast = global->object().Instantiate(BuildToast);
  const float y = ToastStart(global->object(), toast, toast.localPosition().y);
  toast.SetLocalPosition({toast.localPosition().x, y});
  toast.SetActive(true);
  toast.At("Text").Get<Label>().SetText(message);
  Sequence(toast)
      .Wait(holdSeconds)
      .MoveYTo(y + TOAST_RISE, TOAST_RISE_SECONDS)
      .FadeTo(toast.Get<CanvasGroup>(), 0, TOAST_FADE_SECONDS)
      // Slow at first, so that the message can still be read well into its fade.
      .WithEase(Ease::InQuad)
      .Call([toast = Ref(toast)] {
        if (toast) toast->Destroy();
      });
}

void Global::PromptError(int code) {
  if (!instance()) return;
  const std::string* text = ErrText::Find(code);
  if (text && !text->empty()) ShowToast(*text);
}

void Global::ShowTips(const std::string& text, Vec2 position) {
  Global* global = instance();
  if (!global) return;
  Label& label = *global->tips;
  Object& root = *label.object().parent();
  label.SetText(text);
  label.SetColor({1, 1, 1, 1});
  root.SetWorldPosition(position);
  root.SetActive(true);
  KillTweens(root);
  const float y = root.localPosition().y;
  Sequence(root)
      .MoveYTo(y + TIP_RISE, TIP_RISE_SECONDS)
      .FadeTo(label, 0, TIP_FADE_SECONDS)
      .Call([&root] { root.SetActive(false); });
}

void Global::PlayClick(float volume) {
  if (Global* global = instance()) PlaySFX(global->clickAudio, volume);
}

void Global::PlaySFX(const AudioClip* clip, float volume) {
  Global* global = instance();
  if (global && global->audioSource) ExtendsEngineAPI::PlaySFX(*global->audioSource, clip, volume);
}

bool Global::SFXMute() { return mutes->sfx.Get(); }

void Global::SetSFXMute(bool mute) { mutes->sfx.Set(mute); }

bool Global::MusicMute() { return mutes->music.Get(); }

void Global::SetMusicMute(bool mute) {
  mutes->music.Set(mute);
  GameEvent::Dispatch(GameEvent::MUSIC_CHANGED);
}

void Global::LoadScene(const std::string& scene, std::function<void()> onComplete) {
  Global* global = instance();
  if (!global || !global->loadingPanel) {
    Scenes::Load(scene);
    return;
  }
  global->loadingPanel->LoadScene(scene, std::move(onComplete));
}

void Global::Login() {
  ShowWait();
  SDK::Login(Application::run(), [](bool ok, const std::string& info) {
    HideWait();
    if (ok) {
      Startup::Login(info);
    } else {
      LoginFailed(info);
    }
  });
}

void Global::LoginFailed(const std::string& message) {
  Global* global = instance();
  if (global && global->loginFailed) global->loginFailed->Show(message);
}

}  // namespace game
