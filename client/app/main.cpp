// The game's entry point: reads the command line into the game's options and runs the game until the player
// quits.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/app/game_app.h"
#include "client/data/config/tables/table_files.h"
#include "client/match/controls/joysticks/desktop_controls.h"
#include "platform/backend/local_server.h"
#include "platform/base/log.h"
#include "platform/base/log_listener.h"
#include "platform/engine/device/bundle_json.h"
#include "platform/engine/device/bundles.h"
#include "platform/engine/device/data_folder.h"
#include "sim/match/match_assembly.h"

namespace Game {
namespace {

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
    if (w < 64 || h < 64 || w > 8192 || h > 8192) return std::nullopt;
    return std::pair{w, h};
}

// What the content offers the command line's choice: the simulation's roster of heroes and skills, and the
// skins each hero has. Nothing when the bundles cannot be read, which the game's start-up then reports in its
// own words.
struct ContentOffer {
    Lockstep::MatchRoster roster;
    std::map<Lockstep::HeroType, std::vector<int32_t>> skins;
};

std::optional<ContentOffer> ReadContentOffer(const std::filesystem::path& content) {
    ContentOffer offer;
    try {
        Engine::Bundles bundles;
        bundles.Mount(content / "sim.zip");
        Lockstep::LoadRoster(bundles.Read("sim/assets.json"), "sim/assets.json", offer.roster);
        bundles.Mount(content / "tables.zip");
        const auto table = Engine::ReadBundleRecord<SkinFile>(bundles, "tables/skins.json");
        for (const SkinItemConfig& hero : table.arraySkinConfig)
            for (const SkinConfigInfo& skin : hero.arraySkinInfo)
                offer.skins[static_cast<Lockstep::HeroType>(hero.heroType)].push_back(skin.skinId % 100);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return offer;
}

// Every choice of the command line, checked against what the content offers before a window opens: the words,
// then the hero, skills, side and skin. A skin asked without a hero is the player's own hero's, known once the
// player's data is read, and is checked then.
std::string ChoiceProblem(const std::string& mode, const std::string& hero, const std::string& skills,
                          const std::string& side, const std::optional<ContentOffer>& offer, MatchChoice& choice) {
    const Lockstep::MatchRoster* roster = offer ? &offer->roster : nullptr;
    if (std::string problem = ReadMatchChoice(mode, hero, skills, side, choice, roster); !problem.empty())
        return problem;
    if (std::string problem = SideOutsideMode(choice); !problem.empty()) return problem;
    if (!offer) return {};
    if (std::string problem = ChoiceOutsideRoster(choice, offer->roster); !problem.empty()) return problem;
    if (choice.hero) return SkinOutsideHero(*choice.hero, choice.skin, offer->skins);
    return {};
}

// The run's log: every line of the game from Info up, in the data folder, written anew by each run. The
// terminal keeps what a player needs (warnings and errors, and what the game tells on purpose); the rest of
// the story, the per-match lines included, is in this file.
class RunLog {
public:
    explicit RunLog(const std::filesystem::path& file)
        : out_(Open(file)), listener_([this](const Base::LogLine& line) { Write(line); }, Base::LogLevel::Info) {
        if (out_) Base::Log::SetConsoleLevel(Base::LogLevel::Warn);
    }
    ~RunLog() { Base::Log::SetConsoleLevel(Base::LogLevel::Info); }
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

private:
    static std::ofstream Open(const std::filesystem::path& file) {
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        return std::ofstream(file, std::ios::trunc);
    }
    void Write(const Base::LogLine& line) {
        if (!out_) return;
        static constexpr const char* kLevels[] = {"debug", "info", "warning", "error"};
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        char stamp[16];
        std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
        out_ << stamp << ' ' << kLevels[static_cast<int>(line.level)] << ' ' << line.text << '\n';
        out_.flush();
    }

    std::ofstream out_;
    Base::LogListener listener_;
};

// The folder beside the player's: ~/.local/share/fracas gives ~/.local/share/fracas-server.
std::filesystem::path BesideThePlayer(std::filesystem::path folder) {
    folder = std::filesystem::absolute(folder).lexically_normal();
    if (folder.filename().empty()) folder = folder.parent_path();
    return folder.parent_path() / (folder.filename().string() + "-server");
}

}  // namespace
}  // namespace Game

