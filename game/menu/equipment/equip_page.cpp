/*
 * Creates the equipment cards over several frames, then keeps them in step with the player's
 * profile. A tap on an unlocked card opens a shared menu that leads to the details or moves the
 * card between the bag and the grid; a locked card opens its details directly. Bag changes go to
 * the profile first, and the card, the group's height and the capacity text follow. The tutorial
 * can be requested before its card exists, so PointGuide is tried both when the page is shown and
 * when the build ends.
 */
#include "game/menu/equipment/equip_page.h"

#include "engine/ui/button.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/report.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/equipment/equip_items.h"
#include "game/menu/equipment/popup_equip_detail.h"
#include "game/menu/hero/hero_page.h"
#include "game/menu/shell/main_scene.h"
#include "game/widgets/guide_layer.h"

namespace game {

using namespace engine;

namespace {

/// The step of the equipment tutorial that asks for a tap on the card.
constexpr int GUIDE_CARD_STEP = 1;

}  // namespace

void EquipPage::OnStarted() { Build(); }

Task EquipPage::Build() {
  const Player& player = Player::inst();
  SetCapacity();
  const int capacity = player.GetBagCapacity().second;
  const int chapter = player.maxPassedChapter();
  for (size_t i = 0; i < slots.size(); ++i) {
    EquipSlot& slot = *slots[i];
    // Slots open from the front: with a capacity of 5, slots 0 to 4 are open and slot 5 is the
    // first locked one.
    slot.SetState(static_cast<int>(i) >= capacity);
    Object* lock = slot.object().Find("Bg/Lock");
    if (!lock) continue;
    // The layout makes one slot per entry of SlotUnlockChapter, which keeps this index in range.
    const int opens = EquipData::SlotUnlockChapter.at(i);
    if (chapter < opens) {
      lock->At("Text_Unlock").Get<Label>().Format("Unlock Chapter {}", opens);
    } else {
      lock->SetActive(false);
    }
  }
  // A copy: the profile may change between the frames of the build.
  const std::vector<EquipData> equips = player.equips();
  for (const EquipData& equip : equips) {
    const cfg::Equip& row = Res::TbEquip().Get(equip.id);
    // An equipment unlocks once its chapter is passed, not when it is reached: with Unlock 3, a
    // player who has passed chapter 2 gets the locked card, and one who has passed chapter 3 the
    // usable one.
    if (chapter < row.Unlock) {
      CreateLockedItem(equip.id, equip.lv, row);
    } else {
      CreateUnLockItem(equip.id, equip.lv, equip.inbag > 0, row);
    }
    // One card is made per frame, which spreads the cost of the build. The page can be shown,
    // hidden or tapped between two cards.
    co_await NextFrame();
  }
  // The heights depend on the number of cards, so both groups are fitted after the last card is in
  // place.
  unlockGroup->UpdateHeight();
  lockedGroup->UpdateHeight();
  built_ = true;
  // The menu can open this page before its cards are all made: the tutorial's card may come late.
  if (showing_) PointGuide();
}

// Any quality other than GREEN and BLUE gets the purple card. ShowIntro uses the same choice, so
// the copy in the details looks like the card on the page.
const Template& EquipPage::QualityTemplate(cfg::EQuality quality) const {
  switch (quality) {
    case cfg::EQuality::GREEN:
      return templateGreen;
    case cfg::EQuality::BLUE:
      return templateBlue;
    default:
      return templatePurple;
  }
}

EquipItemBase& EquipPage::CreateLockedItem(int sid, int lv, const cfg::Equip& config) {
  Object& card = lockedGroup->root->Instantiate(templateLocked);
  EquipItemLocked& item = card.Get<EquipItemLocked>();
  item.Init(sid, lv, config);
  // The listener holds a Ref and tests it, so a tap that arrives after the card is gone does
  // nothing.
  Ref<EquipItemLocked> ref = item;
  ExtendsEngineAPI::SetClickListener(card.Get<Button>(), [this, ref] {
    if (ref) ShowIntro(false, *ref);
  });
  lockedGroup->AddItem(card);
  return item;
}

EquipItem& EquipPage::CreateUnLockItem(int sid, int lv, bool inbag, const cfg::Equip& config) {
  Object& card = unlockGroup->root->Instantiate(QualityTemplate(config.Quality));
  EquipItem& item = card.Get<EquipItem>();
  item.Init(sid, lv, config);
  Ref<EquipItem> ref = item;
  ExtendsEngineAPI::SetClickListener(card.Get<Button>(), [this, sid, ref] {
    if (ref) ShowButtons(sid, *ref);
  });
  // The card is instantiated under the grid in either case, and a card in the bag is then moved to
  // the bag's own root.
  if (inbag) {
    card.SetParent(bagRoot.get());
  } else {
    unlockGroup->AddItem(card);
  }
  return item;
}

void EquipPage::OnShow() {
  Page::OnShow();
  showing_ = true;
  Report::EquipShow();
  if (avatar) avatar->object().SetActive(true);
  // Levels and fragments may have changed while another page was open, so the cards are read from
  // the profile again on each visit.
  for (const Ref<EquipItem>& card : bagRoot->FindAllBelow<EquipItem>()) card->SetData();
  PointGuide();
  for (const Ref<EquipItem>& card : unlockGroup->root->FindAllBelow<EquipItem>()) card->SetData();
}

void EquipPage::PointGuide() {
  MainScene* scene = MainScene::Find();
  // Without a request, the scene or its guide layer there is nothing to point at. guideEquip keeps
  // its value when the layer or the card is missing, so a later call can still succeed.
  if (guideEquip == 0 || !scene || !scene->guideEquipLayer) return;
  for (const Ref<EquipItem>& card : bagRoot->FindAllBelow<EquipItem>()) {
    if (card->sid() != guideEquip) continue;
    // Cleared as soon as the card is found, so that one request starts the guide once even though
    // OnShow and Build both call this method.
    guideEquip = 0;
    Ref<GuideLayer> guide = scene->guideEquipLayer;
    // The target is set before NextStep below, so the step already knows its card when the guide
    // moves on.
    if (auto* step = dynamic_cast<GuideClickEquip*>(&guide->GetStep(GUIDE_CARD_STEP)))
      step->SetTarget(card->object());
    // During the tutorial a tap on this card opens its details at once, without the tap menu, and
    // then moves the guide one step further.
    ExtendsEngineAPI::SetClickListener(card->object().Get<Button>(), [this, card, guide] {
      if (!card) return;
      ShowIntro(true, *card);
      Report::Guide(6);
      if (guide) guide->NextStep();
    });
    guide->NextStep();
    return;
  }
}

void EquipPage::OnHide() {
  Page::OnHide();
  showing_ = false;
  if (avatar) avatar->object().SetActive(false);
  // A card's tap menu is for the visit in which it was opened.
  HideButtons();
}

// One menu serves all unlocked cards: it is moved over the tapped card, and its two buttons are
// bound to that card each time it opens.
void EquipPage::ShowButtons(int sid, EquipItem& card) {
  Object& buttons = object().At("ItemButtons");
  Object& root = buttons.At("Root");
  root.SetWorldPosition(card.object().worldPosition());
  buttons.SetActive(true);
  Ref<EquipItem> ref = card;
  ExtendsEngineAPI::SetClickListener(root.At("Info").Get<Button>(), [this, ref] {
    if (ref) ShowIntro(true, *ref);
  });
  const bool inbag = Player::inst().GetEquip(sid).inbag > 0;
  Object& set = root.At("Set");
  // A card outside a full bag can't be put in, so its button is hidden; a card in the bag can be
  // taken out at any time.
  set.SetActive(inbag || !Player::inst().BagIsFull());
  set.At("Text").Get<Label>().SetText(inbag ? "Remove" : "Put In");
  // The listener keeps the inbag value that chose the caption, so the tap does what the button
  // says.
  ExtendsEngineAPI::SetClickListener(set.Get<Button>(), [this, sid, ref, inbag] {
    if (!ref) return;
    if (inbag) {
      RemoveFromBag(sid, *ref);
    } else {
      PutInBag(sid, *ref);
    }
  });
}

void EquipPage::HideButtons() { object().At("ItemButtons").SetActive(false); }

void EquipPage::PutInBag(int sid, EquipItem& card) {
  // A nonzero result means the profile did not take the card, so the card stays where it is and
  // the menu stays open.
  if (Player::inst().PutInBag(sid) != 0) return;
  card.object().SetParent(bagRoot.get());
  // Must follow the change of parent, because the height is counted from the cards still under the
  // grid: going from 9 cards to 8 drops a row.
  unlockGroup->UpdateHeight();
  SetCapacity();
  HideButtons();
}

void EquipPage::RemoveFromBag(int sid, EquipItem& card) {
  Player::inst().RemoveFromBag(sid);
  // The card returns as the last one of the grid, not to the place it had before.
  unlockGroup->AddItem(card.object());
  unlockGroup->UpdateHeight();
  SetCapacity();
  HideButtons();
}

void EquipPage::SetCapacity() {
  const auto [inBag, capacity] = Player::inst().GetBagCapacity();
  bagCapacity->Format("{}/{}", inBag, capacity);
}

// Shows a fresh copy of the card inside the popup and leaves the page's own card in place. The
// unlock flag must match the kind of card, as it picks the template the copy is built from.
void EquipPage::ShowIntro(bool unlock, EquipItemBase& card) {
  MainScene* scene = MainScene::Find();
  if (!scene || !scene->equipDetail) return;
  const Template& build = unlock ? QualityTemplate(card.config().Quality) : templateLocked;
  PopupEquipDetail& popup = *scene->equipDetail;
  Object& copy = popup.object().Instantiate(build);
  EquipItemBase& item = copy.Get<EquipItemBase>();
  // Init is virtual, so the copy fills itself as its template's kind of card: an unlocked one
  // reads the saved level, a locked one writes its unlock chapter.
  item.Init(card.sid(), card.lv(), card.config());
  // Stays empty for a locked card. For an unlocked one it refreshes the card on the page, which
  // would otherwise keep its old level after an upgrade in the popup.
  std::function<void()> onLevelUp;
  if (auto* page = dynamic_cast<EquipItem*>(&card)) {
    Ref<EquipItem> ref = *page;
    onLevelUp = [ref] {
      if (ref) ref->SetData();
    };
  }
  popup.Show(unlock, item, std::move(onLevelUp));
}

}  // namespace game
