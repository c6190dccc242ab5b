#include <utility>

#include "sdk/core/account/kelm_account_manager.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/native/kelm_native_callback.h"
#include "sdk/core/native/kelm_native_interface.h"
#include "sdk/core/native/kelm_native_interface_android.h"

// The facade's account operations.

using namespace Kelm;

void KelmSDKManager::Login(KelmLoginType type, std::function<void(const LoginInfo&)> callback) {
  KelmAccountManager::Instance().Login(type, std::move(callback));
}

void KelmSDKManager::AutoLogin(std::function<void(const LoginInfo&)> callback) {
  KelmAccountManager::Instance().AutoLogin(std::move(callback));
}

bool KelmSDKManager::IsCanAutoLogin() { return KelmAccountManager::Instance().IsCanAutoLogin(); }

KelmLoginType KelmSDKManager::GetAccountType() {
  return KelmAccountManager::Instance().GetAccountType();
}

std::shared_ptr<UserInfo> KelmSDKManager::GetCurrAccountInfo() {
  return KelmAccountManager::Instance().CurrUserInfo;
}

std::vector<KelmLoginType> KelmSDKManager::AvailableLoginChannelList() {
  return KelmAccountManager::Instance().AvailableLoginChannelList();
}

void KelmSDKManager::BindAccount(KelmLoginType type,
                                 std::function<void(const BindInfo&)> callback) {
  bindLoginType = type;
  BindAccount(type, KelmBindType::NO_FORCE, "", std::move(callback));
}

void KelmSDKManager::BindAccount(KelmLoginType type, KelmBindType bindType,
                                 const std::string& userId,
                                 std::function<void(const BindInfo&)> callback) {
  KelmAccountManager::Instance().BindAccount(type, bindType, userId, std::move(callback));
}

void KelmSDKManager::ForceBindAccount(const std::string& userId,
                                      std::function<void(const BindInfo&)> callback) {
  BindAccount(bindLoginType, KelmBindType::FORCE, userId, std::move(callback));
}

void KelmSDKManager::Logout(std::function<void()> callback) {
  KelmAccountManager::Instance().Logout(std::move(callback));
}

void KelmSDKManager::DeleteAccount(
    std::function<void(KelmDeleteStatus, const std::string&)> callback) {
  KelmAccountManager::Instance().DeleteAccount(std::move(callback));
}

void KelmSDKManager::OpenAccountMenu(
    KelmLoginType type,
    std::function<void(bool switchAccount, bool deleteAccount, const std::string& userId)>
        closeCallback) {
  KelmNativeCallback::mAccountMenuCloseCallback() = std::move(closeCallback);
  KelmNativeInterface::Instance().OpenAccountMenu(type,
                                                  KelmAccountManager::Instance().CurrUserInfo);
}
