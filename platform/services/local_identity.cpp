/*
 * Plays a social log-in and a games service from accounts in a local file. ReadLocalIdentities
 * loads and checks the accounts; the two classes send their account's attributes through an
 * IdentityCall and turn the answer into the result their callers expect. A null data pointer in an
 * answer means failure, with the reason in the error text. A games-service sign-in fills the state
 * that the code and achievement methods work from, so it has to come before them.
 */
#include "platform/services/local_identity.h"

#include <stdexcept>
#include <utility>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"

namespace Services {

namespace {

constexpr const char* kSignIn = "identitySignIn";
constexpr const char* kUnlock = "identityUnlockAchievement";

// An empty e-mail or name is left out instead of being sent as an empty string; subject and
// password go regardless, as ReadLocalIdentities refuses accounts lacking either.
Base::JsonValue AttributesOf(const LocalIdentity& identity, const char* provider) {
    Base::JsonValue out = Base::JsonValue::MakeObject();
    out.Set("provider", std::string(provider));
    out.Set("subject", identity.subject);
    out.Set("password", identity.password);
    if (!identity.email.empty()) out.Set("email", identity.email);
    if (!identity.name.empty()) out.Set("name", identity.name);
    return out;
}

// A missing member and one that is not a string both read as empty, so callers cannot tell them
// apart.
std::string TextOf(const Base::JsonValue& data, const char* member) {
    const Base::JsonValue* value = data.Find(member);
    return value && value->IsString() ? value->AsString() : std::string();
}

std::vector<std::string> AchievementsOf(const Base::JsonValue& data) {
    std::vector<std::string> out;
    if (const Base::JsonValue* list = data.Find("achievements"); list && list->IsArray())
        for (const Base::JsonValue& id : list->AsArray())
            if (id.IsString()) out.push_back(id.AsString());
    return out;
}

}  // namespace

LocalIdentities ReadLocalIdentities(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::is_regular_file(status))
        throw std::runtime_error("the identity file " + file.string() + " cannot be read");
    using std::filesystem::perms;
    // A permission bit for group or others is refused before the contents are read: 0640 masked
    // with 077 leaves 040 and throws, 0600 leaves nothing and passes.
    if ((status.permissions() & (perms::group_all | perms::others_all)) != perms::none)
        throw std::runtime_error("the identity file " + file.string() +
                                 " holds passwords and must be readable by its owner alone (chmod 600)");
    auto text = Base::ReadFile(file);
    if (!text) throw std::runtime_error(text.Error().message);
    LocalIdentities read;
    try {
        read = Base::ReadJson<LocalIdentities>(*text);
    } catch (const std::exception& e) {
        throw std::runtime_error("the identity file " + file.string() + " is not valid: " + e.what());
    }
    for (const std::optional<LocalIdentity>* account : {&read.social, &read.gameService})
        if (*account && ((*account)->subject.empty() || (*account)->password.empty()))
            throw std::runtime_error("the identity file " + file.string() +
                                     ": an account names its subject and password");
    if (!read.social && !read.gameService)
        throw std::runtime_error("the identity file " + file.string() + " names no social or gameService account");
    return read;
}

LocalSocialLogin::LocalSocialLogin(LocalIdentity identity, IdentityCall call)
    : identity_(std::move(identity)), call_(std::move(call)) {}

