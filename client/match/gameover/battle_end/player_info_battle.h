// The detail of one player of the result screen, opened by a press on its card: the name, the level and
// experience reached in the match, where the player's profile is known its avatar in its frame, profile level
// and place in the league, the match's
// knockouts, defeats, assists and stars, whether the player held the super star, the damage dealt, the three
// skills' icons,
// the hero standing on the left, and a badge for each title held. Close hands the hero back and hides it.
// While it shows it stands on the back-key stack, so that the back key closes it as it closes a popup.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/match/gameover/battle_end/go_item_player_result.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class BackKeyPanels;

class PlayerInfoBattle : public Engine::Component {
public:
    // The words of a text key, or nothing.
    std::function<std::optional<std::string>(std::string_view key)> text;
    // Stands the hero's model in `anchor` and answers it, or null when there is no model to show; the model is
    // handed back through `despawnModel` when the popup closes. Without them the popup shows no hero.
    std::function<Engine::Object*(int32_t heroType, int32_t skinId, Engine::Object& anchor)> spawnModel;
    std::function<void(Engine::Object& model)> despawnModel;
    // The back-key stack the popup goes on while it shows; without it the back key passes it by.
    BackKeyPanels* panels = nullptr;
    // The language the damage's thousands are grouped in.
    const UiServices* services = nullptr;

    void OnShow(const ResultCard& data);
    void OnClickClose();

    const ResultCard& Data() const { return data_; }
    // The hero standing in the popup, or null.
    Engine::Object* Model() const { return transModel.Get(); }

    void OnUpdate() override;

private:
    std::string Words(std::string_view key) const;
    void DespawnModel();

    Engine::Ref<Engine::UiText> txtPlayerName, txtLevelProfile, txtClan, txtLevelInGame;
    Engine::Ref<Engine::UiImage> imgAvatar, imgAvatarFrame, imgMedal;
    Engine::Ref<Engine::Object> objMedal;  // the trophies of the arena and the division's name
    Engine::Ref<Engine::UiText> txtTrophies, txtRank;
    Engine::Ref<Engine::UiText> txtKillCount, txtDeadCount, txtSupportCount, txtStarCount, txtSuperStarCount;
    Engine::Ref<Engine::UiText> txtDealDamage;
    Engine::Ref<Engine::UiImage> imgFury, imgSkill1, imgSkill2;
    Engine::Ref<Engine::Object> positionModel3D;
    // One badge per title, in title order: MVP, team MVP, serial killer, rock star, nanny.
    Engine::Ref<Engine::Object> badgeMvp, badgeTeamMvp, badgeSerialKiller, badgeRockStar, badgeNanny;
    ENGINE_FIELDS(PlayerInfoBattle, txtPlayerName, txtLevelProfile, txtClan, txtLevelInGame, imgAvatar, imgAvatarFrame,
                  imgMedal, objMedal, txtTrophies, txtRank, txtKillCount, txtDeadCount, txtSupportCount, txtStarCount,
                  txtSuperStarCount, txtDealDamage, imgFury, imgSkill1, imgSkill2, positionModel3D, badgeMvp,
                  badgeTeamMvp, badgeSerialKiller, badgeRockStar, badgeNanny)
    ENGINE_HANDLERS(PlayerInfoBattle, OnClickClose)

    ResultCard data_;
    Engine::Ref<Engine::Object> transModel;
};

}  // namespace Game
