// The coin shortfall's offer of gems, apart from the box itself: it works on the player's balances.
#include "client/data/player/application_user.h"
#include "client/ui/dialog/dialog_system.h"
#include "client/ui/framework/utils.h"
#include "platform/base/log.h"

namespace Game {

// Offers gems for the missing coins, or turns to the gem dialog when the player has too few.
// Nothing is exchanged here: that waits for the handler set on the dialog.
void DialogSystem::ShowNotEnoughCoinDialog(int32_t coin, std::function<void()> exchangeSuccess) {
    if (!applicationUser) {
        Base::Log::Error("the coin shortfall dialog has no player data to read");
        return;
    }
    const MainPlayer& player = applicationUser->GetMainPlayer();
    // With 300 coins against a price of 500, the offer covers 200.
    const int32_t shortfall = player.coin < coin ? coin - player.coin : coin;
    const int32_t gems = Utils::ToGemChange(shortfall);
    if (player.gem < gems) {
        ShowNotEnoughGemDialog();
        return;
    }
    ShowDialog(EDialogType::DIALOG_011, {std::to_string(gems)});
    // The gems are captured, so the amount exchanged is the one the dialog showed.
    SetEvent([this, gems, done = std::move(exchangeSuccess)] { ExchangeGemsForCoins(gems, done); }, nullptr);
}

// The coins are credited only once the gems are taken.
void DialogSystem::ExchangeGemsForCoins(int32_t gems, const std::function<void()>& exchangeSuccess) {
    Engine::Ref<DialogSystem> self(this);
    applicationUser->RequestGemToCoin(gems, [self, gems, exchangeSuccess](GemToCoinResult result) {
        if (!self) return;
        switch (result) {
            case GemToCoinResult::NOT_ENOUGH_GEMS:
                // The request gives its own answer, so a shortage can still turn up after the
                // earlier check.
                self->ShowNotEnoughGemDialog();
                break;
            case GemToCoinResult::REFUSED:
                self->ShowDialog(EDialogType::DIALOG_818);
                break;
            case GemToCoinResult::DONE:
                // The credit follows from the gems paid, not the shortfall: at a rate of 10, 20
                // gems bring 200 coins.
                self->applicationUser->CreditCoin(Utils::GetRateGemToCoin(gems) * gems, true);
                Base::Log::Debug("gem to coin for upgrade: {} gems", gems);
                // Called after the credit, and only for this result.
                if (exchangeSuccess) exchangeSuccess();
                break;
        }
    });
}

}  // namespace Game
