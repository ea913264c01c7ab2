/*
 * Keeps the player's state at run time and sends each change where the play mode wants it: to the
 * backend through links when online, otherwise to the offline manager. SetPlayMode or
 * ParseDataApplication has to come first, because mode_ and offline_ steer the later calls. Hero
 * and skill models are built by joining the configuration with the player's records. Currency
 * changes alter mainPlayer_ first and then emit their event, so listeners read the new balance.
 * Rewards can wait in temporary counters until an apply method books them.
 */
#include "client/data/player/account/application_user.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include <fmt/format.h>

#include "client/data/localization/localization_mgr.h"
#include "client/data/localization/localization_utils.h"
#include "client/data/player/arena_medal.h"
#include "platform/base/log.h"
#include "rules/matchmaking_trophies.h"
#include "rules/profile_items.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

ApplicationUser::ApplicationUser(std::function<double()> monotonicSeconds, Rules::ProfileLevels levels)
    : clock_(std::move(monotonicSeconds)), levels_(std::move(levels)) {}

// The pointer is kept as given, so the manager must stay alive for as long as this object uses it.
void ApplicationUser::SetPlayMode(PlayMode mode, UserDataFakeManager* offline) {
    mode_ = mode;
    offline_ = offline;
}

// Loads an offline record in order of dependence: the mode, the main player, the experience that
// player needs, and last the cards.
void ApplicationUser::ParseDataApplication(UserDataFakeManager& offline, PlayMode mode, DataLocalManager* localShop) {
    SetPlayMode(mode, &offline);
    const UserDataFakeModel& record = offline.DataModel();
    // Lets the main player load without a configuration.
    static const Rules::ArenaConfig kNoLeague;
    if (record.mainDataFake)
        mainPlayer_->LoadData(*record.mainDataFake, config_ ? config_->leagueSystemConfig : kNoLeague);
    // Has to follow the load, since the need is looked up by the level just read.
    mainPlayer_->expNeed = levels_.ExpRequire(mainPlayer_->level);
    // Without a configuration neither Add method is reached, so the models already held stay. An
    // absent record list counts as empty, which still gives a model for every configured card,
    // none of them backed by a record.
    if (config_) {
        mainPlayer_->LoadMoreData(config_->leagueSystemConfig);
        AddSkillsData(record.newPlayerSkills.value_or(std::vector<DTPlayerSkillModel>{}));
        AddHeroesData(record.newPlayerHeroes.value_or(std::vector<DTPlayerHeroModel>{}));
    }
    if (localShop) dtShops = localShop->GetDTShopModel();
    dTPlayerBattleLog = record.dtBattleLog.value_or(DTPlayerBattleLogModel{});
}

int32_t ApplicationUser::GetMyTrophie(int32_t baseTrophies, int32_t winStreakMatching, int32_t heroType, int32_t skill1,
                                      int32_t skill2) {
    // A skill type without a model counts 0 trophies. The hero is different: GetHeroDataModel
    // makes a missing model, so its result can be used at once.
    auto skillTrophies = [&](int32_t skill) {
        auto model = GetSkillCardModel(skill);
        return model ? model->DtPlayerSkill().trophie : 0;
    };
    return Rules::MatchmakingTrophies(baseTrophies, winStreakMatching,
                                      GetHeroDataModel(heroType)->DtPlayerHero().trophie, skillTrophies(skill1),
                                      skillTrophies(skill2));
}

int32_t ApplicationUser::GetMyTrophie(GameMode mode, const std::string& eventId) {
    const MainPlayer& player = GetMainPlayer();
    int32_t base = player.totalTrophie;
    int32_t streak = player.playerMatch.curWSMRank;
    // An event has its own trophies and streak. A blank id, an unknown id or a null record gives a
    // streak of 0 rather than falling back to the normal one.
    if (mode == GameMode::SPECIAL_EVENT) {
        base = player.currentEventTrophy;
        auto record = eventId.empty() ? player.eventsDataDict.end() : player.eventsDataDict.find(eventId);
        streak = record != player.eventsDataDict.end() && record->second ? record->second->currentWSMatching : 0;
    }
    return GetMyTrophie(base, streak, player.heroUsing, player.skillOne, player.skillTwo);
}

namespace {
// Points into records, so the result holds only while they do; null when the type is absent. Of
// several records with one type the first wins.
template <class Records>
const typename Records::value_type* FirstOfType(const Records& records, int32_t type) {
    for (const auto& record : records) {
        if (record.typeID == type) return &record;
    }
    return nullptr;
}
bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
// A list that was never set marks nothing.
bool Marked(const std::optional<std::vector<int32_t>>& list, int32_t value) { return list && Contains(*list, value); }
}  // namespace

