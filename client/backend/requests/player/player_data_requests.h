// The player-data requests of the menus: the loaded-scene data after log-in, the rename and its card, the gem
// exchange and the profile items. Each reads its reply through the protocol's record and shows what the reply
// says: the balances, tickets and items are the server's, never worked out here. A request whose key is not in
// the event table is not sent, and its callback hears a failure. The user, skins and shop must outlive the
// replies.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/backend/requests/request_fwd.h"
#include "platform/base/json_value.h"
#include "protocol/player_requests.h"

namespace Game {

struct GemExchangeAnswer;
struct HeroUpgradeAnswer;
struct ShopConfig;
class SkinConfig;

// Each request's reply belongs to `owner`: once the owner has gone (its screen closed), a late reply does nothing.
// `user` and the event table must outlive the owner.

// Sets the main player's coins and gems to the server's, raising the balance events with the change.
void ShowServerBalances(ApplicationUser& user, int32_t coin, int32_t gem);

// The reply of "GetDataLoadedScene" (its script data): the pending counters are cleared (the balances include
// them), the record is applied in its order and the main player takes the server's balances, level and choices.
// False, logged, for a reply that does not read; nothing is changed then.
bool ApplyDataLoadedScene(const Base::JsonValue& scriptData, ApplicationUser& user, SkinConfig& skins,
                          ShopConfig& shop);

// "ChangeDisplayName": `done(true)` once the server took the name (the player's name and tickets are then the
// reply's); a refusal calls `refused` with its "errorCode" (-10 no ticket, -1 refused) and not `done`.
void RequestChangeDisplayName(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                              Backend::ReplyScope& owner, const std::string& name, std::function<void(bool)> done,
                              std::function<void(int32_t errorCode)> refused);

// "BuyCardChangeName": `done` hears "codeResult" (0 bought: the gems and the tickets are then the reply's, so
// the card's ticket is there for the next rename; -1 refused), kRenameCardUnread for a reply that does not read
// (nothing was bought that the device knows of), or nothing for a reply with errors.
inline constexpr int32_t kRenameCardUnread = -100;
void RequestBuyCardChangeName(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                              Backend::ReplyScope& owner, std::function<void(int32_t codeResult)> done);

// The backend's side of ApplicationUser::Links::exchangeGems: sends "GemToCoin" with a grant key and answers with the
// reply's result, coins added and balances (resultCode 0 for an error reply or no table entry), leaving the
// balances to the player data's own steps.
std::function<void(int32_t gem, std::function<void(const GemExchangeAnswer&)> answer)> GemExchange(
    const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner);

// The backend's side of ApplicationUser::Links::upgradeHeroOnServer: sends "UpgradeHero" with a grant key and answers
// with the reply's "success", the hero's level and cards and the coins (success 0 for an error reply or no table
// entry).
std::function<void(int32_t heroType, std::function<void(const HeroUpgradeAnswer&)> answer)> HeroUpgrade(
    const GSEventConfig& events, Backend::ServiceClient& service, Backend::ReplyScope& owner);

// "BuyProfileItem" and "ChangeProfileItem": `done(true)` once the server bought or put on the item; the worn
// items, the owned ones and the gems are then the reply's.
void RequestBuyProfileItem(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                           Backend::ReplyScope& owner, int32_t type, int32_t id, std::function<void(bool)> done);
void RequestChangeProfileItem(ApplicationUser& user, const GSEventConfig& events, Backend::ServiceClient& service,
                              Backend::ReplyScope& owner, int32_t type, int32_t id, std::function<void(bool)> done);
// "ChangeEmoteItem" {id, pos}: the emote into the battle deck, at its end (pos -1) or in place of slot pos;
// `done(true)` once the server put it there, the deck and the owned items being then the reply's.
void RequestChangeEmoteItem(ApplicationUser& user, Backend::ServiceClient& service, Backend::ReplyScope& owner,
                            int32_t id, int32_t pos, std::function<void(bool)> done);

}  // namespace Game
