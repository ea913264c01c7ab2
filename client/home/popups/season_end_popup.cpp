/*
 * Fills the season reward popup for one of its two states and runs the claim. ShowOffer and
 * ShowPaid reduce their input to a coin and a gem amount and pass it to Show, whose claimed flag
 * picks the button shown and whether the popup may be closed. The claim callback is kept from
 * SetEventClaim until ClaimReward takes it out and runs it.
 */
#include "client/home/popups/season_end_popup.h"

#include <cstdio>
#include <utility>

#include "client/data/localization/localization_mgr.h"
#include "client/ui_kit/utils.h"
#include "platform/engine/scene/object.h"

namespace Game {

namespace {

// Falls back to the key itself when there is no text source or no entry, so a missing text shows
// up as its key.
std::string Text(const UiServices* services, const std::string& key) {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(key) : key;
}

}  // namespace

void RewardSeasonEnd::Show(const std::string& titleKey, const std::string& rankName, int32_t coin, int32_t gem,
                           bool claimed) {
    // The reward waits for its claim: until then the back key does not close the popup.
    canClose = claimed;
    txtTitle->text = Text(services, titleKey);
    std::string arena = Text(services, "SEASON_END_ARENA");
    // Only the first placeholder is replaced, and 3 is its length; a text without one stays as it
    // is and the rank goes unnamed.
    if (const std::size_t at = arena.find("{0}"); at != std::string::npos)
        arena.replace(at, 3, Text(services, rankName));
    txtArena->text = arena;
    const auto show = [texts = ServicesOr(services).Texts()](Engine::Object& row, Engine::UiText& text,
                                                             int32_t amount) {
        row.SetActive(amount > 0);
        text.text = "+" + Utils::FormatUnitInteger(texts, amount);
    };
    show(*objCoin, *txtCoin, coin);
    show(*objGem, *txtGem, gem);
    btnClaim->SetActive(!claimed);
    btnOk->SetActive(claimed);
    std::printf("home: season reward %s, %d coins, %d gems, %s\n", claimed ? "paid" : "offered", coin, gem,
                rankName.c_str());
    std::fflush(stdout);
}

void RewardSeasonEnd::ShowOffer(const std::string& rankName, const Rules::ArenaReward& reward) {
    Show("HOMETAB_SEASON_ENDED", rankName, reward.coin, reward.gem, false);
}

void RewardSeasonEnd::ShowPaid(const std::string& rankName, const std::vector<CollectedItem>& items) {
    int32_t coin = 0, gem = 0;
    // Entries of one type add up, so coins of 100 and 50 show as 150; other types have no row
    // here.
    for (const CollectedItem& item : items) {
        if (item.type == TypeItemInGame::COIN) coin += item.quantity;
        if (item.type == TypeItemInGame::GEM) gem += item.quantity;
    }
    Show("SEASON_END_PAID", rankName, coin, gem, true);
}

void RewardSeasonEnd::ClaimReward() {
    // Taken as it runs: a second tap before the popup has gone claims nothing more.
    std::function<void()> claim = std::exchange(OnClaimEvent, {});
    // Lifted before the callback runs, so the callback already finds the popup closable.
    canClose = true;
    if (claim) claim();
    ClosePopup();
}

}  // namespace Game
