/*
 * Builds a cover with a card, a turning spinner and a caption, and hides it on request or after
 * the given seconds.
 */
#include "sandbox/native/loading_view.h"

#include "engine/assets/assets.h"
#include "engine/flow/invoke.h"
#include "engine/flow/sequence.h"
#include "engine/ui/image.h"
#include "sandbox/native/native_views.h"

namespace sandbox {

using namespace engine;

LoadingView& LoadingView::Show(int seconds) {
  // Done before the new cover exists, so the search can only find an earlier view.
  if (auto* shown = views::Overlay().FindBelow<LoadingView>()) shown->Hide();
  Object& cover = views::AddCover("LoadingView");
  LoadingView& view = cover.Add<LoadingView>();

  Object& card = cover.AddChild("Card").SetSize({520, 400});
  card.Add<Image>(Assets::GetAtlas("Assets/Res/Phone.spriteatlasv2").Find("Sheet"));
  Object& spinner = card.AddChild("Spinner").SetSize({150, 150}).SetAnchoredPosition({0, 50});
  spinner.Add<Image>(Assets::GetAtlas("Assets/Res/Phone.spriteatlasv2").Find("Spinner"),
                     views::ACCENT);
  // Linear easing keeps the speed constant, so each full turn runs into the next without a visible
  // stop.
  Sequence(spinner).RotateTo(-360, 0.9f).WithEase(Ease::Linear).Loop();
  views::AddText(card, "Text_Loading", "Loading ...", 44)
      .SetSize({440, 80})
      .SetAnchoredPosition({0, -110});

  if (seconds > 0) {
    Invoke(view, static_cast<float>(seconds), [&view] { view.Hide(); });
  }
  return view;
}

// The component sits on the cover itself, so this removes the card and spinner with it.
void LoadingView::Hide() { object().Destroy(); }

}  // namespace sandbox
