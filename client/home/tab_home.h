// The home tab, the first page a player sees: the player's card (name, level and experience bar), the hero in the
// chosen skin turning on its stage, the chosen game mode with its icon and sub-mode, the battle button, and the
// mailbox button with its count of unread mail. The mode comes from the status file's last choice (team star
// when none) and changes through the mode popup. Each time the tab becomes visible the experience still pending
// from a battle flies into the bar after a short wait (longer back from a battle); a level it crosses opens the
// level-up gift once the bar has filled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client/backend/mail_box.h"
#include "client/data/save/game_modes.h"
#include "client/home/home_screen.h"
#include "platform/base/signal.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Engine {
class UiModel;
}  // namespace Engine

namespace Game {

class TabHome : public HomeContentBase {
public:
    static constexpr const char* kLayout = "home_tab";
    static constexpr const char* kModePopup = "game_mode";
    static constexpr const char* kMailPopup = "mail_box";
    static constexpr float DELAY_FLY_BACK_FROM_BATTLE = 2.0f;
    static constexpr float DELAY_FLY_BACK_FROM_NO_BATTLE = 0.3f;
    static constexpr float kBattleButtonBlockSeconds = 1.5f;
    // The wait before the next reward waves; the reward screen of a battle sets the longer one.
    static inline float s_delayFly = DELAY_FLY_BACK_FROM_NO_BATTLE;

    bool isInSpecialEvent = false;

    // The battle button's mode; the in-game modes map to their party modes, and the pair is saved as the last
    // choice. A mode without configuration changes nothing.
    void OnChangeGameMode(InGameMode inGameMode);
    GameMode ChoosingGameMode() const { return choosingGameMode; }
    InGameMode ChoosingInGameMode() const { return choosingInGameMode; }

    void OnClickBattle();
    void OnClickGameMode();
    void OnClickMailBox();

    // The badge of the mailbox button: the count of unread mail waiting, "9+" above nine; hidden at none.
    void OnSetupMailNotify();
    bool MailBadgeShown() const { return objMailNotify->ActiveSelf(); }

    // The experience bar's count of a gain: from `from` towards `need`, by `delta`, then `done`.
    void PlayExpEffect(int32_t from, int32_t need, int32_t delta, std::function<void()> done);
    void ShowExp();

    void LoadData() override;
    void OnShowTab() override;
    void SetActive(bool isActive) override;

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    Engine::Routine PendingRewards();
    Engine::Routine BlockBattleButton();
    void AddExpEffect();
    void ShowHero();

    Engine::Ref<Engine::UiText> txtUserName;
    Engine::Ref<Engine::UiText> txtLevel;
    Engine::Ref<Engine::UiText> txtExp;
    Engine::Ref<Engine::UiImage> imgExpFill;
    Engine::Ref<Engine::Object> heroStage;
    Engine::Ref<Engine::UiButton> btnBattle;
    Engine::Ref<Engine::UiImage> imgModeIcon;
    Engine::Ref<Engine::UiText> txtModeName;
    Engine::Ref<Engine::UiText> txtSubMode;
    Engine::Ref<Engine::Object> objMailNotify;
    Engine::Ref<Engine::UiText> txtMailAmount;
    // The folder of the modes' icons, each named for its in-game mode.
    std::string modeIconFolder = "ui/icons/modes";
    // How fast the hero turns on its stage, degrees a second.
    float heroTurnSpeed = 24.0f;
    ENGINE_FIELDS(TabHome, txtUserName, txtLevel, txtExp, imgExpFill, heroStage, btnBattle, imgModeIcon, txtModeName,
                  txtSubMode, objMailNotify, txtMailAmount, modeIconFolder, heroTurnSpeed)
    ENGINE_HANDLERS(TabHome, OnClickBattle, OnClickGameMode, OnClickMailBox)

    std::string Word(const std::string& key) const;

    GameMode choosingGameMode = GameMode::RANKED;
    InGameMode choosingInGameMode = InGameMode::TEAM_COLLECT_STAR;
    Engine::UiModel* model_ = nullptr;
    std::unique_ptr<Engine::Animator> animator_;
    int32_t shownHero_ = -1, shownSkin_ = -1;
    int playingAnEffect_ = 0;
    bool mailFetched_ = false;
    Base::Subscription mailChanged_;
    // The bar's running count.
    struct ExpCount {
        float from = 0, to = 0, need = 1, elapsed = 0, seconds = 0;
        std::function<void()> done;
    };
    std::optional<ExpCount> expCount_;
};

}  // namespace Game
