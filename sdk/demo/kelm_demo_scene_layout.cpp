/*
 * Lays out the demonstration screen and connects its buttons to the operations of KelmDemoScene.
 * BuildScene adds the component to the canvas first, then hands it to the helpers, which store
 * references to the labels and areas that the component later changes. A table of groups describes
 * the buttons, and one loop turns it into headed grids inside a scrolling list. The login panel
 * and the toast are added last, so that they lie in front.
 */
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/scene/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layouts.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"
#include "sdk/core/kelm_toast.h"
#include "sdk/demo/kelm_demo_look.h"
#include "sdk/demo/kelm_demo_scene.h"
#include "sdk/demo/kelm_login_demo_view.h"

namespace Kelm {

using namespace engine;
using demo_look::AddText;
using demo_look::Text;

namespace {

// Positions are those of box centres, with y growing upwards. The title, 120 high at 990, spans
// 930 to 1050, and the purchase row, 96 high at 870, spans 822 to 918, which leaves 12 units above
// the list's top edge at 810.
constexpr float WIDTH = 1000;
constexpr float TITLE_Y = 990;
constexpr float PURCHASE_Y = 870;
// The list scrolls between the purchase result and the native advertisement's place; the strip at
// the bottom is left to the banner.
constexpr float LIST_TOP = 810;
constexpr float LIST_BOTTOM = -610;
constexpr Vec2 NATIVE_SIZE{1000, 270};
// The area is 270 high and spans -900 to -630, which keeps 20 units clear of the list's lower edge
// at -610.
constexpr float NATIVE_Y = -765;
constexpr Vec2 TOAST_SIZE{900, 130};
// The toast spans -485 to -355 and so lies over the lower part of the list.
constexpr float TOAST_Y = -420;

// One row of the button table. The operation is a pointer to a member function without arguments
// or result, so a handler has to have that shape to be listed. The views point at string literals,
// which live as long as the program.
struct DemoButton {
  std::string_view name;
  std::string_view caption;
  void (KelmDemoScene::*operation)();
};

// The name becomes the object's name and the title is the heading the user reads; the two can
// differ, as for "Analytics". All buttons of a group share one sprite.
struct Group {
  std::string_view name;
  std::string_view title;
  std::string_view sprite;
  std::vector<DemoButton> buttons;
};

/// The push switch's state, in a cell of the notification buttons; nothing sets it.
void AddPushSwitch(Object& grid, KelmDemoScene& demo) {
  // A cell is 488 by 140, the same as the buttons around it, and its label is 448 by 120 after the
  // margin is taken off.
  const Vec2 cell = demo_look::CellOf(WIDTH);
  Object& box = grid.AddChild("PushSwitch").SetSize(cell);
  box.Add<Image>(&demo_look::Sprite("Well"));
  demo.mPushSwitch =
      AddText(box, "mPushSwitch", cell - Vec2(40, 20), {0, 0}, Text(44), "Push switch");
}

void AddGroups(Object& content, KelmDemoScene& demo) {
  using S = KelmDemoScene;
  // This table decides which buttons exist and in what order. A new button needs one row here and
  // a public method of KelmDemoScene.
  const Group groups[] = {
      {"Start", "Start", "Button_Gold", {{"Button_InitSDK", "Start the SDK", &S::Button_InitSDK}}},
      {"Advertisements",
       "Advertisements",
       "Button_Blue",
       {{"Button_ShowIV1", "Interstitial IV1", &S::Button_ShowIV1},
        {"Button_ShowIV2", "Interstitial IV2", &S::Button_ShowIV2},
        {"Button_ShowBanner", "Show banner", &S::Button_ShowBanner},
        {"Button_HideBanner", "Hide banner", &S::Button_HideBanner},
        {"Button_ShowNative", "Show native ad", &S::Button_ShowNative},
        {"Button_RemoveNative", "Remove native ad", &S::Button_RemoveNative},
        {"Button_ShowRV", "Rewarded ad", &S::Button_ShowRV}}},
      {"Analytics",
       "Analytics and attribution",
       "Button_Blue",
       {{"Button_Event01", "Event TestEvent01", &S::Button_Event01},
        {"Button_Event02", "Level 1 enter", &S::Button_Event02},
        {"Button_Event03", "Level 1 success", &S::Button_Event03},
        {"Button_GetAdjustInfo", "Adjust network", &S::Button_GetAdjustInfo}}},
      {"Purchases",
       "Purchases",
       "Button_Green",
       {{"ButtonBuyNoads", "Buy no ads", &S::ButtonBuyNoads},
        {"ButtonBuyCoins", "Buy coins", &S::ButtonBuyCoins},
        {"ButtonRestore", "Restore purchases", &S::ButtonRestore},
        {"ButtonGameRewarded", "Confirm delivery", &S::ButtonGameRewarded},
        {"ButtonAutoSubscribe", "Auto-renewing pass", &S::ButtonAutoSubscribe},
        {"ButtonNonAutoSubscribe", "One-season pass", &S::ButtonNonAutoSubscribe}}},
      {"Account",
       "Account",
       "Button_Gold",
       {{"ButtonEvent_ShowLoginScreen", "Login screen", &S::ButtonEvent_ShowLoginScreen},
        {"ButtonEvent_Directlogin", "Direct login", &S::ButtonEvent_Directlogin}}},
      {"Notifications",
       "Notifications",
       "Button_Blue",
       {{"ButtonEvent_ReqNotificationPermissionButton", "Ask to notify",
         &S::ButtonEvent_ReqNotificationPermissionButton},
        {"ButtonEvent_IsGrantedNotificationPermissionButton", "Notify granted?",
         &S::ButtonEvent_IsGrantedNotificationPermissionButton},
        {"ButtonEvent_OpenPush", "Push on", &S::ButtonEvent_OpenPush},
        {"ButtonEvent_ClosePush", "Push off", &S::ButtonEvent_ClosePush}}},
  };
  for (const Group& group : groups) {
    Object& grid = demo_look::AddGroup(content, std::string(group.name), group.title, WIDTH);
    for (const DemoButton& entry : group.buttons) {
      Button& button = demo_look::AddButton(grid, std::string(entry.name), group.sprite,
                                            entry.caption, demo_look::CellOf(WIDTH));
      // The operation is copied into the handler because the table is local and is gone when this
      // function returns; a reference to the entry would dangle at the first press. The component
      // is captured by reference, since it stays in the scene.
      button.onClick.Add(demo, [&demo, operation = entry.operation] { (demo.*operation)(); });
    }
    // The group is found by its name, so renaming it in the table would silently drop the cell.
    // Added after the four buttons, the cell is the fifth and begins a third row.
    if (group.name == "Notifications") AddPushSwitch(grid, demo);
  }
}

void BuildPurchaseResult(Object& canvas, KelmDemoScene& demo) {
  // The caption, 440 wide at -250, spans -470 to -30, and the result, 480 wide at 230, spans -10
  // to 470. They stay 20 units apart and inside the row's half width of 500.
  Object& row =
      canvas.AddChild("PurchaseResult").SetSize({WIDTH, 96}).SetLocalPosition({0, PURCHASE_Y});
  row.Add<Image>(&demo_look::Sprite("Pill"));
  TextStyle caption = Text(44);
  caption.align.x = 0;
  AddText(row, "Caption", {440, 80}, {-250, 0}, caption, "Last purchase:");
  TextStyle result = Text(48);
  result.align.x = 0;
  // PurchaseCallback writes each later result into this label.
  demo.mPurchaseBtn = AddText(row, "mPurchaseBtn", {480, 80}, {230, 0}, result, "none yet");
}

void BuildNativeArea(Object& canvas, KelmDemoScene& demo) {
  Object& area =
      canvas.AddChild("nativeImage").SetSize(NATIVE_SIZE).SetLocalPosition({0, NATIVE_Y});
  area.Add<Image>(&demo_look::Sprite("Well"));
  AddText(area, "Text", NATIVE_SIZE - Vec2(80), {0, 0}, Text(40), "The native ad shows here");
  // Button_ShowNative passes this object to the SDK, so moving or resizing the area moves the
  // place of the advertisement with it.
  demo.nativeImage = area;
}

void BuildToast(Object& canvas) {
  Object& toast = canvas.AddChild("Toast").SetSize(TOAST_SIZE).SetLocalPosition({0, TOAST_Y});
  // Neither the group nor the image takes the pointer, so the list buttons under the toast can
  // still be pressed while it shows.
  toast.Add<CanvasGroup>().SetBlocksPointer(false);
  toast.Add<Image>(&demo_look::Sprite("Toast")).SetCatchesPointer(false);
  KelmToast& kelmToast = toast.Add<KelmToast>();
  // A server's message may be long: it breaks into a second line before it shrinks.
  TextStyle style = Text(48);
  style.wrap = true;
  kelmToast.toastText =
      toast.AddChild("Text").Stretch({.left = 30, .right = 30}).Add<Label>("", style);
}

}  // namespace

// Children added later are drawn in front, which makes the order part of the design: the sky comes
// first, the toast last. The component has to exist before the purchase row, the groups and the
// native area are built, because they write into it or bind to it.
void KelmDemoScene::BuildScene(SceneBuilder& scene) {
  Object& canvas = scene.AddRoot("Canvas");
  canvas.Add<Canvas>();
  canvas.AddChild("Sky").Stretch().Add<Image>(
      &Assets::GetPicture("Assets/Res/Picture/Backdrop_Sky.png"));
  KelmDemoScene& demo = canvas.Add<KelmDemoScene>();

  AddText(canvas, "Title", {WIDTH, 120}, {0, TITLE_Y}, Text(76), "SDK Demo");
  BuildPurchaseResult(canvas, demo);

  // The height is 810 + 610 = 1420 and the centre (810 - 610) / 2 = 100, so the edges fall exactly
  // on LIST_TOP and LIST_BOTTOM.
  Object& list = canvas.AddChild("List")
                     .SetSize({1080, LIST_TOP - LIST_BOTTOM})
                     .SetLocalPosition({0, (LIST_TOP + LIST_BOTTOM) / 2});
  // Cuts off the groups that are scrolled out of the list, which would otherwise cover the title
  // and the native area.
  list.Add<Mask>();
  Object& content = list.Add<ScrollView>().content();
  // The column is centred: groups 1000 wide in a list of 1080 leave 40 at each side. Its height
  // follows the groups, which gives the scroll view its range.
  content.Add<ColumnLayout>(LayoutOptions{.spacing = {0, 40},
                                          .padding = {.top = 10, .bottom = 40},
                                          .align = {0.5f, 1},
                                          .fitsHeight = true});
  AddGroups(content, demo);

  BuildNativeArea(canvas, demo);
  demo.mLoginDemoView = KelmLoginDemoView::Build(canvas.AddChild("LoginDemoView"));
  // In front of the login panel, whose results it announces.
  BuildToast(canvas);
}

}  // namespace Kelm
