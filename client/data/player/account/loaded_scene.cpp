/*
 * Unpacks a loaded-scene reply into the user, the skins and the shop catalogue.
 * ApplyToApplicationUser owns its copy of the reply, so it can prune the event packs in place and
 * move parts out. The skin choices are read from reply.dataShop at the very end, which is why that
 * part is copied into the user and not moved.
 */
#include "client/data/player/account/loaded_scene.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/json_mapping.h"
#include "platform/base/log.h"

namespace Game {

namespace {
constexpr int kEmoteCount = 30;
constexpr uint8_t kFirstEmoteId = 11;
constexpr int kQuickSlots = 3;

// Event packs are offered only for events that are running.
void KeepPacksOfRunningEvents(DTSpecialEventPackModel& packs, const std::vector<DTSpecialEventModel>& events) {
    std::erase_if(packs.arrayItem, [&](const DTSpecialEventPackItem& pack) {
        return std::none_of(events.begin(), events.end(), [&](const DTSpecialEventModel& event) {
            return event.heroAndSkillRestriction == pack.restrictionId;
        });
    });
}

// The server's record wins only when it is newer than the catalogue. Every reply carries one.
void ApplyShopFromServer(const Base::JsonValue& record, ShopConfig& shop) {
    try {
        if (record.IsNull()) throw std::runtime_error("the reply has no shopConfigServer");
        const auto server = Base::FromJson<ShopConfigServer>(record);
        // Equal versions keep the catalogue: 7 against 7 returns here, while a server's 8 against
        // 7 is applied.
        if (shop.version >= server.version) return;
        Base::Log::Info("Need to apply shop - {}", Base::WriteJson(server));
        shop.ApplyFromServer(server);
    } catch (const std::exception& e) {
        Base::Log::Error("Parse data shop error - {}", e.what());
    }
}

void ApplyKeys(const DTKeyModel& keys, ApplicationUser& user) {
    user.BKRewardDaily = keys.battleKey;
    user.PKRewardDaily = keys.pigKey;
    MainPlayer& p = user.GetMainPlayer();
    // The cast limits the assignment to the KeyCaps base, so coins, stars and the rest of the
    // player stay as they are.
    static_cast<Protocol::KeyCaps&>(p) = keys;
    p.lastTimeClaimADsBox = static_cast<double>(keys.lastDateClaimAdBox);
    Base::Log::Info("Keys of the loaded scene - {}", Base::WriteJson(keys));
    user.HasAppliedData = true;
}
}  // namespace

void ApplyToApplicationUser(DTDataLoadedSceneModel reply, ApplicationUser& user, SkinConfig& skins, ShopConfig& shop) {
    ApplyShopFromServer(reply.shopConfigServer, shop);
    // Pruning has to precede the copy into the user. With no event running, none_of holds for
    // every pack and the list ends up empty.
    KeepPacksOfRunningEvents(reply.dataShop.specialEventPack, user.CurrentSpecialEvents());
    user.dtShops = reply.dataShop;
    user.DTInviteReward = std::move(reply.dtInviteRewards);
    if (reply.dtBattleLog) {
        user.dTPlayerBattleLog = std::move(*reply.dtBattleLog);
    } else {
        Base::Log::Error("List battle log empty");
        user.dTPlayerBattleLog = {};
    }
    user.AddDataPlayerItem(std::move(reply.dtPlayerItem));
    user.AddSkillsData(reply.dtPlayerSkill);
    user.AddHeroesData(reply.dtPlayerHero);
    ApplyKeys(reply.dtDataKey, user);
    user.Emoji.clear();
    // Ids run from 11 to 40. For i = 2 the emote is id 13 in quick slot 2; for i = 3 it is id 14,
    // not quick, with slot 0.
    for (int i = 0; i < kEmoteCount; ++i) {
        bool quick = i < kQuickSlots;
        user.Emoji.push_back(
            EmojiValue{static_cast<uint8_t>(kFirstEmoteId + i), 1, quick, static_cast<uint8_t>(quick ? i : 0)});
    }
    skins.LoadGSSkinSelected(reply.dataShop.arraySkinSelected);
    skins.LoadGSSkinUnlocked(reply.dataShop.arraySkinUnlock);
}

}  // namespace Game
