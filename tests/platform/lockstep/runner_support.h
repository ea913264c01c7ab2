// What the runner tests share: scripted local input and a listener
// that writes down every delivered event with the update that delivered it.
#pragma once

#include <map>
#include <random>
#include <tuple>
#include <vector>

#include "platform/lockstep/runner/runner.h"
#include "tests/platform/lockstep/dots_game.h"

namespace Lockstep::Testing {

// Changes direction and speed now and then, from its own seed.
class ScriptedInput : public InputProvider {
public:
    explicit ScriptedInput(uint32_t seed) : rng_(seed) {}
    PolledInput PollInput(int) override {
        ++polls;
        // An idle poll still counts in polls but returns before the countdown and the generator
        // are touched, so the script resumes where it stopped once idle is cleared.
        if (idle) return {Dots::Encode({}), InputFlags::Repeatable};
        // left_ starts at 0, so the first poll that is not idle draws a move. A draw of 5 covers
        // the poll that made it and the next four, so a move lasts 5 to 34 polls.
        if (--left_ <= 0) {
            current_.Direction = static_cast<uint8_t>(rng_() % 5);
            current_.Speed = static_cast<uint8_t>(1 + rng_() % 3);
            left_ = 5 + static_cast<int>(rng_() % 30);
        }
        return {Dots::Encode(current_), InputFlags::Repeatable};
    }
    int polls = 0;
    bool idle = false;

private:
    std::mt19937 rng_;
    Dots::Move current_;
    int left_ = 0;
};

// The same move every tick.
class SteadyInput : public InputProvider {
public:
    explicit SteadyInput(Dots::Move m) : move(m) {}
    PolledInput PollInput(int) override {
        ++polls;
        return {Dots::Encode(move), InputFlags::Repeatable};
    }
    Dots::Move move;
    int polls = 0;
};

using EventKey = std::tuple<int32_t, int32_t, int32_t>;  // tick, id, hash

struct Delivered {
    EventKey Key;
    bool Synced;
    int Update;
};

class EventLog : public RunnerCallbacks {
public:
    explicit EventLog(Runner& runner) {
        for (int32_t id : {Dots::StepEvent::kId, Dots::WallEvent::kId, Dots::DataEvent::kId}) {
            // The handler captures this, so the log has to stay at one address while the runner
            // can still deliver to it.
            subscriptions_.push_back(runner.Events().Subscribe(id, [this](const EventBase& e) {
                events.push_back({{e.Tick(), e.Id(), e.GetHashCode()}, e.Synced(), updates});
            }));
        }
        runner.AddCallbacks(*this);
    }
    void OnUpdateView(Runner&) override { ++updates; }

    // The window leaves out afterTick and includes upToTick: 10 and 20 count ticks 11 to 20. A
    // count above 1 means the same tick, id and hash came more than once with that Synced value.
    std::map<EventKey, int> Count(bool synced, int32_t afterTick, int32_t upToTick) const {
        std::map<EventKey, int> counts;
        for (const auto& d : events) {
            const int32_t tick = std::get<0>(d.Key);
            if (d.Synced == synced && tick > afterTick && tick <= upToTick) ++counts[d.Key];
        }
        return counts;
    }

    std::vector<Delivered> events;
    int updates = 0;

private:
    std::vector<EventSubscription> subscriptions_;
};

}  // namespace Lockstep::Testing
