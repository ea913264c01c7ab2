#include "server/backend/battle/battle_end_handlers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "protocol/battle_end_records.h"
#include "protocol/records.h"
#include "rules/profile_levels.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/battle/battle_end_rules.h"
#include "server/backend/battle/battle_store.h"
#include "server/backend/config/content_table.h"
#include "server/backend/config/remote_config.h"
#include "server/backend/core/grants.h"
#include "server/backend/events/event_records.h"
#include "server/backend/home/home_store.h"
#include "server/backend/matchmaking/realtime_nodes.h"
#include "server/backend/party/custom_battle_rules.h"
#include "server/backend/player/boost_store.h"
#include "server/backend/player/player_store.h"
#include "server/backend/player/server_tables.h"
#include "server/backend/store/idempotency.h"

namespace Server {

namespace {

// The cap a battle's keys come off, refilled to now.
std::optional<int32_t> KeyCapOf(const std::optional<KeyAllowance>& allowance) {
    if (!allowance) return std::nullopt;
    return allowance->cap;
}

// A battle end that comes before its match's verified outcome is held, and paid when the outcome lands. Its
// answer waits this long at most: the player is then told the pay is still to come, and finds it in the next
// loaded scene.
constexpr int64_t kMostAnswerWaitSeconds = 60;
// A held battle end whose match neither ended in an outcome nor failed this long after (its relay went with it)
// pays nothing.
constexpr int64_t kMostHoldSeconds = 60 * 60;
// Held battle ends settled a round at most, the rest the next.
constexpr int64_t kSettledARound = 200;
// Titles are counted for a battle paid this recently.
constexpr int64_t kTitlesWindowSeconds = 15 * 60;

// The league table a battle end pays by: the one the operator serves (`fracas-server config table arenas.json`),
// which the players' menus show, else the tables folder's, each read once for what it holds.
class LeagueSource {
public:
    explicit LeagueSource(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::shared_ptr<const Rules::ArenaConfig> Get(Transaction& tx) {
        const RemoteConfig served = ReadRemoteConfig(tx);
        std::lock_guard lock(mutex_);
        if (auto table = served.tables.find(kArenasFile); table != served.tables.end()) {
            if (!served_ || servedText_ != table->second) {
                served_ = std::make_shared<const Rules::ArenaConfig>(Rules::ArenaConfig::FromJson(table->second));
                servedText_ = table->second;
            }
            return served_;
        }
        if (!shipped_) {
            if (folder_.empty()) throw std::runtime_error("the server was given no tables folder");
            std::ifstream in(folder_ / kArenasFile, std::ios::binary);
            if (!in) throw std::runtime_error("cannot read " + (folder_ / kArenasFile).string());
            std::ostringstream text;
            text << in.rdbuf();
            shipped_ = std::make_shared<const Rules::ArenaConfig>(Rules::ArenaConfig::FromJson(text.str()));
        }
        return shipped_;
    }

private:
    std::filesystem::path folder_;
    std::mutex mutex_;
    std::shared_ptr<const Rules::ArenaConfig> shipped_, served_;
    std::string servedText_;
};

const char* ResultName(int32_t result) { return result > 0 ? "win" : result < 0 ? "loss" : "draw"; }

// What a player's own report says otherwise than the verified match, for the server's log; empty when it agrees.
std::string Disagreement(const Protocol::BattleLogModel& report, const VerifiedMatch& match, const VerifiedPlayer& me) {
    std::string said;
    auto add = [&](const std::string& what) { said += (said.empty() ? "" : ", ") + what; };
    const auto reported = static_cast<int32_t>(report.result);
    if (reported != me.result)
        add(std::string("reported a ") + ResultName(reported) + ", verified a " + ResultName(me.result));
    if (report.inGameMode != match.inGameMode)
        add("reported mode " + std::to_string(report.inGameMode) + ", verified " + std::to_string(match.inGameMode));
    if (report.teamOfMain != me.team)
        add("reported team " + std::to_string(report.teamOfMain) + ", verified " + std::to_string(me.team));
    if (me.place > 0 && report.rank != me.place)
        add("reported place " + std::to_string(report.rank) + ", verified " + std::to_string(me.place));
    return said;
}

// The battle log's entry: the client's list of players and names, the server's figures.
Protocol::BattleLogModel LogEntry(Protocol::BattleLogModel entry, const VerifiedMatch& match, const VerifiedPlayer& me,
                                  const Protocol::RewardBattleEnd& reply, int32_t heroId, int64_t nowSeconds) {
    entry.result = static_cast<Protocol::BattleEndResult>(me.result);
    entry.heroType = heroId;
    entry.trophie = reply.trophieChange;
    entry.teamOfMain = me.team;
    entry.isMVP = me.mvp;
    entry.hasSuperStar = me.superStar;
    entry.inGameMode = match.inGameMode;
    entry.rank = me.place;
    entry.totalScoreBlue = match.scoreBlue;
    entry.totalScoreRed = match.scoreRed;
    entry.timeEndGame = static_cast<int32_t>(nowSeconds);
    entry.time = match.tickRate > 0 ? match.endTick / match.tickRate : 0;
    return entry;
}

// The battle log's entry of a match no server saw: the report, with the figures paid.
Protocol::BattleLogModel ReportedLogEntry(Protocol::BattleLogModel entry, const Protocol::RewardBattleEnd& reply,
                                          int32_t heroId, int64_t nowSeconds) {
    entry.heroType = heroId;
    entry.trophie = reply.trophieChange;
    entry.timeEndGame = static_cast<int32_t>(nowSeconds);
    return entry;
}

Outcome Paid(const Protocol::RewardBattleEnd& reply) { return Outcome::Ok(Protocol::WriteRecord(reply)); }

// The key a held battle end's answer waits under: the player and the room.
std::string HeldKey(const std::string& player, const std::string& room) {
    return "battle end\n" + player + "\n" + room;
}
std::optional<std::pair<std::string, std::string>> HeldOfKey(const std::string& key) {
    constexpr std::string_view kPrefix = "battle end\n";
    if (!key.starts_with(kPrefix)) return std::nullopt;
    const auto split = key.find('\n', kPrefix.size());
    if (split == std::string::npos) return std::nullopt;
    return std::pair{key.substr(kPrefix.size(), split - kPrefix.size()), key.substr(split + 1)};
}

// A match placed on a relay that fell silent before it stored the outcome will have none: the relay's rooms went
// with it. Stored as such, so that the battle ends held for it are settled.
bool RelayWentSilent(Transaction& tx, const std::string& room, int64_t nowMs) {
    const std::string node = NodeOfRoom(tx, room);
    if (node.empty()) return false;
    for (const RealtimeNode& live : LiveNodes(tx, nowMs))
        if (live.Address == node) return false;
    Base::Log::Warn("the match of room {} has no outcome and its relay {} fell silent: none will come", room, node);
    StoreUnverifiableMatch(tx, room, "its relay " + node + " fell silent", nowMs / 1000);
    return true;
}

// The tables a battle end pays by.
struct PayTables {
    std::shared_ptr<LeagueSource> league;
    std::shared_ptr<ContentTable<Rules::ModeRewardTables>> places;
    std::shared_ptr<ServerTableSource> tables;
    std::shared_ptr<ReplaceableTable<Rules::ProfileLevels>> levels;
};

// Pays one player's battle end of `room` once: by the verified match when there is one, by the report within its
// limits for a match no server saw (`unseen`, paid as the report's whole match id), else nothing. The answer is
// the reward paid; nothing is paid twice for one room.
Outcome PayBattleEnd(Transaction& tx, const PayTables& pay, const std::string& player,
                     const Protocol::BattleEndAttributes& report, const std::string& room,
                     const std::optional<VerifiedMatch>& match, bool unseen, int64_t nowMs) {
    const int64_t now = nowMs / 1000;
    const std::string paidAs = unseen ? report.data.matchId : room;
    Protocol::RewardBattleEnd nothing;
    if (FindPayment(tx, player, paidAs)) {
        Base::Log::Info("battle end of player {} for {} sent again: paid nothing", player, paidAs);
        return Paid(nothing);
    }
    std::optional<VerifiedPlayer> reported;
    const VerifiedPlayer* me = nullptr;
    int32_t inGameMode = 0;
    // The party mode the backend found the match for; a match it never saw is the report's.
    const int32_t gameMode = MatchPartyMode(tx, room).value_or(report.data.gameMode);
    if (match) {
        for (const VerifiedPlayer& p : match->players)
            if (p.playerId == player) me = &p;
        if (!me) {
            Base::Log::Warn("battle end of player {} for room {}: not a player of the match; paid nothing", player,
                            room);
            return Paid(nothing);
        }
        if (const std::string differs = Disagreement(report.data, *match, *me); !differs.empty())
            Base::Log::Warn(
                "battle end of player {} for room {} disagrees with the verified match ({}): paid the verified result",
                player, room, differs);
        inGameMode = match->inGameMode;
    } else if (unseen) {
        const PlayingStatus status = ReadStatusPlaying(tx, player);
        const std::string refused = RefuseUnseenBattle({.status = status.status,
                                                        .statusSince = status.sinceSeconds,
                                                        .nowSeconds = now,
                                                        .paidLastHour = UnseenPaymentsSince(tx, player, now - 3600),
                                                        .gameMode = report.data.gameMode,
                                                        .inGameMode = report.data.inGameMode,
                                                        .battlesPlayed = ReadProfile(tx, player).playerMatch.battle,
                                                        .regionLive = !LiveNodes(tx, nowMs).empty()});
        if (!refused.empty()) {
            Base::Log::Warn("battle end of player {} for {}, a match no server saw: {}; paid nothing", player, paidAs,
                            refused);
            return Paid(nothing);
        }
        reported = ReportedPlayer(report.data, player);
        me = &*reported;
        inGameMode = report.data.inGameMode;
    } else {
        const std::string why = UnverifiableReason(tx, room).value_or("none came");
        Base::Log::Warn("battle end of player {} for room {}: the match has no verified result ({}); paid nothing",
                        player, room, why);
        return Paid(nothing);
    }

    // The allowance the keys come off: the mode's own; a match no server saw that claims a mode without
    // one (a special event's) pays off ranked play's, so that no claim pays keys unbounded.
    const bool ownAllowance = BattleKeyAllowance(tx, player, gameMode, pay.tables->Get(), now).has_value();
    const int32_t keyMode = unseen && !ownAllowance ? kRankedParty : gameMode;
    // A battle of a new season counts in its league: the season before is settled first.
    const std::shared_ptr<const Rules::ArenaConfig> arenas = pay.league->Get(tx);
    SettleEndedSeason(tx, player, now, *arenas);
    Protocol::AuthenticationUserData profile = ReadProfile(tx, player);
    BattleStanding before{profile.arena,
                          profile.maxArena,
                          profile.totalTrophie,
                          profile.trophieInCurrentArena,
                          profile.exp,
                          profile.battleKey,
                          KeyCapOf(BattleKeyAllowance(tx, player, keyMode, pay.tables->Get(), now)),
                          profile.playerMatch,
                          std::nullopt};
    ReadMatchStats(tx, player, before.stats);
    // A battle of a special event the backend matched moves the player's trophies in that event.
    const std::optional<std::string> event =
        match && gameMode == static_cast<int32_t>(PartyMode::SPECIAL_EVENT) ? MatchEventId(tx, room) : std::nullopt;
    if (event) before.eventTrophies = ReadPlayerEvent(tx, player, *event).trophies;
    BattleEndDecision d = DecideBattleEnd(*me, inGameMode, gameMode, *arenas, pay.places->Get(), before);
    Protocol::BoostData boosts = ReadBoosts(tx, player);
    const Protocol::BoostData held = boosts;
    ApplyBoosts(d, boosts);
    if (boosts.boostBattleKey != held.boostBattleKey || boosts.boostExp != held.boostExp)
        WriteBoosts(tx, player, boosts);
    profile.arena = d.after.arena;
    profile.maxArena = d.after.maxArena;
    profile.totalTrophie = d.after.totalTrophie;
    profile.trophieInCurrentArena = d.after.trophieInCurrentArena;
    profile.exp = d.after.exp;
    // The experience raises the profile level here as it does in the game, so that the next log-in finds
    // the level and experience the player saw.
    const Rules::ProfileLevels table = pay.levels->Get(tx);
    const int32_t levelsGained = table.AddLevels(profile.level, profile.exp);
    // The level-up gift's keys are paid here, with the battle, and the reply says what was paid.
    const Rules::LevelUpGift gift = table.GiftOf(profile.level, levelsGained);
    Protocol::RewardBattleEnd paid = d.reply;
    paid.levelUpBattleKey = gift.battleKey;
    paid.levelUpPigKey = gift.pigKey;
    profile.battleKey = d.after.battleKey + gift.battleKey;
    profile.pigGKey += gift.pigKey;
    profile.playerMatch = d.after.stats;
    if (keyMode == kRankedParty && d.after.keyAllowance) profile.maxBattleKey = *d.after.keyAllowance;
    WriteProfile(tx, player, profile);
    if (keyMode != kRankedParty && d.after.keyAllowance) SetModeKeyCap(tx, player, keyMode, *d.after.keyAllowance);
    WriteMatchStats(tx, player, d.after.stats);
    // A battle of a special event the backend matched counts in the player's record of that event, with
    // the event trophies it paid.
    if (event) RecordEventBattle(tx, player, *event, paid.trophy, me->result);
    // The verified hero is the one that played; the skills are the report's, and move only if owned.
    AddHeroAndSkillTrophies(tx, player, me->result, match ? me->hero : report.heroId, report.s1, report.s2);
    AddBattleLog(tx, player, paidAs,
                 match ? LogEntry(report.data, *match, *me, paid, report.heroId, now)
                       : ReportedLogEntry(report.data, paid, report.heroId, now),
                 now);
    const Base::JsonValue reply = Protocol::WriteRecord(paid);
    RecordPayment(tx, player, paidAs, reply.ToText(), now, unseen);
    // The battle status was this match's; the next match no server sees must tell its own.
    if (unseen) SetStatusPlaying(tx, player, kOnlineStatus, now);
    Base::Log::Info(
        "battle end of player {} for {}: {} {}, {} trophies, {} exp, {} keys, {} level(s) up paying {} battle "
        "keys and {} pig keys",
        player, paidAs, unseen ? "reported" : "verified", ResultName(me->result), paid.trophieChange, paid.exp,
        paid.battleKey, levelsGained, paid.levelUpBattleKey, paid.levelUpPigKey);
    return Outcome::Ok(reply);
}

// Pays one held battle end by its match's outcome, or nothing when none came, and keeps the answer for its request.
void SettleHeldBattleEnd(Transaction& tx, const PayTables& pay, const HeldBattleEnd& held, int64_t nowMs) {
    const int64_t now = nowMs / 1000;
    if (!ReleaseBattleEnd(tx, held.playerId, held.room)) return;
    const std::optional<VerifiedMatch> match = ReadVerifiedMatch(tx, held.room);
    if (!match && !UnverifiableReason(tx, held.room))
        Base::Log::Warn("battle end of player {} for room {} held {} s and no outcome came: paid nothing",
                        held.playerId, held.room, now - held.receivedAt);
    Protocol::BattleEndAttributes report;
    try {
        report = Protocol::ReadRecord<Protocol::BattleEndAttributes>(Base::ParseJson(held.report));
    } catch (const std::exception& e) {
        // It read when it was held; a row that no longer does is let go rather than stop every round.
        Base::Log::Error("battle end of player {} for room {} held as a report that does not read ({}): paid nothing",
                         held.playerId, held.room, e.what());
        return;
    }
    const Outcome paid = PayBattleEnd(tx, pay, held.playerId, report, held.room, match, false, nowMs);
    if (!held.grantKey.empty())
        KeepLateReply(tx, held.playerId, "BattleEndNew2/" + held.grantKey, now, paid.ScriptData.ToText());
}

// A held end whose payment failed stays held, to be tried again the next round, until it has failed
// kMostSettleFailures times: then it is set aside, kept as it came for the operator to look at.
void HeldSettleFailed(Transaction& tx, const HeldBattleEnd& held, const std::string& fault) {
    const int64_t failures = CountSettleFailure(tx, held.playerId, held.room);
    if (failures >= kMostSettleFailures)
        Base::Log::Error(
            "battle end of player {} for room {} failed to pay {} times ({}): set aside in held_battle_ends, "
            "not tried again",
            held.playerId, held.room, failures, fault);
    else
        Base::Log::Warn("battle end of player {} for room {} failed to pay ({}): tried again next round", held.playerId,
                        held.room, fault);
}

}  // namespace

std::string RoomOfMatchId(const std::string& matchId) {
    const auto dash = matchId.rfind('-');
    return dash == std::string::npos ? matchId : matchId.substr(0, dash);
}

void RegisterBattleEndHandlers(Router& router) {
    const std::filesystem::path& folder = router.Need().TablesFolder;
    auto pay = std::make_shared<const PayTables>(
        PayTables{.league = std::make_shared<LeagueSource>(folder),
                  .places = std::make_shared<ContentTable<Rules::ModeRewardTables>>(folder, kModeRewardsFile),
                  .tables = std::make_shared<ServerTableSource>(folder),
                  .levels = std::make_shared<ReplaceableTable<Rules::ProfileLevels>>(folder, kProfileLevelsFile)});

    router.Event("BattleEndNew2", Right::Player, [pay](Call& call, Transaction& tx) {
        const std::string& player = call.Player().PlayerId;
        const auto report = call.Attributes<Protocol::BattleEndAttributes>();
        const std::string room = RoomOfMatchId(report.data.matchId);
        if (room.empty()) return Outcome::Error(Protocol::Errors::kBadAttributes, "the battle end names no match");
        // A custom battle is played for its own sake: bots on demand would otherwise farm rewards.
        if (CustomMatchRoom(tx, room))
            return PayOnce(call, tx, [&]() -> Outcome {
                Base::Log::Info("battle end of player {} for room {}: a custom battle pays nothing", player, room);
                EndCustomBattle(tx, player, room);
                return Paid(Protocol::RewardBattleEnd{});
            });
        const std::optional<VerifiedMatch> match = ReadVerifiedMatch(tx, room);
        const bool matched = MatchedRoom(tx, room);
        if (!match && matched && !UnverifiableReason(tx, room) && !FindPayment(tx, player, room) &&
            !RelayWentSilent(tx, room, call.Need().Time.NowMs())) {
            // The report came before the server's own re-simulation settled the match: it is paid when the
            // outcome lands, and answered then. The same request sent again waits with it.
            const std::string& grantKey = call.Request().GrantKey;
            if (grantKey.empty())
                return Outcome::Error(Protocol::Errors::kBadAttributes,
                                      "BattleEndNew2 is a grant: it carries a grantKey");
            const std::optional<HeldBattleEnd> waiting = FindHeldBattleEnd(tx, player, room);
            if (!waiting) {
                HoldBattleEnd(tx, {.playerId = player,
                                   .room = room,
                                   .grantKey = grantKey,
                                   .report = call.Request().Attributes.ToText(),
                                   .receivedAt = call.Need().Time.NowSeconds()});
                Base::Log::Info("battle end of player {} for room {} held until the match's verified outcome", player,
                                room);
            }
            if (!waiting || waiting->grantKey == grantKey) return Outcome::Later(HeldKey(player, room));
            return PayOnce(call, tx, [&]() -> Outcome {
                Base::Log::Info("battle end of player {} for room {} sent again: paid nothing", player, room);
                return Paid(Protocol::RewardBattleEnd{});
            });
        }
        // A match no server placed has no room of its own to pay once by: its whole id (the player's and the
        // battle's number) is the key.
        const bool unseen = !match && !matched;
        return PayOnce(call, tx, [&]() -> Outcome {
            return PayBattleEnd(tx, *pay, player, report, room, match, unseen, call.Need().Time.NowMs());
        });
    });

    // The held battle ends whose outcome landed (or will never land) are paid, each once whichever node takes it,
    // whether or not the player is still there: the next loaded scene shows it.
    router.Every([pay](Background& b, Transaction& tx) {
        const int64_t now = b.NowMs() / 1000;
        for (const std::string& room : RoomsAwaitingOutcome(tx, kSettledARound)) RelayWentSilent(tx, room, b.NowMs());
        for (const HeldBattleEnd& held : SettleableBattleEnds(tx, now - kMostHoldSeconds, kSettledARound)) {
            // Each held end is paid on its own: one whose payment fails is taken back alone and the rest paid.
            try {
                tx.Apart([&] { SettleHeldBattleEnd(tx, *pay, held, b.NowMs()); });
            } catch (const StoreError& e) {
                if (e.Fault() != StoreFault::Constraint && e.Fault() != StoreFault::Statement) throw;
                HeldSettleFailed(tx, held, e.what());
            } catch (const std::exception& e) {
                HeldSettleFailed(tx, held, e.what());
            }
        }
    });

    // The answers waiting in this process go out once their battle end is settled: with what it paid, or, past
    // their wait, with word that the pay is still to come.
    router.Every([&router](Background& b, Transaction& tx) {
        const int64_t now = b.NowMs() / 1000;
        for (const std::string& key : router.ParkedKeys()) {
            const auto held = HeldOfKey(key);
            if (!held) continue;
            const auto& [player, room] = *held;
            if (const auto waiting = FindHeldBattleEnd(tx, player, room)) {
                if (now - waiting->receivedAt >= kMostAnswerWaitSeconds)
                    router.AnswerParked(
                        key, Outcome::Error(Protocol::Errors::kUnavailable,
                                            "the match's verified result is not in yet: the battle is paid when it "
                                            "comes, and shows in the next loaded scene"));
                continue;
            }
            const std::optional<BattlePayment> paid = FindPayment(tx, player, room);
            Base::Log::Info("held battle end of player {} for room {} answered: {}", player, room,
                            paid ? paid->reply : "paid nothing");
            router.AnswerParked(key,
                                paid ? Outcome::Ok(Base::ParseJson(paid->reply)) : Paid(Protocol::RewardBattleEnd{}));
        }
    });

    router.Event("LBTrackBattleEndEvent", Right::Player, [](Call& call, Transaction& tx) {
        const std::string& player = call.Player().PlayerId;
        const auto claimed = call.Attributes<Protocol::BattleEndTrackingAttributes>().data;
        return PayOnce(call, tx, [&]() -> Outcome {
            Protocol::LeaderboardTrackingModel counted;
            const auto paid = TitlesAwaiting(tx, player, call.Need().Time.NowSeconds() - kTitlesWindowSeconds);
            std::optional<VerifiedMatch> match = paid ? ReadVerifiedMatch(tx, paid->room) : std::nullopt;
            if (!match) {
                Base::Log::Info("battle-end titles of player {} follow no battle paid: counted none", player);
                return Outcome::Ok(Protocol::WriteRecord(counted));
            }
            for (const VerifiedPlayer& p : match->players)
                if (p.playerId == player) counted = AllowedTitles(claimed, p);
            Protocol::PlayerMatchInfo stats = ReadProfile(tx, player).playerMatch;
            ReadMatchStats(tx, player, stats);
            stats.mvp += counted.mvp;
            stats.tripleKill += counted.triple;
            stats.megaKill += counted.mega;
            WriteMatchStats(tx, player, stats);
            MarkTitlesCounted(tx, player, paid->room);
            if (claimed.mvp != counted.mvp || claimed.triple != counted.triple || claimed.mega != counted.mega)
                Base::Log::Warn("battle-end titles of player {} for room {} claim more than the verified match bears",
                                player, paid->room);
            return Outcome::Ok(Protocol::WriteRecord(counted));
        });
    });

    // The likes the player's card took on the result screen of the battle just paid: every other player of the
    // match may give one, so more than that is not counted.
    router.Event("LBTrackBattleEndLike", Right::Player, [](Call& call, Transaction& tx) {
        const std::string& player = call.Player().PlayerId;
        const int32_t claimed = call.Attributes<Protocol::BattleEndLikeAttributes>().like;
        if (claimed < 0) return Outcome::Error(Protocol::Errors::kBadAttributes, "a like count is never negative");
        return PayOnce(call, tx, [&]() -> Outcome {
            Protocol::BattleEndLikeAttributes counted;
            const auto paid = LikesAwaiting(tx, player, call.Need().Time.NowSeconds() - kTitlesWindowSeconds);
            std::optional<VerifiedMatch> match = paid ? ReadVerifiedMatch(tx, paid->room) : std::nullopt;
            if (!match) {
                Base::Log::Info("battle-end likes of player {} follow no battle paid: counted none", player);
                return Outcome::Ok(Protocol::WriteRecord(counted));
            }
            const auto others = static_cast<int32_t>(match->players.size()) - 1;
            counted.like = std::clamp(claimed, 0, std::max(0, others));
            if (counted.like != claimed)
                Base::Log::Warn("battle-end likes of player {} for room {}: {} claimed, {} other players", player,
                                paid->room, claimed, others);
            CountLikes(tx, player, paid->room, counted.like);
            return Outcome::Ok(Protocol::WriteRecord(counted));
        });
    });
}

}  // namespace Server
