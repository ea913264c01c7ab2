// The end of a match on screen. When the simulation reaches its game-over state it refreshes the score table
// from the frame, decides the local player's result, awards the titles, keeps a copy of it all (the views
// go with the match) and reports the battle end; the end effect then pulls the camera back for two seconds,
// the result screen shows the cards (a press on one opens its player's detail), and its next button leads to
// the reward screen, which credits this match's reward once. Its buttons go back to the menu, the play-again
// one with the party set to play again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/match/gameover/battle_end.h"
#include "client/match/gameover/battle_end/go_item_player_result.h"
#include "client/match/gameover/battle_end/reward_screen.h"
#include "client/match/gameover/damage_tally.h"
#include "client/match/gameover/game_over_logic.h"
#include "platform/engine/scene/component.h"

namespace Engine {
class Object;
}
namespace Realtime {
class RoomClient;
}

namespace Game {

class AnalyticManager;
class LocalizationMgr;
class BackKeyPanels;
class BotMatchingManager;
class OtherPlayerManager;
class NewGameController;
class LockstepGameManager;
class WorldCamera;
class GameOverScreen;
class WorldGameOver;
class LikeExchange;
class RewardScreen;
class PlayerInfoBattle;
class PartyController;
struct ResultCard;
struct CardProfile;
struct AvatarConfigs;

// The name players know a hero by, its text "HERO_NAME_" + its type; a type without one is named by its
// type's words ("Pale Drifter"), never by the bare key.
std::string HeroDisplayName(int32_t heroType, const std::function<std::optional<std::string>(std::string_view)>& text);

class GameOverManager : public Engine::Component {
public:
    static constexpr float kEndEffectSeconds = 2.0f;

    // What the end screens are made with.
    struct Screens {
        // Loads a screen layout ("ui/layouts/NAME.json") under the interface and answers its root.
        std::function<Engine::Object&(const std::string& layout)> loadScreen;
        // The text of a key, or nothing (the layouts' lookup); the reward screen names the hero through it.
        std::function<std::optional<std::string>(std::string_view key)> text;
        // The texts the league's division names are shown in.
        const LocalizationMgr* texts = nullptr;
        // Plays a sound of the menus (the title popups'); may be null.
        std::function<void(MenuSfxType)> playSound;
        // The avatars and frames the player details show; without it they show none.
        const AvatarConfigs* cosmetics = nullptr;
        // The back-key stack the player details stand on while they show; may be null.
        BackKeyPanels* panels = nullptr;
        // The picture of a hero on the result cards; without it the cards keep the template's blank face.
        std::function<HeroIcon(int32_t heroType)> heroIcon;
        // The game-over world the heroes and medals of the end screens stand in, made when first asked for.
        std::function<WorldGameOver&()> world;
    };

    // Where the end of the match is told; each may be null.
    struct Record {
        // Asked by the reward screen's buttons, after the pending rewards are credited; the play-again button
        // first hands the party the seconds it has left to queue again.
        std::function<void()> nextMatch;
        std::function<void(int32_t secondsLeft)> playAgain;
        // Going on from the results of a live match (not a custom battle's): the party of the match is left,
        // and the one to regroup into named (the room's name, "-", the local team's name) with the seconds left
        // to queue again.
        std::function<void(const std::string& playAgainPartyId, int32_t secondsLeft)> leaveForPlayAgain;
        // A live custom battle's party is left: on next, or once its play-again seconds are up.
        std::function<void()> leaveCustomParty;
        // The match's bot fill: the profiles it took are free again once the result is recorded.
        BotMatchingManager* botFill = nullptr;
        // Where the match's two sides' real players are recorded as recent players.
        OtherPlayerManager* otherPlayers = nullptr;
        // The ad counters count the finished match.
        std::function<void()> countFinishedBattle;
        // Keeps the local player's final score of one of its first matches, which the next bot line-up is
        // measured against.
        std::function<void(int32_t totalScoreFinish)> setLastTotalScore;
        // The match is over: the room it was played in is no longer one to rejoin.
        std::function<void()> clearRoomStatus;
        // Where the battle end is reported.
        AnalyticManager* analytics = nullptr;
        // Leaving a live match's rewards: the home's next reward waves wait the longer delay after a battle.
        std::function<void()> homeAfterBattle;
    };

    // The live match; all of it empty or null on local data.
    struct LiveRoom {
        // Where the result cards trade likes.
        Realtime::RoomClient* room = nullptr;
        // The match's unique key, its room's name and creation time.
        std::function<std::string()> matchKey;
        // The account id of the real player of a player slot, empty when unknown; when null only the local
        // player's own id is known.
        std::function<std::string(int32_t slot)> accountOfSlot;
    };

    struct Setup {
        NewGameController* controller = nullptr;
        LockstepGameManager* manager = nullptr;
        WorldCamera* camera = nullptr;  // zooms out in the end effect; may be null
        LocalBattleEnd* battleEnd = nullptr;
        // The kill quest counters and kill streaks of a player id, as the kill feed counted them; none when not
        // given.
        std::function<PlayerQuestData(uint8_t playerID)> questOf;
        std::function<MyStreakScore(uint8_t playerID)> streakOf;
        // King mode: the scoreboard's place of a hero by its player id, 0 for one it does not rank; may be null.
        std::function<int32_t(uint8_t playerId)> kingRank;
        Screens screens;
        Record record;
        LiveRoom live;
        // The party the match was played by, whose mode the battle end is reported in and which may book the
        // battle itself (the tutorial's); null: the in-game mode's party.
        PartyController* party = nullptr;
        // The game runs on the tutorial's fake data.
        bool fakeData = false;
    };

