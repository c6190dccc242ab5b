/*
 * Switches the popup's object on and off, with a short scale animation on its root when shown. The
 * close button is bound once, at creation, and goes through the virtual `Hide`.
 */
#include "game/core/ui/popup.h"

#include "engine/flow/sequence.h"
#include "engine/ui/button.h"
#include "game/core/ui/extends_engine_api.h"

namespace game {

using namespace engine;

namespace {

constexpr float START_SCALE = 0.9f;
constexpr float OVERSHOOT_SCALE = 1.1f;
constexpr float STEP_SECONDS = 0.1f;

}  // namespace

void Popup::Show() {
  object().SetActive(true);
  Object& root = GetRoot();
  // A pop still running from an earlier `Show` would fight over the scale.
  KillTweens(root);
  root.SetScale(START_SCALE);
  Sequence(root).ScaleTo(OVERSHOOT_SCALE, STEP_SECONDS).ScaleTo(1, STEP_SECONDS);
}

void Popup::Hide() {
  object().SetActive(false);
  // Runs last, so the callback finds the popup already inactive and may show it again.
  if (onHide) onHide();
}

Object& Popup::GetRoot() { return object().At("Root"); }

void Popup::OnCreated() {
  Object* close = GetRoot().Find("Button_Close");
  if (close && close->parent() == &GetRoot()) {
    if (Button* button = close->TryGet<Button>())
      ExtendsEngineAPI::SetClickListener(*button, [this] { Hide(); });
  }
}

}  // namespace game
