/*
 * Signs the player in through the games-service provider and settles which backend account goes
 * with that sign-in. Login leads to CheckGoogleStatus, which keeps the trimmed e-mail and starts
 * two lines of work: the achievements, which decide the case of offline data, and, once the
 * backend has authenticated, the server code. The caller's callback waits in one field through
 * these steps until Tell hands it a result. Email has to be filled before the later steps, which
 * compare it with the account's and send it to the server.
 */
#include "client/backend/logins/google_play_game_manager.h"

#include <algorithm>
#include <utility>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/logins/login_requests.h"
#include "client/data/localization/text_keys.h"
#include "client/data/save/user_status.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"

namespace Game {

namespace {

// The reverse search's base() points one past the last character kept: " a@b " gives positions 1
// and 4, so "a@b". In a text of blanks alone the start lands at the end and the end at the start,
// and the comparison turns that crossed range into an empty string.
std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}
}  // namespace

// Drops a callback still waiting without calling it, and forgets the e-mail and the welcome of an
// earlier sign-in before the provider is configured.
void GooglePlayGameManager::Start() {
    IsCallLogin = isFinishWelcome = IsHaveAccountService = false;
    Email.clear();
    callBackLoginService_ = nullptr;
    if (provider) provider->Configure();
}

void GooglePlayGameManager::Tell(bool ok) {
    // The field is emptied before the call, so a callback that starts a new Login keeps the one it
    // stores there, and a second Tell finds nothing to call.
    if (auto told = std::exchange(callBackLoginService_, nullptr)) told(ok);
}

void GooglePlayGameManager::ShowLocked() {
    // Without a text source the key itself serves as the format, and without a counter the number
    // shown is 0.
    if (toast)
        toast(Base::FormatText(text ? text(kUnlockAtBattleKey) : std::string(kUnlockAtBattleKey),
                               countBattleDataLocal ? countBattleDataLocal() : 0));
}

void GooglePlayGameManager::Login(std::function<void(bool)> callback) {
    // Stored before the provider is asked, since Tell reads it from this field on the failure
    // paths below as well as after a login.
    callBackLoginService_ = std::move(callback);
    IsCallLogin = true;
    // The pause covers the time the provider has control; the path without a provider and the
    // provider's answer both lift it.
    if (status) status->isServicePause = true;
    if (!provider) {
        Base::Log::Error("games service: no provider");
        if (status) status->isServicePause = false;
        Tell(false);
        return;
    }
    provider->Authenticate([this, alive = std::weak_ptr<bool>(alive_)](bool signedIn) {
        // alive_ belongs to the manager, so the weak pointer expires with it and a late answer
        // returns before it touches a member.
        if (!alive.lock()) return;
        if (status) status->isServicePause = false;
        if (signedIn) {
            if (status) status->DisconnectedService(false);
            // Success is not told yet: being signed in with the provider is not a backend login,
            // so the answer is left to the steps that follow.
            CheckGoogleStatus();
            return;
        }
        Base::Log::Info("games service: the sign-in failed");
        // Marks the service as disconnected before the callback runs, so that the callback already
        // sees the new state.
        Logout();
        Tell(false);
        if (accounts && accounts->CheckPlayingTutorialOpening()) accounts->LoadOldAccount();
    });
}

bool GooglePlayGameManager::IsConnected() const {
    const AccountUser* account = accounts ? accounts->CurrentAccount() : nullptr;
    // The test for an empty Email matters: without it, an account with no e-mail would equal a
    // manager that has read none and count as connected.
    return !Email.empty() && account && Email == account->email && !(status && status->IsDisconnectedService());
}

void GooglePlayGameManager::Logout() {
    // The flag is set even when the provider has no user to sign out. Email keeps its value, so it
    // is this flag that makes IsConnected false after a logout.
    if (status) status->DisconnectedService(true);
    if (provider && provider->HasLocalUser()) provider->SignOut();
}

void GooglePlayGameManager::CheckGoogleStatus() {
    if (!provider || !provider->HasLocalUser()) return;
    // Set before the two calls below, because the comparison with the account and the requests to
    // the server read it.
    Email = Trimmed(provider->Email());
    GetAchivement();
    if (backend && backend->isAuthenSuccess) AuthenByService();
}

void GooglePlayGameManager::GetAchivement() {
    if (!provider) return;
    provider->LoadAchievements([this, alive = std::weak_ptr<bool>(alive_)](
                                   const std::optional<std::vector<Services::ServiceAchievement>>& list) {
        if (alive.lock()) LoadAchivement(list);
    });
}

void GooglePlayGameManager::LoadAchivement(
    const std::optional<std::vector<Services::ServiceAchievement>>& listAchives) {
    const bool offline = accounts && accounts->CheckPlayingFakeOrDataLocal();
    // A missing list is not the same as an empty one. A missing list changes nothing online; an
    // empty one goes on and counts as a list without the welcome achievement.
    if (!listAchives) {
        if (offline) {
            ShowLocked();
            Logout();
        }
        return;
    }
    const bool welcome = std::any_of(listAchives->begin(), listAchives->end(),
                                     [&](const auto& a) { return a.id == welcomeAchievementId && a.completed; });
    // Raised here but not lowered when the welcome is absent; Start clears it. AchivementWelcome
    // reads it to avoid unlocking the achievement again.
    if (welcome) isFinishWelcome = true;
    // An account already played online stops here, as its login or link goes through
    // AuthenByService.
    if (!offline) return;
    if (!welcome) {
        ShowLocked();
        Logout();
        if (accounts) accounts->LoadOldAccount();
        return;
    }
    // A service account that has played online: its account is loaded in place of the offline data.
    if (backend) backend->Connect();
    if (logPassTutorial) logPassTutorial();
    if (!provider) return;
    provider->ServerAuthCode(true, [this, alive = std::weak_ptr<bool>(alive_)](std::string code) {
        if (alive.lock()) LogInByService(code);
    });
}

