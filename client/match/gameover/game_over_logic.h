// The result screen's rules that are numbers rather than pictures: the trophy change each mode's result logic
// writes, the order of the players' cards, the titles the main player earned (shown one popup each on the way to
// the rewards, MVP first), and the play-again timer that counts the seconds a party has to queue again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/player/records/reply_records.h"
#include "client/data/save/game_modes.h"
#include "client/data/save/hero_choices.h"
#include "client/match/gameover/score_mode.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

// The titles a popup celebrates on the way to the rewards.
enum class ERewardCollection : int32_t { MVP = 0, TRIPLE = 1, MEGA = 2 };
BOOST_DESCRIBE_ENUM(ERewardCollection, MVP, TRIPLE, MEGA)

// The titles of the main player in the order they were pushed (mega above three kills in a row or triple at
// exactly three, then MVP); the last is shown first. Only ranked, special-event, survival and king matches
// earn them.
std::vector<ERewardCollection> EarnedTitles(const PlayerScoreModel& main, GameMode partyMode);

// Whole seconds counted down by frame time. A tick is a second gathered; a tick that finds nothing left
// (one second after reaching 0) expires the timer, which then stops when it was told to.
class PlayAgainTimer {
public:
    enum class Step { NONE, TICK, EXPIRED };

    void Start(int32_t seconds, bool stopWhenExpired);
    void Stop() { running_ = false; }
    Step Advance(float deltaSeconds);

    bool Running() const { return running_; }
    int32_t TimeLeft() const { return timeLeft_; }

private:
    int32_t timeLeft_ = 0;
    float deltaTime_ = 0;
    bool running_ = false;
    bool stopWhenExpired_ = false;
};

}  // namespace Game

namespace Game {

// The text key of a title's words on a result card; MVP has a mark of its own.
const char* CollectionTextKey(ECollection title);

// The place of a mode scored by place in its words: the text format takes the mark and the number as its one
// argument (" #3"); a format without its argument gives the mark and number alone.
std::string PlaceText(std::string_view format, int32_t rank);

// The order of the result cards: the own side first, each side by final score, best first; ties keep the list's
// order.
std::vector<const PlayerScoreModel*> CardOrder(const std::vector<PlayerScoreModel>& list);

// The trophy change the result screen shows: the one credited (the server's, or local data's own), which is what
// the modes' tables give the result or the place unless the player held fewer trophies than a loss takes. Signed in
// team star, a plain number in the modes scored by place.
std::string ShownTrophies(Lockstep::InGameMode mode, int32_t creditedChange);

}  // namespace Game
