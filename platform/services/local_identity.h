// The outside accounts of a device without a social network or games service (the desktop), signed in at our
// own server's local identity provider instead: the outside account's subject and password come from the
// player's identity file, and each sign-in is a function of the server, sent over the game's own backend link.
// The social login then hands back the provider's access token as a phone's SDK would its raw result; the games
// service gives the account's e-mail, name, a server auth code (good once) and its completed achievements.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/fields.h"
#include "platform/base/json_value.h"
#include "platform/services/outside_accounts.h"

namespace Services {

// One outside account as the identity file names it. The e-mail and name are the ones a first sign-in makes
// the account with.
struct LocalIdentity {
    std::string subject;
    std::string password;
    std::string email;
    std::string name;
};
BOOST_DESCRIBE_STRUCT(LocalIdentity, (), (subject, password, email, name))

// The identity file: a JSON object with the social account under "social" and the games-service account under
// "gameService", either left out when the device has no such account.
struct LocalIdentities {
    std::optional<LocalIdentity> social;
    std::optional<LocalIdentity> gameService;
};
BOOST_DESCRIBE_STRUCT(LocalIdentities, (), (social, gameService))

// Reads the identity file. It holds passwords, so it must be the owner's alone (0600, as a key file); throws
// std::runtime_error naming the file and the fault otherwise, or when it cannot be read or holds no account.
LocalIdentities ReadLocalIdentities(const std::filesystem::path& file);

// Sends one function of the local identity provider ("identitySignIn", "identityUnlockAchievement") with its
// text attributes; `done` runs once, on the main thread, with the reply's data, or with null and the error.
using IdentityDone = std::function<void(const Base::JsonValue* data, const std::string& error)>;
using IdentityCall = std::function<void(const std::string& function, Base::JsonValue attributes, IdentityDone done)>;

class LocalSocialLogin final : public SocialLoginProvider {
public:
    LocalSocialLogin(LocalIdentity identity, IdentityCall call);
    void Init() override {}
    void LogIn(const std::vector<std::string>& readPermissions,
               std::function<void(const SocialLoginResult&)> done) override;
    bool IsLoggedIn() const override { return *loggedIn_; }
    void LogOut() override { *loggedIn_ = false; }

private:
    LocalIdentity identity_;
    IdentityCall call_;
    // Shared with the replies on their way, which may come after this provider is gone.
    std::shared_ptr<bool> loggedIn_ = std::make_shared<bool>(false);
};

class LocalGameService final : public GameServiceProvider {
public:
    LocalGameService(LocalIdentity identity, IdentityCall call);
    void Configure() override {}
    void Authenticate(std::function<void(bool)> done) override;
    bool HasLocalUser() const override { return state_->signedIn; }
    std::string Email() const override { return state_->email; }
    std::string UserName() const override { return state_->name; }
    // The code of the last sign-in, handed out once (a code is good once); a fresh one, or one asked for when
    // none is held, is a sign-in of its own.
    void ServerAuthCode(bool fresh, std::function<void(std::string)> done) override;
    // The achievements the last sign-in or unlock told; none while nobody is signed in.
    void LoadAchievements(std::function<void(std::optional<std::vector<ServiceAchievement>>)> done) override;
    // Only a completed achievement (100 %) is kept by the provider; less is refused.
    void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) override;
    void SignOut() override;

private:
    struct State {
        bool signedIn = false;
        std::string email, name, code;
        std::vector<std::string> achievements;
    };
    void SignIn(std::function<void(bool)> done);
    Base::JsonValue Attributes() const;

    LocalIdentity identity_;
    IdentityCall call_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Services
