/*
 * Runs the battle's main loop and its state changes. Init loads a chapter, NextWave equips the
 * hero and starts a wave, and Tick then advances the fight each frame until the wave is cleared or
 * the hero falls. Either end goes through Schedule, so the outcome is reported after a short wait
 * on engine time. Pause and Resume keep the interrupted state in resumeState_, guarded by
 * hasResume_.
 */
#include "game/battle/world/world.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/core/profile/saturate.h"
#include "game/core/profile/user_data.h"
#include "game/core/resources/res.h"
#include "game/core/util/util.h"

namespace game {

namespace {

World::Tables LoadedTables() {
  return {&Res::TbEquip(), &Res::TbEquipMerge(), &Res::TbEnemy(), &Res::TbWave(), &Res::TbSkill()};
}

World::Tables TablesOf(const cfg::Tables& tables) {
  // The order must match the members of World::Tables. Only pointers are kept, so the tables have
  // to outlive the world.
  return {&tables.TbEquip(), &tables.TbEquipMerge(), &tables.TbEnemy(), &tables.TbWave(),
          &tables.TbSkill()};
}

}  // namespace

World::World(BattleView& view) : World(view, LoadedTables(), RandomSource()) {}

World::World(BattleView& view, const cfg::Tables& tables, int seed)
    : World(view, TablesOf(tables), RandomSource(seed)) {}

World::World(BattleView& view, Tables tables, RandomSource random)
    : view_(view), tables_(tables), random_(random) {
  enemies_.reserve(32);
  childEnemies_.reserve(32);
  bullets_.reserve(64);
  delays_.reserve(64);
  buffs_.reserve(256);
  candidates_.reserve(32);
  equipList_.reserve(40);
  hero_.Bind(view_);
}

void World::OnStarted() { view_.HideHeroState(); }

void World::OnFrame() { Tick(engine::Time::deltaTime(), engine::Time::frameCount()); }

void World::Init(int chapter, std::function<void(bool)> onWaveClear) {
  Init(chapter, BattleSetup::FromProfile(), std::move(onWaveClear));
}

void World::Init(int chapter, BattleSetup setup, std::function<void(bool)> onWaveClear) {
  chapterId = chapter;
  heroPos_ = setup.heroPos;
  hero_.collider().size = setup.heroColliderSize;
  hero_.SetPosition(heroPos_);
  buffTimes_ = setup.buffTimes;
  enemySpawner_.SetTemplates(std::move(setup.enemyTemplates));
  enemySpawner_.Bind(*tables_.enemy, view_, random_);
  bulletSpawner_.SetTemplates(std::move(setup.bulletTemplates),
                              std::move(setup.iceFragmentTemplate));
  equipsDataInBag_ = std::move(setup.equipsInBag);
  unlockEquipAmount_ = setup.unlockEquipAmount;
  InitEquipData();
  waveClear_ = std::move(onWaveClear);
  waveAmount = ChapterData::ChapterWaveAmount(chapter);
  const int index = Res::ChapterIndex(chapter);
  // For index 2 and 10 waves the bounds passed are 2001 and 2011.
  waves_ = Util::RangeArray(index * 1000 + 1, index * 1000 + waveAmount + 1);
  hero_.attackClips = setup.heroAttackClips;
  hero_.Init(setup.heroHpAdd, setup.heroAtkAdd, setup.heroStar);
}

void World::NextWave(const std::vector<BagEquipEntry>& bag, const std::vector<int>& nearGlove,
                     const std::vector<int>& nearHat) {
  // The order matters: the listeners point at the pieces set here, and the replay of the skills
  // goes through those listeners.
  SetHeroEquip(bag);
  InitSkillListener();
  ReApplySkillToEquips(nearGlove, nearHat);
  SetHeroState();
  const int waveId = waves_.at(static_cast<size_t>(nextWaveIndex));
  const cfg::Wave& wave = tables_.wave->Get(waveId);
  // From here on the index is the running wave's number counted from 1, so the check for 10 below
  // means the tenth wave.
  nextWaveIndex += 1;
  enemySpawner_.SetWave(chapterId, wave);
  // A pause taken while the bag slid away holds the wave until it ends.
  if (state == State_Paused && hasResume_)
    resumeState_ = State_Playing;
  else
    state = State_Playing;
  if (nextWaveIndex == 10 || nextWaveIndex == static_cast<int>(waves_.size())) view_.PlayBossWave();
}

// Delays and poison run on engine time, even while paused. Bullets then move in every state but
// paused, so shots in the air fly on after the fight is decided; the rest runs only while playing.
void World::Tick(float engineDt, int64_t frame) {
  StepDelays(engineDt);
  // Poison ticks follow engine time, paused world or not.
  for (const auto& effect : buffs_) {
    if (effect->valid && effect->target && effect->type() == BuffType::Poison) {
      static_cast<PoisonBuff&>(*effect).Tick(engineDt);
    }
  }
  if (state == State_Paused) return;
  const float dt = engineDt * static_cast<float>(timeScale_);
  StepBullets(dt);
  if (state != State_Playing) return;
  Enemy* spawned = nullptr;
  if (enemySpawner_.Step(dt, spawned) && spawned) AddEnemy(*spawned);
  // Effects and bullet hits take turns to spread the work. An odd frame steps the effects by its
  // own dt plus the one kept from the even frame before: two frames of 0.016 give one step of
  // 0.032.
  if (frame % 2 != 0) {
    StepBuffs(lastFrameTime + dt);
    lastFrameTime = 0;
  } else {
    lastFrameTime = dt;
    CheckBulletsCollide();
  }
  StepEnemies(dt);
  StepEquips(dt);
  ShootBullet(dt);
  // The state is tested again because a step above may have ended or paused the fight. Split
  // children count too, or the wave could end before they join.
  if (state == State_Playing && enemies_.empty() && childEnemies_.empty() &&
      enemySpawner_.waveOver()) {
    hero_.ClearWaitAtk();
    if (nextWaveIndex < static_cast<int>(waves_.size())) {
      state = State_WaveClear;
    } else {
      state = State_Victory;
      view_.PlayAudio(GameAudioType::win);
    }
    Schedule({Delayed::Action::WaveOver, WAVE_END_WAIT});
  }
}

void World::Schedule(Delayed delayed) { delays_.push_back(delayed); }

void World::StepDelays(float engineDt) {
  for (Delayed& delayed : delays_) {
    delayed.left -= engineDt;
    if (delayed.action == Delayed::Action::PushChild && delayed.left > 0) {
      // Eases out: with 0.05 of the 0.1 s left, done is 0.5 and the child has covered 1 - 0.25 =
      // 0.75 of the way. Only x is set, so other movement in y is kept.
      const float done = 1 - delayed.left / SPLIT_PUSH_TIME;
      Vec2 at = delayed.enemy->position();
      at.x = delayed.fromX + (delayed.x - delayed.fromX) * (1 - (1 - done) * (1 - done));
      delayed.enemy->SetPosition(at);
    }
  }
  // What comes due may schedule more work, which waits at least a frame, or drop some.
  while (true) {
    auto due =
        std::find_if(delays_.begin(), delays_.end(), [](const Delayed& d) { return d.left <= 0; });
    if (due == delays_.end()) return;
    // Copied and erased before it runs, since the work may change delays_ and invalidate the
    // iterator; the search then starts afresh.
    const Delayed work = *due;
    delays_.erase(due);
    switch (work.action) {
      case Delayed::Action::WaveOver:
        WaveOver();
        break;
      case Delayed::Action::Defeat:
        view_.OnDefeat(reviveEnable);
        break;
      case Delayed::Action::PushChild: {
        // Lands exactly on the target x, however far the last frame overshot the time.
        Vec2 at = work.enemy->position();
        at.x = work.x;
        work.enemy->SetPosition(at);
        break;
      }
    }
  }
}

// Refuses when already paused or when the fight is decided, so resumeState_ can only be Ready or
// Playing.
bool World::Pause() {
  if (state != State_Ready && state != State_Playing) return false;
  resumeState_ = state;
  hasResume_ = true;
  state = State_Paused;
  view_.SetHeroAnimating(false);
  return true;
}

void World::Resume() {
  if (!hasResume_) return;
  hasResume_ = false;
  view_.SetHeroAnimating(true);
  // A defeat that came while paused stands.
  if (state == State_Paused) state = resumeState_;
}

// Scales only the dt that Tick derives; delays and poison keep their pace.
void World::SetTimeScale(int scale) {
  timeScale_ = scale;
  view_.SetAnimationTimeScale(scale);
}

void World::AddEnemy(Enemy& enemy) { enemies_.push_back(&enemy); }

void World::WaveOver() {
  for (Bullet* bullet : bullets_) bullet->SetActive(false);
  bullets_.clear();
  for (Enemy* enemy : enemies_) enemy->SetActive(false);
  enemies_.clear();
  // Children of a split that had not joined yet, and effects still on enemies, would otherwise
  // come back with the pool in the next wave.
  for (Enemy* enemy : childEnemies_) enemy->SetActive(false);
  childEnemies_.clear();
  // A push left over would move an enemy that the pool may have handed out again.
  std::erase_if(delays_, [](const Delayed& d) { return d.action == Delayed::Action::PushChild; });
  for (const auto& effect : buffs_) {
    if (effect->valid && effect->target) effect->CancelTarget();
  }
  // Called last, when the lists are empty, so the callback can start the next wave. After a revive
  // the state is Ready, so it receives false.
  if (waveClear_) waveClear_(state == State_Victory);
}

void World::OnDefeat() {
  // Further hits on a fallen hero must not schedule a second report.
  if (state == State_Defeat) return;
  state = State_Defeat;
  hero_.ClearWaitAtk();
  view_.PlayAudio(GameAudioType::fail);
  Schedule({Delayed::Action::Defeat, DEFEAT_WAIT});
}

void World::Revive() {
  reviveEnable = false;
  // Steps back so that NextWave repeats the lost wave: a fall in wave 5 leaves the index at 5, and
  // 4 selects that wave again.
  nextWaveIndex -= 1;
  state = State_Ready;
  // A choice still open from before the fall no longer resumes anything, so the hero moves again
  // now.
  if (hasResume_) view_.SetHeroAnimating(true);
  hasResume_ = false;
  // Cleared before the view is told, so that the health shown is the restored one.
  hero_.damage = 0;
  hero_.equipDamage = 0;
  view_.SetHealth(hero_.currentHealth(), hero_.maxHealth());
  hero_.armor = 0;
  view_.SetShield(0);
  WaveOver();
}

int World::WaveRewardCoin() const {
  // With 50 coins, a rate of 0.05 and an extra 5, the reward is 15 plus 2.5 cut to 2, so 17.
  return AddSaturated(10 + buff.wave_coin_add, TruncToInt(buff.wave_coin_rate * coin));
}

}  // namespace game
