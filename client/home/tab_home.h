// The home tab, the first page a player sees: the player's card (avatar in the frame worn, name, level, the place in
// the league with the trophies toward the next division, and the experience bar), the hero in the
// chosen skin on its stage, turned by a drag, the battle-key and pig-key buttons with their bars toward the next box
// and the day's free keys, the season button with the season's countdown, the chosen game mode with its icon and
// sub-mode, the battle button with the custom battle's beside it, and the mailbox button with its count of unread
// mail. The mode comes from the
// status file's last choice (team star when none) and changes through the mode popup.
//
// Each time the tab becomes visible the rewards still pending from a battle or a popup fly in after a short wait
// (longer back from a battle), one wave after another: experience, season points, battle keys, pig keys. A wave flies
// its icons from where the gain comes from into its bar, which counts up once they land; the next wave starts
// when the one before has had its time (itemsWaveRate x the square root of its size), so bars may still be
// filling. A wave that would raise the profile level holds the others: they stay pending for the next visit,
// and the level-up gift opens once the bar has filled. The free daily keys are claimed from the server, which
// pays its own amount once a day; the bar then counts in what it paid. The daily quests' button tells the level
// they open at, and that they are coming once it is reached. Once a visit, online, one of the one-off offers comes
// up, the first that applies of: the rename offer (to a player holding a rename card, once on the device), a
// streamer's gift the game was opened for, the community's pages, the invitation rewards the server asks to
// show, or one of the shop's running offers (once a run). None comes while a season's reward waits.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "client/backend/mail_box.h"
#include "client/common/callback_scope.h"
#include "client/data/player/records/reply_records.h"
#include "client/data/save/game_modes.h"
#include "client/data/shop/shop_pack_type.h"
#include "client/home/character_menu.h"
#include "client/home/home_screen.h"
#include "client/home/popups/home_links.h"
#include "client/home/top_bar/top_bar.h"
#include "platform/base/signal.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "rules/profile_levels.h"

namespace Engine {
class UiModel;
class UiNode;
}  // namespace Engine

namespace Game {

class TabHome : public HomeContentBase {
public:
    static constexpr const char* kLayout = "home_tab";
    static constexpr const char* kModePopup = "game_mode";
    static constexpr const char* kMailPopup = "mail_box";
    // The player's own profile, which the card opens.
    static constexpr const char* kProfilePopup = "profile";
    static constexpr float DELAY_FLY_BACK_FROM_BATTLE = HomeRunState::DELAY_FLY_BACK_FROM_BATTLE;
    static constexpr float DELAY_FLY_BACK_FROM_NO_BATTLE = HomeRunState::DELAY_FLY_BACK_FROM_NO_BATTLE;
    // The rename popup the one-off offer opens; the profile's feature owns it.
    static constexpr const char* kRenamePopup = "change_name";
    static constexpr float kBattleButtonBlockSeconds = 1.5f;

    bool isInSpecialEvent = false;

    // The battle button's mode; the in-game modes map to their party modes, and the pair is saved as the last
    // choice. A mode without configuration changes nothing.
    void OnChangeGameMode(InGameMode inGameMode);
    GameMode ChoosingGameMode() const { return choosingGameMode; }
    InGameMode ChoosingInGameMode() const { return choosingInGameMode; }

    void OnClickBattle();
    // Into a custom battle's lobby instead of a mode: from the game-mode choice's level on (3 when the level table
    // names none), with an account; the button takes one press in 1.5 s.
    void OnClickCustomBattle();
    static constexpr int32_t kCustomBattleLevel = 3;
    void OnClickGameMode();
    void OnClickMailBox();
    // The leaderboards, the chat, the friends and guild, and the recommended videos: below their feature's level
    // the level they open at; at it, their popup once a feature has it, else that they are coming.
    void OnClickLeaderboard();
    void OnClickChat();
    void OnClickSocialBtn();
    void OnBtnClicked_RecommendVideo();
    static constexpr const char* kLeaderboardPopup = "leaderboard";
    static constexpr const char* kChatPopup = "chat";
    static constexpr const char* kSocialPopup = "social";
    static constexpr const char* kRecommendVideosPopup = "recommend_videos";
    void OnClickDailyQuest();
    void OnClickProfile();
    void OnBtnClicked_RewardBattleKey();
    void OnBtnClicked_RewardPigKey();
    // When the season ends, in the information bubble under the season button.
    void OnClickShowSeasonInfo();

