// The party's lobby over the home screen (layout party_lobby): a slot a place of the party, each with the
// member's portrait, name and hero, the host's crown and a ready mark, an empty place offering an invitation;
// a player id to invite, and the recent players met in matches; the pick panels of the local player's hero,
// skills and skin; the host's find battle, a member's ready, and leave. Under the mode's name its sub-mode (solo
// or team); beside the close button the chat and, for the host of a team mode, the share of the party into a
// chat channel, whose ways show in the action bubble. While the party searches, the empty
// places look for players, and the wait panel stands over the picks with the players found out of the room's
// size, the time waited and the cancel.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "client/home/home.h"
#include "client/party/lobby/party_lobby.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class FBHeroManager;
struct LobbyPickLinks;

// Dresses a model widget as the hero in that skin, standing idle; the animator it answers drives the model and must
// live as long as it. A hero without a model leaves the widget without a mesh.
using DressHero =
    std::function<std::unique_ptr<Engine::Animator>(Engine::UiModel& model, int32_t heroType, int32_t skinId)>;

// What the lobby shows of a hero: its name, portrait sprite and rarity frame sprite.
struct LobbyHero {
    std::string name;
    std::string portrait;
    std::string frame;
};

struct PartyLobbyLinks {
    PartyLobby* lobby = nullptr;
    std::function<LobbyHero(int32_t heroType)> hero;
    // The players met in the last matches, newest first: id and name.
    std::function<std::vector<std::pair<std::string, std::string>>()> recentPlayers;
    // Seconds of the wall clock.
    std::function<double()> now;
    std::function<std::string(Lockstep::InGameMode)> modeName;
    // A skill's icon sprite, and an arena's name (by its number).
    std::function<std::string(int32_t skillType)> skillIcon;
    std::function<std::string(int32_t mapId)> arenaName;
    // A text of the game's tables by its key.
    std::function<std::string(ELZel)> text;
    // The heroes of the places; none: the places show the heroes' portraits.
    DressHero dressHero;
    // The pick panels' links; without them the panels stay empty.
    const LobbyPickLinks* picks = nullptr;
    // A tip for the wait of a search; empty when the game has none.
    std::function<std::string()> tip;
    // The sub-mode line of an in-game mode: solo or team.
    std::function<std::string(Lockstep::InGameMode)> subModeName;
    // Opens the chat; none: the lobby shows no chat button.
    std::function<void()> openChat;
    // The ways the host may share the party, rows of the action bubble; none: no share button.
    std::function<std::vector<ShareToastView::Action>()> shareActions;
    // Makes the action bubble's layout below `parent`.
    std::function<Engine::Object&(Engine::Object& parent)> makeShareToast;
    // Opens the invite-a-friend popup; none: an empty place's invite does nothing.
    std::function<void()> inviteFriends;
};

class PartyLobbyPopup : public PopupBase {
public:
    static constexpr const char* kPopupName = "party_lobby";
    static constexpr int kSlots = 3;
    static constexpr int kRecent = 3;
    // A tip stays at least this long while the party searches.
    static constexpr double kTipSeconds = 15.0;
    PartyLobbyPopup() { isFullScreen = false; }

    const PartyLobbyLinks* links = nullptr;

    void OnShowPopup() override;
    void ClosePopup() override;
    // Draws the party as the lobby holds it, and says so on standard output.
    void Redraw();

    void OnClickClose() { ClosePopup(); }
    void OnClickInvite();
    void OnClickRecent0() { InviteRecent(0); }
    void OnClickRecent1() { InviteRecent(1); }
    void OnClickRecent2() { InviteRecent(2); }
    void OnClickReady();
    void OnClickFind();
    void OnClickCancel();
    // An empty place's "+": the friends to invite, refused while the player is ready.
    void OnClickInvitePlace0() { InvitePlace(); }
    void OnClickInvitePlace1() { InvitePlace(); }
    void OnClickInvitePlace2() { InvitePlace(); }
    void OnClickKick1() { KickSlot(1); }
    void OnClickKick2() { KickSlot(2); }
    void OnClickChat();
    void OnClickShareRoom();

