/*
 * Shows the account menu as sheets on one cover. A choice that needs the app shows a waiting sheet
 * and sends a reply code with its data; the answer arrives in `OnDeleted`, `OnSwitched` or
 * `OnBound`, which updates the user held here and then shows the next sheet or closes the menu.
 * The switched and deleted flags gather what happened while the menu was open, and `Close` reports
 * them before it destroys the object.
 */
#include "sandbox/native/account_menu.h"

#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "sandbox/native/native_views.h"

namespace sandbox {

using namespace engine;
using Json = nlohmann::ordered_json;

namespace {

// The codes by which the menu tells the app what the player chose.
constexpr int DELETE_ACCOUNT = 13;
constexpr int BIND_ACCOUNT = 14;
constexpr int SWITCH_ACCOUNT = 15;
constexpr int MENU_CLOSED = 16;

// The login types that the menu tests or sends itself; the others only need a caption.
constexpr int GUEST = 0;
constexpr int PLAY_GAMES = 9;
// The first two are sent to the app as `bindType`; the third comes back from it as a `bindStatus`.
constexpr int BIND_NO_FORCE = 0;
constexpr int BIND_FORCE = 1;
constexpr int BIND_SELECT = 2;

/// An answer of the app that the menu can't read is shown as a failure.
Json ParseAnswer(std::string_view data) {
  // With an empty object every `Field` takes its fallback, so a status reads as -1 and the answer
  // counts as failed.
  Json answer = engine::TryParseJson(data);
  return answer.is_object() ? answer : Json::object();
}

// A missing key and a value of the wrong type both give the fallback: "9" in quotes, read as an
// int, does not become 9. T is deduced from the fallback, so a string literal needs
// `Field<std::string>`.
template <class T>
T Field(const Json& record, const char* key, T fallback) {
  const auto found = record.find(key);
  if (found == record.end()) return fallback;
  try {
    return found->get<T>();
  } catch (const Json::exception&) {
    return fallback;
  }
}

}  // namespace

// Some captions stand for two codes: 9 and 101 both read "Play Games". An unlisted code still gets
// a caption.
std::string_view LoginTypeCaption(int loginType) {
  switch (loginType) {
    case 0:
      return "Guest";
    case 1:
      return "Email";
    case 2:
      return "Google";
    case 3:
      return "Facebook";
    case 4:
      return "Apple";
    case 9:
    case 101:
      return "Play Games";
    case 10:
    case 102:
      return "Game Center";
    default:
      return "Unknown";
  }
}

AccountMenu& AccountMenu::Open(User user, Reply reply) {
  Object& cover = views::AddCover("AccountMenu");
  AccountMenu& menu = cover.Add<AccountMenu>();
  // User and reply must be set before `ShowAccount`, which builds its text and choices from the
  // user.
  menu.user_ = std::move(user);
  menu.reply_ = std::move(reply);
  menu.ShowAccount();
  return menu;
}

void AccountMenu::ShowAccount() {
  // A guest without name, id or email reads "Guest player", "User ID -", "Signed in with Guest".
  std::string message = user_.nickName.empty() ? "Guest player" : user_.nickName;
  message +=
      fmt::format("\nUser ID {}\nSigned in with {}", user_.userId.empty() ? "-" : user_.userId,
                  LoginTypeCaption(user_.loginType));
  if (!user_.email.empty()) message += "\n" + user_.email;

  std::vector<views::Choice> choices;
  // The choices are rebuilt each time the sheet is shown, so binding is no longer offered once the
  // login type has changed from guest.
  if (user_.loginType == GUEST) {
    choices.push_back(
        {"Bind Play Games", views::Look::Filled, [this] {
           // Kept because a conflict leads to a second request for the same login type, and
           // because the answer may leave the type out.
           bindLoginType_ = PLAY_GAMES;
           Wait("Binding to Play Games");
           reply_(
               BIND_ACCOUNT,
               Json{{"loginType", PLAY_GAMES}, {"bindType", BIND_NO_FORCE}, {"userId", ""}}.dump());
         }});
  }
  choices.push_back({"Switch account", views::Look::Filled, [this] {
                       ShowChoices("Switch account", "Sign in with another account.",
                                   {{"Play Games",
                                     [this] {
                                       Wait("Signing in with Play Games");
                                       // The data of a switch is the bare number, "9" here,
                                       // whereas a bind sends a JSON object.
                                       reply_(SWITCH_ACCOUNT, std::to_string(PLAY_GAMES));
                                     }},
                                    {"Guest", [this] {
                                       Wait("Signing in as a guest");
                                       reply_(SWITCH_ACCOUNT, std::to_string(GUEST));
                                     }}});
                     }});
  choices.push_back(
      {"Delete account", views::Look::Danger, [this] {
         // Deletion takes a second sheet: nothing is sent to the app until the player confirms
         // there.
         std::vector<views::Choice> confirm;
         confirm.push_back({"Delete", views::Look::Danger, [this] {
                              Wait("Deleting the account");
                              reply_(DELETE_ACCOUNT, "");
                            }});
         confirm.push_back({"Keep it", views::Look::Outlined, [this] { ShowAccount(); }});
         views::AddSheet(object(), "Delete this account?",
                         "Its progress on the server is removed for good.", std::move(confirm));
       }});
  choices.push_back({"Close", views::Look::Outlined, [this] { Close(); }});
  views::AddSheet(object(), "Account", message, std::move(choices));
}

void AccountMenu::ShowChoices(std::string_view title, std::string_view message,
                              std::vector<std::pair<std::string, std::function<void()>>> choices) {
  std::vector<views::Choice> sheet;
  for (auto& [caption, action] : choices) {
    sheet.push_back({caption, views::Look::Filled, std::move(action)});
  }
  // "Back" is added to every list, so the player can leave even when `choices` is empty, as with a
  // conflict that names no user ids.
  sheet.push_back({"Back", views::Look::Outlined, [this] { ShowAccount(); }});
  views::AddSheet(object(), title, message, std::move(sheet));
}

void AccountMenu::Wait(std::string_view message) {
  // The sheet is given no choices, so it is the app's answer that moves the menu on. Each `On...`
  // method must therefore end in another sheet or in `Close`.
  views::AddSheet(object(), "Please wait", fmt::format("{} ...", message), {});
}

void AccountMenu::OnDeleted(std::string_view data) {
  // Only the exact text "1" is a success; anything else, an empty answer included, is shown as a
  // failure.
  if (data == "1") {
    deleted_ = true;
    views::ShowToast("The account was deleted");
    Close();
    return;
  }
  views::ShowToast("The account could not be deleted");
  ShowAccount();
}

void AccountMenu::OnSwitched(std::string_view data) {
  const Json login = ParseAnswer(data);
  // 0 is the only success; a missing status counts as -1.
  if (Field(login, "loginStatus", -1) != 0) {
    views::ShowToast(fmt::format("Sign-in failed: {}", Field<std::string>(login, "loginMsg", "")));
    ShowAccount();
    return;
  }
  const Json user = Field(login, "userInfo", Json::object());
  switched_ = true;
  // The whole user is replaced, so a field missing from the answer becomes empty instead of
  // keeping the previous account's value.
  user_ = {.loginType = Field(user, "loginType", GUEST),
           .userId = Field<std::string>(user, "userID", ""),
           .nickName = Field<std::string>(user, "nickName", ""),
           .email = Field<std::string>(user, "email", "")};
  views::ShowToast("Signed in");
  ShowAccount();
}

void AccountMenu::OnBound(std::string_view data) {
  const Json bind = ParseAnswer(data);
  // 0 means bound and 2 a conflict for the player to settle; any other value, or none, is a
  // failure.
  const int status = Field(bind, "bindStatus", -1);
  if (status == BIND_SELECT) {
    // The Play Games account already belongs to another player: the player chooses whom to keep.
    std::vector<std::pair<std::string, std::function<void()>>> keep;
    for (const std::string& userId : Field(bind, "userIDs", std::vector<std::string>{})) {
      // `userId` is captured by value: the parsed answer is gone by the time the player presses
      // the button.
      keep.emplace_back(fmt::format("Keep player {}", userId), [this, userId] {
        Wait("Binding to Play Games");
        reply_(BIND_ACCOUNT,
               Json{{"loginType", bindLoginType_}, {"bindType", BIND_FORCE}, {"userId", userId}}
                   .dump());
      });
    }
    ShowChoices("Already in use",
                "This Play Games account belongs to another player. Choose the player to keep "
                "on this phone.",
                std::move(keep));
    return;
  }
  if (status != 0) {
    views::ShowToast(fmt::format("Binding failed: {}", Field<std::string>(bind, "bindMsg", "")));
    ShowAccount();
    return;
  }
  const Json user = Field(bind, "userInfo", Json::object());
  user_.loginType = Field(user, "loginType", bindLoginType_);
  // An answer without an id keeps the current one, which then doesn't count as a switch.
  const std::string userId = Field(user, "userID", user_.userId);
  // A forced bind may keep the other player, which makes this phone's account another one.
  switched_ |= userId != user_.userId;
  user_.userId = userId;
  // Unlike a switch, a bind whose answer has no name leaves the shown name as it was.
  if (const std::string name = Field<std::string>(user, "nickName", ""); !name.empty()) {
    user_.nickName = name;
  }
  views::ShowToast("Bound to Play Games");
  ShowAccount();
}

void AccountMenu::Close() {
  // The reply goes out before the object that holds these members is destroyed. After a deletion
  // the user id is sent empty.
  reply_(MENU_CLOSED, Json{{"isSwitchAccount", switched_},
                           {"isDelAccount", deleted_},
                           {"userId", deleted_ ? "" : user_.userId}}
                          .dump());
  object().Destroy();
}

}  // namespace sandbox