int main(int argc, char** argv) {
    Game::GameOptions options;
    std::string size, dataDir;
    CLI::App app{"Fracas: a hero battle game."};
    std::string mode = "team-star", hero, skills, side = "blue";
    std::string backend, backendPin;
    app.add_flag("--gallery", options.gallery, "Open on the theme gallery (a development screen)");
    app.add_option("--match", mode,
                   "Play an offline match of this mode: team-star (the default), king, solo, duo or squad");
    app.add_option("--hero", hero, "The hero to play, by name (e.g. VIPER_0b or viper); default: the first");
    app.add_option("--skin", options.match.skin, "The hero's skin number");
    app.add_option("--skills", skills, "The two skills, as A,B by name or number; default: drawn");
    app.add_option("--side", side, "blue or red (team modes), or a team number");
    app.add_option("--seed", options.match.seed, "Seed of the line-up and of the match");
    app.add_option("--backend", backend,
                   "The backend service, as HOST:PORT (with --backend-pin); default: a local server on this machine, "
                   "started when none answers");
    app.add_option("--backend-pin", backendPin, "The SHA-256 of the backend's certificate, as 64 hex digits");
    app.add_option("--content", options.content, "Folder of the content bundles (default: build/content/bundles)");
    app.add_flag("--headless", options.headless, "No window; a virtual clock; drawing only for screenshots");
    app.add_flag("--realtime", options.realtime, "Headless, keep to the wall clock instead of running flat out");
    app.add_option("--size", size, "Window size in pixels, as WIDTHxHEIGHT (default 1280x720)");
    app.add_flag("--strict", options.strict,
                 "End with an error on any caught exception, missing asset or missing text");
    app.add_option("--data-dir", dataDir, "Folder for what the game saves: settings, progress");
    app.add_option("--screenshot", options.screenshot, "Draw one frame, save it as this PNG file and quit");
    app.add_option("--contact-sheet", options.contactSheet,
                   "Development: draw sheets of every built hero into this folder as PNGs, then quit");
    app.add_option("--script", options.script, "Play the line commands of this file (- for standard input), then quit");
    app.add_option("--open", options.openLinks,
                   "Open the game with this deep link (e.g. a friend's invite); repeatable");
    std::string identityFile;
    app.add_option("--identity", identityFile,
                   "A JSON file (chmod 600) of the outside accounts this desktop signs in with at the backend's local "
                   "identity provider: {\"social\": {\"subject\", \"password\", \"email\", \"name\"}, "
                   "\"gameService\": {...}}; without it the social login and games service are unavailable");
    app.footer(Game::DesktopControls::kHelp);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", app.help().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "fracas: %s (see --help)\n", e.what());
        return 2;
    }
    if (!options.contactSheet.empty()) options.headless = true;
    if (options.content.empty()) {
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        options.content = (self.parent_path() / ".." / "content" / "bundles").lexically_normal().string();
    }
    const std::optional<Game::ContentOffer> offer = Game::ReadContentOffer(options.content);
    if (std::string problem = Game::ChoiceProblem(mode, hero, skills, side, offer, options.match); !problem.empty()) {
        std::fprintf(stderr, "fracas: %s (see --help)\n", problem.c_str());
        return 2;
    }
    // A match named on the command line is played at once; otherwise the menu stays on the home screen.
    for (const char* named : {"--match", "--hero", "--skin", "--skills", "--side", "--seed"})
        options.straightToMatch = options.straightToMatch || app.count(named) > 0;
    if (!size.empty()) {
        auto parsed = Game::ParseSize(size);
        if (!parsed) {
            std::fprintf(stderr, "fracas: --size wants WIDTHxHEIGHT between 64 and 8192, got \"%s\"\n", size.c_str());
            return 2;
        }
        options.width = parsed->first;
        options.height = parsed->second;
    }
    if (!dataDir.empty()) {
        // A folder that is not there yet is made on the first save; a file in its place is a mistake.
        if (std::filesystem::exists(dataDir) && !std::filesystem::is_directory(dataDir)) {
            std::fprintf(stderr, "fracas: --data-dir \"%s\" is a file, not a folder\n", dataDir.c_str());
            return 2;
        }
        Engine::SetDataFolder(dataDir);
    }
    if (!backend.empty()) {
        auto address = Backend::ParseServiceAddress(backend);
        if (!address) {
            std::fprintf(stderr, "fracas: --backend wants HOST:PORT, got \"%s\"\n", backend.c_str());
            return 2;
        }
        address->pin = Backend::NormalisePin(backendPin);
        if (address->pin.empty()) {
            std::fprintf(stderr, "fracas: --backend needs --backend-pin, its certificate's SHA-256 as 64 hex digits\n");
            return 2;
        }
        options.backend = [fixed = *address] { return fixed; };
    } else if (!backendPin.empty()) {
        std::fprintf(stderr, "fracas: --backend-pin goes with --backend (see --help)\n");
        return 2;
    } else {
        std::error_code error;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        // The wire's usual port: the game and a server the player started meet there. The game's own server keeps
        // its data beside the player's, and comes again if it has gone.
        options.backend = Backend::FindOrStartLocalServer(self.parent_path() / "fracas-server",
                                                          Game::BesideThePlayer(Engine::DataFolder()), 5056);
    }
    if (!identityFile.empty()) {
        try {
            options.identities = Services::ReadLocalIdentities(identityFile);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fracas: --identity: %s\n", e.what());
            return 2;
        }
    }
    try {
        // A file that cannot be written leaves every line on the terminal.
        const Game::RunLog log(Engine::DataFolder() / "fracas.log");
        Game::GameApp game(options);
        return game.Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fracas: %s\n", e.what());
        return 1;
    }
}