    FBHeroManager* Picks() const { return picks_; }

    // The hero model a place shows; null before the place first showed one.
    const Engine::UiModel* SlotModel(int slot) const { return models_[slot].model; }

    // The model of a place: the player's own hero stands larger than the others'.
    static constexpr float kModelViewHeight = 3.6f;
    static constexpr float kLocalModelScale = 1.3f;
    static constexpr float kOtherModelScale = 0.9f;

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    struct ShownModel {
        Engine::UiModel* model = nullptr;
        std::unique_ptr<Engine::Animator> animator;
        int32_t hero = -1;
        int32_t skin = -1;
    };
    void ShowModel(int slot, Engine::Object& root, const PartyMember& member, bool local);

    void InviteRecent(int index);
    void InvitePlace();
    void KickSlot(int slot);
    void DrawSlot(int slot, const PartyMember* member, bool host, bool ready, bool local);
    void ShowPlayAgainWait();
    // A text of the game's tables by its key's name, in the language of the moment.
    std::string Word(std::string_view key) const;

    Engine::Ref<Engine::UiText> txtTitle;
    Engine::Ref<Engine::Object> slots;
    Engine::Ref<Engine::UiTextField> ifPlayerId;
    Engine::Ref<Engine::Object> recent;
    Engine::Ref<Engine::Object> btnReady;
    Engine::Ref<Engine::UiText> txtReady;
    Engine::Ref<Engine::Object> btnFind;
    Engine::Ref<Engine::UiText> txtFind;
    Engine::Ref<Engine::Object> findWait;
    Engine::Ref<Engine::UiText> txtWaitTime;
    Engine::Ref<Engine::UiText> txtWaitHint;
    Engine::Ref<Engine::Object> btnCancel;
    Engine::Ref<Engine::Object> invite;
    Engine::Ref<Engine::Object> picks;
    Engine::Ref<Engine::UiText> txtFoundCount;
    Engine::Ref<Engine::Object> waitTip;
    Engine::Ref<Engine::UiText> txtWaitTip;
    Engine::Ref<Engine::UiText> txtSubMode;
    Engine::Ref<Engine::Object> btnChat;
    Engine::Ref<Engine::Object> btnShareRoom;
    Engine::Ref<Engine::UiNode> posToast;
    ENGINE_FIELDS(PartyLobbyPopup, txtTitle, slots, ifPlayerId, recent, btnReady, txtReady, btnFind, txtFind, findWait,
                  txtWaitTime, txtWaitHint, btnCancel, invite, picks, txtFoundCount, waitTip, txtWaitTip, txtSubMode,
                  btnChat, btnShareRoom, posToast)
    ENGINE_HANDLERS(PartyLobbyPopup, OnClickClose, OnClickInvite, OnClickRecent0, OnClickRecent1, OnClickRecent2,
                    OnClickInvitePlace0, OnClickInvitePlace1, OnClickInvitePlace2, OnClickReady, OnClickFind,
                    OnClickCancel, OnClickKick1, OnClickKick2, OnClickChat, OnClickShareRoom)

    std::vector<std::string> slotIds_ = std::vector<std::string>(kSlots);
    std::array<ShownModel, kSlots> models_;
    // The colour each place's name has in the layout, taken at its first member.
    std::array<std::optional<glm::vec4>, kSlots> plainNameColours_;
    std::vector<std::string> recentIds_;
    std::string said_;
    int waitedShown_ = -1;
    FBHeroManager* picks_ = nullptr;
    // When the tip may change; negative: at the next search.
    double nextTipAt_ = -1;
    // The party whose picks the panels show.
    std::string picksOf_;
    // The play-again wait the find button shows, in seconds; -1 when it shows none.
    int playAgainShown_ = -1;
    // The action bubble of the share, made at the first share.
    Engine::Ref<ShareToastView> shareToast_;
};

}  // namespace Game
