/*
 * Keeps the table of player results and turns it into places, a win or loss, titles and a battle
 * log. The rows come from AddPlayersFromFrame, and UpdateAssistScoreBattleEnd then copies each
 * hero's final counters into them. In king mode SetKingRanks needs those counters, and
 * GetResultEndGame needs the places it sets. ParseAndCheckCollection comes after these, because it
 * copies the rows into listScore_, and later changes to table_ no longer reach GetMainData or the
 * battle log.
 */
#include "client/match/gameover/score_mode.h"

#include <set>

#include "client/data/config/lockstep_runtime_config.h"
#include "platform/base/enum_names.h"
#include "platform/base/log.h"
#include "platform/base/rounding.h"
#include "sim/combat/hero/hero_common.h"
#include "sim/core/frame/assets/game_mode_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/frame.h"

namespace Game {

// The first matching test takes the damage, so if the fury and skill 1 share a type, the damage
// counts as fury.
void PlayerScoreModel::DoDealDamage(int32_t damage, int32_t skillType) {
    dealDamage += damage;
    if (skillType == static_cast<int32_t>(Lockstep::SkillType::WEAPON_SKILL))
        questData.weaponDamage += damage;
    else if (skillType == skillFury)
        questData.furyDamage += damage;
    else if (skillType == skill1)
        questData.skill_1Damage += damage;
    else
        questData.skill_2Damage += damage;
}

void PlayerScoreModel::AddCollection(ECollection title) {
    if (!Has(title)) dicCollection.push_back(title);
}

bool PlayerScoreModel::Has(ECollection title) const {
    return std::find(dicCollection.begin(), dicCollection.end(), title) != dicCollection.end();
}

std::string PlayerScoreModel::CollectionTitle() const {
    // Sorts a copy, so dicCollection keeps the order in which the titles were earned.
    std::vector<ECollection> held = dicCollection;
    std::sort(held.begin(), held.end());
    std::string text;
    for (ECollection title : held) text += Base::EnumToString(title) + "_";
    return text;
}

// Computes both scores afresh from the counters, so a second call gives the same result. With 3
// kills, 2 assists, 5 stars, 1234 experience and 1 death the team score is 300 + 100 + 200 + 123 -
// 30 = 693, and a super star makes the final score 1293. The cast cuts off the fraction of the
// experience. The score getters of the model use the same weights, so change them together.
void PlayerScoreModel::OnBattleEnd() {
    const int32_t exp = static_cast<int32_t>(static_cast<double>(totalExpTaked) * 0.1);
    totalScoreInteam = 100 * killCount + 50 * assistCount + 40 * totalStar + exp - 30 * deadCount;
    totalScoreFinish = totalScoreInteam + (hasSuperStar ? 600 : 0);
}

BattleLogPlayerModel PlayerScoreModel::ParseBattleLogPlayer(const std::string& accountId) const {
    BattleLogPlayerModel entry;
    entry.playerId = accountId;
    entry.isBot = isBot;
    // Without an account the entry is not marked as played by a bot, even when the model is.
    entry.isControlByBot = !accountId.empty() && isControlByBot;
    entry.isSuperStar = hasSuperStar;
    entry.teamId = static_cast<int32_t>(teamID);
    entry.displayName = playerName;
    entry.heroId = heroType;
    entry.s1 = skill1;
    entry.s2 = skill2;
    entry.star = totalStar;
    entry.kill = killCount;
    entry.die = deadCount;
    entry.assist = assistCount;
    entry.rank = Rank;
    std::vector<ECollection> held = dicCollection;
    std::sort(held.begin(), held.end());
    for (ECollection title : held) entry.collections.push_back(static_cast<int32_t>(title));
    return entry;
}

BaseScoreMode::BaseScoreMode(ScoreByType scoreType, Lockstep::InGameMode mode) : type_(scoreType), mode_(mode) {
    for (Lockstep::TeamId team : {Lockstep::TeamId::BLUE, Lockstep::TeamId::RED}) dicTeamScore_.emplace_back(team, 0);
}

void BaseScoreMode::AddNewPlayer(PlayerScoreModel model) {
    // A replaced entry keeps its place in the table, which matters because table order settles
    // ties in the titles and king ranks. A new entry may move the vector's storage, so don't hold
    // a pointer from GetPlayerScoreModel across this call.
    if (PlayerScoreModel* entry = GetPlayerScoreModel(model.playerID)) {
        *entry = std::move(model);
        return;
    }
    table_.push_back(std::move(model));
}

void BaseScoreMode::ModifyPlayerID(uint8_t oldID, uint8_t newID) {
    auto it =
        std::find_if(table_.begin(), table_.end(), [&](const PlayerScoreModel& m) { return m.playerID == oldID; });
    if (it == table_.end()) return;
    // Taken out before the erase, which destroys the old entry. The model then goes to the end of
    // the table, or replaces the entry that already has newID.
    PlayerScoreModel moved = std::move(*it);
    table_.erase(it);
    moved.playerID = newID;
    AddNewPlayer(std::move(moved));
}

PlayerScoreModel* BaseScoreMode::GetPlayerScoreModel(uint8_t id) {
    for (PlayerScoreModel& model : table_)
        if (model.playerID == id) return &model;
    return nullptr;
}

const PlayerScoreModel* BaseScoreMode::GetPlayerScoreModel(uint8_t id) const {
    // The lookup changes nothing, so casting const away only saves a second copy of the loop.
    return const_cast<BaseScoreMode*>(this)->GetPlayerScoreModel(id);
}

// Both lists are read from the back, so the last row marked as the main player wins. An empty
// listScore_ falls through to the table, and null means that no row is marked.
const PlayerScoreModel* BaseScoreMode::GetMainData() const {
    // After the titles the ordered list, before them the table.
    for (const auto* list : {&listScore_, &table_})
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (it->isMainPlayer) return &*it;
    return nullptr;
}

void BaseScoreMode::UpdateScore(Lockstep::TeamId team, int32_t value) {
    for (auto& [id, score] : dicTeamScore_)
        if (id == team) {
            score = value;
            return;
        }
    // BLUE and RED exist from the constructor on; another team gets its entry with its first
    // score.
    dicTeamScore_.emplace_back(team, value);
}

int32_t BaseScoreMode::GetScoreByTeam(Lockstep::TeamId team) const {
    for (const auto& [id, score] : dicTeamScore_)
        if (id == team) return score;
    return 0;
}

int32_t BaseScoreMode::TeamCount() const {
    // Counts distinct teams among the rows: four rows in teams 1, 1, 2 and 3 make three teams.
    std::set<Lockstep::TeamId> teams;
    for (const PlayerScoreModel& model : table_) teams.insert(model.teamID);
    return static_cast<int32_t>(teams.size());
}

void BaseScoreMode::UpdateAssistScoreBattleEnd(Lockstep::Frame& frame) {
    const bool survival = type_ == ScoreByType::SCORE_SOLO_TYPE;
    const Lockstep::BaseGameData* data = Lockstep::GameModeData(frame);
    // Must outlive expLevel, which refers to it when the frame has no game mode data. Each
    // progress below is then 0.
    const std::vector<Lockstep::FP> noTable;
    const std::vector<Lockstep::FP>& expLevel = data ? data->ExpLevel : noTable;
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        const Lockstep::Hero& hero = *it.Current;
        PlayerScoreModel* model = GetPlayerScoreModel(PlayerIdOf(hero));
        // Heroes without a row are skipped; this call adds none.
        if (!model) continue;
        const Lockstep::HeroScore& score = hero.HeroScore;
        model->isControlByBot = hero.Fields.WasControlledByBot;
        model->totalStar = score.totalStar;
        model->deadCount = score.Death;
        model->assistCount = score.Assist;
        model->killCount = score.Kill;
        model->hasSuperStar = score.isHoldingSuper;
        model->star = score.currentStars;
        model->levelCur = hero.HeroUpgrade.Level.AsInt32();
        // The experience gathered inside the level over what the level needs; nothing past the table's end.
        const auto index = static_cast<size_t>(std::max(model->levelCur - 1, 0));
        model->percentLVCur = index < expLevel.size() && expLevel[index] > Lockstep::FP::_0
                                  ? (hero.HeroUpgrade.Exp / expLevel[index]).AsFloat()
                                  : 0.0f;
        // Uses the level and progress set just above, so it has to follow them.
        model->totalExpTaked = GetTotalExp(expLevel, model->levelCur, model->percentLVCur);
        // Only survival takes its place from the hero. Elsewhere Rank is left alone, and king mode
        // fills it through SetKingRanks.
        if (survival) model->Rank = hero.SurvivalInfor.CurrentPlace;
    }
}

