#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/bag/bag_panel.h"
#include "game/battle/actors/hero.h"
#include "game/battle/buffs/buff.h"
#include "game/battle/bullets/bullet.h"
#include "game/battle/enemies/enemy_spawner.h"
#include "game/battle/world/battle_setup.h"
#include "game/battle/world/battle_view.h"
#include "game/battle/world/random_source.h"
#include "game/core/config/tables.h"

namespace game {

/// The battle simulation: owns the hero, the enemies, the bullets, the status effects and the
/// skill pool, and advances all of them once per rendered frame. The battle scene starts it with
/// `Init`, starts each wave with `NextWave` and hears of each wave's end through its callback.
class World : public engine::Component {
 public:
  static constexpr int State_Ready = 0;
  static constexpr int State_Playing = 1;
  static constexpr int State_Paused = 2;
  static constexpr int State_WaveClear = 3;
  static constexpr int State_Defeat = 4;
  static constexpr int State_Victory = 5;

  static constexpr float WAVE_END_WAIT = 1.2f;
  static constexpr float DEFEAT_WAIT = 1;
  static constexpr float SPLIT_PUSH_TIME = 0.1f;

  /// The tables a battle reads.
  struct Tables {
    const cfg::TbEquip* equip;
    const cfg::TbEquipMerge* merge;
    const cfg::TbEnemy* enemy;
    const cfg::TbWave* wave;
    const cfg::TbSkill* skill;
  };

  /// A battle on the loaded tables, drawing from the engine's generator; `view` must outlive it.
  explicit World(BattleView& view);
  /// A battle on given tables with a generator of its own.
  World(BattleView& view, const cfg::Tables& tables, int seed);

  // Starting and running.

  /// From the profile.
  void Init(int chapterId, std::function<void(bool)> onWaveClear);
  void Init(int chapterId, BattleSetup setup, std::function<void(bool)> onWaveClear);
  /// `bag`: (per-battle id, equipment id, merge level) of each piece, as the bag lists them.
  void NextWave(const std::vector<BagEquipEntry>& bag, const std::vector<int>& nearGlove,
                const std::vector<int>& nearHat);
  /// One frame: `engineDt` is the engine's frame time, `frame` the engine's frame counter.
  void Tick(float engineDt, int64_t frame);
  bool Pause();
  void Resume();
  void SetTimeScale(int scale);
  void Revive();
  void WaveOver();
  void OnDefeat();
  int WaveRewardCoin() const;

  int timeScale() const { return timeScale_; }
  int state = State_Ready;
  int coin = 0;
  int chapterId = 0;
  int waveAmount = 0;
  int nextWaveIndex = 0;
  bool reviveEnable = true;
  float lastFrameTime = 0;
  GlobalBuff buff;

  const std::vector<int>& waves() const { return waves_; }
  Hero& hero() { return hero_; }
  const Hero& hero() const { return hero_; }
  Vec2 heroPos() const { return heroPos_; }
  const std::vector<Enemy*>& enemies() const { return enemies_; }
  const std::vector<Enemy*>& childEnemies() const { return childEnemies_; }
  const std::vector<Bullet*>& bullets() const { return bullets_; }
  EnemySpawner& enemySpawner() { return enemySpawner_; }
  BulletSpawner& bulletSpawner() { return bulletSpawner_; }
  const std::vector<std::unique_ptr<Buff>>& buffs() const { return buffs_; }
  const Tables& tables() const { return tables_; }
  RandomSource& random() { return random_; }
  bool paused() const { return state == State_Paused; }

  void AddEnemy(Enemy& enemy);

  // Damage and the hero.
  void DamageEnemy(int damage, bool crit, Enemy& enemy, const Equip& equip);
  void DamageEnemy(Enemy& enemy, int value, bool crit);
  void DamageHero(int value, bool remote);
  void ShootBullet(float dt);
  Enemy& SelectTarget(const Equip& equip);
  void PlayShootAudio(int equipId);
  void SetHeroState();
  void UpdateHeroHealth();

  // Enemies.
  void StepEnemies(float dt);
  void SpawnChildEnemy(int sid, Vec2 position);

  // Bullets.
  void StepBullets(float dt);
  void CheckBulletsCollide();
  void BulletHitTest(Bullet& bullet);
  void BulletHitEnemy(Bullet& bullet, Enemy& enemy);

