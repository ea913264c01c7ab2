// fracas-content: builds content/ into the JSON files and zip bundles the game reads, or only checks it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/base/command_line.h"
#include "platform/lockstep/serial/crc64.h"
#include "tools/content/content_build.h"

namespace {

// Changes whenever the tool is rebuilt, so that a new tool does not trust outputs of the old one. Empty
// when the program cannot read itself; then every build is a full one.
std::string ToolStamp() {
    // On Linux this path leads to the running program's own binary, so the hash follows the code
    // itself and nobody has to raise a version by hand.
    std::ifstream self("/proc/self/exe", std::ios::binary);
    if (!self) return {};
    std::ostringstream bytes;
    bytes << self.rdbuf();
    return Content::ContentHash(bytes.str());
}

// Turns a report into the exit code: mistakes go to stderr and give 1, the summary goes to stdout
// and gives 0.
int Report(const Content::BuildReport& report, bool checkOnly) {
    for (const auto& e : report.errors) std::cerr << e.what() << '\n';
    if (!report.Ok()) {
        std::cerr << "fracas-content: " << report.errors.size() << " mistake(s) in content\n";
        return 1;
    }
    if (checkOnly) {
        std::cout << report.sources << " content file(s) checked\n";
    } else {
        std::cout << "content: " << report.built << " built, " << report.upToDate << " up to date, " << report.removed
                  << " removed, " << report.bundlesWritten << " bundle(s) written\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Builds the game's content (YAML and other sources) into JSON files and zip bundles.",
                 "fracas-content"};
    // No subcommand at all gets through the parser, so that the test after parsing can answer with
    // its own message and exit code.
    app.require_subcommand(0, 1);
    Content::BuildOptions options;
    // The --source options of build and check share this variable; at most one subcommand runs, so
    // they can't overwrite each other.
    std::string source = "content", out = "build/content";

    CLI::App* build = app.add_subcommand("build", "build what changed since the last build");
    build->add_option("--source", source, "the content folder")->capture_default_str();
    build->add_option("--out", out, "the output folder")->capture_default_str();

    CLI::App* check = app.add_subcommand("check", "check every content file, writing nothing");
    check->add_option("--source", source, "the content folder")->capture_default_str();

    CLI::App* kinds = app.add_subcommand("kinds", "list the kinds of content file");

    // A value means that the program ends here with that exit code.
    if (auto exit = Base::ParseCommandLine(app, argc, argv)) return *exit;
    if (app.get_subcommands().empty()) {
        std::cerr << "fracas-content: say what to do: build, check or kinds (try --help)\n";
        return Base::kExitBadOption;
    }

    const Content::KindRegistry registry = Content::GameContentKinds();
    if (kinds->parsed()) {
        for (const auto& kind : registry.Kinds())
            std::cout << kind.name << "\t" << kind.match << "\t" << kind.what << '\n';
        return 0;
    }
    options.source = source;
    options.out = out;
    // By now a subcommand is certain and kinds has returned, so anything but check is a build.
    // Check takes no --out, which leaves that option at its default.
    options.checkOnly = check->parsed();
    options.toolStamp = ToolStamp();
    // Mistakes in content come back inside the report; an exception is what broke off the build as
    // a whole. Both end with 1, so a calling script sees one kind of failure.
    try {
        return Report(Content::BuildContent(registry, options), options.checkOnly);
    } catch (const std::exception& e) {
        std::cerr << "fracas-content: " << e.what() << '\n';
        return 1;
    }
}
