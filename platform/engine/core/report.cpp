/*
 * Counts each caught exception, then gives it to the installed handler as text, or to the base log
 * as the exception itself when no handler is set. The exception is rethrown locally to learn its
 * type.
 */
#include "platform/engine/core/report.h"

#include <cxxabi.h>
#include <fmt/core.h>

#include "platform/base/log.h"

#include <atomic>
#include <cstdlib>
#include <memory>

namespace Engine {
namespace {

// Built on first use, so a report made during static initialization still finds it.
CaughtHandler& Handler() {
    static CaughtHandler handler;
    return handler;
}

std::atomic<long> caughtCount{0};

std::string MessageOf(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
        return "no exception";
    } catch (const std::exception& e) {
        return fmt::format("{}: {}", TypeName(typeid(e)), e.what());
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

void ReportCaught(std::string_view where, const std::exception_ptr& error) noexcept {
    // Counted before anything can fail, so an exception whose handler throws is counted too.
    ++caughtCount;
    try {
        if (Handler()) {
            Handler()(where, MessageOf(error));
            return;
        }
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Base::ReportCaught(e, where);
        } catch (...) {
            Base::ReportCaughtUnknown(where);
        }
    } catch (...) {
        // A handler that throws has nobody left to report to.
    }
}

CaughtHandler SetCaughtHandler(CaughtHandler handler) {
    CaughtHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

long CaughtCount() noexcept { return caughtCount.load(); }

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter. If it fails, the raw
    // name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace Engine
