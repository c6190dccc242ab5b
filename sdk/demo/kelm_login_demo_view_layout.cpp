#include <string_view>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/layouts.h"
#include "sdk/demo/kelm_demo_look.h"
#include "sdk/demo/kelm_login_demo_view.h"

namespace Kelm {

using namespace engine;
using demo_look::AddText;
using demo_look::Text;

namespace {

constexpr Color SHADE = Color::Hex(0x140e22).WithAlpha(0.7f);
constexpr Vec2 PANEL_SIZE{1040, 1880};
constexpr float WIDTH = 940;
/// Where the screens begin, below the title and the back button.
constexpr float SCREEN_TOP = 200;

using Operation = void (KelmLoginDemoView::*)();

struct ViewButton {
  std::string_view name;
  std::string_view caption;
  Operation operation;
  /// Where the view keeps it, for the bind buttons that it shows and hides; they are green.
  Ref<Object> KelmLoginDemoView::*field = nullptr;
};

/// A screen of the panel: a column of groups under the title.
Object& AddScreen(Object& root, std::string name) {
  Object& screen = root.AddChild(std::move(name)).Stretch({.top = SCREEN_TOP, .bottom = 40});
  screen.Add<ColumnLayout>(LayoutOptions{.spacing = {0, 36}, .align = {0.5f, 1}});
  return screen;
}

void AddButtons(Object& screen, KelmLoginDemoView& view, std::string_view title,
                const std::vector<ViewButton>& buttons) {
  Object& grid = demo_look::AddGroup(screen, std::string(title), title, WIDTH);
  for (const ViewButton& entry : buttons) {
    const std::string_view sprite = entry.field ? "Button_Green" : "Button_Blue";
    Button& button = demo_look::AddButton(grid, std::string(entry.name), sprite, entry.caption,
                                          demo_look::CellOf(WIDTH));
    button.onClick.Add(view, [&view, operation = entry.operation] { (view.*operation)(); });
    if (entry.field) view.*entry.field = button.object();
  }
}

/// A line of text on a well of its own.
Label& AddInfo(Object& screen, std::string name, std::string_view text) {
  Object& well = screen.AddChild(std::move(name)).SetSize({WIDTH, 120});
  well.Add<Image>(&demo_look::Sprite("Well"));
  TextStyle style = Text(40);
  style.wrap = true;
  return well.AddChild("Text").Stretch({.left = 24, .right = 24}).Add<Label>(text, style);
}

}  // namespace

KelmLoginDemoView& KelmLoginDemoView::Build(Object& panel) {
  using V = KelmLoginDemoView;
  panel.Stretch();
  // The shade takes the taps that would reach the screen behind.
  panel.Add<Image>(SHADE);
  KelmLoginDemoView& view = panel.Add<KelmLoginDemoView>();

  Object& root = panel.AddChild("Root").SetSize(PANEL_SIZE);
  root.Add<Image>(&demo_look::Sprite("Panel"));
  AddText(root, "Title", {700, 110}, {0, PANEL_SIZE.y / 2 - 100}, Text(68), "Account");
  Object& back = root.AddChild("ButtonEvent_Back")
                     .SetSize({120, 120})
                     .SetLocalPosition({PANEL_SIZE.x / 2 - 100, PANEL_SIZE.y / 2 - 100});
  back.Add<Image>(&demo_look::Sprite("Button_Close"));
  back.Add<Button>().onClick.Add(view, [&view] { view.ButtonEvent_Back(); });

  Object& login = AddScreen(root, "mLoginScreenView");
  AddButtons(login, view, "Log in with",
             {{"ButtonEvent_GuestLogin", "Guest", &V::ButtonEvent_GuestLogin},
              {"ButtonEvent_GoogleLogin", "Google", &V::ButtonEvent_GoogleLogin},
              {"ButtonEvent_FBLogin", "Facebook", &V::ButtonEvent_FBLogin},
              {"ButtonEvent_AppleLogin", "Apple", &V::ButtonEvent_AppleLogin},
              {"ButtonEvent_PGSLogin", "Play Games", &V::ButtonEvent_PGSLogin},
              {"ButtonEvent_GameCenterLogin", "Game Center", &V::ButtonEvent_GameCenterLogin}});
  view.mLoginScreenView = login;

  Object& direct = AddScreen(root, "mNoLoginScreenView");
  AddButtons(direct, view, "Log in directly",
             {{"ButtonEvent_AutoLogin", "Last way again", &V::ButtonEvent_AutoLogin},
              {"ButtonEvent_PGSAutoLogin", "Play Games auto", &V::ButtonEvent_PGSAutoLogin},
              {"ButtonEvent_GameCenterAutoLogin", "Game Center auto",
               &V::ButtonEvent_GameCenterAutoLogin}});
  view.mNoLoginScreenView = direct;

  Object& game = AddScreen(root, "mGameView");
  view.currAccountText = AddInfo(game, "currAccountText", "No account yet");
  view.bindAccountText = AddInfo(game, "bindAccountText", "null");
  // The bind buttons come and go with the account, so they share one grid with the rest.
  AddButtons(
      game, view, "This account",
      {{"bindAccountGP", "Bind Google", &V::ButtonEvent_BindGPAccount, &V::bindAccountGP},
       {"bindAccountApple", "Bind Apple", &V::ButtonEvent_BindAppleAccount, &V::bindAccountApple},
       {"bindAccountPGS", "Bind Play Games", &V::ButtonEvent_BindPGSAccount, &V::bindAccountPGS},
       {"forceBind01", "Take user 1", &V::ButtonEvent_ForceBindAccount01, &V::forceBind01},
       {"forceBind02", "Take user 2", &V::ButtonEvent_ForceBindAccount02, &V::forceBind02},
       {"ButtonEvent_GetCurrentAccount", "Show account", &V::ButtonEvent_GetCurrentAccount},
       {"ButtonEvent_Logout", "Log out", &V::ButtonEvent_Logout},
       {"ButtonEvent_DeleteAccount", "Delete account", &V::ButtonEvent_DeleteAccount},
       {"ButtonEvent_OnOpenAccountMenu", "Account menu", &V::ButtonEvent_OnOpenAccountMenu},
       {"ButtonEvent_OnOpenAccountMenuGPGame", "Play Games menu",
        &V::ButtonEvent_OnOpenAccountMenuGPGame}});
  view.mGameView = game;
  // No choice to make until a bind meets another user.
  view.forceBind01->SetActive(false);
  view.forceBind02->SetActive(false);
  // Hidden from the first frame, so that the panel starts when it is first opened: by then the
  // SDK has read its remote configuration, and the panel's start reaches the debug log.
  panel.SetActive(false);
  return view;
}

}  // namespace Kelm
