// What an invited player sees (layout party_invitation): who invites, with the inviter's avatar, medal and rank
// (the star count from the champion arena on), to which mode, Join and Decline, a close button, a toggle that
// blocks the inviter's invitations for five minutes, and the 15 seconds the invitation lasts, running down on a
// ring. Several may be open at once, one an inviter. Nobody answering declines it when the time runs out; the
// close button and the back key decline too. A tap beside it does nothing. Every close, whatever closed it,
// blocks the inviter when the toggle is on, and takes this popup alone away; the menu putting it away with the
// rest of its popups is heard as such.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "client/party/party_requests.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_toggle.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

// The inviter as the popup shows it, once its profile came.
struct InviterProfile {
    std::string avatarSprite;  // empty: the layout's own
    std::string medalSprite;   // empty: the layout's own
    // The arena's rank, with the division as a Roman numeral below the champion arena.
    std::string rank;
    // The star count, shown from the champion arena on; none below.
    std::optional<int32_t> championStars;
};

class PAcceptInvite : public PopupBase {
public:
    static constexpr const char* kPopupName = "party_invitation";
    // How long a block of the inviter lasts, in seconds.
    static constexpr int64_t BLOCK_DURATION = 300;

    PAcceptInvite() {
        isFullScreen = false;
        // The backdrop does not dismiss it; the back key is its close button.
        canClose = false;
    }

    // Seconds an invitation may be answered in.
    float timeExpire = 15.0f;
    // How far the popup moves for each invitation open under it, down and to the right, so that those show.
    static constexpr int kMaxStackSteps = 3;
    float stackStep = 0.0f;

    // Join, Decline, and what closing with the toggle on does (the inviter's id is handed back). The popup is
    // closed before each runs.
    std::function<void()> onYes;
    std::function<void()> onNo;
    std::function<void(const std::string& invitorId)> onBlock;
    // The menu put the popup away unanswered (every popup goes as a match begins).
    std::function<void()> onPutAway;

    void SetData(const PartyInvitationInfo& invitation, const std::string& title, const std::string& content);
    void ShowProfile(const InviterProfile& profile);
    void StartTimer();
    // Stands over `below` other invitations (a few steps at most), and counts them.
    void SetStackPlace(int below);
    const std::string& InvitorId() const { return invitation_.invitorId; }
    const PartyInvitationInfo& Invitation() const { return invitation_; }
    // Seconds left to answer, 0 once out.
    float SecondsLeft() const;
    bool BlockOn() const { return toglBlockInvite && toglBlockInvite->IsOn(); }

    void OnShowPopup() override;
    void ClosePopup() override;
    void OnHidePopup() override;
    void OnClickYes() { Answer(onYes); }
    void OnClickNo() { Answer(onNo); }
    // The close button: closes and declines.
    void OnClickClose() { Answer(onNo); }

protected:
    void OnUpdate() override;

private:
    void Answer(const std::function<void()>& then);
    void CheckToBlockPlayer();
    void ShowTimeLeft();

    Engine::Ref<Engine::UiText> txtTitle;
    Engine::Ref<Engine::UiText> txtContent;
    Engine::Ref<Engine::UiText> txtPlayerInvite;
    Engine::Ref<Engine::UiText> txtChampionStar;
    Engine::Ref<Engine::Object> champion;
    Engine::Ref<Engine::UiImage> imgAvatar;
    Engine::Ref<Engine::UiImage> imgMedal;
    Engine::Ref<Engine::UiText> txtPlayerRank;
    Engine::Ref<Engine::UiToggle> toglBlockInvite;
    Engine::Ref<Engine::UiImage> imgTimer;
    Engine::Ref<Engine::UiText> txtTimer;
    Engine::Ref<Engine::Object> more;
    Engine::Ref<Engine::UiText> txtMore;
    ENGINE_FIELDS(PAcceptInvite, txtTitle, txtContent, txtPlayerInvite, txtChampionStar, champion, imgAvatar, imgMedal,
                  txtPlayerRank, toglBlockInvite, imgTimer, txtTimer, more, txtMore, timeExpire, stackStep)
    ENGINE_HANDLERS(PAcceptInvite, OnClickYes, OnClickNo, OnClickClose)

    PartyInvitationInfo invitation_;
    float timer_ = 0.0f;
    bool timerStarted_ = false;
    bool closed_ = false;
    int secondsShown_ = -1;
};

}  // namespace Game