namespace {

using Models = std::vector<PlayerScoreModel*>;

// Sorts the group in place by the value, highest first, and gives the first the title. A title is earned by
// doing something: an empty group, or one whose best has nothing to show (no score, kill, star or experience),
// earns nobody it.
template <class Value>
void Award(Models& group, Value value, ECollection title) {
    if (group.empty()) return;
    // Equal values keep the order they came in with, so the first of them gets the title. The
    // group stays sorted even when nobody earns it, and the caller relies on that order.
    std::stable_sort(group.begin(), group.end(),
                     [&](const PlayerScoreModel* a, const PlayerScoreModel* b) { return value(*a) > value(*b); });
    // Scores can be negative, as deaths subtract from them: a player with one death and nothing
    // else ends at -30.
    if (value(*group.front()) <= 0) return;
    group.front()->AddCollection(title);
}

}  // namespace

void BaseScoreMode::ParseAndCheckCollection(BattleEndResult result) {
    // Has to come first, since the MVP titles compare the scores it computes.
    for (PlayerScoreModel& model : table_) model.OnBattleEnd();
    // These point into table_, so titles given through them land in the table. Nothing may add or
    // remove rows until the copy at the end.
    Models all, enemies, allies;
    for (PlayerScoreModel& model : table_) {
        all.push_back(&model);
        (model.isTeamWithMan ? allies : enemies).push_back(&model);
    }
    auto finish = [](const PlayerScoreModel& m) { return m.totalScoreFinish; };
    auto inTeam = [](const PlayerScoreModel& m) { return m.totalScoreInteam; };
    // The winning side is compared with the super-star bonus, the losing side without it. Take 500
    // points plus the super star against 900 points: among winners the first is MVP with 1100,
    // among losers the second is TEAMMVP. A draw gives one MVP over everybody and no TEAMMVP.
    switch (result) {
        case BattleEndResult::LOSE:
            Award(enemies, finish, ECollection::MVP);
            Award(allies, inTeam, ECollection::TEAMMVP);
            break;
        case BattleEndResult::WIN:
            Award(allies, finish, ECollection::MVP);
            Award(enemies, inTeam, ECollection::TEAMMVP);
            break;
        case BattleEndResult::DRAW:
            Award(all, finish, ECollection::MVP);
            break;
    }
    // The next three calls sort the same list one after another, so their order matters. Rows end
    // up by experience, ties by stars, then by kills, then by final score after a draw, and last
    // by table order.
    Award(
        all, [](const PlayerScoreModel& m) { return m.killCount; }, ECollection::SERIALKILLER);
    Award(
        all, [](const PlayerScoreModel& m) { return m.totalStar; }, ECollection::ROCKSTAR);
    Award(
        all, [](const PlayerScoreModel& m) { return m.totalExpTaked; }, ECollection::NANNY);
    // The list keeps the order of the last title's sort; the battle log is written in it.
    listScore_.clear();
    for (const PlayerScoreModel* model : all) listScore_.push_back(*model);
}

