#include "game/core/ui/extends_engine_api.h"

#include "engine/ui/image.h"
#include "game/core/frame/global.h"

namespace game {

using namespace engine;

namespace {

constexpr float CLICK_VOLUME = 0.5f;

/// Holds the one action that code has bound to a button. Replacing the action, not the listener,
/// keeps a single code listener however often a button is bound.
class ClickBinding : public Component {
 public:
  std::function<void()> action;
};

}  // namespace

void ExtendsEngineAPI::DestroyAllChildren(Object& object) {
  for (int i = object.childCount() - 1; i >= 0; --i) object.child(i).Destroy();
}

void ExtendsEngineAPI::PlaySFX(AudioSource& source, const AudioClip* clip, float volume) {
  if (clip && !Global::SFXMute()) source.PlayOneShot(*clip, volume);
}

Vec2 ExtendsEngineAPI::ScreenPointToLocal(const Object& rect, Vec2 screenPoint) {
  return rect.WorldToLocal(screenPoint);
}

bool ExtendsEngineAPI::Contains(const Object& rect, Vec2 screenPoint) {
  return rect.Contains(screenPoint);
}

void ExtendsEngineAPI::SetClickListener(Button& button, std::function<void()> action) {
  ClickBinding* binding = button.object().TryGet<ClickBinding>();
  if (!binding) {
    binding = &button.object().Add<ClickBinding>();
    button.onClick.Add(*binding, [binding] {
      Global::PlayClick(CLICK_VOLUME);
      // A copy, so that an action that binds the button anew finishes as it began.
      if (const std::function<void()> run = binding->action) run();
    });
  }
  binding->action = std::move(action);
}

void ExtendsEngineAPI::SetClickState(Button& button, bool interactable) {
  button.SetInteractable(interactable);
  SetGrayState(button, !interactable);
}

void ExtendsEngineAPI::SetGrayState(Button& button, bool gray) {
  if (Image* image = button.object().TryGet<Image>())
    image->SetOverrideSprite(gray ? button.disabledSprite() : nullptr);
}

void ExtendsEngineAPI::UpdateText(Label& label, std::string_view text) {
  label.SetText(text);
  label.object().SetSize(label.PreferredSize());
}

}  // namespace game
