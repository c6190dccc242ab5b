/*
 * Reports each showing of the shop with the entry it was opened from, and scrolls to fixed places
 * in the page.
 */
#include "game/menu/shop/shop_page.h"

#include "engine/core/run_static.h"
#include "game/core/sdk/report.h"

namespace game {

using namespace engine;

namespace {

RunStatic<std::string> shopEntry;

constexpr float CHEST_POSITION = 0.5f;
constexpr float BOTTOM_POSITION = 0;

}  // namespace

// Returns a reference that can be written, so the entry must be set before OnShow reads it.
std::string& ShopPage::entry() { return *shopEntry; }

void ShopPage::OnShow() {
  Page::OnShow();
  Report::ShopShow(entry());
  // Held in the page, and replaced at the next showing.
  impressions_ = Report::IAPShowAll(*this);
}

void ShopPage::JumpToChest() { scrollRect->SetVerticalPosition(CHEST_POSITION); }

void ShopPage::JumpToBottom() { scrollRect->SetVerticalPosition(BOTTOM_POSITION); }

}  // namespace game
