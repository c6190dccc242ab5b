/*
 * Shows a store's purchase dialog over the whole app and reports the player's choice once. `Open`
 * builds the shade, the panel and its texts and buttons in code, stores the two callbacks, slides
 * the panel in and pauses what lies behind. `Answer` closes the sheet and then runs the chosen
 * callback.
 */
#include "sandbox/store/purchase_sheet.h"

#include <fmt/core.h>

#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/flow/sequence.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace sandbox {

using namespace engine;

namespace {

constexpr Color INK = Color::Hex(0x2b2040);
constexpr Color PRICE_GOLD = Color::Hex(0xffd54a);
constexpr Color NOTE_MINT = Color::Hex(0xb8f5c8);
/// In front of every canvas of the app.
constexpr int SHEET_ORDER = 1000;
// The fixed positions in `Open` are laid out for this size; the ribbon's y of 1060, for one, is
// the panel's height. Change them together.
constexpr Vec2 PANEL_SIZE{1000, 1060};
constexpr float SLIDE_SECONDS = 0.22f;

// The outline grows with the lettering: size 60 gets an outline of 6.6.
TextStyle Lettering(float size, Color color = {}) {
  return {
      .size = size, .minSize = 34, .color = color, .outline = size * 0.11f, .outlineColor = INK};
}

// Throws when the atlas lacks the name, so a misspelt sprite stops `Open` with a message that
// names it and no null pointer reaches an image.
const Sprite& Piece(std::string_view name) {
  const Sprite* sprite = Assets::GetAtlas("Assets/Res/UI.spriteatlasv2").Find(name);
  if (!sprite) throw std::out_of_range(fmt::format("no interface sprite \"{}\"", name));
  return *sprite;
}

Label& AddText(Object& parent, const char* name, Vec2 position, Vec2 size, std::string_view text,
               const TextStyle& style) {
  return parent.AddChild(name).SetSize(size).SetLocalPosition(position).Add<Label>(text, style);
}

// Returns the button with no click handler, which the caller adds. The text box is 360 by 130,
// which leaves a margin inside the 400 by 160 sprite.
Button& AddButton(Object& parent, const char* name, const char* sprite, Vec2 position,
                  std::string_view text) {
  constexpr Vec2 SIZE{400, 160};
  Object& button = parent.AddChild(name).SetSize(SIZE).SetLocalPosition(position);
  button.Add<Image>(&Piece(sprite));
  // The lip takes the bottom of the button, so its words sit a little above the middle.
  AddText(button, "Text", {0, 6}, SIZE - Vec2(40, 30), text, Lettering(64));
  return button.Add<Button>();
}

}  // namespace

PurchaseSheet& PurchaseSheet::Open(const platform::Product& product, std::function<void()> bought,
                                   std::function<void()> cancelled) {
  Object& root = Scenes::AddRoot(ROOT);
  root.Add<Canvas>(SHEET_ORDER);
  // An unanswered sheet outlasts a scene change, so its callbacks are not lost with the scene.
  root.KeepAcrossScenes();
  // Exempts the sheet from the pause that `PauseBehind` starts below; otherwise its own slide
  // could stop too.
  root.IgnorePause();

  root.AddChild("Shade").Stretch().Add<Image>(INK.WithAlpha(0.72f));

  // Anchor and pivot both sit at the bottom centre, so an offset of minus the height puts the
  // panel's top edge on the screen's bottom edge, and an offset of 0 brings it fully into view.
  Object& panel = root.AddChild("Panel")
                      .SetAnchor({0.5f, 0})
                      .SetPivot({0.5f, 0})
                      .SetSize(PANEL_SIZE)
                      .SetAnchoredPosition({0, -PANEL_SIZE.y});
  panel.Add<Image>(&Piece("Panel"));

  Object& ribbon = panel.AddChild("Ribbon").SetSize({700, 128}).SetLocalPosition({0, 1060});
  ribbon.Add<Image>(&Piece("Ribbon_Blue"));
  AddText(ribbon, "Text", {0, 10}, {520, 90}, "Sandbox Store", Lettering(60));

  const platform::ProductMetadata& about = product.metadata;
  AddText(panel, "Text_Title", {0, 880}, {880, 100}, about.localizedTitle, Lettering(76));
  TextStyle wrapped = Lettering(42, Color::Hex(0xe8e0ff));
  // Only the description wraps, so it gets a style of its own.
  wrapped.wrap = true;
  AddText(panel, "Text_Description", {0, 770}, {860, 110}, about.localizedDescription, wrapped);

  Object& well = panel.AddChild("Well").SetSize({860, 230}).SetLocalPosition({0, 590});
  well.Add<Image>(&Piece("Well"));
  AddText(well, "Text_PriceCaption", {0, 55}, {700, 60}, "Price", Lettering(44));
  AddText(well, "Text_Price", {0, -35}, {700, 110}, about.localizedPriceString,
          Lettering(96, PRICE_GOLD));

  Object& note = panel.AddChild("Note").SetSize({860, 110}).SetLocalPosition({0, 400});
  note.Add<Image>(&Piece("Row"));
  AddText(note, "Text", {0, 4}, {800, 80}, NOTE, Lettering(46, NOTE_MINT));

  // Added before the buttons, because their handlers need the component. `sheet` is a reference,
  // so the lambdas capture the component itself and not a local variable that ends with this
  // function.
  auto& sheet = root.Add<PurchaseSheet>();
  sheet.bought_ = std::move(bought);
  sheet.cancelled_ = std::move(cancelled);
  AddButton(panel, "Button_Cancel", "Button_Blue", {-220, 180}, "Cancel")
      .onClick.Add(sheet, [&sheet] { sheet.Cancel(); });
  AddButton(panel, "Button_Buy", "Button_Green", {220, 180}, "Buy").onClick.Add(sheet, [&sheet] {
    sheet.Buy();
  });

  // Moves the panel from its hidden offset up to 0.
  Sequence(panel).MoveAnchoredYTo(0, SLIDE_SECONDS);
  Application::PauseBehind(root);
  return sheet;
}

void PurchaseSheet::Answer(const std::function<void()>& answer) {
  // Lets only the first answer count, so a second click cannot run a callback again.
  if (answered_) return;
  answered_ = true;
  // Copied first, because `answer` may refer to a member of this component, which goes when the
  // object is destroyed.
  const std::function<void()> chosen = answer;
  object().Destroy();
  // Runs last and touches no member, so the callback may open another sheet. An empty callback is
  // allowed and skipped, as calling it would throw.
  if (chosen) chosen();
}

}  // namespace sandbox
