/*
 * Turns the server's answer to a gift claim into the popup's look in one call to SetData. The sign
 * of the code chooses between the reward rows and the error text, which are never shown together,
 * and both outcomes are logged and printed.
 */
#include "client/home/popups/streamer_gift_popup.h"

#include <cstdio>

#include <fmt/format.h>

#include "client/data/localization/localization_mgr.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/engine/scene/object.h"

namespace Game {

namespace {

// A missing text source or entry yields the key, so the label is never left without a string.
std::string Text(const UiServices* services, const std::string& key) {
    LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(key) : key;
}

}  // namespace

void PUReceiveStreamerGift::SetData(const Protocol::StreamerGiftReward& reward, int32_t errorCode,
                                    const std::string& linkRef) {
    // Any code from 0 up counts as paid; only negative codes are refusals.
    const bool paid = errorCode >= 0;
    txtTitle->text = Text(services, paid ? "GRH_SC_VIEWER_CLAIM_TITLE" : "GRH_SC_VIEWER_CLAIM_FAIL_TITLE");
    objRewards->SetActive(paid);
    txtError->Owner().SetActive(!paid);
    if (!paid) {
        // One refusal has its own wording; every other negative code shares the general one, and
        // the log keeps the exact number.
        txtError->text = Text(services, errorCode == Protocol::kStreamerGiftTakenCode ? "GRH_SC_VIEWER_CLAIM_TAKEN"
                                                                                      : "GRH_SC_VIEWER_CLAIM_UNKNOWN");
        Base::Log::Info("streamer gift of link {} refused, code {}", linkRef, errorCode);
    } else {
        const auto show = [texts = ServicesOr(services).Texts()](Engine::Object& row, Engine::UiText& text,
                                                                 int32_t amount) {
            // A row with nothing in it is hidden, though its text is still written.
            row.SetActive(amount > 0);
            text.text = "+" + Utils::FormatUnitInteger(texts, amount);
        };
        show(*objCoin, *txtCoin, reward.coin);
        show(*objGem, *txtGem, reward.gem);
        show(*objBattleKey, *txtBattleKey, reward.bkBoost);
        Base::Log::Info("streamer gift of link {}: {} coins, {} gems, {} battle keys", linkRef, reward.coin, reward.gem,
                        reward.bkBoost);
    }
    // A refusal prints zeros whatever the reward record holds.
    std::printf("home: streamer gift %s: %d coins, %d gems, %d battle keys\n", paid ? "paid" : "refused",
                paid ? reward.coin : 0, paid ? reward.gem : 0, paid ? reward.bkBoost : 0);
    std::fflush(stdout);
}

}  // namespace Game
