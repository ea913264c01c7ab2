#include "tools/sim/sim_match.h"

#include "tools/sim/error_capture.h"

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/lockstep/math/rng_session.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/map/editor/text_map.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/match/match_assets.h"
#include "sim/match/match_rule_set.h"

namespace Lockstep {
namespace {

struct ModeEntry {
    const char* name;
    InGameMode mode;
};
constexpr ModeEntry kModes[] = {{"team-star", InGameMode::TEAM_COLLECT_STAR},
                                {"king", InGameMode::KING},
                                {"solo", InGameMode::SOLO_SURVIVAL},
                                {"duo", InGameMode::DUAL_SURVIVAL},
                                {"squad", InGameMode::SQUAD_SURVIVAL}};

constexpr int32_t kTickRate = 60;

// The skills a player picks for the two buttons; the others are furies and weapons.
bool IsSelectableSkill(SkillType type) {
    const auto n = static_cast<int32_t>(type);
    return (n >= 1 && n <= 17) || n == 35;
}
constexpr int32_t kTickCapMarginSeconds = 60;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("cannot read \"{}\"", path));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// Lines the simulation logs as errors count; lines of normal play do not.
struct CountingLog final : SimLog {
    MatchReport* report = nullptr;
    void Error(std::string_view message) override {
        if (report->errors.size() < kMaxKept) {
            report->errors.emplace_back(message);
        } else {
            ++report->errorsNotKept;
        }
    }
    static constexpr size_t kMaxKept = 50;
};

std::string TeamName(TeamId team) {
    switch (team) {
        case TeamId::NONE:
            return "none";
        case TeamId::BLUE:
            return "blue";
        case TeamId::RED:
            return "red";
        default:
            return fmt::format("team{}", static_cast<int>(team));
    }
}

// A map's spawners: where things stand comes from its grid, what stands
// there (the environment kinds) and how its bots think from the content's
// "<map>-objects" entry.
std::unique_ptr<SpawnersData> MapSpawners(const AssetDatabase& content, const std::string& mapGuid,
                                          const SpawnersData& baked) {
    auto spawners = std::make_unique<SpawnersData>(baked);
    if (const auto* authored = content.FindByGuid<SpawnersData>(mapGuid + "-objects")) {
        spawners->enviromentConfigs = authored->enviromentConfigs;
        spawners->DataBot = authored->DataBot;
    }
    return spawners;
}

// The rules hold no state, so every match of the run shares them.
MatchRuleSet& Rules() {
    static MatchRuleSet rules;
    return rules;
}

bool IsOver(const Frame& f) { return f.Global().gameController.State == GameState::GameOver; }

void Summarise(const Frame& f, MatchReport& report) {
    report.checksum = f.CalculateChecksum();
    report.gameOver = IsOver(f);
    auto& frame = const_cast<Frame&>(f);
    std::vector<TeamId> alive;
    for (auto h = frame.GetAllHeroes(false); h.Next();) {
        report.kills += h.Current->HeroScore.Kill;
        if (!h.Current->HeroStats.IsDie) alive.push_back(h.Current->Fields.TeamId);
    }
    if (!report.gameOver) return;
    const GameScore& score = f.Global().gameController.gameScore;
    if (report.mode == InGameMode::TEAM_COLLECT_STAR || report.mode == InGameMode::KING) {
        report.winner = score.teamBlueScore > score.teamRedScore   ? TeamName(TeamId::BLUE)
                        : score.teamRedScore > score.teamBlueScore ? TeamName(TeamId::RED)
                                                                   : "draw";
    } else if (!alive.empty()) {
        report.winner = TeamName(alive.front());
    }
}

template <typename Body>
void Guarded(MatchReport& report, Body body) {
    const auto start = std::chrono::steady_clock::now();
    ErrorCapture logged;
    try {
        body();
    } catch (const std::exception& e) {
        report.errors.push_back(fmt::format("exception: {}", e.what()));
    }
    for (std::string& line : logged.Take()) {
        if (report.errors.size() < CountingLog::kMaxKept) {
            report.errors.push_back(std::move(line));
        } else {
            ++report.errorsNotKept;
        }
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

HeadlessMatch::HeadlessMatch(const SimOptions& o, SimLog& log, std::vector<std::string>* lineUp)
    : options(o), preset(MakeModePreset(o.mode)), layers(TagManager::MatchLayers()) {
    const int32_t places = LineUpOf(options.mode).places;
    if (options.players < 0 || options.players > places) {
        throw std::invalid_argument(
            fmt::format("{} players asked for, but {} has {} places", options.players, ModeName(options.mode), places));
    }
    LoadRoster(options.contentPath, roster);

    baked = BakeTextMap(ReadFile(options.mapFolder + "/" + preset.mapFile), preset.mapFile);
    statics = StaticColliderSet(baked.colliders);

    std::vector<std::pair<AssetSource, std::unique_ptr<Asset>>> batch;
    auto add = [&](std::string guid, std::unique_ptr<Asset> asset) {
        batch.emplace_back(AssetSource{"sim", std::move(guid), "", ""}, std::move(asset));
    };
    add(preset.modeGuid, std::move(preset.mode));
    for (auto& [guid, asset] : preset.assets) add(guid, std::move(asset));
    const std::string spawnersGuid = preset.mapGuid + "-spawners";
    add(spawnersGuid, MapSpawners(roster.assets, preset.mapGuid, baked.spawners));
    auto map = std::make_unique<MapAsset>();
    map->UserAsset.Guid = spawnersGuid;
    add(preset.mapGuid, std::move(map));
    roster.assets.Add(std::move(batch));
    roster.assets.Freeze();
    for (const HeroConfig* hero : roster.assets.AllOf<HeroConfig>()) config.heroConfigs.push_back({hero->Guid()});

    DrawConfig(lineUp);
    context.PlayerCount = options.players;
    context.TickRate = kTickRate;
    context.Assets = &roster.assets;

    match =
        std::make_unique<MatchSystems>(Rules().Setup(config, {&statics, &layers, &baked.navMesh}, &log), roster.assets);
}

HeadlessMatch::~HeadlessMatch() = default;

void HeadlessMatch::DrawConfig(std::vector<std::string>* lineUp) {
    const ModeLineUp places = LineUpOf(options.mode);
    RNGSession rng(static_cast<uint32_t>(options.seed));
    config.Seed = options.seed;
    config.gameConfig.Guid = preset.modeGuid;
    config.Map.Guid = preset.mapGuid;
    for (int32_t i = 0; i < places.places; ++i) {
        RuntimePlayer p;
        p.index = i;
        p.isBot = i >= options.players;
        p.BotLevel = options.botLevel;
        // Teams are numbered from 1 (blue, then red, then the survival colours).
        p.teamId = static_cast<TeamId>(1 + i / places.teamSize);
        if (!roster.heroes.empty()) {
            p.heroType = roster.heroes[static_cast<size_t>(rng.Next(0, static_cast<int32_t>(roster.heroes.size())))];
        }
        p.skillType1 = p.skillType2 = SkillType::NONE;
        if (!roster.skills.empty()) {
            const auto n = static_cast<int32_t>(roster.skills.size());
            p.skillType1 = roster.skills[static_cast<size_t>(rng.Next(0, n))];
            p.skillType2 = roster.skills[static_cast<size_t>(rng.Next(0, n))];
        }
        p.heroLevel = 1;
        p.skill1Level = 1;
        p.skill2Level = 1;
        (p.isBot ? config.bots : config.players).push_back(p);
        if (lineUp) {
            lineUp->push_back(fmt::format("{} {} {} {} {}", i, TeamName(p.teamId), static_cast<int>(p.heroType),
                                          static_cast<int>(p.skillType1), static_cast<int>(p.skillType2)));
        }
    }
    config.countBot = static_cast<uint8_t>(config.bots.size());
    config.countPlayer = static_cast<uint8_t>(config.players.size());
}

int32_t HeadlessMatch::TickCap() const {
    if (options.tickCap > 0) return options.tickCap;
    const int32_t window =
        options.mode == InGameMode::TEAM_COLLECT_STAR ? kTeamStarWindowSeconds : kRejoinWindowSeconds;
    return (window + kTickCapMarginSeconds) * kTickRate;
}

std::unique_ptr<Frame> HeadlessMatch::NewFrame() { return match->CreateFrame(context); }

FrameFactory HeadlessMatch::Factory() {
    // A frame keeps the runner's context, so the assets must be the runner's setting, not patched in here.
    return [this](const FrameContext& given) -> std::unique_ptr<FrameBase> {
        if (given.Assets != &roster.assets) {
            throw std::invalid_argument("the runner of a headless match must be given the match's assets");
        }
        return match->CreateFrame(given);
    };
}

const RuntimePlayer& HeadlessMatch::Player(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= config.players.size()) {
        throw std::out_of_range(fmt::format("no player at slot {} of {}", slot, config.players.size()));
    }
    return config.players[static_cast<size_t>(slot)];
}

std::vector<uint8_t> HeadlessMatch::PlayerData(int32_t slot) const { return Player(slot).ToByteArray(); }

TickInput HeadlessMatch::Input(int32_t tick) {
    TickInput input;
    input.Tick = tick;
    return input;
}

void LoadRoster(const std::string& bundlePath, MatchRoster& roster) {
    static const AssetRegistry registry = [] {
        AssetRegistry r;
        RegisterMatchAssets(r);
        return r;
    }();
    std::string bundle;
    try {
        bundle = ReadFile(bundlePath);
    } catch (const std::exception&) {
        throw std::runtime_error(
            fmt::format("cannot read the simulation's content \"{}\" (build the content first)", bundlePath));
    }
    try {
        roster.assets.LoadBundle(registry, bundle);
    } catch (const std::exception& e) {
        throw std::runtime_error(fmt::format("{}: {}", bundlePath, e.what()));
    }
    for (const HeroConfig* hero : roster.assets.AllOf<HeroConfig>()) roster.heroes.push_back(hero->heroType);
    for (const SkillData* skill : roster.assets.AllOf<SkillData>()) {
        if (IsSelectableSkill(skill->skillType) && !skill->IsFurrySkill) roster.skills.push_back(skill->skillType);
    }
    if (roster.heroes.empty()) throw std::runtime_error(bundlePath + " has no hero configurations");
}

std::optional<BotLevel> BotLevelFromName(const std::string& name) {
    static constexpr const char* kNames[] = {"TUTORIAL", "AFK",      "RECRUIT", "PRIVATE", "BRONZE",    "SILVER",
                                             "GOLD",     "PLATINUM", "DIAMOND", "MASTER",  "CHALLENGER"};
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) return static_cast<BotLevel>(i);
    }
    return std::nullopt;
}

