// The offline player in "playerDataFake.dat": tutorial progress, the player's main data, owned heroes and skills
// and the battle log, played on before the player has an account. Field names are also the keys of the upload
// that moves this progress to an account.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/data/player/reply_records.h"
#include "client/data/save/save_file.h"
#include "rules/upgrade_costs.h"

namespace Game {

class ApplicationUser;
struct MainPlayer;

// Match statistics of a player, as the backend's player data carries them and each battle end updates them.
struct PlayerMatchInfo {
    int32_t win = 0;
    int32_t battle = 0;
    int32_t defeat = 0;
    // The longest run of wins, and the run going on now.
    int32_t winStreak = 0;
    int32_t curWinSK = 0;
    // Running win-minus-loss count of ranked, survival and king battles, for matching.
    int32_t curWSMRank = 0;
    int32_t mvp = 0;
    int32_t tripleKill = 0;
    int32_t megaKill = 0;
    int32_t historyArena = 0;
    // Owned heroes, skills and skins.
    int32_t heroCount = 0;
    int32_t skillCount = 0;
    int32_t skinCount = 0;

    // Files written before the statistics took their backend names keep the losses and the current run under
    // these keys; their draws were never part of the record and are dropped.
    static constexpr Base::FormerKey kFormerKeys[] = {{"defeat", "lose"}, {"curWinSK", "curWinStreak"}};
};
BOOST_DESCRIBE_STRUCT(PlayerMatchInfo, (),
                      (win, battle, defeat, winStreak, curWinSK, curWSMRank, mvp, tripleKill, megaKill, historyArena,
                       heroCount, skillCount, skinCount))

struct MainDataFake {
    std::string id;
    std::string playerName = "default";
    int32_t level = 1;
    int32_t avatar = 0;
    int32_t avatarFrame = 0;
    int32_t ship = 0;
    // The battle's emote deck in button order; a new player starts with the first free emotes.
    std::vector<int32_t> emotes = {11, 12, 13, 14, 15, 16};
    int32_t arena = 1;
    int32_t totalTrophie = 0;
    // Kept beside the total: the league position is computed from it, so a restart must not lose it. None in a
    // file written before it was kept.
    std::optional<int32_t> trophieInCurrentArena;
    // The highest arena reached, which the first matches' bots and analytics go by.
    int32_t maxArena = 1;
    int32_t star = 0;
    int32_t exp = 0;
    int32_t skillOne = 1;
    int32_t skillTwo = 2;
    int32_t heroUsing = 0;
    int32_t skinUsing = 0;
    int32_t coin = 0;
    int32_t gem = 0;
    int32_t battleKey = 0;
    int32_t pigKey = 0;
    int32_t maxBattleKey = 240;
    std::optional<PlayerMatchInfo> playerMatch = PlayerMatchInfo{};
};
BOOST_DESCRIBE_STRUCT(MainDataFake, (),
                      (id, playerName, level, avatar, avatarFrame, ship, emotes, arena, totalTrophie,
                       trophieInCurrentArena, maxArena, star, exp, skillOne, skillTwo, heroUsing, skinUsing, coin, gem,
                       battleKey, pigKey, maxBattleKey, playerMatch))

// What a new offline player is given: the starter hero and its two skills.
struct OfflineStart {
    std::string deviceId;
    std::string playerName = "default";
    // Draws the number of a made-up identifier when the device has none.
    std::function<int32_t()> randomNumber;

    // A new player of this device under that name; a device without an identifier gets "Player" and a number
    // from 100000 up to but not including 100000000, drawn afresh from a generator the start owns.
    static OfflineStart ForDevice(std::string deviceId, std::string playerName);
};

struct UserDataFakeModel {
    bool isPassTutorial = false;
    bool isRecieveRewardTutorial = false;
    int32_t stepTutorial = 1;
    std::string referenceFriendCode;
    std::optional<MainDataFake> mainDataFake;
    std::optional<std::vector<DTPlayerHeroModel>> newPlayerHeroes = std::vector<DTPlayerHeroModel>{};
    std::optional<std::vector<DTPlayerSkillModel>> newPlayerSkills = std::vector<DTPlayerSkillModel>{};
    std::optional<DTPlayerBattleLogModel> dtBattleLog = DTPlayerBattleLogModel{};

