// fracas-sim: headless bot matches. `match` prints one JSON line a match;
// `synctest` re-simulates every tick of each match and exits non-zero at the
// first difference, naming the tick and the record (either plays bots, or with
// --random-inputs players pressing at random); `netplay` plays one match
// through the real server on loopback, a client a player, and prints what it measured.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

#include "platform/base/command_line.h"
#ifndef FRACAS_SIM_ONLY  // a cross build of the simulation alone has no server to play through
#include "tools/sim/netplay/netplay_match.h"
#endif
#include "tools/sim/sim_match.h"

using namespace Lockstep;

namespace {

// The option values of one subcommand. The parser writes into these fields through references, so
// an object must outlive the parsing, and a field whose option is not given keeps its default.
struct Common {
    std::string mode = "team-star";
    int32_t seed = 1;
    int32_t matches = 1;
    std::string botLevel = "GOLD";
    std::string blueLevel;
    std::string redLevel;
    bool summary = false;
    std::string maps = "content/maps";
    std::string content;
    int32_t tickCap = 0;
    bool randomInputs = false;
    bool coverRoster = false;
};

// Who plays and with what: matches and synctests only (netplay has its own players).
void AddPlay(CLI::App& command, Common& c) {
    command.add_flag(
        "--random-inputs", c.randomInputs,
        "every place a player whose moves, aim, weapon, skills, fury and upgrades are drawn from the seed");
    command.add_flag(
        "--cover-roster", c.coverRoster,
        "line-ups in turn through the roster, so that a few seeds in a row hold every hero, skill and fury");
}

// Registers what all three subcommands share; each call binds the options to its own Common, so
// one subcommand's values never reach another's.
void AddCommon(CLI::App& command, Common& c) {
    command.add_option("--mode", c.mode, "team-star, king, solo, duo or squad")->required();
    command.add_option("--seed", c.seed, "seed of the first match; the next ones count on");
    command.add_option("--matches", c.matches, "how many matches")->check(CLI::PositiveNumber);
    command.add_option("--bot-level", c.botLevel, "bot level of every place, RECRUIT to CHALLENGER");
    command.add_option("--blue-level", c.blueLevel, "bot level of the blue team (default: --bot-level)");
    command.add_option("--red-level", c.redLevel, "bot level of the red team (default: --bot-level)");
    command.add_option("--maps", c.maps, "folder of the text maps");
    command.add_option("--content", c.content,
                       "the simulation's asset bundle (default: the build's content/files/sim/assets.json)");
    // 0 is let through on purpose, as it stands for the mode's own length.
    command.add_option("--ticks", c.tickCap, "end a match after this many ticks (0: the mode's window)")
        ->check(CLI::NonNegativeNumber);
}

// Bad options are refused here, before any match starts.
bool ToOptions(const Common& c, SimOptions& out) {
    // ModeFromName reports an unknown name by throwing, BotLevelFromName by an empty result, hence
    // the two styles of check. When false is returned, out may be half filled and must not be
    // used.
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
    // The pairs hold pointers, so the loop writes straight into out. An empty name leaves the side
    // unset: with --bot-level GOLD and --red-level RECRUIT only redLevel is filled, and blueLevel
    // stays as it was.
    for (auto [name, side] : {std::pair{&c.blueLevel, &out.blueLevel}, std::pair{&c.redLevel, &out.redLevel}}) {
        if (name->empty()) continue;
        *side = BotLevelFromName(*name);
        if (!*side) {
            std::cerr << "fracas-sim: \"" << *name << "\" is no bot level\n";
            return false;
        }
    }
    out.mapFolder = c.maps;
    out.contentPath = c.content;
    out.tickCap = c.tickCap;
    out.randomInputs = c.randomInputs;
    out.coverRoster = c.coverRoster;
    return true;
}

// The program sits in build/bin; the content build writes build/content.
std::string BuiltContent(const char* program) {
    // Made absolute and free of links first, so that going up two folders works from the real
    // place of the program: build/bin/fracas-sim gives build/content/files/sim/assets.json.
    const std::filesystem::path self = std::filesystem::weakly_canonical(std::filesystem::path(program));
    return (self.parent_path().parent_path() / "content/files/sim/assets.json").string();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Headless bot matches of Fracas", "fracas-sim");
    // None is allowed here so that a call without a subcommand reaches the program's own message
    // and exit code below; two at once are refused by the parser.
    app.require_subcommand(0, 1);
    Common matchOptions;
    Common syncOptions;
    SyncTestSettings sync;
    CLI::App* match = app.add_subcommand("match", "play matches and print one JSON line each");
    AddCommon(*match, matchOptions);
    AddPlay(*match, matchOptions);
    match->add_flag("--summary", matchOptions.summary, "after the matches, a table of results by hero, skill and side");
    CLI::App* synctest = app.add_subcommand("synctest", "re-simulate every tick and compare checksums");
    AddCommon(*synctest, syncOptions);
    AddPlay(*synctest, syncOptions);
    synctest->add_option("--rollback", sync.rollbackTicks, "ticks rolled back at every tick")->check(CLI::Range(1, 60));
    synctest->add_option("--snapshot-every", sync.snapshotEvery, "ticks between going on from a snapshot (0 never)")
        ->check(CLI::NonNegativeNumber);
    // Declared outside the conditional block, so that the test for a missing subcommand reads the
    // same in a build without netplay, where it stays false.
    bool netplayParsed = false;
#ifndef FRACAS_SIM_ONLY
    Common netplayOptions;
    NetplaySettings net;
    CLI::App* netplay =
        app.add_subcommand("netplay", "play one match through a real server on loopback and print one JSON line");
    AddCommon(*netplay, netplayOptions);
    netplay->add_option("--players", net.Players, "clients, each a real player")->check(CLI::PositiveNumber);
    netplay->add_option("--rtt-ms", net.RttMs, "round trip each link adds")->check(CLI::Range(0, 2000));
    netplay->add_option("--jitter-ms", net.JitterMs, "up to this much more each way")->check(CLI::Range(0, 1000));
    netplay->add_option("--loss", net.Loss, "share of datagrams each way drops, 0 to 1")->check(CLI::Range(0.0, 0.9));
    netplay->add_option("--seconds", net.Seconds, "of play, at most (game over ends it sooner)")
        ->check(CLI::Range(1.0, 3600.0));
    netplay->add_flag("--drop-one", net.DropOne, "the last client leaves for 20 s and rejoins from tick 0");
    netplay->add_option("--input-delay", net.InputDelayTicks, "ticks the relay waits for inputs (0: its default)")
        ->check(CLI::Range(0, 60));
#endif
    // A value here means that the program is to end with that exit code; otherwise parsing went
    // through and the bound variables are filled.
    if (auto exit = Base::ParseCommandLine(app, argc, argv)) return *exit;

#ifndef FRACAS_SIM_ONLY
    netplayParsed = netplay->parsed();
#endif
    if (!match->parsed() && !synctest->parsed() && !netplayParsed) {
        std::cerr << "fracas-sim: say match, synctest or netplay (try --help)\n";
        return Base::kExitBadOption;
    }
#ifndef FRACAS_SIM_ONLY
    if (netplayParsed) {
        if (!ToOptions(netplayOptions, net.sim)) return Base::kExitBadOption;
        // The built bundle is looked up only when --content was not given, so an explicit path
        // wins.
        if (net.sim.contentPath.empty()) net.sim.contentPath = BuiltContent(argv[0]);
        // The last client is the one that leaves, and with a single player nobody would be left in
        // the match meanwhile.
        if (net.DropOne && net.Players < 2) {
            std::cerr << "fracas-sim: --drop-one needs two players or more\n";
            return Base::kExitBadOption;
        }
        const NetplayReport report = PlayNetplay(net);
        // Printed before the exit code is worked out, so a failed run still shows its
        // measurements.
        std::cout << report.ToJson() << std::endl;
        // Success takes all three: no errors, no desync on the clients' count and none on the
        // server's.
        return report.Errors.empty() && report.Desyncs == 0 && report.ServerDesyncs == 0 ? 0 : 1;
    }
#endif
    // Netplay has returned by now and one subcommand at most is accepted, so what is not match is
    // synctest.
    const bool isMatch = match->parsed();
    const Common& c = isMatch ? matchOptions : syncOptions;
    SimOptions options;
    if (!ToOptions(c, options)) return Base::kExitBadOption;
    if (options.contentPath.empty()) options.contentPath = BuiltContent(argv[0]);
    // Without --ticks the synctest gets a bound of 1073741824 ticks, far beyond a match's length,
    // so that the match itself ends the test.
    sync.ticks = c.tickCap > 0 ? c.tickCap : 1 << 30;

    int status = 0;
    std::vector<MatchReport> played;
    for (int32_t i = 0; i < c.matches; ++i) {
        // Consecutive seeds: --seed 7 --matches 3 plays 7, 8 and 9, and a single one of them can
        // be played again by its own seed.
        options.seed = c.seed + i;
        if (isMatch) {
            MatchReport report = PlayMatch(options);
            std::cout << report.ToJson() << std::endl;
            // A failed match does not stop the series; it only turns the exit code to 1, which
            // later good matches do not reset. The errors are read before the report is moved
            // away.
            if (!report.errors.empty()) status = 1;
            played.push_back(std::move(report));
            continue;
        }
        SyncReport report = SyncTestMatch(options, sync);
        std::cout << report.match.ToJson() << std::endl;
        // Kept before the checks below, so that a match which ends the series still counts in the
        // coverage line.
        played.push_back(report.match);
        // Looked at before the comparison's result, so a match that broke is reported as such and
        // not as a difference between simulations.
        if (!report.match.errors.empty()) {
            std::cerr << "synctest " << ModeName(options.mode) << " seed " << options.seed
                      << ": the match failed: " << report.match.errors.front() << "\n";
            status = 1;
            break;
        }
        // The first difference ends the whole series, not just this match, and the seed and tick
        // in the message tell where to look.
        if (report.sync.failure) {
            std::cerr << "synctest " << ModeName(options.mode) << " seed " << options.seed << ": tick "
                      << report.sync.failure->tick << ": " << report.sync.failure->what << "\n";
            status = 1;
            break;
        }
        std::cerr << "synctest " << ModeName(options.mode) << " seed " << options.seed << ": " << report.sync.ticks
                  << " ticks, " << report.sync.resimulated << " re-simulations, " << report.sync.snapshots
                  << " snapshots, all equal\n";
    }
    // Goes to the error stream, like the synctest's verdicts, so that it does not mix with the
    // JSON lines on standard output.
    std::cerr << CoverageLine(played) << "\n";
    // Follows the JSON lines on the same stream after an empty line, so a reader of the JSON has
    // to stop there when --summary is on.
    if (isMatch && c.summary) std::cout << "\n" << SummaryTable(played);
    return status;
}