std::vector<BattleLogPlayerModel> BaseScoreMode::ParsePlayers(const AccountOfSlot& accounts) const {
    std::vector<BattleLogPlayerModel> players;
    // Before the titles are awarded the log is written from the table, in table order.
    const auto& list = listScore_.empty() ? table_ : listScore_;
    players.reserve(list.size());
    // The account is looked up by player slot, not by playerID. Bots get an empty id, and so does
    // everyone when no lookup was given.
    for (const PlayerScoreModel& model : list)
        players.push_back(model.ParseBattleLogPlayer(model.isBot || !accounts ? "" : accounts(model.playerIndex)));
    return players;
}

BattleLogModel BaseScoreMode::ParseBattleLog(const AccountOfSlot& accounts, double) const {
    // Fills in just the players; the team scores keep the defaults of BattleLogModel.
    BattleLogModel log;
    log.listPlayers = ParsePlayers(accounts);
    return log;
}

BattleEndResult TeamSuperStarScoreMode::GetResultEndGame(Lockstep::TeamId mainTeam) const {
    if (IsKing()) {
        const PlayerScoreModel* main = GetMainData();
        // The division rounds down: of 10 players places 1 to 5 win, of 5 players only places 1
        // and 2. A missing main player or an unset place loses.
        const int32_t half = static_cast<int32_t>(table_.size()) / 2;
        return !main || main->Rank < 1 || half < main->Rank ? BattleEndResult::LOSE : BattleEndResult::WIN;
    }
    // These are the scores given to UpdateScore, not a sum over the players; until one is set both
    // are 0 and the result is a draw.
    const int32_t blue = GetScoreByTeam(Lockstep::TeamId::BLUE);
    const int32_t red = GetScoreByTeam(Lockstep::TeamId::RED);
    if (blue == red) return BattleEndResult::DRAW;
    const Lockstep::TeamId loser = blue < red ? Lockstep::TeamId::BLUE : Lockstep::TeamId::RED;
    // Only the team with fewer points loses here, so mainTeam has to be BLUE or RED.
    return mainTeam == loser ? BattleEndResult::LOSE : BattleEndResult::WIN;
}