std::string ModeName(InGameMode mode) {
    for (const ModeEntry& e : kModes) {
        if (e.mode == mode) return e.name;
    }
    return std::to_string(static_cast<int>(mode));
}

InGameMode ModeFromName(const std::string& name) {
    for (const ModeEntry& e : kModes) {
        if (name == e.name) return e.mode;
    }
    throw std::invalid_argument(fmt::format("\"{}\" is no mode (team-star, king, solo, duo, squad)", name));
}

MatchReport PlayMatch(const SimOptions& options) {
    MatchReport report;
    report.mode = options.mode;
    report.seed = options.seed;
    Guarded(report, [&] {
        CountingLog log;
        log.report = &report;
        HeadlessMatch m(options, log, &report.lineUp);
        std::unique_ptr<Frame> frame = m.NewFrame();
        const int32_t cap = m.TickCap();
        while (!IsOver(*frame) && report.ticks < cap) {
            ++report.ticks;
            frame->Reset();
            frame->Simulate(HeadlessMatch::Input(report.ticks), true);
        }
        report.tickCapReached = !IsOver(*frame);
        Summarise(*frame, report);
    });
    return report;
}

SyncReport SyncTestMatch(const SimOptions& options, const SyncTestSettings& settings) {
    SyncReport out;
    MatchReport& report = out.match;
    report.mode = options.mode;
    report.seed = options.seed;
    Guarded(report, [&] {
        CountingLog log;
        log.report = &report;
        HeadlessMatch m(options, log, &report.lineUp);
        SyncTestSettings s = settings;
        s.ticks = std::min(s.ticks, m.TickCap());
        out.sync = RunSyncTest([&] { return m.NewFrame(); }, &HeadlessMatch::Input, IsOver, s);
        report.ticks = out.sync.ticks;
        report.checksum = out.sync.checksum;
    });
    return out;
}

std::string MatchReport::ToJson() const {
    std::string errorList;
    for (const std::string& e : errors) errorList += (errorList.empty() ? "\"" : ",\"") + Escape(e) + "\"";
    std::string lineUpList;
    for (const std::string& l : lineUp) lineUpList += (lineUpList.empty() ? "\"" : ",\"") + Escape(l) + "\"";
    return fmt::format(
        "{{\"mode\":\"{}\",\"seed\":{},\"ticks\":{},\"game_over\":{},\"tick_cap_reached\":{},\"checksum\":\"{:016x}\","
        "\"winner\":\"{}\",\"kills\":{},\"seconds\":{:.3f},\"errors\":{},\"error_lines\":[{}],\"line_up\":[{}]}}",
        ModeName(mode), seed, ticks, gameOver, tickCapReached, checksum, Escape(winner), kills, seconds,
        errors.size() + errorsNotKept, errorList, lineUpList);
}

}  // namespace Lockstep
