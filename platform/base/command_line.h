// Option parsing shared by every Fracas program, so that they all behave alike on the command line:
// --help prints the usage on stdout and exits 0; a bad option prints one line on stderr, naming the
// program and pointing at --help, and exits 2. Include it from a main file only: CLI11 is heavy.
#pragma once

// GCC 12 reports a null dereference inside the standard library as inlined into CLI11's string splitting;
// there is none, and the code is not ours to change.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#endif
#include <CLI/CLI.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <optional>
#include <string>

namespace Base {

inline constexpr int kExitBadOption = 2;

// Parses argv into the options declared on `app`. Returns the exit code when the program should stop
// here (help shown, or an option refused), nothing when it should go on.
inline std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);  // --version and the like
        std::string message = e.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        std::cerr << app.get_name() << ": " << message << " (try --help)\n";
        return kExitBadOption;
    }
}

}  // namespace Base
