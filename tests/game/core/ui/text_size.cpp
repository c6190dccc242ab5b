/*
 * Finds labels drawn smaller than the theme allows though there is room for more. It walks the
 * active objects below a root, measures each text in canvas units, and lays it out again at the
 * smallest allowed size to see whether it would fit.
 */
#include "tests/game/core/ui/text_size.h"

#include <fmt/core.h>

#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;

namespace {

std::string PathOf(const Object& object) {
  std::string path = object.name();
  for (const Object* above = object.parent(); above; above = above->parent())
    path = above->name() + "/" + path;
  return path;
}

void Collect(Object& object, const Object& canvas, std::vector<std::string>& found) {
  // Returning here skips the whole subtree, so children of a hidden object are not looked at.
  if (!object.active()) return;
  if (Label* label = object.TryGet<Label>(); label && !label->text().empty()) {
    // Canvas units to the label's own.
    const float scale = glm::length(object.LocalToWorld().y) / glm::length(canvas.LocalToWorld().y);
    const float shown = label->Layout().size() * scale;
    if (scale > 0.01f && shown < theme::MIN_TEXT_SIZE - 0.01f) {
      TextStyle smallest = label->style();
      // Back from canvas units to the label's own: at a scale of 0.5 the style needs twice the
      // minimum. The check above keeps the divisor from being near zero.
      smallest.size = theme::MIN_TEXT_SIZE / scale;
      smallest.minSize = 0;
      TextLayout layout;
      layout.Build(label->text(), smallest, object.rect().size());
      if (layout.fits())
        found.push_back(fmt::format("{} \"{}\" at {:.1f}", PathOf(object), label->text(), shown));
    }
  }
  for (int i = 0; i < object.childCount(); ++i) Collect(object.child(i), canvas, found);
}

}  // namespace

std::vector<std::string> TextsBelowTheSmallestSize(Object& root) {
  // Sizes are measured against the topmost ancestor, even when the search starts further down.
  const Object* canvas = &root;
  while (canvas->parent()) canvas = canvas->parent();
  std::vector<std::string> found;
  Collect(root, *canvas, found);
  return found;
}

}  // namespace game