// Rebuilds the models from the configuration, not from the records. With heroes 1, 2 and 3
// configured and a record for 2 alone, three models result, 1 and 3 starting from blank records. A
// record whose type is not configured is dropped. Whoever still holds an old model keeps that
// object, which is no longer the one in the map.
void ApplicationUser::AddHeroesData(const std::vector<DTPlayerHeroModel>& records) {
    heroModels_.clear();
    // Tested after the clear, so without a configuration the map ends up empty.
    if (!config_) return;
    for (const auto& [type, hero] : config_->heroDataConfig.DicHeroData()) {
        const DTPlayerHeroModel* owned = FirstOfType(records, type);
        DTPlayerHeroModel record;
        record.typeID = type;
        auto model = std::make_shared<HeroDataModel>();
        const bool isNew = status_ && Marked(status_->DataModel().newHeros, type);
        // A player's own record outranks a trial: a hero both owned and listed as a trial is not
        // loaded as a trial.
        model->LoadData(hero, owned ? *owned : record, !owned && Contains(listTrialHeroes, type), isNew,
                        config_->heroUpgradeConfig, config_->skillConfig);
        // The skin a hero stands in is the player's.
        if (skins_) skins_->UnlockedNewSkin(model->DtPlayerHero().skinSellected.skinId);
        heroModels_.emplace(type, std::move(model));
    }
}

// Works as AddHeroesData does, over the skills that GetOnlySkills returns, and likewise leaves the
// map empty without a configuration.
void ApplicationUser::AddSkillsData(const std::vector<DTPlayerSkillModel>& records) {
    skillModels_.clear();
    if (!config_) return;
    for (const SkillConfig* skill : config_->skillConfig.GetOnlySkills()) {
        int32_t type = skill->stats.skillType;
        const DTPlayerSkillModel* owned = FirstOfType(records, type);
        DTPlayerSkillModel record;
        record.typeID = type;
        auto model = std::make_shared<SkillDataModel>();
        const bool isNew = status_ && Marked(status_->DataModel().newSkills, type);
        model->LoadData(*skill, owned ? *owned : record, !owned && Contains(listTrialSkills, type), isNew,
                        config_->skillUpgradeConfig, config_->heroUpgradeConfig);
        skillModels_.emplace(type, std::move(model));
    }
}

// The lists are read while AddHeroesData and AddSkillsData build their models, so set them
// beforehand; a model already built is not changed by them.
void ApplicationUser::AddListTrials(std::vector<int32_t> heroTypes, std::vector<int32_t> skillTypes) {
    listTrialHeroes = std::move(heroTypes);
    listTrialSkills = std::move(skillTypes);
}

void ApplicationUser::AddCardForHero(int32_t heroType, int32_t cards) {
    auto model = GetHeroDataModel(heroType);
    // The callback holds what an unlock brings with it: a place in the popup queue, the new mark
    // and the report. DoAddCard decides whether it runs. Online it is given no offline manager to
    // write to.
    model->DoAddCard(cards, mode_ == PlayMode::ONLINE ? nullptr : offline_, [&] {
        queueHeroUnlock.push_back(model);
        if (status_) status_->MarkNewHero(heroType);
        ReportUnlock(LocalizeRudMgr::GetWork(texts_, model->HeroConfig().NameKey()), model->CoinNeedUpgrade(),
                     model->CardNeedUpgrade(), model->DtPlayerHero().level, model->DtPlayerHero().cards);
    });
    // Comes after DoAddCard, so that screens redraw with the new card count.
    model->OnUpdateUI.Emit();
    ReportQuest(QuestGroup::COLLECT, QuestSubGroup::HERO_CARD, cards);
}

void ApplicationUser::AddCardForSkill(int32_t skillType, int32_t cards) {
    auto model = GetSkillCardModel(skillType);
    // An unknown skill takes no cards and earns no quest progress, whereas an unknown hero gets a
    // model made for it.
    if (!model) return;
    model->DoAddCard(cards, mode_ == PlayMode::ONLINE ? nullptr : offline_, [&] {
        queueSkillUnlock.push_back(model);
        if (status_) status_->MarkNewSkill(skillType);
        ReportUnlock(
            LocalizeRudMgr::GetWork(
                texts_, "SKILL_NAME_" + std::string(Base::EnumToString(static_cast<Lockstep::SkillType>(skillType)))),
            model->CoinNeed(), model->CardNeed(), model->DtPlayerSkill().level, model->DtPlayerSkill().cards);
    });
    ReportQuest(QuestGroup::COLLECT, QuestSubGroup::SKILL_CARD, cards);
}

std::shared_ptr<HeroDataModel> ApplicationUser::UpgradeHeroData(int32_t heroType) {
    // Looks in the map directly, because GetHeroDataModel would make a blank hero just to upgrade
    // it.
    auto it = heroModels_.find(heroType);
    if (it == heroModels_.end()) return nullptr;
    HeroDataModel& hero = *it->second;
    // Reported before DoUpgrade, because the price, level and cards are read from the model and
    // have to be those of the step being bought.
    ReportUpgrade(LocalizeRudMgr::GetWork(texts_, hero.HeroConfig().NameKey()),
                  std::string(Base::EnumToString(static_cast<Lockstep::HeroType>(heroType))), hero.CoinNeedUpgrade(),
                  hero.CardNeedUpgrade(), hero.DtPlayerHero().level, hero.DtPlayerHero().cards, "Hero_Popup");
    hero.DoUpgrade(*this, mode_ == PlayMode::ONLINE ? nullptr : offline_);
    return it->second;
}

