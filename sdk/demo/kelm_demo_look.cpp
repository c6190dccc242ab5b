/*
 * Builds the shared pieces of the demonstration screens out of atlas sprites, labels, buttons and
 * layouts. AddButton and AddGroup fetch their pictures through Sprite, so a wrong sprite name
 * throws while a screen is being built. AddGroup sizes its grid cells with CellOf, and callers
 * pass that same size to AddButton.
 */
#include "sdk/demo/kelm_demo_look.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/ui/image.h"
#include "engine/ui/layouts.h"

namespace Kelm::demo_look {

using namespace engine;

namespace {

constexpr float BUTTON_HEIGHT = 140;
constexpr float HEADER_HEIGHT = 96;
constexpr float CELL_GAP = 24;
/// The face of a button lies above its darker lip.
constexpr float LIP = 12;

}  // namespace

const engine::Sprite& Sprite(std::string_view name) {
  const engine::Sprite* sprite = Assets::GetAtlas("Assets/Res/UI.spriteatlasv2").Find(name);
  // Callers take the address of the result without a null check, so a missing sprite has to end
  // here.
  if (!sprite) throw std::out_of_range(fmt::format("no interface sprite \"{}\"", name));
  return *sprite;
}

Label& AddText(Object& parent, std::string name, Vec2 size, Vec2 position, const TextStyle& style,
               std::string_view text) {
  Object& object = parent.AddChild(std::move(name)).SetSize(size).SetLocalPosition(position);
  return object.Add<Label>(text, style);
}

Button& AddButton(Object& parent, std::string name, std::string_view sprite,
                  std::string_view caption, Vec2 size) {
  Object& object = parent.AddChild(std::move(name)).SetSize(size);
  object.Add<Image>(&Sprite(sprite));
  Button& button = object.Add<Button>();
  // The bottom inset includes the lip: a 140 high button gives its caption 140 - 8 - 20 = 112,
  // centred on the face and not on the whole sprite.
  object.AddChild("Text")
      .Stretch({.left = 20, .top = 8, .right = 20, .bottom = 8 + LIP})
      .Add<Label>(caption, Text(44));
  return button;
}

// Two cells and the gap between them fill the width exactly: 1000 gives (1000 - 24) / 2 = 488, and
// 488 + 24 + 488 = 1000.
Vec2 CellOf(float width) { return {(width - CELL_GAP) / 2, BUTTON_HEIGHT}; }

Object& AddGroup(Object& parent, std::string name, std::string_view title, float width) {
  // The height starts at 0 here and in the grid below, because both layouts are asked to fit it to
  // their children.
  Object& group = parent.AddChild(std::move(name)).SetSize({width, 0});
  group.Add<ColumnLayout>(LayoutOptions{.spacing = {0, CELL_GAP}, .fitsHeight = true});

  Object& header = group.AddChild("Header").SetSize({width, HEADER_HEIGHT});
  header.Add<Image>(&Sprite("SectionHeader"));
  AddText(header, "Text", {width - 80, HEADER_HEIGHT - 16}, {0, 4}, Text(52), title);

  Object& grid = group.AddChild("Buttons").SetSize({width, 0});
  grid.Add<GridLayout>(
      CellOf(width), LayoutOptions{.spacing = Vec2(CELL_GAP), .align = {0, 1}, .fitsHeight = true});
  return grid;
}

}  // namespace Kelm::demo_look
