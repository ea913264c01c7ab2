/*
 * Lays fetched settings over built-in defaults. The constructor fills the defaults and writes them
 * out as text; OnFetchCompleted later parses the service's texts into the same members. Its
 * release stores on the two flags pair with the acquire loads in IsDoneFetch and
 * NewPlayerProgress, so each flag must be set after the data it announces. The player's progress
 * is kept as text and parsed at each call, unlike the other values.
 */
#include "client/data/config/remote/remote_config.h"

#include <charconv>
#include <stdexcept>

#include "platform/base/json_mapping.h"
#include "platform/base/log.h"

namespace Game {

namespace {
// Defaults and fetched values are looked up by these same names. kForceAds and kVersions have no
// entry among the defaults.
constexpr const char* kBattles = "battlesTutorialGameData";
constexpr const char* kForceAds = "forceRewardedVideoSetting";
constexpr const char* kDailyDeal = "isShowPopUpDailyDealOfferPopUp";
constexpr const char* kPing = "pingAccept";
constexpr const char* kCountBattle = "countBattleByTier";
constexpr const char* kHeroPool = "randomHeroesPool";
constexpr const char* kVersions = "listVersions";
constexpr const char* kNewPlayerProgress = "newPlayerProgress";

// The whole text must be one decimal int32_t: "-3" passes, while "", " 5", "+5", "12a" and an
// overflowing number throw. The key is passed only for the message.
int32_t ReadInteger(const std::string& key, const std::string& text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw std::runtime_error("'" + key + "' is not a whole number: '" + text + "'");
    }
    return value;
}

// Each part yields exactly one entry, so the pool is never empty: "4,x,8" gives 4, 0, 8, "4,"
// gives 4, 0, and an empty text gives a single 0. A space before a number also turns it into 0.
std::vector<int32_t> ReadPool(const std::string& text) {
    std::vector<int32_t> pool;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int32_t hero = 0;
        // A part that is not a whole number stands for the first hero.
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), hero);
        pool.push_back(ec == std::errc() && end == part.data() + part.size() ? hero : 0);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pool;
}

// Writes the form ReadPool reads back, such as "0,4,8,12".
std::string PoolText(const std::vector<int32_t>& pool) {
    std::string text;
    for (std::size_t i = 0; i < pool.size(); ++i) text += (i ? "," : "") + std::to_string(pool[i]);
    return text;
}
}  // namespace

RemoteConfigManager::RemoteConfigManager() {
    // Must come first, since the map below dereferences this optional.
    battlesGameDataRemoteConfig_ = DefaultBattles();
    defaultConfig_ = {{kHeroPool, PoolText(randomHeroesPool_)},
                      {kBattles, Base::WriteJson(*battlesGameDataRemoteConfig_)},
                      {"rewardVideoType", "0"},
                      {"repeat_daily_notification", Base::WriteJson(defaultRepeatLocalNotifcation_)},
                      {kDailyDeal, isShowingDailyDealPopUp_ ? "1" : "0"},
                      {kPing, std::to_string(pingAccept_)},
                      {kNewPlayerProgress, std::to_string(newPlayerProgress_)},
                      {kCountBattle, std::to_string(countBattleDataLocal_)}};
}

BattlesGameDataConfig RemoteConfigManager::DefaultBattles() const {
    return BattlesGameDataConfig{std::vector<GameDataRemoteConfig>(4, gamedataDefault_), 0};
}

// A cancelled fetch leaves the done flag as it was; a failed one sets it and leaves the values
// untouched.
void RemoteConfigManager::OnFetchCompleted(FetchStatus status, const std::map<std::string, std::string>& values) {
    if (status == FetchStatus::CANCELLED) {
        Base::Log::Warn("the remote configuration fetch was cancelled");
        return;
    }
    // A pending fetch counts as done even when its values cannot be read, but the flag is still set only
    // after the values: a reader on another thread trusts them once it sees the flag.
    if (status != FetchStatus::FAILURE) {
        auto get = [&](const char* key) -> const std::string* {
            auto it = values.find(key);
            return it == values.end() ? nullptr : &it->second;
        };
        // Read afresh on every access, so that it is kept as the service gave it.
        if (auto* v = get(kNewPlayerProgress)) {
            fetchedNewPlayerProgress_ = *v;
            hasFetchedNewPlayerProgress_.store(true, std::memory_order_release);
        }
        // Values parsed before a failure stay: if the ping is unreadable, the battles, forced ads
        // and daily deal are already new, while the battle count, hero pool and versions keep
        // their old values.
        try {
            if (auto* v = get(kBattles)) battlesGameDataRemoteConfig_ = Base::ReadJson<BattlesGameDataConfig>(*v);
            if (auto* v = get(kForceAds)) defaultRewardSetting_.forceSetting = Base::ReadJson<ForceAdsSetting>(*v);
            // Any whole number but 0 means shown; the word "true" is not a number and ends the
            // reading.
            if (auto* v = get(kDailyDeal)) isShowingDailyDealPopUp_ = ReadInteger(kDailyDeal, *v) != 0;
            if (auto* v = get(kPing)) pingAccept_ = ReadInteger(kPing, *v);
            if (auto* v = get(kCountBattle)) countBattleDataLocal_ = ReadInteger(kCountBattle, *v);
            if (auto* v = get(kHeroPool)) randomHeroesPool_ = ReadPool(*v);
            if (auto* v = get(kVersions)) listVersion_ = Base::ReadJson<ListGameVersion>(*v);
        } catch (const std::exception& e) {
            Base::ReportCaught(e, "remote configuration");
            if (status == FetchStatus::PENDING) isDoneFetch_.store(true, std::memory_order_release);
            return;
        }
    }
    isDoneFetch_.store(true, std::memory_order_release);
}

// The constructor always enters the key, so at() finds it. An unreadable fetched text is logged at
// each call and answers newPlayerProgress_, not the default text.
int32_t RemoteConfigManager::NewPlayerProgress() const {
    const std::string& text = hasFetchedNewPlayerProgress_.load(std::memory_order_acquire)
                                  ? fetchedNewPlayerProgress_
                                  : defaultConfig_.at(kNewPlayerProgress);
    try {
        return ReadInteger(kNewPlayerProgress, text);
    } catch (const std::exception& e) {
        Base::Log::Error("remote configuration: {}", e.what());
        return newPlayerProgress_;
    }
}

const BattlesGameDataConfig& RemoteConfigManager::GetGameDataRemoteConfig() {
    // A short list is replaced whole, not topped up: three fetched battles are dropped for four
    // defaults, and remoteConfigType returns to 0. The replacement is stored, so BattlesGameData
    // shows it afterwards too.
    if (!battlesGameDataRemoteConfig_ || battlesGameDataRemoteConfig_->battles.size() < 4) {
        battlesGameDataRemoteConfig_ = DefaultBattles();
    }
    return *battlesGameDataRemoteConfig_;
}

}  // namespace Game
