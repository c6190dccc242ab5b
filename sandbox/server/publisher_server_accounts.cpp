// Users, the outside accounts bound to them, and their profiles.

#include <random>

#include <fmt/core.h>

#include "sandbox/server/publisher_server_books.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

/// A session token. The server asks for none later, so it keeps none.
std::string NewToken() {
  // Two 64-bit numbers, each padded to 16 digits, always give 32 characters.
  thread_local std::mt19937_64 bits{std::random_device{}()};
  return fmt::format("{:016x}{:016x}", bits(), bits());
}

/// Each outside identity, the device of a guest included, is bound under its kind and its id.
std::string BindingKey(int type, const std::string& thirdUid) {
  // Type 3 and id "abc" give "3:abc". The number holds no colon, so the first colon always ends
  // the type, even when the id contains others.
  return fmt::format("{}:{}", type, thirdUid);
}

Json NewUser(int type, const std::string& nickname, const std::string& avatar,
             const std::string& email) {
  return {{"type", type}, {"nickname", nickname}, {"avatar", avatar}, {"email", email}};
}

/// Fills in the profile fields that the user has left empty.
void AddProfile(Json& user, const std::string& nickname, const std::string& avatar,
                const std::string& email) {
  for (const auto& [field, value] : {std::pair{"nickname", &nickname}, std::pair{"avatar", &avatar},
                                     std::pair{"email", &email}}) {
    // A stored nickname "Ann" survives a login that brings "Bob", while an empty one becomes
    // "Bob". Only Update replaces a field that is already filled.
    if (user.value(field, "").empty() && !value->empty()) user[field] = *value;
  }
}

}  // namespace

PublisherServer::Reply PublisherServer::Login(const Json& params) {
  const std::optional<int> type = IntParam(params, "user_type");
  const std::string thirdUid = TextParam(params, "third_uid");
  if (!type || thirdUid.empty()) return {UNREADABLE, "A login needs user_type and third_uid"};
  const std::string nickname = TextParam(params, "display_name");
  const std::string avatar = TextParam(params, "photo_url");
  const std::string email = TextParam(params, "email");

  const std::scoped_lock lock(books_->mutex);
  // Changes go into a copy, which is handed to Keep once complete; the records themselves are only
  // compared with it here.
  Json next = books_->records;
  const std::string key = BindingKey(*type, thirdUid);
  // A binding whose user no longer exists counts as a first login too. The order of the tests
  // matters: `[key]` on a missing key would add a null, and reading that as a string would throw.
  const bool first = !next["bindings"].contains(key) ||
                     !next["users"].contains(next["bindings"][key].get<std::string>());
  if (first) {
    // Books put back by hand may count from a user they hold: a new one never takes its place.
    uint64_t number = next["next_user"].get<uint64_t>();
    while (next["users"].contains(std::to_string(number))) ++number;
    const std::string id = std::to_string(number);
    // If the counter says 1000 but users 1000 and 1001 exist, the new user becomes 1002 and the
    // counter moves to 1003.
    next["next_user"] = number + 1;
    next["users"][id] = NewUser(*type, nickname, avatar, email);
    next["bindings"][key] = id;
  }
  const std::string id = next["bindings"][key].get<std::string>();
  // Taken only after the new user is in place: ordered_json keeps an object's members in a vector,
  // so an insertion may move them and leave an older reference dangling.
  Json& user = next["users"][id];
  AddProfile(user, nickname, avatar, email);
  // Must be filled before `next` is moved into Keep, since `user` points into it.
  Json data = {{"user_id", id},
               {"token", NewToken()},
               {"user_type", *type},
               {"first_login", first ? 1 : 0},
               {"display_name", user.value("nickname", "")},
               {"photo_url", user.value("avatar", "")},
               {"email", user.value("email", "")}};
  // A returning user with nothing new causes no write.
  if (next != books_->records) books_->Keep(std::move(next));
  return {0, "success", std::move(data)};
}

