/*
 * Finds a request's handler by event key, property key or kind and carries it out as a
 * DispatchRun, an object kept alive by its own callbacks. The handler runs in a store transaction;
 * Done then either sends the run through the worker pool and back to the store, or posts the
 * answer to the session. Rollback and slow work travel as thrown types, which is how a run leaves
 * its transaction without a commit. Background work takes a shorter path: a transaction, then its
 * pushes. The route tables have no lock, so they must be filled before other threads dispatch;
 * parked answers have their own mutex.
 */
#include "server/backend/core/router.h"

#include <stdexcept>

#include "platform/base/log.h"
#include "protocol/event_keys.h"
#include "protocol/limits.h"
#include "protocol/session_records.h"
#include "server/backend/admin/roles.h"
#include "server/backend/core/sessions/session_sweep.h"

namespace Server {

namespace {

// Thrown out of a work to roll it back when its handler answered with an error.
struct RolledBack {};
// Thrown out of a work that needs slow work done first; not a std::exception, so no handler's catch takes it.
struct NeedsSlowWork {};

void CheckKey(const std::string& key) {
    if (key.empty() || key.size() > Protocol::kMaxKeyBytes) throw std::invalid_argument("a key of 1 to 64 bytes");
}

// Turns what a run threw into the answer the client gets. The first catch that fits wins, so
// std::exception has to stay behind the narrower types: placed earlier it would take
// invalid_argument and answer serverError instead of badAttributes. Text from badAttributes faults
// reaches the client; for the other faults the detail goes to the log and the client gets a fixed
// sentence.
Outcome FromFault(const std::exception_ptr& fault, const Protocol::Request& request) {
    try {
        std::rethrow_exception(fault);
    } catch (const Protocol::RecordError& e) {
        Base::Log::Warn("request {} {} refused (badAttributes): {}", Base::EnumToString(request.Kind), request.Key,
                        e.what());
        return Outcome::Error(Protocol::Errors::kBadAttributes, e.what());
    } catch (const std::invalid_argument& e) {
        Base::Log::Warn("request {} {} refused (badAttributes): {}", Base::EnumToString(request.Kind), request.Key,
                        e.what());
        return Outcome::Error(Protocol::Errors::kBadAttributes, e.what());
    } catch (const StoreError& e) {
        Base::Log::Error("request {} {}: store {}: {}", Base::EnumToString(request.Kind), request.Key,
                         StoreFaultName(e.Fault()), e.what());
        // A failed statement or a broken constraint is answered as a fault of this request,
        // without the advice to try again that the remaining store faults get.
        if (e.Fault() == StoreFault::Statement || e.Fault() == StoreFault::Constraint)
            return Outcome::Error(Protocol::Errors::kServerError, "the server failed this request");
        return Outcome::Error(Protocol::Errors::kUnavailable, "the server's storage is unavailable; try again");
    } catch (const std::exception& e) {
        Base::Log::Error("request {} {} failed: {}", Base::EnumToString(request.Kind), request.Key, e.what());
        return Outcome::Error(Protocol::Errors::kServerError, "the server failed this request");
    } catch (...) {
        Base::Log::Error("request {} {} failed", Base::EnumToString(request.Kind), request.Key);
        return Outcome::Error(Protocol::Errors::kServerError, "the server failed this request");
    }
}

}  // namespace

Outcome Outcome::Ok(Base::JsonValue scriptData) {
    Outcome out;
    // Script data is always an object in the answer: null, a number or an array passed here is
    // replaced by {}.
    out.ScriptData = scriptData.IsObject() ? std::move(scriptData) : Base::JsonValue::MakeObject();
    return out;
}

Outcome Outcome::Error(std::string_view name, std::string message) {
    Outcome out;
    out.ErrorName = std::string(name);
    out.Message = std::move(message);
    return out;
}

Outcome Outcome::ErrorCode(std::string_view name, std::string message, int32_t errorCode) {
    Outcome out = Error(name, std::move(message));
    out.ErrorDetails = Base::JsonValue::MakeObject();
    out.ErrorDetails.Set("errorCode", errorCode);
    return out;
}

// ErrorName stays empty, so IsOk() holds and the transaction commits although the real answer is
// still to come.
Outcome Outcome::Later(std::string key) {
    Outcome out;
    out.AnswerLater = std::move(key);
    return out;
}

void Router::Event(const std::string& key, Right right, Handler handler) {
    CheckKey(key);
    if (Protocol::StandingOf(key) == Protocol::KeyStanding::Refused)
        throw std::invalid_argument("the key " + key + " is one no game sends; it has no handler");
    // emplace leaves an existing route in place and reports false, so the first handler stays
    // registered when the second one throws.
    if (!events_.emplace(key, Route{right, std::move(handler)}).second)
        throw std::invalid_argument("a second handler for the key " + key);
}

void Router::Property(const std::string& key, Right right, Handler handler) {
    CheckKey(key);
    if (!Protocol::IsPropertyKey(key)) throw std::invalid_argument("no game asks for the property " + key);
    if (!properties_.emplace(key, Route{right, std::move(handler)}).second)
        throw std::invalid_argument("a second handler for the property " + key);
}

void Router::Kind(Protocol::RequestKind kind, Right right, Handler handler) {
    // Find looks these two kinds up in the key tables, so a route stored here for them would never
    // be reached.
    if (kind == Protocol::RequestKind::event || kind == Protocol::RequestKind::property)
        throw std::invalid_argument("events and properties are routed by key");
    if (!kinds_.emplace(kind, Route{right, std::move(handler)}).second)
        throw std::invalid_argument("a second handler for the kind " + Base::EnumToString(kind));
}

std::vector<std::string> Router::EventKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, route] : events_) keys.push_back(key);
    return keys;
}