// Asks whoever holds the truth first, the backend or the offline manager, and upgrades the model
// here only on a DONE. The callback runs before the return, except online, where it runs when the
// link delivers its answer.
void ApplicationUser::RequestUpgradeHero(int32_t heroType, const std::function<void(HeroUpgradeResult)>& callback) {
    // Refers to the caller's callback, so it serves only until this method returns; the online
    // handler takes its own copy instead.
    const auto done = [&callback](HeroUpgradeResult result) {
        if (callback) callback(result);
    };
    const auto it = heroModels_.find(heroType);
    if (it == heroModels_.end() || !it->second->IsUnlock()) return done(HeroUpgradeResult::NOT_OWNED);
    if (mode_ == PlayMode::ONLINE) {
        if (!links.upgradeHeroOnServer) {
            Base::Log::Error("a hero upgrade needs the backend, and none is linked");
            return done(HeroUpgradeResult::FAILED);
        }
        // The handler keeps this object's address, so the object must still exist when the answer
        // arrives.
        links.upgradeHeroOnServer(heroType, [this, heroType, callback](const HeroUpgradeAnswer& answer) {
            if (answer.success == static_cast<int32_t>(HeroUpgradeResult::DONE)) {
                if (std::shared_ptr<HeroDataModel> hero = UpgradeHeroData(heroType)) {
                    // The upgrade is played here first, and the server's level and cards are then
                    // laid over the result, so the server has the last word.
                    if (hero->TakeServerRecord(answer.level, answer.cards))
                        Base::Log::Warn("hero {}: the server holds level {} with {} cards", heroType, answer.level,
                                        answer.cards);
                }
                // Moves the coins to the server's figure and announces just the difference. With
                // 500 here and 450 in the answer, the event carries 50 and says they were taken;
                // equal figures emit nothing.
                if (const int32_t change = answer.coin - mainPlayer_->coin; change != 0) {
                    mainPlayer_->coin = answer.coin;
                    onAddCoinEvent.Emit(std::abs(change), false, change > 0);
                }
            }
            if (callback) callback(static_cast<HeroUpgradeResult>(answer.success));
        });
        return;
    }
    if (!offline_ || !config_) {
        Base::Log::Error("a hero upgrade in this mode has no offline file to pay it");
        return done(HeroUpgradeResult::FAILED);
    }
    const UpgradeResult paid =
        offline_->UpgradeHero(heroType, it->second->HeroConfig().heroRare, config_->heroUpgradeConfig);
    if (paid == UpgradeResult::DONE) UpgradeHeroData(heroType);
    // The cast goes by number, so UpgradeResult and HeroUpgradeResult must keep the same values
    // for the same outcomes.
    done(static_cast<HeroUpgradeResult>(paid));
}

std::shared_ptr<SkillDataModel> ApplicationUser::UpgradeSkillData(int32_t skillType) {
    auto model = GetSkillCardModel(skillType);
    if (!model) return nullptr;
    const std::string name(Base::EnumToString(static_cast<Lockstep::SkillType>(skillType)));
    // The report precedes DoUpgrade for the same reason as with heroes. The enumeration's name
    // serves as both item name and type name here.
    ReportUpgrade(name, name, model->CoinNeed(), model->CardNeed(), model->DtPlayerSkill().level,
                  model->DtPlayerSkill().cards, "Skill_Popup");
    model->DoUpgrade(*this, mode_ == PlayMode::ONLINE ? nullptr : offline_);
    return model;
}

// Reports the cards left after paying, not those held: 25 held at a price of 20 reports 5. The
// resource list for that step, at 100 coins, is +1 for the upgrade, -100 coins and -20 cards.
void ApplicationUser::ReportUpgrade(const std::string& itemName, const std::string& typeName, int32_t coins,
                                    int32_t cards, int32_t level, int32_t cardsHeld, const std::string& source) const {
    if (reports.unlockOrUpgrade) reports.unlockOrUpgrade(0, itemName, coins, cards, level, cardsHeld - cards);
    if (!reports.resourcesChanged) return;
    std::vector<std::pair<std::string, int32_t>> changes{{"Upgrade_" + typeName, 1}};
    // A price of 0 is left out of the list rather than reported as a change of nothing.
    if (coins > 0) changes.emplace_back("COIN", -coins);
    if (cards > 0) changes.emplace_back(typeName, -cards);
    reports.resourcesChanged(source, changes);
}

void ApplicationUser::ReportUnlock(const std::string& itemName, int32_t coins, int32_t cards, int32_t level,
                                   int32_t cardsHeld) const {
    // The leading 1 tells an unlock from an upgrade, for which ReportUpgrade passes 0.
    if (reports.unlockOrUpgrade) reports.unlockOrUpgrade(1, itemName, coins, cards, level, cardsHeld - cards);
}

// Makes a report to be run as the action of a credit or debit, once the balance has moved. Amount
// and source are copied, but the object itself is not, so it must outlive the returned function.
// The handler is looked up when the function runs.
std::function<void()> ApplicationUser::CurrencyReport(bool isGem, int32_t amount, std::string source) const {
    return [this, isGem, amount, source = std::move(source)] {
        if (reports.currencyChanged) reports.currencyChanged(isGem, amount, source);
    };
}

