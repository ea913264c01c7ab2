// The offline player in "playerDataFake.dat": tutorial progress, the player's main data, owned heroes and skills
// and the battle log, played on before the player has an account. Field names are also the keys of the upload
// that moves this progress to an account.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/data/player/records/reply_records.h"
#include "client/data/save/save_file.h"
#include "rules/upgrade_costs.h"

namespace Game {

class ApplicationUser;
struct MainPlayer;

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

// The offline record with the rules that fill and change it.
struct UserDataFakeModel : Protocol::UserDataFakeModel {
    void OnInit(const OfflineStart& start);
    void OnInit() { OnInit(OfflineStart{}); }
    void InitPlayerHeroes();
    void InitPlayerSkill();

    DTPlayerHeroModel* GetHeroModel(int32_t heroId);
    DTPlayerSkillModel* GetSkillModel(int32_t skillId);
    void ChangeInfoPlayer(int32_t heroType, int32_t skill1, int32_t skill2, int32_t skinId);
};
BOOST_DESCRIBE_STRUCT(UserDataFakeModel, (Protocol::UserDataFakeModel), ())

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
    // A new player on local data is given a made-up name once: while the tutorial's reward is not yet paid and
    // the player still bears the name it started with (the translated "Player"). Every home visit asks, so a
    // player named already keeps the name. Answers whether it named the player.
    bool NameNewPlayer(ApplicationUser& user);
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
