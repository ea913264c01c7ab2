// fracas-sim: headless bot matches. `match` prints one JSON line a match;
// `synctest` re-simulates every tick of each match and exits non-zero at the
// first difference, naming the tick and the record.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/base/command_line.h"
#include "tools/sim/sim_match.h"

using namespace Lockstep;

namespace {

struct Common {
    std::string mode = "team-star";
    int32_t seed = 1;
    int32_t matches = 1;
    std::string botLevel = "GOLD";
    std::string maps = "content/maps";
    std::string content;
    int32_t tickCap = 0;
};

void AddCommon(CLI::App& command, Common& c) {
    command.add_option("--mode", c.mode, "team-star, king, solo, duo or squad")->required();
    command.add_option("--seed", c.seed, "seed of the first match; the next ones count on");
    command.add_option("--matches", c.matches, "how many matches")->check(CLI::PositiveNumber);
    command.add_option("--bot-level", c.botLevel, "bot level of every place, RECRUIT to CHALLENGER");
    command.add_option("--maps", c.maps, "folder of the text maps");
    command.add_option("--content", c.content,
                       "the simulation's asset bundle (default: the build's content/files/sim/assets.json)");
    command.add_option("--ticks", c.tickCap, "end a match after this many ticks (0: the mode's window)")
        ->check(CLI::NonNegativeNumber);
}

// Bad options are refused here, before any match starts.
bool ToOptions(const Common& c, SimOptions& out) {
    try {
        out.mode = ModeFromName(c.mode);
    } catch (const std::invalid_argument& e) {
        std::cerr << "fracas-sim: " << e.what() << "\n";
        return false;
    }
    auto level = BotLevelFromName(c.botLevel);
    if (!level) {
        std::cerr << "fracas-sim: \"" << c.botLevel << "\" is no bot level\n";
        return false;
    }
    out.botLevel = *level;
    out.mapFolder = c.maps;
    out.contentPath = c.content;
    out.tickCap = c.tickCap;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Headless bot matches of Fracas", "fracas-sim");
    app.require_subcommand(0, 1);
    Common matchOptions;
    Common syncOptions;
    SyncTestSettings sync;
    CLI::App* match = app.add_subcommand("match", "play matches and print one JSON line each");
    AddCommon(*match, matchOptions);
    CLI::App* synctest = app.add_subcommand("synctest", "re-simulate every tick and compare checksums");
    AddCommon(*synctest, syncOptions);
    synctest->add_option("--rollback", sync.rollbackTicks, "ticks rolled back at every tick")->check(CLI::Range(1, 60));
    synctest->add_option("--snapshot-every", sync.snapshotEvery, "ticks between going on from a snapshot (0 never)")
        ->check(CLI::NonNegativeNumber);
    if (auto exit = Base::ParseCommandLine(app, argc, argv)) return *exit;

    if (!match->parsed() && !synctest->parsed()) {
        std::cerr << "fracas-sim: say match or synctest (try --help)\n";
        return Base::kExitBadOption;
    }
    const bool isMatch = match->parsed();
    const Common& c = isMatch ? matchOptions : syncOptions;
    SimOptions options;
    if (!ToOptions(c, options)) return Base::kExitBadOption;
    if (options.contentPath.empty()) {
        // The program sits in build/bin; the content build writes build/content.
        const std::filesystem::path self = std::filesystem::weakly_canonical(std::filesystem::path(argv[0]));
        options.contentPath = (self.parent_path().parent_path() / "content/files/sim/assets.json").string();
    }
    sync.ticks = c.tickCap > 0 ? c.tickCap : 1 << 30;

    int status = 0;
    for (int32_t i = 0; i < c.matches; ++i) {
        options.seed = c.seed + i;
        if (isMatch) {
            MatchReport report = PlayMatch(options);
            std::cout << report.ToJson() << std::endl;
            if (!report.errors.empty()) status = 1;
            continue;
        }
        SyncReport report = SyncTestMatch(options, sync);
        std::cout << report.match.ToJson() << std::endl;
        if (!report.match.errors.empty()) {
            std::cerr << "synctest " << ModeName(options.mode) << " seed " << options.seed
                      << ": the match failed: " << report.match.errors.front() << "\n";
            return 1;
        }
        if (report.sync.failure) {
            std::cerr << "synctest " << ModeName(options.mode) << " seed " << options.seed << ": tick "
                      << report.sync.failure->tick << ": " << report.sync.failure->what << "\n";
            return 1;
        }
        std::cerr << "synctest " << ModeName(options.mode) << " seed " << options.seed << ": " << report.sync.ticks
                  << " ticks, " << report.sync.resimulated << " re-simulations, " << report.sync.snapshots
                  << " snapshots, all equal\n";
    }
    return status;
}
