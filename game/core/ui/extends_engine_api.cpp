#include "game/core/ui/extends_engine_api.h"

#include <vector>

#include "engine/core/run_static.h"
#include "engine/ui/image.h"
#include "game/core/frame/global.h"

namespace game {

using namespace engine;

namespace {

constexpr float CLICK_VOLUME = 0.5f;

RunStatic<Ref<Object>> clickedLast;

/// Holds the listeners that code has added to a button, in the order they were added: the bound
/// action first, then those added beside it. Binding the button anew empties the list, so however
/// often a button is bound it has one bound action, and a listener added beside an earlier binding
/// is gone with it. The button's signal carries only one listener of the binding's.
class ClickBinding : public Component {
 public:
  struct Listener {
    Ref<const Tracked> owner;
    std::function<void()> run;
  };
  std::vector<Listener> listeners;

  void Run() const {
    *clickedLast = object();
    // A copy, so that a listener that binds the button anew leaves this click as it began.
    const std::vector<Listener> now = listeners;
    for (const Listener& listener : now)
      if (listener.owner && listener.run) listener.run();
  }
};

ClickBinding& BindingOf(Button& button) {
  if (ClickBinding* binding = button.object().TryGet<ClickBinding>()) return *binding;
  ClickBinding& binding = button.object().Add<ClickBinding>();
  button.onClick.Add(binding, [&binding] { binding.Run(); });
  return binding;
}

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
  ClickBinding& binding = BindingOf(button);
  binding.listeners.clear();
  binding.listeners.push_back({binding, [action = std::move(action)] {
                                 Global::PlayClick(CLICK_VOLUME);
                                 if (action) action();
                               }});
}

void ExtendsEngineAPI::AddClickListener(Button& button, const Tracked& owner,
                                        std::function<void()> listener) {
  BindingOf(button).listeners.push_back({owner, std::move(listener)});
}

Object* ExtendsEngineAPI::ClickedLast() { return clickedLast->get(); }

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
