// The custom battle's lobby (layout custom_battle): the blue side's three places on the left, the red side's on
// the right, the arena between them. A place shows a player (hero portrait in its rarity frame, name, hero, the
// host's crown, the ready mark, and for the player's own side the two skills), a bot, or an empty place that
// invites. The player's own place carries the change-side button and opens the hero choice; the host gets the arena
// chooser, the bots and a kick on each bot and member. The room's name is shown for the host to share; another custom
// battle is joined by its room's name. Below: a player id to invite, and the host's start or a member's ready.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "client/social/party/party_lobby_popup.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/controls/ui_text_field.h"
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
    // The host may remove what the place holds.
    void SetKickable(bool kickable);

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
    void OnClickKickBlue0() { Kick(Lockstep::TeamId::BLUE, 0); }
    void OnClickKickBlue1() { Kick(Lockstep::TeamId::BLUE, 1); }
    void OnClickKickBlue2() { Kick(Lockstep::TeamId::BLUE, 2); }
    void OnClickKickRed0() { Kick(Lockstep::TeamId::RED, 0); }
    void OnClickKickRed1() { Kick(Lockstep::TeamId::RED, 1); }
    void OnClickKickRed2() { Kick(Lockstep::TeamId::RED, 2); }

    const CustomBattleHeroItemView& Slot(Lockstep::TeamId team, int32_t index) const {
        return (team == Lockstep::TeamId::BLUE ? blue_ : red_).at(static_cast<std::size_t>(index));
    }

private:
    CustomModePartyController* Party() const;
    void Kick(Lockstep::TeamId team, int32_t index);
    void Bind();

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
    ENGINE_FIELDS(CustomBattleScreen, txtTitle, blueSlots, redSlots, txtArena, txtArenaName, txtRoom, btnChangeArena,
                  btnAddBots, btnFind, btnReady, txtReady, objVsLine, objStarting, ifPlayerId)
    ENGINE_HANDLERS(CustomBattleScreen, OnClickClose, OnClickInvite, OnClickChangeTeam, OnClickAddBots,
                    OnClickChangeArena, OnClickFindRoom, OnClickHero, OnClickFind, OnClickReady, OnClickKickBlue0,
                    OnClickKickBlue1, OnClickKickBlue2, OnClickKickRed0, OnClickKickRed1, OnClickKickRed2)

    std::vector<CustomBattleHeroItemView> blue_, red_;
    std::string said_;
};

}  // namespace Game
