/*
 * Turns a match's final frame into the result to be recorded. OutcomeOf makes one Entry per hero,
 * bots included, gives each a win, loss or draw by the rule of the mode, awards the MVP, and only
 * then drops the heroes nobody drove. KillRuns stands apart: it is fed during the match, frame by
 * frame, because the final frame holds kill totals but not when the kills were made.
 */
#include "server/realtime/verify/match_outcome.h"

#include <algorithm>
#include <map>
#include <set>

#include "sim/combat/hero/hero_common.h"
#include "sim/core/frame/entities/entities.h"
#include "sim/core/frame/frame.h"
#include "sim/core/systems/game_controller_rules.h"

namespace Server {

namespace {

using Lockstep::Hero;
using Lockstep::InGameMode;

constexpr int32_t kLose = -1, kDraw = 0, kWin = 1;

// Working data for one hero. The pointer leads into the frame, so entries must not outlive it.
// finishScore serves the MVP choice and does not reach the result.
struct Entry {
    const Hero* hero = nullptr;
    VerifiedPlayer player;
    int32_t finishScore = 0;
    bool listed = false;  // a slot somebody drove
};

// The result screen's end score: kills, assists, stars and a tenth of the experience, less the deaths, and the
// super star's bonus.
int32_t FinishScore(Lockstep::Frame& frame, const Hero& hero) {
    const Lockstep::BaseGameData* data = Lockstep::GameModeData(frame);
    int64_t exp = hero.HeroUpgrade.Exp.AsInt32();
    const int32_t level = hero.HeroUpgrade.Level.AsInt32();
    // Exp is what was gained since the last level, so the cost of the levels already passed is
    // added: level 3 adds ExpLevel[0] and [1]. With Exp 50 and costs 100 and 200 that makes 350,
    // worth 35 points. With 3 kills, 2 assists, 5 stars and 4 deaths the score is 300 + 100 + 200
    // + 35 - 120 = 515.
    if (data)
        for (int32_t i = 0; i + 1 < level && i < static_cast<int32_t>(data->ExpLevel.size()); ++i)
            exp += data->ExpLevel[static_cast<size_t>(i)].AsInt32();
    const Lockstep::HeroScore& s = hero.HeroScore;
    return 100 * s.Kill + 50 * s.Assist + 40 * s.totalStar + static_cast<int32_t>(exp / 10) - 30 * s.Death +
           (s.isHoldingSuper ? 600 : 0);
}

// The king mode's places: whoever holds the crown, then by crowns carried; ties keep the heroes' order.
void RankKing(Lockstep::Frame& frame, std::vector<Entry>& all) {
    const Lockstep::GameController& gc = frame.Global().gameController;
    // With no crown held this is null, which matches no hero, so the crowns carried decide alone.
    const Hero* king = gc.IsGotKing ? frame.GetHero(gc.HeroHolding) : nullptr;
    std::vector<Entry*> order;
    // Pointers are sorted and `all` keeps the frame's order, which AwardMvp relies on for equal
    // scores.
    for (Entry& e : all) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [king](const Entry* a, const Entry* b) {
        if ((a->hero == king) != (b->hero == king)) return a->hero == king;
        return a->hero->HeroScore.currentStars > b->hero->HeroScore.currentStars;
    });
    // Rounded down, so of 5 heroes places 1 and 2 win and the middle one loses.
    const auto half = static_cast<int32_t>(all.size()) / 2;
    for (size_t k = 0; k < order.size(); ++k) {
        order[k]->player.place = static_cast<int32_t>(k) + 1;
        order[k]->player.result = order[k]->player.place <= half ? kWin : kLose;
    }
}

// The MVP from each listed player's side: its own team's best on a win, the others' best on a loss, everyone's
// on a draw; the first of equal scores, and nobody when that best has no score to show.
void AwardMvp(std::vector<Entry>& all) {
    for (Entry& me : all) {
        if (!me.listed) continue;
        // Heroes that are not listed compete too: when a bot has the best score, no listed player
        // of that group is the MVP. A loser looks only at other teams and so never gets the award.
        const Entry* best = nullptr;
        for (const Entry& e : all) {
            const bool sameTeam = e.player.team == me.player.team;
            const bool inGroup = me.player.result == kWin ? sameTeam : me.player.result == kLose ? !sameTeam : true;
            if (inGroup && (!best || e.finishScore > best->finishScore)) best = &e;
        }
        me.player.mvp = best == &me && me.finishScore > 0;
    }
}

}  // namespace

