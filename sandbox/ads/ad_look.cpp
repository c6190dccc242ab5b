/*
 * Supplies the pieces that the test advertisements are built from: a checked sprite lookup, roots
 * that outlive a scene change and the test tag. The tag takes its background through Sprite, so a
 * missing sprite throws.
 */
#include "sandbox/ads/ad_look.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace sandbox::ad_look {

using namespace engine;

const engine::Sprite& Sprite(std::string_view name) {
  const engine::Sprite* sprite = Assets::GetAtlas("Assets/Res/UI.spriteatlasv2").Find(name);
  if (!sprite) throw std::out_of_range(fmt::format("no interface sprite \"{}\"", name));
  return *sprite;
}

Object& AddOverlayRoot(const char* name, int order) {
  Object& root = Scenes::AddRoot(name);
  root.Add<Canvas>(order);
  root.KeepAcrossScenes();
  return root;
}

Object& AddTestTag(Object& parent, float height) {
  // Sizes follow from the height: 50 gives a tag 145 wide with text of 28.
  Object& tag = parent.AddChild("Tag_Test").SetSize({height * 2.9f, height});
  tag.Add<Image>(&Sprite("RoundRect"), TEST_YELLOW);
  tag.AddChild("Text").Stretch().Add<Label>(
      "TEST AD", TextStyle{.size = height * 0.56f, .minSize = 20, .color = INK});
  return tag;
}

}  // namespace sandbox::ad_look
