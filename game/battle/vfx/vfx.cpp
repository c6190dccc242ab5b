/*
 * Runs the pooled one-shot effects of the battlefield. VFXPool::Play looks for an idle effect of
 * the wanted type, builds one from its template if there is none, places it and starts it. The
 * flag valid marks an effect as busy until the animator's "Hide" event clears it, which frees the
 * effect for reuse.
 */
#include "game/battle/vfx/vfx.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/anim/animator.h"
#include "engine/assets/assets.h"

namespace game {

using namespace engine;

void VFX::OnCreated() {
  if (Animator* animator = object().TryGet<Animator>())
    animator->On("Hide", *this, [this] { Hide(); });
}

void VFX::Play() {
  // A new effect starts out valid, so this returns at once for it; the subclass still starts the
  // clip afterwards.
  if (valid) return;
  valid = true;
  object().SetActive(true);
}

void VFX::Hide() {
  if (!valid) return;
  valid = false;
  object().SetActive(false);
}

void VFX::PlayState(std::string_view state) {
  if (Animator* animator = object().TryGet<Animator>()) animator->Play(state);
}

void VFXDeath::Play() {
  VFX::Play();
  PlayState("Death");
}
void VFXPoisonExplode::Play() {
  VFX::Play();
  PlayState("PoisonExplode");
}
void VFXFireBoom::Play() {
  VFX::Play();
  PlayState("FireBoom");
}
void VFXQuake::Play() {
  VFX::Play();
  PlayState("Quake");
}
void VFXThunder::Play() {
  VFX::Play();
  PlayState("Thunder");
}

namespace {

template <class Kind>
Template EffectTemplate(const char* name) {
  // Captures the pointer, not the text, so name must outlive the template; string literals do.
  return [name](Object& effect) {
    effect.SetName(name);
    effect.Add<Animator>(Assets::GetRig(fmt::format("Assets/Res/Rigs/{}.json", name)));
    effect.Add<Kind>();
  };
}

}  // namespace

std::array<Template, VFX_TYPE_COUNT> VFXPool::DefaultTemplates() {
  // The order must follow VFXType, since Play indexes the array by type.
  return {EffectTemplate<VFXDeath>("Death"), EffectTemplate<VFXPoisonExplode>("PoisonExplode"),
          EffectTemplate<VFXFireBoom>("FireBoom"), EffectTemplate<VFXQuake>("Quake"),
          EffectTemplate<VFXThunder>("Thunder")};
}

VFX& VFXPool::Play(Object& parent, VFXType type, Vec2 position) {
  VFX* effect = nullptr;
  for (const Ref<VFX>& candidate : vfxs_) {
    if (candidate && candidate->type == type && !candidate->valid) {
      effect = candidate.get();
      break;
    }
  }
  if (!effect) {
    const Template& build = vfxTemplates.at(static_cast<size_t>(type));
    if (!build) throw std::logic_error("no template for this effect");
    effect = &parent.Instantiate(build).Get<VFX>();
    vfxs_.emplace_back(*effect);
  }
  effect->object().SetWorldPosition(position);
  effect->Play();
  return *effect;
}

}  // namespace game
