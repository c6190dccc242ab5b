/*
 * Finds a button of the simulated phone by its label's text.
 */
#include "tests/support/phone_overlay.h"

#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace test {

engine::Object* PhoneButton(std::string_view caption) {
  engine::Object* overlay = engine::Scenes::Find("PhoneOverlay");
  if (!overlay) return nullptr;
  for (const engine::Ref<engine::Button>& button : overlay->FindAllBelow<engine::Button>()) {
    const engine::Label* label = button->object().FindBelow<engine::Label>();
    // Buttons without a label are passed over, as are hidden ones with the same caption. Of
    // several that match, the first one found wins.
    if (label && label->text() == caption && button->object().activeInHierarchy()) {
      return &button->object();
    }
  }
  return nullptr;
}

}  // namespace test