bool ApplicationUser::EventDebitCoin(int32_t n, const std::string& reason, const std::string& source) {
    // The sign does not matter: 50 and -50 both take 50 coins, and both are reported as -50.
    const int32_t coins = std::abs(n);
    // Reason and source can be captured by reference because DebitCoin runs its action before it
    // returns. An action stored for later would need copies.
    return DebitCoin(coins, [this, coins, &reason, &source] {
        Base::Log::Debug("{}: {} coins, {}", reason, coins, source);
        CurrencyReport(false, -coins, source)();
    });
}

bool ApplicationUser::EventDebitGem(int32_t n, const std::string& reason, const std::string& source) {
    // The amount goes on with its sign, so DebitGem can refuse a negative one.
    return DebitGem(n, [this, n, &reason, &source] {
        Base::Log::Debug("{}: {} gems, {}", reason, n, source);
        CurrencyReport(true, -n, source)();
    });
}

bool ApplicationUser::DebitUpgradeCoin(int32_t n, const std::string& reason, const std::string& upgrade,
                                       const std::string& source) {
    // A refused debit ends here, so the upgrade report below stands for coins really taken.
    if (!EventDebitCoin(n, reason, source)) return false;
    if (reports.resourceChanged) reports.resourceChanged(false, "COIN", std::abs(n), upgrade, 1, source);
    return true;
}

void ApplicationUser::ReportQuest(QuestGroup group, QuestSubGroup subGroup, int32_t amount) const {
    if (reports.doQuest) reports.doQuest(group, subGroup, amount, GameMode::NONE);
}

void ApplicationUser::CheckAndShowAllUnlock(const std::function<void()>& onComplete) {
    // A new number makes the callbacks of an earlier run stale. The count is fixed at the start:
    // two heroes and one skill give 3, and cards unlocked during the run do not raise it.
    const uint64_t run = ++unlockRun_;
    ShowNextUnlock(run, static_cast<int32_t>(queueHeroUnlock.size() + queueSkillUnlock.size()), onComplete);
}

void ApplicationUser::ShowNextUnlock(uint64_t run, int32_t left, const std::function<void()>& onComplete) {
    // A popup from a replaced run changes nothing when it closes, and that run's onComplete is not
    // called.
    if (run != unlockRun_) return;
    // Each popup closing counts one down; one that cannot open counts one down at once, its model still
    // queued. Queues emptied by others meanwhile end the run rather than leave it waiting for nothing.
    for (; left >= 1; --left) {
        // Copies onComplete and the run number, since the popup closes long after this call has
        // returned.
        auto next = [this, run, left, onComplete] { ShowNextUnlock(run, left - 1, onComplete); };
        // Heroes are announced before skills.
        if (!queueHeroUnlock.empty()) {
            const std::shared_ptr<HeroDataModel> hero = queueHeroUnlock.front();
            // The model leaves the queue only after the popup has accepted it, so a refused one
            // can be announced by a later run.
            if (unlockAnnouncer.showHero && unlockAnnouncer.showHero(*hero, next)) {
                queueHeroUnlock.pop_front();
                return;
            }
        } else if (!queueSkillUnlock.empty()) {
            const std::shared_ptr<SkillDataModel> skill = queueSkillUnlock.front();
            if (unlockAnnouncer.showSkill && unlockAnnouncer.showSkill(*skill, next)) {
                queueSkillUnlock.pop_front();
                return;
            }
        } else {
            break;
        }
    }
    if (onComplete) onComplete();
}

void ApplicationUser::ChangeYourName(const std::string& name, bool success) {
    // A refused or blank name changes neither the player nor the tickets, yet the event below is
    // still emitted so that a waiting screen gets its answer.
    if (!name.empty() && success) {
        mainPlayer_->playerName = name;
        if (links.setNickname) links.setNickname(name);
        // The name a new player is given costs no ticket the player could not have.
        dtPlayerItems.changeNameTicket = std::max(0, dtPlayerItems.changeNameTicket - 1);
    }
    OnChangeNameHandle.Emit(name, success);
}

void ApplicationUser::ResetDataEndSeasion() {
    if (config_) mainPlayer_->ResetDataEndSeason(config_->leagueSystemConfig);
}

bool ApplicationUser::CheckRewardSeason(std::function<void()> callBack) {
    // On this path callBack is neither run nor kept, so the caller has to carry on by itself.
    // Otherwise the link's own answer is passed back.
    if (!seasonInfo.isRewardSeason || mode_ != PlayMode::ONLINE || !links.showSeasonReward) return false;
    return links.showSeasonReward(std::move(callBack));
}

namespace {
template <class Models>
std::optional<int32_t> RandomKey(const Models& models, std::mt19937& random) {
    // Has to precede the draw: the range includes both ends, and size() - 1 on an empty map would
    // wrap round to a huge index.
    if (models.empty()) return std::nullopt;
    std::uniform_int_distribution<std::size_t> pick(0, models.size() - 1);
    return std::next(models.begin(), static_cast<std::ptrdiff_t>(pick(random)))->first;
}
}  // namespace

std::optional<int32_t> ApplicationUser::GetRandomeHeroInDic(std::mt19937& random) const {
    // Draws from the models held, whether or not the player owns the hero; none when there are no
    // models.
    return RandomKey(heroModels_, random);
}

std::optional<int32_t> ApplicationUser::GetRandomeSkillTypeInDic(std::mt19937& random) const {
    return RandomKey(skillModels_, random);
}

