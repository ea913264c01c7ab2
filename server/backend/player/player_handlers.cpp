/*
 * Answers the player-data requests inside the transaction the router hands over with the call. A
 * handler that changes something decodes the attributes, reads the stored state, lets a function
 * of the rules judge it, then writes and reads the state again, so that the reply shows what is
 * stored. Purchases, upgrades, exchanges and the season reward do their reading for the decision,
 * their payment and their reply inside PayOnce. The table sources are made once at registration
 * and shared with the handlers that price or check by them.
 */
#include "server/backend/player/player_handlers.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "protocol/player_requests.h"
#include "rules/profile_items.h"
#include "rules/profile_levels.h"
#include "rules/upgrade_costs.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/game_version.h"
#include "server/backend/ads/ad_store.h"
#include "server/backend/battle/battle_store.h"
#include "server/backend/config/content_table.h"
#include "server/backend/core/grants.h"
#include "server/backend/home/home_store.h"
#include "server/backend/player/boost_store.h"
#include "server/backend/player/player_rules.h"
#include "server/backend/player/player_store.h"
#include "server/backend/player/server_tables.h"

namespace Server {

namespace {

namespace Errors = Protocol::Errors;

// Counted in bytes of the id: 64 still passes, 65 is refused before the store is asked.
constexpr std::size_t kMaxPlayerId = 64;

// Logs the refusal and builds the error reply in one step. The log line comes first because the
// message is moved into the outcome afterwards.
Outcome Refused(const Call& call, std::string_view name, std::string message) {
    Base::Log::Warn("request {} of {} refused ({}): {}", call.Request().Key, call.Player().PlayerId, name, message);
    return Outcome::Error(name, std::move(message));
}

// Joins two sources into the flat record the client reads: what the player wears comes from
// ReadWorn, the rest from the profile the caller has already read. The caller must read that
// profile after any change it wants shown here.
Protocol::MainDataFake MainData(Transaction& tx, const std::string& playerId,
                                const Protocol::AuthenticationUserData& profile) {
    const WornItems worn = ReadWorn(tx, playerId);
    Protocol::MainDataFake main;
    main.id = playerId;
    main.playerName = profile.playerName;
    main.level = profile.level;
    main.avatar = worn.avatar;
    main.avatarFrame = worn.avatarFrame;
    main.ship = worn.ship;
    main.emotes = worn.emotes;
    main.arena = profile.arena;
    main.totalTrophie = profile.totalTrophie;
    main.trophieInCurrentArena = profile.trophieInCurrentArena;
    main.maxArena = profile.maxArena;
    main.star = profile.star;
    main.exp = profile.exp;
    main.skillOne = profile.skillOne;
    main.skillTwo = profile.skillTwo;
    main.heroUsing = profile.heroUsing;
    main.skinUsing = profile.skinUsing;
    main.coin = profile.coin;
    main.gem = profile.gem;
    main.battleKey = profile.battleKey;
    main.pigKey = profile.pigGKey;
    main.maxBattleKey = profile.maxBattleKey;
    main.playerMatch = profile.playerMatch;
    // ReadMatchStats is handed the record just copied from the profile, so the copy above has to
    // come before this call.
    ReadMatchStats(tx, playerId, *main.playerMatch);
    return main;
}

// Gathers the whole log-in state in one transaction, so its parts agree with one another. Steps
// that build on earlier ones are the selected skins (from the heroes), the main data (after the
// key refills) and the month pack's end (after the common offer fields).
Protocol::GetDataLoadedSceneReply LoadedScene(Transaction& tx, const std::string& playerId, const ServerTables& tables,
                                              int64_t nowMs) {
    Protocol::GetDataLoadedSceneReply reply;
    // A reference into the reply: filling the scene fills the reply, and nothing has to be copied
    // back at the end.
    Protocol::DTDataLoadedSceneModel& scene = reply.dataLoadedScene;
    scene.dtPlayerSkill = ReadSkills(tx, playerId);
    scene.dtPlayerHero = ReadHeroes(tx, playerId);
    scene.dtPlayerItem = ReadItems(tx, playerId);
    scene.dataShop.arraySkinUnlock = ReadSkins(tx, playerId);
    // One pair for each hero just read, so this must follow ReadHeroes. Hero 3 wearing skin 305
    // adds {3, 305}.
    for (const Protocol::DTPlayerHeroModel& hero : scene.dtPlayerHero)
        scene.dataShop.arraySkinSelected.push_back({hero.typeID, hero.skinSellected.skinId});
    // Each cap is refilled first, by the rule the game refills the caps it shows by, from the period starts sent.
    const int64_t now = nowMs / 1000;
    // The three refills stand before ReadProfile, so the maxBattleKey that MainData copies is read
    // after them. They take `now` in seconds, while DayOf further down is given the milliseconds.
    const KeyAllowance ranked = *BattleKeyAllowance(tx, playerId, kRankedParty, tables, now);
    const KeyAllowance king = *BattleKeyAllowance(tx, playerId, kKingParty, tables, now);
    const KeyAllowance survival = *BattleKeyAllowance(tx, playerId, kSurvivalParty, tables, now);
    const Protocol::AuthenticationUserData profile = ReadProfile(tx, playerId);
    reply.mainData = MainData(tx, playerId, profile);
    reply.ticket = profile.ticket;
    Protocol::DTKeyModel& keys = scene.dtDataKey;
    keys.maxBattleKey = ranked.cap;
    // The model holds times as doubles; a count of whole seconds of this size fits in one exactly,
    // so the client gets the same second back.
    keys.lastTimeGetMaxKey = static_cast<double>(ranked.periodStart);
    // The home's free keys of the day, until they are claimed.
    const DailyKeysLeft daily = DailyKeysOffered(tx, playerId, DayOf(nowMs));
    // These two are the gift still to be claimed. The keys the player already holds travel in
    // mainData.battleKey and mainData.pigKey, so the two pairs must not be mixed up.
    keys.battleKey = daily.battleKeys;
    keys.pigKey = daily.pigKeys;
    keys.bonusKeysAdsLeftToday = AdBonusesLeft(tx, playerId, DayOf(nowMs));
    keys.maxBattleKeyKingMode = king.cap;
    keys.lastTimeGetMaxKeyKingMode = static_cast<double>(king.periodStart);
    keys.maxBattleKeySurvivalMode = survival.cap;
    keys.lastTimeGetMaxKeySurvivalMode = static_cast<double>(survival.periodStart);
    // The videos watched and ad boxes claimed, as the server counted them, and the boosted battles left.
    ShowAdCounters(ReadAdCounters(tx, playerId), keys);
    // A player with no boost row yet gets the default counts from ReadBoosts, so no special case
    // is needed here.
    reply.boostData = ReadBoosts(tx, playerId);
    scene.dtBattleLog = ReadBattleLog(tx, playerId);
    scene.shopConfigServer = tables.shop;
    const Rules::ShopOffers& offers = tables.shopOffers;
    Protocol::DTShopModel& shop = scene.dataShop;
    // The offers run week by week (to the next Monday, 00:00 UTC), the month's to the month's end, and are told
    // again at each log-in; the client counts each down and puts it away at its end.
    const OfferWindow window = OfferWindowAt(now);
    // Fills what the offers have in common: the active flag, the end of the week and the packs. An
    // offer that differs is corrected after its call, since a value set before it would be
    // overwritten.
    const auto offer = [&window](Protocol::DTShopPackModel& into, const Rules::ShopOffer& from) {
        into.isActive = from.isActive ? 1 : 0;
        into.timeExpired = static_cast<double>(window.weekEnd);
        // Emptied first, so the list holds just the packs of the table and none that the model
        // began with.
        into.arrayItem.clear();
        // No pack of an offer is sold yet, so every one is still on sale.
        for (int32_t id : from.packs) into.arrayItem.push_back({.packId = id, .numBuyLeft = 1, .isSoldOut = 0});
    };
    offer(shop.boosterPack, offers.boosterPack);
    offer(shop.monthPack, offers.monthPack);
    // Replaces the week's end that the call above has just written, so it must stay below that
    // call.
    shop.monthPack.timeExpired = static_cast<double>(window.monthEnd);
    shop.monthPack.month = window.month;
    offer(shop.pigGPack, offers.pigGPack);
    offer(shop.arenaPack, offers.arenaPack);
    offer(shop.skinPack, offers.skinPack);
    offer(shop.battlePassPack, offers.battlePassPack);
    // The common fill does not carry the percentage, so the battle pass offer copies it by itself.
    shop.battlePassPack.percentOff = offers.battlePassPack.percentOff;
    return reply;
}

// The changed balances and items of an item request, as the reply carries them.
Protocol::ProfileItemReply ItemReply(Transaction& tx, const std::string& playerId, int32_t type, int32_t id) {
    Protocol::ProfileItemReply reply;
    reply.type = type;
    reply.id = id;
    // The balance, the worn items and the owned items are read here from the store, not passed in.
    // Call this after the writes of the request, or the reply shows the state before them.
    reply.gem = ReadBalances(tx, playerId).gem;
    const WornItems worn = ReadWorn(tx, playerId);
    reply.avatar = worn.avatar;
    reply.avatarFrame = worn.avatarFrame;
    reply.ship = worn.ship;
    reply.emotes = worn.emotes;
    reply.dtPlayerItem = ReadItems(tx, playerId);
    return reply;
}

// Puts a catalogued, wearable item to use; none when it went on, else the refusal.
std::optional<ItemRefusal> Wear(Transaction& tx, const std::string& playerId, Rules::ProfileItemType type, int32_t id,
                                std::optional<int32_t> slot) {
    // The whole worn set is read, one field of it changed and the set written back, so the other
    // worn items keep their values.
    WornItems worn = ReadWorn(tx, playerId);
    switch (type) {
        case Rules::ProfileItemType::AVATAR:
            worn.avatar = id;
            break;
        case Rules::ProfileItemType::AVATAR_FRAME:
            worn.avatarFrame = id;
            break;
        case Rules::ProfileItemType::SHIP:
            worn.ship = id;
            break;
        case Rules::ProfileItemType::EMOTE: {
            // With this check done, a missing deck below can mean just one thing: the deck is full
            // and no slot was named. Without it, a slot of -1 would be reported as a full deck.
            if (slot && (*slot < 0 || static_cast<std::size_t>(*slot) >= Rules::kEmoteDeckSize))
                return ItemRefusal{std::string(Errors::kBadAttributes),
                                   "the deck has no slot " + std::to_string(*slot)};
            // An emote already in the deck comes back as the same deck, so asking twice succeeds
            // and changes nothing.
            auto deck = DeckWithEmote(worn.emotes, id, slot);
            if (!deck)
                return ItemRefusal{std::string(Protocol::kErrorDeckFull), "the emote deck is full: name the slot"};
            worn.emotes = std::move(*deck);
            break;
        }
        case Rules::ProfileItemType::FLAG:
            return ItemRefusal{std::string(Errors::kBadAttributes), "flags are not worn"};
    }
    // The refusals have returned before this point, so a refused change writes nothing.
    WriteWorn(tx, playerId, worn);
    return std::nullopt;
}

// Puts an owned or free item to use; an emote into the deck, at `slot` when one is named.
Outcome ChangeItem(Call& call, Transaction& tx, const ServerTables& tables, int32_t typeNumber, int32_t id,
                   std::optional<int32_t> slot) {
    // Shared by ChangeProfileItem and ChangeEmoteItem, so both apply the same checks and send the
    // same reply.
    const std::string& player = call.Player().PlayerId;
    const auto type = static_cast<Rules::ProfileItemType>(typeNumber);
    // This has to come before Wear, which looks at neither the catalogue nor the ownership and
    // would store whatever id it is given.
    if (auto refusal = CheckWearable(tables.catalogue, typeNumber, id, OwnsItem(tx, player, type, id)))
        return Refused(call, refusal->name, refusal->message);
    if (auto refusal = Wear(tx, player, type, id, slot)) return Refused(call, refusal->name, refusal->message);
    // Built after Wear has written, so the reply carries the new worn set.
    return Outcome::Ok(Protocol::WriteRecord(ItemReply(tx, player, typeNumber, id)));
}

}  // namespace

OfferWindow OfferWindowAt(int64_t nowSeconds) {
    using namespace std::chrono;
    // Rounds down to the start of the UTC day, and does so for moments before 1970 too, where a
    // plain division would round up.
    const sys_days today = floor<days>(sys_seconds(seconds(nowSeconds)));
    // Day 0 of the epoch was a Thursday: Monday is three days on.
    const int64_t day = today.time_since_epoch().count();
    // The remainder is the number of days since Monday. For day 20000 it is 20003 % 7 = 4, a
    // Friday, so the result is 20000 + 7 - 4 = 20003. On a Monday it is 0 and the result is a full
    // week on, not the same day. The added 7 keeps the remainder from being negative for days
    // before the epoch.
    const int64_t nextMonday = day + 7 - ((day + 3) % 7 + 7) % 7;
    const year_month_day date(today);
    // Goes back to the first of the month before adding one: the 31st of January plus a month
    // would be a 31st of February, which is no date. From December the sum moves on into January
    // of the next year.
    const sys_days nextMonth = sys_days(year_month_day(date.year() / date.month() / 1) + months(1));
    // Days become seconds at 86400 each: day 20003 ends the week at 1728259200. The calendar's
    // month runs from 1 to 12, so one is taken off to send 0 to 11.
    return {.weekEnd = nextMonday * 86400,
            .monthEnd = nextMonth.time_since_epoch().count() * 86400,
            .month = static_cast<int32_t>(static_cast<unsigned>(date.month())) - 1};
}

// Binds the request names to their handlers. The handlers run long after this function has
// returned, so they capture shared pointers by value and keep the tables alive that way.
void RegisterPlayerHandlers(Router& router) {
    auto tables = std::make_shared<ServerTableSource>(router.Need().TablesFolder);
    // A server without its tables still starts (the requests that price answer serverError); the operator is
    // told at once rather than at the first purchase.
    if (!router.Need().TablesFolder.empty()) {
        try {
            // Called for its loading alone; the result is dropped, and the handlers ask again when
            // a request comes.
            tables->Get();
        } catch (const std::exception& e) {
            Base::Log::Error("the player data's prices are unavailable: {}", e.what());
        }
    }

    router.Event("GetDataLoadedScene", Right::Player, [tables](Call& call, Transaction& tx) {
        // The versions the client sends are written to the log and do not alter the reply.
        const auto wanted = call.Attributes<Protocol::GetDataLoadedSceneAttributes>();
        Base::Log::Debug("loaded scene of {} (shop {}, client {})", call.Player().PlayerId, wanted.shopVersion,
                         wanted.clientVersion);
        return Outcome::Ok(Protocol::WriteRecord(LoadedScene(tx, call.Player().PlayerId, tables->Get(), call.NowMs())));
    });

    // The caller's own social record. No friendship, guild or chat history is kept yet (they come with their
    // own requests), so every player's record is that of one in no guild, with no friends and no guild
    // recommendation had today; the reply still carries every list the client reads, empty.
    router.Event("GetDataSocial", Right::Player, [](Call& call, Transaction&) {
        Base::Log::Debug("social data of {}", call.Player().PlayerId);
        return Outcome::Ok(Protocol::WriteRecord(Protocol::GetDataSocialReply{}));
    });

    router.Event("GetPlayerProfile", Right::Player, [](Call& call, Transaction& tx) {
        const auto wanted = call.Attributes<Protocol::GetPlayerProfileAttributes>();
        if (wanted.id.empty() || wanted.id.size() > kMaxPlayerId)
            return Refused(call, Errors::kBadAttributes, "id must name a player");
        // An unknown id ends the request here, so the full profile below is read just for a player
        // who was found.
        auto profile = ReadPublicProfile(tx, wanted.id);
        if (!profile) return Refused(call, Protocol::kErrorNoSuchPlayer, "there is no player " + wanted.id);
        Protocol::GetPlayerProfileReply reply;
        reply.playerProfile.profile = std::move(*profile);
        // The match record is the one part a full request adds; the rest of the other player's
        // profile is not copied into the reply.
        if (wanted.isFullProfile != 0) reply.playerProfile.playerMatch = ReadProfile(tx, wanted.id).playerMatch;
        return Outcome::Ok(Protocol::WriteRecord(reply));
    });

    router.Event("ChangeDisplayName", Right::Player, [](Call& call, Transaction& tx) {
        const std::string& player = call.Player().PlayerId;
        const auto wanted = call.Attributes<Protocol::ChangeDisplayNameAttributes>();
        // Taken as the game's popup sends it, trimmed: a name of blanks is none, and padding is not kept.
        const std::string name(Rules::TrimmedDisplayName(wanted.name));
        RenameState state = ReadRenameState(tx, player);
        // Judged on the trimmed name, the same one that is stored below. Zero means the rename may
        // go on.
        const int32_t code = DecideRename(name, state.playerName, state.changeNameTicket);
        if (code != 0) {
            Base::Log::Warn("rename of {} refused ({})", player, code);
            // The code travels beside the error name, so the client can tell a missing card from a
            // bad name without reading the text.
            return Outcome::ErrorCode(Protocol::kErrorChangeName,
                                      code == Protocol::RenameCodes::kNoTicket
                                          ? "a rename needs a rename card"
                                          : "the name must be 3 to 20 characters and differ from the one held",
                                      code);
        }
        state.playerName = name;
        // Cannot go below zero: DecideRename has refused a player with fewer than one ticket.
        state.changeNameTicket -= 1;
        WriteRenameState(tx, player, state);
        Protocol::ChangeDisplayNameReply reply;
        reply.playerName = state.playerName;
        reply.dtPlayerItem = ReadItems(tx, player);
        return Outcome::Ok(Protocol::WriteRecord(reply));
    });

    router.Event("BuyCardChangeName", Right::Player, [](Call& call, Transaction& tx) {
        const std::string& player = call.Player().PlayerId;
        // The price depends on the state, so state and balance are read inside the body, next to
        // the spending and the reply that belong to them.
        return PayOnce(call, tx, [&] {
            RenameState state = ReadRenameState(tx, player);
            const RenameCardSale sale = DecideRenameCard(state.changeNameAmount, ReadBalances(tx, player).gem);
            Protocol::BuyCardChangeNameReply reply;
            reply.gemPrice = sale.price;
            // SpendGems runs just when the sale is affordable, and no card is given if it fails.
            // Either way the request itself succeeds and the refusal is told by codeResult.
            if (!sale.affordable || !SpendGems(tx, player, sale.price)) {
                reply.codeResult = -1;
            } else {
                state.changeNameTicket += 1;
                // Two counters with different lives: a rename uses up a ticket but leaves the
                // amount, which sets the next card's price. With 1 ticket and an amount of 2, a
                // purchase makes them 2 and 3, and a rename afterwards makes them 1 and 3.
                state.changeNameAmount += 1;
                WriteRenameState(tx, player, state);
            }
            // Read after both branches, so a refused purchase also tells the client its true
            // balance.
            reply.gem = ReadBalances(tx, player).gem;
            reply.dtPlayerItem = ReadItems(tx, player);
            return Outcome::Ok(Protocol::WriteRecord(reply));
        });
    });

    router.Event("ChangeSkin", Right::Player, [](Call& call, Transaction& tx) {
        const std::string& player = call.Player().PlayerId;
        const auto wanted = call.Attributes<Protocol::ChangeSkinAttributes>();
        // Without this test a player could put an owned skin of one hero on another, since the
        // ownership check below looks at hero and skin apart.
        if (!SkinOfHero(wanted.heroType, wanted.skinId))
            return Refused(
                call, Errors::kBadAttributes,
                "skin " + std::to_string(wanted.skinId) + " is not a skin of hero " + std::to_string(wanted.heroType));
        // Both are needed: a skin may not be selected for a hero the player lacks.
        if (!OwnsHero(tx, player, wanted.heroType) || !OwnsSkin(tx, player, wanted.skinId))
            return Refused(call, Protocol::kErrorNotOwned, "the player does not own that hero and skin");
        SelectSkin(tx, player, wanted.heroType, wanted.skinId);
        Protocol::ChangeSkinReply reply;
        reply.heroType = wanted.heroType;
        reply.skinId = wanted.skinId;
        return Outcome::Ok(Protocol::WriteRecord(reply));
    });

    // The costs and the profile levels are fetched through the request's transaction at each
    // upgrade, not read once here.
    auto heroCosts =
        std::make_shared<ReplaceableTable<Rules::UpgradeItemConfig>>(router.Need().TablesFolder, kHeroUpgradeCostsFile);
    auto levels =
        std::make_shared<ReplaceableTable<Rules::ProfileLevels>>(router.Need().TablesFolder, kProfileLevelsFile);
    router.Event("UpgradeHero", Right::Player, [tables, heroCosts, levels](Call& call, Transaction& tx) {
        const std::string& player = call.Player().PlayerId;
        const auto wanted = call.Attributes<Protocol::UpgradeHeroAttributes>();
        // Kept in a local for the whole handler, because `rare` points into this map and is still
        // used inside the PayOnce body.
        const std::map<int32_t, int32_t> heroRare = tables->HeroRare(tx);
        const auto rare = heroRare.find(wanted.heroType);
        if (rare == heroRare.end())
            return Refused(call, Errors::kBadAttributes, "there is no hero " + std::to_string(wanted.heroType));
        return PayOnce(call, tx, [&] {
            // A hero the player lacks is passed on as level 0 with 0 cards, which
            // DecideHeroUpgrade answers with kNotOwned.
            const std::optional<Protocol::DTPlayerHeroModel> hero = ReadOwnedHero(tx, player, wanted.heroType);
            const HeroUpgradeDecision d = DecideHeroUpgrade(heroCosts->Get(tx), rare->second, hero ? hero->level : 0,
                                                            hero ? hero->cards : 0, ReadBalances(tx, player).coin);
            Protocol::UpgradeHeroReply reply;
            // The decision's code is sent in this field for refusals too; the request then still
            // answers Ok, with the current state filled in below.
            reply.success = d.code;
            reply.heroType = wanted.heroType;
            if (d.code == Protocol::UpgradeHeroCodes::kDone) {
                // The decision has compared the coins in this same transaction, so a failure here
                // is a broken assumption. Throwing stops the upgrade before the level is raised
                // unpaid.
                if (!SpendCoins(tx, player, d.row.coinNeed)) throw std::logic_error("the coins were counted");
                RaiseHeroLevel(tx, player, wanted.heroType, d.row.cardNeed);
                // The level's experience raises the profile as a battle's does, its keys paid with it.
                Protocol::AuthenticationUserData profile = ReadProfile(tx, player);
                // The profile is read after the coins are spent, so the record written back does
                // not hold the old balance. A negative gain in the table counts as 0 and takes no
                // experience away.
                profile.exp += std::max(0, d.row.xpGain);
                const Rules::ProfileLevels table = levels->Get(tx);
                // The number of levels gained is needed for the gift, so this comes before GiftOf,
                // and both come before the profile is written.
                const int32_t gained = table.AddLevels(profile.level, profile.exp);
                const Rules::LevelUpGift gift = table.GiftOf(profile.level, gained);
                profile.battleKey += gift.battleKey;
                profile.pigGKey += gift.pigKey;
                WriteProfile(tx, player, profile);
                reply.coinSpent = d.row.coinNeed;
                reply.xpGain = std::max(0, d.row.xpGain);
                // `hero` was read before the raise, hence the + 1. It holds a value here, since a
                // missing hero cannot reach kDone.
                Base::Log::Info("player {} raised hero {} to level {} for {} coins and {} cards", player,
                                wanted.heroType, hero->level + 1, d.row.coinNeed, d.row.cardNeed);
            } else {
                Base::Log::Warn("upgrade of hero {} by {} refused ({})", wanted.heroType, player, d.code);
            }
            // Read again for success and refusal alike, so the client can correct what it shows.
            // For a hero not owned, level and cards keep their defaults.
            if (auto now = ReadOwnedHero(tx, player, wanted.heroType)) {
                reply.level = now->level;
                reply.cards = now->cards;
            }
            // A fresh read, as the profile changed above exists just inside the branch of a
            // finished upgrade.
            const Protocol::AuthenticationUserData profile = ReadProfile(tx, player);
            reply.coin = ReadBalances(tx, player).coin;
            reply.profileLevel = profile.level;
            reply.exp = profile.exp;
            return Outcome::Ok(Protocol::WriteRecord(reply));
        });
    });

    router.Event("GemToCoin", Right::Player, [](Call& call, Transaction& tx) {
        const std::string& player = call.Player().PlayerId;
        const auto wanted = call.Attributes<Protocol::GemToCoinAttributes>();
        return PayOnce(call, tx, [&] {
            const Balances before = ReadBalances(tx, player);
            // Both balances are passed in, because the coins received must also fit beside those
            // already held.
            const GemExchange exchange = DecideGemToCoin(wanted.gem, before.gem, before.coin);
            Protocol::GemToCoinReply reply;
            reply.resultCode = exchange.resultCode;
            if (exchange.resultCode == Protocol::GemToCoinCodes::kDone) {
                // If the spending fails although the decision allowed it, the result code is
                // changed and no coins are credited.
                if (!SpendGems(tx, player, exchange.gems)) {
                    reply.resultCode = Protocol::GemToCoinCodes::kNotEnoughGems;
                } else {
                    // The arguments are coins, then gems; the gems were taken by SpendGems, so
                    // none are added here.
                    Credit(tx, player, exchange.coins, 0);
                    reply.coinAdded = exchange.coins;
                }
            }
            const Balances after = ReadBalances(tx, player);
            reply.coin = after.coin;
            reply.gem = after.gem;
            return Outcome::Ok(Protocol::WriteRecord(reply));
        });
    });

    router.Event("BuyProfileItem", Right::Player, [tables](Call& call, Transaction& tx) {
        const std::string& player = call.Player().PlayerId;
        const auto wanted = call.Attributes<Protocol::ProfileItemAttributes>();
        const ServerTables& t = tables->Get();
        return PayOnce(call, tx, [&]() -> Outcome {
            const auto type = static_cast<Rules::ProfileItemType>(wanted.type);
            const bool owned = OwnsItem(tx, player, type, wanted.id);
            auto decision =
                DecideBuyProfileItem(t.catalogue, wanted.type, wanted.id, owned, ReadBalances(tx, player).gem);
            // The decision holds either a refusal or the purchase. After this return, taking the
            // purchase out of it cannot fail.
            if (auto* refusal = std::get_if<ItemRefusal>(&decision))
                return Refused(call, refusal->name, refusal->message);
            const Rules::ProfileItemEntity& item = std::get<ItemPurchase>(decision).item;
            // Paid before the item is added, so a failed payment leaves the player without the
            // item.
            if (!SpendGems(tx, player, item.priceGem))
                return Refused(call, Protocol::kErrorNotEnoughGem, "the gems do not cover the price");
            AddItem(tx, player, type, item.id);
            // No use request follows a purchase, so the item goes on at once; an emote only joins the owned ones.
            if (type != Rules::ProfileItemType::EMOTE) {
                // No slot is passed, as the emote case, the one that uses it, has been left out
                // just above.
                if (auto refusal = Wear(tx, player, type, item.id, std::nullopt))
                    return Refused(call, refusal->name, refusal->message);
            }
            Base::Log::Info("player {} bought profile item {} {} for {} gems", player, wanted.type, item.id,
                            item.priceGem);
            return Outcome::Ok(Protocol::WriteRecord(ItemReply(tx, player, wanted.type, item.id)));
        });
    });

    router.Event("ChangeProfileItem", Right::Player, [tables](Call& call, Transaction& tx) {
        const auto wanted = call.Attributes<Protocol::ProfileItemAttributes>();
        return ChangeItem(call, tx, tables->Get(), wanted.type, wanted.id, wanted.slot);
    });

    router.Event(std::string(Protocol::kChangeEmoteItem), Right::Player, [tables](Call& call, Transaction& tx) {
        const auto wanted = call.Attributes<Protocol::ChangeEmoteItemAttributes>();
        // The type is fixed here and a negative pos means that no slot is named: -1 puts the emote
        // at the end or meets the full-deck refusal, while 0 names the first slot.
        return ChangeItem(call, tx, tables->Get(), static_cast<int32_t>(Rules::ProfileItemType::EMOTE), wanted.id,
                          wanted.pos < 0 ? std::nullopt : std::optional<int32_t>(wanted.pos));
    });

    // The season that ended is settled first: a claim made as the season's countdown runs out finds its reward.
    auto league = std::make_shared<ReplaceableTable<Rules::ArenaConfig>>(router.Need().TablesFolder, kArenasFile);
    // The league table comes from the tables folder, so it is not asked for when no folder is set.
    const bool hasTables = !router.Need().TablesFolder.empty();
    router.Event("RewardSeasonEnd", Right::Player, [league, hasTables](Call& call, Transaction& tx) {
        const std::string& player = call.Player().PlayerId;
        // One reading of the clock serves the settling, the claim mark and the search for the
        // running season, so they cannot fall on different sides of a season's end.
        const int64_t now = call.Need().Time.NowSeconds();
        // This must come before the pending reward is looked up, or a season that has just ended
        // would show none. Without tables it is skipped, and a reward already waiting can still be
        // paid.
        if (hasTables) SettleEndedSeason(tx, player, now, league->Get(tx));
        auto pending = PendingSeasonReward(tx, player);
        if (!pending) return Refused(call, Protocol::kErrorNoSeasonReward, "no season reward waits");
        // The reward is marked claimed as it is paid, so a later ask finds none; the request's grant key answers
        // a resent frame as before.
        return PayOnce(call, tx, [&] {
            // The credit and the claim mark belong to the same transaction, so one is not kept
            // without the other.
            Credit(tx, player, pending->Coin, pending->Gem);
            MarkSeasonRewardClaimed(tx, player, pending->SeasonId, now);
            Protocol::RewardSeasonEndReply reply;
            reply.reward.coin = pending->Coin;
            reply.reward.gem = pending->Gem;
            // The season running now, whatever the operator did to its end since the reward was offered.
            reply.newTimeSeasonExpire = SeasonOf(tx, now).endsAt;
            Base::Log::Info("player {} took the reward of season {}", player, pending->SeasonId);
            return Outcome::Ok(Protocol::WriteRecord(reply));
        });
    });
}

}  // namespace Server
