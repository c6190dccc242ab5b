/*
 * Draws, offers and applies the skills the player picks during a battle. ShowSkillLayer draws
 * options with RandomSkill, pauses the fight and hands the view callbacks that resume it and pass
 * the choice to SelectSkill. SelectSkill takes the skill out of the pool and applies it, and keeps
 * it in selSkill_ if its effect sits on the equipment. At the start of a wave InitSkillListener
 * has to run before ReApplySkillToEquips, so that the kept skills reach the hero's current pieces.
 */
#include "game/battle/world/world.h"
#include "game/core/profile/saturate.h"

namespace game {

// Weighted draw of up to three different entries. A pass walks down from the last undrawn entry
// and takes weights off r until r falls inside one: with weights 5, 3, 2 and r = 4, the 2 leaves r
// = 2, which is below 3, so the middle entry is drawn. Relies on totalSkillWeight_ being the sum
// of the pool's weights.
std::vector<int> World::RandomSkill() {
  const int size = static_cast<int>(allSkill_.size());
  const int count = std::min(3, size);
  int remaining = totalSkillWeight_;
  std::vector<int> result;
  result.reserve(3);
  for (int i = 0; i < count; ++i) {
    int r = random_.Range(0, remaining);
    const int last = size - 1 - i;
    for (int j = last; j >= 0; --j) {
      const auto [id, weight] = allSkill_[static_cast<size_t>(j)];
      if (r < weight) {
        result.push_back(id);
        // Moves the drawn entry behind the range of the next pass, so it cannot be drawn twice.
        // The pool is reordered but loses nothing.
        std::swap(allSkill_[static_cast<size_t>(j)], allSkill_[static_cast<size_t>(last)]);
        remaining -= weight;
        break;
      }
      r -= weight;
    }
  }
  return result;
}

void World::RemoveSkillFromPool(int id) {
  auto found = std::find_if(allSkill_.begin(), allSkill_.end(),
                            [id](const std::pair<int, int>& entry) { return entry.first == id; });
  if (found == allSkill_.end()) return;
  if (tables_.skill->Get(id).Repeat != 0) return;
  // Has to shrink together with the pool, or RandomSkill could get an r that no entry covers.
  totalSkillWeight_ -= found->second;
  allSkill_.erase(found);
}

void World::ShowSkillLayer() {
  // With the pool used up (or weighing nothing) there is nothing to offer, and a choice without
  // cards could only be left through its paid buttons: the level passes and the fight goes on.
  std::vector<int> options = RandomSkill();
  if (options.empty()) return;
  Pause();
  shownSkills_ = std::move(options);
  skillChoice_.onSelect = [this](int skill) {
    Resume();
    SelectSkill(skill);
    view_.ReportSkillClick(skill, tables_.skill->Get(skill).Quality, chapterId, nextWaveIndex);
  };
  // Takes what the player sees, after any replacement.
  skillChoice_.onSelectAll = [this] {
    Resume();
    // The loop runs over a copy, so it stays valid even if shownSkills_ is replaced while the
    // skills are applied.
    const std::vector<int> shown = shownSkills_;
    for (const int skill : shown) SelectSkill(skill);
  };
  skillChoice_.onReplace = [this] {
    shownSkills_ = RandomSkill();
    return shownSkills_;
  };
  view_.ShowSkillLayer(shownSkills_, skillChoice_);
  view_.ReportSkillShow();
}

void World::SelectSkill(int skillId) {
  RemoveSkillFromPool(skillId);
  if (ApplySkill(skillId)) selSkill_.push_back(skillId);
  const size_t n = selSkill_.size();
  const float cell = n < 13 ? 150.f : n < 19 ? 120.f : 100.f;
  const Vec2 spacing = n < 13 ? Vec2(30, 20) : Vec2(20, 20);
  view_.AddSkillIcon(skillId, tables_.skill->Get(skillId).Quality, cell, spacing);
  view_.RefreshExpView();
  switch (skillId) {
    case 1007:
    case 1008:
    case 1009:
    case 11102:
    case 11601:
      // Comes after ApplySkill, so the refresh sees the equip_hp_add that 1007 to 1009 have just
      // raised.
      UpdateHeroHealth();
      break;
    default:
      break;
  }
}

// Returns true when the skill has to be replayed on the next wave's equipment. False marks effects
// that live in buff or happen once, such as coins, which a replay would add a second time.
bool World::ApplySkill(int id) {
  // In whole hundredths: 1.15 in binary floating point lies below 1.15, and 100 x 1.15 would
  // keep 114.
  const auto scaleAtk = [this](int percent) {
    for (const auto& [key, equip] : hero_.equips) {
      // Multiplies in 64 bits before clamping; the division drops the fraction, so 7 at 105
      // percent is 735 / 100 = 7.
      equip->atk = ClampToInt(int64_t{equip->atk} * percent / 100);
    }
  };
  const auto scaleCd = [this](float divisor) {
    // Dividing raises the rate rather than cutting the time by that share: a cd of 2.2 with
    // divisor 1.1 becomes 2.0.
    for (const auto& [key, equip] : hero_.equips) equip->cd /= divisor;
  };
  switch (id) {
    case 1001:
      scaleAtk(105);
      return true;
    case 1002:
      scaleAtk(110);
      return true;
    case 1003:
      scaleAtk(115);
      return true;
    case 1004:
      scaleCd(1.05f);
      return true;
    case 1005:
      scaleCd(1.1f);
      return true;
    case 1006:
      scaleCd(1.15f);
      return true;
    case 1007:
      buff.equip_hp_add += 0.05f;
      return false;
    case 1008:
      buff.equip_hp_add += 0.1f;
      return false;
    case 1009:
      buff.equip_hp_add += 0.15f;
      return false;
    case 1010:
      buff.enemy_speed_sub += 0.05f;
      return false;
    case 1011:
      buff.wave_coin_rate += 0.05f;
      return false;
    case 1012:
      buff.wave_coin_add = AddSaturated(buff.wave_coin_add, 5);
      return false;
    case 1013:
      buff.wave_coin_add = AddSaturated(buff.wave_coin_add, 10);
      return false;
    case 1014:
      view_.AddCoin(30);
      return false;
    case 1015:
      buff.exp_add += 0.5f;
      return false;
    case 1016:
      buff.auto_refresh_count_add = AddSaturated(buff.auto_refresh_count_add, 1);
      return false;
    case 1017:
      LevelUpRandomEquip();
      return false;
    default:
      break;
  }
  if (id <= 10000) return false;
  ApplyEquipSkill(id);
  return true;
}

void World::ApplyEquipSkill(int id) {
  // No listener means that no piece of that kind is equipped; the battle-wide effects below still
  // apply.
  auto listeners = skillListeners_.find(id);
  if (listeners != skillListeners_.end()) {
    for (Equip* equip : listeners->second) equip->SetSkill(id);
  }
  switch (id) {
    case 10501:
    case 10504:
      view_.SetCheckGloveNear();
      break;
    case 10601:
    case 10604:
      view_.SetCheckHatNear();
      break;
    case 11103:
      buff.near_atk_sub = true;
      break;
    case 11104:
      buff.remote_atk_sub = true;
      break;
    case 11603:
    case 11604:
      // Added again at each replay, which is why InitSkillListener zeroes the ratio first.
      buff.icu_heal_ratio += 0.2f;
      break;
    default:
      break;
  }
}

void World::LevelUpRandomEquip() {
  std::vector<Equip*> low;
  for (const auto& [key, equip] : hero_.equips) {
    // Pieces at level 4 or above are left out, so a raise ends at 4 at most.
    if (equip->lv <= 3) low.push_back(equip.get());
  }
  if (low.empty()) return;
  Equip& chosen = *low[static_cast<size_t>(random_.Range(0, static_cast<int>(low.size())))];
  chosen.lv += 1;
  view_.LevelUpBagEquip(chosen.id);
  view_.EquipLevelUp(chosen.id, chosen.lv);
}

void World::InitSkillListener() {
  buff.icu_heal_ratio = 0;
  buff.icu_heal_enable = true;
  skillListeners_.clear();
  for (const auto& [key, equip] : hero_.equips) {
    // A piece with sid 105 listens to skills 10501 to 10504. The lists hold plain pointers into
    // hero_.equips, so they must be rebuilt whenever the pieces are replaced.
    for (int k = 1; k <= 4; ++k) skillListeners_[equip->sid * 100 + k].push_back(equip.get());
  }
}

void World::ReApplySkillToEquips(const std::vector<int>& nearGlove,
                                 const std::vector<int>& nearHat) {
  // A skill picked twice stands in selSkill_ twice, so its factor compounds.
  for (const int id : selSkill_) ApplySkill(id);
  float gloveBoost = 0;
  float hatBoost = 0;
  for (const auto& [key, equip] : hero_.equips) {
    // With several gloves or hats, the last one in key order sets the boost; boosts do not add up.
    if (const auto* glove = dynamic_cast<const Glove*>(equip.get()))
      gloveBoost = glove->nearspeedup;
    if (const auto* hat = dynamic_cast<const Hat*>(equip.get())) hatBoost = hat->nearatkup;
  }
  if (hatBoost > 0) {
    for (const int id : nearHat) {
      auto found = hero_.equips.find(id);
      if (found != hero_.equips.end())
        found->second->atk = TruncToInt((1.0 + hatBoost) * found->second->atk);
    }
  }
  if (gloveBoost > 0) {
    for (const int id : nearGlove) {
      auto found = hero_.equips.find(id);
      if (found != hero_.equips.end()) found->second->cd /= 1 + gloveBoost;
    }
  }
}

}  // namespace game
