/*
 * Assembles the settings popup and connects its controls. Build lays out rows and buttons under
 * fixed names; PopupSetting::OnStarted finds them by path, adds a ToggleButton to both switches
 * and sets the click listeners. A click runs the switch's onSwitch, which flips a mute flag in
 * Global and then redraws the switch from that flag. ToggleButton keeps no state of its own.
 */
#include "game/widgets/popup_setting.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/frame/global.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/theme.h"
#include "game/widgets/popup_layout.h"

namespace game {

using namespace engine;

void ToggleButton::OnStarted() {
  // onSwitch is read at the click, not here, so it may be assigned before or after this runs;
  // while it is empty, a click does nothing.
  if (Button* button = object().TryGet<Button>())
    ExtendsEngineAPI::SetClickListener(*button, [this] {
      if (onSwitch) onSwitch();
    });
}

// True means off, so a mute flag can be passed as it is. The handle goes to x 56 for on and -56
// for off and keeps its y. Fill and TextState may be absent.
void ToggleButton::SetState(bool disable) {
  if (Object* fill = object().Find("Fill")) fill->SetActive(!disable);
  Object& handle = object().At("Handle");
  if (Object* text = handle.Find("TextState")) text->Get<Label>().SetText(disable ? "OFF" : "ON");
  const Vec2 at = handle.localPosition();
  handle.SetLocalPosition({disable ? -HANDLE_X : HANDLE_X, at.y});
}

namespace {

/// What the player reads when the privacy page could not be opened: no browser, or no address.
constexpr const char* NO_PRIVACY_PAGE = "The privacy policy can't be opened here";

Object& AddSwitchRow(Object& list, std::string name, const char* icon, const char* caption,
                     float y) {
  Object& row = list.AddChild(std::move(name)).SetSize({720, 140}).SetLocalPosition({0, y});
  row.Add<Image>(&theme::UiSprite("Row"));
  row.AddChild("Icon").SetSize(Vec2(96)).SetLocalPosition({-280, 4}).Add<Image>(
      &theme::UiSprite(icon));
  TextStyle style = theme::Text(56);
  style.align = {0, 0.5f};
  row.AddChild("Text").SetSize({300, 100}).SetLocalPosition({-60, 4}).Add<Label>(caption, style);

  Object& toggle = row.AddChild("Switch").SetSize({220, 76}).SetLocalPosition({220, 4});
  toggle.Add<Image>(&theme::UiSprite("Switch_Track"));
  toggle.Add<Button>().SetSinks(false);
  toggle.AddChild("Fill").SetSize({204, 60}).Add<Image>(&theme::UiSprite("Switch_Fill"));
  // Built in the on position with the text "ON"; the SetState calls in PopupSetting::OnStarted
  // bring it in line with Global.
  Object& handle = toggle.AddChild("Handle").SetLocalPosition({ToggleButton::HANDLE_X, 0});
  handle.Add<Image>(&theme::UiSprite("Switch_Handle")).SetNativeSize();
  TextStyle state = theme::Text(36);
  handle.AddChild("TextState").SetSize({100, 60}).Add<Label>("ON", state);
  return row;
}

}  // namespace

PopupSetting& PopupSetting::Build(Object& popup) {
  Object& root = BuildPopupFrame(popup, {880, 900}, "Settings");
  Object& list = root.AddChild("Group_List").SetSize({760, 340}).SetLocalPosition({0, 150});
  // OnStarted looks up "Music/Switch" and "SFX/Switch", so a renamed row must be renamed there
  // too. The centres lie 170 apart, which leaves 30 between rows 140 high.
  AddSwitchRow(list, "Music", "Icon_Music", "Music", 85);
  AddSwitchRow(list, "SFX", "Icon_Sound", "Sound", -85);

  auto addButton = [&root](std::string name, const char* sprite, const char* caption, float y) {
    Object& button = root.AddChild(std::move(name)).SetSize({560, 140}).SetLocalPosition({0, y});
    button.Add<Image>(&theme::UiSprite(sprite));
    button.Add<Button>();
    button.AddChild("Text")
        .SetSize({500, 100})
        .SetLocalPosition({0, 6})
        .Add<Label>(caption, theme::Text(56));
  };
  addButton("Button_Privacy", "Button_Blue", "Privacy Policy", -140);
  addButton("Button_Account", "Button_Blue", "Account", -300);
  return popup.Add<PopupSetting>();
}

void PopupSetting::OnStarted() {
  Object& list = object().At("Root/Group_List");
  ToggleButton& music = list.At("Music/Switch").Add<ToggleButton>();
  // The handler is stored in the very component it captures, so the reference holds for as long as
  // the handler is kept there.
  music.onSwitch = [&music] {
    Global::SetMusicMute(!Global::MusicMute());
    music.SetState(Global::MusicMute());
  };
  music.SetState(Global::MusicMute());
  ToggleButton& sfx = list.At("SFX/Switch").Add<ToggleButton>();
  sfx.onSwitch = [&sfx] {
    Global::SetSFXMute(!Global::SFXMute());
    sfx.SetState(Global::SFXMute());
  };
  sfx.SetState(Global::SFXMute());

  ExtendsEngineAPI::SetClickListener(object().At("Root/Button_Privacy").Get<Button>(), [] {
    if (!SDK::OpenPrivacy()) Global::ShowToast(NO_PRIVACY_PAGE);
  });
  ExtendsEngineAPI::SetClickListener(object().At("Root/Button_Account").Get<Button>(),
                                     [] { SDK::OpenAccountMenu(); });
}

}  // namespace game
