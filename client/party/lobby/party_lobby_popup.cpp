/*
 * Draws the lobby of a party from what its PartyLobby holds, and turns presses into calls on that
 * lobby or on a link. Redraw is the full pass: it fills the places through DrawSlot and ShowModel
 * and decides which panels and buttons show. Between such passes OnUpdate steps the lobby with the
 * clock and refreshes the find button's countdown, the wait tip and the time waited. Redraw also
 * stores the ids it drew in slotIds_ and recentIds_, and a later kick or invite looks them up
 * there. The click handlers do not redraw by themselves.
 */
#include "client/party/lobby/party_lobby_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/text_keys.h"
#include "client/party/lobby/fb_hero_manager.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/ui_services.h"
#include "platform/base/enum_names.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"

namespace Game {

namespace {

Engine::Object* Child(Engine::Object& parent, const std::string& path) { return parent.Find(path); }

// A path that finds nothing, or an object without a UiText, is passed over in silence, so a layout
// may leave such a part out.
void SetText(Engine::Object& parent, const std::string& path, const std::string& text) {
    if (Engine::Object* o = Child(parent, path))
        if (auto* t = o->Get<Engine::UiText>()) t->SetText(text);
}

void Show(Engine::Object& parent, const std::string& path, bool shown) {
    if (Engine::Object* o = Child(parent, path)) o->SetActive(shown);
}

// A button that waits is greyed and takes no taps.
// A button that cannot act is greyed; a `clickable` one still takes a press, which then says why nothing happens.
void SetUsable(Engine::Object& button, bool usable, bool clickable = false) {
    // The group and the grey are added at first use and found again afterwards, since Redraw comes
    // through here many times for the same button.
    Engine::UiGroup* group = button.Get<Engine::UiGroup>();
    (group ? *group : button.Add<Engine::UiGroup>()).interactable = usable || clickable;
    // The grey follows `usable` alone: with usable false and clickable true the button is fully
    // grey (1.0) yet still interactable.
    Engine::UiGrey* grey = button.Get<Engine::UiGrey>();
    (grey ? *grey : button.Add<Engine::UiGrey>()).amount = usable ? 0.0f : 1.0f;
}

}  // namespace

// The manager is added in code to the `picks` object; a layout without that object leaves picks_
// null, which Redraw tests before each use.
void PartyLobbyPopup::OnCreated() {
    PopupBase::OnCreated();
    if (picks) picks_ = &picks->Add<FBHeroManager>();
}

void PartyLobbyPopup::OnShowPopup() {
    PopupBase::OnShowPopup();
    if (ifPlayerId) ifPlayerId->SetTextWithoutNotify("");
    // Forgetting the last line and the last party makes this Redraw print its line and load the
    // picks even if nothing changed since the popup was last shown.
    said_.clear();
    picksOf_.clear();
    Redraw();
}

void PartyLobbyPopup::ClosePopup() {
    // The lobby hears of the close before the base closes the popup. The close button comes
    // through here too, so both ways out are handled alike.
    if (links && links->lobby) links->lobby->LeaveUnlessStarting();
    PopupBase::ClosePopup();
}

void PartyLobbyPopup::DrawSlot(int slot, const PartyMember* member, bool host, bool ready, bool local) {
    Engine::Object* root = slots ? Child(*slots, fmt::format("slot{}", slot)) : nullptr;
    if (!root) return;
    // Stored before the return for an empty place, so that a member who left does not stay behind
    // as a target: KickSlot takes an empty id as nobody to kick.
    slotIds_[slot] = member ? member->id : std::string();
    Show(*root, "filled", member != nullptr);
    Show(*root, "empty", member == nullptr);
    // While the party searches, an empty place looks for a player instead of offering an invitation.
    const bool searching = links && links->lobby && links->lobby->GetState() == PartyLobby::State::Searching;
    Show(*root, "empty/invite", !searching);
    Show(*root, "empty/searching", searching);
    // All that follows lies under `filled`, which is hidden for an empty place, so a former
    // member's name and model may stay there unseen.
    if (!member) return;
    const LobbyHero hero = links && links->hero ? links->hero(static_cast<int32_t>(member->heroUsing)) : LobbyHero{};
    SetText(*root, "filled/name", member->displayName);
    // The player's own name stands out in the configured green; the others' keep the layout's colour.
    if (Engine::Object* o = Child(*root, "filled/name"))
        if (auto* name = o->Get<Engine::UiText>()) {
            // Read before the first write to the colour; taken later, it could pick up the green
            // and keep that as the plain colour.
            if (!plainNameColours_[slot]) plainNameColours_[slot] = name->colour;
            // A configuration without a green keeps the layout's colour rather than hide the name.
            const glm::vec4 green = ServicesOr(services).Sprites().GreenText;
            name->colour = local && green.a > 0.0f ? green : *plainNameColours_[slot];
        }
    SetText(*root, "filled/hero", hero.name);
    if (Engine::Object* o = Child(*root, "filled/frame"))
        if (auto* image = o->Get<Engine::UiImage>(); image && !hero.frame.empty()) image->SetSprite(hero.frame);
    if (Engine::Object* o = Child(*root, "filled/portrait"))
        if (auto* image = o->Get<Engine::UiImage>(); image && !hero.portrait.empty()) image->SetSprite(hero.portrait);
    ShowModel(slot, *root, *member, local);
    Show(*root, "filled/crown", host);
    // The host wears the crown instead of the ready mark, even when counted as ready.
    Show(*root, "filled/ready", ready && !host);
    Show(*root, "filled/you", local);
    // Kicking is offered to the host alone, on the others' places, and ends as soon as the lobby
    // leaves the Lobby state for Searching or Starting.
    const bool canKick = !local && links && links->lobby && links->lobby->IsHost() &&
                         links->lobby->GetState() == PartyLobby::State::Lobby;
    Show(*root, "filled/btnKick", canKick);
}

// The member's hero in its skin, dressed anew only when either changed; the portrait and its frame stand in while
// there is no model to show.
void PartyLobbyPopup::ShowModel(int slot, Engine::Object& root, const PartyMember& member, bool local) {
    Engine::Object* stage = Child(root, "filled/stage");
    ShownModel& shown = models_[slot];
    if (stage && links && links->dressHero) {
        const auto hero = static_cast<int32_t>(member.heroUsing);
        const int32_t skin = member.skinUsing;
        // The widget is made once for each place and then dressed again for whoever stands there.
        if (!shown.model) shown.model = &stage->Add<Engine::UiModel>();
        if (hero != shown.hero || skin != shown.skin) {
            // The widget holds a bare pointer to the animator that `shown` owns. It is cut first,
            // because assigning the new animator destroys the old one. The mesh is cleared so that
            // a hero without a model does not keep the former hero's body.
            shown.model->animator = nullptr;
            shown.model->mesh = nullptr;
            shown.animator = links->dressHero(*shown.model, hero, skin);
            shown.model->animator = shown.animator.get();
            shown.hero = hero;
            shown.skin = skin;
        }
        // A smaller view height makes a larger figure: 3.6 / 1.3 is about 2.77 for the local
        // player and 3.6 / 0.9 is 4.0 for the others, so the own hero stands about 1.44 times as
        // tall.
        shown.model->viewHeight = kModelViewHeight / (local ? kLocalModelScale : kOtherModelScale);
    }
    // The mesh decides, not the widget: the widget stays once made, while a hero without a model
    // leaves it without a mesh and needs the portrait.
    const bool modelled = shown.model && shown.model->mesh;
    Show(root, "filled/frame", !modelled);
    Show(root, "filled/portrait", !modelled);
    Show(root, "filled/holo", modelled);
}

void PartyLobbyPopup::OnDestroyed() {
    // The widgets sit on the stage objects, but their animators die with models_, so the pointers
    // are cut while both still exist.
    for (ShownModel& shown : models_)
        if (shown.model) {
            shown.model->animator = nullptr;
            shown.model->mesh = nullptr;
        }
    PopupBase::OnDestroyed();
}

void PartyLobbyPopup::Redraw() {
    if (!links || !links->lobby) return;
    PartyLobby& lobby = *links->lobby;
    const PartyController* party = lobby.Party();
    // True only with a party, a local member and an id, so code under inParty may use `party` and
    // LocalMember() without testing them again.
    const bool inParty = party && party->LocalMember() && !party->PartyId().empty();
    if (txtTitle) txtTitle->SetText(links->modeName ? links->modeName(lobby.Mode()) : std::string());
    if (txtSubMode) txtSubMode->SetText(links->subModeName ? links->subModeName(lobby.Mode()) : std::string());
    std::string line = "party: lobby";
    int slot = 0;
    if (inParty) {
        const PartyMember& me = *party->LocalMember();
        auto describe = [&](const PartyMember& m, bool host, bool ready) {
            line += fmt::format(" {}:{}{}{}", m.displayName, Base::EnumToString(m.heroUsing), host ? ":host" : "",
                                ready ? ":ready" : "");
        };
        const bool meHost = party->CheckIsHost(me.id);
        // The local player is drawn first and so takes place 0 whatever the party's order, which
        // is why only places 1 and 2 have kick handlers.
        DrawSlot(slot++, &me, meHost, lobby.IsReady(), true);
        describe(me, meHost, lobby.IsReady());
        const auto& ready = party->GetReadyPlayers();
        for (const auto& [id, member] : party->GetOtherPlayers()) {
            // Members beyond the last place are neither drawn nor named in the printed line.
            if (slot >= kSlots) break;
            const bool host = party->CheckIsHost(id);
            const bool isReady = std::find(ready.begin(), ready.end(), id) != ready.end();
            DrawSlot(slot++, &member, host, isReady, false);
            describe(member, host, isReady);
        }
    }
    // `slot` goes on from where the members ended, so the places left over are drawn empty and
    // lose their old ids; outside a party that is all of them.
    for (; slot < kSlots; ++slot) DrawSlot(slot, nullptr, false, false, false);
    // A solo mode's lobby shows the player's own place alone.
    const int places = lobby.IsSolo() ? 1 : party ? std::min(party->MaxPlayers(), kSlots) : kSlots;
    // Places beyond the party's size are switched off rather than shown empty: a team party of at
    // most 2 gives min(2, 3) = 2, so slot2 goes. Without a party a team mode shows all three.
    for (int s = 0; s < kSlots; ++s)
        if (Engine::Object* root = slots ? Child(*slots, fmt::format("slot{}", s)) : nullptr)
            root->SetActive(s < places);

    const bool searching = lobby.GetState() == PartyLobby::State::Searching;
    const bool host = lobby.IsHost();
    const bool starting = lobby.GetState() == PartyLobby::State::Starting;
    // The panels load the player's picks once a party is there, and again for another party.
    if (picks_ && links->picks && inParty && picksOf_ != party->PartyId()) {
        // Remembered so that further redraws for the same party do not load the picks again.
        picksOf_ = party->PartyId();
        picks_->links = links->picks;
        picks_->LoadData();
    }
    if (picks) picks->SetActive(!searching && !starting);
    if (picks_) picks_->SetAvailable(!lobby.IsReady());
    if (invite) invite->SetActive(!searching && !starting && !lobby.IsSolo());
    if (waitTip) waitTip->SetActive(searching && txtWaitTip && !txtWaitTip->text.empty());
    // Resets the tip's time, so that the next search gets a tip at its first update instead of
    // waiting out what was left of the last one's pause.
    if (!searching) nextTipAt_ = -1;
    if (txtFoundCount) txtFoundCount->SetText(fmt::format("{}/{}", lobby.Found().Shown(), lobby.Found().MaxPlayer()));
    if (btnFind) {
        btnFind->SetActive(host && !searching);
        // While the regrouped party waits for its players a press says to wait.
        const bool waiting = lobby.PlayAgainWaitLeft() > 0;
        // Three cases: free to search, the button works; only waiting for players, it is grey but
        // takes the press; blocked, it is grey and dead, even if a wait runs too.
        SetUsable(*btnFind, !lobby.FindBlocked() && !waiting, waiting && !lobby.FindBlocked());
    }
    if (btnReady) {
        // Find and ready exclude each other: the host gets the one, the other members of a party
        // the other.
        btnReady->SetActive(!host && inParty && !searching);
        const bool waiting = lobby.PlayAgainWaitLeft() > 0;
        SetUsable(*btnReady, !lobby.ReadyBlocked() && !waiting, waiting && !lobby.ReadyBlocked());
    }
    // A ready member's button takes the readiness back.
    if (txtReady && links->text)
        txtReady->SetText(links->text(lobby.IsReady() ? ELZel::FB_FINDBTN_CANCEL : ELZel::FB_FINDBTN_READY));
    if (btnChat) btnChat->SetActive(static_cast<bool>(links->openChat));
    // A solo mode has nobody to share the party with; only the host shares it, and not once it searches.
    const bool shares = links->shareActions && host && inParty && !lobby.IsSolo() && !searching && !starting;
    if (btnShareRoom) btnShareRoom->SetActive(shares);
    // A bubble opened earlier would outlast its button, for instance when the search starts, so it
    // is put away here.
    if (!shares && shareToast_) shareToast_->HideToast();
    // The panel stays through Searching and Starting, while its cancel shows during Searching
    // alone.
    if (findWait) findWait->SetActive(searching || lobby.GetState() == PartyLobby::State::Starting);
    if (btnCancel) btnCancel->SetActive(searching);
    if (txtWaitHint)
        txtWaitHint->SetText(Word(lobby.GetState() == PartyLobby::State::Starting ? kMatchFoundKey
                                  : host                                          ? kHostSearchingKey
                                                                                  : kMemberWaitingKey));

    // The recent players not in the party yet.
    recentIds_.clear();
    std::vector<std::pair<std::string, std::string>> met =
        links->recentPlayers ? links->recentPlayers() : decltype(met){};
    // Taken out before the rows are filled, so no gap is left: of A, B and C with B in the party,
    // the first two rows show A and C and the third is hidden.
    std::erase_if(met, [&](const auto& p) { return party && party->CheckIsInMyParty(p.first); });
    if (recent) recent->SetActive(!searching && !starting && !lobby.IsSolo());
    for (int i = 0; i < kRecent; ++i) {
        Engine::Object* row = recent ? Child(*recent, fmt::format("recent{}", i)) : nullptr;
        if (!row) continue;
        row->SetActive(i < static_cast<int>(met.size()));
        if (i >= static_cast<int>(met.size())) continue;
        recentIds_.push_back(met[i].first);
        SetText(*row, "label", met[i].second);
    }
    line += fmt::format(", {}", searching                                         ? "searching"
                                : lobby.GetState() == PartyLobby::State::Starting ? "starting"
                                                                                  : "waiting");
    // Redraw may run often with the same outcome, so a line is printed only when it differs from
    // the last one. Outside a party and not searching it reads "party: lobby, waiting".
    if (line != said_) {
        said_ = line;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

// While the members of a regrouped party come back from their match, the host's find button waits, greyed,
// counting the seconds down; then it is the find button again.
void PartyLobbyPopup::ShowPlayAgainWait() {
    const int left = links && links->lobby ? links->lobby->PlayAgainWaitLeft() : 0;
    // Zero and below become -1, the value playAgainShown_ starts with. So nothing is written while
    // no wait runs, each new second rewrites the text once, and the step from 1 to 0 puts the
    // normal label back once.
    const int shown = left > 0 ? left : -1;
    if (shown == playAgainShown_ || !btnFind) return;
    playAgainShown_ = shown;
    if (txtFind)
        txtFind->SetText(left > 0 ? fmt::format("Waiting {}s", left)
                                  : Word(Base::EnumToString(ELZel::FB_FINDMATCH_FINDBTN_FIND)));
    SetUsable(*btnFind, left <= 0, true);
}

// Missing services, texts or key all give an empty string, so callers can show the result without
// a test.
std::string PartyLobbyPopup::Word(std::string_view key) const {
    const LocalizationMgr* texts = services ? services->Texts() : nullptr;
    return texts ? texts->Text(key).value_or(std::string()) : std::string();
}

void PartyLobbyPopup::OnUpdate() {
    PopupBase::OnUpdate();
    // Called ahead of the returns below, since this countdown does not depend on a search being
    // under way.
    ShowPlayAgainWait();
    if (!links || !links->lobby || !links->now) return;
    // Read before Update so that the change from blocked to free can be seen; the redraw then
    // happens once at that change and not in every frame.
    const bool blocked = links->lobby->ReadyBlocked();
    links->lobby->Update(links->now());
    // The ready button comes back once its pause after a cancelled search is over.
    if (blocked && !links->lobby->ReadyBlocked()) Redraw();
    // The state is asked after Update, which may have ended the search; the tip and the time below
    // belong to a running search only.
    if (links->lobby->GetState() != PartyLobby::State::Searching) return;
    if (links->tip && txtWaitTip && links->now() >= nextTipAt_) {
        // A tip set at 100 may be replaced from 115 on. An empty tip hides its box and is asked
        // for again after the same pause.
        nextTipAt_ = links->now() + kTipSeconds;
        txtWaitTip->SetText(links->tip());
        if (waitTip) waitTip->SetActive(!txtWaitTip->text.empty());
    }
    if (!txtWaitTime) return;
    // Whole seconds, never below zero even if the clock steps back: 75.8 seconds become 75 and
    // show as 1:15.
    const int waited = static_cast<int>(std::floor(std::max(0.0, links->now() - links->lobby->SearchStartedAt())));
    // The text is written only when the second changes, not in every frame.
    if (waited == waitedShown_) return;
    waitedShown_ = waited;
    txtWaitTime->SetText(fmt::format("{}:{:02}", waited / 60, waited % 60));
}

void PartyLobbyPopup::OnClickInvite() {
    if (!links || !links->lobby || !ifPlayerId) return;
    // The id goes to the lobby as typed, and the field is emptied whatever comes of the
    // invitation.
    links->lobby->Invite(ifPlayerId->Text());
    ifPlayerId->SetTextWithoutNotify("");
}

void PartyLobbyPopup::InviteRecent(int index) {
    // The three row handlers pass fixed indices, while fewer players may have been listed at the
    // last Redraw; an index past the end does nothing.
    if (!links || !links->lobby || index >= static_cast<int>(recentIds_.size())) return;
    links->lobby->Invite(recentIds_[index]);
}

void PartyLobbyPopup::InvitePlace() {
    if (!links || !links->lobby) return;
    // A ready player is turned away here, before the friends popup can open.
    if (links->lobby->IsReady()) return links->lobby->RefuseWhileReady();
    if (links->inviteFriends) links->inviteFriends();
}

void PartyLobbyPopup::KickSlot(int slot) {
    if (!links || !links->lobby || slotIds_[slot].empty()) return;
    links->lobby->Kick(slotIds_[slot]);
}

// While a play-again wait runs, DeadlineStops is not asked and the press goes on to SetReady.
// Without a wait, a true DeadlineStops ends the press here.
void PartyLobbyPopup::OnClickReady() {
    if (!links || !links->lobby) return;
    PartyLobby& lobby = *links->lobby;
    // The play-again wait speaks first, then the deadlines.
    if (lobby.PlayAgainWaitLeft() <= 0 && lobby.DeadlineStops()) return;
    lobby.SetReady(!lobby.IsReady());
}

void PartyLobbyPopup::OnClickFind() {
    if (!links || !links->lobby) return;
    // No waited time equals -1, so the first update of the new search writes its time even if the
    // last search stopped at the same second.
    waitedShown_ = -1;
    if (txtWaitTime) txtWaitTime->SetText("0:00");
    links->lobby->FindBattle(links->now ? links->now() : 0.0);
}

void PartyLobbyPopup::OnClickChat() {
    if (links && links->openChat) links->openChat();
}

void PartyLobbyPopup::OnClickShareRoom() {
    if (!links || !links->shareActions || !links->makeShareToast || !btnShareRoom) return;
    // The bubble is made at the first press and reused by later ones.
    if (!shareToast_) shareToast_ = Engine::Ref<ShareToastView>(links->makeShareToast(Owner()).Get<ShareToastView>());
    if (!shareToast_) return;
    // Under the button, its arrow pointing up at it.
    const Engine::UiNode* at = posToast ? posToast.Get() : btnShareRoom->Get<Engine::UiNode>();
    // The actions are asked for at each press, so the rows match the moment. The bubble stands at
    // posToast if the layout has one, else at the button's own node.
    shareToast_->SetupToast(links->shareActions(), at ? at->WorldPosition() : glm::vec2(0.0f), Toast_Position::TOP);
    std::printf("party: share offered\n");
    std::fflush(stdout);
}

void PartyLobbyPopup::OnClickCancel() {
    if (links && links->lobby) links->lobby->CancelFindBattle();
}

}  // namespace Game
