/*
 * Builds overlay pieces out of engine objects: buttons, labels, bottom sheets and toasts, all
 * under one root that `overlay` remembers and that is built again when the reference is empty.
 * ShowSheet makes a cover, wraps the choices so that they close it, and passes them to AddSheet,
 * which measures the message, lays out the column and starts the rise. AddSheet also works on a
 * cover that already has a sheet, which it swaps. `toast` remembers the latest toast, so that the
 * next one can remove it.
 */
#include "sandbox/native/native_views.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "engine/application.h"
#include "engine/assets/assets.h"
#include "engine/core/run_static.h"
#include "engine/core/screen.h"
#include "engine/flow/sequence.h"
#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace sandbox::views {

using namespace engine;

namespace {

// In front of every canvas of the app, as the phone's windows are in front of its activity.
constexpr int OVERLAY_ORDER = 10'000;
constexpr float SIDE = 64;
constexpr float BUTTON_HEIGHT = 132;
constexpr float GAP = 28;
constexpr float TOP = 84;
constexpr float TITLE_HEIGHT = 76;
/// How far a sheet reaches below the screen.
constexpr float HIDDEN = 60;
// The time between the two fades; with their 0.15 and 0.3 seconds a toast lasts 2.45 seconds in
// all.
constexpr float TOAST_SECONDS = 2;

RunStatic<Ref<Object>> overlay;
RunStatic<Ref<Object>> toast;

const Sprite& PhoneSprite(std::string_view name) {
  const Sprite* sprite = Assets::GetAtlas("Assets/Res/Phone.spriteatlasv2").Find(name);
  // A misspelt name fails here, with the name in the message, instead of handing a null sprite to
  // an Image.
  if (!sprite) throw std::out_of_range(fmt::format("no phone sprite \"{}\"", name));
  return *sprite;
}

TextStyle Lettering(float size, Color color, Vec2 align) {
  return {.size = size, .minSize = 34, .color = color, .align = align};
}

}  // namespace

Object& Overlay() {
  if (Object* root = overlay->get()) return *root;
  Object& root = Scenes::AddRoot("PhoneOverlay");
  root.Add<Canvas>(OVERLAY_ORDER);
  root.KeepAcrossScenes();
  // Covers pause the app; without this, the rise of a sheet and the fading of a toast would pause
  // with it.
  root.IgnorePause();
  *overlay = root;
  return root;
}

Object& AddCover(std::string_view name) {
  Object& cover = Overlay().AddChild(std::string(name)).Stretch();
  cover.Add<Image>(SHADE);
  Application::PauseBehind(cover);
  return cover;
}

Object& AddButton(Object& parent, std::string_view name, std::string_view caption, Look look,
                  std::function<void()> action) {
  Object& button = parent.AddChild(std::string(name));
  // Matters only to the two filled looks: an outlined button has a grey frame and carries the
  // accent colour in its caption.
  const Color fill = look == Look::Danger ? DANGER : ACCENT;
  if (look == Look::Outlined) {
    button.Add<Image>(&PhoneSprite("Outline"), Color::Hex(0xdadce0));
  } else {
    button.Add<Image>(&PhoneSprite("Button"), fill);
  }
  button.Add<Button>().onClick.Add(button, std::move(action));
  AddText(button, "Text", caption, 44, look == Look::Outlined ? ACCENT : Color{}).Stretch();
  return button;
}

Object& AddText(Object& parent, std::string_view name, std::string_view text, float size,
                Color color, Vec2 align) {
  Object& label = parent.AddChild(std::string(name));
  label.Add<Label>(text, Lettering(size, color, align));
  return label;
}

