/*
 * Records a program's end as one line in a report file. InstallCrashReport stores the path and
 * name, then registers OnTerminate, which describes the exception in flight, hands the text to
 * WriteCrashReport and aborts.
 */
#include "platform/services/crash_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <exception>
#include <typeinfo>

namespace Services {

namespace {

// A terminate handler takes no arguments, so what it needs waits here from installation on.
std::filesystem::path reportFile;
std::string reportProgram;

[[noreturn]] void OnTerminate() {
    std::string what = "terminated without an exception";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            // An exception_ptr gives no access to its exception; rethrowing it lets the handlers
            // below read the type and message.
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            what = std::string("uncaught ") + typeid(e).name() + ": " + e.what();
        } catch (...) {
            what = "uncaught exception of an unknown type";
        }
    }
    WriteCrashReport(reportFile, reportProgram, what);
    std::abort();
}

}  // namespace

void WriteCrashReport(const std::filesystem::path& file, const std::string& program, const std::string& what) {
    try {
        std::error_code ec;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        std::string line = what;
        // Line breaks become spaces so that a report stays on one line, even when the exception's
        // message spans several.
        for (char& c : line)
            if (c == '\n' || c == '\r') c = ' ';
        line = std::to_string(std::time(nullptr)) + " " + program + " " + line + "\n";
        // Owner-only: the report may hold what the program held.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0) return;
        std::size_t at = 0;
        // A write may take just part of the text: the position moves on by what was taken, and an
        // interrupted call is tried again.
        while (at < line.size()) {
            ssize_t wrote = ::write(fd, line.data() + at, line.size() - at);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) break;
            at += static_cast<std::size_t>(wrote);
        }
        ::close(fd);
    } catch (...) {
    }
}

void InstallCrashReport(std::filesystem::path file, std::string program) {
    reportFile = std::move(file);
    reportProgram = std::move(program);
    std::set_terminate(OnTerminate);
}

}  // namespace Services
