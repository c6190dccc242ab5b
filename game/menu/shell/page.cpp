/*
 * Tells the report components below a page that it was shown or hidden, leaving out those whose
 * own object is not active in the hierarchy at that moment, such as a card face that is switched
 * off.
 */
#include "game/menu/shell/page.h"

#include "engine/scene/object.h"
#include "game/core/sdk/report.h"

namespace game {

using namespace engine;

void Page::OnShow() {
  for (const Ref<RVButtonReport>& report : object().FindAllBelow<RVButtonReport>()) {
    if (report->object().activeInHierarchy()) report->Shown();
  }
}

void Page::OnHide() {
  for (const Ref<RVButtonReport>& report : object().FindAllBelow<RVButtonReport>()) {
    if (report->object().activeInHierarchy()) report->Hidden();
  }
}

}  // namespace game
