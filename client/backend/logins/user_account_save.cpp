/*
 * Holds the saved logins in memory with clear passwords and seals them again on the way to disk.
 * Start loads the record and picks the account to log in with, while AfterLoad opens the sealed
 * passwords. A later change edits an entry, writes the whole record and, when a cloud list is set,
 * passes the entry on. Sealed text that does not open waits in unopened_ under its player id, so
 * Write can put it back until a new password replaces it.
 */
#include "client/backend/logins/user_account_save.h"

#include <algorithm>

#include "client/backend/logins/database_manager.h"
#include "platform/base/log.h"

namespace Game {

AccountUserSave* UserAccountSaveModel::GetAccountCur() {
    if (accountUserSaves.empty()) return nullptr;
    // Reorders the stored list itself, so a pointer taken earlier may name another entry
    // afterwards. Entries with equal times keep their order.
    std::stable_sort(accountUserSaves.begin(), accountUserSaves.end(),
                     [](const AccountUserSave& a, const AccountUserSave& b) { return a.lastTime > b.lastTime; });
    return &accountUserSaves.front();
}

UserAccountSaveManager::UserAccountSaveManager(std::filesystem::path folder)
    : SaveFile(folder, kFileName, "UserAccountSaveModel"),
      keys_(Services::KeyStore::LoadOrCreate(folder / "key_store")) {}

void UserAccountSaveManager::Start(const std::function<void()>& needOfflinePlayer) {
    isHaveData = false;
    Load();
    const AccountUserSave* current = dataModel_.GetAccountCur();
    currentAcc_.reset();
    // A copy, because a later append or sort of the list would leave a pointer into it naming the
    // wrong entry or freed memory.
    if (current) currentAcc_ = *current;
    if (!current || current->userId.empty()) {
        isHaveAccount_ = false;
        if (needOfflinePlayer) needOfflinePlayer();
    } else {
        isHaveAccount_ = true;
    }
    isHaveData = true;
}

void UserAccountSaveManager::AfterLoad() {
    unopened_.clear();
    for (AccountUserSave& entry : dataModel_.accountUserSaves) {
        if (!Services::KeyStore::IsSealed(entry.pwd)) continue;
        if (auto plain = keys_.Open(entry.pwd)) {
            entry.pwd = std::move(*plain);
        } else {
            Base::Log::Error("saved accounts: the password of player {} does not open with this device's key",
                             entry.userId);
            unopened_[entry.userId] = entry.pwd;
            // An empty password keeps the sealed text from being used as a login, and tells Write
            // to look in unopened_.
            entry.pwd.clear();
        }
    }
}

void UserAccountSaveManager::Write() {
    // Seals a copy, so the entries in memory keep their clear passwords for logging in.
    UserAccountSaveModel sealed = dataModel_;
    for (AccountUserSave& entry : sealed.accountUserSaves) {
        if (!entry.pwd.empty()) {
            entry.pwd = keys_.Seal(entry.pwd);
        } else if (auto kept = unopened_.find(entry.userId); kept != unopened_.end()) {
            entry.pwd = kept->second;
        }
    }
    WriteRecord(Base::ToJson(sealed));
}

AccountUserSave* UserAccountSaveManager::Find(const std::string& userId) {
    for (AccountUserSave& entry : dataModel_.accountUserSaves)
        if (!entry.userId.empty() && entry.userId == userId) return &entry;
    return nullptr;
}

void UserAccountSaveManager::SaveAccount(const AccountUserSave& account) {
    if (account.userId.empty()) {
        Base::Log::Error("saved accounts: an account without a player id is not saved");
        return;
    }
    isHaveAccount_ = true;
    if (AccountUserSave* entry = Find(account.userId)) {
        *entry = account;
    } else {
        dataModel_.accountUserSaves.push_back(account);
    }
    // Without this, saving an entry with an empty password would make Write restore the old sealed
    // one.
    unopened_.erase(account.userId);
    Write();
    if (cloud) cloud->SaveAccount(account);
}

void UserAccountSaveManager::UpdateAccount(const std::string& userId, const std::string& userName,
                                           const std::string& password, AccountType type) {
    if (AccountUserSave* entry = Find(userId)) {
        entry->Update(userName, password, type);
        unopened_.erase(userId);
        if (cloud) cloud->SaveAccount(*entry);
    }
    Write();
}

void UserAccountSaveManager::Logout(const std::string& userId) {
    if (AccountUserSave* entry = Find(userId)) {
        entry->Logout();
        if (cloud) cloud->Logout(*entry);
    }
    Write();
}

const AccountUserSave* UserAccountSaveManager::GetAccountByType(AccountType type) const {
    if (!isHaveData) return nullptr;
    for (const AccountUserSave& entry : dataModel_.accountUserSaves)
        if (entry.type == type && entry.status == LoginStatus::LOGIN) return &entry;
    return nullptr;
}

}  // namespace Game