void Router::Every(BackgroundWork work) { periodic_.push_back({std::move(work)}); }

void Router::OnPresence(PresenceWork work) { presence_.push_back(std::move(work)); }

void Router::OnStart(BackgroundWork work) { starting_.push_back(std::move(work)); }

void Router::Start() {
    for (const BackgroundWork& work : starting_) {
        std::optional<Background> background;
        try {
            services_.Storage.Run([&](Transaction& tx) {
                // Built inside the work, so that a run repeated by the store begins with no pushes
                // from the run before.
                background.emplace(services_, services_.Time.NowMs());
                work(*background, tx);
            });
        } catch (const std::exception& e) {
            Base::Log::Error("start-up work failed: {}", e.what());
            continue;
        }
        // Reached only when Run returned without throwing; the pushes of a failed work are dropped
        // with it.
        for (const PlayerPush& push : background->Pushes()) services_.Bus.Publish(push);
    }
}

// The work and the completion callback are separate closures, so the Background they both use sits
// in a shared optional. It is empty until the work first runs. The callbacks hold references to
// the router's services and bus, so the router must outlive the submitted work.
void Router::SubmitBackground(std::function<void(Background&, Transaction&)> work, std::function<void()> finished) {
    auto background = std::make_shared<std::optional<Background>>();
    const Services& services = services_;
    PushBus& bus = services_.Bus;
    services_.Storage.Submit(
        [background, work = std::move(work), &services](Transaction& tx) {
            // A work run again after a collision starts over.
            background->emplace(services, services.Time.NowMs());
            work(**background, tx);
        },
        [background, finished = std::move(finished), &bus](std::exception_ptr fault) {
            if (fault) {
                try {
                    std::rethrow_exception(fault);
                } catch (const std::exception& e) {
                    Base::Log::Error("background work failed: {}", e.what());
                } catch (...) {
                    Base::Log::Error("background work failed");
                }
            } else if (*background) {
                for (const PlayerPush& push : (*background)->Pushes()) bus.Publish(push);
            }
            // Called after success and failure alike: RunPeriodic clears its Running flag here,
            // and without the call after a fault that work would never be submitted again. An
            // empty function, as PresenceChanged passes, is skipped.
            if (finished) finished();
        });
}