BattleLogModel TeamSuperStarScoreMode::ParseBattleLog(const AccountOfSlot& accounts, double superStarMultiplier) const {
    BattleLogModel log;
    log.listPlayers = ParsePlayers(accounts);
    int32_t blue = 0, red = 0;
    bool blueSuper = false, redSuper = false;
    // Adds up the stars collected over the match, as the entries take star from totalStar.
    for (const BattleLogPlayerModel& player : log.listPlayers) {
        if (player.teamId == static_cast<int32_t>(Lockstep::TeamId::BLUE)) {
            blue += player.star;
            blueSuper |= player.isSuperStar;
        } else if (player.teamId == static_cast<int32_t>(Lockstep::TeamId::RED)) {
            red += player.star;
            redSuper |= player.isSuperStar;
        }
    }
    // The multiplier applies once to the whole team's sum, not just to the holder's stars: 12
    // stars at 1.5 become 18.
    if (blueSuper) blue = Base::RoundToInt(blue * superStarMultiplier);
    if (redSuper) red = Base::RoundToInt(red * superStarMultiplier);
    log.totalScoreBlue = blue;
    log.totalScoreRed = red;
    return log;
}

void TeamSuperStarScoreMode::SetKingRanks(const std::function<int32_t(uint8_t playerId)>& boardRank) {
    if (!IsKing()) return;
    // It is all or nothing, because places from the board mixed with counted ones could collide.
    // An empty boardRank also leads to the count below.
    const bool boardRanksAll = boardRank && std::all_of(table_.begin(), table_.end(), [&](const PlayerScoreModel& m) {
                                   return boardRank(m.playerID) > 0;
                               });
    if (boardRanksAll) {
        for (PlayerScoreModel& model : table_) model.Rank = boardRank(model.playerID);
        return;
    }
    std::vector<PlayerScoreModel*> order;
    for (PlayerScoreModel& model : table_) order.push_back(&model);
    // Reads hasSuperStar and star, so the counters must be refreshed first. A holder with 2 stars
    // comes before two players with 9 each, and those take places 2 and 3 in table order, with no
    // shared place.
    std::stable_sort(order.begin(), order.end(), [](const PlayerScoreModel* a, const PlayerScoreModel* b) {
        if (a->hasSuperStar != b->hasSuperStar) return a->hasSuperStar;
        return a->star > b->star;
    });
    for (size_t k = 0; k < order.size(); ++k) order[k]->Rank = static_cast<int32_t>(k) + 1;
}

BattleEndResult SurvivalScoreMode::GetResultEndGame(Lockstep::TeamId) const {
    // Places count teams, so the upper half of the teams wins (a solo player is a team of one).
    const PlayerScoreModel* main = GetMainData();
    if (!main || main->Rank < 1) return BattleEndResult::LOSE;
    // With 3 teams the half is 1, so only the first place wins; with 4 teams the first two do.
    return TeamCount() / 2 < main->Rank ? BattleEndResult::LOSE : BattleEndResult::WIN;
}

