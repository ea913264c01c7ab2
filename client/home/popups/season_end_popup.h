// The season that ended, shown while its reward waits: the arena the player ended it in, what that arena pays,
// and the claim, which the server judges and pays. The popup stays until the reward is claimed. Shown again with
// what the claim paid, it lists that, and its OK goes on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/data/player/records/event_records.h"
#include "client/home/popups/home_links.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_text.h"
#include "rules/league.h"

namespace Game {

class RewardSeasonEnd : public PopupBase {
public:
    static constexpr const char* kPopupName = "season_end_reward";
    RewardSeasonEnd() { isFullScreen = false; }

    const HomeLinks* links = nullptr;
    // The offer: the rank name of the arena the season ended in, and that arena's reward.
    void ShowOffer(const std::string& rankName, const Rules::ArenaReward& reward);
    // What the claim paid: the coins and gems among the items, under the rank name of the season's arena.
    void ShowPaid(const std::string& rankName, const std::vector<CollectedItem>& items);
    // What the claim does; it runs once.
    void SetEventClaim(std::function<void()> claim) { OnClaimEvent = std::move(claim); }
    // The claim button: the claim, then the popup closes.
    void ClaimReward();
    void OnClickOk() { ClosePopup(); }

private:
    void Show(const std::string& titleKey, const std::string& rankName, int32_t coin, int32_t gem, bool claimed);

    std::function<void()> OnClaimEvent;
    Engine::Ref<Engine::UiText> txtTitle, txtArena, txtCoin, txtGem;
    Engine::Ref<Engine::Object> objCoin, objGem, btnClaim, btnOk;
    ENGINE_FIELDS(RewardSeasonEnd, txtTitle, txtArena, txtCoin, txtGem, objCoin, objGem, btnClaim, btnOk)
    ENGINE_HANDLERS(RewardSeasonEnd, ClaimReward, OnClickOk)
};

}  // namespace Game
