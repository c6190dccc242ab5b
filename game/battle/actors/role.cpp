/*
 * Lets armor absorb a hit first and hands only the rest to the virtual DamageHealth, where a
 * subclass can redirect it.
 */
#include "game/battle/actors/role.h"

#include "game/core/profile/saturate.h"

namespace game {

void Role::Damage(int v) {
  if (armor > 0) {
    const int left = SubSaturated(armor, v);
    if (left >= 0) {
      armor = left;
      return;
    }
    // Must run before armor is overwritten: armor 5 against 8 passes on 3 and leaves armor at -3.
    v = SubSaturated(v, armor);
    armor = left;
  }
  if (v > 0) DamageHealth(v);
}

void Role::DamageHealth(int v) { damage = AddSaturated(damage, v); }

}  // namespace game