bool ApplicationUser::CanPlayBattleSkill(int32_t skillType) const {
    auto it = skillModels_.find(skillType);
    // A trial skill may be played at level 0; otherwise at least level 1 is needed.
    return it != skillModels_.end() && (it->second->IsTrial() || it->second->DtPlayerSkill().level >= 1);
}

std::optional<std::array<int32_t, 2>> ApplicationUser::ChangeHeroSkill(int32_t heroType, int32_t oldSkill,
                                                                       int32_t newSkill) {
    auto it = heroModels_.find(heroType);
    if (it == heroModels_.end() || !config_) return std::nullopt;
    std::array<int32_t, 2> skills = it->second->HeroConfig().skillBattle;
    // With skills 3 and 7, replacing 7 by 9 gives 3 and 9. If oldSkill is in neither slot, the
    // pair is written back and returned unchanged.
    std::replace(skills.begin(), skills.end(), oldSkill, newSkill);
    // The pair is kept both in the configuration and in the model, and the two must agree, because
    // AddHeroesData rebuilds models from the configuration.
    config_->heroDataConfig.SetSkillBattle(heroType, skills);
    it->second->SetSkillBattle(skills);
    return skills;
}

void ApplicationUser::AddOtherPlayers(const std::vector<OtherPlayer>& players) {
    const std::string self = MainPlayerId();
    for (const OtherPlayer& player : players) {
        // The player is left out of the others. A player already listed keeps the earlier record,
        // since emplace does not overwrite.
        if (player.id != self) listOthers_.emplace(player.id, player);
    }
}

const OtherPlayer* ApplicationUser::GetOtherPlayer(const std::string& playerId) const {
    // The pointer leads into the map, which keeps ownership; do not hold it past the entry's
    // removal.
    if (auto it = listOthers_.find(playerId); it != listOthers_.end()) return &it->second;
    Base::Log::Error("Other player null - get from server");
    return nullptr;
}

// Goes by the level number in the row, not by its position; null when no row has the player's
// level.
const Rules::ProfileLevelRow* ApplicationUser::GetCurrentProfileConfig() const {
    for (const Rules::ProfileLevelRow& row : levels_.Rows()) {
        if (row.level == mainPlayer_->level) return &row;
    }
    return nullptr;
}

// Drops the listeners of the models but keeps the models themselves, so lookups still work
// afterwards.
void ApplicationUser::DisposeData() {
    for (auto& [type, skill] : skillModels_) skill->RemoveAllEventDataChange();
    for (auto& [type, hero] : heroModels_) hero->RemoveAllEventDataChange();
}

// Does not return null: a missing hero is logged, made at level 0 and put into the map, so the
// next call finds it.
std::shared_ptr<HeroDataModel> ApplicationUser::GetHeroDataModel(int32_t heroType) {
    if (auto it = heroModels_.find(heroType); it != heroModels_.end()) return it->second;
    Base::Log::Error("no model of hero {}; one is made", heroType);
    DTPlayerHeroModel record;
    record.typeID = heroType;
    return AddNewHeroCard(heroType, record);
}

std::shared_ptr<HeroDataModel> ApplicationUser::AddNewHeroCard(int32_t heroType, DTPlayerHeroModel record) {
    auto model = std::make_shared<HeroDataModel>();
    // A hero missing from the table still knows its type, so that the screens can name what is missing.
    HeroItemConfig fallback;
    fallback.heroType = heroType;
    const HeroItemConfig* hero = config_ ? config_->heroDataConfig.GetHeroConfig(heroType) : nullptr;
    record.typeID = heroType;
    // Whatever progress the given record carries is wiped; a hero added this way starts from
    // nothing.
    record.level = record.cards = record.state = 0;
    static const Rules::UpgradeItemConfig kNoCosts{0, 0, 0, {}};  // every level capped at 0
    static const SkillDataConfig kNoSkills;
    model->LoadData(hero ? *hero : fallback, std::move(record), false, false,
                    config_ ? config_->heroUpgradeConfig : kNoCosts, config_ ? config_->skillConfig : kNoSkills);
    heroModels_.emplace(heroType, model);
    return model;
}

std::shared_ptr<SkillDataModel> ApplicationUser::AddNewSkillCard(int32_t skillType) {
    // Null here means that no new card was made, not that the skill is unknown; GetSkillCardModel
    // returns the existing one.
    if (skillModels_.contains(skillType)) return nullptr;
    const SkillConfig* skill = config_ ? config_->skillConfig.GetConfigByType(skillType) : nullptr;
    if (!skill) {
        Base::Log::Error("no skill {} in the skill table; no model is made", skillType);
        return nullptr;
    }
    DTPlayerSkillModel record;
    record.typeID = skillType;
    auto model = std::make_shared<SkillDataModel>();
    // config_ cannot be null at this point, because without it skill would be null and the method
    // would have returned.
    model->LoadData(*skill, record, false, false, config_->skillUpgradeConfig, config_->heroUpgradeConfig);
    skillModels_.emplace(skillType, model);
    return model;
}

std::shared_ptr<SkillDataModel> ApplicationUser::GetSkillCardModel(int32_t skillType) const {
    auto it = skillModels_.find(skillType);
    return it == skillModels_.end() ? nullptr : it->second;
}

