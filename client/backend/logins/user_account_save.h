// The saved-accounts file "userAccount.dat": every backend account this device logged in with, at most one entry
// a player, so that the next start logs in again without asking. The file is written whole on every change, and
// every change of an entry goes to the device's cloud list too. A password never rests in the file in clear: it
// is sealed with the device's key store, and a file written with clear passwords is still read (and sealed on the
// next save). A sealed password that no longer opens (its key is gone) is kept as it was, for the player's
// sake, and the entry logs in by what else it holds.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/backend/logins/account_types.h"
#include "client/data/save/save_file.h"
#include "platform/services/key_store.h"

namespace Game {

class DatabaseManager;

struct UserAccountSaveModel {
    std::vector<AccountUserSave> accountUserSaves;
    void OnInit() { accountUserSaves.clear(); }
    // The most recent entry, after sorting the list by lastTime, greatest first; none when the list is empty.
    AccountUserSave* GetAccountCur();
};
BOOST_DESCRIBE_STRUCT(UserAccountSaveModel, (), (accountUserSaves))

class UserAccountSaveManager : public SaveFile<UserAccountSaveModel> {
public:
    static constexpr const char* kFileName = "userAccount.dat";

    // The file and the key store of the data folder; throws std::runtime_error when the key store is damaged.
    explicit UserAccountSaveManager(std::filesystem::path folder);

    // Reads the file and finds the account to log in with. `needOfflinePlayer` runs when there is none, since the
    // game then starts on the offline player's data.
    void Start(const std::function<void()>& needOfflinePlayer = {});

    // The cloud list every change also goes to; none leaves the changes on this device.
    DatabaseManager* cloud = nullptr;

    const AccountUserSave* CurrentAcc() const { return currentAcc_ ? &*currentAcc_ : nullptr; }
    bool IsHaveAccount() const { return isHaveAccount_; }

    // Saves one entry, replacing the player's own in place or appending; an entry without a player id is refused.
    void SaveAccount(const AccountUserSave& account);
    void UpdateAccount(const std::string& userId, const std::string& userName, const std::string& password,
                       AccountType type);
    void Logout(const std::string& userId);
    // The first logged-in entry of that type; none before the file is read.
    const AccountUserSave* GetAccountByType(AccountType type) const;
    // Writes the record in memory as it is.
    void TestSave() { Write(); }

private:
    void AfterLoad() override;
    void Write();
    AccountUserSave* Find(const std::string& userId);

    Services::KeyStore keys_;
    std::optional<AccountUserSave> currentAcc_;
    bool isHaveAccount_ = false;
    // Sealed passwords that did not open, by player id: written back as they were.
    std::map<std::string, std::string> unopened_;
};

}  // namespace Game