void LocalSocialLogin::LogIn(const std::vector<std::string>& readPermissions,
                             std::function<void(const SocialLoginResult&)> done) {
    std::string permissions;
    // The comma goes ahead of each entry but the first: "a" and "b" give "a,b".
    for (const std::string& permission : readPermissions) permissions += (permissions.empty() ? "" : ",") + permission;
    call_(kSignIn, AttributesOf(identity_, "social"),
          [loggedIn = loggedIn_, permissions, done = std::move(done)](const Base::JsonValue* data,
                                                                      const std::string& error) {
              if (!data) {
                  Base::Log::Warn("social login at the local provider failed: {}", error);
                  if (done) done(SocialLoginResult{.error = error.empty() ? "the sign-in failed" : error});
                  return;
              }
              *loggedIn = true;
              // What a phone's SDK answers: the token, when it expires and the permissions granted.
              Base::JsonValue raw = Base::JsonValue::MakeObject();
              raw.Set("permissions", permissions);
              const Base::JsonValue* expires = data->Find("expiresAt");
              // An absent or non-numeric expiry is reported as 0 and does not fail the log-in.
              raw.Set("expiration_timestamp", expires && expires->IsNumber() ? expires->AsInt() : int64_t{0});
              raw.Set("access_token", TextOf(*data, "token"));
              if (done) done(SocialLoginResult{.rawResult = raw.ToText()});
          });
}

LocalGameService::LocalGameService(LocalIdentity identity, IdentityCall call)
    : identity_(std::move(identity)), call_(std::move(call)) {}

Base::JsonValue LocalGameService::Attributes() const { return AttributesOf(identity_, "gameService"); }

void LocalGameService::SignIn(std::function<void(bool)> done) {
    call_(kSignIn, Attributes(),
          [state = state_, done = std::move(done)](const Base::JsonValue* data, const std::string& error) {
              if (!data) {
                  Base::Log::Warn("games-service sign-in at the local provider failed: {}", error);
                  if (done) done(false);
                  return;
              }
              // A successful sign-in overwrites what the last one left, including an unspent code;
              // a failed one has returned above and leaves the state as it was.
              state->signedIn = true;
              state->email = TextOf(*data, "email");
              state->name = TextOf(*data, "name");
              state->code = TextOf(*data, "token");
              state->achievements = AchievementsOf(*data);
              if (done) done(true);
          });
}

void LocalGameService::Authenticate(std::function<void(bool)> done) { SignIn(std::move(done)); }

// A code is given out once. After a sign-in that brought "abc", a call with fresh false answers
// "abc" at once and empties the slot; the next call finds it empty and signs in again. An empty
// string tells the caller that there is no code.
void LocalGameService::ServerAuthCode(bool fresh, std::function<void(std::string)> done) {
    if (!state_->signedIn) {
        if (done) done({});
        return;
    }
    if (!fresh && !state_->code.empty()) {
        if (done) done(std::exchange(state_->code, {}));
        return;
    }
    // SignIn stores the new code before it calls back, so the exchange takes that one and leaves
    // the slot empty again.
    SignIn([state = state_, done = std::move(done)](bool ok) {
        if (done) done(ok ? std::exchange(state->code, {}) : std::string());
    });
}

void LocalGameService::LoadAchievements(std::function<void(std::optional<std::vector<ServiceAchievement>>)> done) {
    if (!done) return;
    // None means not signed in; an empty list means signed in with no achievements. The list comes
    // from the last answer kept, without a new call.
    if (!state_->signedIn) {
        done(std::nullopt);
        return;
    }
    std::vector<ServiceAchievement> list;
    for (const std::string& id : state_->achievements) list.push_back({id, true});
    done(std::move(list));
}

void LocalGameService::ReportProgress(const std::string& achievementId, double percent,
                                      std::function<void(bool)> done) {
    // Partial progress is answered with false and not sent: 99.9 stops here, 100 goes to the
    // provider.
    if (!state_->signedIn || percent < 100.0) {
        if (done) done(false);
        return;
    }
    Base::JsonValue attributes = Attributes();
    attributes.Set("achievement", achievementId);
    call_(kUnlock, std::move(attributes),
          [state = state_, done = std::move(done)](const Base::JsonValue* data, const std::string& error) {
              if (!data) Base::Log::Warn("the achievement was not kept: {}", error);
              // The list in the answer replaces the kept one whole; on failure the old list stays.
              if (data) state->achievements = AchievementsOf(*data);
              if (done) done(data != nullptr);
          });
}

// Assigns through the pointer instead of replacing it, so callbacks that captured state_ see the
// reset too.
void LocalGameService::SignOut() { *state_ = State{}; }

}  // namespace Services
