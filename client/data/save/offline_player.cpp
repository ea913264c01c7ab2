/*
 * Keeps a whole player profile in a save file for offline play: main figures, heroes, skills and
 * tutorial progress. Start loads the file and fills in the parts it lacks, while ResetData builds
 * a new player from the same start values. The manager's other changes go to the model in memory
 * and are saved in the same call. SaveBattleEnd and the upgrades rely on the main record, which
 * Start or ResetData puts in place, so one of them has to run first.
 */
#include "client/data/save/offline_player.h"

#include <string_view>

#include "client/data/player/account/application_user.h"
#include "client/data/player/account/main_player.h"
#include "platform/base/log.h"

namespace Game {

namespace {
constexpr int32_t kStarterHero = 0;
constexpr int32_t kStarterSkills[] = {1, 2};
constexpr int32_t kStarterHeroMaxLevel = 11;
constexpr int32_t kMadeUpIdFirst = 100000;
// One past the highest made-up number: ids run from 100000 to 99999999.
constexpr int32_t kMadeUpIdEnd = 100000000;
// The owned hero or skill of the id, added when the file has none yet, takes the cards and the level; a
// level above 0 unlocks it.
template <class Model>
void SetOwned(Model* model, std::optional<std::vector<Model>>& added, int32_t id, int32_t card, int32_t level) {
    // A null model means the list holds no such id. The new record goes to the end, and the
    // pointer is taken only after push_back, which may move the records.
    if (!model) {
        Model fresh;
        fresh.typeID = id;
        if (!added) added.emplace();
        added->push_back(fresh);
        model = &added->back();
    }
    model->level = level;
    model->cards = card;
    // Level 0 leaves the state alone, so it never locks what is already unlocked.
    if (level > 0) model->state = 1;
}

}  // namespace

OfflineStart OfflineStart::ForDevice(std::string deviceId, std::string playerName) {
    return {.deviceId = std::move(deviceId),
            .playerName = std::move(playerName),
            .randomNumber = [draws = std::mt19937(std::random_device{}())]() mutable {
                // The generator lives inside the function and is seeded once, so each call
                // continues its sequence; a copy of the function takes the state along and repeats
                // the same numbers.
                return std::uniform_int_distribution<int32_t>(kMadeUpIdFirst, kMadeUpIdEnd - 1)(draws);
            }};
}

void UserDataFakeModel::OnInit(const OfflineStart& start) {
    Base::Log::Debug("OnInit data fake");
    isPassTutorial = false;
    stepTutorial = 1;
    MainDataFake main;
    if (!start.deviceId.empty()) {
        main.id = start.deviceId;
    } else {
        // Without a device id the id is made up, Player100000 when no number function is given.
        main.id = "Player" + std::to_string(start.randomNumber ? start.randomNumber() : kMadeUpIdFirst);
    }
    main.playerName = start.playerName;
    main.trophieInCurrentArena = 0;
    mainDataFake = std::move(main);
    // emplace drops a list that is already there, so the starters below do not pile up on old
    // records.
    newPlayerHeroes.emplace();
    newPlayerSkills.emplace();
    InitPlayerHeroes();
    InitPlayerSkill();
}

// Appends without looking for an existing starter; the callers see to it that the list is empty.
void UserDataFakeModel::InitPlayerHeroes() {
    if (!newPlayerHeroes) newPlayerHeroes.emplace();
    DTPlayerHeroModel hero;
    hero.typeID = kStarterHero;
    hero.state = 1;
    hero.level = 1;
    hero.maxLevel = kStarterHeroMaxLevel;
    newPlayerHeroes->push_back(hero);
}

void UserDataFakeModel::InitPlayerSkill() {
    if (!newPlayerSkills) newPlayerSkills.emplace();
    for (int32_t skill : kStarterSkills) newPlayerSkills->push_back(DTPlayerSkillModel::FakeData(skill));
}

// The pointer leads into the list and holds until a record is added to it. A missing list reads
// like an unknown hero.
DTPlayerHeroModel* UserDataFakeModel::GetHeroModel(int32_t heroId) {
    if (!newPlayerHeroes) return nullptr;
    for (auto& hero : *newPlayerHeroes) {
        if (hero.typeID == heroId) return &hero;
    }
    return nullptr;
}

DTPlayerSkillModel* UserDataFakeModel::GetSkillModel(int32_t skillId) {
    if (!newPlayerSkills) return nullptr;
    for (auto& skill : *newPlayerSkills) {
        if (skill.typeID == skillId) return &skill;
    }
    return nullptr;
}

void UserDataFakeModel::ChangeInfoPlayer(int32_t heroType, int32_t skill1, int32_t skill2, int32_t skinId) {
    if (!mainDataFake) return;
    mainDataFake->heroUsing = heroType;
    mainDataFake->skillOne = skill1;
    mainDataFake->skillTwo = skill2;
    mainDataFake->skinUsing = skinId;
}

UserDataFakeManager::UserDataFakeManager(std::filesystem::path folder, OfflineStart start)
    : SaveFile(std::move(folder), "playerDataFake.dat", "UserDataFakeModel"), start_(std::move(start)) {}

void UserDataFakeManager::Start() {
    isHaveData = false;
    Load();
    CheckInitNewList();
}

void UserDataFakeManager::CheckInitNewList() {
    auto& m = dataModel_;
    if (!m.mainDataFake) {
        // Only the main record is taken from this fresh model; its tutorial step and starter lists
        // are dropped, so stored progress stays.
        UserDataFakeModel fresh;
        fresh.OnInit(start_);
        m.mainDataFake = fresh.mainDataFake;
    }
    if (!m.newPlayerHeroes) m.newPlayerHeroes.emplace();
    if (m.newPlayerHeroes->empty()) m.InitPlayerHeroes();
    if (!m.newPlayerSkills) m.newPlayerSkills.emplace();
    if (m.newPlayerSkills->empty()) m.InitPlayerSkill();
    if (!m.dtBattleLog) m.dtBattleLog.emplace();
    Save();
}

void UserDataFakeManager::DoneTutorialStep(int32_t step) {
    dataModel_.stepTutorial = step + 1;
    // The step is stored and saved before the hooks run; finishing step 3 stores 4.
    Save();
    if (step == STEP_FINISH_TUTORIAL_GAME && tutorialHooks.finishTutorialGame) tutorialHooks.finishTutorialGame();
    if (step == STEP_FINAL && tutorialHooks.finishTutorial) tutorialHooks.finishTutorial();
    if (tutorialHooks.logDoneTutorial) tutorialHooks.logDoneTutorial(step);
}

bool UserDataFakeManager::IsPassTutorial() const {
    return dataModel_.isPassTutorial || dataModel_.stepTutorial >= STEP_FINAL;
}

void UserDataFakeManager::PassTutorial() {
    dataModel_.isPassTutorial = true;
    Save();
}

void UserDataFakeManager::UpdateWhenAddAndUnlockHero(int32_t heroId, int32_t card, int32_t level) {
    SetOwned(dataModel_.GetHeroModel(heroId), dataModel_.newPlayerHeroes, heroId, card, level);
    Save();
}

void UserDataFakeManager::UpdateWhenAddAndUnlockSkill(int32_t skillId, int32_t card, int32_t level) {
    SetOwned(dataModel_.GetSkillModel(skillId), dataModel_.newPlayerSkills, skillId, card, level);
    Save();
}

// Copies totals one way, from the live player to the offline record. The id, the name and the
// chosen hero, skills and skin are left as they are; ChangeInfoPlayer and the naming methods write
// the choices and the name.
void UserDataFakeManager::UpdateFromMain(const MainPlayer& player) {
    if (dataModel_.mainDataFake) {
        MainDataFake* offline = &*dataModel_.mainDataFake;
        offline->coin = player.coin;
        offline->gem = player.gem;
        offline->exp = player.exp;
        offline->level = player.level;
        offline->arena = player.arena;
        offline->star = player.star;
        offline->totalTrophie = player.totalTrophie;
        offline->trophieInCurrentArena = player.trophieInCurrentArena;
        offline->maxArena = player.maxArena;
        offline->battleKey = player.battleKey;
        offline->pigKey = player.pigGKey;
        offline->maxBattleKey = player.maxBattleKey;
        offline->avatar = player.avatar;
        offline->avatarFrame = player.avatarFrame;
        offline->ship = player.ship;
        offline->emotes = player.emotes;
        offline->playerMatch = player.playerMatch;
    }
    Save();
}

void UserDataFakeManager::SaveBattleEnd(int32_t battleKey, int32_t exp) {
    dataModel_.mainDataFake->battleKey = battleKey;
    dataModel_.mainDataFake->exp = exp;
    Save();
}

void UserDataFakeManager::ApplyReferenceCode(const std::string& code) {
    dataModel_.referenceFriendCode = code;
    Save();
}

void UserDataFakeManager::CreateNewPlayerName(ApplicationUser& user) {
    constexpr int32_t kNameLength = 12;
    constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    // A number below 36 to the twelfth, written in base 36 with its leading zeros.
    uint64_t limit = 1;
    // 36 to the twelfth is about 4.7 x 10^18 and fits 64 bits; a thirteenth digit would overflow
    // them and spoil the range.
    for (int32_t i = 0; i < kNameLength; ++i) limit *= kDigits.size();
    uint64_t number = std::uniform_int_distribution<uint64_t>(0, limit - 1)(nameDraws_);
    std::string name(kNameLength, '0');
    // Fills from the right, lowest digit first: 37 leaves 1, then 1 again, and gives 000000000011.
    for (auto digit = name.rbegin(); digit != name.rend(); ++digit, number /= kDigits.size())
        *digit = kDigits[number % kDigits.size()];
    if (dataModel_.mainDataFake) dataModel_.mainDataFake->playerName = name;
    user.ChangeYourName(name, true);
    Save();
}

bool UserDataFakeManager::NameNewPlayer(ApplicationUser& user) {
    if (dataModel_.isRecieveRewardTutorial || !dataModel_.mainDataFake) return false;
    const std::string& name = dataModel_.mainDataFake->playerName;
    // A name counts as unset when it is empty, equal to the start name or equal to the record's
    // default; any other one stays.
    if (!name.empty() && name != start_.playerName && name != MainDataFake{}.playerName) return false;
    CreateNewPlayerName(user);
    Base::Log::Info("the new player is named {}", dataModel_.mainDataFake->playerName);
    return true;
}

void UserDataFakeManager::ResetData() {
    // OnInit leaves fields such as referenceFriendCode alone, so the model is replaced before it
    // runs.
    dataModel_ = Fresh();
    dataModel_.OnInit(start_);
    Save();
    isHaveData = true;
}

int32_t UserDataFakeManager::CountHero() const {
    return dataModel_.newPlayerHeroes ? static_cast<int32_t>(dataModel_.newPlayerHeroes->size()) : 0;
}

template <class Record>
UpgradeResult UserDataFakeManager::Upgrade(Record* record, Rare rare, const Rules::UpgradeItemConfig& costs) {
    if (!record) return UpgradeResult::UNKNOWN;
    // The row is that of the next level: a level 1 record pays the price listed for level 2.
    Rules::UpgradeByLevel row = costs.GetUpgradeConfig(static_cast<int32_t>(rare), record->level + 1);
    // Both checks come before either deduction, so a refusal changes nothing. When both fall
    // short, the cards are reported.
    if (record->cards < row.cardNeed) return UpgradeResult::NOT_ENOUGH_CARDS;
    if (dataModel_.mainDataFake->coin < row.coinNeed) return UpgradeResult::NOT_ENOUGH_COIN;
    dataModel_.mainDataFake->coin -= row.coinNeed;
    record->cards -= row.cardNeed;
    Save();
    return UpgradeResult::DONE;
}

UpgradeResult UserDataFakeManager::UpgradeHero(int32_t heroId, Rare rare, const Rules::UpgradeItemConfig& costs) {
    return Upgrade(dataModel_.GetHeroModel(heroId), rare, costs);
}

UpgradeResult UserDataFakeManager::UpgradeSkill(int32_t skillId, Rare rare, const Rules::UpgradeItemConfig& costs) {
    return Upgrade(dataModel_.GetSkillModel(skillId), rare, costs);
}

}  // namespace Game