// The class chosen also fixes the score type, which decides whether ranks are read from the
// heroes. The caller must handle null.
std::unique_ptr<BaseScoreMode> MakeScoreMode(Lockstep::InGameMode mode) {
    switch (mode) {
        case Lockstep::InGameMode::TEAM_COLLECT_STAR:
        case Lockstep::InGameMode::KING:
            return std::make_unique<TeamSuperStarScoreMode>(mode);
        case Lockstep::InGameMode::SOLO_SURVIVAL:
        case Lockstep::InGameMode::DUAL_SURVIVAL:
        case Lockstep::InGameMode::SQUAD_SURVIVAL:
            return std::make_unique<SurvivalScoreMode>(mode);
    }
    return nullptr;
}

// The same rule files a row and finds it again, so both must use this function. A bot of index 3
// gets 23, and a hero of index 3 that is no bot and has no player gets 63. The ranges stay apart
// while player numbers are below 20 and indices below 40.
uint8_t PlayerIdOf(const Lockstep::Hero& hero) {
    const int32_t index = hero.Fields.index;
    return static_cast<uint8_t>(hero.Fields.IsBot             ? index + 20
                                : hero.Fields.Player.IsNone() ? index + 60
                                                              : hero.Fields.Player._index);
}

void AddPlayersFromFrame(BaseScoreMode& scores, Lockstep::Frame& frame, int32_t localPlayerSlot,
                         const Lockstep::RuntimeConfig& config) {
    // Found in a pass of its own, because every row below compares its team with the local hero's.
    const Lockstep::Hero* local = nullptr;
    for (auto it = frame.GetAllHeroes(false); it.Next();)
        if (!it.Current->Fields.Player.IsNone() && it.Current->Fields.Player.Slot() == localPlayerSlot)
            local = it.Current;
    auto participant = [&](const Lockstep::Hero& hero) -> const Lockstep::RuntimePlayer* {
        for (const auto* list : {&config.players, &config.bots})
            for (const Lockstep::RuntimePlayer& p : *list)
                if (p.index == hero.Fields.index) return &p;  // indices are unique across players and bots
        return nullptr;
    };
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        const Lockstep::Hero& hero = *it.Current;
        PlayerScoreModel model;
        model.playerID = PlayerIdOf(hero);
        model.playerIndex = hero.Fields.Player.IsNone() ? -1 : hero.Fields.Player.Slot();
        model.teamID = hero.Fields.TeamId;
        model.isMainPlayer = &hero == local;
        // Without a local hero this is false for every row, and the titles then treat all of them
        // as enemies.
        model.isTeamWithMan = local && hero.Fields.TeamId == local->Fields.TeamId;
        // A hero that a bot took over still counts as a player, so its account is still looked up
        // for the log.
        model.isBot = hero.Fields.IsBot && !hero.Fields.WasControlledByBot;
        model.heroType = hero.Fields.HeroType;
        // Slots without skill data are skipped. If several skills are marked as fury the last one
        // stays, and with none skillFury remains 0.
        for (int i = 0; i < Lockstep::SkillButtonController::SkillsSize; ++i)
            if (const Lockstep::SkillData* skill = frame.FindAsset(hero.SkillButtonController.Skills(i)._SkillDataRef);
                skill && skill->IsFurrySkill)
                model.skillFury = static_cast<int32_t>(skill->skillType);
        model.star = scores.Mode() == Lockstep::InGameMode::KING ? 0 : 1;
        if (const Lockstep::RuntimePlayer* p = participant(hero)) {
            model.playerName = p->PlayerName;
            model.skinId = p->skinIndex;
            model.skill1 = static_cast<int32_t>(p->skillType1);
            model.skill2 = static_cast<int32_t>(p->skillType2);
            // Frames do not travel with the room's record: every other player shows the table's free one.
            if (p->arena > 0)
                model.profile = ShownProfile{
                    .level = p->level, .arena = p->arena, .star = p->star, .avatar = p->avatar, .avatarFrame = 0};
        } else {
            // The hero still gets its row, with an empty name and default skin and skills.
            Base::Log::Warn("score table: hero {} has no participant record", hero.Fields.index);
        }
        scores.AddNewPlayer(std::move(model));
    }
}

}  // namespace Game
