/*
 * Fills the skill cards, runs the choice and passes the player's decision on through callbacks.
 * Build lays out three cards and a row of two advertised buttons, and OnStarted wires those two
 * buttons to their remaining counts. Show then opens the layer for one offer, binds the cards it
 * uses and lets everything grow in one after another. A tapped card or Take All hides the layer
 * before its callback runs, while Replace keeps it open and feeds the new offer back into Show.
 */
#include "game/battle/skill/skill_layer.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/flow/sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/layouts.h"
#include "game/core/frame/global.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;
using RV = SDK::KelmRVPos;

namespace {

constexpr const char* NO_TIMES_LEFT = "Insufficient remaining times";

// Empty parts are kept, so "5||3" gives "5", "" and "3", and an empty text gives one empty part
// rather than none.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

// With the param "5|3", "Hit {0} times in {1}s" shows a green 5 and a green 3. A mark without a
// value stays in the text as it is, and a value without a mark is ignored.
std::string SkillItem::Describe(const std::string& desc, const std::string& param) {
  std::string result = desc;
  const std::vector<std::string> values = Split(param, '|');
  for (size_t i = 0; i < values.size(); ++i) {
    // Doubled braces are literal braces in fmt, so index 0 gives the mark "{0}".
    const std::string mark = fmt::format("{{{}}}", i);
    const std::string value = fmt::format("<color=\"green\">{}</color>", values[i]);
    // The search goes on behind the inserted value, so a value that contains its own mark cannot
    // loop forever.
    for (size_t at = result.find(mark); at != std::string::npos;
         at = result.find(mark, at + value.size())) {
      result.replace(at, mark.size(), value);
    }
  }
  return result;
}

void SkillItem::SetData(int id) {
  const cfg::Skill& record = Res::TbSkill().Get(id);
  if (icon) icon->SetSprite(Res::GetSkillIcon(id));
  if (iconBg) iconBg->SetSprite(Res::GetQualityBg(record.Quality));
  if (bg) bg->SetColor(Res::GetQualityColor(record.Quality));
  if (text) text->SetText(Describe(record.DescEN, record.Param));
}

SkillLayer& SkillLayer::Build(Object& layer, const std::function<void(Object&)>& removeAdButton) {
  layer.Stretch().SetActive(false);
  layer.Add<Image>(Color::Hex(0x140e22, 0.78f));
  SkillLayer& skills = layer.Add<SkillLayer>();
  // Everything stands between the band of the top bar, the experience bar and the chosen skills,
  // and the hero's health bar, so that no part of the layer covers the skills above or the icons of
  // the fighting equipment below.
  Object& title =
      layer.AddChild("Title").SetSize({860, TITLE_HEIGHT}).SetLocalPosition({0, TITLE_Y});
  title.Add<Image>(&theme::UiSprite("Ribbon_Blue"));
  title.AddChild("Text")
      .Stretch({.left = 90, .right = 90, .bottom = 20})
      .Add<Label>("Level Up!", theme::Text(72));
  TextStyle hint = theme::Text(44);
  hint.color = Color::Hex(0xd8d0f0);
  layer.AddChild("Hint").SetSize({860, 70}).SetLocalPosition({0, 545}).Add<Label>("Choose a skill",
                                                                                  hint);

  for (int i = 0; i < 3; ++i) {
    Object& card = layer.AddChild(fmt::format("SkillItem{}", i)).SetSize({920, 280});
    // The card centres lie at 355, 60 and -235; at a height of 280 this leaves gaps of 15.
    card.SetLocalPosition({0, 355 - 295.0f * static_cast<float>(i)});
    card.Add<Button>();
    SkillItem& item = card.Add<SkillItem>();
    item.bg = card.AddChild("Bg").Stretch().Add<Image>(&theme::UiSprite("Card_White"));
    Object& iconBg = card.AddChild("IconBg").SetSize(Vec2(220)).SetLocalPosition({-320, 8});
    item.iconBg = iconBg.Add<Image>();
    item.icon = iconBg.AddChild("Icon")
                    .Stretch({.left = 24, .top = 24, .right = 24, .bottom = 24})
                    .Add<Image>();
    item.icon->KeepAspect();
    TextStyle body = theme::Text(46);
    body.wrap = true;
    body.align = {0, 0.5f};
    item.text =
        card.AddChild("Text").SetSize({580, 240}).SetLocalPosition({120, 10}).Add<Label>("", body);
    skills.items.emplace_back(item);
  }

  // The two advertised buttons stand at the sides of one row, the remove-ads offer between them.
  constexpr float ROW_Y = -480;
  // Both buttons share this parent, so Show can hide and grow them with a single scale.
  Object& buttons = layer.AddChild("Buttons").SetSize({1000, 200}).SetLocalPosition({0, ROW_Y});
  auto addButton = [&buttons](const char* name, float x, const char* caption, int total) {
    Object& button = buttons.AddChild(name).SetSize({360, 180}).SetLocalPosition({x, 0});
    button.Add<Image>(&theme::UiSprite("Button_Blue"));
    button.Add<Button>();
    Object& row = button.AddChild("Caption").SetSize({320, 90}).SetLocalPosition({0, 30});
    row.Add<RowLayout>(LayoutOptions{.spacing = {10, 0}});
    row.AddChild("Icon").SetSize(Vec2(64)).Add<Image>(&theme::UiSprite("Icon_Ad"));
    row.AddChild("Text").SetSize({240, 90}).Add<Label>(caption, theme::Text(54));
    Object& remain = button.AddChild("Text_Remain").SetSize({300, 60}).SetLocalPosition({0, -40});
    remain.AddChild("Text_Amount")
        .Stretch()
        .Add<Label>(fmt::format("{}/{}", total, total), theme::Text(40));
  };
  addButton("Button_Replace", -320, "Replace", replaceAllCount);
  addButton("Button_SelectAll", 320, "Take All", selectAllCount);

  Object& removeAd = layer.AddChild("RemoveADButton").SetLocalPosition({0, ROW_Y});
  if (removeAdButton) removeAdButton(removeAd);
  return skills;
}

// Relies on the child names given in Build; renaming one there means renaming it here.
Label& SkillLayer::Amount(const char* button) const {
  return object().At("Buttons").At(button).At("Text_Remain/Text_Amount").Get<Label>();
}

// The labels are written from the counters, not the totals, so a count changed before this point
// shows correctly.
void SkillLayer::OnStarted() {
  Amount("Button_Replace").Format("{}/{}", replace, replaceAllCount);
  Amount("Button_SelectAll").Format("{}/{}", selectAll, selectAllCount);
  Object& buttons = object().At("Buttons");
  ExtendsEngineAPI::SetClickListener(buttons.At("Button_Replace").Get<Button>(), [this] {
    if (replace <= 0) {
      Global::ShowToast(NO_TIMES_LEFT);
      return;
    }
    // The count drops in ReplaceAll, which runs from the callback, so the tap itself spends
    // nothing.
    SDK::ShowRewardedAD(RV::RV_ReplaceAll, *this, [this] { ReplaceAll(); });
  });
  ExtendsEngineAPI::SetClickListener(buttons.At("Button_SelectAll").Get<Button>(), [this] {
    if (selectAll <= 0) {
      Global::ShowToast(NO_TIMES_LEFT);
      return;
    }
    SDK::ShowRewardedAD(RV::RV_SelectAll, *this, [this] { SelectAll(); });
  });
}

void SkillLayer::ReplaceAll() {
  replace -= 1;
  Amount("Button_Replace").Format("{}/{}", replace, replaceAllCount);
  if (onReplace) Show(onReplace());
}

void SkillLayer::SelectAll() {
  selectAll -= 1;
  Amount("Button_SelectAll").Format("{}/{}", selectAll, selectAllCount);
  // Hidden before the callback, so that a callback which calls Show again leaves the next offer
  // open.
  object().SetActive(false);
  if (onSelectAll) onSelectAll();
}

void SkillLayer::Choose(int skill) {
  object().SetActive(false);
  // No callback is passed here: the choice is reported as soon as this call returns.
  SDK::ShowInterstitial(SDK::KelmIVPos::IV_SelectSkill);
  if (onSelect) onSelect(skill);
}

void SkillLayer::StandBelow(float edge) {
  // The title's top is at 650 + 64 = 714, and with the margin of 10 an edge of 724 or higher needs
  // no drop. An edge of 700 gives 24.
  const float drop = std::max(0.0f, TITLE_Y + TITLE_HEIGHT / 2 + BELOW_EDGE - edge);
  if (drop == drop_) return;
  // Every part of the layer moves together, so that it keeps its order and its gaps.
  Object& layer = object();
  for (int i = 0; i < layer.childCount(); ++i) {
    Object& part = layer.child(i);
    // Only the difference from the last drop is applied: going from 24 to 40 moves each part 16
    // further down, and a smaller drop moves it back up.
    part.SetLocalPosition(part.localPosition() - Vec2(0, drop - drop_));
  }
  drop_ = drop;
}

// Only grows the target to full size; the caller must have set its scale to 0 first. Older tweens
// are stopped so that a quick second Show does not have two of them scaling the same object.
void SkillLayer::Entry(Object& target, float delay) {
  KillTweens(target);
  Sequence(target).Wait(delay).ScaleTo(1, ENTRY_SECONDS);
}

void SkillLayer::Show(const std::vector<int>& skills) {
  object().SetActive(true);
  // An offer longer than the row of cards is cut, and shown_ keeps just the skills that have a
  // card.
  const size_t count = std::min(skills.size(), items.size());
  shown_.assign(skills.begin(), skills.begin() + static_cast<std::ptrdiff_t>(count));
  Object& buttons = object().At("Buttons");
  buttons.SetScale(0);
  for (const Ref<SkillItem>& item : items) {
    // Cards beyond the offer's count get no entry below and so stay invisible at scale 0.
    if (item) item->object().SetScale(0);
  }
  for (size_t i = 0; i < count; ++i) {
    SkillItem& item = *items[i];
    item.SetData(skills[i]);
    if (Button* button = item.object().TryGet<Button>()) {
      const int skill = skills[i];
      ExtendsEngineAPI::SetClickListener(*button, [this, skill] { Choose(skill); });
    }
    Entry(item.object(), static_cast<float>(i) * ENTRY_STEP);
  }
  // With three cards they start at 0, 0.1 and 0.2 seconds, the buttons at 0.3 and the remove-ads
  // offer at 0.4.
  const float delay = static_cast<float>(count) * ENTRY_STEP;
  Entry(buttons, delay);
  if (Object* removeAd = object().Find("RemoveADButton")) {
    removeAd->SetScale(0);
    Entry(*removeAd, delay + ENTRY_STEP);
  }
}

}  // namespace game
