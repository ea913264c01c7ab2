/*
 * Derives the result screen's titles, texts and card order from finished scores, and runs the
 * play-again countdown. The free functions keep no state. PlayAgainTimer does: Start arms it, and
 * Advance, fed each frame's time, reports when a second has passed.
 */
#include "client/match/gameover/game_over_logic.h"

#include <algorithm>

#include "platform/base/text_format.h"

namespace Game {

std::vector<ERewardCollection> EarnedTitles(const PlayerScoreModel& main, GameMode partyMode) {
    std::vector<ERewardCollection> titles;
    if (partyMode != GameMode::RANKED && partyMode != GameMode::SPECIAL_EVENT && partyMode != GameMode::SURVIVAL &&
        partyMode != GameMode::KING)
        return titles;
    if (main.maxConsecutiveKill > 3)
        titles.push_back(ERewardCollection::MEGA);
    else if (main.maxConsecutiveKill == 3)
        titles.push_back(ERewardCollection::TRIPLE);
    if (main.IsMVP()) titles.push_back(ERewardCollection::MVP);
    return titles;
}

void PlayAgainTimer::Start(int32_t seconds, bool stopWhenExpired) {
    timeLeft_ = seconds;
    deltaTime_ = 0;
    running_ = true;
    stopWhenExpired_ = stopWhenExpired;
}

PlayAgainTimer::Step PlayAgainTimer::Advance(float deltaSeconds) {
    if (!running_) return Step::NONE;
    deltaTime_ += deltaSeconds;
    if (deltaTime_ < 1.0f) return Step::NONE;
    // Drops the overshoot, so a single frame of 2.5 seconds still takes off only one second.
    deltaTime_ = 0;
    if (timeLeft_ > 0) {
        --timeLeft_;
        return Step::TICK;
    }
    // Started with 2, the timer ticks to 1, ticks to 0 and expires on the third second. Unless
    // told to stop, it reports EXPIRED again after each further second.
    if (stopWhenExpired_) running_ = false;
    return Step::EXPIRED;
}

}  // namespace Game

namespace Game {

const char* CollectionTextKey(ECollection title) {
    switch (title) {
        case ECollection::MVP:
            return "PP_MVP";
        case ECollection::TEAMMVP:
            return "PLAYERINFO_TEAMMVP";
        case ECollection::SERIALKILLER:
            return "PLAYERINFO_SEKI";
        case ECollection::ROCKSTAR:
            return "PLAYERINFO_ROCKSTAR";
        case ECollection::NANNY:
            return "PLAYERINFO_NANNY";
    }
    return "PP_MVP";
}

std::string PlaceText(std::string_view format, int32_t rank) {
    const std::string place = " #" + std::to_string(rank);
    std::string text = Base::FormatText(format, place);
    // Unchanged text means the format took no argument; the leading space is then cut, so rank 3
    // gives "#3".
    return text == format ? place.substr(1) : text;
}

// The pointers refer into the list passed in, so it must outlive the result and not be resized
// meanwhile.
std::vector<const PlayerScoreModel*> CardOrder(const std::vector<PlayerScoreModel>& list) {
    std::vector<const PlayerScoreModel*> order;
    order.reserve(list.size());
    for (const PlayerScoreModel& model : list) order.push_back(&model);
    std::stable_sort(order.begin(), order.end(), [](const PlayerScoreModel* a, const PlayerScoreModel* b) {
        if (a->isTeamWithMan != b->isTeamWithMan) return a->isTeamWithMan;
        return a->totalScoreFinish > b->totalScoreFinish;
    });
    return order;
}

// In team star 8 becomes "+8", 0 becomes "+0" and -3 stays "-3"; in other modes 8 is "8".
std::string ShownTrophies(Lockstep::InGameMode mode, int32_t creditedChange) {
    // Team star tells the change with its sign; the modes scored by place tell their place's trophies as a number.
    if (mode == Lockstep::InGameMode::TEAM_COLLECT_STAR)
        return creditedChange < 0 ? std::to_string(creditedChange) : "+" + std::to_string(creditedChange);
    return std::to_string(creditedChange);
}

}  // namespace Game
