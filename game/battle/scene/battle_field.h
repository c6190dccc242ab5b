#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/scene/object.h"
#include "game/battle/world/battle_types.h"

namespace game {

class Enemy;
class World;

/// The pictures of the fight: the hero, every enemy with the signs of its status effects, the
/// hero's bullets and the enemies' projectiles. The simulation holds no pictures; this follows it
/// after each of its frames, and plays the clips that it asks for. Pictures are pooled like the
/// actors they show. Its object is the arena: its local space is the simulation's, which the
/// scene scales and places on the screen.
class BattleField : public engine::Component {
 public:
  static constexpr float HERO_SCALE = 0.5f;
  /// How far below his collider the hero's feet stand, in the arena's units. His collider, where
  /// his volleys start and the enemies aim, is at his chin, so that a melee enemy, which stops
  /// 1.5 or more above it, stands clear of his helmet.
  static constexpr float HERO_FEET_BELOW = 1.5f;
  /// The hero's hit flash fills him this far with its colour, and back, in two steps of
  /// `HIT_FILL_SECONDS`.
  static constexpr float HIT_FILL = 0.7f;
  static constexpr float HIT_FILL_SECONDS = 0.3f;
  /// How deep a melee enemy without an attack clip dips as it strikes, in world units.
  static constexpr float BOB_DEPTH = 0.6f;
  static constexpr const char* BATTLE_ATLAS = "Assets/Res/Battle.spriteatlasv2";

  engine::Ref<World> world;

  void PlayHero(std::string_view clip, bool loop);
  void SetHeroAnimating(bool running);
  void HeroHitFlash();
  void PlayEnemy(const Enemy& enemy, std::string_view clip, bool loop);
  void BobEnemy(const Enemy& enemy, float seconds);
  void LaunchProjectile(const Enemy& enemy, engine::Vec2 target, float delay, float flight);
  void SetTimeScale(int scale);

  /// Follows the simulation; the world calls nothing else each frame.
  void Sync();

  engine::Skeleton* hero() const { return hero_.get(); }
  /// The figure of an enemy, whose child "Body" holds its skeleton, or null before it has been
  /// shown.
  engine::Object* PictureOf(const Enemy& enemy) const;
  int shownBullets() const { return shownBullets_; }

 protected:
  void OnCreated() override;
  void OnFrame() override { Sync(); }

 private:
  struct EnemyPicture {
    engine::Ref<engine::Skeleton> skeleton;
    /// The sand slime's shield, for the kinds that have one.
    engine::Ref<engine::Object> shield;
    std::string rig;
    /// The signs of freeze, slow, stun, electric, weakness and poison.
    std::vector<engine::Ref<engine::Object>> signs;
    bool seen = false;
  };

  /// An enemy's shot that waits for the moment of its throw. Pooled, so that the delayed call that
  /// throws it captures two pointers and allocates nothing.
  struct PendingShot {
    const Enemy* thrower = nullptr;
    engine::Vec2 target{0};
    float flight = 0;
  };

  EnemyPicture& PictureFor(const Enemy& enemy);
  void SetHeroFill(float phase);
  PendingShot& FreePendingShot();
  const engine::Sprite* ShotSprite(const std::string& enemyName);
  const engine::Sprite* BulletSprite(const std::string& picture, int sid, int lv);
  engine::SpriteRenderer& Projectile();

  engine::Ref<engine::Object> actors_;
  engine::Ref<engine::Skeleton> hero_;
  std::map<const Enemy*, EnemyPicture> enemies_;
  std::vector<engine::Ref<engine::SpriteRenderer>> bullets_;
  std::vector<engine::Ref<engine::SpriteRenderer>> projectiles_;
  std::map<std::string, const engine::Sprite*, std::less<>> bulletSprites_;
  std::map<std::string, const engine::Sprite*, std::less<>> shotSprites_;
  std::vector<std::unique_ptr<PendingShot>> pendingShots_;
  /// The effects on the enemies, refilled each frame, so it stays allocated.
  std::vector<std::pair<const Enemy*, BuffType>> effects_;
  int shownBullets_ = 0;
  int timeScale_ = 1;
};

}  // namespace game
