#include "client/home/popups/season_end_popup.h"

#include <cstdio>
#include <utility>

#include "client/data/localization/localization_mgr.h"
#include "client/ui_kit/utils.h"
#include "platform/engine/scene/object.h"

namespace Game {

namespace {

std::string Text(const UiServices* services, const std::string& key) {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(key) : key;
}

}  // namespace

void RewardSeasonEnd::ShowAmounts(int32_t coin, int32_t gem) {
    const auto show = [texts = ServicesOr(services).Texts()](Engine::Object& row, Engine::UiText& text,
                                                             int32_t amount) {
        row.SetActive(amount > 0);
        text.text = "+" + Utils::FormatUnitInteger(texts, amount);
    };
    show(*objCoin, *txtCoin, coin);
    show(*objGem, *txtGem, gem);
}

void RewardSeasonEnd::ShowOffer(const std::string& rankName, const Rules::ArenaReward& reward) {
    // The reward waits for its claim: the back key does not close the popup.
    canClose = false;
    txtTitle->text = Text(services, "HOMETAB_SEASON_ENDED");
    std::string arena = Text(services, "SEASON_END_ARENA");
    if (const std::size_t at = arena.find("{0}"); at != std::string::npos)
        arena.replace(at, 3, Text(services, rankName));
    txtArena->text = arena;
    ShowAmounts(reward.coin, reward.gem);
    btnClaim->SetActive(true);
    btnOk->SetActive(false);
    std::printf("home: season reward offered, %d coins, %d gems\n", reward.coin, reward.gem);
    std::fflush(stdout);
}

void RewardSeasonEnd::ShowPaid(const std::vector<CollectedItem>& items) {
    canClose = true;
    int32_t coin = 0, gem = 0;
    for (const CollectedItem& item : items) {
        if (item.type == TypeItemInGame::COIN) coin += item.quantity;
        if (item.type == TypeItemInGame::GEM) gem += item.quantity;
    }
    txtTitle->text = Text(services, "SEASON_END_PAID");
    txtArena->Owner().SetActive(false);
    ShowAmounts(coin, gem);
    btnClaim->SetActive(false);
    btnOk->SetActive(true);
    std::printf("home: season reward paid, %d coins, %d gems\n", coin, gem);
    std::fflush(stdout);
}

void RewardSeasonEnd::ClaimReward() {
    // Taken as it runs: a second tap before the popup has gone claims nothing more.
    std::function<void()> claim = std::exchange(OnClaimEvent, {});
    canClose = true;
    if (claim) claim();
    ClosePopup();
}

}  // namespace Game