namespace {
// Counts the owned cards of each rarity, in rarity order: two of rarity 0 and one of rarity 2 give
// "2_0_1".
template <class Models, class RareOf, class LevelOf>
std::string CountByRare(const Models& models, RareOf rareOf, LevelOf levelOf) {
    int32_t counts[3] = {0, 0, 0};
    for (const auto& [type, model] : models) {
        int32_t rare = static_cast<int32_t>(rareOf(*model));
        // The range test keeps the index inside the three counters; a card of another rarity is
        // left out. Level 0 means not owned.
        if (levelOf(*model) >= 1 && rare >= 0 && rare < 3) ++counts[rare];
    }
    return std::to_string(counts[0]) + "_" + std::to_string(counts[1]) + "_" + std::to_string(counts[2]);
}
}  // namespace

std::string ApplicationUser::GetHeroInfoAnalytic() const {
    return CountByRare(
        heroModels_, [](const HeroDataModel& m) { return m.HeroConfig().heroRare; },
        [](const HeroDataModel& m) { return m.DtPlayerHero().level; });
}

std::string ApplicationUser::GetSkillInfoAnalytic() const {
    return CountByRare(
        skillModels_, [](const SkillDataModel& m) { return m.Config().stats.rare; },
        [](const SkillDataModel& m) { return m.DtPlayerSkill().level; });
}

std::vector<std::pair<std::string, std::string>> ApplicationUser::GetParamTracking(
    const TrackingContext& context) const {
    const MainPlayer& p = *mainPlayer_;
    // Without a configuration the plain arena number takes the place of the division's name.
    const std::string league =
        config_ ? ParseToArenaMedal(config_->leagueSystemConfig, p).GetDevisionNameAnalytic() : std::to_string(p.arena);
    const std::string seasonLeft =
        context.formatDuration ? context.formatDuration(GetDurationSeason()) : std::to_string(GetDurationSeason());
    return {
        {"Region_RAM_SH_SW",
         fmt::format("{}_{}_{}_{}", context.region, context.memoryMB, context.screenHeight, context.screenWidth)},
        {"UserID_DeviceID", fmt::format("{}_{}", p.id, context.deviceId)},
        {"CurRank_SeasonTier_TimeLeft", fmt::format("{}_{}_{}", league, context.battlePassTier, seasonLeft)},
        {"HeroOwnNum", GetHeroInfoAnalytic()},
        {"SkillOwnNum", GetSkillInfoAnalytic()},
        {"PlayerLevel_MaxArena", fmt::format("{}_{}", p.level, p.maxArena)},
        {"Ticket_Coin_Gem", fmt::format("{}_{}_{}", p.ticket, p.coin, p.gem)},
        {"BattleNumber", p.GetStageAnalytic(context.tutorialStep)},
        {"GameVersion", context.gameVersion},
        {"GuildID", p.clanId.empty() ? std::string("Not_In_Guild") : p.clanId},
    };
}

void ApplicationUser::Mirror() {
    // Online the backend holds the balance, so nothing is copied to the offline manager even if
    // one is set.
    if (mode_ != PlayMode::ONLINE && offline_) offline_->UpdateFromMain(*mainPlayer_);
}

int32_t ApplicationUser::GetDurationSeason() const {
    // The server time is cut to whole seconds before the subtraction, so the last part-second still counts 1.
    return static_cast<int32_t>(seasonInfo.seasonTimeExpire - std::trunc(ServerTime()));
}

// Zero or less returns the balance untouched, with no event and no action. Otherwise the action
// runs last, after the offline copy is up to date.
int32_t ApplicationUser::CreditCoin(int32_t n, bool hasEffect, const std::function<void()>& action) {
    if (n <= 0) return mainPlayer_->coin;
    mainPlayer_->coin += n;
    onAddCoinEvent.Emit(n, hasEffect, true);
    Mirror();
    if (action) action();
    return mainPlayer_->coin;
}

int32_t ApplicationUser::CreditGem(int32_t n, bool hasEffect, const std::function<void()>& action) {
    if (n <= 0) return mainPlayer_->gem;
    mainPlayer_->gem += n;
    onAddGemEvent.Emit(n, hasEffect, true);
    Mirror();
    if (action) action();
    return mainPlayer_->gem;
}

int32_t ApplicationUser::CreditTicket(int32_t n, bool hasEffect) {
    if (n <= 0) return mainPlayer_->ticket;
    mainPlayer_->ticket += n;
    onAddTicketEvent.Emit(n, hasEffect, true);
    Mirror();
    return mainPlayer_->ticket;
}

bool ApplicationUser::DebitCoin(int32_t n, const std::function<void()>& action) {
    n = std::abs(n);
    // Zero and amounts beyond the balance are refused before anything changes, so the balance
    // cannot fall below zero and the action stands for a debit that took place.
    if (n <= 0 || mainPlayer_->coin < n) return false;
    mainPlayer_->coin -= n;
    onAddCoinEvent.Emit(n, false, false);
    // Local play copies the new balance to the offline manager; the other modes count the spending
    // towards quests instead.
    if (mode_ == PlayMode::DATA_LOCAL) {
        Mirror();
    } else {
        ReportQuest(QuestGroup::SPEND, QuestSubGroup::SPEND_COIN, n);
    }
    if (action) action();
    return true;
}

