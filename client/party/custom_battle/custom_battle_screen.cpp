/*
 * Draws the custom battle's lobby from the party and turns taps into requests on the lobby. Redraw
 * reads the party into the places: SeatsOf lays out each side, and the views keep what they last
 * showed. OnClickPlayerItem decides from those views, so a tap answers what was last drawn, not
 * what the party may hold by then. The click handlers do not redraw by themselves, so Redraw has
 * to be called once the party has changed.
 */
#include "client/party/custom_battle/custom_battle_screen.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "platform/base/enum_names.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"

namespace Game {

namespace {

using Lockstep::TeamId;

// A path that leads to nothing, or to an object without a text, is passed over, so a layout may
// leave parts out.
void SetText(Engine::Object& parent, const std::string& path, const std::string& text) {
    if (Engine::Object* o = parent.Find(path))
        if (auto* t = o->Get<Engine::UiText>()) t->SetText(text);
}

void Show(Engine::Object& parent, const std::string& path, bool shown) {
    if (Engine::Object* o = parent.Find(path)) o->SetActive(shown);
}

// An empty name leaves the image as it is.
void SetSprite(Engine::Object& parent, const std::string& path, const std::string& sprite) {
    if (sprite.empty()) return;
    if (Engine::Object* o = parent.Find(path))
        if (auto* image = o->Get<Engine::UiImage>()) image->SetSprite(sprite);
}

}  // namespace

// Players are seated first, so a bot's place depends on how many players the side has: one player
// and two bots give player, bot, bot. Whatever goes past the last place is dropped instead of
// being written outside the array.
CustomSide SeatsOf(const CustomModePartyController& party, TeamId side) {
    CustomSide seats;
    std::size_t at = 0;
    for (const std::string& id : party.GetTeamPlayers(side))
        if (at < seats.size()) seats[at++] = {CustomSeat::Kind::Player, id};
    for (int32_t bot = 0; bot < party.GetTeamBotCount(side) && at < seats.size(); ++bot)
        seats[at++] = {CustomSeat::Kind::Bot, {}};
    return seats;
}

// ---- CustomBattleHeroItemView

void CustomBattleHeroItemView::SetData(const PartyMember& player, const LobbyHero& hero, bool isMine, bool mate,
                                       bool host, bool ready, const std::array<std::string, 2>& skillSprites) {
    isEmpty_ = false;
    isBot_ = false;
    isMine_ = isMine;
    playerId_ = player.id;
    // What the place holds is recorded above even with no object to draw on, because taps are
    // decided by it.
    if (!root_) return;
    Show(*root_, "invite", false);
    Show(*root_, "bot", false);
    Show(*root_, "info", true);
    SetText(*root_, "info/name", player.displayName);
    // isMine is tested first, so the own name keeps its colour although it stands on the own side
    // too.
    if (Engine::Object* o = root_->Find("info/name"))
        if (auto* t = o->Get<Engine::UiText>())
            t->SetColor(isMine ? kColourNameMainPlayer : mate ? kColourNameMyTeam : kColourNameEnemy);
    SetText(*root_, "info/hero", hero.name);
    SetSprite(*root_, "info/frame", hero.frame);
    SetSprite(*root_, "info/portrait", hero.portrait);
    Show(*root_, "info/crown", host);
    Show(*root_, "info/ready", ready);
    // Only the player's own side sees which skills a player took.
    Show(*root_, "info/skills", mate);
    SetSprite(*root_, "info/skills/skill1", skillSprites[0]);
    SetSprite(*root_, "info/skills/skill2", skillSprites[1]);
    // The own place changes side and hero, except while ready.
    Show(*root_, "btnChangeTeam", isMine && !ready);
    Show(*root_, "info/btnHero", isMine && !ready);
}

// Hides the parts of the other two states, as one object serves all three in turn, and clears the
// id so that no earlier player stays tied to the place.
void CustomBattleHeroItemView::SetBot() {
    isEmpty_ = false;
    isBot_ = true;
    isMine_ = false;
    playerId_.clear();
    if (!root_) return;
    Show(*root_, "invite", false);
    Show(*root_, "info", false);
    Show(*root_, "bot", true);
    Show(*root_, "btnChangeTeam", false);
}

// Brings the place back to the state the constructor gives it and shows the invitation.
void CustomBattleHeroItemView::DisposeItem() {
    isEmpty_ = true;
    isBot_ = false;
    isMine_ = false;
    playerId_.clear();
    if (!root_) return;
    Show(*root_, "info", false);
    Show(*root_, "bot", false);
    Show(*root_, "btnChangeTeam", false);
    Show(*root_, "invite", true);
}

// ---- CustomBattleScreen

CustomModePartyController* CustomBattleScreen::Party() const {
    // Null also when the lobby's party is of another kind, since the cast checks the type.
    if (!links || !links->lobby) return nullptr;
    return dynamic_cast<CustomModePartyController*>(links->lobby->Party());
}

// Makes the views once; a filled blue list marks it as done. View i stands for the child "slot"
// plus i, and a missing side or child gives a view that keeps its state but draws nothing.
void CustomBattleScreen::Bind() {
    if (!blue_.empty()) return;
    for (int32_t i = 0; i < CustomModePartyController::MAX_PLAYER_PER_TEAM; ++i) {
        const std::string name = fmt::format("slot{}", i);
        blue_.emplace_back(blueSlots ? blueSlots->Find(name) : nullptr, TeamId::BLUE, i);
        red_.emplace_back(redSlots ? redSlots->Find(name) : nullptr, TeamId::RED, i);
    }
}

void CustomBattleScreen::OnShowPopup() {
    PopupBase::OnShowPopup();
    Bind();
    if (ifPlayerId) ifPlayerId->SetTextWithoutNotify("");
    // Forgetting the last line makes Redraw print the party at every show, even an unchanged one.
    said_.clear();
    Redraw();
}

void CustomBattleScreen::ClosePopup() {
    if (links && links->lobby) links->lobby->LeaveUnlessStarting();
    PopupBase::ClosePopup();
}

void CustomBattleScreen::Redraw() {
    // Redraw is public and may run before the first show; without the views, the indexing below
    // would reach into empty lists.
    Bind();
    CustomModePartyController* party = Party();
    // Without a custom party the last drawing stays as it was.
    if (!party || !links || !links->lobby) return;
    PartyLobby& lobby = *links->lobby;
    const auto text = [this](ELZel key) { return links->text ? links->text(key) : std::string(); };
    const bool starting =
        lobby.GetState() == PartyLobby::State::Searching || lobby.GetState() == PartyLobby::State::Starting;
    if (txtTitle) txtTitle->SetText(text(starting ? ELZel::FB_CUSTOM_STARTING : ELZel::FB_CUSTOM_TITLE));

    const PartyMember* me = party->LocalMember() ? &*party->LocalMember() : nullptr;
    const TeamId mine = party->LocalTeam();
    const bool host = lobby.IsHost();
    const auto& ready = party->GetReadyPlayers();
    // Built along with the places. A host Ann with hero HERO and a bot on blue, and nobody on red,
    // in arena 2, gives "party: custom blue Ann:HERO:host,bot,- red -,-,-, arena 2, waiting".
    std::string line = "party: custom";
    for (const TeamId side : {TeamId::BLUE, TeamId::RED}) {
        std::vector<CustomBattleHeroItemView>& views = side == TeamId::BLUE ? blue_ : red_;
        const CustomSide seats = SeatsOf(*party, side);
        line += side == TeamId::BLUE ? " blue" : " red";
        for (std::size_t i = 0; i < seats.size(); ++i) {
            // Both the seats and the views number MAX_PLAYER_PER_TEAM, so i fits either.
            CustomBattleHeroItemView& view = views[i];
            const CustomSeat& seat = seats[i];
            const char* sep = i == 0 ? " " : ",";
            if (seat.kind == CustomSeat::Kind::Empty) {
                view.DisposeItem();
                line += fmt::format("{}-", sep);
                continue;
            }
            if (seat.kind == CustomSeat::Kind::Bot) {
                view.SetBot();
                line += fmt::format("{}bot", sep);
                continue;
            }
            // The own member is kept apart from the others, so it is matched by id before the rest
            // are looked up.
            const bool isMine = me && seat.playerId == me->id;
            const PartyMember* member = isMine ? me : nullptr;
            if (!isMine)
                if (auto it = party->GetOtherPlayers().find(seat.playerId); it != party->GetOtherPlayers().end())
                    member = &it->second;
            // A side can list an id whose member is not found; its place is drawn empty, answers
            // taps as an empty one, and is left out of the printed line.
            if (!member) {
                view.DisposeItem();
                continue;
            }
            const bool isHost = party->CheckIsHost(member->id);
            // The own readiness comes from the lobby, the others' from the party's list.
            const bool isReady =
                isMine ? lobby.IsReady() : std::find(ready.begin(), ready.end(), member->id) != ready.end();
            const LobbyHero hero = links->hero ? links->hero(static_cast<int32_t>(member->heroUsing)) : LobbyHero{};
            std::array<std::string, 2> skills;
            if (links->skillIcon) {
                skills[0] = links->skillIcon(static_cast<int32_t>(member->skillOne));
                skills[1] = links->skillIcon(static_cast<int32_t>(member->skillTwo));
            }
            // A host is passed as not ready, so the crown and the ready mark never show together.
            view.SetData(*member, hero, isMine, side == mine, isHost, isReady && !isHost, skills);
            line += fmt::format("{}{}:{}{}{}", sep, member->displayName, Base::EnumToString(member->heroUsing),
                                isHost ? ":host" : "", isReady && !isHost ? ":ready" : "");
        }
    }
    // The places take no taps once the match starts.
    for (Engine::Object* side : {blueSlots.Get(), redSlots.Get()})
        if (side) {
            // Set on the whole side, it covers all its places at once. It is written at every
            // redraw, so taps come back when a search ends without a match.
            Engine::UiGroup* group = side->Get<Engine::UiGroup>();
            (group ? *group : side->Add<Engine::UiGroup>()).interactable = !starting;
        }
    // Actions offered before the start no longer apply. toast_ is read directly, because Toast()
    // would make a bubble just to hide it.
    if (starting && toast_) toast_->HideToast();

    const int32_t arena = party->GetMapId();
    if (txtArena) txtArena->SetText(fmt::format("{} {}", text(ELZel::FB_CUSTOM_ARENA), arena));
    if (txtArenaName) txtArenaName->SetText(links->arenaName ? links->arenaName(arena) : std::string());
    line += fmt::format(", arena {}", arena);
    if (txtRoom) txtRoom->SetText(fmt::format("{} {}", text(ELZel::BTN_TAB_ROOM), party->PartyId()));
    // The host's controls.
    if (btnChangeArena) btnChangeArena->SetActive(host && !starting);
    if (btnAddBots) btnAddBots->SetActive(host && !starting && !party->IsFull());
    // Only the host shares the room, and not once it starts.
    if (btnShareRoom) btnShareRoom->SetActive(links->shareActions && host && !starting);
    // The host finds the battle and a member says ready: at most one of these two buttons shows,
    // and neither once it starts.
    if (btnFind) btnFind->SetActive(host && !starting);
    if (btnReady) btnReady->SetActive(!host && !starting);
    // A ready member's button takes the readiness back.
    if (txtReady) txtReady->SetText(text(lobby.IsReady() ? ELZel::FB_FINDBTN_CANCEL : ELZel::FB_FINDBTN_READY));
    if (objVsLine) objVsLine->SetActive(!starting);
    if (objStarting) objStarting->SetActive(starting);
    line += starting ? ", starting" : ", waiting";
    // Repeated redraws of an unchanged party print nothing; the flush lets a reader of the output
    // see a change at once.
    if (line != said_) {
        said_ = line;
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

// The field is cleared once its text is handed over, whatever becomes of the invitation; an empty
// text is passed on as it is.
void CustomBattleScreen::OnClickInvite() {
    if (!links || !links->lobby || !ifPlayerId) return;
    links->lobby->Invite(ifPlayerId->Text());
    ifPlayerId->SetTextWithoutNotify("");
}

// Readiness and free places are checked in CustomPartyRequests::ChangeTeam, not here.
void CustomBattleScreen::OnClickChangeTeam() {
    if (CustomPartyRequests* custom = links && links->lobby ? links->lobby->Custom() : nullptr) custom->ChangeTeam();
}

void CustomBattleScreen::OnClickAddBots() {
    // The button may have been drawn before the role changed, so the role is asked again at the
    // tap.
    if (!links || !links->lobby || !links->lobby->IsHost()) return;
    if (CustomPartyRequests* custom = links->lobby->Custom()) custom->FillPartyWithBots();
}

void CustomBattleScreen::OnClickChangeArena() {
    if (links && links->lobby && links->lobby->IsHost() && chooseArena) chooseArena();
}

void CustomBattleScreen::OnClickFind() {
    // The search is given the time from the links' clock; with no clock, none begins.
    if (links && links->lobby && links->now) links->lobby->FindBattle(links->now());
}

// Sends the opposite of the lobby's state at the moment of the tap, which is why the button reads
// cancel while the player is ready.
void CustomBattleScreen::OnClickReady() {
    if (links && links->lobby) links->lobby->SetReady(!links->lobby->IsReady());
}

// Tries again at each call as long as there is no bubble; once made, the same one serves the
// places and the share button.
ShareToastView* CustomBattleScreen::Toast() {
    if (!toast_ && links && links->makeShareToast)
        toast_ = Engine::Ref<ShareToastView>(links->makeShareToast(Owner()).Get<ShareToastView>());
    return toast_.Get();
}

void CustomBattleScreen::ShowToast(const std::vector<ShareToastView::Action>& actions, const Engine::Object& beside,
                                   Toast_Position facing) {
    ShareToastView* toast = Toast();
    const Engine::UiNode* at = beside.Get<Engine::UiNode>();
    // The position is read at each tap. An object without a UiNode has none to give, so no bubble
    // is set up.
    if (toast && at) toast->SetupToast(actions, at->WorldPosition(), facing);
}

void CustomBattleScreen::OnClickShareRoom() {
    if (!links || !links->shareActions || !links->lobby || !links->lobby->IsHost() || !btnShareRoom) return;
    // The button stands in where the layout has no marker, which is why the check above asks for
    // it.
    const Engine::Object& at = posShareToast ? posShareToast->Owner() : *btnShareRoom;
    ShowToast(links->shareActions(), at, Toast_Position::TOP);
    std::printf("party: share offered\n");
    std::fflush(stdout);
}

// The order of the checks matters: the own place stays silent even while ready, and a ready player
// is refused before an empty place can open the invitation. Only then does a bot or another player
// get a bubble.
void CustomBattleScreen::OnClickPlayerItem(TeamId team, int32_t index) {
    // Slot() throws for an index outside the list, or for any index before Bind has run.
    if (!links || !links->lobby || index < 0 || index >= CustomModePartyController::MAX_PLAYER_PER_TEAM) return;
    Bind();
    PartyLobby& lobby = *links->lobby;
    const CustomBattleHeroItemView& view = Slot(team, index);
    if (view.IsMine()) return;
    // Ready, the player has said it keeps the lobby as it is.
    if (lobby.IsReady()) return lobby.RefuseWhileReady();
    if (view.IsEmpty()) {
        if (inviteFriends) inviteFriends();
        return;
    }
    const auto action = [this](ELZel key, std::function<void()> run) {
        ShareToastView::Action made;
        made.text = links->text ? links->text(key) : std::string();
        made.run = std::move(run);
        return made;
    };
    std::vector<ShareToastView::Action> actions;
    if (view.IsBot()) {
        // Only the host removes a bot; a member's tap on one offers nothing.
        if (!lobby.IsHost()) return;
        // Team and index are copied into the action, since it runs when the bubble is tapped, long
        // after this call. The lobby is read from the links again at that time.
        actions.push_back(action(ELZel::FB_CUSTOM_VIEW_KICK, [this, team, index] {
            if (CustomPartyRequests* custom = links->lobby->Custom()) custom->KickBot(team, index, true);
        }));
    } else {
        // A copy, because a redraw may give the view another player while the bubble is open; the
        // action must still mean the one tapped.
        const std::string id = view.PlayerId();
        actions.push_back(action(ELZel::FB_CUSTOM_VIEW_PROFILE, [this, id] {
            if (openProfile) openProfile(id);
        }));
        if (lobby.IsHost())
            actions.push_back(action(ELZel::FB_CUSTOM_VIEW_KICK, [this, id] { links->lobby->Kick(id); }));
    }
    const Engine::Object* side = team == TeamId::BLUE ? blueSlots.Get() : redSlots.Get();
    // The view does not give out its object, so it is found again by the name Bind used.
    const Engine::Object* root = side ? side->Find(fmt::format("slot{}", index)) : nullptr;
    if (!root) return;
    // The bubble stands toward the arena, beside the place.
    const bool blue = team == TeamId::BLUE;
    // A layout without the marker has the bubble at the place itself.
    const Engine::Object* at = root->Find(blue ? "toastRight" : "toastLeft");
    ShowToast(actions, at ? *at : *root, blue ? Toast_Position::LEFT : Toast_Position::RIGHT);
}

}  // namespace Game
