/*
 * Lists a tab's players and sends invitations from their rows, reaching the party and the backend
 * only through links. OnTabChange copies the tab's players into listed_ and hands them to the
 * pool, whose cells keep a player each and ask the popup for the rest when drawn. The wait after
 * an invitation is held in one place, invitedAt_ by player id, so it stays the same in whichever
 * tab the player is listed. Invite and the once-a-second check in OnUpdate reload the pool so that
 * the rows read the wait again.
 */
#include "client/party/invitations/invite_friend_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/engine/scene/object.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_group.h"

namespace Game {

namespace {

// Indexed by the tab's number, so the order must match InviteTab.
constexpr ELZel kEmptyText[] = {ELZel::FB_INVITE_NO_FRIEND, ELZel::FB_INVITE_NO_GUILD, ELZel::FB_INVITE_NO_RECENT};

// A button that waits is greyed and takes no taps.
void SetUsable(Engine::Object& button, bool usable) {
    // Either part is added when the button lacks it, so the layout needs neither.
    Engine::UiGroup* group = button.Get<Engine::UiGroup>();
    (group ? *group : button.Add<Engine::UiGroup>()).interactable = usable;
    Engine::UiGrey* grey = button.Get<Engine::UiGrey>();
    (grey ? *grey : button.Add<Engine::UiGrey>()).amount = usable ? 0.0f : 1.0f;
}

}  // namespace

// ---- InviteFriendItemView

PInviteFriend* InviteFriendItemView::Popup() const {
    // The cast is unchecked: these rows may be listed only by an InviteFriendPool. Without a
    // controller the result is null, and callers then draw and invite nothing.
    auto* list = static_cast<InviteFriendPool*>(Controller());
    return list ? list->popup : nullptr;
}

void InviteFriendItemView::OnStart() {
    tapped_ = btnInvite->clicked.Connect(*this, [this] { OnClickInvite(); });
}

void InviteFriendItemView::UpdateContent(const InviteCandidate& player) {
    player_ = player;
    Refresh();
}

int32_t InviteFriendItemView::InviteDisableTimeLeft() const {
    const PInviteFriend* popup = Popup();
    return popup ? popup->InviteWait(player_.id) : 0;
}

void InviteFriendItemView::Refresh() {
    const PInviteFriend* popup = Popup();
    if (!popup) return;
    const bool sameParty = popup->links && popup->links->inParty && popup->links->inParty(player_.id);
    const int32_t wait = InviteDisableTimeLeft();
    txtName->SetText(player_.name);
    txtStats->SetText(popup->Text(sameParty ? ELZel::FB_INVITE_STATUS_INPARTYSAME : ELZel::FB_INVITE_STATUS_ONLINE));
    txtInviteBtn->SetText(wait > 0 ? fmt::format("{} {}s", popup->Text(ELZel::FB_INVITE_WAIT), wait)
                                   : popup->Text(ELZel::FB_INVITE_INVITEBTN));
    SetUsable(btnInvite->Owner(), !sameParty && wait <= 0);
}

// Checks again what Refresh drew, since the player may have joined the party after the row was
// last drawn.
void InviteFriendItemView::OnClickInvite() {
    PInviteFriend* popup = Popup();
    if (!popup || InviteDisableTimeLeft() > 0) return;
    if (popup->links && popup->links->inParty && popup->links->inParty(player_.id)) return;
    popup->Invite(player_.id);
}

// ---- PInviteFriend

void PInviteFriend::OnCreated() {
    PopupBase::OnCreated();
    for (std::size_t i = 0; i < tabToggle.size(); ++i)
        tabToggle[i]->valueChanged.Connect(*this, [this, i](bool on) {
            // A tab being switched off is ignored; the one switched on fills the list.
            if (on) OnTabChange(static_cast<int>(i));
        });
}

std::vector<InviteCandidate> PInviteFriend::PlayersOf(InviteTab tab) const {
    std::vector<InviteCandidate> players = links && links->players ? links->players(tab) : decltype(players){};
    // Each player once, in the order the tab lists them.
    std::vector<InviteCandidate> once;
    for (InviteCandidate& player : players)
        if (!player.id.empty() &&
            std::none_of(once.begin(), once.end(), [&](const InviteCandidate& kept) { return kept.id == player.id; }))
            once.push_back(std::move(player));
    return once;
}

void PInviteFriend::OnShowPopup() {
    PopupBase::OnShowPopup();
    // The pool is set up once; later shows reuse it and only fill it again.
    if (!pool_) {
        if (!itemTemplate || !itemTemplate->Get<InviteFriendItemView>())
            throw std::logic_error("the invitation popup has no row to copy");
        pool_ = &scroll->Owner().Add<InviteFriendPool>();
        pool_->popup = this;
        pool_->cellObject = itemTemplate;
        pool_->defaultCellSize = rowHeight;
        pool_->spacing = spacing;
        pool_->contentPadding = listPadding;
    }
    // The tab with the most players to invite; the lower one on a tie.
    int best = 0;
    // Starting from 0 with a strict comparison, counts of 2, 5 and 5 open tab 1, and three empty
    // tabs open tab 0.
    std::size_t most = 0;
    for (int tab = 0; tab < 3; ++tab) {
        const std::size_t count = PlayersOf(static_cast<InviteTab>(tab)).size();
        if (count > most) {
            most = count;
            best = tab;
        }
    }
    // Set silently, as OnTabChange is called below in any case; notifying could fill the list
    // twice.
    if (best < static_cast<int>(tabToggle.size())) tabToggle[static_cast<std::size_t>(best)]->SetOnWithoutNotify(true);
    OnTabChange(best);
}

void PInviteFriend::OnTabChange(int index) {
    tab_ = static_cast<InviteTab>(index);
    listed_ = index >= 0 && index < 3 ? PlayersOf(tab_) : std::vector<InviteCandidate>{};
    if (txtNoPlayer) {
        txtNoPlayer->Owner().SetActive(listed_.empty() && index >= 0 && index < 3);
        if (index >= 0 && index < 3) txtNoPlayer->SetText(Text(kEmptyText[index]));
    }
    if (pool_) pool_->SetCellData(listed_);
    std::printf("party: invite list %d of %zu\n", index, listed_.size());
    std::fflush(stdout);
}

int32_t PInviteFriend::InviteWait(const std::string& playerId) const {
    auto it = invitedAt_.find(playerId);
    if (it == invitedAt_.end()) return 0;
    // Invited at 100.0 and asked at 102.3, the player has 2.7 seconds left and 3 is returned, so 0
    // means the wait is over.
    const double left = static_cast<double>(kInviteDisableSeconds) - (Now() - it->second);
    return left > 0 ? static_cast<int32_t>(std::ceil(left)) : 0;
}

void PInviteFriend::Invite(const std::string& playerId) {
    if (!links || !links->invite || InviteWait(playerId) > 0) return;
    links->invite(playerId);
    // Stamped before the reload, because the redrawn rows read the wait from here.
    invitedAt_[playerId] = Now();
    if (pool_) pool_->ReloadDataUI(false);
}

void PInviteFriend::OnUpdate() {
    PopupBase::OnUpdate();
    // The countdowns move once a second.
    const auto second = static_cast<int64_t>(std::floor(Now()));
    if (second == shownSecond_ || !pool_) return;
    shownSecond_ = second;
    pool_->ReloadDataUI(false);
}

}  // namespace Game