Object& AddSheet(Object& cover, std::string_view title, std::string_view message,
                 std::vector<Choice> choices) {
  // The old sheet is found by name, so the child added below must go on being called "Sheet", or a
  // second call would leave both on the cover.
  if (Object* last = cover.Find("Sheet")) last->Destroy();
  Object& sheet = cover.AddChild("Sheet");
  sheet.Add<Image>(&PhoneSprite("Sheet"));

  const float width = Screen::SIZE.x - 2 * SIDE;
  TextStyle wrapped = Lettering(40, SUBTLE, {0.5f, 1});
  wrapped.wrap = true;
  wrapped.minSize = 0;
  // The width is set before measuring because the height of wrapped text depends on it; the height
  // of 10 is provisional and is replaced once the message has been measured.
  Object& messageText = sheet.AddChild("Text_Message").SetSize({width, 10});
  Label& messageLabel = messageText.Add<Label>(message, wrapped);
  // An empty message takes no room, not even its gap.
  const float messageHeight = message.empty() ? 0 : messageLabel.PreferredSize().y + GAP;

  const float count = static_cast<float>(choices.size());
  // With two choices and no message this is 84 + 76 + 28 + 0 + 2 * 160 + 72 = 580, and the sheet
  // is made 640 tall to include the hidden part.
  const float height =
      TOP + TITLE_HEIGHT + GAP + messageHeight + count * (BUTTON_HEIGHT + GAP) + 72;
  // The sheet runs on below the screen's edge, so that only its top corners are round.
  sheet.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({Screen::SIZE.x, height + HIDDEN});

  // Heights count up from the sheet's lower edge, and each piece hangs from `top` by its upper
  // edge. For a height of 580 the title hangs at 556 and the two buttons at 452 and 292.
  float top = height + HIDDEN - TOP;
  Object& titleText = AddText(sheet, "Text_Title", title, 52, TEXT, {0.5f, 1});
  titleText.SetAnchor({0.5f, 0}).SetPivot({0.5f, 1}).SetSize({width, TITLE_HEIGHT});
  titleText.SetAnchoredPosition({0, top});
  top -= TITLE_HEIGHT + GAP;
  messageText.SetAnchor({0.5f, 0}).SetPivot({0.5f, 1}).SetSize({width, messageHeight});
  messageText.SetAnchoredPosition({0, top});
  top -= messageHeight;

  for (size_t i = 0; i < choices.size(); ++i) {
    Choice& choice = choices[i];
    Object& button = AddButton(sheet, fmt::format("Button_{}", i), choice.caption, choice.look,
                               std::move(choice.action));
    button.SetAnchor({0.5f, 0}).SetPivot({0.5f, 1}).SetSize({width, BUTTON_HEIGHT});
    button.SetAnchoredPosition({0, top});
    top -= BUTTON_HEIGHT + GAP;
  }

  // Starts with the upper edge exactly at the screen's bottom: 640 tall and placed at -640. The
  // rise ends at -60, which leaves the hidden part below the screen.
  sheet.SetAnchoredPosition({0, -HIDDEN - height});
  Sequence(sheet).MoveAnchoredYTo(-HIDDEN, 0.2f);
  return sheet;
}

Object& ShowSheet(std::string_view name, std::string_view title, std::string_view message,
                  std::vector<Choice> choices) {
  Object& cover = AddCover(name);
  const Ref<Object> closing = cover;
  // The wrapping comes before AddSheet, which moves the actions into the buttons. A choice with no
  // action still closes the sheet.
  for (Choice& choice : choices) {
    choice.action = [closing, action = std::move(choice.action)] {
      if (closing) closing->Destroy();
      if (action) action();
    };
  }
  AddSheet(cover, title, message, std::move(choices));
  return cover;
}

void ShowToast(std::string_view message) {
  if (Object* last = toast->get()) last->Destroy();
  Object& pill = Overlay().AddChild("Toast");
  pill.Add<Image>(&PhoneSprite("Button"), Color::Hex(0x3c4043, 0.94f));
  CanvasGroup& group = pill.Add<CanvasGroup>();
  // A toast must not take the taps meant for what lies under it.
  group.SetBlocksPointer(false);
  Object& text = AddText(pill, "Text", message, 40, Color{});
  Label& label = text.Get<Label>();
  // The 96 makes room for the 48 that the text keeps free at each side. A text 100 wide would need
  // 196 and gets the minimum of 260; a very long one stops 120 short of the screen's width.
  const float width = std::clamp(label.PreferredSize().x + 96, 260.0f, Screen::SIZE.x - 120);
  pill.SetAnchor({0.5f, 0}).SetSize({width, 108}).SetAnchoredPosition({0, 300});
  text.Stretch({48, 0, 48, 0});

  group.SetAlpha(0);
  Sequence(pill)
      .FadeTo(group, 1, 0.15f)
      .Wait(TOAST_SECONDS)
      .FadeTo(group, 0, 0.3f)
      .Call([pill = Ref<Object>(pill)] {
        if (pill) pill->Destroy();
      });
  *toast = pill;
}

}  // namespace sandbox::views