bool ApplicationUser::DebitGem(int32_t n, const std::function<void()>& action) {
    // A negative gem amount is refused, never turned into a debit.
    if (n <= 0 || mainPlayer_->gem < n) return false;
    mainPlayer_->gem -= n;
    onAddGemEvent.Emit(n, false, false);
    if (mode_ == PlayMode::DATA_LOCAL) {
        Mirror();
    } else {
        ReportQuest(QuestGroup::SPEND, QuestSubGroup::SPEND_GEM, n);
    }
    // Runs last, when the balance has already moved and listeners know of it.
    if (action) action();
    return true;
}

bool ApplicationUser::DebitTicket(int32_t n) {
    n = std::abs(n);
    // As with coins, the sign is ignored, and zero or more tickets than the player has is refused.
    if (n <= 0 || mainPlayer_->ticket < n) return false;
    mainPlayer_->ticket -= n;
    onAddTicketEvent.Emit(n, false, false);
    return true;
}

// Changes gems into coins but leaves crediting the coins to the caller, who learns the amount from
// the callback. Results other than DONE carry 0 coins.
void ApplicationUser::RequestGemToCoin(int32_t gem,
                                       const std::function<void(GemToCoinResult, int32_t coins)>& callback) {
    // Ends without calling the callback, so a caller must not wait for an answer to such an
    // amount.
    if (gem <= 0) return;
    if (mode_ == PlayMode::ONLINE) {
        if (!links.exchangeGems) {
            Base::Log::Error("gem to coin needs the backend, and none is linked");
            if (callback) callback(GemToCoinResult::REFUSED, 0);
            return;
        }
        links.exchangeGems(gem, [this, callback](const GemExchangeAnswer& answer) {
            if (answer.resultCode == static_cast<int32_t>(GemToCoinResult::NOT_ENOUGH_GEMS)) {
                if (callback) callback(GemToCoinResult::NOT_ENOUGH_GEMS, 0);
                return;
            }
            if (answer.resultCode != static_cast<int32_t>(GemToCoinResult::DONE)) {
                if (callback) callback(GemToCoinResult::REFUSED, 0);
                return;
            }
            // The gems are the reply's, the difference booked as spent; the coins stand short of the reply's by
            // what it added, which the caller credits.
            if (const int32_t spent = mainPlayer_->gem - answer.gem; spent > 0)
                EventDebitGem(spent, "Gem to Coin for Upgrade", "Popup_Upgrade_Gem_To_Coin");
            // Changes nothing after the debit above. It matters when the reply holds more gems
            // than are known here, which are then taken over without a report.
            mainPlayer_->gem = answer.gem;
            // With 1500 coins in the reply, 200 of them added, this sets 1300 and the caller's
            // credit brings 1500. Setting 1500 here would count the 200 twice.
            mainPlayer_->coin = answer.coin - answer.coinAdded;
            if (callback) callback(GemToCoinResult::DONE, answer.coinAdded);
        });
        return;
    }
    if (mode_ != PlayMode::DATA_LOCAL) {
        Base::Log::Error("gem to coin needs the backend, which this mode does not use");
        if (callback) callback(GemToCoinResult::REFUSED, 0);
        return;
    }
    // A refused debit must not let the caller credit the coins.
    if (!EventDebitGem(gem, "Gem to Coin for Upgrade", "Popup_Upgrade_Gem_To_Coin")) {
        if (callback) callback(GemToCoinResult::NOT_ENOUGH_GEMS, 0);
        return;
    }
    // The gems are gone by now, and the coins are the rate for this amount times the gems: 20 gems
    // at a rate of 10 would give 200.
    if (callback) callback(GemToCoinResult::DONE, Rules::RateGemToCoin(gem) * gem);
}

void ApplicationUser::ChangeStatus(PlayerStatus status, bool isNeedSceneServer) {
    // Holds the status by value, because online it may run after this method has returned.
    auto apply = [this, status] {
        if (status_) status_->SaveStatus(status);
        mainPlayer_->status = status;
        mainPlayer_->statusPlaying = static_cast<int32_t>(status);
    };
    // Where the server need not be told, the status takes effect at once. Otherwise it is applied
    // only when the answer carries no error, so a failure leaves the old status in place.
    if (mode_ != PlayMode::ONLINE || !isNeedSceneServer) {
        apply();
        return;
    }
    if (!links.tellStatus) {
        Base::Log::Error("Change status error - no backend link to tell");
        return;
    }
    links.tellStatus(status, [apply](std::optional<std::string> error) {
        if (error) {
            Base::Log::Error("Change status error - {}", *error);
        } else {
            apply();
        }
    });
}

void ApplicationUser::UpOrDownArena(const Rules::ArenaConfig& league, int32_t change) {
    const int32_t before = mainPlayer_->arena;
    mainPlayer_->UpOrDownArena(league, change);
    // Counts one quest step for a rise, however many arenas it spans; a fall or no change counts
    // none.
    if (mainPlayer_->arena > before) ReportQuest(QuestGroup::ARENA, QuestSubGroup::NONE, 1);
}

