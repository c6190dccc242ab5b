#pragma once

#include <array>
#include <string>

#include "engine/anim/skeleton.h"
#include "engine/audio/audio_source.h"
#include "engine/draw/sprite.h"
#include "engine/flow/task.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/profile/user_data.h"
#include "game/menu/shell/page.h"

namespace game {

/// The hero figure of the menu: it idles, and now and then shows off.
class HeroUIAvatar : public engine::Component {
 public:
  engine::Ref<engine::Skeleton> body;

  engine::Task SwitchAnim();

 protected:
  void OnStarted() override;
};

/// The hero page: the figure and the hero's panel; its tab opens once chapter 4 is passed.
class HeroPage : public Page {
 public:
  static HeroPage& Build(engine::Object& page);

  engine::Ref<HeroUIAvatar> avatar;

  void OnShow() override;
  void OnHide() override;
};

/// One HP or ATK stage that the hero's level opens.
class HeroLevelSkill : public engine::Component {
 public:
  engine::Ref<engine::Label> desc;
  engine::Color descColor;
  engine::Ref<engine::Object> level;
  float levelX = 0;

  void Init(int lv, const std::string& text);
  void SetLocked(bool locked);

 protected:
  void OnCreated() override;
};

/// One star's row: what the star gives, lit once the hero has it.
class HeroStarSkill : public engine::Component {
 public:
  void SetLocked(bool locked);
};

/// A tab of the hero panel; the active tab is the one that can't be clicked.
class HeroTabButton : public engine::Component {
 public:
  void SetClickListener(std::function<void()> action);
  void SetClickState(bool interactable);
};

/// Levels the hero with meat, or with a rewarded advertisement while meat is short.
class HeroLevelUpButton : public engine::Component {
 public:
  engine::Ref<engine::Label> meatAmount;
  engine::Ref<engine::Label> levelUpWithAD;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Object> withAD;
  engine::Ref<engine::Object> withMeat;
  engine::Ref<engine::Object> fullLv;

  void SetData(int heroId);
};

/// Raises the hero's stars with fragments, or earns fragments with an advertisement.
class HeroStarUpButton : public engine::Component {
 public:
  static constexpr int AD_FRAGMENTS = 2;

  engine::Ref<engine::Label> frgAmount;
  engine::Ref<engine::Label> moreWithAD;
  engine::Ref<engine::Object> fullStar;
  engine::Ref<engine::Object> starup;
  engine::Ref<engine::Object> morefrg;
  engine::Ref<engine::Button> button;

  void SetData(int heroId);
  void StarUp(int heroId);
  void MoreFrg(int heroId);
};

/// The hero's panel: level and stars, the bonus stages, the star rows and the two upgrades.
class HeroDetail : public engine::Component {
 public:
  static constexpr int STAGES = 9;
  static constexpr int STARS = 8;

  engine::Ref<engine::Label> level;
  engine::Ref<engine::Label> hp;
  engine::Ref<engine::Label> atk;
  engine::Ref<engine::Object> starRoot;
  engine::Ref<engine::Object> levelSkillList;
  engine::Ref<engine::Object> starSkillList;
  engine::Ref<HeroTabButton> tabLevel;
  engine::Ref<HeroTabButton> tabStar;
  engine::Ref<HeroLevelUpButton> levelUpButton;
  engine::Ref<HeroStarUpButton> starUpButton;
  const engine::AudioClip* levelupAudio = nullptr;

  int id = 0;
  std::array<engine::Ref<HeroLevelSkill>, STAGES> HPItems;
  std::array<engine::Ref<HeroLevelSkill>, STAGES> ATKItems;
  std::array<engine::Ref<HeroStarSkill>, STARS> starItems;
  std::array<engine::Ref<engine::Object>, STARS> stars;

  void Init(int heroId);
  void SwitchTab(bool showLv);
  void SetLevelData(const HeroData::Item& data);
  void OnLevelUp();
  void OnStarUp();
  void RefreshMeat() { levelUpButton->SetData(id); }

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnShown() override;
  void OnHidden() override;
};

/// The hero tab's icon: grey until the hero opens.
class HeroEntryButton : public engine::Component {
 public:
  const engine::Sprite* gray = nullptr;
  const engine::Sprite* normal = nullptr;

 protected:
  void OnStarted() override;
};

}  // namespace game
