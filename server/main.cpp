// fracas-server: the realtime room server of one region and the backend service, in one process by default.
// It starts with no configuration, on loopback, and makes its keys, its TLS certificate and its database in
// its data folder on first run. `fracas-server admin grant USER` makes a player an admin; `versions`,
// `maintenance`, `ban` and `unban` set what log-ins are told and allowed; `season` moves the running season's end;
// `events` keeps the special events' schedule; `gift-code` adds a code players redeem; `outbox` lists the e-mails sent;
// `identity` issues a token of the local identity provider.
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "platform/base/file_io.h"
#include "platform/base/open_files.h"
#include "platform/services/crash_report.h"
#include "platform/services/identity_provider.h"
#include "platform/services/mail_outbox.h"
#include "protocol/records.h"
#include "server/backend/accounts/account_handlers.h"
#include "server/backend/accounts/accounts.h"
#include "server/backend/accounts/game_version.h"
#include "server/backend/accounts/players.h"
#include "server/backend/accounts/shared_links.h"
#include "server/backend/admin/roles.h"
#include "server/backend/battle/battle_store.h"
#include "server/backend/config/hero_rarity.h"
#include "server/backend/config/remote_config.h"
#include "server/backend/core/backend_service.h"
#include "server/backend/core/clock.h"
#include "server/backend/core/node_name.h"
#include "server/backend/core/push/open_push_bus.h"
#include "server/backend/events/event_records.h"
#include "server/backend/events/event_schedule.h"
#include "server/backend/home/home_store.h"
#include "server/backend/matchmaking/realtime_nodes.h"
#include "server/backend/player/server_tables.h"
#include "server/backend/shop/gift_codes.h"
#include "server/backend/store/store.h"
#include "server/realtime/node_registration.h"
#include "server/realtime/room_server.h"
#include "server/realtime/ticket.h"
#include "server/realtime/verify/match_verifier.h"

namespace {

// Shared between the signal handler and the serving loop in main. The handler just sets it, since
// little else may be done inside a signal handler; the loop tests it before each poll and then
// shuts down in order.
std::atomic<bool> stopRequested{false};

extern "C" void OnStopSignal(int) { stopRequested = true; }

// Tries XDG_DATA_HOME, then HOME, then a folder relative to the working directory. A variable that
// is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the result is
// /home/u/.local/share/fracas-server.
std::filesystem::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "fracas-server";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "fracas-server";
    return "fracas-server-data";
}

// The tables of the content build beside this program (build/bin/fracas-server reads build/content/files/tables);
// none for a build that made no content (the sanitized unit tests' own), which then serves without tables.
std::filesystem::path DefaultTablesFolder() {
    // The link names the running binary whatever the working directory is. For
    // /srv/build/bin/fracas-server the two parent_path calls give /srv/build, and the result is
    // /srv/build/content/files/tables. The error_code overloads report failure without throwing,
    // so a missing folder gives an empty path, which ShippedTables turns into a null reader.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    std::filesystem::path tables = self.parent_path().parent_path() / "content" / "files" / "tables";
    if (!std::filesystem::is_directory(tables, error)) return {};
    return tables;
}

// The content build beside this program, which the relay re-simulates matches with.
std::filesystem::path DefaultContentFolder() {
    // Climbs from the binary as DefaultTablesFolder does, but does not check that the folder
    // exists. A throw while the verifier loads its content from there is caught in main, which
    // goes on without verification.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().parent_path() / "content" / "files";
}

// The built tables of a folder by file name; none for no folder.
Server::ShippedTable ShippedTables(const std::filesystem::path& folder) {
    if (folder.empty()) return nullptr;
    // The folder is copied into the closure, because the verifier's content keeps the reader after
    // the argument is gone. Files are read at call time, and one that cannot be read throws; it is
    // not reported as absent.
    return [folder](std::string_view file) {
        auto read = Base::ReadFile(folder / file);
        if (!read) throw std::runtime_error("the built table " + std::string(file) + ": " + read.Error().message);
        return std::move(read).Value();
    };
}

}  // namespace

