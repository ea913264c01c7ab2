/*
 * Sends the menus' player events and copies what the replies carry into the local player. Requests
 * come from the event table, except the emote change, which is built by name; each is sent under
 * the reply owner, and its callback reads the reply into a protocol record before it changes the
 * player. Coin and gem balances go through one function that raises events for the difference. The
 * gem exchange and the hero upgrade leave the player alone: they are returned as functions that
 * hand the server's numbers to their caller.
 */
#include "client/backend/requests/player/player_data_requests.h"

#include <utility>

#include <fmt/format.h>

#include "client/backend/gs_event.h"
#include "client/backend/requests/reply_record.h"
#include "client/data/player/account/application_user.h"
#include "client/data/player/account/loaded_scene.h"
#include "platform/backend/service_client.h"
#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

namespace {

// The request of a table entry; none (logged) when the table has none.
std::optional<Backend::EventRequest> Build(const GSEventConfig& events, GsEventKey key,
                                           const std::vector<GsValue>& values = {}) {
    auto request = events.GetGSRequest(key, values);
    if (!request) Base::Log::Error("the event table has no {} entry", Base::EnumToString(key));
    return request;
}

// Takes over the worn choices, the items and the gems of a profile reply. The coin argument is the
// player's present balance, so the coin difference is zero and only a gem change can raise an
// event here.
void ShowWorn(ApplicationUser& user, const Protocol::ProfileItemReply& reply) {
    MainPlayer& main = user.GetMainPlayer();
    main.avatar = reply.avatar;
    main.avatarFrame = reply.avatarFrame;
    main.ship = reply.ship;
    main.emotes = reply.emotes;
    user.AddDataPlayerItem(reply.dtPlayerItem);
    ShowServerBalances(user, main.coin, reply.gem);
}

void SendItemRequest(ApplicationUser& user, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                     Backend::EventRequest request, std::function<void(bool)> done) {
    owner.Send(service, std::move(request), [&user, done = std::move(done)](const Backend::Reply& reply) {
        auto record = ReplyRecord<Protocol::ProfileItemReply>(reply, "profile item", Base::LogLevel::Error);
        // Without a record the player stays as it was and `done` hears false. With one, the player
        // is already updated when `done(true)` runs, so a screen can redraw from it.
        if (record) ShowWorn(user, *record);
        if (done) done(record.has_value());
    });
}

void SendItemRequest(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                     Backend::ReplyScope& owner, GsEventKey key, int32_t type, int32_t id,
                     std::function<void(bool)> done) {
    auto request = Build(events, key, {type, id});
    if (!request) {
        if (done) done(false);
        return;
    }
    SendItemRequest(user, service, owner, std::move(*request), std::move(done));
}

}  // namespace

void ShowServerBalances(ApplicationUser& user, int32_t coin, int32_t gem) {
    MainPlayer& main = user.GetMainPlayer();
    // Both differences are taken before the fields are overwritten, and both fields are set before
    // either event, so a coin listener that looks at the gems already finds the new count.
    const int32_t coinChange = coin - main.coin;
    const int32_t gemChange = gem - main.gem;
    main.coin = coin;
    main.gem = gem;
    // The event carries the size of the change and, as its last value, whether it is a gain: going
    // from 500 coins to 350 emits 150 with false, from 350 to 500 emits 150 with true, and an
    // equal balance emits nothing.
    if (coinChange != 0) user.onAddCoinEvent.Emit(coinChange > 0 ? coinChange : -coinChange, false, coinChange > 0);
    if (gemChange != 0) user.onAddGemEvent.Emit(gemChange > 0 ? gemChange : -gemChange, false, gemChange > 0);
}

bool ApplyDataLoadedScene(const Base::JsonValue& scriptData, ApplicationUser& user, SkinConfig& skins,
                          ShopConfig& shop) {
    std::optional<Protocol::GetDataLoadedSceneReply> record;
    try {
        // The whole record is read before the first change, so a RecordError leaves the player,
        // the skins and the shop as they were.
        record = Protocol::ReadRecord<Protocol::GetDataLoadedSceneReply>(scriptData);
    } catch (const Protocol::RecordError& e) {
        Base::Log::Error("loaded scene: the reply does not read: {}", e.what());
        return false;
    }
    user.ResetAllTempKey();
    // Only the scene part is moved out; `mainData` and `ticket` are separate members and stay
    // readable below. The main player's fields are written afterwards, so they stand over whatever
    // this step put there.
    ApplyToApplicationUser(std::move(record->dataLoadedScene), user, skins, shop);
    const Protocol::MainDataFake& data = record->mainData;
    MainPlayer& main = user.GetMainPlayer();
    main.playerName = data.playerName;
    main.level = data.level;
    main.exp = data.exp;
    main.avatar = data.avatar;
    main.avatarFrame = data.avatarFrame;
    main.ship = data.ship;
    main.emotes = data.emotes;
    main.heroUsing = data.heroUsing;
    main.skinUsing = data.skinUsing;
    main.skillOne = data.skillOne;
    main.skillTwo = data.skillTwo;
    main.battleKey = data.battleKey;
    main.pigGKey = data.pigKey;
    // Coins and gems are not assigned with the fields above, because the old balances are needed
    // to work out the change.
    ShowServerBalances(user, data.coin, data.gem);
    // Tickets follow the same pattern as the balances: from 3 to 5 emits 2 with true, from 5 to 3
    // emits 2 with false.
    if (const int32_t change = record->ticket - main.ticket; change != 0) {
        main.ticket = record->ticket;
        user.onAddTicketEvent.Emit(change > 0 ? change : -change, false, change > 0);
    }
    return true;
}

