#pragma once
// Every hook and callback the engine calls runs inside a catch, and what it catches ends up here,
// so that one failing handler never stops the frame. Tests and strict runs replace the handler.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

// Receives "where" (for example "RespawnCountdown.OnUpdate") and the exception's message.
using CaughtHandler = std::function<void(std::string_view where, std::string_view what)>;

// Passes a caught exception to the current handler; the default one is the game log's caught-exception
// report, which a strict run listens to.
void ReportCaught(std::string_view where, const std::exception_ptr& error) noexcept;

// Installs a handler and returns the previous one; an empty handler restores the default.
CaughtHandler SetCaughtHandler(CaughtHandler handler);

// How many exceptions were reported since the program started.
long CaughtCount() noexcept;

// Runs f, reporting instead of throwing. Returns false when f threw.
template <class F>
bool Guarded(std::string_view where, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        ReportCaught(where, std::current_exception());
        return false;
    }
}

// The readable name of a type, for messages.
std::string TypeName(const std::type_info& type);

}  // namespace Engine
