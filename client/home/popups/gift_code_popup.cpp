/*
 * Checks a typed code against the run's memory of earlier tries, sends it, and turns the answer
 * into a notice or a reveal of the reward. OnClickSend does the refusals that need no server, and
 * SendClaimGiftCodeRewards locks the button and sends. The answer then passes through Count, which
 * updates the memory, and OnClaimed, which updates the popup. The time of the last failure is kept
 * on the user, the other tries in the state that Tries returns.
 */
#include "client/home/popups/gift_code_popup.h"

#include <cstdio>

#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/popups/confirm_mgr.h"
#include "client/ui_kit/utils.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "protocol/gift_code_records.h"

namespace Game {

// The input field is cut at CODE_LENGTH while the protocol judges the form, so the build stops if
// the two lengths drift apart.
static_assert(PUGiftCode::CODE_LENGTH == static_cast<int32_t>(Protocol::kGiftCodeLength));

bool PUGiftCode::IsValidCodeFormat(const std::string& code) { return Protocol::IsGiftCodeForm(code); }

std::string PUGiftCode::Word(const std::string& key) const {
    const LocalizationMgr* texts = ServicesOr(services).Texts();
    return texts ? texts->Text(key).value_or(key) : key;
}

// The notice is also printed, so the outcome can be read from the console even without a
// ConfirmMgr.
void PUGiftCode::Toast(const std::string& key) const {
    const std::string text = Word(key);
    if (ConfirmMgr* confirm = ServicesOr(services).Confirm()) confirm->PushNoti(text);
    std::printf("gift code: %s\n", text.c_str());
    std::fflush(stdout);
}

void PUGiftCode::OnCreated() {
    PopupBase::OnCreated();
    strInstruction_ = Base::FormatText(Word("GIFT_CODE_INSTRUCTION"), CODE_LENGTH);
    if (inputField) inputField->characterLimit = CODE_LENGTH;
}

void PUGiftCode::OnShowPopup() {
    PopupBase::OnShowPopup();
    if (txtInstruction) txtInstruction->text = strInstruction_;
}

// Without a run state the tries are kept in the popup and are forgotten with it.
HomeRunState::GiftCodeTries& PUGiftCode::Tries() const {
    HomeRunState* run = LinksOr(links).data.RunState();
    return run ? run->giftCode : ownTries_;
}

void PUGiftCode::OnClickSend() {
    const std::string code = inputField ? inputField->Text() : std::string();
    HomeRunState::GiftCodeTries& tries = Tries();
    if (!IsValidCodeFormat(code)) return Toast("GIFT_CODE_INVALID_FORMAT");
    // Tested before lastSentCode: a redeemed code is also the last one sent, and the other order
    // would give the wrong notice.
    if (code == tries.lastClaimSuccessCode) return Toast("GIFT_CODE_ALREADY_CLAIMED");
    if (code == tries.lastSentCode) return Toast("GIFT_CODE_ALREADY_SENT");
    ApplicationUser* user = LinksOr(links).data.User();
    // More than 2 means from the third failure on. With the last failure at 1000, sending is
    // refused up to and including 1300; after that the count restarts at 0 and the code goes out.
    // Without a user there is no wait.
    if (tries.failedAttempts > 2 && user) {
        if (user->ServerTime() - user->lastTimeFailedToClaimGiftCode <= CONSECUTIVE_FAILS_PENALTY_TIME)
            return Toast("GIFT_CODE_CONSECUTIVE_FAIL");
        tries.failedAttempts = 0;
    }
    SendClaimGiftCodeRewards(code);
}

void PUGiftCode::SendClaimGiftCodeRewards(const std::string& code) {
    const HomeLinks& home = LinksOr(links);
    HomeRunState::GiftCodeTries& tries = Tries();
    // Stays set after a refusal by the server, so the same code is not sent twice in a row; only a
    // request that never left clears it.
    tries.lastSentCode = code;
    Utils::Disable(btnSend.Get(), true, ServicesOr(services).Sprites());
    ApplicationUser* user = home.data.User();
    auto shown = answers_.Bind([this](const GiftCodeOutcome& outcome) { OnClaimed(outcome); });
    const bool sent =
        home.actions.claimGiftCode &&
        home.actions.claimGiftCode(code, [&tries, user, code, shown](const GiftCodeOutcome& outcome) mutable {
            // Counting comes first because showing a success closes the popup. Count is static and
            // is not bound to answers_, so it runs even when the popup no longer listens.
            Count(tries, user, code, outcome);
            shown(outcome);
        });
    if (!sent) {
        // No backend to ask (a run on local data): nothing was sent, so the code may be sent again later.
        Utils::Disable(btnSend.Get(), false, ServicesOr(services).Sprites());
        tries.lastSentCode.clear();
        Toast("PARTY_ERROR_UNKNOWN");
    }
}

void PUGiftCode::Count(HomeRunState::GiftCodeTries& tries, ApplicationUser* user, const std::string& code,
                       const GiftCodeOutcome& outcome) {
    if (outcome.reward) {
        tries.lastClaimSuccessCode = code;
        tries.failedAttempts = 0;
        // -1 stands for no earlier failure, and the test further down relies on it.
        if (user) user->lastTimeFailedToClaimGiftCode = -1;
        int32_t cards = 0;
        for (const Protocol::BoxParams& card : outcome.reward->heroCards) cards += card.amount;
        std::printf("gift code: redeemed, %d coins, %d gems and %d hero cards\n", outcome.reward->coin,
                    outcome.reward->gem, cards);
        std::fflush(stdout);
        return;
    }
    Base::Log::Error("gift code {} refused, error {}", code, outcome.error);
    if (!user) return;
    const double now = user->ServerTime();
    const double last = user->lastTimeFailedToClaimGiftCode;
    // Failures at 100, 150 and 205 count 1, 2 and 3, each within 60 of the one before; one at 300
    // comes 95 later and starts again at 1.
    tries.failedAttempts = last != -1 && now - last <= MIN_DELAY_BETWEEN_FAIL ? tries.failedAttempts + 1 : 1;
    user->lastTimeFailedToClaimGiftCode = now;
}

void PUGiftCode::OnClaimed(const GiftCodeOutcome& outcome) {
    Utils::Disable(btnSend.Get(), false, ServicesOr(services).Sprites());
    if (inputField) inputField->SetTextWithoutNotify("");
    if (outcome.reward) {
        Toast("GIFT_CODE_SUCCESS");
        // Closing may destroy the popup: what the reveal needs is taken first.
        const HomeLinks& home = LinksOr(links);
        auto reveal = home.actions.showReveal;
        std::vector<CollectedItem> items = outcome.reward->GetListItem();
        ClosePopup();
        // The reveal opens after the popup has closed, and a reward without items opens none.
        if (reveal && !items.empty()) reveal(std::move(items));
        return;
    }
    // A refusal leaves the popup open with an empty field, ready for another code; an error number
    // without a case gets the general notice.
    switch (outcome.error) {
        case Protocol::kGiftCodeTriesUsed:
            Toast("GIFT_CODE_MAX_DAILY_CLAIMED");
            break;
        case Protocol::kGiftCodeAllClaimed:
            Toast("GIFT_CODE_MAX_STREAMER_CLAIMED");
            break;
        case Protocol::kGiftCodeStreamerGiftTaken:
            Toast("GIFT_CODE_STREAMER_CLAIM");
            break;
        case Protocol::kGiftCodeAlreadyClaimed:
            Toast("GIFT_CODE_ALREADY_CLAIMED");
            break;
        case Protocol::kGiftCodeNotFound:
            Toast("GIFT_CODE_NOT_FOUND");
            break;
        default:
            Toast("PARTY_ERROR_UNKNOWN");
            break;
    }
}

}  // namespace Game
