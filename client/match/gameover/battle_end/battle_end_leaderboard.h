// The popup that celebrates a title of the match (MVP, triple kill, mega kill) on the way to the rewards: its
// medal and sound, the title's board and what the player holds of it. After the medal's moment the left panel
// slides in from beside the right one and fades up, the right one slides from the centre to its place, and
// only then do the buttons fade in and take touches. OK closes it and goes on to the next title or the rewards.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "client/data/config/sound_types.h"
#include "client/match/gameover/game_over_logic.h"
#include "client/ui_kit/ui_services.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

// The popup's timings, seconds.
struct BattleEndLBFlowEffectConfig {
    float mvpMedalEffectDuration = 1.0f;
    float tripleMedalEffectDuration = 1.0f;
    float megaMedalEffectDuration = 1.0f;
    float moveDuration = 0.5f;
    float delayShowButton = 0.2f;
    float buttonFadeDuration = 0.5f;
};

class BattleEndLeaderboard : public Engine::Component {
public:
    // The words of a text key, formatted with its arguments; what the sound of a title is played by; how
    // many of a title the player holds now, or none when that is not known.
    std::function<std::string(std::string_view key)> text;
    std::function<void(MenuSfxType sound)> playSound;
    std::function<std::optional<int32_t>(ERewardCollection title)> ownCount;
    std::function<void()> onOk;
    // Where the board's field name comes from.
    const UiServices* services = nullptr;

    void ShowTittleLeaderboard(ERewardCollection title);
    void OnClickOk();

    // The buttons take touches.
    bool ButtonsReady() const { return buttonsCanvas->interactable; }

protected:
    void OnUpdate() override;

private:
    void SetCongratText();

    Engine::Ref<Engine::Object> mvpMedal, tripleKillMedal, megaKillMedal;
    Engine::Ref<Engine::UiText> txtTitle, txtFieldChangeTitle, txtCongrat;
    Engine::Ref<Engine::UiGroup> leftPanel, buttonsCanvas;
    Engine::Ref<Engine::UiNode> rightPanel, centerPos;
    ENGINE_FIELDS(BattleEndLeaderboard, mvpMedal, tripleKillMedal, megaKillMedal, txtTitle, txtFieldChangeTitle,
                  txtCongrat, leftPanel, buttonsCanvas, rightPanel, centerPos)
    ENGINE_HANDLERS(BattleEndLeaderboard, OnClickOk)

    BattleEndLBFlowEffectConfig effectCfg;
    ERewardCollection testKindLB = ERewardCollection::MVP;
    std::optional<glm::vec2> leftOriPos, rightOriPos;
    std::string rewardTittle, strTitle;
    float elapsed_ = -1.0f;
    float delay_ = 0.0f;
};

}  // namespace Game
