#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "game/bag/bag_host.h"
#include "game/battle/vfx/vfx.h"
#include "game/battle/world/battle_view.h"

namespace game {

class AudioManager;
class BagPanel;
class BattleField;
class CoinChest;
class EquipDetailLayer;
class FloatingText;
class GuideLayer;
class HeroState;
class PauseLayer;
class ResultLayer;
class SkillLayer;
class SpeedUpPopup;
class StarterPackPopup;
class WarCoin;
class World;

/// The controller of the battle scene "War", on its object "Canvas". It starts the world for the
/// chosen chapter and switches between the bag phase, with the battlefield slid up, and the fight;
/// it hands the bag to each wave, pays the wave coins and the pouches, sells the shelf's refreshes
/// and the double speed, and ends the battle with the chapter's result from the profile. It is
/// also how the simulation and the bag reach the screen.
class WarScene : public engine::Component, public BattleView, public BagHost {
 public:
  static constexpr const char* SCENE = "War";
  static constexpr const char* STARTER_PACK_KEY = "StarterPackPopup";
  static constexpr int REFRESH_PRICE = 15;
  static constexpr int SPEED_UP_UNLOCK = 10;
  static constexpr float SLIDE_SECONDS = 0.35f;
  static constexpr float FIELD_UP_Y = 17.8f;
  static constexpr float BAG_DOWN_Y = -2160;
  static constexpr float REFERENCE_HEIGHT = 2160;
  /// How far the band behind the top bar reaches below the last row of skill icons.
  static constexpr float SKILL_ROWS_MARGIN = 16;

  /// Builds the whole scene: the world with its map and pictures, the canvas with the bag, the
  /// HUD and every panel of the battle.
  static void BuildScene(engine::SceneBuilder& scene);

  engine::Ref<WarCoin> coin;
  engine::Ref<CoinChest> coinChest;
  engine::Ref<PauseLayer> pauseLayer;
  engine::Ref<ResultLayer> resultLayer;
  engine::Ref<EquipDetailLayer> equipDetailLayer;
  engine::Ref<engine::Label> wave;
  engine::Ref<engine::Label> health;
  engine::Ref<engine::Label> refreshCoin;
  engine::Ref<engine::Button> refreshWithAD;
  engine::Ref<engine::Button> refreshWithCoin;
  engine::Ref<BagPanel> bag;
  engine::Ref<engine::Button> timeScaleButton;
  engine::Ref<engine::Label> timeScaleText;
  engine::Ref<engine::Animator> bossWave;
  engine::Ref<SpeedUpPopup> speedUpPopup;
  engine::Ref<StarterPackPopup> starterPackPopup;
  engine::Ref<GuideLayer> guideLayer;
  /// A battle map, named as the chapters' records name it.
  struct MapTemplate {
    std::string name;
    engine::Template build;
  };
  std::vector<MapTemplate> mapTemplates;
  engine::Ref<HeroState> heroState;
  engine::Ref<FloatingText> floatingText;
  engine::Ref<SkillLayer> skillLayer;
  /// The frames of the chosen skills, and over them, cell for cell, their icons.
  engine::Ref<engine::Object> skillRoot;
  engine::Ref<engine::Object> skillIconRoot;

  World& world() const;
  engine::Ref<engine::CanvasGroup> bagGroup;
  engine::Ref<engine::Object> mapRoot;
  engine::Ref<AudioManager> audioManager;
  engine::Ref<BattleField> field;
  VFXPool vfx;
  int freeRefreshAmount = 1;
  bool switchSpeedEnable = false;

  /// Returns the seconds of the slide.
  float ShowBag();
  void StartWave();
  void OnWaveClear(bool allClear);
  void Pause();
  void Resume();
  void SwitchTimeScale();
  void RefreshBagWithCoin();
  void RefreshBagWithAD();
  void SetCoin();
  void SetWaveText();
  void AddCoin(int amount, engine::Vec2 from);
  void PouchWork();
  void LoadMap(int index);
  /// The starter pack, once per installation, while a pack is unsold.
  void OfferStarterPack();

  // BattleView
  void PlayAudio(GameAudioType type) override;
  void PlayBossWave() override;
  void OnDefeat(bool revivable) override;
  void AddCoin(int amount) override;
  void LevelUpBagEquip(int id) override;
  void SetCheckGloveNear() override;
  void SetCheckHatNear() override;
  void HideHeroState() override;
  void ShowHeroState() override;
  void SetHealth(int current, int max) override;
  void SetShield(int armor) override;
  void SetEquips(const std::vector<const Equip*>& equips) override;
  void RefreshEquip() override;
  bool AddExp(int exp, float expAdd) override;
  void RefreshExpView() override;
  void EquipLevelUp(int id, int lv) override;
  void PlayHurt(int value, engine::Vec2 pos, bool crit) override;
  void PlayVfx(VFXType type, engine::Vec2 pos) override;
  void ShowSkillLayer(const std::vector<int>& options, const SkillChoice& choice) override;
  void AddSkillIcon(int skillId, cfg::EQuality quality, float cellSize,
                    engine::Vec2 spacing) override;
  void ReportSkillShow() override;
  void ReportSkillClick(int skillId, cfg::EQuality quality, int chapter, int wave) override;
  void PlayHeroAnimation(std::string_view clip, bool loop) override;
  void SetHeroAnimating(bool running) override;
  void HeroHitFlash() override;
  void PlayEnemyAnimation(const Enemy& enemy, std::string_view clip, bool loop) override;
  void BobEnemy(const Enemy& enemy, float seconds) override;
  void LaunchEnemyProjectile(const Enemy& enemy, engine::Vec2 target, float delay,
                             float flight) override;
  void SetAnimationTimeScale(int scale) override;

  // BagHost
  void UpdateHeroHealth(const std::vector<engine::Ref<BagEquip>>& equips) override;
  void ShowEquipDetail(int sid, int mlv) override;
  int AutoRefreshCountAdd() const override;

 protected:
  void OnCreated() override;
  void OnStarted() override;

 private:
  void CoverSkillRows(float cellSize, engine::Vec2 spacing);
  int chapterId() const;
  /// Whether the bag tutorial runs and has yet to show its first step.
  bool GuideAhead() const;
  /// A point of the simulation as a world point.
  engine::Vec2 FieldPoint(engine::Vec2 pos) const;

  engine::Ref<World> world_;
  /// Where the bag stands while it is shown.
  float bagRestY_ = 0;
  bool waveStarting_ = false;
};

}  // namespace game
