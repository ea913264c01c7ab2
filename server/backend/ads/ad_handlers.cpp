/*
 * Pays the gift for a watched home video. RegisterAdHandlers binds the event to
 * ClaimHomeRewardVideo, which works inside PayOnce: it draws the amount, counts the video against
 * the day's limits, has PayGift pay it and fill in the reply, and stores the counters last. The
 * client chooses only the kind of gift and of video; the amount and the hero that gets cards are
 * drawn here. Every step uses the one transaction of the call.
 */
#include "server/backend/ads/ad_handlers.h"

#include <sodium.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/log.h"
#include "protocol/records.h"
#include "rules/video_gifts.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/ads/ad_store.h"
#include "server/backend/core/grants.h"
#include "server/backend/home/home_store.h"
#include "server/backend/player/boost_store.h"
#include "server/backend/player/player_store.h"
#include "server/backend/player/server_tables.h"

namespace Server {

namespace {

namespace Errors = Protocol::Errors;
using Rules::VideoGiftItem;

// Error names sent with a refusal: the first for a video over the limits, the second for a gift
// kind that cannot be paid.
inline constexpr std::string_view kVideosWatched = "videosWatched";
inline constexpr std::string_view kNoSuchGift = "noSuchGift";

// The hero a card gift goes to: one of the common heroes the player owns, the starter when none is.
constexpr int32_t kStarterHero = 0;

// Logs the refusal with the request's key and the player before the message is moved into the
// outcome.
Outcome Refused(const Call& call, std::string_view name, std::string message) {
    Base::Log::Warn("{} of player {} refused ({}): {}", call.Request().Key, call.Player().PlayerId, name, message);
    return Outcome::Error(name, std::move(message));
}

// Both ends can be drawn: randombytes_uniform(n) gives 0 to n-1, so for 3 to 5 it is asked for 3
// values and returns 0, 1 or 2. `hi` must not be below `lo`.
int32_t DrawBetween(int32_t lo, int32_t hi) {
    return lo + static_cast<int32_t>(randombytes_uniform(static_cast<uint32_t>(hi - lo + 1)));
}

int32_t CommonHeroOwned(Transaction& tx, const std::string& player, ServerTableSource& tables) {
    const std::map<int32_t, int32_t> heroRare = tables.HeroRare(tx);
    std::vector<int32_t> common;
    for (const Protocol::DTPlayerHeroModel& hero : ReadHeroes(tx, player)) {
        const auto rare = heroRare.find(hero.typeID);
        // A hero counts when its state is above 0 and the table gives it rarity 0; one the table
        // does not list is passed over.
        if (hero.state > 0 && rare != heroRare.end() && rare->second == 0) common.push_back(hero.typeID);
    }
    // This return also protects the draw below, which needs at least one entry to index.
    if (common.empty()) return kStarterHero;
    return common[static_cast<std::size_t>(DrawBetween(0, static_cast<int32_t>(common.size()) - 1))];
}

// Pays `amount` of the gift kind; none when paid, else why the server cannot pay that kind.
std::optional<std::string> PayGift(Transaction& tx, const std::string& player, int32_t item, int32_t amount,
                                   ServerTableSource& tables, Protocol::DTRewardsVideoModel& gift) {
    Protocol::BoostData boosts = ReadBoosts(tx, player);
    // Boost kinds are tried first. AddBoostGift works on the local copy and says whether the item
    // was a boost, so for any other kind nothing is written and the second switch decides.
    if (AddBoostGift(boosts, item, amount)) {
        WriteBoosts(tx, player, boosts);
        switch (static_cast<VideoGiftItem>(item)) {
            case VideoGiftItem::Battle_Key_Boost:
                gift.btleKeyBoost = amount;
                break;
            case VideoGiftItem::Battle_EXP_Boost:
                gift.btlExpBoost = amount;
                break;
            case VideoGiftItem::Season_Point_Boost:
                gift.ssKeyBoost = amount;
                break;
            case VideoGiftItem::Quest_Boost:
                gift.questBoost = amount;
                break;
            // A boost that AddBoostGift took and that is none of the four above is reported as
            // gloryBoost, so a new boost kind needs its own case here.
            default:
                gift.gloryBoost = amount;
                break;
        }
        return std::nullopt;
    }
    // Each paid case changes the store and sets the matching field of the reply, so the client is
    // shown what it was given. The cases that return a text have written nothing.
    switch (static_cast<VideoGiftItem>(item)) {
        case VideoGiftItem::COIN:
            Credit(tx, player, amount, 0);
            gift.coin = amount;
            return std::nullopt;
        case VideoGiftItem::GEM:
            Credit(tx, player, 0, amount);
            gift.gem = amount;
            return std::nullopt;
        case VideoGiftItem::Battle_Key:
            AddKeys(tx, player, amount, 0);
            gift.battleKey = amount;
            return std::nullopt;
        case VideoGiftItem::HERO_CARD: {
            const int32_t hero = CommonHeroOwned(tx, player, tables);
            AddHeroCards(tx, player, hero, amount);
            // The reply names the hero as well, since the client did not choose it.
            gift.heroCards = {{hero, amount}};
            return std::nullopt;
        }
        case VideoGiftItem::TICKET:
            return "the server keeps no tickets yet";
        case VideoGiftItem::SKILL_CARD:
            return "the server knows no skill's rarity yet, so it pays no skill cards";
        default:
            return "no video pays item kind " + std::to_string(item);
    }
}

// A watched home video pays the gift the player picked, drawn by the server, within the day's count of its kind.
// It is a grant: the video's grant key makes a retry after a lost reply, or the same report twice, pay once.
Outcome ClaimHomeRewardVideo(Call& call, Transaction& tx, const AdLimits& limits, ServerTableSource& tables) {
    const auto wanted = call.Attributes<Protocol::ClaimHomeRewardVideoAttributes>();
    // The range is checked on the plain number, before the cast to the enum, so the code below
    // meets only known kinds.
    if (wanted.rewardType < 0 || wanted.rewardType > static_cast<int32_t>(Protocol::HomeAdGiftType::PREMIUM))
        return Refused(call, Errors::kBadAttributes, "rewardType must be 0 (normal), 1 (forced) or 2 (premium)");
    const auto kind = static_cast<Protocol::HomeAdGiftType>(wanted.rewardType);
    const bool premium = kind == Protocol::HomeAdGiftType::PREMIUM;
    return PayOnce(call, tx, [&] {
        const std::string& player = call.Player().PlayerId;
        // The amount depends on the kind of gift, on whether the video is premium and on the
        // player's level as stored, not as sent. No amount means that no video pays this kind.
        const auto amount =
            Rules::HomeVideoGiftAmount(wanted.giftType, premium, ReadProfile(tx, player).level, DrawBetween);
        if (!amount) return Refused(call, kNoSuchGift, "no video pays item kind " + std::to_string(wanted.giftType));
        AdCounters counters = ReadAdCounters(tx, player);
        // CountHomeVideo updates the local counters and takes the time in seconds, hence the
        // division. A refusal here comes before anything is paid.
        if (auto refused = CountHomeVideo(counters, kind, call.NowMs() / 1000, limits))
            return Refused(call, kVideosWatched, *refused);
        Protocol::ClaimHomeRewardVideoReply reply;
        if (auto refused = PayGift(tx, player, wanted.giftType, *amount, tables, reply.content))
            return Refused(call, kNoSuchGift, *refused);
        // The counters are stored only after the gift is paid, so a kind that PayGift refuses does
        // not use up one of the day's videos.
        WriteAdCounters(tx, player, counters);
        Base::Log::Info("player {} watched a home video (kind {}): item {} x{}", player, wanted.rewardType,
                        wanted.giftType, *amount);
        return Outcome::Ok(Protocol::WriteRecord(reply));
    });
}

}  // namespace

void RegisterAdHandlers(Router& router, const AdLimits& limits) {
    // One table source serves all calls. The handler's copy of the shared pointer keeps it alive
    // after this function returns, and the limits are captured by value for the same reason.
    auto tables = std::make_shared<ServerTableSource>(router.Need().TablesFolder);
    router.Event(
        std::string(Protocol::kClaimHomeRewardVideo), Right::Player,
        [limits, tables](Call& call, Transaction& tx) { return ClaimHomeRewardVideo(call, tx, limits, *tables); });
}

}  // namespace Server
