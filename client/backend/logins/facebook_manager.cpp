/*
 * Carries a social login from the provider's answer to the backend and reports the outcome through
 * one stored callback. Login stores the callback, HandleResult reads the answer, and
 * AuthenticationToServer passes the token on. When the social account belongs to another player, a
 * question follows, and its handler asks the server to move the link with the token kept from that
 * login. The callback and the token are therefore shared by steps that run at different times.
 */
#include "client/backend/logins/facebook_manager.h"

#include <utility>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/logins/login_requests.h"
#include "client/data/localization/text_keys.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/user_status.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"

namespace Game {

namespace {
// How long the question about a social account held elsewhere waits, so that the reset it follows settles.
constexpr double kOtherHolderQuestionDelay = 0.5;
}  // namespace

void FacebookManager::Init() {
    if (provider) provider->Init();
}

// Empties `onLogin_` before calling it, so a callback is told at most once and may itself start a
// new login. With none stored this does nothing.
void FacebookManager::Tell(bool ok) {
    if (auto told = std::exchange(onLogin_, nullptr)) told(ok);
}

void FacebookManager::Login(std::function<void(bool)> callback) {
    // On fake or local data the player gets only a toast with the battle count; the provider is
    // not asked and the callback is not stored.
    if (accounts && accounts->CheckPlayingFakeOrDataLocal()) {
        if (toast)
            toast(Base::FormatText(text ? text(kUnlockAtBattleKey) : std::string(kUnlockAtBattleKey),
                                   countBattleDataLocal ? countBattleDataLocal() : 0));
        return;
    }
    if (!provider) {
        Base::Log::Error("social login: no provider");
        if (callback) callback(false);
        return;
    }
    if (status) status->isServicePause = true;
    // Stored before the provider is called, so an answer given during the call already finds it.
    onLogin_ = std::move(callback);
    provider->LogIn({"public_profile", "email", "user_friends"},
                    [this, alive = std::weak_ptr<bool>(alive_)](const Services::SocialLoginResult& result) {
                        if (alive.lock()) HandleResult(result);
                    });
}

void FacebookManager::HandleResult(const Services::SocialLoginResult& result) {
    // Lifted before any of the returns below, so a failed or cancelled login does not leave the
    // pause set.
    if (status) status->isServicePause = false;
    if (!result.error.empty() || result.cancelled) {
        Base::Log::Info("social login {}", result.cancelled ? "cancelled" : "failed: " + result.error);
        Tell(false);
        return;
    }
    // Nothing at all: the callback stays for the next try.
    if (result.rawResult.empty()) return;
    FacebookData data;
    try {
        data = Base::ReadJson<FacebookData>(result.rawResult);
    } catch (const std::exception& e) {
        Base::Log::Warn("social login: the result cannot be read: {}", e.what());
        Tell(false);
        return;
    }
    AuthenticationToServer(data);
}

void FacebookManager::AuthenticationToServer(const FacebookData& data) {
    // Kept in the member because EventOtherLinkedFacebook sends the same token later, after the
    // player has answered the question.
    accessToken_ = data.access_token;
    if (accessToken_.empty()) {
        if (showDialog) showDialog(EDialogType::DIALOG_829, [] {}, {});
        return;
    }
    if (!backend) return;
    // The callback stays here until told: a login answered for another player drops the backend's hold on it,
    // and the move of the link answers it then.
    backend->Start(backend->LoginByFacebook(accessToken_, [this, alive = std::weak_ptr<bool>(alive_)](bool ok) {
        if (alive.lock()) Tell(ok);
    }));
}

// The player's linked flag is cleared even when there is no provider or nobody is logged in there.
void FacebookManager::Logout() {
    if (applicationUser) applicationUser->GetMainPlayer().isFacebookLinked = false;
    if (provider && provider->IsLoggedIn()) provider->LogOut();
}

// The id is stored because the question comes later; without a timer in `after` it is asked at
// once.
void FacebookManager::HandleOtherPlayerLinkFB(const std::string& otherPlayerId) {
    otherPlayerId_ = otherPlayerId;
    if (!after) {
        ShowDialogOtherLinkFB();
        return;
    }
    after(kOtherHolderQuestionDelay, [this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) ShowDialogOtherLinkFB();
    });
}

void FacebookManager::ShowDialogOtherLinkFB() {
    if (!showDialog) return;
    showDialog(
        EDialogType::DIALOG_830, [this] { EventOtherLinkedFacebook(otherPlayerId_); }, [] {});
}

// Needs a connected backend service, otherwise nothing is sent. On the reply the login callback is
// told first, friends are refreshed only if the link moved, and the account reload comes last in
// both cases.
void FacebookManager::EventOtherLinkedFacebook(const std::string& otherPlayerId) {
    if (!backend || !backend->Service()) return;
    replies_.Send(*backend->Service(), ForceLinkFacebookRequest(otherPlayerId, accessToken_),
                  [this](const Backend::Reply& reply) {
                      const bool ok = !reply.HasErrors();
                      Base::Log::Info("the social account {} moved here", ok ? "was" : "was not");
                      Tell(ok);
                      if (ok && refreshSocialFriends) refreshSocialFriends();
                      // The account loads anew, with the link or without it.
                      if (backend) backend->DontLinkAccount();
                  });
}

}  // namespace Game