void Router::RunPeriodic() {
    for (const Periodic& periodic : periodic_) {
        // exchange sets the flag and gives its old value in one step. If a round takes longer than
        // the gap between two calls, the second call reads true and skips that work, while the
        // others are still submitted.
        if (periodic.Running->exchange(true)) continue;
        SubmitBackground([work = periodic.Work](Background& b, Transaction& tx) { work(b, tx); },
                         [running = periodic.Running] { running->store(false); });
    }
}

void Router::PresenceChanged(const Identity& player, bool online) {
    // Each work gets a transaction of its own, so a fault in one does not undo another. Player and
    // flag are captured by value, since the work may run after this call returned.
    for (const PresenceWork& work : presence_)
        SubmitBackground([work, player, online](Background& b, Transaction& tx) { work(b, tx, player, online); }, {});
}

// Gives null when no handler is registered. The pointer leads into a std::map, whose nodes stay
// put when others are added; Dispatch still copies the route into its run.
const Router::Route* Router::Find(const Protocol::Request& request) const {
    switch (request.Kind) {
        case Protocol::RequestKind::event: {
            auto found = events_.find(request.Key);
            return found == events_.end() ? nullptr : &found->second;
        }
        case Protocol::RequestKind::property: {
            auto found = properties_.find(request.Key);
            return found == properties_.end() ? nullptr : &found->second;
        }
        default: {
            auto found = kinds_.find(request.Kind);
            return found == kinds_.end() ? nullptr : &found->second;
        }
    }
}

std::string Call::Slow(const std::string& key, std::function<std::string()> work) {
    // With two keys A and B asked for in turn, run 1 stops at A, run 2 finds A and stops at B, and
    // run 3 finds both and finishes. Code ahead of the call therefore runs several times and must
    // have no effects outside the transaction and the Call.
    if (auto found = slowDone_.find(key); found != slowDone_.end()) return found->second;
    slowKey_ = key;
    slowWork_ = std::move(work);
    throw NeedsSlowWork{};
}

// One request on its way: a run in the store, maybe slow work on the pool and another run, then the answer.
// Each run of the work starts afresh; only the last run's effects stand.
struct DispatchRun : std::enable_shared_from_this<DispatchRun> {
    DispatchRun(Router& router, Call call, Router::Route route, std::function<SessionControl*()> alive,
                Router::Post post, Router::Answer answer)
        : router(router),
          call(std::move(call)),
          route(std::move(route)),
          alive(std::move(alive)),
          post(std::move(post)),
          answer(std::move(answer)) {}

    void Submit() {
        // Both callbacks hold the run, and nothing else has to: Dispatch drops its own pointer on
        // return.
        auto self = shared_from_this();
        router.services_.Storage.Submit([self](Transaction& tx) { self->Work(tx); },
                                        [self](std::exception_ptr fault) { self->Done(std::move(fault)); });
    }

    void Work(Transaction& tx) {
        // The store runs a work again when its transaction collided, and so does slow work.
        call.pushes_.clear();
        // slowDone_ is left alone on purpose: clearing it too would make the handler ask for the
        // same slow work in each run until the limit is reached.
        call.changes_.clear();
        call.slowWork_ = nullptr;
        // Routes open to Anyone skip this check, so a session that has ended can still log in
        // again. StillNewest has already filled in the outcome when it returns false.
        if (call.LoggedIn() && route.Needs != Right::Anyone && !StillNewest(tx)) throw RolledBack{};
        if (route.Needs == Right::Admin) {
            // The role is read in the request's own transaction each time, not remembered from
            // log-in, so a role taken away counts from the next request on.
            bool allowed = HasRole(tx, call.Player().PlayerId, kAdminRole);
            Base::Log::Info("admin request {} by player {}: {}", call.Request().Key, call.Player().PlayerId,
                            allowed ? "allowed" : "refused");
            if (!allowed) {
                // The outcome is set before the throw because Done leaves it untouched for
                // RolledBack.
                outcome = Outcome::Error(Protocol::Errors::kNotAllowed, "an admin request, for admins only");
                throw RolledBack{};
            }
        }
        outcome = route.Fn(call, tx);
        // An error with KeepsWrites returns normally and commits. Done then treats it as
        // committed, so its pushes and session changes take effect too.
        if (!outcome.IsOk() && !outcome.KeepsWrites) throw RolledBack{};
    }