  // Status effects.
  Buff& SetBuff(BuffType type, Enemy& target);
  WeakBuff& SetWeakBuff(const Axe& axe, Enemy& target);
  PoisonBuff& SetPoisonBuff(const Poison& poison, Enemy& target);
  void CancelBuff(Enemy& target);
  void StepBuffs(float dt);

  // Equipment.
  void SetHeroEquip(const std::vector<BagEquipEntry>& bag);
  const cfg::MergeLevel& GetEquipMergeData(int sid, int mlv) const;
  void StepEquips(float dt);
  void EquipWork(Equip& equip);
  void ThunderAttack(Cane& cane);
  void ShurikenBounce(Bullet& bullet, Enemy& enemy);
  void WandFreeze(Bullet& bullet, Enemy& enemy);
  void PoisonHit(Bullet& bullet, Enemy& enemy);
  void AxeWeak(Bullet& bullet, Enemy& enemy);
  void CrossbowHitBack(Bullet& bullet, Enemy& enemy);
  void FireBallExplode(Bullet& bullet, Enemy& enemy);
  void HammerQuake(Bullet& bullet, Enemy& enemy);

  // Skills.
  std::vector<int> RandomSkill();
  void RemoveSkillFromPool(int id);
  void ShowSkillLayer();
  void SelectSkill(int skillId);
  bool ApplySkill(int id);
  void InitSkillListener();
  void ReApplySkillToEquips(const std::vector<int>& nearGlove, const std::vector<int>& nearHat);
  const std::vector<std::pair<int, int>>& allSkill() const { return allSkill_; }
  int totalSkillWeight() const { return totalSkillWeight_; }
  const std::vector<int>& selSkill() const { return selSkill_; }
  /// The skills on the screen of the open choice.
  const std::vector<int>& shownSkills() const { return shownSkills_; }

 protected:
  void OnStarted() override;
  void OnFrame() override;

 private:
  using HitListener = void (World::*)(Bullet&, Enemy&);

  World(BattleView& view, Tables tables, RandomSource random);

  /// Work that waits on engine time, as the scene's tweens do: independent of the world's state
  /// and time scale.
  struct Delayed {
    enum class Action { WaveOver, Defeat, PushChild };
    Action action = Action::WaveOver;
    float left = 0;
    Enemy* enemy = nullptr;
    /// A pushed child slides from `fromX` to `x`, easing out.
    float fromX = 0;
    float x = 0;
  };

  void InitEquipData();
  void UpdateHeroHealth(const std::vector<Equip*>& list);
  void ApplyEquipSkill(int id);
  void LevelUpRandomEquip();
  void Schedule(Delayed delayed);
  void StepDelays(float engineDt);
  void Kill(Enemy& enemy);
  void FillEquipsFilterPouch();
  /// The valid effect of this type on the enemy, or none.
  Buff* FindBuff(BuffType type, const Enemy& target) const;
  /// A free effect of this type from the pool, made when there is none.
  Buff& FreeBuff(BuffType type);

  BattleView& view_;
  Tables tables_;
  RandomSource random_;
  Hero hero_;
  Vec2 heroPos_ = BattleSetup::HERO_POS;
  EnemySpawner enemySpawner_;
  BulletSpawner bulletSpawner_;
  std::array<float, BUFF_TYPE_COUNT> buffTimes_{};
  std::vector<std::unique_ptr<Buff>> buffs_;
  std::vector<Enemy*> enemies_;
  std::vector<Enemy*> childEnemies_;
  std::vector<Bullet*> bullets_;
  std::vector<Equip*> equipList_;
  std::vector<Enemy*> candidates_;
  std::vector<Delayed> delays_;
  int timeScale_ = 1;
  std::vector<int> waves_;
  std::function<void(bool)> waveClear_;
  /// The state to go back to when the pause ends; set while paused.
  bool hasResume_ = false;
  int resumeState_ = State_Ready;

  std::map<int, EquipData> equipsDataInBag_;
  /// (kinds unlocked, all kinds), which weighs the general skills.
  std::pair<int, int> unlockEquipAmount_{1, 1};
  std::map<int, std::vector<cfg::MergeLevel>> equipsMergeInBag_;
  std::map<int, HitListener> hitListeners_;
  std::map<int, std::vector<Equip*>> skillListeners_;
  std::vector<std::pair<int, int>> allSkill_;
  int totalSkillWeight_ = 0;
  std::vector<int> selSkill_;
  std::vector<int> shownSkills_;
  SkillChoice skillChoice_;
};

}  // namespace game