    // Seconds a party has to queue again after a two-team match.
    static constexpr int32_t kPlayAgainSeconds = 20;
    // A live custom battle's party may play again from the result screen for this long.
    static constexpr int32_t kCustomPlayAgainSeconds = 15;

    GameOverManager();
    ~GameOverManager() override;

    void Prepare(Setup setup);

    // The controller's end of the match; runs once, whatever calls it.
    void OnGameOverState();
    // The end effect is over: the result screen.
    void Show();
    void OnClickNext();
    // A live custom battle's play again: its party goes back to its lobby together, with the seconds left.
    void OnClickPlayAgain();
    // The live match's room is going: the likes stop, and nothing here reaches the room again.
    void ForgetRoom();
    // The server's answer to `matchId`'s report has come: the result screen of that match shows its result and
    // trophies, the reward screen its reward; after an error answer the reward screen says the pay comes later.
    void ShowServerReward(const std::string& matchId);
    // The server is still to settle the result of the ended match: a paid live match whose reward is awaited.
    bool AwaitsVerdict() const;
    // What the reward screen says of the server's answer to the match's report.
    RewardView::Pay PayShown(const std::string& matchId) const;
    // Hears the result the server settled the ended match by, as its reward comes.
    std::function<void(BattleEndResult)> onVerdict;

    const GameOverData* Data() const { return gameOverData_.get(); }
    // The result screen's like exchange, while it is shown after a live match; else null.
    LikeExchange* Likes() const { return likes_.get(); }
    // Likes the local player's own card holds.
    int32_t TotalLike() const { return totalLike_; }
    // The seconds left to queue again, and whether they still count down.
    int32_t PlayAgainTimeLeft() const { return playAgain_.TimeLeft(); }
    // The titles still to be shown on the way to the rewards, the next last.
    const std::vector<ERewardCollection>& Titles() const { return listCollections_; }
    // The detail of the result card last pressed, while the result screen is up; else null.
    PlayerInfoBattle* PlayerInfo() const;
    GameOverScreen* ResultScreen() const;
    RewardScreen* Rewards() const;

protected:
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    // The hero's model standing in `anchor` from the world's pool, or null.
    Engine::Object* SpawnHero(int32_t heroType, int32_t skinId, Engine::Object& anchor);
    void ShowReward();
    void ShowTitle(ERewardCollection title);
    void ShowPlayerInfo(const ResultCard& card);
    // A card's avatar, frame, profile level and league place; none where the player's profile is not known.
    std::optional<CardProfile> ProfileOf(const PlayerScoreModel& model) const;
    void ReportBattleEnd(const PlayerScoreModel& main, bool live);
    void AddRecentPlayers(const BaseScoreMode& scores) const;
    void ClosePlayerInfo();
    void StartPlayAgainTimer();
    void LeaveReward(bool playAgain);
    // The party of a live match is left once, as the way to the rewards begins.
    void LeaveForPlayAgain();
    void LeaveResults();
    // `timedOut`: the play-again seconds ran out; else the player went on.
    void LeaveCustomParty(bool timedOut);
    void CloseScreen(Engine::Ref<Engine::Object>& screen);
    // The trophy text of the result screen: the change paid, once it is known; empty where none is shown.
    std::string TrophyText(const std::optional<RewardBattleEnd>& reward) const;

    Setup setup_;
    // Shared with the player's data, where the game-over and reward screens of the menus read it.
    std::shared_ptr<const GameOverData> gameOverData_;
    GameMode partyMode_ = GameMode::RANKED;
    Lockstep::InGameMode mode_ = Lockstep::InGameMode::TEAM_COLLECT_STAR;
    float effectLeft_ = -1.0f;
    float battleSeconds_ = 0.0f;
    float cameraStart_ = 0.0f;
    bool ended_ = false;
    bool leaving_ = false;
    // The match was played in a live room (known by its unique name): its experience and keys wait for the home.
    bool liveMatch_ = false;
    // The live match's room, its name kept once the result shows; empty on local data.
    std::string roomName_;
    bool leftParty_ = false;
    // The result screen offers a live custom battle's play again (its timer is the play-again one).
    bool customPlayAgain_ = false;
    // The local player's battles before this one.
    int32_t battlesBefore_ = 0;
    // What the reward screen shows, kept for a reward that comes while it is up.
    RewardView rewardView_;
    Engine::Ref<Engine::Object> resultScreen_, rewardScreen_;
    std::unique_ptr<LikeExchange> likes_;
    int32_t totalLike_ = 0;
    std::vector<ERewardCollection> listCollections_;
    Engine::Ref<Engine::Object> titlePopup_, playerInfo_;
    PlayAgainTimer playAgain_;
    DamageTally damage_;
};

}  // namespace Game