    // One reward wave: icons of its kind fly from the source to the bar, which then counts from currVal by dtVal
    // against maxVal; doneCallback applies the gain to the player's data when the count ends.
    struct FlyEffectManager {
        Engine::Ref<Engine::UiNode> posSourceFly{}, posDestFly{};
        Engine::Ref<Engine::UiText> txtProcess{};
        Engine::Ref<Engine::UiImage> imgProcess{};
        TopBarManager::CurrencyType currencyType = TopBarManager::CurrencyType::BATTLE_KEY;
        int32_t currVal = 0, maxVal = 1, dtVal = 0;
        std::function<void()> doneCallback{};
    };
    static constexpr int32_t kBattleKeysABox = 100;
    static constexpr int32_t kPigKeysABox = 10;

    // Starts the wave, or queues it behind the running one unless forcePlay; a wave started while an experience
    // wave raises the level is dropped (its gain stays pending).
    void PlayFlyEffect(FlyEffectManager effectMng, bool forcePlay);
    void AddBattleKeyEffect();
    void AddSeasonPointEffect();
    void AddPigKeyEffect();
    int PlayingEffects() const { return playingAnEffect_; }
    std::size_t PendingEffects() const { return pendingEffects_.size(); }
    bool HaveLevelUpProfile() const { return haveLevelUpProfile_; }

    // Seconds left in the season, counted down by the menu timer while the tab is shown online.
    int32_t TotalSecondSeason() const { return totalSecondSeason; }
    // The shop's offers that may be promoted, in the order they are considered: those on offer of the special
    // event's, special skin, pig, arena, booster and month packs.
    static std::vector<ShopPackType> PromotableOffers(const DTShopModel& shop);

    // One tick of the season countdown.
    void OnSeasonTick();
    // The key buttons, the free-key markers and the season button as the player's data holds them.
    void ShowKeys();
    // The daily quests' button: locked below their level, else coming.
    void ShowDailyQuests();
    const std::string& DailyQuestState() const { return txtDailyQuestState->text; }

    // The badge of the mailbox button: the count of unread mail waiting, "9+" above nine; hidden at none.
    void OnSetupMailNotify();
    bool MailBadgeShown() const { return objMailNotify->ActiveSelf(); }

    // The experience bar's count of a gain: from `from` towards `need`, by `delta`, then `done`.
    void PlayExpEffect(int32_t from, int32_t need, int32_t delta, std::function<void()> done);
    void ShowExp();
    // The avatar and the frame the player wears, and the name.
    void ShowAvatar();
    // The player's place in the league on the card: the division and the trophies toward the next one.
    void ShowLeague();

    void LoadData() override;
    void OnShowTab() override;
    void OnHideTab() override;
    void SetActive(bool isActive) override;

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    // The home's state of the run, or the tab's own when it is shown without the feature.
    HomeRunState& RunState();
    Engine::Routine PendingRewards();
    // The button takes no press for `seconds` of real time.
    Engine::Routine DisableButtonForSeconds(Engine::Ref<Engine::UiButton> button, float seconds);
    void AddExpEffect();
    void AddKeyEffect(FlyEffectManager wave, int32_t held, int32_t won);
    void ShowHero();
    void PlayEffect(const FlyEffectManager& wave, std::function<void()> callback);
    // After `seconds` of interface time, unless the tab is gone.
    void After(float seconds, std::function<void()> call);
    float WaveSeconds(int32_t delta) const;
    void PlayNextPending();
    void ClaimDaily(DailyKeyKind kind);
    void OneOffPopups();
    void OpenFeature(Rules::FeatureID feature, const char* popup, const char* name);
    // The offers that wait for the loaded scene's data: the invitation rewards, else the shop's promotion.
    Engine::Routine LaterOffers();
    void PromoteShop();
    void SeasonExpired();
    void ShowSeasonTime();
    // The bar's running count: from `from` towards `to` against `need`, after `wait`, then `done`.
    void CountBar(Engine::Ref<Engine::UiText> text, Engine::Ref<Engine::UiImage> bar, int32_t from, int32_t need,
                  int32_t delta, float wait, float seconds, std::function<void()> done);