void GooglePlayGameManager::LogInByService(const std::string& code) {
    if (!backend) return;
    const std::string name = provider ? provider->UserName() : std::string();
    // The login's outcome goes to the callback kept by Login; when nobody waits, Tell does
    // nothing.
    backend->Start(backend->LoginByGoogle(code, name, [this, alive = std::weak_ptr<bool>(alive_)](bool ok) {
        if (alive.lock()) Tell(ok);
    }));
}

void GooglePlayGameManager::AuthenByService() {
    if (!provider) return;
    provider->ServerAuthCode(false, [this, alive = std::weak_ptr<bool>(alive_)](std::string code) {
        if (alive.lock()) AuthenByServiceWith(code);
    });
}

void GooglePlayGameManager::AuthenByServiceWith(const std::string& code) {
    if (code.empty()) return;
    const AccountUser* account = accounts ? accounts->CurrentAccount() : nullptr;
    if (!account) return;
    const std::string accountEmail = Trimmed(account->email);
    // Raised before the choice below, so it stays set even when the server check then ends in a
    // logout.
    IsHaveAccountService = true;
    if (account->type == AccountType::DEVICE) {
        LogInByService(code);
        return;
    }
    // Both sides are trimmed, so an account saved with "a@b " matches the service's "a@b" and
    // needs no question to the server.
    if (!accountEmail.empty() && accountEmail == Email) {
        Tell(true);
        AchivementWelcome();
        return;
    }
    if (!backend || !backend->Service()) return;
    // The account's e-mail is captured as it was when the question was sent, so a change of
    // account before the reply does not alter the decision.
    replies_.Send(*backend->Service(), ServiceEmailRequest("CheckServiceByEmail", Email, code),
                  [this, code, accountEmail](const Backend::Reply& reply) {
                      if (reply.HasErrors()) {
                          Base::Log::Warn("CheckServiceByEmail error - {}", reply.Errors().ToText());
                          Logout();
                          Tell(false);
                          return;
                      }
                      const Base::JsonValue* holder = reply.ScriptData().Find("playerId");
                      const Base::JsonValue* level = reply.ScriptData().Find("level");
                      // A missing or non-text holder reads as empty, which means that no player
                      // holds the service account. The level is only logged.
                      const std::string playerId = holder && holder->IsString() ? holder->AsString() : std::string();
                      Base::Log::Info("the games-service account is held by '{}' at level {}", playerId,
                                      level && level->IsNumber() ? level->AsInt() : 0);
                      // With "a@x" on the account, "b@x" at the service and no holder, the player
                      // is signed out and told false. With a holder "p7", or with no e-mail on the
                      // account, the login goes ahead.
                      if (playerId.empty() && !accountEmail.empty()) {
                          Logout();
                          Tell(false);
                          return;
                      }
                      LogInByService(code);
                  });
}

void GooglePlayGameManager::AchivementWelcome() {
    const AccountUser* account = accounts ? accounts->CurrentAccount() : nullptr;
    // An account without an e-mail must not pass for a linked one, hence the first test on it.
    if (account && !account->email.empty() && Trimmed(account->email) == Email) return;
    // The unlock comes before the test on Email below, so it is requested even when there is no
    // e-mail to link.
    if (!isFinishWelcome) UnlockhAchivement(welcomeAchievementId);
    if (Email.empty() || !provider) return;
    // The server links the account the code names; a code is good once, so the link takes a fresh one.
    provider->ServerAuthCode(true, [this, alive = std::weak_ptr<bool>(alive_)](std::string code) {
        if (alive.lock()) LinkService(code);
    });
}

void GooglePlayGameManager::LinkService(const std::string& code) {
    if (code.empty() || !backend || !backend->Service()) {
        Base::Log::Warn("LinkService: no games-service code to link with");
        return;
    }
    replies_.Send(*backend->Service(), ServiceEmailRequest("LinkService", Email, code),
                  [this](const Backend::Reply& reply) {
                      if (reply.HasErrors()) {
                          const Base::JsonValue* error = reply.Errors().Find("error");
                          Base::Log::Warn("LinkService error {}", error ? error->ToText() : std::string("-99"));
                          return;
                      }
                      // The account takes the e-mail only once the server has answered without
                      // errors; from then on IsConnected can match the two.
                      if (accounts) accounts->SaveEmailService(Email);
                  });
}

void GooglePlayGameManager::UnlockhAchivement(const std::string& achiveId) {
    if (!provider) return;
    // The lambda holds its own copy of the id and no pointer to the manager, so it needs no alive_
    // check.
    provider->ReportProgress(achiveId, 100.0, [achiveId](bool ok) {
        Base::Log::Info("achievement {} {}", achiveId, ok ? "unlocked" : "not unlocked");
    });
}

}  // namespace Game