void RequestChangeDisplayName(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                              Backend::ReplyScope& owner, const std::string& name, std::function<void(bool)> done,
                              std::function<void(int32_t errorCode)> refused) {
    auto request = Build(events, GsEventKey::ChangeDisplayName, {name});
    if (!request) {
        if (done) done(false);
        return;
    }
    owner.Send(service, std::move(*request),
               [&user, done = std::move(done), refused = std::move(refused)](const Backend::Reply& reply) {
                   if (reply.HasErrors()) {
                       const Base::JsonValue* code = reply.Errors().Find("errorCode");
                       // A missing or non-numeric "errorCode" is passed on as 0, so `refused`
                       // still hears of the reply. Since `done` is not called on this path, a
                       // caller that waits for the end of the rename needs both callbacks.
                       const int32_t errorCode = code && code->IsNumber() ? static_cast<int32_t>(code->AsInt()) : 0;
                       Base::Log::Warn("rename refused ({}): {}", errorCode, reply.Errors().ToText());
                       if (refused) refused(errorCode);
                       return;
                   }
                   auto record = ReplyRecord<Protocol::ChangeDisplayNameReply>(reply, "rename", Base::LogLevel::Error);
                   const bool ok = record && record->success == 0;
                   if (ok) {
                       // The name shown is the one in the reply, not the one that was sent. It is
                       // changed before the items are applied, so the server's ticket count is
                       // what remains.
                       user.ChangeYourName(record->playerName, true);
                       // The tickets left are the server's count, whatever the local use made of them.
                       user.AddDataPlayerItem(record->dtPlayerItem);
                   }
                   if (done) done(ok);
               });
}

void RequestBuyCardChangeName(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                              Backend::ReplyScope& owner, std::function<void(int32_t codeResult)> done) {
    auto request = Build(events, GsEventKey::BuyCardChangeName);
    if (!request) return;
    owner.Send(service, std::move(*request), [&user, done = std::move(done)](const Backend::Reply& reply) {
        auto record = ReplyRecord<Protocol::BuyCardChangeNameReply>(reply, "rename card", Base::LogLevel::Error);
        if (!record) {
            // A refusal says nothing, as the rename popup wants; a reply that does not read is told as a failure.
            if (!reply.HasErrors() && done) done(kRenameCardUnread);
            return;
        }
        // Another result, such as -1, changes nothing on the player but still reaches `done`. On 0
        // the present coins are passed back in, so only a gem change can raise an event, and items
        // and gems are in place before `done` runs.
        if (record->codeResult == 0) {
            user.AddDataPlayerItem(record->dtPlayerItem);
            ShowServerBalances(user, user.GetMainPlayer().coin, record->gem);
        }
        if (done) done(record->codeResult);
    });
}

std::function<void(int32_t gem, std::function<void(const GemExchangeAnswer&)> answer)> GemExchange(
    const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner) {
    // The returned function keeps references to the event table, the client and the reply owner,
    // so all three must live as long as it may be called.
    return [&events, &service, &owner](int32_t gem, std::function<void(const GemExchangeAnswer&)> answer) {
        auto request = Build(events, GsEventKey::GemToCoin, {gem});
        if (!request) {
            if (answer) answer({});
            return;
        }
        owner.Send(service, std::move(*request), [answer = std::move(answer)](const Backend::Reply& reply) {
            auto record = ReplyRecord<Protocol::GemToCoinReply>(reply, "gem to coin", Base::LogLevel::Error);
            if (!answer) return;
            if (!record) {
                // The same default answer is given for a missing table entry and for a reply
                // without a record, so the caller cannot tell these cases apart.
                answer({});
                return;
            }
            answer({.resultCode = record->resultCode,
                    .coinAdded = record->coinAdded,
                    .coin = record->coin,
                    .gem = record->gem});
        });
    };
}

std::function<void(int32_t heroType, std::function<void(const HeroUpgradeAnswer&)> answer)> HeroUpgrade(
    const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner) {
    // The lifetimes are those of GemExchange: the three references must outlive the returned
    // function. With no table entry `answer` runs before the call returns, otherwise from the
    // reply.
    return [&events, &service, &owner](int32_t heroType, std::function<void(const HeroUpgradeAnswer&)> answer) {
        auto request = Build(events, GsEventKey::UpgradeHero, {heroType});
        if (!request) {
            if (answer) answer({});
            return;
        }
        owner.Send(service, std::move(*request), [answer = std::move(answer)](const Backend::Reply& reply) {
            auto record = ReplyRecord<Protocol::UpgradeHeroReply>(reply, "hero upgrade", Base::LogLevel::Error);
            if (!answer) return;
            if (!record) return answer({});
            answer({.success = record->success, .level = record->level, .cards = record->cards, .coin = record->coin});
        });
    };
}

void RequestBuyProfileItem(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                           Backend::ReplyScope& owner, int32_t type, int32_t id, std::function<void(bool)> done) {
    SendItemRequest(user, events, service, owner, GsEventKey::BuyProfileItem, type, id, std::move(done));
}

void RequestChangeProfileItem(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                              Backend::ReplyScope& owner, int32_t type, int32_t id, std::function<void(bool)> done) {
    SendItemRequest(user, events, service, owner, GsEventKey::ChangeProfileItem, type, id, std::move(done));
}

void RequestChangeEmoteItem(ApplicationUser& user, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                            int32_t id, int32_t pos, std::function<void(bool)> done) {
    // Built by its protocol name and not from the event table, so there is no missing-entry case
    // and `done` is answered only from the reply.
    Backend::EventRequest request{std::string(Protocol::kChangeEmoteItem)};
    request.SetNumber("id", id).SetNumber("pos", pos);
    SendItemRequest(user, service, owner, std::move(request), std::move(done));
}

}  // namespace Game
