#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "sdk/core/kelm_singleton.h"

namespace Kelm {

/// One section of the debug overlay: its entries in the order in which their keys first came, as
/// the overlay lists them; a later value of a key takes the earlier one's place.
class KelmDebugTable {
 public:
  using Entry = std::pair<std::string, std::string>;

  std::string& operator[](const std::string& key);
  bool contains(const std::string& key) const { return Find(key) != entries_.end(); }
  /// Fails with an out-of-range error for a key that is not there.
  const std::string& at(const std::string& key) const;
  size_t size() const { return entries_.size(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry>::const_iterator Find(const std::string& key) const;

  std::vector<Entry> entries_;
};
/// The overlay's sections in the order shown, each shared with whoever fills it.
using KelmDebugSections =
    std::vector<std::pair<std::string, std::shared_ptr<const KelmDebugTable>>>;

/// The hidden information screen's trigger, and the tables that the rest of the SDK fills: every
/// remote value read so far, and the settings of the two configuration files. Five taps in the
/// bottom left corner open the overlay, while debug logging is switched on remotely.
class KelmDebugMenu : public KelmSingleton<KelmDebugMenu> {
 public:
  /// The corner that counts taps, in screen points from the bottom left.
  static constexpr int CORNER = 200;
  static constexpr int TAPS = 5;

  /// Makes the menu exist; it does nothing else.
  void InitDebugMenu() {}
  /// The app's identity, read anew.
  KelmDebugTable GetBasicInfoDic();

  /// Remote key to "{value} ; true" when the remote value was used, "{default} ; false" otherwise.
  std::shared_ptr<KelmDebugTable> OnlineDic = std::make_shared<KelmDebugTable>();
  /// The SDK's configuration file and the app's.
  std::shared_ptr<KelmDebugTable> SdkConfigDic = std::make_shared<KelmDebugTable>();
  std::shared_ptr<KelmDebugTable> SdkDic = std::make_shared<KelmDebugTable>();
  /// Taps in the corner in a row.
  int clickCount = 0;

 protected:
  void OnFrame() override;
};

/// The debug overlay, drawn with the engine's immediate-mode GUI over everything: a scrolling list
/// of the sections, and a row of buttons that close it, copy it all as text or open the mediation
/// service's own debugger.
class KelmDebugView : public KelmSingleton<KelmDebugView> {
 public:
  static constexpr int PAGE_DATA = 0;

  /// Shows the overlay with these sections, in place of any shown before.
  void Show(KelmDebugSections sections);
  void ShowDataInfo();
  /// Stops drawing and ends the view; the next opening makes a fresh one.
  void HideView();
  /// The sections as the "Copy" button puts them on the clipboard.
  std::string CopyText() const;

  /// The row count and height of an entry whose value has `length` characters, for a box `width`
  /// wide.
  int RowHeight(size_t length, float width) const;

  KelmDebugSections data;
  std::string _title = "Game Information";
  int _pageIndex = PAGE_DATA;
  bool IsShowData = false;
  int fontSize = 35;
  int lineHeight = 120;
  engine::Vec2 _pageDataScrollPosition{0};
  /// The height of the listed content, measured in one pass and used in the next.
  int _pageDataFixY = 0;

 protected:
  void OnDrawGui(engine::Gui& gui) override;

 private:
  /// Caption to action. The map keeps its own order, not the order of adding.
  struct Buttons {
    std::mutex mutex;
    std::map<std::string, std::function<void()>> actions;
  };

  void DrawList(engine::Gui& gui, const engine::Rect& area, float width);

  Buttons bottomButtonDict_;
};

}  // namespace Kelm