PublisherServer::Reply PublisherServer::Bind(const Json& params) {
  const std::optional<int> type = IntParam(params, "user_type");
  const std::optional<int> force = IntParam(params, "is_force");
  const std::string thirdUid = TextParam(params, "third_uid");
  const std::string userId = TextParam(params, "user_id");
  if (!type || thirdUid.empty()) return {UNREADABLE, "A bind needs user_type and third_uid"};

  const std::scoped_lock lock(books_->mutex);
  Json next = books_->records;
  if (!next["users"].contains(userId)) return {UNKNOWN_USER, "There is no such user"};
  const std::string key = BindingKey(*type, thirdUid);
  // Empty when nobody has bound the account yet.
  const std::string owner = next["bindings"].value(key, "");
  // Asks back only if another user who still exists owns the account and force isn't 1; a missing
  // is_force counts as not forced. If "1001" owns it and "1002" asks, the reply names "1001" as
  // user_id, lists both ids, has an empty token and leaves the books unchanged. Its code is still
  // 0, so the caller has to look at the data.
  if (!owner.empty() && owner != userId && next["users"].contains(owner) && force != 1) {
    // The caller chooses one of the two and binds again with force.
    return {0,
            "The account belongs to another user",
            {{"user_id", owner}, {"token", ""}, {"user_ids", {userId, owner}}}};
  }
  // With force this takes the account from its former owner, whose user record stays.
  next["bindings"][key] = userId;
  Json& user = next["users"][userId];
  // The user takes the type of the account bound last.
  user["type"] = *type;
  // These names are spelled differently from the display_name and photo_url that Login reads.
  AddProfile(user, TextParam(params, "displayName"), TextParam(params, "photoUrl"),
             TextParam(params, "email"));
  books_->Keep(std::move(next));
  return {0, "success", {{"user_id", userId}, {"token", NewToken()}, {"user_ids", {userId}}}};
}

PublisherServer::Reply PublisherServer::Delete(const Json& params) {
  const std::string userId = TextParam(params, "user_id");
  const std::scoped_lock lock(books_->mutex);
  Json next = books_->records;
  if (!next["users"].contains(userId)) return {UNKNOWN_USER, "There is no such user"};
  // The counter next_user isn't lowered, so Login doesn't hand the deleted id to someone else.
  next["users"].erase(userId);
  // The device and the accounts of the user are free again; a later login makes a new user.
  Json bindings = Json::object();
  // Copies the bindings of the other users into a new object, because erasing entries during the
  // loop would invalidate its iterators.
  for (const auto& [key, owner] : next["bindings"].items()) {
    if (owner != userId) bindings[key] = owner;
  }
  next["bindings"] = std::move(bindings);
  books_->Keep(std::move(next));
  return {0, "success"};
}

PublisherServer::Reply PublisherServer::Detail(const Json& params) {
  const std::string userId = TextParam(params, "user_id");
  const std::scoped_lock lock(books_->mutex);
  // Reads the live records without copying them, so the reply has to be built while the lock is
  // held, as the return below does.
  const Json& users = books_->records["users"];
  if (!users.contains(userId)) return {UNKNOWN_USER, "There is no such user"};
  const Json& user = users[userId];
  return {0,
          "success",
          {{"nickname", user.value("nickname", "")},
           {"avatar", user.value("avatar", "")},
           {"province", ""},
           {"city", ""},
           {"uid", userId},
           {"email", user.value("email", "")}}};
}

PublisherServer::Reply PublisherServer::Update(const Json& params) {
  const std::string userId = TextParam(params, "user_id");
  const std::scoped_lock lock(books_->mutex);
  Json next = books_->records;
  if (!next["users"].contains(userId)) return {UNKNOWN_USER, "There is no such user"};
  Json& user = next["users"][userId];
  // Unlike AddProfile, this overwrites unconditionally: an empty nickname clears the stored one,
  // and a later login that brings a name fills it again.
  user["nickname"] = TextParam(params, "nickname");
  user["avatar"] = TextParam(params, "avatar");
  user["email"] = TextParam(params, "email");
  books_->Keep(std::move(next));
  return {0, "success"};
}

}  // namespace sandbox