    // A newer log-in of the player (on any node), a resume or a ban moved the player's session number past
    // this session's: the push that should have ended it went astray, so this answer does.
    bool StillNewest(Transaction& tx) {
        const Identity& who = call.Player();
        const LiveSession live[] = {{who.PlayerId, who.SessionNumber}};
        auto ended = FindEndedSessions(tx, live, router.services_.Time.NowSeconds());
        if (ended.empty()) return true;
        Base::Log::Info("request {} of player {} on ended session {} refused", call.Request().Key, who.PlayerId,
                        who.SessionNumber);
        const bool banned = ended[0].Reason == Protocol::kBannedReason;
        outcome = Outcome::Error(Protocol::Errors::kSessionEnded,
                                 banned ? "this session has ended: the account is banned"
                                        : "this session has ended: the account logged in elsewhere; log in again");
        outcome.EndsSession = ended[0].Reason;
        return false;
    }

    // Takes over when the store has finished a run, or directly on a pool thread when slow work
    // threw. An empty fault means the transaction committed. Each path ends in one posted answer,
    // except the one that starts slow work, whose next run comes back here.
    void Done(std::exception_ptr fault) {
        if (fault) {
            try {
                std::rethrow_exception(fault);
            } catch (const RolledBack&) {
                // The handler's own error outcome stands.
            } catch (const NeedsSlowWork&) {
                // The count is raised before the test: with a limit of 4, the fourth request for
                // slow work is still served and the fifth is answered with serverError. This stops
                // a handler whose keys change from run to run from looping forever.
                if (++slowRuns <= kMaxSlowRuns && call.slowWork_) return RunSlowWork();
                Base::Log::Error("request {} {} asked for slow work {} times", Base::EnumToString(call.Request().Kind),
                                 call.Request().Key, slowRuns);
                outcome = Outcome::Error(Protocol::Errors::kServerError, "the server failed this request");
            } catch (...) {
                outcome = FromFault(fault, call.Request());
            }
        }
        // Also false after RolledBack, where the handler ended in an orderly way but its writes
        // are gone; pushes and changes collected in that run are then dropped.
        bool committed = !fault;
        PushBus& bus = router.services_.Bus;
        post([self = shared_from_this(), committed, &bus] {
            if (committed) {
                // Session changes come before the answer, so a log-in has taken hold by the time
                // its reply goes out, and pushes follow the answer. When alive() gives null the
                // changes are skipped, but the answer function is still called and the pushes are
                // still published.
                if (SessionControl* open = self->alive())
                    for (auto& change : self->call.changes_) change(*open);
            }
            self->answer(self->outcome);
            if (committed)
                for (const PlayerPush& push : self->call.pushes_) bus.Publish(push);
        });
    }

    void RunSlowWork() {
        // Raised before the job is queued, so jobs waiting for a free worker are counted as well.
        ++router.slowInFlight_;
        router.pool_->Post([self = shared_from_this()] {
            try {
                // No lock guards call: the store's run, this job and the posted answer follow one
                // another, and each hands the run on as its last use of it.
                self->call.slowDone_[self->call.slowKey_] = self->call.slowWork_();
                // The store may start the next run at once on its own thread, so after this line
                // the job touches nothing but the router's counter.
                self->Submit();
            } catch (...) {
                // Answered as any fault of the request; no run follows.
                self->Done(std::current_exception());
            }
            --self->router.slowInFlight_;
        });
    }

