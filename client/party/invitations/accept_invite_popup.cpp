/*
 * Runs one invitation's time on screen: SetData and later ShowProfile fill it, StartTimer and
 * OnUpdate count it down, and an answer, a bare close or the menu hiding it ends it. These endings
 * share closed_: whichever comes first sets it and the others then return at once, so one showing
 * has one outcome. OnShowPopup clears it for the next showing.
 */
#include "client/party/invitations/accept_invite_popup.h"

#include <algorithm>
#include <cmath>

#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

void PAcceptInvite::OnShowPopup() {
    PopupBase::OnShowPopup();
    if (toglBlockInvite) toglBlockInvite->SetOnWithoutNotify(false);
    closed_ = false;
}

void PAcceptInvite::SetData(const PartyInvitationInfo& invitation, const std::string& title,
                            const std::string& content) {
    invitation_ = invitation;
    if (txtTitle) txtTitle->SetText(title);
    if (txtContent) txtContent->SetText(content);
    if (txtPlayerInvite) txtPlayerInvite->SetText(invitation.invitorName);
    // Until the profile comes the rank and the stars say nothing.
    if (txtPlayerRank) txtPlayerRank->SetText(" ");
    if (champion) champion->SetActive(false);
}

void PAcceptInvite::ShowProfile(const InviterProfile& profile) {
    if (imgAvatar && !profile.avatarSprite.empty()) imgAvatar->SetSprite(profile.avatarSprite);
    if (imgMedal && !profile.medalSprite.empty()) imgMedal->SetSprite(profile.medalSprite);
    if (txtPlayerRank) txtPlayerRank->SetText(profile.rank.empty() ? std::string(" ") : profile.rank);
    if (champion) champion->SetActive(profile.championStars.has_value());
    if (txtChampionStar && profile.championStars) txtChampionStar->SetText(*profile.championStars);
}

void PAcceptInvite::StartTimer() {
    timer_ = 0.0f;
    timerStarted_ = true;
    secondsShown_ = -1;
    ShowTimeLeft();
}

void PAcceptInvite::SetStackPlace(int below) {
    // With five below, the shift stops at three steps while the counter still reads +5.
    const float step = stackStep * static_cast<float>(std::clamp(below, 0, kMaxStackSteps));
    if (auto* node = Owner().Get<Engine::UiNode>()) node->position = {step, step};
    if (more) more->SetActive(below > 0);
    if (txtMore && below > 0) txtMore->SetText("+" + std::to_string(below));
}

float PAcceptInvite::SecondsLeft() const { return std::max(0.0f, timeExpire - timer_); }

// Rounds up, so 14.2 seconds left reads 15, and 0 appears only when the time is out. The ring
// moves on each call, but the text is set only when the whole number changes; the -1 from
// StartTimer forces the first one.
void PAcceptInvite::ShowTimeLeft() {
    const int seconds = static_cast<int>(std::ceil(SecondsLeft()));
    if (imgTimer) imgTimer->fill = timeExpire > 0.0f ? SecondsLeft() / timeExpire : 0.0f;
    if (seconds == secondsShown_ || !txtTimer) return;
    secondsShown_ = seconds;
    txtTimer->SetText(seconds);
}

void PAcceptInvite::OnUpdate() {
    if (closed_) return;
    if (controller && controller->Panels().IsPressedBackButton(this, GetTime().Frame())) return OnClickClose();
    if (!timerStarted_) return;
    // The wall clock's time: a slowed game does not hold an invitation open longer.
    timer_ += static_cast<float>(GetTime().UnscaledDelta());
    ShowTimeLeft();
    if (timer_ >= timeExpire) OnClickNo();
}

void PAcceptInvite::Answer(const std::function<void()>& then) {
    if (closed_) return;
    // Kept aside: closing hands the popup to the scene's bin at the frame's end.
    std::function<void()> answer = then;
    // Closing also runs the block check, so onBlock comes before the answer.
    ClosePopup();
    if (answer) answer();
}

void PAcceptInvite::ClosePopup() {
    if (closed_) return;
    // Set before the base closes: should that hide the popup, OnHidePopup finds it closed and does
    // not report it as put away unanswered.
    closed_ = true;
    PopupBase::ClosePopup();
    CheckToBlockPlayer();
    timerStarted_ = false;
    timer_ = 0.0f;
}

void PAcceptInvite::OnHidePopup() {
    PopupBase::OnHidePopup();
    if (closed_) return;
    closed_ = true;
    timerStarted_ = false;
    CheckToBlockPlayer();
    if (onPutAway) onPutAway();
}

void PAcceptInvite::CheckToBlockPlayer() {
    if (BlockOn() && onBlock) onBlock(invitation_.invitorId);
}

}  // namespace Game
