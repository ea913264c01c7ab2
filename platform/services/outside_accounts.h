// The outside accounts a phone signs in with beside the game's own: a social network's login, which hands back
// an access token, and the platform's games service, which signs its user in and gives the account's e-mail,
// name, a server auth code for the backend to check, and the account's achievements. On a phone an SDK stands
// behind each; on the desktop the local providers (local_identity.h) sign in at our own server. Where there is
// neither, the unavailable providers answer as a device without the service does: the social login fails with an
// error text, the games service signs nobody in and has no code. No key, token or account is built in.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Services {

// What a social login ends with: an error text, a login the player cancelled, or the SDK's raw result, a JSON
// object that carries the access token. Empty all three: the SDK answered with nothing.
struct SocialLoginResult {
    std::string error{};
    bool cancelled = false;
    std::string rawResult{};
};

class SocialLoginProvider {
public:
    virtual ~SocialLoginProvider() = default;
    virtual void Init() = 0;
    // `done` is called once, on the main thread.
    virtual void LogIn(const std::vector<std::string>& readPermissions,
                       std::function<void(const SocialLoginResult&)> done) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogOut() = 0;
};

struct ServiceAchievement {
    std::string id;
    bool completed = false;
};

class GameServiceProvider {
public:
    virtual ~GameServiceProvider() = default;
    // Asks for the account's e-mail, a server auth code and an id token with every sign-in.
    virtual void Configure() = 0;
    // Signs the device's user in; `done` is called once, on the main thread, with whether it worked.
    virtual void Authenticate(std::function<void(bool)> done) = 0;
    virtual bool HasLocalUser() const = 0;
    virtual std::string Email() const = 0;
    virtual std::string UserName() const = 0;
    // A code the backend checks with the service, handed to `done` once, on the main thread; `fresh` asks for a
    // new one. Empty when there is none.
    virtual void ServerAuthCode(bool fresh, std::function<void(std::string)> done) = 0;
    // The account's achievements, or none when they could not be read; `done` is called once.
    virtual void LoadAchievements(std::function<void(std::optional<std::vector<ServiceAchievement>>)> done) = 0;
    virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) = 0;
    virtual void SignOut() = 0;
};

// The providers of a device that has neither.
class UnavailableSocialLogin final : public SocialLoginProvider {
public:
    static constexpr const char* kError = "there is no social login on this device";
    void Init() override {}
    void LogIn(const std::vector<std::string>&, std::function<void(const SocialLoginResult&)> done) override;
    bool IsLoggedIn() const override { return false; }
    void LogOut() override {}
};

class UnavailableGameService final : public GameServiceProvider {
public:
    void Configure() override {}
    void Authenticate(std::function<void(bool)> done) override;
    bool HasLocalUser() const override { return false; }
    std::string Email() const override { return {}; }
    std::string UserName() const override { return {}; }
    void ServerAuthCode(bool, std::function<void(std::string)> done) override;
    void LoadAchievements(std::function<void(std::optional<std::vector<ServiceAchievement>>)> done) override;
    void ReportProgress(const std::string&, double, std::function<void(bool)> done) override;
    void SignOut() override {}
};

}  // namespace Services