    // A handler asks for one slow result a run: a log-in needs at most two (check one secret, make another).
    static constexpr int kMaxSlowRuns = 4;

    Router& router;
    Call call;
    Router::Route route;
    std::function<SessionControl*()> alive;
    Router::Post post;
    Router::Answer answer;
    Outcome outcome;
    int slowRuns = 0;
};

void Router::Park(const std::string& key, Post post, Answer send) {
    std::lock_guard lock(parkedMutex_);
    // Several answers may wait under one key; they are kept in the order they were parked.
    parked_[key].push_back({std::move(post), std::move(send)});
}

std::vector<std::string> Router::ParkedKeys() const {
    std::lock_guard lock(parkedMutex_);
    std::vector<std::string> keys;
    for (const auto& [key, answers] : parked_) keys.push_back(key);
    return keys;
}

// The waiting answers are taken out of the map under the lock, so two calls with the same key
// cannot give one answer twice. Nothing is remembered when none waits: an answer parked later
// under the key waits for the next call.
void Router::AnswerParked(const std::string& key, const Outcome& outcome) {
    std::vector<ParkedAnswer> answers;
    {
        std::lock_guard lock(parkedMutex_);
        auto found = parked_.find(key);
        if (found == parked_.end()) return;
        answers = std::move(found->second);
        parked_.erase(found);
    }
    // Posted after the lock is released, so a post that runs its function at once may park or
    // answer again without a deadlock. Each waiting answer gets its own copy of the outcome.
    for (ParkedAnswer& waiting : answers) waiting.post([send = std::move(waiting.send), outcome] { send(outcome); });
}

void Router::Dispatch(const Protocol::Request& request, const SessionControl& session,
                      std::function<SessionControl*()> alive, const Post& post, Answer answer) {
    auto refuse = [&](std::string_view name, std::string message) {
        // Refusals go through post as well, so the caller sees the answer arrive the same way
        // whether or not a handler ran.
        post([answer, outcome = Outcome::Error(name, std::move(message))] { answer(outcome); });
    };
    const Route* route = Find(request);
    const Identity* player = session.Player();
    // Checked before the missing route is looked into, so a client that is not logged in gets
    // notLoggedIn for an unknown key just as for a player's key, and learns nothing about which
    // keys exist.
    if (!player && (!route || route->Needs != Right::Anyone))
        return refuse(Protocol::Errors::kNotLoggedIn, "log in first");
    if (!route) {
        switch (request.Kind) {
            case Protocol::RequestKind::event:
                if (Protocol::StandingOf(request.Key) == Protocol::KeyStanding::Refused)
                    return refuse(Protocol::Errors::kRefusedKey, "the server does not take " + request.Key);
                return refuse(Protocol::Errors::kUnknownKey, "no handler serves " + request.Key + " yet");
            case Protocol::RequestKind::property:
                if (!Protocol::IsPropertyKey(request.Key))
                    return refuse(Protocol::Errors::kRefusedKey, "the server has no property " + request.Key);
                return refuse(Protocol::Errors::kUnknownKey, "no handler serves the property " + request.Key + " yet");
            default:
                return refuse(Protocol::Errors::kUnknownKey,
                              "no handler serves the kind " + Base::EnumToString(request.Kind));
        }
    }

    std::optional<Identity> who;
    // Copied, because the run goes on after this call and the session may close or change its
    // player meanwhile. The handler sees the player as of dispatch.
    if (player) who = *player;
    auto run = std::make_shared<DispatchRun>(*this, Call(services_, request, std::move(who)), *route, std::move(alive),
                                             post, std::move(answer));
    run->Submit();
}

}  // namespace Server