// To be called for every simulated frame, since a kill is dated by the tick at which it is first
// seen.
void KillRuns::Count(Lockstep::Frame& frame, int32_t tickRate) {
    for (auto it = frame.GetAllHeroes(false); it.Next();)
        Saw(it.Current->Fields.Player.Slot(), it.Current->HeroScore.Kill, frame.Number(), tickRate);
}

// `kills` is the running total, and the loop handles each kill not yet counted; a total that has
// not grown changes nothing. At 30 ticks a second the window is 180 ticks: kills at 100 and 280
// make a run of 2, and one at 461, 181 ticks later, starts again at 1. Two kills within one tick
// count as a run of 2.
void KillRuns::Saw(int32_t slot, int32_t kills, int32_t tick, int32_t tickRate) {
    Run& run = bySlot_[slot];
    for (; run.kills < kills; ++run.kills) {
        const bool quick = run.current > 0 && tick - run.lastKillTick <= kWindowSeconds * tickRate;
        run.current = quick ? run.current + 1 : 1;
        run.lastKillTick = tick;
        run.longest = std::max(run.longest, run.current);
    }
}

int32_t KillRuns::Longest(int32_t slot) const {
    const auto it = bySlot_.find(slot);
    return it == bySlot_.end() ? 0 : it->second.longest;
}

VerifiedMatch OutcomeOf(Lockstep::Frame& frame, InGameMode mode, const std::vector<std::string>& slotPlayers) {
    VerifiedMatch match;
    match.inGameMode = static_cast<int32_t>(mode);
    match.endTick = frame.Number();
    // The team scores as the match shows them: the super star's team has its bonus.
    match.scoreBlue = Lockstep::GameControllerRules::GetCurrentScore(frame, Lockstep::TeamId::BLUE);
    match.scoreRed = Lockstep::GameControllerRules::GetCurrentScore(frame, Lockstep::TeamId::RED);

    std::vector<Entry> all;
    std::set<int32_t> teams;
    for (auto it = frame.GetAllHeroes(false); it.Next();) {
        const Hero& hero = *it.Current;
        Entry e;
        e.hero = &hero;
        VerifiedPlayer& p = e.player;
        p.slot = hero.Fields.Player.Slot();
        // A hero with a slot outside the list, or one with an empty name, stays in `all` for the
        // ranking but is left out of the players.
        if (p.slot >= 0 && p.slot < static_cast<int32_t>(slotPlayers.size()) &&
            !slotPlayers[static_cast<size_t>(p.slot)].empty()) {
            e.listed = true;
            p.playerId = slotPlayers[static_cast<size_t>(p.slot)];
        }
        p.team = static_cast<int32_t>(hero.Fields.TeamId);
        p.hero = hero.Fields.HeroType;
        p.kills = hero.HeroScore.Kill;
        p.deaths = hero.HeroScore.Death;
        p.assists = hero.HeroScore.Assist;
        p.stars = hero.HeroScore.totalStar;
        p.superStar = hero.HeroScore.isHoldingSuper;
        e.finishScore = FinishScore(frame, hero);
        teams.insert(p.team);
        all.push_back(std::move(e));
    }

    if (mode == InGameMode::KING) {
        RankKing(frame, all);
    } else if (Lockstep::IsSurvival(mode)) {
        // Counts the teams that have a hero in the frame. With 10 teams, place 5 wins and place 6
        // loses; a place below 1 is a loss.
        const auto half = static_cast<int32_t>(teams.size()) / 2;
        for (Entry& e : all) {
            e.player.place = e.hero->SurvivalInfor.CurrentPlace;
            e.player.result = e.player.place >= 1 && e.player.place <= half ? kWin : kLose;
        }
    } else {
        for (Entry& e : all) {
            const auto team = static_cast<Lockstep::TeamId>(e.player.team);
            // Two sides are assumed: any team other than blue is measured by red's score.
            const int32_t own = team == Lockstep::TeamId::BLUE ? match.scoreBlue : match.scoreRed;
            const int32_t other = team == Lockstep::TeamId::BLUE ? match.scoreRed : match.scoreBlue;
            e.player.result = own == other ? kDraw : own > other ? kWin : kLose;
        }
    }
    // Needs the results set above, which choose whom each player is compared with, and needs the
    // undriven heroes still in `all`.
    AwardMvp(all);
    for (Entry& e : all)
        if (e.listed) match.players.push_back(std::move(e.player));
    // The frame's hero order need not follow the slots, so the list is sorted to give a fixed
    // order.
    std::sort(match.players.begin(), match.players.end(),
              [](const VerifiedPlayer& a, const VerifiedPlayer& b) { return a.slot < b.slot; });
    return match;
}

}  // namespace Server
