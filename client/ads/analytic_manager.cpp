#include "client/ads/analytic_manager.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/base/log.h"

namespace Game {

// Booleans are caught first because fmt would write them in lower case: true becomes "True". Text
// passes unchanged, and numbers take fmt's default form, so 0.5 becomes "0.5".
std::string AnalyticText(const AnalyticValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

// Opens the gate that LogEventAppServices checks. Calling it again also discards connection losses
// counted but not yet reported.
void AnalyticManager::Initialization() {
    remoteConfigType_ = 0;
    isInitSuccess_ = true;
    countConnectionLost_ = 0;
}

// Answers whether the event reached the sink. Exceptions end here as a warning in the log, so
// Guarded sees only those thrown while a report is being built, and a sink that throws does not
// lead to a debug event.
bool AnalyticManager::LogEventAppServices(const std::string& eventName, const AnalyticParams& values) {
    if (!isInitSuccess_) return false;
    try {
        Services::AnalyticsParameters parameters;
        parameters.reserve(values.size());
        for (const auto& [key, value] : values) parameters.emplace_back(key, AnalyticText(value));
        // Set only after every value has been turned into text, but before the sink is called: a
        // failed conversion keeps the old name, while a failed write still leaves this event as
        // the previous one.
        prevEvent_ = eventName;
        sink_->LogEvent(eventName, parameters);
        Base::Log::Debug("Log event success - {}", eventName);
        return true;
    } catch (const std::exception& e) {
        Base::Log::Warn("Log event failllllllllllllll{} | {}", eventName, e.what());
        return false;
    }
}

// Runs `send` at once, which is why callers may capture their locals by reference. If it throws a
// std::exception the event is lost, and a debug event with `tag` as its function is sent in its
// stead.
void AnalyticManager::Guarded(const std::string& tag, const std::function<void()>& send) {
    try {
        send();
    } catch (const std::exception& e) {
        LogDebugAnalytic(LogDebugType::EXCEPTION, tag, "AnalyticManager", "LogAnalytic", e.what());
    }
}

// The parameters common to the larger reports, fetched anew for each event; an empty list when the
// context provides none.
AnalyticParams AnalyticManager::Shared() const {
    return context_.paramTracking ? context_.paramTracking() : AnalyticParams{};
}

// The text sent as "BattleNumber"; "NONE" when the context has no stage.
std::string AnalyticManager::Stage() const { return context_.stage ? context_.stage() : std::string("NONE"); }

// Call this before the event is sent, since sending replaces prevEvent_. If "FindMatch" was the
// last event, a following "StartMatch" carries "FindMatch" here and then becomes the previous
// event itself.
void AnalyticManager::Tail(AnalyticParams& params) const {
    params.emplace_back("PreEvent", prevEvent_);
    params.emplace_back("TimeCur", context_.gameTime ? context_.gameTime() : 0.0f);
}

// The switch has no default, so a compiler can warn about a new status. NONE, OFFLINE and any
// value outside the list fall through to "Loading" followed by the scene's name, if there is one.
std::string AnalyticManager::GetScreenCur(PlayerStatus status) const {
    switch (status) {
        case PlayerStatus::ONLINE:
        case PlayerStatus::IN_PARTY:
        case PlayerStatus::IN_PARTY_READY:
            return "Menu";
        case PlayerStatus::FINDING_BATTLE:
            return "FindingBattle";
        case PlayerStatus::IN_BATTLE:
            return "InGame";
        case PlayerStatus::NONE:
        case PlayerStatus::OFFLINE:
            break;
    }
    return "Loading" + (context_.loadingScene ? context_.loadingScene() : std::string());
}

// The arena picks the word and the division is added as it is: 5 and 3 give "Gold 3". An arena
// outside 0 to 9 gives an empty word, so the text starts with the space, as in " 3"; the division
// is not checked.
std::string AnalyticManager::GetTrackingRankName(int32_t arena, int32_t division) {
    static constexpr std::array<const char*, 10> kWords = {"None", "Recruit",  "Private", "Bronze", "Silver",
                                                           "Gold", "Platinum", "Diamond", "Master", "Champion"};
    const std::string word = arena >= 0 && arena < 10 ? kWords[static_cast<std::size_t>(arena)] : "";
    return fmt::format("{} {}", word, division);
}

// Warnings during a battle are only added up, and the sum goes out as one event from the home
// screen. Pop-ups, and warnings in any other status, are sent at once.
void AnalyticManager::LogConnectionLost(PlayerStatus playerStatus, bool isWarning, const std::string& source,
                                        int32_t count) {
    // The source "HomeCheck" marks the collected report itself. Without this exception
    // CheckCountConnectionLostWhenHome would add its sum back to the counter and nothing would
    // ever be sent.
    if (playerStatus == PlayerStatus::IN_BATTLE && isWarning && source != "HomeCheck") {
        countConnectionLost_ += count;
        Base::Log::Debug("LogConnectionLost INgame");
        return;
    }
    Guarded("Connection_lost", [&] {
        AnalyticParams p = Shared();
        p.emplace_back("Type", std::string(isWarning ? "sign" : "pop-up"));
        p.emplace_back("Screen", GetScreenCur(playerStatus));
        p.emplace_back("Source", source);
        p.emplace_back("Count", count);
        p.emplace_back("PlayerStatus", static_cast<int32_t>(playerStatus));
        p.emplace_back("Ping", context_.ping ? context_.ping() : 0);
        Tail(p);
        LogEventAppServices("Connection_lost", p);
    });
}

// Packs many figures into few parameters, each key naming its parts in the order in which they are
// joined by "_". Key and format string must be changed together, or the parts no longer match
// their names.
void AnalyticManager::LogBattleEndNew(const BattleEndReport& r) {
    Guarded("LogBattleEnd", [&] {
        const RewardBattleEnd& reward = r.reward;
        AnalyticParams p = Shared();
        // remoteConfigType_ stands in the middle here, and the last part goes through
        // AnalyticText, so it reads the same as it would as a parameter of its own.
        p.emplace_back("PlayingMode_RemoteConfig_Local",
                       fmt::format("{}_{}_{}", r.gameMode, remoteConfigType_, AnalyticText(r.localData)));
        if (r.hero)
            p.emplace_back("HeroName_Level_Type_Rarity",
                           fmt::format("{}_{}_{}_{}", r.hero->type, r.hero->level, r.hero->role, r.hero->rarity));
        p.emplace_back("HeroDMGIn_HeroDMGOut", fmt::format("{}_{}", r.damageTaken, r.damageDealt));
        p.emplace_back("Kills_Deaths_Stars_Support", fmt::format("{}_{}_{}_{}", r.kills, r.deaths, r.stars, r.assists));
        // The list holds pointers to the two skills, so nothing is copied. A skill that is not set
        // leaves its parameter out altogether, so readers must not count on both keys being there.
        for (const auto& [key, skill] :
             {std::pair{"Skill1Name_Level_DMG", &r.skill1}, {"Skill2Name_Level_DMG", &r.skill2}})
            if (*skill) p.emplace_back(key, fmt::format("{}_{}_{}", (*skill)->type, (*skill)->level, (*skill)->damage));
        p.emplace_back("BEResult_BattleLenght_BETitle",
                       fmt::format("{}_{}_{}", r.result, AnalyticText(r.battleLength), r.titles));
        // Only a ranked match has a result to show in this field; every other mode sends 0,
        // whatever the reward holds.
        const int32_t ranked = r.gameMode == static_cast<int32_t>(GameMode::RANKED) ? reward.result : 0;
        p.emplace_back("RSR_T1RP_T2RP_ES",
                       fmt::format("{}_{}_{}_{}", ranked, r.realPlayersA, r.realPlayersB, r.finalScore));
        p.emplace_back("Key_Spoint_EXP_Glory_KHSTU_DU_PKRU",
                       fmt::format("{}_{}_{}_{}_{}_{}_{}", reward.battleKey, reward.seasonPoint, reward.exp,
                                   reward.glory, reward.battleKeyHero, reward.battleKeyDevision, reward.pigKey));
        // A hero battle key comes with a season level the match gained.
        if (r.hero) {
            // With season level 7 a hero battle key gives "6_7", and without one "7_7". Several
            // keys still count as one level.
            const int32_t before = reward.battleKeyHero > 0 ? r.hero->seasonLevel - 1 : r.hero->seasonLevel;
            p.emplace_back("HeroCurSLvl_HeroNewSLvl", fmt::format("{}_{}", before, r.hero->seasonLevel));
            p.emplace_back("HeroSPoint_Bal", fmt::format("{}_{}", r.hero->seasonPoint, r.hero->seasonPointRequire));
        }
        // The flags are turned into integers so that they print as 1 and 0 instead of true and
        // false. Doubled keys and doubled experience give "1_0_1_0_0"; the last part is a fixed 0.
        p.emplace_back("BEBoostUsed",
                       fmt::format("{}_{}_{}_{}_0", int{reward.isDoubleKey}, int{reward.isDoubleSeasonPoint},
                                   int{reward.isDoubleExp}, int{reward.isDoubleGlory}));
        p.emplace_back("BoostLeft", r.boostsLeft);
        // A player with no battles gets 0 rather than a division by zero; 3 wins in 4 battles give
        // 0.75.
        const float winRate = r.battles > 0 ? static_cast<float>(r.wins) / static_cast<float>(r.battles) : 0.0f;
        // This report does not call Tail, so the previous event is placed here, read before the
        // event below replaces it.
        p.emplace_back("PreEvent_FR_WR", fmt::format("{}_{}_{}", prevEvent_, r.friends, AnalyticText(winRate)));
        // Own score, enemy score, the distance between them without a sign, then the region: 3
        // against 5 starts with "3_5_2_". With no region the text ends in the underscore.
        p.emplace_back("MS_ES_DS_ListBR",
                       fmt::format("{}_{}_{}_{}", r.ownScore, r.enemyScore, std::abs(r.ownScore - r.enemyScore),
                                   context_.region ? context_.region() : std::string()));
        LogEventAppServices("BattleEndNew", p);
        // Early battles send a second event named after the battle count, such as "BattleEndNew1"
        // for the first, with only the user's id. It then becomes the previous event that later
        // reports name.
        if (r.battles <= kBattleEndCountedBattles)
            LogEventAppServices(fmt::format("BattleEndNew{}", r.battles), {{"UserId", r.userId}});
    });
}

// Sends the warnings collected in battle as one event: counts of 1 and 2 arrive as a single
// "Count" of 3. They go out with the status IN_BATTLE, so the screen reads "InGame" although the
// player is home by now. The counter is zeroed whether or not the event could be written.
void AnalyticManager::CheckCountConnectionLostWhenHome() {
    if (countConnectionLost_ > 0) LogConnectionLost(PlayerStatus::IN_BATTLE, true, "HomeCheck", countConnectionLost_);
    countConnectionLost_ = 0;
}

// Has its own try block and must not use Guarded, which reports failures through this very method:
// a context callback that keeps throwing would then recurse without end. Failures here go to the
// local log only.
void AnalyticManager::LogDebugAnalytic(LogDebugType type, const std::string& function, const std::string& className,
                                       const std::string& feature, const std::string& log, bool) {
    try {
        const PlayerStatus status = GetPlayerStatus();
        AnalyticParams p;
        p.emplace_back("Screen", GetScreenCur(status));
        p.emplace_back("BattleNumber", context_.stage ? context_.stage() : std::string("NONE"));
        p.emplace_back("PlayerStatus", static_cast<int32_t>(status));
        p.emplace_back("type", static_cast<int32_t>(type));
        p.emplace_back("function", function);
        p.emplace_back("className", className);
        p.emplace_back("feature", feature);
        // The text is cut to 24 characters, so a message has to begin with the words that tell it
        // apart from others.
        p.emplace_back("log", log.size() > 24 ? log.substr(0, 24) : log);
        p.emplace_back("Ping", context_.ping ? context_.ping() : 0);
        Tail(p);
        LogEventAppServices("LogDebug", p);
    } catch (const std::exception& e) {
        Base::Log::Error("Log debug exception - {}", e.what());
    }
}

// The step is part of the event's name as well as a parameter, so step 3 is sent as "Tutorial3".
// The early return saves building a name that could not be sent.
void AnalyticManager::LogDoneTutorial(int32_t step) {
    if (!isInitSuccess_) return;
    const std::string name = fmt::format("Tutorial{}", step);
    Guarded(name, [&] { LogEventAppServices(name, {{"step", step}}); });
}

// Carries the shared parameters alone. Guarded is still needed, since fetching them runs a
// callback of the context.
void AnalyticManager::LogNewUser() {
    Guarded("NewUser", [&] { LogEventAppServices("NewUser", Shared()); });
}

// AdsFeature::MenuShown calls this when its status check finds a visit to report; the values come
// from the saved status and are passed on unchanged.
void AnalyticManager::LogOpenGame(int32_t dayReturn, int32_t countBattleDataLocal, const std::string& typeDynamicLink,
                                  const std::string& valueDynamicLink) {
    Guarded("LogOpenGame", [&] {
        AnalyticParams p = Shared();
        p.emplace_back("Day_return", dayReturn);
        p.emplace_back("CountBattleDL", countBattleDataLocal);
        p.emplace_back("TypeDNL", typeDynamicLink);
        p.emplace_back("ValueDNL", valueDynamicLink);
        LogEventAppServices("OpenGame", p);
    });
}

// The mode is the caller's here, while the other match events read the party's mode from the
// context.
void AnalyticManager::LogFindMatch(int32_t gameMode, int32_t countMemberOnParty, int32_t subStep) {
    AnalyticParams p{{"mode", gameMode},
                     {"countMember", countMemberOnParty},
                     {"BattleNumber", Stage()},
                     {"Region", context_.region ? context_.region() : std::string()}};
    Tail(p);
    // Sub-steps from 1 up are added to the name, so 2 gives "FindMatch2"; 0 or less gives plain
    // "FindMatch".
    LogEventAppServices(subStep >= 1 ? fmt::format("FindMatch{}", subStep) : std::string("FindMatch"), p);
}

// The real players of each team are sent apart, and the sub-step is added to the name as in
// LogFindMatch.
void AnalyticManager::LogStartMatch(int32_t realPlayerTeamA, int32_t realPlayerTeamB, int32_t subStep) {
    AnalyticParams p{{"mode", context_.partyMode ? context_.partyMode() : 0},
                     {"RTA", realPlayerTeamA},
                     {"RTB", realPlayerTeamB},
                     {"BattleNumber", Stage()}};
    Tail(p);
    LogEventAppServices(subStep >= 1 ? fmt::format("StartMatch{}", subStep) : std::string("StartMatch"), p);
}

// Sent with a mode of 0 when the context has no party mode, which cannot be told apart from a real
// mode 0.
void AnalyticManager::LogNoBattle() {
    AnalyticParams p{{"mode", context_.partyMode ? context_.partyMode() : 0}, {"BattleNumber", Stage()}};
    Tail(p);
    LogEventAppServices("NoBattle", p);
}

// Carries no mode, only the battle number and the tail, so what led up to the error has to be read
// from "PreEvent".
void AnalyticManager::ReconnectError() {
    AnalyticParams p{{"BattleNumber", Stage()}};
    Tail(p);
    LogEventAppServices("ReconnectError", p);
}

void AnalyticManager::LogCancleMatch(int32_t countMemberOnParty) {
    AnalyticParams p{{"mode", context_.partyMode ? context_.partyMode() : 0},
                     {"countMember", countMemberOnParty},
                     {"BattleNumber", Stage()}};
    Tail(p);
    LogEventAppServices("CancleMatch", p);
}

// Reconnecting changes the event's name rather than a parameter: a reconnect at sub-step 2 is
// "StartGameRe2" and a first start without a sub-step is "StartGame". "Re" must be added before
// the number.
void AnalyticManager::LogStartGame(bool isReconnect, bool isMulti, int32_t countMember, int32_t countRealMember,
                                   int32_t subStep) {
    AnalyticParams p{{"isMulti", isMulti},
                     {"countMember", countMember},
                     {"countRealMember", countRealMember},
                     {"mode", context_.partyMode ? context_.partyMode() : 0},
                     {"BattleNumber", Stage()}};
    Tail(p);
    std::string name = isReconnect ? "StartGameRe" : "StartGame";
    if (subStep >= 1) name += std::to_string(subStep);
    LogEventAppServices(name, p);
}

// Unlike the start event, a reconnect is a parameter here, so both cases share the name "EndGame",
// followed by the sub-step if it is 1 or more.
void AnalyticManager::LogEndGame(bool isReconnect, int32_t subStep) {
    AnalyticParams p{{"isReconnect", isReconnect},
                     {"mode", context_.partyMode ? context_.partyMode() : 0},
                     {"BattleNumber", Stage()}};
    Tail(p);
    LogEventAppServices(subStep >= 1 ? fmt::format("EndGame{}", subStep) : std::string("EndGame"), p);
}

void AnalyticManager::LogPassTutorial() {
    Guarded("PassTutorial", [&] { LogEventAppServices("PassTutorial", Shared()); });
}

void AnalyticManager::LogUnlockOrUpgrade(int32_t typeLog, const std::string& itemName, int32_t coinRequired,
                                         int32_t cardsRequired, int32_t itemLevel, int32_t cardLeft) {
    Guarded("Unlock_Upgrade", [&] {
        AnalyticParams p = Shared();
        // A type of 1 or more is an unlock, and 0 or less an upgrade.
        p.emplace_back("Action", std::string(typeLog >= 1 ? "Unlock" : "Upgrade"));
        p.emplace_back("ItemName", itemName);
        p.emplace_back("CoinRequired", coinRequired);
        p.emplace_back("GemRequired", cardsRequired);
        p.emplace_back("ItemLevel", itemLevel);
        p.emplace_back("CardLeft", cardLeft);
        p.emplace_back("Segment", context_.segment ? context_.segment() : std::string("default"));
        p.emplace_back("DeviceRam", context_.deviceRam ? context_.deviceRam() : 0);
        LogEventAppServices("Unlock_Upgrade", p);
    });
}

// The direction is taken from the sign and the amount keeps it: -50 is sent as "Minus" with -50,
// so readers must not subtract it again. An amount of 0 counts as "Add".
void AnalyticManager::LogChangeValue(LogCurrency typeLog, int32_t amount, const std::string& source) {
    Guarded("Coin_Change", [&] {
        AnalyticParams p = Shared();
        p.emplace_back("ChangeUnit", std::string(typeLog == LogCurrency::COIN ? "Coin" : "Gem"));
        p.emplace_back("ChangeType", std::string(amount < 0 ? "Minus" : "Add"));
        p.emplace_back("ChangeAmount", amount);
        p.emplace_back("Source", source);
        LogEventAppServices("Coin_Change", p);
    });
}

void AnalyticManager::LogGiftLink(const std::string& giftType, const std::string& giftUnit, int32_t giftAmount,
                                  const std::string& link) {
    Guarded("GiftLink", [&] {
        // "BattleNumber" is a number from battleCount here, 0 when unset, whereas most other
        // events fill the same key with the text of Stage.
        LogEventAppServices("GiftLink", {{"BattleNumber", context_.battleCount ? context_.battleCount() : 0},
                                         {"GiftType", giftType},
                                         {"GiftUnit", giftUnit},
                                         {"GiftAmount", giftAmount},
                                         {"Link", link}});
    });
}

namespace {

// Entries joined by "_", filled up to three with "NA".
std::string ThreeOrMore(std::vector<std::string> entries) {
    while (entries.size() < 3) entries.emplace_back("NA");
    // The list is a copy, so filling it leaves the caller's untouched. One entry "7" gives
    // "7_NA_NA", an empty list "NA_NA_NA", and four entries stay four.
    return fmt::format("{}", fmt::join(entries, "_"));
}

// The ids, the amounts and the player's levels of a box's cards, each text filled up to three entries.
struct CardTexts {
    // The three texts run in parallel: the same position in each belongs to the same card.
    std::string names, numbers, levels;
};
// `level` turns a card's id into the text of its level and may throw, which abandons the whole box
// report. Cards 12 (5 pieces) and 30 (2 pieces) give the names "12_30_NA" and the numbers
// "5_2_NA".
template <class Level>
CardTexts DescribeCards(const std::vector<BoxParams>& cards, Level level) {
    std::vector<std::string> names, numbers, levels;
    for (const BoxParams& card : cards) {
        names.push_back(std::to_string(card.id));
        numbers.push_back(std::to_string(card.amount));
        levels.push_back(level(card.id));
    }
    return {ThreeOrMore(names), ThreeOrMore(numbers), ThreeOrMore(levels)};
}

}  // namespace

// Every card in the box must already be known to the player, as its level is looked up. One
// unknown card means no "Box_Open" at all, only the debug event from Guarded.
void AnalyticManager::LogOpenBox(const DTBattleBoxModel& battleBox, const std::string& nameBox, int32_t cost,
                                 const std::string& unit, const std::string& source) {
    Guarded("Box_Open", [&] {
        // A box marked as null is replaced by a default one, so whatever its fields hold is not
        // reported.
        const DTBattleBoxModel box = battleBox.isNull ? DTBattleBoxModel{} : battleBox;
        AnalyticParams p = Shared();
        p.emplace_back("BoxName", nameBox.empty() ? std::string("NaN") : nameBox);
        p.emplace_back("Coin", box.coin);
        p.emplace_back("Gems", box.gem);
        const CardTexts heroes = DescribeCards(box.heroCards, [this](int32_t hero) {
            const auto level = context_.heroCardLevel ? context_.heroCardLevel(hero) : std::nullopt;
            if (!level) throw std::invalid_argument("the player has no hero " + std::to_string(hero));
            // The pair holds the level and whether the hero is unlocked: level 5 reads "5", or
            // "5Locked" while the hero is locked.
            return std::to_string(level->first) + (level->second ? "" : "Locked");
        });
        p.emplace_back("HeroCardName", heroes.names);
        p.emplace_back("HeroCardNumber", heroes.numbers);
        p.emplace_back("CurrentHeroLevel", heroes.levels);
        const CardTexts skills = DescribeCards(box.skillCards, [this](int32_t skill) {
            const auto level = context_.skillCardLevel ? context_.skillCardLevel(skill) : std::nullopt;
            if (!level) throw std::invalid_argument("the player has no skill " + std::to_string(skill));
            return std::to_string(*level);
        });
        p.emplace_back("SkillCardName", skills.names);
        p.emplace_back("SkillCardNumber", skills.numbers);
        p.emplace_back("CurrentSkillLevel", skills.levels);
        p.emplace_back("Tickets", box.ticket);
        p.emplace_back("Segment", context_.segment ? context_.segment() : std::string("default"));
        // A cost of zero or below is written as "NONE", so the value is text in every case.
        p.emplace_back("CostToOpen", cost <= 0 ? std::string("NONE") : std::to_string(cost));
        p.emplace_back("Unit", unit);
        p.emplace_back("Source", source);
        LogEventAppServices("Box_Open", p);
    });
}

// AdsFeature reports one ad in steps through `action`: "Ready", "Trigger", then for a watched gift
// video "Impression" and "Claim". Until the claim there is no item to name, so it passes the gift
// "NA" and the amount 0.
void AnalyticManager::LogAdsAnalytic(const std::string& action, const std::string& type, const std::string& gift,
                                     int32_t amount, bool isFirstOpenBox) {
    Guarded("Ads", [&] {
        AnalyticParams p = Shared();
        p.emplace_back("Action", action);
        p.emplace_back("Type", type);
        p.emplace_back("Ping", context_.ping ? context_.ping() : 0);
        p.emplace_back("Gift", gift);
        p.emplace_back("Amount", amount);
        p.emplace_back("FirstOpenBox", isFirstOpenBox);
        LogEventAppServices("Ads", p);
    });
}

// Like the battle's end report, it joins several figures under one key, and the parts must stay in
// the order the key names.
void AnalyticManager::LogDataBreakDown(const BattleBreakDownReport& d, int32_t levelInGame) {
    Guarded("BattleBreakDown", [&] {
        AnalyticParams p = Shared();
        p.emplace_back("DmgNormal_TriggerNormal", fmt::format("{}_{}", d.weaponDamage, d.weaponTriggers));
        p.emplace_back("AvgBulletDmg_HeroDmgUpgrade", fmt::format("{}_{}", d.averageWeaponDamage, d.damageUpgrade));
        p.emplace_back("MaxIngameLevel_SuperStar", fmt::format("{}_{}", levelInGame, int32_t{d.superStar}));
        p.emplace_back("Skill1Trigger", d.skill1Triggers);
        p.emplace_back("Skill1DmgData_Skill1DmgUpgrade", fmt::format("{}_{}", d.skill1Damage, d.skill1Upgrade));
        p.emplace_back("Skill2Trigger", d.skill2Triggers);
        p.emplace_back("Skill2TDmgData_Skill2DmgUpgrade", fmt::format("{}_{}", d.skill2Damage, d.skill2Upgrade));
        p.emplace_back("FuryDMG_FuryTrigger", fmt::format("{}_{}", d.furyDamage, d.furyTriggers));
        p.emplace_back("FuryDmgData_FuryDmgUpgrade", fmt::format("{}_{}", d.furyDamageData, d.furyUpgrade));
        p.emplace_back("Ally1DMGOut_Ally2DMGOut", fmt::format("{}_{}", d.ally1DamageOut, d.ally2DamageOut));
        p.emplace_back("Ally1DMGIn_Ally2DMGIn", fmt::format("{}_{}", d.ally1DamageIn, d.ally2DamageIn));
        // The times are joined as they come, with no filling up: the text has as many parts as the
        // list has entries, even where the key names five.
        p.emplace_back("TimeLV2_TimeLV3_TimeLV4_TimeLV5_TimeLV6", fmt::format("{}", fmt::join(d.timeToLevel, "_")));
        p.emplace_back("MaxKillStreak_MaxKillCombo", fmt::format("{}_{}", d.maxKillStreak, d.maxKillCombo));
        p.emplace_back("Time30_T60_T90_T120_T150_T180", d.scoreOverTime);
        LogEventAppServices("BattleBreakDown", p);
    });
}

}  // namespace Game