    Engine::Ref<Engine::UiText> txtUserName;
    Engine::Ref<Engine::UiImage> imgAvatar, imgAvatarFrame;
    // The league widget of the card (LeagueGUI's parts: name, progress with its bar and count, champion).
    Engine::Ref<Engine::Object> arenaManager;
    Engine::Ref<Engine::UiText> txtLevel;
    Engine::Ref<Engine::UiText> txtExp;
    Engine::Ref<Engine::UiImage> imgExpFill;
    Engine::Ref<Engine::Object> heroStage;
    Engine::Ref<Engine::UiButton> btnBattle, btnCustomBattle;
    Engine::Ref<Engine::UiImage> imgModeIcon;
    Engine::Ref<Engine::UiText> txtModeName;
    Engine::Ref<Engine::UiText> txtSubMode;
    Engine::Ref<Engine::Object> objMailNotify;
    Engine::Ref<Engine::UiText> txtMailAmount;
    Engine::Ref<Engine::UiNode> btnBattleKey, btnPigGKey, btnSeasonReward;
    Engine::Ref<Engine::UiText> txtBattleKey, txtPigKey, txtSeasonTime;
    Engine::Ref<Engine::UiImage> imgBattleKeyFill, imgPigKeyFill;
    Engine::Ref<Engine::UiNode> battleKeyIcon, pigKeyIcon, seasonIcon;
    // Where experience flies to: the card's level badge.
    Engine::Ref<Engine::UiNode> expIcon;
    Engine::Ref<Engine::UiText> txtDailyQuestState;
    Engine::Ref<Engine::Object> objBKReward, objPKReward;
    // The folder of the modes' icons, each named for its in-game mode.
    std::string modeIconFolder = "ui/icons/modes";
    ENGINE_FIELDS(TabHome, txtUserName, imgAvatar, imgAvatarFrame, arenaManager, txtLevel, txtExp, imgExpFill,
                  heroStage, btnBattle, btnCustomBattle, imgModeIcon, txtModeName, txtSubMode, objMailNotify,
                  txtMailAmount, btnBattleKey, btnPigGKey, btnSeasonReward, txtBattleKey, txtPigKey, txtSeasonTime,
                  imgBattleKeyFill, imgPigKeyFill, battleKeyIcon, pigKeyIcon, seasonIcon, expIcon, txtDailyQuestState,
                  objBKReward, objPKReward, modeIconFolder)
    ENGINE_HANDLERS(TabHome, OnClickBattle, OnClickCustomBattle, OnClickGameMode, OnClickMailBox, OnClickDailyQuest,
                    OnBtnClicked_RewardBattleKey, OnBtnClicked_RewardPigKey, OnClickShowSeasonInfo, OnClickProfile,
                    OnClickLeaderboard, OnClickChat, OnClickSocialBtn, OnBtnClicked_RecommendVideo)

    std::string Word(const std::string& key) const;

    GameMode choosingGameMode = GameMode::RANKED;
    InGameMode choosingInGameMode = InGameMode::TEAM_COLLECT_STAR;
    Engine::UiModel* model_ = nullptr;
    // The hero's menu model on the stage, made with the model widget.
    CharacterMenu* hero_ = nullptr;
    std::unique_ptr<Engine::Animator> animator_;
    int32_t shownHero_ = -1, shownSkin_ = -1;
    int playingAnEffect_ = 0;
    bool haveLevelUpProfile_ = false;
    // The pending-rewards wait is running.
    bool waitingToFly_ = false;
    std::deque<FlyEffectManager> pendingEffects_;
    // What the tab does once a menu visit: the visit it was done for.
    int32_t visit_ = -1;
    bool mailFetched_ = false;
    bool oneOffShown_ = false;
    Engine::RoutineHandle laterOffers_;
    Base::Subscription mailChanged_;
    int32_t totalSecondSeason = 0;
    Base::Subscription seasonTick_;
    // The bars' running counts.
    struct BarCount {
        Engine::Ref<Engine::UiText> text;
        Engine::Ref<Engine::UiImage> bar;
        float from = 0, to = 0, need = 1, elapsed = 0, seconds = 0;
        std::function<void()> done;
    };
    std::vector<BarCount> counts_;
    bool ExpCounting() const;
    HomeRunState ownRunState_;
    CallbackScope bound_;
};

}  // namespace Game
