// The game's entry point: reads the command line into the game's options and runs the game until the player
// quits.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "client/app/game_app.h"
#include "client/match/controls/desktop_controls.h"
#include "client/social/party/stand_in_party.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/device/data_folder.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/match/match_assembly.h"

namespace Game {
namespace {

// The fourth conversion is there to catch trailing text: "1280x720" fills three fields and passes,
// while "1280x720p" fills four and "1280" only one, and both are refused. Each side may be 64 to
// 8192 inclusive, so "63x720" gives nothing too.
std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return std::nullopt;
    return std::pair{w, h};
}

// A hero or skill the content's roster lacks, told before a window opens; nothing when the simulation's bundle
// cannot be read, which the game's start-up then reports in its own words.
std::string ChoiceOutsideContent(const MatchChoice& choice, const std::filesystem::path& content) {
    // Without a hero or skills asked for there is nothing to check, so the bundle is not opened.
    if (!choice.hero && choice.skills.empty()) return {};
    // Declared outside the try so that it outlives the bundles, which are only needed while it is
    // filled.
    Lockstep::MatchRoster roster;
    try {
        Engine::Bundles bundles;
        bundles.Mount(content / "sim.zip");
        Lockstep::LoadRoster(bundles.Read("sim/assets.json"), "sim/assets.json", roster);
    } catch (const std::exception&) {
        return {};
    }
    return ChoiceOutsideRoster(choice, roster);
}

}  // namespace
}  // namespace Game

// Exit codes: 0 after the help text, 2 for a command line that is refused, 1 for an exception out
// of the game, otherwise what Run returns. The checks run in order of need: the mode before the
// party that is measured against it, and the content folder before the roster read from it.
int main(int argc, char** argv) {
    Game::GameOptions options;
    std::string size, dataDir;
    CLI::App app{"Fracas: a hero battle game."};
    // Kept as text because they are only understood together, once parsing is done; the values
    // here stand when an option is left out.
    std::string mode = "team-star", hero, skills, side = "blue";
    std::string server, ticket, partyName;
    int32_t partySize = 1;
    app.add_flag("--gallery", options.gallery, "Open on the theme gallery (a development screen)");
    app.add_option("--match", mode,
                   "Play an offline match of this mode: team-star (the default), king, solo, duo or squad");
    app.add_option("--hero", hero, "The hero to play, by name (e.g. VIPER_0b or viper); default: the first");
    app.add_option("--skin", options.match.skin, "The hero's skin number");
    app.add_option("--skills", skills, "The two skills, as A,B by name or number; default: drawn");
    app.add_option("--side", side, "blue or red (team modes), or a team number");
    app.add_option("--seed", options.match.seed, "Seed of the line-up and of the match");
    app.add_option("--server", server, "Play online: the room server, as HOST:PORT (with --ticket and --party)");
    app.add_option("--ticket", ticket, "The player's ticket for the room server (fracas-server ticket USER)");
    app.add_option("--party", partyName, "The party's name, which its room takes on the room server");
    app.add_option("--party-size", partySize, "How many players the party waits for (at most a team)");
    app.add_option("--content", options.content, "Folder of the content bundles (default: build/content/bundles)");
    app.add_flag("--headless", options.headless, "No window; a virtual clock; drawing only for screenshots");
    app.add_flag("--realtime", options.realtime, "Headless, keep to the wall clock instead of running flat out");
    app.add_option("--size", size, "Window size in pixels, as WIDTHxHEIGHT (default 1280x720)");
    app.add_flag("--strict", options.strict, "End with an error on any caught exception or missing asset");
    app.add_option("--data-dir", dataDir, "Folder for what the game saves: settings, progress");
    app.add_option("--screenshot", options.screenshot, "Draw one frame, save it as this PNG file and quit");
    app.add_option("--contact-sheet", options.contactSheet,
                   "Development: draw sheets of every built hero into this folder as PNGs, then quit");
    app.add_option("--script", options.script, "Play the line commands of this file (- for standard input), then quit");
    app.footer(Game::DesktopControls::kHelp);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CLI11 derives its help request from ParseError, so this handler has to come first;
        // otherwise --help would print an error and return 2.
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "fracas: %s (see --help)\n", e.what());
        return 2;
    }
    // Asking for contact sheets implies --headless, whether or not the flag was given.
    if (!options.contactSheet.empty()) options.headless = true;
    if (std::string problem = Game::ReadMatchChoice(mode, hero, skills, side, options.match); !problem.empty()) {
        std::fprintf(stderr, "fracas: %s (see --help)\n", problem.c_str());
        return 2;
    }
    // One of the three is enough to ask for online play, and then the other two are required. A
    // --party-size alone does not count: the match stays offline and the number is unused.
    if (!server.empty() || !ticket.empty() || !partyName.empty()) {
        if (server.empty() || ticket.empty() || partyName.empty()) {
            std::fprintf(stderr, "fracas: --server, --ticket and --party go together (see --help)\n");
            return 2;
        }
        Game::StandInParty party;
        if (std::string problem = Game::StandIn::Read(server, ticket, partyName, partySize, options.match.mode,
                                                      Lockstep::LineUpOf(options.match.mode).teamSize, party);
            !problem.empty()) {
            std::fprintf(stderr, "fracas: %s (see --help)\n", problem.c_str());
            return 2;
        }
        // Set only once the party has been read without a problem; an offline match leaves it
        // untouched.
        options.match.online = std::move(party);
    }
    if (!size.empty()) {
        auto parsed = Game::ParseSize(size);
        if (!parsed) {
            std::fprintf(stderr, "fracas: --size wants WIDTHxHEIGHT between 64 and 8192, got \"%s\"\n", size.c_str());
            return 2;
        }
        options.width = parsed->first;
        options.height = parsed->second;
    }
    if (options.content.empty()) {
        // The overload with an error code does not throw: if the link cannot be read, the path
        // stays empty and the folder becomes ../content/bundles, relative to the working
        // directory. Normally /x/build/bin/game gives /x/build/content/bundles.
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        options.content = (self.parent_path() / ".." / "content" / "bundles").lexically_normal().string();
    }
    if (std::string problem = Game::ChoiceOutsideContent(options.match, options.content); !problem.empty()) {
        std::fprintf(stderr, "fracas: %s (see --help)\n", problem.c_str());
        return 2;
    }
    if (!dataDir.empty()) {
        // A folder that is not there yet is made on the first save; a file in its place is a mistake.
        if (std::filesystem::exists(dataDir) && !std::filesystem::is_directory(dataDir)) {
            std::fprintf(stderr, "fracas: --data-dir \"%s\" is a file, not a folder\n", dataDir.c_str());
            return 2;
        }
        // Done before the game is constructed, so that the chosen folder is already in place
        // during its start-up.
        Engine::SetDataFolder(dataDir);
    }
    try {
        // The constructor is inside the try as well, so an exception during start-up also ends
        // with a message and code 1.
        Game::GameApp game(options);
        return game.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fracas: %s\n", e.what());
        return 1;
    }
}
