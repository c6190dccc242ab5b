#include "sdk/core/kelm_toast.h"

#include <chrono>

#include "engine/core/run_static.h"
#include "engine/scene/object.h"

namespace Kelm {
namespace {

engine::Ref<KelmToast>& Instance() {
  static engine::RunStatic<engine::Ref<KelmToast>> instance;
  return *instance;
}

}  // namespace

KelmToast* KelmToast::instance() { return Instance().get(); }

void KelmToast::ShowToast(const std::string& message) {
  KelmToast* toast = instance();
  if (!toast) return;
  toast->object().SetActive(true);
  toast->Show(message);
}

void KelmToast::OnCreated() {
  if (instance() && instance() != this) {
    object().Destroy();
    return;
  }
  Instance() = *this;
}

void KelmToast::OnStarted() {
  if (instance()) instance()->object().SetActive(false);
}

engine::Task KelmToast::Show(std::string message) {
  if (toastText) toastText->SetText(message);
  object().SetActive(true);
  co_await engine::Delay(std::chrono::duration<double>(ToastDuration));
  object().SetActive(false);
}

}  // namespace Kelm
