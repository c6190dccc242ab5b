/*
 * Forwards the skill choice's analytics to Report by default; a view can override both calls to
 * stay silent.
 */
#include "game/battle/world/battle_view.h"

#include "game/core/sdk/report.h"

namespace game {

void BattleView::ReportSkillShow() { Report::SelectSkillShow(); }

void BattleView::ReportSkillClick(int skillId, cfg::EQuality quality, int chapter, int wave) {
  Report::SelectSkillClick(skillId, quality, chapter, wave);
}

}  // namespace game
