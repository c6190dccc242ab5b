#include "sdk/core/kelm_tools.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/storage/preferences.h"
#include "platform/android_system.h"
#include "platform/phone.h"
#include "sdk/core/kelm_text.h"

namespace Kelm {
namespace {

using engine::Application;

constexpr std::array EU_LANGUAGES = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                     "DE", "EL", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                     "PL", "PT", "RO", "SK", "SI", "ES", "SE", "NO", "IS", "CH"};

constexpr std::array<std::pair<int, const char*>, 5> NETWORK_FIRMS = {
    {{1, "Facebook"}, {2, "Admob"}, {6, "Mintegral"}, {59, "Bigo"}, {66, "TopOnADX"}}};

enum class Language {
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Japanese,
  Korean,
  Russian,
  Other
};

std::string Locale() {
  const platform::AndroidSystem* system = platform::CurrentPhone().system;
  return system ? system->Locale() : std::string();
}

/// The culture's two-letter language code.
std::string LanguageCode() {
  return KelmText::Lower(Locale().substr(0, Locale().find_first_of("-_")));
}

Language SystemLanguage() {
  const std::string tag = KelmText::Lower(Locale());
  const std::string code = LanguageCode();
  if (code == "zh") {
    if (tag.find("hant") != tag.npos || tag.ends_with("-tw") || tag.ends_with("-hk") ||
        tag.ends_with("-mo")) {
      return Language::ChineseTraditional;
    }
    if (tag.find("hans") != tag.npos || tag.ends_with("-cn") || tag.ends_with("-sg")) {
      return Language::ChineseSimplified;
    }
    return Language::Chinese;
  }
  if (code == "ja") return Language::Japanese;
  if (code == "ko") return Language::Korean;
  if (code == "ru") return Language::Russian;
  return Language::Other;
}

}  // namespace

std::string KelmTools::Key(std::string_view key) { return std::string(PREFIX) + std::string(key); }

std::string KelmTools::GetPrefsString(std::string_view key, std::string_view defaultValue) {
  return Application::preferences().GetString(Key(key), defaultValue);
}

int KelmTools::GetPrefsInt(std::string_view key, int defaultValue) {
  return Application::preferences().GetInt(Key(key), defaultValue);
}

float KelmTools::GetPrefsFloat(std::string_view key, float defaultValue) {
  return Application::preferences().GetFloat(Key(key), defaultValue);
}

void KelmTools::SavePrefsString(std::string_view key, std::string_view value) {
  Application::preferences().SetString(Key(key), value);
  Application::preferences().Save();
}

void KelmTools::SavePrefsInt(std::string_view key, int value) {
  Application::preferences().SetInt(Key(key), value);
  Application::preferences().Save();
}

void KelmTools::SavePrefsFloat(std::string_view key, float value) {
  Application::preferences().SetFloat(Key(key), value);
  Application::preferences().Save();
}

bool KelmTools::HasKey(std::string_view key) { return Application::preferences().HasKey(Key(key)); }

void KelmTools::DeleteKey(std::string_view key) { Application::preferences().DeleteKey(Key(key)); }

bool KelmTools::IfFirstCheckPrefs(std::string_view key) {
  engine::Preferences& preferences = Application::preferences();
  const bool first = preferences.GetInt(key, 0) == 0;
  preferences.SetInt(key, 1);
  preferences.Save();
  return first;
}

KelmRevenueAdsType KelmTools::GetMaxRevenue(double topon, double maxSpare, double max, double h5) {
  const std::array<std::pair<double, KelmRevenueAdsType>, 4> order = {{
      {max, KelmRevenueAdsType::Max},
      {maxSpare, KelmRevenueAdsType::MaxSpare},
      {topon, KelmRevenueAdsType::Topon},
      {h5, KelmRevenueAdsType::H5},
  }};
  double best = 0;
  KelmRevenueAdsType result = KelmRevenueAdsType::NULL_;
  for (const auto& [revenue, type] : order) {
    if (revenue > best) {
      best = revenue;
      result = type;
    }
  }
  return result;
}

int KelmTools::GetRandomInt() { return engine::Random::Range(0, 100); }

bool KelmTools::IsUserFromEUCountry() {
  std::string code = LanguageCode();
  std::transform(code.begin(), code.end(), code.begin(), [](char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  });
  return std::find(EU_LANGUAGES.begin(), EU_LANGUAGES.end(), code) != EU_LANGUAGES.end();
}

std::string KelmTools::SwitchNetworkFirmId(int firmId) {
  for (const auto& [id, name] : NETWORK_FIRMS) {
    if (id == firmId) return name;
  }
  return {};
}

bool KelmTools::IsRemoveAds() { return GetPrefsInt("Mirel__RemoveAds", 0) == 1; }

bool KelmTools::IsChinese() {
  const Language language = SystemLanguage();
  return language == Language::Chinese || language == Language::ChineseSimplified ||
         language == Language::ChineseTraditional;
}

std::string KelmTools::GetSwitchAccoutToast(std::string_view nickname) {
  const char* format = "Logging in with a new account {0} will create a new game archive";
  switch (SystemLanguage()) {
    case Language::Chinese:
    case Language::ChineseSimplified:
      format = "登录新账号 {0}，将创建新的游戏存档";
      break;
    case Language::ChineseTraditional:
      format = "登入新帳號 {0}，將創建新的遊戲存檔";
      break;
    case Language::Japanese:
      format = "新しいアカウント{0}にログインして、新しいゲームセーブを作成します";
      break;
    case Language::Korean:
      format = "새 계정 {0}를 사용하여 로그인하면 새 게임 파일이 생성됩니다.";
      break;
    case Language::Russian:
      format = "С помощью новой учетной записи {0} будет создан новый игровой файл";
      break;
    case Language::Other:
      break;
  }
  return fmt::format(fmt::runtime(format), nickname);
}

std::map<std::string, nlohmann::ordered_json> KelmTools::JsonToDictionary(std::string_view json) {
  const nlohmann::ordered_json parsed = engine::ParseJson(json);
  if (!parsed.is_object()) throw std::invalid_argument("the JSON text is no object");
  std::map<std::string, nlohmann::ordered_json> map;
  for (const auto& [key, value] : parsed.items()) map[key] = value;
  return map;
}

}  // namespace Kelm