// Declares the options and subcommands, parses once, then takes the first branch whose subcommand
// was given; each of those returns before the servers are built. Without a subcommand it goes on
// to serve: store and backend, verifier, relay, registration, then the poll loop until a signal.
// It returns 0 for success, 2 for a command line or region it cannot accept, and 1 for an
// exception.
int main(int argc, char** argv) {
    CLI::App app{"Fracas server: the realtime rooms and match relay of one region, and the backend service."};
    Server::ServerOptions options;
    std::string region = "eu";
    std::filesystem::path data = DefaultDataFolder();
    int maxRooms = options.Limits.MaxRooms;
    int maxPlayers = options.Limits.MaxPlayersPerRoom;
    app.add_option("--address", options.Address, "address to listen on")->capture_default_str();
    std::string publicAddress;
    app.add_option("--public-address", publicAddress,
                   "host clients dial this relay at, as the backend lists it (default: --address)");
    // 0 stands for "not given" and makes the registration list the port the relay listens on. The
    // range check refuses a typed 0, so the two cases cannot be confused.
    int publicPort = 0;
    app.add_option("--public-port", publicPort,
                   "port clients dial this relay at, as the backend lists it (default: the port it listens on)")
        ->check(CLI::Range(1, 65535));
    app.add_option("--port", options.Port, "realtime UDP port to listen on (0 picks a free one)")
        ->capture_default_str();
    Server::BackendOptions backend;
    bool realtimeOnly = false;
    std::string database;
    app.add_option("--backend-port", backend.Port, "backend TCP port to listen on (0 picks a free one)")
        ->capture_default_str();
    app.add_flag("--realtime-only", realtimeOnly, "serve the realtime rooms alone, without the backend");
    app.add_option("--database", database,
                   "the backend's database: an SQLite file (default: backend.db in the data folder) or "
                   "postgresql://...");
    app.add_option("--region", region, "region this server serves (eu, us, asia, ...)")->capture_default_str();
    app.add_option("--data", data, "folder of the keys, the TLS certificate and the database")->capture_default_str();
    // Set before add_option, because capture_default_str copies the variable's value at that
    // moment into the help text.
    backend.TablesFolder = DefaultTablesFolder();
    app.add_option("--tables", backend.TablesFolder, "folder of the built tables the server prices by")
        ->capture_default_str();
    std::filesystem::path content = DefaultContentFolder();
    app.add_option("--content", content, "folder of the built content the relay re-simulates each match with")
        ->capture_default_str();
    int verifyThreads = 1;
    app.add_option("--verify-threads", verifyThreads, "threads that re-simulate the matches (0: matches go unverified)")
        ->capture_default_str()
        ->check(CLI::Range(0, 64));
    int verifyReportDelayMs = 0;
    app.add_option("--verify-report-delay-ms", verifyReportDelayMs,
                   "report each verified outcome this much later (a fault test's late verifier; 0 in play)")
        ->capture_default_str()
        ->check(CLI::Range(0, 600000));
    app.add_option("--max-peers", options.MaxPeers, "most connections at once")
        ->capture_default_str()
        ->check(CLI::Range(1, 4095));
    app.add_option("--max-rooms", maxRooms, "most rooms at once")->capture_default_str()->check(CLI::PositiveNumber);
    app.add_option("--max-players", maxPlayers, "most players in one room")
        ->capture_default_str()
        ->check(CLI::Range(1, 64));
    app.add_option("--input-delay", options.Relay.InputDelayTicks, "ticks the relay waits for a tick's inputs")
        ->capture_default_str()
        ->check(CLI::Range(0, 60));

    app.add_option("--session-sweep-ms", backend.SweepMs,
                   "how often held sessions are checked against the store for a newer log-in or a ban (0: never)")
        ->capture_default_str()
        ->check(CLI::Range(0, 3600000));
    app.add_option("--peer-timeout-ms", options.PeerTimeoutMs, "silence after which a peer is gone")
        ->capture_default_str()
        ->check(CLI::Range(200, 120000));

    auto* adminCmd = app.add_subcommand("admin", "manage the roles of players");
    adminCmd->require_subcommand(1);
    auto* grantCmd = adminCmd->add_subcommand("grant", "give a player the admin role");
    // fallthrough hands options a subcommand does not know to its parent, so `admin grant USER
    // --data DIR` works. It is needed at both levels: grant passes --data to admin, and admin
    // passes it to the app.
    grantCmd->fallthrough();
    adminCmd->fallthrough();
    std::string adminUser;
    grantCmd->add_option("USER", adminUser, "the player's user id")->required();

    // The operator's settings of the accounts: accepted client versions, maintenance, bans.
    auto* versionsCmd = app.add_subcommand("versions", "set the client versions the backend accepts");
    versionsCmd->fallthrough();
    std::vector<int32_t> versions;
    versionsCmd->add_option("VERSION", versions, "accepted client versions (none: accept none)");
    auto* maintenanceCmd = app.add_subcommand("maintenance", "start or end the backend's maintenance");
    maintenanceCmd->fallthrough();
    int64_t maintenanceMinutes = 0;
    // Both bounds are int64_t because Range takes one type for the two. The upper one, 60 * 24 *
    // 365 = 525600 minutes, is a year. The argument is required, so ending the maintenance takes
    // an explicit 0.
    maintenanceCmd->add_option("MINUTES", maintenanceMinutes, "minutes from now it lasts; 0 ends it")
        ->required()
        ->check(CLI::Range(int64_t{0}, int64_t{60 * 24 * 365}));
    auto* banCmd = app.add_subcommand("ban", "ban a player from logging in");
    banCmd->fallthrough();
    std::string banUser, banReason;
    // int64_t because the length in seconds passes 32 bits: 36500 days * 86400 = 3153600000, above
    // the 2147483647 an int32_t holds.
    int64_t banDays = 36500;
    banCmd->add_option("USER", banUser, "the player's user id")->required();
    banCmd->add_option("--days", banDays, "days the ban lasts")->capture_default_str()->check(CLI::PositiveNumber);
    banCmd->add_option("--reason", banReason, "the reason the player is told");
    auto* unbanCmd = app.add_subcommand("unban", "end a player's ban");
    unbanCmd->fallthrough();
    unbanCmd->add_option("USER", banUser, "the player's user id")->required();
    // The season's end, which log-ins are told and before which ranked, survival and king queues pause.
    auto* seasonCmd = app.add_subcommand("season", "move the running season's end, or give it back to the calendar");
    seasonCmd->fallthrough();
    auto* seasonEndCmd = seasonCmd->add_subcommand("end", "end the running season that many minutes from now");
    seasonEndCmd->fallthrough();
    int64_t seasonMinutes = 0;
    seasonEndCmd->add_option("MINUTES", seasonMinutes, "minutes from now it ends")
        ->required()
        ->check(CLI::Range(int64_t{1}, Server::kSeasonSeconds / 60));
    auto* seasonCalendarCmd = seasonCmd->add_subcommand("calendar", "let every season end on the four-week calendar");
    seasonCalendarCmd->fallthrough();
    // Exactly one of `end` and `calendar` must be given, which lets the code that runs the command
    // treat anything but `end` as `calendar`.
    seasonCmd->require_subcommand(1);
    // The special events: log-ins are told of them, and an event party finds matches only while its event runs.
    auto* eventsCmd = app.add_subcommand("events", "list, add or remove the special events the backend runs");
    eventsCmd->fallthrough();
    auto* eventsAddCmd = eventsCmd->add_subcommand("add", "add an event, or change the one of its id");
    eventsAddCmd->fallthrough();
    // The options write straight into the record that is stored. `add` and `remove` share its id,
    // which works because `events` accepts exactly one subcommand. The times are filled in from
    // the minutes later, once the clock is read.
    Protocol::DTSpecialEventModel eventWanted;
    int64_t eventStartMinutes = 0, eventMinutes = 0;
    eventsAddCmd->add_option("ID", eventWanted.id, "the event's id")->required();
    eventsAddCmd->add_option("TYPE", eventWanted.eventType, "its kind")
        ->required()
        ->check(CLI::IsMember({"esport", "hero_challenge"}));
    eventsAddCmd->add_option("MINUTES", eventMinutes, "minutes it runs")
        ->required()
        ->check(CLI::Range(int64_t{1}, int64_t{60 * 24 * 90}));
    eventsAddCmd->add_option("--in", eventStartMinutes, "minutes from now it begins")
        ->capture_default_str()
        ->check(CLI::Range(int64_t{0}, int64_t{60 * 24 * 365}));
    eventsAddCmd->add_option("--generator", eventWanted.generatorId, "the schedule it belongs to (default: its id)");
    eventsAddCmd->add_option("--tickets", eventWanted.requiredTickets, "tickets it asks")
        ->capture_default_str()
        ->check(CLI::Range(0, 1000));
    eventsAddCmd->add_option("--arena", eventWanted.eventArena, "the arena its battles are fought in (0: any)")
        ->capture_default_str();
    // Kept apart from the record, since the limit is stored by a call of its own, where 0 becomes
    // an empty optional.
    int32_t eventBattles = 0;
    eventsAddCmd->add_option("--battles", eventBattles, "the most battles a player plays in it (0: no limit)")
        ->capture_default_str()
        ->check(CLI::Range(0, 10000));
    // Held as text and turned into the enum inside the work, so an unknown name passes the parser
    // and ends the command with exit code 1, not the 2 of a parse error.
    std::string eventRestriction = "NONE";
    eventsAddCmd
        ->add_option("--restriction", eventRestriction,
                     "a hero challenge's heroes and skills, e.g. TANK_1 (NONE: unrestricted)")
        ->capture_default_str();
    auto* eventsRemoveCmd = eventsCmd->add_subcommand("remove", "take an event off the schedule");
    eventsRemoveCmd->fallthrough();
    eventsRemoveCmd->add_option("ID", eventWanted.id, "the event's id")->required();
    auto* eventsListCmd = eventsCmd->add_subcommand("list", "print the schedule");
    eventsListCmd->fallthrough();
    eventsCmd->require_subcommand(1);
    // The remote configuration every client reads at start-up, before log-in.
    auto* configCmd = app.add_subcommand("config", "show or change the remote configuration the game reads");
    configCmd->fallthrough();
    configCmd->require_subcommand(1);
    auto* configShowCmd = configCmd->add_subcommand("show", "print the version, the values and the replaced tables");
    configShowCmd->fallthrough();
    auto* configSetCmd = configCmd->add_subcommand("set", "set a remote value (checked in its key's form)");
    configSetCmd->fallthrough();
    // configKey takes the remote key of `set`, the file name of `table` and either of them for
    // `unset`; the parser lets one of these through at a time.
    std::string configKey, configValue, configTablePath;
    configSetCmd->add_option("KEY", configKey, "the remote key, e.g. pingAccept")->required();
    configSetCmd->add_option("VALUE", configValue, "its value as the game reads it")->required();
    auto* configTableCmd = configCmd->add_subcommand("table", "replace a shipped table by a built table file (JSON)");
    configTableCmd->fallthrough();
    configTableCmd->add_option("FILE", configKey, "the table's file name, e.g. profile_levels.json")->required();
    configTableCmd->add_option("PATH", configTablePath, "the JSON file to serve in its place")
        ->required()
        ->check(CLI::ExistingFile);
    auto* configUnsetCmd = configCmd->add_subcommand("unset", "give a key or table back to the game's own default");
    configUnsetCmd->fallthrough();
    configUnsetCmd->add_option("NAME", configKey, "the remote key or table file name")->required();
    auto* mailCmd =
        app.add_subcommand("mail", "put a mail in a player's mailbox (pushed at once to nodes on PostgreSQL)");
    mailCmd->fallthrough();
    std::string mailUser, mailText;
    int32_t mailType = 15;
    mailCmd->add_option("USER", mailUser, "the player's user id")->required();
    mailCmd->add_option("--type", mailType, "the entry's kind (15: a message from the team, 20: guild news)")
        ->capture_default_str()
        ->check(CLI::Range(-1, 32));
    mailCmd->add_option("--text", mailText, "the text it carries");
    auto* giftCodeCmd = app.add_subcommand(
        "gift-code", "add a gift code each player may redeem once (the same code again replaces its reward)");
    giftCodeCmd->fallthrough();
    // The options fill it directly, except for the expiry, which needs the clock, and the hero
    // cards, which are first checked against the heroes' table.
    Server::GiftCode giftCode;
    int64_t giftCodeDays = 30;
    giftCodeCmd->add_option("CODE", giftCode.code, "12 letters or digits, matched without regard to case")->required();
    giftCodeCmd->add_option("--coin", giftCode.coin, "the coins it pays")->check(CLI::Range(0, 1000000));
    giftCodeCmd->add_option("--gem", giftCode.gem, "the gems it pays")->check(CLI::Range(0, 100000));
    giftCodeCmd->add_option("--days", giftCodeDays, "days from now until it expires")
        ->capture_default_str()
        ->check(CLI::Range(1, 3650));
    giftCodeCmd->add_option("--max-claims", giftCode.maxClaims, "how many players may redeem it (0: any number)")
        ->check(CLI::Range(int64_t{0}, int64_t{100000000}));
    std::vector<std::string> giftCodeCards;
    giftCodeCmd->add_option("--cards", giftCodeCards, "hero cards it pays, as HERO:CARDS (the hero's type number)");
    giftCodeCmd->add_option("--streamer", giftCode.streamerId,
                            "the player id of the streamer whose gift it is (each viewer has one streamer gift)");
    // What players share: the community links and the recommended videos of a language (none: every language).
    auto* communityCmd = app.add_subcommand("community", "set the community links the game shows");
    communityCmd->fallthrough();
    std::string sharedLang, videoPhase;
    std::vector<std::string> sharedList;
    communityCmd->add_option("--lang", sharedLang, "the device language's name (none: every language)");
    communityCmd->add_option("URL", sharedList, "the links in order (none: remove the language's own)");
    auto* videosCmd =
        app.add_subcommand("videos", "list the videos players put forward, or set the recommended ones of a phase");
    videosCmd->fallthrough();
    videosCmd->add_option("--lang", sharedLang, "the device language's name (none: every language)");
    videosCmd->add_option("--phase", videoPhase, "BEGIN or ADVANCE: set that phase's recommended videos")
        ->check(CLI::IsMember({"BEGIN", "ADVANCE"}));
    videosCmd->add_option("VID", sharedList, "the video ids in order (none: remove the language's own)");
    auto* outboxCmd = app.add_subcommand("outbox", "list the e-mails the backend sent (kept in its data folder)");
    outboxCmd->fallthrough();
    auto* identityCmd =
        app.add_subcommand("identity", "print a social-network token or a games-service code of the local provider");
    identityCmd->fallthrough();
    std::string identityKind, identitySubject, identityEmail, identityName;
    int64_t identityTtl = 3600;
    identityCmd->add_option("KIND", identityKind, "social or gameService")
        ->required()
        ->check(CLI::IsMember({"social", "gameService"}));
    identityCmd->add_option("SUBJECT", identitySubject, "the outside account's id")->required();
    identityCmd->add_option("--email", identityEmail, "the outside account's e-mail");
    identityCmd->add_option("--name", identityName, "the outside account's display name");
    identityCmd->add_option("--ttl", identityTtl, "seconds it stays valid")
        ->capture_default_str()
        ->check(CLI::Range(int64_t{1}, int64_t{24 * 3600}));

    // The two help exceptions derive from ParseError in CLI11, so they have to be caught first;
    // behind the general handler, --help would be printed as an error and exit with 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "fracas-server: " << e.what() << "\n";
        return 2;
    }

    // Standard output carries only answers (the port lines, a command's own); the log goes to standard error.
    spdlog::set_default_logger(spdlog::stderr_color_mt("fracas-server"));
    // Placed after the parse because the report's path depends on --data, and before the keys and
    // the store are opened so that it is in place by then.
    Services::InstallCrashReport(data / "crash_report.txt", "fracas-server");
    try {
        // Loaded before the branches, so a throw here ends a command as well as the server with
        // exit code 1. The backend service and the room server are both built with this one
        // object.
        auto keys = Server::TicketKeys::LoadOrCreate(data);
        // A CLI11 App converts to true when it was parsed, so `*adminCmd` asks whether the
        // subcommand was given. The commands that change the store share this shape: open the
        // database that --database and --data name, Run one transaction, Stop, then print the
        // answer.
        if (*adminCmd) {
            auto store = Server::OpenStore(database, data.string());
            Server::SystemClock clock;
            // Run waits for the commit, which is why the lambda may capture locals by reference
            // and why the success lines below hold when they are printed. A fault is rethrown here
            // and skips them.
            store->Run([&](Server::Transaction& tx) {
                Server::GrantRole(tx, adminUser, Server::kAdminRole, clock.NowSeconds());
            });
            store->Stop();
            spdlog::info("player {} granted the admin role", adminUser);
            std::cout << adminUser << " is an admin\n";
            return 0;
        }
        if (*versionsCmd || *maintenanceCmd || *banCmd || *unbanCmd) {
            auto store = Server::OpenStore(database, data.string());
            Server::SystemClock clock;
            std::string said;
            store->Run([&](Server::Transaction& tx) {
                // Read once, so the time stored and the time printed agree. `said` is filled in
                // here but printed after Run returns, so a change that was rolled back is not
                // announced.
                int64_t now = clock.NowSeconds();
                if (*versionsCmd) {
                    Server::SetAcceptedVersions(tx, versions);
                    said = "accepted client versions:";
                    for (int32_t version : versions) said += " " + std::to_string(version);
                } else if (*maintenanceCmd) {
                    // 0 is passed on as 0 and not as now + 0, since it means the end of the
                    // maintenance. 30 minutes becomes now + 1800.
                    Server::SetMaintenance(tx, maintenanceMinutes == 0 ? 0 : now + maintenanceMinutes * 60);
                    said = maintenanceMinutes == 0
                               ? "maintenance ended"
                               : "maintenance until " + std::to_string(now + maintenanceMinutes * 60);
                } else if (*banCmd) {
                    Server::BanPlayer(tx, banUser, now + banDays * 86400, banReason, now);
                    said = banUser + " banned until " + std::to_string(now + banDays * 86400);
                } else {
                    // The last of the four, so the subcommand is `unban`. The result just chooses
                    // the wording: unbanning a player who is not banned still exits with 0.
                    said = banUser + (Server::UnbanPlayer(tx, banUser) ? " unbanned" : " was not banned");
                }
            });
            store->Stop();
            spdlog::info("{}", said);
            std::cout << said << "\n";
            return 0;
        }
        if (*seasonCmd) {
            auto store = Server::OpenStore(database, data.string());
            Server::SystemClock clock;
            std::string said;
            store->Run([&](Server::Transaction& tx) {
                const int64_t now = clock.NowSeconds();
                if (*seasonEndCmd) {
                    Server::SetSeasonEnd(tx, now, now + seasonMinutes * 60);
                } else {
                    Server::ClearSeasonEnd(tx);
                }
                // Read back in the same transaction after the change, so the line printed shows
                // the season as it now stands. With `end 90` the change above asked for now +
                // 5400.
                const auto season = Server::CurrentSeason(tx, now);
                said =
                    "season " + season.id + " ends at " + std::to_string(static_cast<int64_t>(season.seasonTimeExpire));
            });
            store->Stop();
            spdlog::info("{}", said);
            std::cout << said << "\n";
            return 0;
        }
        if (*eventsCmd) {
            auto store = Server::OpenStore(database, data.string());
            Server::SystemClock clock;
            std::string said;
            store->Run([&](Server::Transaction& tx) {
                const int64_t now = clock.NowSeconds();
                if (*eventsAddCmd) {
                    if (eventWanted.generatorId.empty()) eventWanted.generatorId = eventWanted.id;
                    // --in 60 with MINUTES 120 starts at now + 3600 and expires at now + 10800:
                    // the length counts from the start, not from now. The record keeps doubles,
                    // which hold whole seconds of this size exactly.
                    eventWanted.startTime = static_cast<double>(now + eventStartMinutes * 60);
                    eventWanted.expireTime = eventWanted.startTime + static_cast<double>(eventMinutes * 60);
                    auto restriction =
                        Base::EnumFromString<Protocol::EventHeroAndSkillRestrictionType>(eventRestriction);
                    // Checked before anything is written, so a misspelt restriction leaves the
                    // schedule as it was.
                    if (!restriction)
                        throw std::invalid_argument("no hero challenge restriction is named " + eventRestriction);
                    eventWanted.heroAndSkillRestriction = *restriction;
                    Server::ScheduleEvent(tx, eventWanted);
                    // In the same transaction as ScheduleEvent, so an event and its limit are
                    // committed together. The call is made for 0 too: adding the event again
                    // without --battles hands over "no limit".
                    Server::SetEventBattleLimit(tx, eventWanted.id,
                                                eventBattles > 0 ? std::optional<int32_t>(eventBattles) : std::nullopt);
                } else if (*eventsRemoveCmd && !Server::UnscheduleEvent(tx, eventWanted.id)) {
                    // Not an error: the schedule is still printed and the exit code is 0. The &&
                    // tests the subcommand first, so UnscheduleEvent runs just for `remove`.
                    said = eventWanted.id + " was not on the schedule\n";
                }
                // Runs for `add`, `remove` and `list` alike; `list` has no branch above because
                // this loop is its whole work. Being in the transaction that made the change, the
                // listing shows its result.
                for (const auto& e : Server::ScheduledEvents(tx))
                    said += e.id + " " + e.eventType + " from " + std::to_string(static_cast<int64_t>(e.startTime)) +
                            " to " + std::to_string(static_cast<int64_t>(e.expireTime)) +
                            (e.eventArena > 0 ? " arena " + std::to_string(e.eventArena) : "") +
                            (e.heroAndSkillRestriction != Protocol::EventHeroAndSkillRestrictionType::NONE
                                 ? " restricted to " + Base::EnumToString(e.heroAndSkillRestriction)
                                 : "") +
                            [&tx, &e] {
                                // The lambda is called on the spot, so the optional is read once
                                // and tested within the one expression. A limit of 5 adds " at
                                // most 5 battles"; no limit adds nothing.
                                const auto most = Server::EventBattleLimit(tx, e.id);
                                return most ? " at most " + std::to_string(*most) + " battles" : std::string();
                            }() +
                            "\n";
            });
            store->Stop();
            std::cout << (said.empty() ? "no events\n" : said);
            return 0;
        }
        if (*configCmd) {
            // The file is read before the store is opened, so an unreadable one ends the command
            // without touching the database.
            std::string tableText;
            if (*configTableCmd) {
                auto readTable = Base::ReadFile(configTablePath);
                if (!readTable) throw std::runtime_error(readTable.Error().message);
                tableText = std::move(readTable).Value();
            }
            auto store = Server::OpenStore(database, data.string());
            std::string said;
            store->Run([&](Server::Transaction& tx) {
                // Of these three tests at most one holds; for `show` none does, and the work is
                // just the listing below.
                if (*configSetCmd) Server::SetRemoteValue(tx, configKey, configValue);
                if (*configTableCmd)
                    Server::SetRemoteTable(tx, configKey, tableText, ShippedTables(backend.TablesFolder));
                if (*configUnsetCmd && !Server::UnsetRemote(tx, configKey)) said = configKey + " was not set\n";
                // Read after the change and in its transaction, so the versions and values printed
                // are those this command leaves behind. Tables are shown by size, not by text.
                const Server::RemoteConfig config = Server::ReadRemoteConfig(tx);
                said += "remote configuration version " + std::to_string(config.version) + ", tables version " +
                        std::to_string(config.tablesVersion) + "\n";
                for (const auto& [key, value] : config.values) said += "  " + key + " = " + value + "\n";
                for (const auto& [file, table] : config.tables)
                    said += "  " + file + " (" + std::to_string(table.size()) + " bytes)\n";
            });
            store->Stop();
            std::cout << said;
            return 0;
        }
        if (*mailCmd) {
            auto store = Server::OpenStore(database, data.string());
            Server::SystemClock clock;
            Protocol::LogActionItem entry;
            entry.type = mailType;
            // Milliseconds, unlike the seconds the ban, season and event commands work in.
            entry.timeStamp = static_cast<double>(clock.NowMs());
            // The --text value is carried in the entry's `country` field, whatever that name
            // suggests.
            entry.country = mailText;
            std::optional<Protocol::LogActionItem> stored;
            store->Run([&](Server::Transaction& tx) {
                // For an unknown player the throw leaves the work before anything is stored, comes
                // out of Run and ends the command with exit code 1.
                if (!Server::PlayerExists(tx, mailUser)) throw std::invalid_argument("no player " + mailUser);
                stored = Server::StoreMail(tx, mailUser, entry);
            });
            store->Stop();
            // Published after the commit, so a failed commit announces nothing. An empty `stored`
            // means the mailbox took no new entry, and nothing is pushed. The entry StoreMail
            // returned replaces the one built above, so the push and the printed time show what
            // was stored.
            if (stored) {
                entry = *stored;
                Server::OpenPushBus(database)->Publish({mailUser, "Mail", Protocol::WriteRecord(entry), 0});
            }
            std::cout << "mail " << static_cast<int64_t>(entry.timeStamp)
                      << (stored ? " stored for " : " already held by ") << mailUser << "\n";
            return 0;
        }
        if (*giftCodeCmd) {
            auto store = Server::OpenStore(database, data.string());
            Server::SystemClock clock;
            // One reading serves both the expiry and the time given to AddGiftCode, so the two
            // cannot drift apart. The default 30 days gives now + 2592000.
            const int64_t now = clock.NowMs() / 1000;
            giftCode.expiresAt = now + giftCodeDays * 86400;
            // The heroes' table is read just when --cards was given, so a code paying coins or
            // gems alone does not need the built tables.
            if (!giftCodeCards.empty()) {
                const Server::HeroRarity heroes =
                    Server::HeroRarity::FromJson(ShippedTables(backend.TablesFolder)(Server::kHeroesFile));
                for (const std::string& text : giftCodeCards) {
                    const Protocol::BoxParams card = Server::ParseGiftCodeCards(text);
                    // The entries are checked before the transaction starts, so one unknown hero
                    // stops the whole command with nothing written.
                    if (!heroes.byHero.contains(card.id))
                        throw std::invalid_argument("--cards " + text + ": the game has no hero " +
                                                    std::to_string(card.id));
                    giftCode.heroCards.push_back(card);
                }
            }
            store->Run([&](Server::Transaction& tx) { Server::AddGiftCode(tx, giftCode, now); });
            store->Stop();
            std::cout << "gift code " << Server::GiftCodeKey(giftCode.code) << " pays " << giftCode.coin
                      << " coins and " << giftCode.gem << " gems";
            for (const Protocol::BoxParams& card : giftCode.heroCards)
                std::cout << ", " << card.amount << " cards of hero " << card.id;
            std::cout << " until " << giftCode.expiresAt;
            if (giftCode.maxClaims > 0) std::cout << " to " << giftCode.maxClaims << " players";
            if (!giftCode.streamerId.empty()) std::cout << " as streamer " << giftCode.streamerId << "'s gift";
            std::cout << "\n";
            return 0;
        }
        if (*communityCmd || *videosCmd) {
            auto store = Server::OpenStore(database, data.string());
            std::string said;
            store->Run([&](Server::Transaction& tx) {
                if (*communityCmd) {
                    Server::SetCommunityLinks(tx, sharedLang, sharedList);
                    said = std::to_string(sharedList.size()) + " community links set\n";
                } else if (!videoPhase.empty()) {
                    // Giving --phase is what turns `videos` from listing into setting. The parser
                    // has already limited it to BEGIN or ADVANCE, so it is not checked again here.
                    Server::SetRecommendedVideos(tx, sharedLang, videoPhase, sharedList);
                    said = std::to_string(sharedList.size()) + " recommended videos set\n";
                } else {
                    for (const auto& video : Server::SubmittedVideos(tx))
                        said += std::to_string(video.SubmittedAt) + "\t" + video.PlayerId + "\t" + video.Vid + "\n";
                }
            });
            store->Stop();
            std::cout << said;
            return 0;
        }
        // Opens no store: the mails are read from a folder in the data folder, so --database plays
        // no part.
        if (*outboxCmd) {
            for (const auto& mail : Services::MailOutbox(data / Server::kOutboxFolder).List())
                std::cout << mail.SentAt << "\t" << mail.To << "\t" << mail.Subject << "\t" << mail.Body;
            return 0;
        }
        if (*identityCmd) {
            // The key file lies in the data folder, so the command has to run with the server's
            // own --data to use the same provider key.
            auto provider = Services::IdentityProvider::LoadOrCreate(data / Server::kIdentityKeyFile);
            auto kind = identityKind == "social" ? Services::IdentityKind::Social : Services::IdentityKind::GameService;
            // Issue is given an absolute expiry: with the default --ttl that is the current time
            // plus 3600 seconds.
            std::cout << provider.Issue(kind, identitySubject, identityEmail, identityName,
                                        Server::UnixNow() + identityTtl)
                      << "\n";
            return 0;
        }
        // From here on the process is the server. A result of `none` is refused like a name that
        // does not parse, with the exit code of a bad command line.
        auto code = Realtime::ParseRegion(region);
        if (!code || *code == Realtime::RegionCode::none) {
            std::cerr << "fracas-server: unknown region " << region << "\n";
            return 2;
        }
        options.Region = *code;
        options.Limits.MaxRooms = maxRooms;
        options.Limits.MaxPlayersPerRoom = maxPlayers;

        // Value-initialised, so sa_flags is 0 and SA_RESTART is not asked for. The handlers are
        // installed before the store and the servers start: a stop during start-up is kept in the
        // flag and ends the loop before its first poll.
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);

        // The listening lines let whoever started us find ports picked with 0.
        std::unique_ptr<Server::Store> store;
        std::unique_ptr<Server::PushBus> bus;
        Server::SystemClock clock;
        // Declared after the store, the bus and the clock it is built with: locals are destroyed
        // in reverse order, so the service goes before them when an exception unwinds this block.
        std::unique_ptr<Server::BackendService> service;
        // Opening an SQLite store makes a missing file, so without this test a relay started alone
        // would create an empty database in its data folder. The store is opened when --database
        // names one or backend.db is already there; otherwise `store` stays null, which the code
        // below tests for.
        if (realtimeOnly && (!database.empty() || std::filesystem::exists(data / "backend.db"))) {
            // A relay apart shares the backend's store: it registers there, and its verified matches are paid
            // from there.
            store = Server::OpenStore(database, data.string());
            spdlog::info("realtime node of region {} on the backend's {}", region, store->Describe());
        } else if (realtimeOnly) {
            spdlog::info("no backend store in {} and no --database: this relay registers with no backend",
                         data.string());
        }
        if (!realtimeOnly) {
            // A socket a session, and some to spare for the store, the realtime service and the log.
            const uint64_t wantedFiles = backend.MaxSessions + 1024;
            // A limit lower than asked does not stop the start; it is just logged. 4096 files are
            // reported as about 4096 - 1024 = 3072 sessions; 1000 files, too few for that reserve,
            // as 1000 / 2 = 500.
            const uint64_t files = Base::RaiseOpenFileLimit(wantedFiles);
            if (files < wantedFiles)
                spdlog::info("at most {} open files: the backend holds about {} sessions, not {}", files,
                             files > 1024 ? files - 1024 : files / 2, backend.MaxSessions);
            store = Server::OpenStore(database, data.string());
            bus = Server::OpenPushBus(database);
            backend.Address = options.Address;
            backend.DataFolder = data;
            backend.Node = Server::LoadOrMakeNodeName(data);
            service = std::make_unique<Server::BackendService>(backend, *store, *bus, clock, keys);
            // Comes before the port is printed, since with --backend-port 0 the real number is
            // known once the service listens.
            service->Start();
            spdlog::info("backend on {} with {}", options.Address, store->Describe());
            // std::endl flushes, so a program reading this through a pipe gets the line at once
            // and not when a buffer fills.
            std::cout << "backend listening on " << options.Address << ":" << service->Port() << std::endl;
        }
        // With 0 threads options.Verifier stays null. It also stays null when something in the try
        // block throws, because it is assigned last; the server then runs without verification,
        // and the shutdown below tests the pointer.
        if (verifyThreads > 0) {
            try {
                // A plain pointer for the callbacks to copy, null for a relay without a store; the
                // unique_ptr keeps ownership. The callbacks use it until the verifier is stopped,
                // so the store has to be stopped after the verifier.
                Server::Store* results = store.get();
                Server::VerifierContent verifierContent =
                    Server::VerifierContent::Load(content / "sim" / "assets.json", content / "maps");
                if (results) {
                    // The tables the backend kept at the version, over this relay's own built ones.
                    verifierContent.matchTables = [results, shipped = ShippedTables(content / "tables")](
                                                      uint32_t version) -> std::optional<Lockstep::MatchTables> {
                        std::optional<std::map<std::string, std::string>> replaced;
                        // Run blocks the calling thread until the read is done, so `replaced` is
                        // filled when the next line tests it. An empty optional gives up on the
                        // version, while an empty map goes on with the shipped tables alone.
                        results->Run([&](Server::Transaction& tx) { replaced = Server::ReadMatchTables(tx, version); });
                        if (!replaced) return std::nullopt;
                        return Lockstep::ReadMatchTables(
                            version,
                            [&](std::string_view file) -> std::optional<std::string> {
                                // A name missing from the map gives nullopt, not an error. If a
                                // version replaced just profile_levels.json, that text comes from
                                // the map, and for other files ReadMatchTables also has the
                                // `shipped` reader.
                                auto found = replaced->find(std::string(file));
                                if (found == replaced->end()) return std::nullopt;
                                return found->second;
                            },
                            shipped);
                    };
                    // The backend's record decides the mode and the line-up; the master's configuration only agrees.
                    verifierContent.matchRecord = [results](const std::string& room) {
                        std::optional<Server::MatchRecord> record;
                        results->Run([&](Server::Transaction& tx) { record = Server::ReadMatchRecord(tx, room); });
                        return record;
                    };
                    // A failure is stored off the relay's thread: a battle end held for the match ends then.
                    verifierContent.matchFailed = [results, &clock](const std::string& room, const std::string& why) {
                        // Submit does not wait, so the work outlives this call and must own what
                        // it uses: room and why are copied. The time is read here too, so it is
                        // that of the failure and not of the later commit.
                        results->Submit(
                            [room, why, now = clock.NowSeconds()](Server::Transaction& tx) {
                                Server::StoreUnverifiableMatch(tx, room, why, now);
                            },
                            [room](std::exception_ptr fault) {
                                // Nobody waits for this work, so its fault would vanish unless it
                                // were logged here. Rethrowing is how the message inside an
                                // exception_ptr is reached.
                                if (!fault) return;
                                try {
                                    std::rethrow_exception(fault);
                                } catch (const std::exception& e) {
                                    spdlog::error("the failure of the match in room {} was not stored: {}", room,
                                                  e.what());
                                }
                            });
                    };
                    verifierContent.matchStarted = [results](const std::string& room,
                                                             const std::map<std::string, int32_t>& teamOf) {
                        // Run, unlike the Submit above, returns once the teams are committed, so
                        // they are durable before the verifier goes on, and a fault is thrown to
                        // it.
                        results->Run([&](Server::Transaction& tx) { Server::StoreMatchTeams(tx, room, teamOf); });
                    };
                }
                options.Verifier = std::make_shared<Server::MatchVerifier>(
                    std::move(verifierContent),
                    [results, &clock](const Server::VerifiedMatch& match) {
                        std::string players;
                        for (const Server::VerifiedPlayer& p : match.players)
                            players += " " + p.playerId + "=" + std::to_string(p.result);
                        // Logged before the store is tried, so the outcome is in the log even for
                        // a relay without a store or when storing it fails.
                        spdlog::info("match in room {} verified: ended at tick {}, blue {} red {}, players:{}",
                                     match.room, match.endTick, match.scoreBlue, match.scoreRed, players);
                        if (results)
                            results->Run([&](Server::Transaction& tx) {
                                // The clock is read when the store's thread reaches the work, so
                                // the time is that of storing, not of the match's end.
                                Server::StoreVerifiedMatch(tx, match, clock.NowSeconds());
                            });
                    },
                    Server::VerifierSettings{.Threads = verifyThreads,
                                             .ReportDelay = std::chrono::milliseconds(verifyReportDelayMs)});
            } catch (const std::exception& e) {
                // Caught here and not by the handler at the end of main, so a failed load costs
                // the verification and not the whole server.
                spdlog::warn("matches go unverified: {}", e.what());
            }
        }
        Server::RoomServer server(options, keys);
        // Started before the registration is made, because the entry there lists server.Port(),
        // which --port 0 leaves open until the relay listens.
        server.Start();
        // The backend places matches on the relays of its list: this one joins it.
        std::unique_ptr<Server::NodeRegistration> registration;
        // A relay without a store registers nowhere. Address and port fall back separately: with
        // --port 0 bound to 40123 and no --public-port the entry ends in :40123, while
        // --public-port 7000 gives :7000.
        if (store)
            registration = std::make_unique<Server::NodeRegistration>(
                *store,
                Server::RealtimeNode{.Address = (publicAddress.empty() ? options.Address : publicAddress) + ":" +
                                                std::to_string(publicPort > 0 ? publicPort : server.Port()),
                                     .Region = static_cast<int32_t>(options.Region),
                                     .Capacity = options.Limits.MaxRooms},
                clock.NowMs());
        std::cout << "realtime listening on " << options.Address << ":" << server.Port() << std::endl;
        // The store's commits, written beside its data once a second for whoever measures the server (the load
        // tool's durable commits a second).
        const std::filesystem::path countersFile = data / "store_counters.json";
        // The steady clock measures the second, so a change of the system time neither stalls the
        // writes nor bunches them. Starting from now puts the first write a second later.
        auto lastCounters = std::chrono::steady_clock::now();
        bool countersWarned = false;
        while (!stopRequested) {
            server.Poll(1);
            if (registration) registration->Serve(static_cast<int32_t>(server.RoomCount()), clock.NowMs());
            // The `continue` skips just the counters, so polling and registration run on each turn
            // while the file is written at most once a second.
            if (!store || std::chrono::steady_clock::now() - lastCounters < std::chrono::seconds(1)) continue;
            lastCounters = std::chrono::steady_clock::now();
            const std::string counters = "{\"commits\": " + std::to_string(store->Commits()) + "}\n";
            // A failure is logged the first time and then passed over, since the same warning
            // would otherwise come every second. The writes are still tried, so the file recovers
            // when the fault goes away.
            if (const auto written = Base::WriteFileAtomic(countersFile, counters); !written && !countersWarned) {
                spdlog::warn("the store's counters cannot be written: {}", written.Error().message);
                countersWarned = true;
            }
        }
        // The order matters: the registration, the verifier's callbacks and the service all use
        // the store, so they end first. The store then finishes its queued works and refuses new
        // ones; stopped earlier, it would turn away a verified match still to be stored.
        registration.reset();
        if (options.Verifier) options.Verifier->Stop();
        if (service) service->Stop();
        if (store) store->Stop();
        server.Shutdown();
        return 0;
    } catch (const std::exception& e) {
        // Commands and server end here alike, for a StoreError as for a bad argument thrown inside
        // a work. The message goes to standard error, so standard output still carries nothing but
        // answers.
        std::cerr << "fracas-server: " << e.what() << "\n";
        return 1;
    }
}
