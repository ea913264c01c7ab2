// The custom battle's lobby (layout custom_battle): the blue side's three places on the left, the red side's on
// the right, the arena between them. A place shows a player (hero portrait in its rarity frame, name, hero, the
// host's crown, the ready mark, and for the player's own side the two skills), a bot, or an empty place that
// invites. The player's own place carries the change-side button and opens the hero choice; the host gets the arena
// chooser, the bots and the share of the room into a chat channel. A tap on a place offers, in the action bubble
// beside it, what may be done there: a player's profile and, for the host, the player's kick; the host's kick of a
// bot; an empty place opens the invitation of friends and recent players. While the player is ready, a tap on a
// place is refused with the ready notice. The room's name is shown for the host to share; another custom battle is
// joined by its room's name. Below: a player id to invite, and the host's start or a member's ready.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "client/party/lobby/party_lobby_popup.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_text_field.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

// What one place of a side holds: the side's players in the order the party lists them, then its bots, then
// empty places.
struct CustomSeat {
    enum class Kind { Empty, Bot, Player };
    Kind kind = Kind::Empty;
    std::string playerId;
};
using CustomSide = std::array<CustomSeat, CustomModePartyController::MAX_PLAYER_PER_TEAM>;
CustomSide SeatsOf(const CustomModePartyController& party, Lockstep::TeamId side);

// The colours of a place's name: the player's own, a mate's, an opponent's.
inline const glm::vec4 kColourNameMainPlayer{10.0f / 255.0f, 1.0f, 0.0f, 1.0f};
inline const glm::vec4 kColourNameMyTeam{0.0f, 222.0f / 255.0f, 1.0f, 1.0f};
inline const glm::vec4 kColourNameEnemy{232.0f / 255.0f, 77.0f / 255.0f, 67.0f / 255.0f, 1.0f};

// One place of the lobby, over its object's parts: "info" (portrait, frame, name, hero, crown, ready, skills),
// "bot", "invite", "btnChangeTeam" and "btnKick".
class CustomBattleHeroItemView {
public:
    CustomBattleHeroItemView(Engine::Object* root, Lockstep::TeamId team, int32_t index)
        : root_(root), slotTeam_(team), slotIndex_(index) {}

    // A player: mine (the change-side button), a mate (skills shown) or an opponent (skills hidden).
    void SetData(const PartyMember& player, const LobbyHero& hero, bool isMine, bool mate, bool host, bool ready,
                 const std::array<std::string, 2>& skillSprites);
    void SetBot();
    void DisposeItem();

    Lockstep::TeamId SlotTeam() const { return slotTeam_; }
    int32_t SlotIndex() const { return slotIndex_; }
    bool IsEmpty() const { return isEmpty_; }
    bool IsBot() const { return isBot_; }
    bool IsMine() const { return isMine_; }
    const std::string& PlayerId() const { return playerId_; }

private:
    Engine::Object* root_;
    Lockstep::TeamId slotTeam_;
    int32_t slotIndex_;
    bool isEmpty_ = true, isBot_ = false, isMine_ = false;
    std::string playerId_;
};

class CustomBattleScreen : public PopupBase {
public:
    static constexpr const char* kPopupName = "custom_battle";
    CustomBattleScreen() { isFullScreen = true; }

    const PartyLobbyLinks* links = nullptr;
    // Opens the arena chooser over the lobby, and the search of another room by its name.
    std::function<void()> chooseArena;
    std::function<void()> findRoom;
    // Opens the choice of the player's own hero.
    std::function<void()> chooseHero;
    // Opens the invitation of friends and recent players, and another player's profile.
    std::function<void()> inviteFriends;
    std::function<void(const std::string& playerId)> openProfile;

    void OnShowPopup() override;
    void ClosePopup() override;
    // Draws the party as it stands, and says so on standard output.
    void Redraw();

    void OnClickClose() { ClosePopup(); }
    void OnClickInvite();
    void OnClickChangeTeam();
    void OnClickAddBots();
    void OnClickChangeArena();
    void OnClickHero() {
        if (chooseHero) chooseHero();
    }
    void OnClickFindRoom() {
        if (findRoom) findRoom();
    }
    void OnClickFind();
    void OnClickReady();
    void OnClickShareRoom();
    // A tap on a place: the bubble of what may be done with it, or the invitation on an empty place.
    void OnClickPlayerItem(Lockstep::TeamId team, int32_t index);
    void OnClickSlotBlue0() { OnClickPlayerItem(Lockstep::TeamId::BLUE, 0); }
    void OnClickSlotBlue1() { OnClickPlayerItem(Lockstep::TeamId::BLUE, 1); }
    void OnClickSlotBlue2() { OnClickPlayerItem(Lockstep::TeamId::BLUE, 2); }
    void OnClickSlotRed0() { OnClickPlayerItem(Lockstep::TeamId::RED, 0); }
    void OnClickSlotRed1() { OnClickPlayerItem(Lockstep::TeamId::RED, 1); }
    void OnClickSlotRed2() { OnClickPlayerItem(Lockstep::TeamId::RED, 2); }

    const CustomBattleHeroItemView& Slot(Lockstep::TeamId team, int32_t index) const {
        return (team == Lockstep::TeamId::BLUE ? blue_ : red_).at(static_cast<std::size_t>(index));
    }

private:
    CustomModePartyController* Party() const;
    void Bind();
    // The action bubble, made at its first use; none without its layout.
    ShareToastView* Toast();
    void ShowToast(const std::vector<ShareToastView::Action>& actions, const Engine::Object& beside,
                   Toast_Position facing);

    Engine::Ref<Engine::UiText> txtTitle;
    Engine::Ref<Engine::Object> blueSlots;
    Engine::Ref<Engine::Object> redSlots;
    Engine::Ref<Engine::UiText> txtArena;
    Engine::Ref<Engine::UiText> txtArenaName;
    Engine::Ref<Engine::UiText> txtRoom;
    Engine::Ref<Engine::Object> btnChangeArena;
    Engine::Ref<Engine::Object> btnAddBots;
    Engine::Ref<Engine::Object> btnFind;
    Engine::Ref<Engine::Object> btnReady;
    Engine::Ref<Engine::UiText> txtReady;
    Engine::Ref<Engine::Object> objVsLine;
    Engine::Ref<Engine::Object> objStarting;
    Engine::Ref<Engine::UiTextField> ifPlayerId;
    Engine::Ref<Engine::Object> btnShareRoom;
    Engine::Ref<Engine::UiNode> posShareToast;
    ENGINE_FIELDS(CustomBattleScreen, txtTitle, blueSlots, redSlots, txtArena, txtArenaName, txtRoom, btnChangeArena,
                  btnAddBots, btnFind, btnReady, txtReady, objVsLine, objStarting, ifPlayerId, btnShareRoom,
                  posShareToast)
    ENGINE_HANDLERS(CustomBattleScreen, OnClickClose, OnClickInvite, OnClickChangeTeam, OnClickAddBots,
                    OnClickChangeArena, OnClickFindRoom, OnClickHero, OnClickFind, OnClickReady, OnClickShareRoom,
                    OnClickSlotBlue0, OnClickSlotBlue1, OnClickSlotBlue2, OnClickSlotRed0, OnClickSlotRed1,
                    OnClickSlotRed2)

    std::vector<CustomBattleHeroItemView> blue_, red_;
    std::string said_;
    Engine::Ref<ShareToastView> toast_;
};

}  // namespace Game
