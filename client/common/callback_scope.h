// Callbacks bound to their owner: the owner holds one CallbackScope, and what it hands out through Bind runs only
// while the scope lives (and has not been ended since). A part that gives another a callback into itself thus
// never needs to null it on the way out, and a call that comes after the owner has gone does nothing: a callback
// that answers a value answers its empty value then. Declare the scope last, so it goes first.
//
//   controller.onViewsUpdated = bound_.Bind([this] { Step(); });
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Game {

class CallbackScope {
public:
    CallbackScope() = default;
    // A copy of the owner starts with a scope of its own; an assignment keeps the scope the owner had.
    CallbackScope(const CallbackScope&) {}
    CallbackScope& operator=(const CallbackScope&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    ~CallbackScope() = default;

    template <class F>
    auto Bind(F callback) {
        return [alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)](auto&&... args) mutable {
            using Result = decltype(callback(std::forward<decltype(args)>(args)...));
            if (!alive.lock()) {
                if constexpr (std::is_void_v<Result>) {
                    return;
                } else {
                    return Result{};
                }
            }
            return callback(std::forward<decltype(args)>(args)...);
        };
    }
    // Every callback bound so far does nothing from now on; later ones are bound afresh.
    void End() { alive_ = std::make_shared<bool>(true); }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game
