// The choice of the home's game mode: one card a mode, each with the mode's icon and name, its battle keys (the
// mode's allowance, refilled every two hours) and the refill countdown, and a rules button. Survival first asks
// solo or duo. A player who has not played more than the local battle count gets the unlock notice on every card.
// The choice goes to the home tab, which saves it. The cards pop in one after another at every show. The rules
// popup shows one mode's name, rules and icon.
//
// A card whose mode offers a video for keys shows the offer when the player has no key left, has videos left
// today and a video is ready; a watched video asks the server, which decides the keys and counts the day's
// videos, and the card shows what it paid. While the popup checks, an offer greys out when no video is ready.
#pragma once

#include <cstdint>
#include <vector>

#include "client/common/callback_scope.h"
#include "client/data/save/game_modes.h"
#include "client/home/popups/home_links.h"
#include "client/ui_kit/popups/popup_base.h"
#include "platform/engine/core/signal.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/fields.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/scene/ref.h"
#include "platform/engine/tween/tween.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class PUGameMode;
struct GameModeConfig;
class TabHome;

// One card of the choice, made in code on a copy of the popup's card, whose parts it finds by their names.
class GameModeChoiceItemView : public Engine::Component {
public:
    GameMode gameMode = GameMode::RANKED;
    InGameMode inGameMode = InGameMode::TEAM_COLLECT_STAR;
    PUGameMode* popup = nullptr;

    // Name, icon and keys from the mode's configuration and the player's key accounts; blank without one.
    void SetData();
    void OnClickChooseMode();
    void OnClickSoloMode();
    void OnClickDualMode();
    void OnClickModeRules();
    void OnClickWatchAd();
    // The ad back end's answer: the video was watched to the end.
    void OnSuccessWatchedRewardVideo();
    bool HasBonusKeysAd() const { return hasBonusKeysAd; }

    int32_t CurrentBattleKeys() const { return currentBattleKeys; }
    int32_t TimeToGetNextBonusKeys() const { return timeToGetNextBonusKeys; }
    void SetTimeToGetNextBonusKeys(int32_t seconds);
    bool ShowsMatchingChoice() const;
    const GameModeConfig* Config() const { return gameModeConfig; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    void Apply();
    void DrawKeys();
    void ShowWatchAds(bool shown);
    static void EnableWatchAds(Engine::Object& button, bool enabled);
    void CheckAdAvailability();
    Engine::UiText& TextAt(const char* path) const;

    const GameModeConfig* gameModeConfig = nullptr;
    int32_t currentBattleKeys = 0;
    int32_t timeToGetNextBonusKeys = 0;
    bool hasBonusKeysAd = false;
    float deltaTime = 0.0f;
    // The first check of the video runs at once.
    float checkingAdDeltaTime = 1.0f;
    std::vector<Engine::Connection> taps_;
    CallbackScope bound_;
};

class PUGameMode : public PopupBase {
public:
    static constexpr const char* kPopupName = "game_mode";
    PUGameMode() { isFullScreen = false; }

    const HomeLinks* links = nullptr;
    // The home tab the choice goes to.
    TabHome* home = nullptr;

    void OnShowPopup() override;
    // Restarts the cards' pop-in, each `delayTime` after the one before.
    void ShowAnimation();
    void OnBtnClicked_LockMode();
    void OnClickClose() { ClosePopup(); }
    bool IsCheckingAdAvailability = false;

    const std::vector<GameModeChoiceItemView*>& Items() const { return items_; }

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Object> cards;
    Engine::Ref<Engine::Object> cardTemplate;
    float delayTime = 0.08f;
    float itemScale = 0.6f;
    float durationTime = 0.25f;
    ENGINE_FIELDS(PUGameMode, cards, cardTemplate, delayTime, itemScale, durationTime)
    ENGINE_HANDLERS(PUGameMode, OnClickClose)

    std::vector<GameModeChoiceItemView*> items_;
    std::vector<Engine::Tween> listTween_;
};

class PUGameModeRules : public PopupBase {
public:
    static constexpr const char* kPopupName = "game_mode_rules";
    PUGameModeRules() { isFullScreen = false; }

    const HomeLinks* links = nullptr;

    // Fills the popup for the mode; without a configuration it keeps what it showed.
    void SetData(InGameMode inGameMode);
    void OnClickClose() { ClosePopup(); }
    const std::string& Rules() const { return txtModeRules->text; }

private:
    Engine::Ref<Engine::UiText> txtModeName;
    Engine::Ref<Engine::UiText> txtModeRules;
    Engine::Ref<Engine::UiImage> imgModeIcon;
    std::string modeIconFolder = "ui/icons/modes";
    ENGINE_FIELDS(PUGameModeRules, txtModeName, txtModeRules, imgModeIcon, modeIconFolder)
    ENGINE_HANDLERS(PUGameModeRules, OnClickClose)
};

// The sprite of a mode's icon in `folder`: its in-game mode's name in small letters.
std::string ModeIcon(const std::string& folder, InGameMode mode);
// The party mode an in-game mode is played in.
GameMode GameModeOf(InGameMode mode);

}  // namespace Game
