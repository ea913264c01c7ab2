/*
 * Keeps the player's currencies, experience, keys and special events, and copies the player to an
 * offline store when the mode has one. Credits and debits change the main player, announce the
 * amount through a signal and may then mirror the result. Rewards can first gather in temporary
 * fields, which the payout methods move into the player and clear. Set the play mode before
 * changing balances, because it decides whether Mirror writes.
 */
#include "client/data/player/application_user.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/log.h"

namespace Game {

ApplicationUser::ApplicationUser(std::function<double()> monotonicSeconds, Rules::ProfileLevels levels)
    : clock_(std::move(monotonicSeconds)), levels_(std::move(levels)) {}

void ApplicationUser::SetPlayMode(PlayMode mode, UserDataFakeManager* offline) {
    mode_ = mode;
    offline_ = offline;
}

void ApplicationUser::LoadOfflinePlayer(UserDataFakeManager& offline) {
    SetPlayMode(PlayMode::DATA_LOCAL, &offline);
    if (offline.DataModel().mainDataFake) mainPlayer_->LoadData(*offline.DataModel().mainDataFake);
    // The requirement is looked up from the level just loaded, so this must follow the load.
    mainPlayer_->expNeed = levels_.ExpRequire(mainPlayer_->level);
}

void ApplicationUser::Mirror() {
    // Online play and a missing offline store or record make this a no-op, so callers need no
    // check of their own.
    if (mode_ == PlayMode::ONLINE || !offline_ || !offline_->DataModel().mainDataFake) return;
    mainPlayer_->UpdateOffline(*offline_->DataModel().mainDataFake);
    offline_->Save();
}

int32_t ApplicationUser::GetDurationSeason() const {
    // The fraction is cut toward zero: 12.9 seconds left gives 12. Once the season has been over
    // for a second or more the result is negative.
    return static_cast<int32_t>(std::trunc(seasonInfo.seasonTimeExpire - ServerTime()));
}

int32_t ApplicationUser::CreditCoin(int32_t n, bool hasEffect) {
    if (n <= 0) return mainPlayer_->coin;
    mainPlayer_->coin += n;
    // Listeners get a positive amount for credits and debits alike; the last argument tells them
    // apart, true for a credit. They run before the offline save.
    onAddCoinEvent.Emit(n, hasEffect, true);
    Mirror();
    return mainPlayer_->coin;
}

int32_t ApplicationUser::CreditGem(int32_t n, bool hasEffect) {
    if (n <= 0) return mainPlayer_->gem;
    mainPlayer_->gem += n;
    onAddGemEvent.Emit(n, hasEffect, true);
    Mirror();
    return mainPlayer_->gem;
}

int32_t ApplicationUser::CreditTicket(int32_t n, bool hasEffect) {
    if (n <= 0) return mainPlayer_->ticket;
    mainPlayer_->ticket += n;
    onAddTicketEvent.Emit(n, hasEffect, true);
    Mirror();
    return mainPlayer_->ticket;
}

bool ApplicationUser::DebitCoin(int32_t n) {
    n = std::abs(n);
    if (n <= 0 || mainPlayer_->coin < n) return false;
    mainPlayer_->coin -= n;
    onAddCoinEvent.Emit(n, false, false);
    if (mode_ == PlayMode::DATA_LOCAL) Mirror();
    return true;
}

bool ApplicationUser::DebitGem(int32_t n) {
    // A negative gem amount is refused, never turned into a debit.
    if (n <= 0 || mainPlayer_->gem < n) return false;
    mainPlayer_->gem -= n;
    onAddGemEvent.Emit(n, false, false);
    if (mode_ == PlayMode::DATA_LOCAL) Mirror();
    return true;
}

bool ApplicationUser::DebitTicket(int32_t n) {
    n = std::abs(n);
    if (n <= 0 || mainPlayer_->ticket < n) return false;
    mainPlayer_->ticket -= n;
    onAddTicketEvent.Emit(n, false, false);
    return true;
}

void ApplicationUser::RequestGemToCoin(int32_t gem, const std::function<void(GemToCoinResult)>& callback) {
    // An amount of zero or less ends here without running the callback. On DONE just the gems have
    // moved, and adding the coins is left to the caller.
    if (gem <= 0) return;
    if (mode_ != PlayMode::DATA_LOCAL) {
        Base::Log::Error("gem to coin needs the backend, which this mode does not use");
        if (callback) callback(GemToCoinResult::REFUSED);
        return;
    }
    // A refused debit must not let the caller credit the coins.
    GemToCoinResult result = DebitGem(gem) ? GemToCoinResult::DONE : GemToCoinResult::NOT_ENOUGH_GEMS;
    if (callback) callback(result);
}

int32_t ApplicationUser::DoAddLevelProfile() {
    MainPlayer& p = *mainPlayer_;
    int32_t top = levels_.Count();
    if (p.level >= top) return 0;
    int32_t gained = 0;
    // One large gain can pass several levels. With 250 exp at level 1 and needs of 100 and then
    // 120, the loop reaches level 3 with 30 left. At the top level it stops and the surplus stays
    // in exp.
    while (p.exp >= p.expNeed && p.level < top) {
        p.level += 1;
        p.exp -= p.expNeed;
        p.expNeed = levels_.ExpRequire(p.level);
        ++gained;
    }
    return gained;
}

bool ApplicationUser::DoAddAndSubExp(int32_t exp, bool isAtHomeScreen, bool hasEffect) {
    bool ran = false;
    if (exp != 0) {
        MainPlayer& p = *mainPlayer_;
        p.exp += exp;
        int32_t levels = 0;
        // The return value tells that the requirement was reached, not that a level was gained: at
        // the top level it is true with levels at 0.
        if (p.exp >= p.expNeed) {
            levels = DoAddLevelProfile();
            ran = true;
        }
        onAddExpEvent.Emit(exp, levels, isAtHomeScreen, hasEffect);
        Mirror();
    }
    tempExp = 0;
    return ran;
}

void ApplicationUser::ApplyBattleKey() {
    mainPlayer_->battleKey += battleKeyTemp;
    battleKeyTemp = 0;
}

void ApplicationUser::ApplyPigGKey() {
    mainPlayer_->pigGKey += pigGKeyTemp;
    // The signal carries the pending amount, so it must be sent before the field is cleared.
    onPigGKeyChange.Emit(pigGKeyTemp);
    pigGKeyTemp = 0;
}

void ApplicationUser::CheckAllCurrencyTemp(bool hasEffect) {
    if (tempCoin > 0) {
        CreditCoin(tempCoin, hasEffect);
        tempCoin = 0;
    }
    if (tempGem > 0) {
        CreditGem(tempGem, hasEffect);
        tempGem = 0;
    }
    if (tempTicket > 0) {
        CreditTicket(tempTicket, hasEffect);
        tempTicket = 0;
    }
    // DoAddAndSubExp clears tempExp itself, unlike the credits above, whose amounts are zeroed
    // here so that a second call pays nothing.
    if (tempExp > 0) DoAddAndSubExp(tempExp, false, hasEffect);
}

void ApplicationUser::ResetAllTempKey() {
    // Pending amounts are dropped, not paid, so whatever should be kept must be applied first.
    battleKeyTemp = pigGKeyTemp = seasonPointTemp = tempGem = tempTicket = tempExp = tempCoin = 0;
    mainPlayer_->firstRewardsClaimingStatus = 0;
}

void ApplicationUser::SetCurrentSpecialEvents(std::vector<DTSpecialEventModel> events) {
    currentSpecialEvents_ = std::move(events);
    for (const auto& event : currentSpecialEvents_) specialEventsDict_.emplace(event.id, event);
}

void ApplicationUser::UpdateSpecialEventsDict(const std::string& oldEventId, const DTSpecialEventModel& newEvent) {
    // The old entry goes first, so that a new event with the same id can take its place.
    specialEventsDict_.erase(oldEventId);
    specialEventsDict_.emplace(newEvent.id, newEvent);
}

}  // namespace Game
