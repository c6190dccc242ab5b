#include "sdk/core/debug/kelm_debug_menu.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"
#include "platform/max_mediation.h"
#include "platform/phone.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_extensions.h"
#include "sdk/core/kelm_save_store_manager.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_native_interface.h"

namespace Kelm {

using engine::Color;
using engine::Gui;
using engine::Rect;
using engine::TextStyle;
using engine::Vec2;

namespace {

constexpr const char* SDK_VERSION = "3.0.2";

std::string BundleId() {
  try {
    return KelmNativeInterface::Instance().GetBundleId();
  } catch (const std::exception&) {
    // The bridge has logged why; the overlay shows the rest.
    return {};
  }
}

}  // namespace

// The tables

std::string& KelmDebugTable::operator[](const std::string& key) {
  const auto found = Find(key);
  if (found != entries_.end())
    return entries_[static_cast<size_t>(found - entries_.begin())].second;
  return entries_.emplace_back(key, std::string()).second;
}

const std::string& KelmDebugTable::at(const std::string& key) const {
  const auto found = Find(key);
  if (found == entries_.end()) throw std::out_of_range("the debug table has no \"" + key + "\"");
  return found->second;
}

std::vector<KelmDebugTable::Entry>::const_iterator KelmDebugTable::Find(
    const std::string& key) const {
  return std::ranges::find(entries_, key, &Entry::first);
}

// The trigger

KelmDebugTable KelmDebugMenu::GetBasicInfoDic() {
  KelmSaveStoreManager& store = KelmSaveStoreManager::Instance();
  KelmDebugTable info;
  KelmExtensions::AddIfNotExists(info, std::string("Package Name "), BundleId());
  KelmExtensions::AddIfNotExists(info, std::string("User Source "),
                                 store.LoadSimpleData("ADJUST_NETWORK"));
  KelmExtensions::AddIfNotExists(info, std::string("Campaign Name "),
                                 store.LoadSimpleData("ADJUST_CAMPAIGN"));
  KelmExtensions::AddIfNotExists(info, std::string("AdGroup "),
                                 store.LoadSimpleData("ADJUST_ADGROUP"));
  KelmExtensions::AddIfNotExists(info, std::string("Creative "),
                                 store.LoadSimpleData("ADJUST_CREATIVE"));
  KelmExtensions::AddIfNotExists(info, std::string("UserId "), KelmTools::GetPrefsString("UserID"));
  KelmExtensions::AddIfNotExists(info, std::string("UserType "),
                                 std::to_string(KelmTools::GetPrefsInt("UserType")));
  KelmExtensions::AddIfNotExists(info, std::string("AppVersion "), std::string());
  KelmExtensions::AddIfNotExists(info, std::string("SDKVersion "), std::string(SDK_VERSION));
  return info;
}

void KelmDebugMenu::OnFrame() {
  if (!engine::Input::pressedThisFrame()) return;
  const Vec2 point = engine::Input::position();
  const int x = static_cast<int>(point.x);
  const int y = static_cast<int>(point.y);
  if (x < 0 || x >= CORNER || y < 0 || y >= CORNER) {
    clickCount = 0;
    return;
  }
  if (++clickCount < TAPS) return;
  clickCount = 0;
  if (!KelmOtherConfigs::IsDebugLog()) return;
  KelmDebugView::Instance().Show(
      {{"Base Info", std::make_shared<const KelmDebugTable>(GetBasicInfoDic())},
       {"Online Info", OnlineDic},
       {"SDK Info", SdkDic},
       {"SDKConfig Info", SdkConfigDic}});
}

// The overlay

void KelmDebugView::Show(KelmDebugSections sections) {
  data = std::move(sections);
  ShowDataInfo();
}

void KelmDebugView::ShowDataInfo() {
  IsShowData = false;
  {
    const std::scoped_lock lock(bottomButtonDict_.mutex);
    auto& actions = bottomButtonDict_.actions;
    actions.clear();
    actions["Close"] = [this] { HideView(); };
    actions["MaxDebugView"] = [] {
      if (platform::MaxMediation* max = platform::CurrentPhone().max) max->ShowMediationDebugger();
    };
    actions["Copy"] = [this] { engine::Application::SetClipboard(CopyText()); };
  }
  _title = "Game Information";
  _pageIndex = PAGE_DATA;
  IsShowData = true;
}

void KelmDebugView::HideView() {
  IsShowData = false;
  object().Destroy();
}

std::string KelmDebugView::CopyText() const {
  std::string text;
  for (const auto& [name, table] : data) {
    text += "===== " + name + " =====\n";
    for (const auto& [key, value] : *table) text += fmt::format("{} : {}\n", key, value);
  }
  return text;
}

int KelmDebugView::RowHeight(size_t length, float width) const {
  const float half = (width - 60) / 2;
  const int rows =
      static_cast<int>(static_cast<float>(length) * static_cast<float>(fontSize) / half / 3) + 1;
  return lineHeight * rows;
}

void KelmDebugView::OnDrawGui(Gui& gui) {
  if (!IsShowData) return;
  const Vec2 screen = engine::Screen::SIZE;
  const float w = screen.x * 0.8f;
  const float h = screen.y * 0.8f;
  const float x = (screen.x - w) / 2;
  const float y = (screen.y - h) / 2;
  const auto line = static_cast<float>(lineHeight);

  gui.Box(Rect::FromSize({x, y}, {w, h}), Color{0, 0, 0, 0.5f});
  const TextStyle title{.size = static_cast<float>(fontSize + 10), .color = Color{}};
  gui.Text(Rect::FromSize({x, y}, {w, line}), _title, title);

  if (_pageIndex == PAGE_DATA) {
    const Rect area = Rect::FromSize({x, y + line}, {w, h - 2 * line});
    _pageDataScrollPosition.y =
        gui.BeginScroll(area, _pageDataScrollPosition.y, static_cast<float>(_pageDataFixY));
    DrawList(gui, area, w);
    gui.EndScroll();
  }

  std::vector<std::pair<std::string, std::function<void()>>> buttons;
  {
    const std::scoped_lock lock(bottomButtonDict_.mutex);
    buttons.assign(bottomButtonDict_.actions.begin(), bottomButtonDict_.actions.end());
  }
  const TextStyle caption{.size = static_cast<float>(fontSize), .color = Color{0, 0, 0}};
  const float each = w / static_cast<float>(buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Rect rect =
        Rect::FromSize({x + static_cast<float>(i) * each, y + h - line}, {each, line});
    // Runs after the row is drawn: an action may end this view.
    if (gui.Button(rect, buttons[i].first, caption, Color{})) {
      buttons[i].second();
      return;
    }
  }
}

void KelmDebugView::DrawList(Gui& gui, const Rect&, float w) {
  const auto line = static_cast<float>(lineHeight);
  const auto size = static_cast<float>(fontSize);
  const TextStyle header{.size = size, .color = Color{}, .align = {0, 0.5f}};
  const TextStyle entry{.size = size, .color = Color{}, .align = {0, 1}, .wrap = true};
  const float half = (w - 60) / 2;
  float top = line;
  for (const auto& [name, table] : data) {
    gui.Text(Rect::FromSize({30, top}, {w - 60, line}), "===== " + name + " =====", header);
    top += line;
    for (const auto& [key, value] : *table) {
      const auto rowHeight = static_cast<float>(RowHeight(value.size(), w));
      gui.Text(Rect::FromSize({30, top}, {half, rowHeight}), key + " : ", entry);
      gui.Text(Rect::FromSize({(w - 10) / 2, top}, {half, rowHeight}), value, entry);
      top += rowHeight;
    }
    top += line;
  }
  _pageDataFixY = static_cast<int>(top);
}

}  // namespace Kelm
