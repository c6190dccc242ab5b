/*
 * Builds the shop page's object tree in code: a scrolling column of headers, card grids and chest
 * panels, with the logic components added to them. Small helpers make texts, headers, grids and
 * card faces; one builder per section combines them and wires labels and buttons into the
 * component's fields. The components read those fields when they start, so the wiring has to be
 * done before then. Several objects are later found by name or through their parent, which makes
 * names such as "ItemIcon", "Price" and "Text_SoldOut", and the nesting around them, part of the
 * contract with the card code.
 */
#include <string>

#include "engine/assets/assets.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layouts.h"
#include "game/core/sdk/report.h"
#include "game/core/ui/count_down_text.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/theme.h"
#include "game/menu/shell/menu_layout.h"
#include "game/menu/shop/shop_cards.h"
#include "game/menu/shop/shop_chest.h"
#include "game/menu/shop/shop_daily_deal.h"
#include "game/menu/shop/shop_page.h"
#include "game/widgets/item_widget.h"
#include "game/widgets/remove_ad.h"
#include "game/widgets/shop_starter_pack.h"

namespace game {

using namespace engine;
using menu_layout::AddButton;
using menu_layout::AddIcon;

namespace {

// Three cells and two gaps fill it exactly: 3 * 320 + 2 * 20 = 1000. Changing the cell or the gap
// means changing this too.
constexpr float WIDTH = 1000;
constexpr Vec2 CELL{320, 420};
constexpr float GAP = 20;
constexpr float SECTION_GAP = 44;
// Two of these and one gap make the page width: 2 * 490 + 20 = 1000.
constexpr Vec2 CHEST_CARD{490, 660};
constexpr Vec2 PRICE_BUTTON{270, 96};

Label& AddText(Object& parent, std::string name, Vec2 size, Vec2 position, float textSize,
               std::string_view text = {}, Vec2 align = Vec2(0.5f)) {
  TextStyle style = theme::Text(textSize);
  style.align = align;
  return parent.AddChild(std::move(name))
      .SetSize(size)
      .SetLocalPosition(position)
      .Add<Label>(text, style);
}

/// A heading across the page.
Object& AddHeader(Object& content, std::string name, std::string_view title) {
  Object& header = content.AddChild(std::move(name)).SetSize({WIDTH, 100});
  header.AddChild("Bg")
      .Stretch()
      .Add<Image>(&theme::UiSprite("SectionHeader"))
      .SetCatchesPointer(false);
  // The title starts right of the ornament at the header's left end.
  AddText(header, "Title", {400, 80}, {-220, 4}, 56, title, {0, 0.5f});
  return header;
}

/// A block of cards in rows of three.
Object& AddGrid(Object& content, std::string name, int cards) {
  // Rounds up to whole rows: 3 cards give 1 row, 4 give 2 and 8 give 3. Three rows are then 3 *
  // 420 + 2 * 20 = 1300 high.
  const int rows = (cards + 2) / 3;
  Object& grid =
      content.AddChild(std::move(name)).SetSize({WIDTH, rows * CELL.y + (rows - 1) * GAP});
  grid.Add<GridLayout>(CELL, LayoutOptions{.spacing = Vec2(GAP), .align = {0, 1}});
  return grid;
}

/// A card face with its picture "ItemIcon", its amount and a price button at the bottom.
struct CardParts {
  Object* card;
  Label* amount;
  Button* priceButton;
};
// The whole card is the button, and the price at the bottom is just a picture on it. The card's
// component later binds its click to the Button on this same object.
CardParts AddCard(Object& grid, std::string name, const char* face, const char* picture) {
  Object& card = grid.AddChild(std::move(name)).SetSize(CELL);
  card.Add<Image>(&theme::UiSprite(face));
  card.Add<Button>();
  AddIcon(card, "Glow", "Glow", Vec2(300), {0, 90}).SetColor(Color{}.WithAlpha(0.35f));
  // The name matters: gained icons start their flight from the child "ItemIcon", and from the card
  // itself when there is none.
  AddIcon(card, "ItemIcon", picture, {230, 188}, {0, 90});
  Label& amount = AddText(card, "Amount", {290, 80}, {0, -40}, 56);
  Object& price = card.AddChild("Price").SetSize(PRICE_BUTTON).SetLocalPosition({0, -140});
  // The price face does not catch the pointer, so a tap on it reaches the card's button.
  price.Add<Image>(&theme::UiSprite("SmallButton_Green")).SetCatchesPointer(false);
  return {&card, &amount, nullptr};
}

/// A price tag in a card's price button: a currency icon and the number.
Label& AddPrice(Object& price, const char* currency) {
  // Without a currency icon the text is wider and centred, 240 at 0 instead of 160 at 30, which
  // suits prices that carry their own sign, such as "$4.99".
  if (currency) AddIcon(price, "Icon", currency, Vec2(64), {-80, 4});
  return AddText(price, "Text", {currency ? 160.0f : 240.0f, 76}, {currency ? 30.0f : 0.0f, 4}, 48);
}

// Lays three faces over one another inside the price box and hands them to the component, whose
// SetData leaves the one for the next tap active.
void BuildFreeCard(ShopFreeCard& free, Object& card, Label& amount, const char* word) {
  free.amount = amount;
  free.count = AddText(card, "Count", {280, 60}, {0, 170}, 40);
  // The lambda is called on the spot to make the usual text style of this size with another
  // colour.
  free.count->SetStyle([] {
    TextStyle style = theme::Text(40);
    style.color = Color::Hex(0xffe36e);
    return style;
  }());
  Object& price = card.At("Price");
  // This face has no background of its own, so the green price button shows behind its text. The
  // other two bring a blue and a grey one that cover the green.
  Object& faceFree = price.AddChild("Free").Stretch();
  AddText(faceFree, "Text", {240, 76}, {0, 4}, 50, word);
  Object& faceAd = price.AddChild("AD").Stretch();
  faceAd.Add<Image>(&theme::UiSprite("SmallButton_Blue")).SetCatchesPointer(false);
  AddIcon(faceAd, "Icon", "Icon_Ad", Vec2(64), {-80, 4});
  AddText(faceAd, "Text", {160, 76}, {30, 4}, 50, word);
  Object& faceSold = price.AddChild("SoldOut").Stretch();
  faceSold.Add<Image>(&theme::UiSprite("SmallButton_Grey")).SetCatchesPointer(false);
  AddText(faceSold, "Text", {240, 76}, {0, 4}, 44, "Sold Out");
  free.free = faceFree;
  free.ad = faceAd;
  free.soldout = faceSold;
}

void BuildDailyDeal(Object& content) {
  Object& header = AddHeader(content, "DailyDealHeader", "Daily Deals");
  // Two rows of offers and the gap between them take 860; the further 110 hold the refresh button.
  Object& deal = content.AddChild("DailyDeal").SetSize({WIDTH, 2 * CELL.y + GAP + 110});
  ShopDailyDeal& deals = deal.Add<ShopDailyDeal>();
  deals.refreshAudio = &Assets::GetAudio("Assets/Res/Audio/shop_refresh.wav");

  // The countdown starts right of its clock and ends before the ornament at the right end.
  AddIcon(header, "Clock", "Icon_Clock", Vec2(64), {160, 4});
  // Positions are centres: the clock covers 128 to 192 and this text 202 to 432, out of a header
  // that ends at 500.
  Label& clock = AddText(header, "Countdown", {230, 70}, {317, 4}, 44, "", {0, 0.5f});
  CountDownText& countdown = clock.object().Add<CountDownText>();
  countdown.textObj = clock;
  deals.refreshCountDown = countdown;

  Object& grid = deal.AddChild("Offers").SetSize({WIDTH, 2 * CELL.y + GAP});
  // Anchor and pivot both at the top centre hang the grid from the upper edge, which leaves the
  // spare height at the bottom for the button.
  grid.SetAnchor({0.5f, 1}).SetPivot({0.5f, 1}).SetAnchoredPosition({0, 0});
  grid.Add<GridLayout>(CELL, LayoutOptions{.spacing = Vec2(GAP), .align = {0, 1}});
  for (int i = 0; i < ShopData::BLUEPRINT_AMOUNT; ++i) {
    Object& card = grid.AddChild("Blueprint" + std::to_string(i)).SetSize(CELL);
    card.Add<Image>(&theme::UiSprite("Card_White"), Color::Hex(0x5a4a8a));
    // ShopBlueprint binds the purchase to the Button on its own object, so the card needs one.
    card.Add<Button>();
    ShopBlueprint& offer = card.Add<ShopBlueprint>();
    Object& tile = card.AddChild("Item").SetLocalPosition({0, 70});
    offer.item = ItemWidget::Build(tile, 200);
    offer.amount = AddText(tile, "Count", {180, 60}, {0, -70}, 44, "", {1, 0.5f});
    offer.equipName = AddText(card, "Name", {290, 60}, {0, -65}, 42);
    Object& tag = card.AddChild("Discount").SetSize({130, 64}).SetLocalPosition({-100, 170});
    tag.Add<Image>(&theme::UiSprite("DiscountTag")).SetCatchesPointer(false);
    // The label has to be a direct child of the tag, because ShopBlueprint shows or hides the
    // badge as the label's parent.
    offer.discount = AddText(tag, "Text", {100, 56}, {-10, 2}, 36);
    Object& price = card.AddChild("Price").SetSize(PRICE_BUTTON).SetLocalPosition({0, -150});
    price.Add<Image>(&theme::UiSprite("SmallButton_Green")).SetCatchesPointer(false);
    // The gem and gold icons share one place; SetData activates them by which price the offer
    // carries.
    offer.gem = AddIcon(price, "Gem", "ItemIcon_Gem", Vec2(64), {-80, 4});
    offer.gold = AddIcon(price, "Gold", "ItemIcon_Gold", Vec2(64), {-80, 4});
    // A direct child of the price box, which is reached as this label's parent when the offer is
    // sold.
    offer.price = AddText(price, "Text", {160, 76}, {30, 4}, 48);
    // Belongs to the card and not to the price box, since that box is hidden just when this text
    // has to show. The card code looks it up by this name.
    AddText(card, "Text_SoldOut", {280, 80}, {0, -150}, 48, "SOLD OUT").object().SetActive(false);
    // The order of adding sets the index with which ShopDailyDeal fills each card.
    deals.blueprints.emplace_back(offer);
  }

  // Half the block's height down and half the button's height back up puts the button on the
  // bottom edge: -970 / 2 + 48 = -437. That leaves 110 - 96 = 14 between it and the offers.
  Button& refresh =
      AddButton(deal, "Button_Refresh", "Button_Blue", {520, 96}, {0, -deal.size().y / 2 + 48});
  // Lets the page's OnShow and OnHide find this button and report it.
  refresh.object().Add<RVButtonReport>(SDK::KelmRVPos::RV_ShopRefresh);
  AddIcon(refresh.object(), "Icon", "Icon_Ad", Vec2(64), {-190, 4});
  deals.refreshAmount = AddText(refresh.object(), "Text", {380, 76}, {30, 4}, 48);
  // The reference stays usable because the component sits on the button's parent object.
  ExtendsEngineAPI::SetClickListener(refresh, [&deals] { deals.Refresh(); });
}

ShopChestCard& BuildChestCard(Object& row, std::string name, const char* face, const char* picture,
                              std::string_view title, SDK::KelmRVPos placement) {
  Object& card = row.AddChild(std::move(name)).SetSize(CHEST_CARD);
  card.Add<Image>(&theme::UiSprite(face));
  // A tap on the card itself opens the chest's details; ShopChest binds that, while the two
  // smaller buttons below are bound by the card's SetData.
  card.Add<Button>();
  ShopChestCard& chest = card.Add<ShopChestCard>();
  AddText(card, "Title", {440, 80}, {0, 270}, 54, title);
  AddIcon(card, "Glow", "Glow", Vec2(360), {0, 110}).SetColor(Color{}.WithAlpha(0.35f));
  AddIcon(card, "Icon", picture, {280, 244}, {0, 110});
  TextStyle desc = theme::Text(38);
  // The description is set at run time and can be longer than one line, so it wraps within its 440
  // width.
  desc.wrap = true;
  chest.desc = AddText(card, "Desc", {440, 110}, {0, -70}, 38);
  chest.desc->SetStyle(desc);

  // The two buttons are 200 wide with centres at -112 and 112, which leaves 24 between them.
  Button& ad = AddButton(card, "Button_AD", "SmallButton_Blue", {200, 100}, {-112, -220});
  // The placement must be the one that ShopChestCard passes when it plays the advertisement, so
  // that both name the same button.
  ad.object().Add<RVButtonReport>(placement);
  AddIcon(ad.object(), "Icon", "Icon_Ad", Vec2(60), {-48, 4});
  AddText(ad.object(), "Text", {100, 70}, {30, 4}, 40, "Free");
  chest.openWithAD = ad;
  Button& gem = AddButton(card, "Button_Gem", "SmallButton_Green", {200, 100}, {112, -220});
  AddIcon(gem.object(), "Icon", "ItemIcon_Gem", Vec2(60), {-52, 4});
  chest.price = AddText(gem.object(), "Text", {110, 70}, {28, 4}, 44);
  chest.openWithGem = gem;
  return chest;
}

void BuildChests(Object& content) {
  Object& header = AddHeader(content, "ChestHeader", "Chests");
  Object& area = content.AddChild("Chest").SetSize({WIDTH, CHEST_CARD.y});
  // The component sits on the area with the cards, though its level, progress and info button are
  // placed in the header above.
  ShopChest& chests = area.Add<ShopChest>();

  // The header's right part is shared out by centre and width: the badge covers -65 to 85, the
  // progress bar 105 to 355 and the info button 380 to 470.
  Object& badge = header.AddChild("Level").SetSize({150, 70}).SetLocalPosition({10, 4});
  badge.Add<Image>(&theme::UiSprite("LevelBadge")).SetCatchesPointer(false);
  chests.level = AddText(badge, "Text", {130, 60}, {0, 2}, 40);
  Object& track = header.AddChild("Progress").SetSize({250, 48}).SetLocalPosition({230, 4});
  track.Add<Image>(&theme::UiSprite("Bar_Track"));
  // The inset of 7 on each side keeps the track visible as a rim, leaving a bar of 236 by 34 that
  // SetFill then fills by the share of experience gained.
  Object& fill = track.AddChild("Fill").Stretch({.left = 7, .top = 7, .right = 7, .bottom = 7});
  chests.levelProgress = fill.Add<Image>(&theme::UiSprite("Bar_Yellow"));
  chests.levelProgress->SetCatchesPointer(false);
  chests.levelExp = AddText(track, "Text", {240, 48}, {0, 2}, 34);
  Button& info = AddButton(header, "Button_Info", "SmallButton_Blue", {90, 80}, {425, 4});
  AddIcon(info.object(), "Icon", "Icon_Info", Vec2(60), {0, 4});
  chests.levelInfo = info;

  Object& row = area.AddChild("Cards").Stretch();
  row.Add<RowLayout>(LayoutOptions{.spacing = Vec2(GAP)});
  // Both references have to be set before ShopChest starts, because its start binds the cards'
  // buttons and fills them without a null test.
  chests.commonCard = BuildChestCard(row, "Common", "Card_Blue", "Chest_Common", "Common Chest",
                                     SDK::KelmRVPos::RV_CommonChest);
  chests.exquisiteCard = BuildChestCard(row, "Exquisite", "Card_Purple", "Chest_Exquisite",
                                        "Exquisite Chest", SDK::KelmRVPos::RV_ExquisiteChest);
}

void BuildSuperChest(Object& content) {
  Object& card = content.AddChild("SuperChest").SetSize({WIDTH, 560});
  card.Add<Image>(&theme::UiSprite("Card_Gold"));
  // The prices and click actions of the two buttons come from this component when it starts; here
  // they get their places and icons.
  ShopSuperChest& chest = card.Add<ShopSuperChest>();
  AddIcon(card, "Glow", "Rays", Vec2(520), {-260, 20}).SetColor(Color{}.WithAlpha(0.3f));
  AddIcon(card, "Icon", "Chest_Super", {400, 336}, {-260, 20});
  AddText(card, "Title", {460, 90}, {230, 190}, 62, "Super Chest");
  TextStyle desc = theme::Text(40);
  desc.wrap = true;
  AddText(card, "Desc", {440, 130}, {230, 70}, 40).SetStyle(desc);
  card.At("Desc").Get<Label>().SetText("Exquisite chests of every level");

  struct Open {
    const char* name;
    const char* sprite;
    const char* count;
    // Also tells the two buttons apart: the one above -100 is wired as the single open (-70) and
    // the other as the ten-fold open (-200). Moving a button across -100 would swap what it does.
    float y;
  };
  // Both spend gems, so both are green: a gold button would not stand out of the gold card.
  for (const Open& open :
       {Open{"Open1", "Button_Green", "x1", -70}, Open{"Open10", "Button_Green", "x10", -200}}) {
    Button& button = AddButton(card, open.name, open.sprite, {420, 116}, {230, open.y});
    AddText(button.object(), "Count", {110, 80}, {-125, 6}, 52, open.count);
    AddIcon(button.object(), "Icon", "ItemIcon_Gem", Vec2(70), {-25, 6});
    Label& price = AddText(button.object(), "Text", {180, 80}, {95, 6}, 52);
    (open.y > -100 ? chest.open1Button : chest.open10Button) = button;
    (open.y > -100 ? chest.open1Price : chest.open10Price) = price;
  }
}

void BuildGold(Object& content) {
  AddHeader(content, "GoldHeader", "Gold");
  // Three cards make one full row: the free one and the two packs.
  Object& grid = AddGrid(content, "Gold", 3);
  CardParts free = AddCard(grid, "FreeGold", "Card_Blue", "Pack_Gold1");
  ShopFreeGold& freeGold = free.card->Add<ShopFreeGold>();
  BuildFreeCard(freeGold, *free.card, *free.amount, "Free");
  // The report goes on the advertisement face, not on the card. That face is active only while the
  // next use costs an advertisement, and the page skips inactive objects, so the free and sold-out
  // states are not reported.
  free.card->At("Price/AD").Add<RVButtonReport>(SDK::KelmRVPos::RV_ShopCoins);

  // Starts at 1 because these are the profile's pack numbers, where 0 stands for the free gold.
  for (int index = 1; index <= 2; ++index) {
    CardParts pack = AddCard(grid, "GoldPack" + std::to_string(index), "Card_Blue",
                             index == 1 ? "Pack_Gold2" : "Pack_Gold3");
    ShopGoldPack& gold = pack.card->Add<ShopGoldPack>();
    // Set before the card starts, since its start calls SetData with this index; otherwise both
    // cards would show the default pack 1.
    gold.index = index;
    gold.amount = *pack.amount;
    gold.price = AddPrice(pack.card->At("Price"), "ItemIcon_Gem");
  }
}

void BuildGems(Object& content, PopupRemoveAD& removeAd) {
  AddHeader(content, "GemHeader", "Gems");
  // The 2 are the free card in front and the remove-ads offer at the end. With six packs that
  // makes 8 cards, so three rows with one cell left empty.
  Object& grid = AddGrid(content, "Gems", 2 + static_cast<int>(ShopData::GEM_PACK.size()));
  CardParts free = AddCard(grid, "FreeGem", "Card_Blue", "Pack_Gem1");
  ShopFreeGem& freeGem = free.card->Add<ShopFreeGem>();
  BuildFreeCard(freeGem, *free.card, *free.amount, "Free");
  free.card->At("Price/AD").Add<RVButtonReport>(SDK::KelmRVPos::RV_ShopGems);

  // One picture per pack, read by the pack's index, so a further pack needs a further entry here.
  static constexpr const char* PICTURES[] = {"Pack_Gem1", "Pack_Gem2", "Pack_Gem3",
                                             "Pack_Gem4", "Pack_Gem5", "Pack_Gem6"};
  for (int index = 0; index < static_cast<int>(ShopData::GEM_PACK.size()); ++index) {
    // The packs at index 4 and up get the golden face, the ones before them the purple one.
    CardParts pack = AddCard(grid, "GemPack" + std::to_string(index),
                             index >= 4 ? "Card_Gold" : "Card_Purple", PICTURES[index]);
    ShopGemPack& gems = pack.card->Add<ShopGemPack>();
    gems.index = index;
    gems.amount = *pack.amount;
    // No currency icon, because the dollar sign is part of the price text.
    gems.price = AddPrice(pack.card->At("Price"), nullptr);
  }
  // Takes the cell after the last pack; its builder gets the popup that it works with.
  Object& offer = grid.AddChild("RemoveAD").SetSize(CELL);
  RemoveADButton::Build(offer, removeAd);
}

}  // namespace

ShopPage& ShopPage::Build(Object& page, Object& popups, RewardLayer* rewardLayer) {
  ShopPage& shop = page.Add<ShopPage>();
  // The cards scroll out of sight below the resource bar's countdown, not between its counters.
  Object& view = page.AddChild("Scroll").Stretch({.top = menu_layout::UNDER_RES_BAR});
  shop.scrollRect = view.Add<ScrollView>();
  Object& content = shop.scrollRect->content();
  // Sections are stacked from the top in the order in which they are added, and the column's
  // height follows them, so a builder has to give its section its full size.
  content.Add<ColumnLayout>(LayoutOptions{.spacing = Vec2(SECTION_GAP),
                                          .padding = {.top = 30, .bottom = 60},
                                          .align = {0.5f, 1},
                                          .fitsHeight = true});

  // The calls from here on fix the order on the page. The jumps of ShopPage go to fixed scroll
  // positions, 0.5 for the chests and 0 for the gems, so moving, adding or resizing a section can
  // make them miss.
  Object& starter = content.AddChild("StarterPack");
  ShopStarterPack::Build(starter, rewardLayer).hideAfterSold = true;
  BuildDailyDeal(content);
  BuildChests(content);
  BuildSuperChest(content);
  BuildGold(content);
  // Built under the popups, outside the scrolling content, and ahead of the gems because their
  // last card needs a reference to it.
  PopupRemoveAD& removeAd = PopupRemoveAD::Build(popups.AddChild("PopupRemoveAD"));
  BuildGems(content, removeAd);
  return shop;
}

}  // namespace game
