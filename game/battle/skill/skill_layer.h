#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace game {

/// One offered skill: its icon on its quality's colours, and what it does.
class SkillItem : public engine::Component {
 public:
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Image> iconBg;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> text;

  void SetData(int id);

  /// The description with each mark {i} replaced by the i-th value of `param` in green.
  static std::string Describe(const std::string& desc, const std::string& param);
};

/// The skill choice that opens when the hero gains a battle level: up to three cards, and two
/// advertised buttons, replace all (10 a battle) and select all (3 a battle). It only reports the
/// player's decision; the battle draws, applies and resumes.
class SkillLayer : public engine::Component {
 public:
  static constexpr int replaceAllCount = 10;
  static constexpr int selectAllCount = 3;
  static constexpr float ENTRY_STEP = 0.1f;
  static constexpr float ENTRY_SECONDS = 0.2f;
  /// Where the "Level Up!" ribbon stands, and how far below the band over the field it keeps.
  static constexpr float TITLE_Y = 650;
  static constexpr float TITLE_HEIGHT = 128;
  static constexpr float BELOW_EDGE = 10;

  /// Builds the layer, hidden, into an object that covers the screen. `removeAdButton` fills the
  /// child "RemoveADButton".
  static SkillLayer& Build(engine::Object& layer,
                           const std::function<void(engine::Object&)>& removeAdButton);

  std::vector<engine::Ref<SkillItem>> items;
  std::function<void(int)> onSelect;
  /// Takes every skill of the offer on the screen.
  std::function<void()> onSelectAll;
  std::function<std::vector<int>()> onReplace;
  int replace = replaceAllCount;
  int selectAll = selectAllCount;

  void Show(const std::vector<int>& skills);
  /// Lowers the whole layer, when it must, so that its title stands below `edge`, a height in the
  /// layer's space: the lower edge of what stands over the field, which grows with the rows of
  /// chosen skills. It never rises above where it was built.
  void StandBelow(float edge);
  /// The offer on the screen.
  const std::vector<int>& shown() const { return shown_; }

 protected:
  void OnStarted() override;

 private:
  void ReplaceAll();
  void SelectAll();
  void Choose(int skill);
  void Entry(engine::Object& target, float delay);
  engine::Label& Amount(const char* button) const;

  std::vector<int> shown_;
  /// How far `StandBelow` has lowered the layer.
  float drop_ = 0;
};

}  // namespace game
