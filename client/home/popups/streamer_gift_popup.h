// The gift a streamer's link gave the player, shown once the server has answered the claim: what it held (coins,
// gems, battle keys, each only when there is some) or, for a refusal, why it could not be claimed. The gift itself
// is paid by the claim; this popup only shows it.
#pragma once

#include <cstdint>
#include <string>

#include "client/home/popups/home_links.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_text.h"
#include "protocol/home_records.h"

namespace Game {

class PUReceiveStreamerGift : public PopupBase {
public:
    static constexpr const char* kPopupName = "streamer_gift";
    PUReceiveStreamerGift() { isFullScreen = false; }

    const HomeLinks* links = nullptr;
    // `errorCode` 0 shows the gift; a negative one shows why there is none. `linkRef` is the streamer the link
    // named, for the log.
    void SetData(const Protocol::StreamerGiftReward& reward, int32_t errorCode, const std::string& linkRef);
    void OnClickOk() { ClosePopup(); }

private:
    Engine::Ref<Engine::UiText> txtTitle, txtError;
    Engine::Ref<Engine::Object> objRewards, objCoin, objGem, objBattleKey;
    Engine::Ref<Engine::UiText> txtCoin, txtGem, txtBattleKey;
    ENGINE_FIELDS(PUReceiveStreamerGift, txtTitle, txtError, objRewards, objCoin, objGem, objBattleKey, txtCoin, txtGem,
                  txtBattleKey)
    ENGINE_HANDLERS(PUReceiveStreamerGift, OnClickOk)
};

}  // namespace Game