int32_t ApplicationUser::DoAddLevelProfile() {
    MainPlayer& p = *mainPlayer_;
    // At the top level the needed experience stays as it is and no quest step is reported.
    if (p.level >= levels_.Count()) return 0;
    const int32_t gained = levels_.AddLevels(p.level, p.exp);
    // Read after AddLevels, so that it belongs to the level just reached.
    p.expNeed = levels_.ExpRequire(p.level);
    // One step however many levels were gained, even none.
    ReportQuest(QuestGroup::UPGRADE, QuestSubGroup::UPGRADE_PROFILE, 1);
    return gained;
}

// Returns whether the needed experience was reached, which is not quite whether a level was
// gained: at the top level the result can be true with 0 levels gained.
bool ApplicationUser::DoAddAndSubExp(int32_t exp, bool isAtHomeScreen, bool hasEffect,
                                     const std::function<void()>& effectDone) {
    bool ran = false;
    if (exp != 0) {
        MainPlayer& p = *mainPlayer_;
        p.exp += exp;
        int32_t levels = 0;
        // With 100 needed and 90 held, adding 30 makes 120 and levels up; adding 5 makes 95 and
        // only emits the event.
        if (p.exp >= p.expNeed) {
            levels = DoAddLevelProfile();
            ran = true;
        }
        onAddExpEvent.Emit(exp, levels, isAtHomeScreen, hasEffect, effectDone);
        Mirror();
    }
    // Cleared even when exp is 0. CheckAllCurrencyTemp relies on this and does not clear the
    // counter itself.
    tempExp = 0;
    return ran;
}

void ApplicationUser::LevelUpKeysPaid(int32_t battleKey, int32_t pigKey) {
    if (battleKey <= 0 && pigKey <= 0) return;
    // Created by the first payment and added to by later ones: (2, 0) and then (1, 3) leave 3
    // battle keys and 3 pig keys.
    if (!levelUpPaid_) levelUpPaid_.emplace();
    levelUpPaid_->battleKey += battleKey;
    levelUpPaid_->pigKey += pigKey;
}

Rules::LevelUpGift ApplicationUser::TakeLevelUpGift(int32_t levelsGained) {
    Rules::LevelUpGift gift = levels_.GiftOf(mainPlayer_->level, levelsGained);
    // Keys already paid replace the table's figures rather than adding to them. They are forgotten
    // once taken, so the next gift shows the table's own keys again.
    if (levelUpPaid_) {
        gift.battleKey = levelUpPaid_->battleKey;
        gift.pigKey = levelUpPaid_->pigKey;
        levelUpPaid_.reset();
    }
    return gift;
}

void ApplicationUser::ApplyBattleKey() {
    mainPlayer_->battleKey += battleKeyTemp;
    // Zeroed once booked, so a second call adds nothing.
    battleKeyTemp = 0;
}

void ApplicationUser::ApplySeasonPoint() {
    // The points go to the report and are not kept in the player's record here.
    if (reports.seasonPointsGained) reports.seasonPointsGained(seasonPointTemp);
    seasonPointTemp = 0;
}

void ApplicationUser::ApplyPigGKey() {
    mainPlayer_->pigGKey += pigGKeyTemp;
    // Emitted before the counter is cleared, so that listeners receive the amount gained and not
    // 0.
    onPigGKeyChange.Emit(pigGKeyTemp);
    pigGKeyTemp = 0;
}

// Books the waiting rewards, skipping counters at zero or below. Battle keys, pig keys and season
// points are not touched; they have their own apply methods.
void ApplicationUser::CheckAllCurrencyTemp(const std::string& source, bool hasEffect) {
    if (tempCoin > 0) {
        // The report takes a copy of the amount, so clearing the counter afterwards does not alter
        // it.
        CreditCoin(tempCoin, hasEffect, CurrencyReport(false, tempCoin, source));
        tempCoin = 0;
    }
    if (tempGem > 0) {
        CreditGem(tempGem, hasEffect, CurrencyReport(true, tempGem, source));
        tempGem = 0;
    }
    if (tempTicket > 0) {
        CreditTicket(tempTicket, hasEffect);
        tempTicket = 0;
    }
    if (tempExp > 0) DoAddAndSubExp(tempExp, false, hasEffect);
}

// Discards waiting rewards without booking them, so apply whatever should be kept first.
void ApplicationUser::ResetAllTempKey() {
    battleKeyTemp = pigGKeyTemp = seasonPointTemp = tempGem = tempTicket = tempExp = tempCoin = 0;
    mainPlayer_->firstRewardsClaimingStatus = 0;
}

void ApplicationUser::SetCurrentSpecialEvents(std::vector<DTSpecialEventModel> events) {
    currentSpecialEvents_ = std::move(events);
    InitSpecialEventsDict();
}

void ApplicationUser::InitSpecialEventsDict() {
    // An event whose id is already in the dictionary keeps its older entry, because emplace does
    // not overwrite.
    for (const auto& event : currentSpecialEvents_) specialEventsDict_.emplace(event.id, event);
}

void ApplicationUser::UpdateSpecialEventsDict(const std::string& oldEventId, const DTSpecialEventModel& newEvent) {
    // Erasing first lets an event that keeps its id be replaced, which emplace alone would not do.
    specialEventsDict_.erase(oldEventId);
    specialEventsDict_.emplace(newEvent.id, newEvent);
}

}  // namespace Game
