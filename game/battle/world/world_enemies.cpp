/*
 * Takes in queued children, drops the dead, steps the others and sorts by ascending y, the order
 * that BulletHitTest and SelectTarget depend on.
 */
#include "game/battle/world/world.h"

namespace game {

void World::StepEnemies(float dt) {
  for (Enemy* child : childEnemies_) AddEnemy(*child);
  childEnemies_.clear();
  for (size_t i = enemies_.size(); i-- > 0;) {
    Enemy& enemy = *enemies_[i];
    if (!enemy.alive()) {
      enemies_.erase(enemies_.begin() + static_cast<std::ptrdiff_t>(i));
      enemy.SetActive(false);
      continue;
    }
    // A frozen enemy neither moves nor attacks, but is still sorted and can be hit.
    if (enemy.freeze) continue;
    if (enemy.Step(dt, heroPos_, buff.enemy_speed_sub, view_))
      DamageHero(enemy.atk, enemy.remote());
  }
  // Insertion sort: the order changes little from frame to frame, and it needs no memory.
  for (size_t i = 1; i < enemies_.size(); ++i) {
    Enemy* moving = enemies_[i];
    size_t j = i;
    for (; j > 0 && enemies_[j - 1]->posY() > moving->posY(); --j) enemies_[j] = enemies_[j - 1];
    enemies_[j] = moving;
  }
}

void World::SpawnChildEnemy(int sid, Vec2 position) {
  // Both children start at the parent's position and share one distance: x 2 with a draw of 0.5
  // gives targets 1.25 and 2.75.
  const float d = random_.Value() * 0.5f + 0.5f;
  for (const float x : {position.x - d, position.x + d}) {
    Enemy& child = enemySpawner_.SpawnEnemy(sid);
    child.SetPosition(position);
    Schedule({Delayed::Action::PushChild, SPLIT_PUSH_TIME, &child, position.x, x});
    childEnemies_.push_back(&child);
  }
}

}  // namespace game
