/*
 * Builds the object tree behind `Global` and fills in the references that its services work
 * through. `Build` makes the root with its canvas and component, then each helper lays out one
 * hidden panel and stores the parts that change at run time in `Global` or in the panel's own
 * component. `BuildToast` stands apart: `ShowToast` runs it anew for each message.
 */
#include "engine/assets/assets.h"
#include "engine/scene/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/core/frame/global.h"
#include "game/core/frame/loading_panel.h"
#include "game/core/frame/login_failed.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;

namespace {

/// In front of every screen of both scenes.
constexpr int CANVAS_ORDER = 100;
constexpr Color SHADE = Color::Hex(0x140e22).WithAlpha(0.6f);
constexpr Vec2 LOGO_POSITION{0, 260};
constexpr const char* VERSION = "Version 1.0.0";

Label& AddText(Object& parent, std::string name, Vec2 size, Vec2 position, TextStyle style) {
  Object& text = parent.AddChild(std::move(name)).SetSize(size).SetLocalPosition(position);
  return text.Add<Label>("", style);
}

void BuildLoadingPanel(Object& panel, Global& global) {
  panel.Stretch().SetActive(false);
  theme::AddSkyBackdrop(panel, LOGO_POSITION);
  Object& logo = panel.AddChild("Logo").SetLocalPosition(LOGO_POSITION);
  logo.Add<Image>(&Assets::GetPicture("Assets/Res/Picture/Logo.png")).SetNativeSize();

  LoadingPanel& loading = panel.Add<LoadingPanel>();
  TextStyle caption = theme::Text(72);
  caption.align.x = 0;  // The word stands still while its dots come and go.
  loading.loadingText = AddText(panel, "Text_Loading", {480, 100}, {70, -560}, caption);

  Object& track = panel.AddChild("Progress").SetSize({760, 64}).SetLocalPosition({0, -680});
  track.Add<Image>(&theme::UiSprite("Bar_Track"));
  Object& fill = track.AddChild("Fill");
  fill.Add<Image>(&theme::UiSprite("Bar_Yellow"));
  loading.progressBar = track.Add<Slider>(fill);
  // Comes after "Fill", so the figure lies in front of the bar.
  loading.progressText = AddText(track, "Text_Progress", {300, 64}, {0, 0}, theme::Text(40));
  loading.versionText = AddText(panel, "Text_Version", {600, 60}, {0, -1020}, theme::Text(34));
  loading.versionText->SetText(VERSION);
  global.loadingPanel = loading;
}

// `ShowWait` and `HideWait` switch the spinner's direct parent on and off, so the spinner must
// stay an immediate child of this overlay.
void BuildWait(Object& overlay, Global& global) {
  overlay.Stretch().SetActive(false);
  overlay.Add<Image>(SHADE);
  Object& spinner = overlay.AddChild("Spinner");
  spinner.Add<Image>(&theme::UiSprite("Spinner")).SetNativeSize();
  global.wait = spinner;
}

// `ShowTips` places and raises the label's parent but fades only the label, so a picture added to
// `tip` would rise without fading.
void BuildTips(Object& tip, Global& global) {
  tip.SetSize({800, 90}).SetActive(false);
  Label& text = AddText(tip, "Text", {800, 90}, {0, 0}, theme::Text(52));
  text.object().Stretch();
  global.tips = text;
}

void BuildLoginFailed(Object& panel, Global& global) {
  panel.Stretch().SetActive(false);
  panel.Add<Image>(SHADE);
  // Measured from the centre of this 720 high box, the title spans y 195 to 305, the message -120
  // to 180 and the button -305 to -155, so none overlap and all stay within 360 of the centre.
  Object& root = panel.AddChild("Root").SetSize({900, 720});
  root.Add<Image>(&theme::UiSprite("Panel"));
  LoginFailed& failed = panel.Add<LoginFailed>();
  failed.title = AddText(root, "Title", {780, 110}, {0, 250}, theme::Text(64));
  TextStyle body = theme::Text(44);
  body.wrap = true;
  failed.msg = AddText(root, "Msg", {760, 300}, {0, 30}, body);

  Object& retry = root.AddChild("Button_Retry").SetSize({420, 150}).SetLocalPosition({0, -230});
  retry.Add<Image>(&theme::UiSprite("Button_Gold"));
  failed.retry = retry.Add<Button>();
  AddText(retry, "Text", {380, 120}, {0, 6}, theme::Text(60)).SetText("Retry");
  global.loginFailed = failed;
}

}  // namespace

void Global::Build(SceneBuilder& scene) {
  Object& root = scene.AddRoot(NAME);
  root.Add<Canvas>(CANVAS_ORDER);
  // Added before the panels, because each helper writes its references into it.
  Global& global = root.Add<Global>();
  global.audioSource = root.Add<AudioSource>();
  global.clickAudio = &Assets::GetAudio("Assets/Res/Audio/click.wav");

  // Later children lie in front: the spinner covers the loading screen, the panel covers both.
  BuildLoadingPanel(root.AddChild("LoadingPanel"), global);
  BuildTips(root.AddChild("Tips"), global);
  BuildWait(root.AddChild("Wait"), global);
  BuildLoginFailed(root.AddChild("LoginFailed"), global);
}

// `ShowToast` finds the child "Text" by name and the `CanvasGroup` by type, so both must stay. At
// y -560 and 130 high, a toast that rises by 100 sweeps from -625 to -395, the band `ToastStart`
// checks first.
void Global::BuildToast(Object& toast) {
  toast.SetName("Toast");
  // Low on the screen, where it covers neither the titles and pictures of the pages nor the
  // texts at the top of a popup.
  toast.SetSize({860, 130}).SetLocalPosition({0, -560});
  // The group lets one fade cover picture and text together, and the toast doesn't take clicks
  // meant for what lies under it.
  toast.Add<CanvasGroup>().SetBlocksPointer(false);
  toast.Add<Image>(&theme::UiSprite("Toast"));
  TextStyle style = theme::Text(48);
  Object& text = toast.AddChild("Text").Stretch({.left = 30, .right = 30});
  text.Add<Label>("", style);
}

}  // namespace game