    void OnInit(const OfflineStart& start);
    void OnInit() { OnInit(OfflineStart{}); }
    void InitPlayerHeroes();
    void InitPlayerSkill();

    DTPlayerHeroModel* GetHeroModel(int32_t heroId);
    DTPlayerSkillModel* GetSkillModel(int32_t skillId);
    void ChangeInfoPlayer(int32_t heroType, int32_t skill1, int32_t skill2, int32_t skinId);
};
BOOST_DESCRIBE_STRUCT(UserDataFakeModel, (),
                      (isPassTutorial, isRecieveRewardTutorial, stepTutorial, referenceFriendCode, mainDataFake,
                       newPlayerHeroes, newPlayerSkills, dtBattleLog))

// Results of an offline upgrade.
enum class UpgradeResult : int32_t { DONE = 1, UNKNOWN = -1, NOT_ENOUGH_COIN = -2, NOT_ENOUGH_CARDS = -3 };

class UserDataFakeManager : public SaveFile<UserDataFakeModel> {
public:
    static constexpr int32_t STEP_FINISH_TUTORIAL_GAME = 4;
    static constexpr int32_t STEP_FINAL = 8;

    UserDataFakeManager(std::filesystem::path folder, OfflineStart start);

    // Loads the file and makes sure the starter hero and skills are there.
    void Start();

    // What the steps that end the tutorial battle and the whole tutorial set going, and the report of every
    // finished step; one left empty is not made.
    struct TutorialHooks {
        // Leaves the tutorial, lets the bundles go and starts the start-up loading over.
        std::function<void()> finishTutorialGame;
        // Play goes on with the local data.
        std::function<void()> finishTutorial;
        std::function<void(int32_t step)> logDoneTutorial;
    };
    TutorialHooks tutorialHooks;

    // Stores the step after the finished one, then runs the hook of a step that ends the tutorial battle or
    // the tutorial, then reports the step.
    void DoneTutorialStep(int32_t step);
    bool IsPassTutorial() const;
    void PassTutorial();
    int32_t TutorialCurrentStep() const { return dataModel_.stepTutorial; }

    // Copies the main player's balances, level, league standing, keys, looks and match statistics into the
    // offline player's main data, then saves.
    void UpdateFromMain(const MainPlayer& player);
    void UpdateWhenAddAndUnlockHero(int32_t heroId, int32_t card, int32_t level);
    void UpdateWhenAddAndUnlockSkill(int32_t skillId, int32_t card, int32_t level);
    void SaveBattleEnd(int32_t battleKey, int32_t exp);
    void ApplyReferenceCode(const std::string& code);
    // Gives the offline player a made-up name of 12 base-36 characters, through the player data's rename, and
    // saves it.
    void CreateNewPlayerName(ApplicationUser& user);
    void ResetData();
    int32_t CountHero() const;

    // Checks and debits the cards and coins of the next level; the caller raises the level.
    UpgradeResult UpgradeHero(int32_t heroId, Rare rare, const Rules::UpgradeItemConfig& costs);
    UpgradeResult UpgradeSkill(int32_t skillId, Rare rare, const Rules::UpgradeItemConfig& costs);

private:
    void FillDefaults(UserDataFakeModel& record) override { record.OnInit(start_); }
    void CheckInitNewList();
    template <class Record>
    UpgradeResult Upgrade(Record* record, Rare rare, const Rules::UpgradeItemConfig& costs);

    OfflineStart start_;
    std::mt19937_64 nameDraws_{std::random_device{}()};
};

}  // namespace Game
