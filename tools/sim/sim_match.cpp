/*
 * Plays matches without a screen and reports on them. HeadlessMatch loads the content and map,
 * draws the line-up from the seed and hands out frames and inputs; PlayMatch steps one frame to
 * the end, while SyncTestMatch gives the same pieces to the sync test. Both run inside Guarded,
 * which turns exceptions and logged errors into lines of the report, and both fill the results
 * through Summarise. The log writes into the report while the match runs, so it needs its report
 * before the match is built. The last part turns finished reports into JSON, tables and a coverage
 * line.
 */
#include "tools/sim/sim_match.h"

#include "tools/sim/error_capture.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include <boost/describe/enum_to_string.hpp>

#include "platform/lockstep/math/fp_math.h"
#include "platform/lockstep/math/rng_session.h"
#include "platform/lockstep/serial/bit_stream.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/core/frame/records/constant.h"
#include "sim/core/frame/records/entity_types.h"
#include "sim/core/map/editor/text_map.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/match/match_assets.h"
#include "sim/match/match_rule_set.h"

namespace Lockstep {
namespace {

constexpr int32_t kTickRate = 60;

// Added to the mode's own window, so a match that its rule should end has a minute, 3600 ticks, to
// get there before it is cut off.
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

// Lines the simulation logs as errors count; lines of normal play do not. A
// pool that ran dry counts once a tick and pool, since a re-simulated tick
// runs dry again.
struct CountingLog final : SimLog {
    // Must be set before the simulation logs anything, since both methods write through it without
    // a check.
    MatchReport* report = nullptr;
    void Error(std::string_view message) override {
        if (report->errors.size() < kMaxKept) {
            report->errors.emplace_back(message);
        } else {
            ++report->errorsNotKept;
        }
    }
    void PoolDry(std::string_view pool, int32_t tick) override {
        // The pair of tick and pool is the key: a pool dry twice in tick 40 counts once, in ticks
        // 40 and 41 twice. Repeats do not reach the base class either.
        if (!dry.emplace(tick, std::string(pool)).second) return;
        ++report->poolDry;
        SimLog::PoolDry(pool, tick);
    }
    static constexpr size_t kMaxKept = 50;
    std::set<std::pair<int32_t, std::string>> dry;
};

// These names are compared as well as printed: a place or a side has won when its team's name
// equals the report's winner. No team may therefore be called "draw".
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

// The first config of the hero type decides; a hero without a config has NONE, which the coverage
// line leaves out.
SkillType FuryOf(const MatchRoster& roster, HeroType hero) {
    for (const HeroConfig* config : roster.assets.AllOf<HeroConfig>()) {
        if (config->heroType == hero) return config->furyInfo.skillType;
    }
    return SkillType::NONE;
}

bool IsOver(const Frame& f) { return f.Global().gameController.State == GameState::GameOver; }

// Fills the results from the last frame. Kills are added to what the report already holds, so a
// second call on the same report would count them twice. The places must be in the report
// beforehand, or no one can be marked as a winner.
void Summarise(const Frame& f, MatchReport& report) {
    report.checksum = f.CalculateChecksum();
    report.gameOver = IsOver(f);
    // The heroes are walked through a non-const frame; the loops here only read them.
    auto& frame = const_cast<Frame&>(f);
    std::vector<TeamId> alive;
    for (auto h = frame.GetAllHeroes(false); h.Next();) {
        report.kills += h.Current->HeroScore.Kill;
        if (!h.Current->HeroStats.IsDie) alive.push_back(h.Current->Fields.TeamId);
    }
    // A match cut off by the tick cap keeps its checksum and kills, but gets no winner, stars or
    // won places.
    if (!report.gameOver) return;
    const GameScore& score = f.Global().gameController.gameScore;
    if (report.mode == InGameMode::KING) {
        // A king who held the crown to the end wins for the team; at the end of the time, the team carrying
        // the most crowns, if one alone does.
        const GameController& gc = f.Global().gameController;
        if (const Hero* king = gc.IsGotKing ? frame.GetHero(gc.HeroHolding) : nullptr) {
            report.winner = TeamName(king->Fields.TeamId);
        } else {
            std::map<TeamId, int32_t> crowns;
            for (auto h = frame.GetAllHeroes(false); h.Next();) {
                crowns[h.Current->Fields.TeamId] += h.Current->HeroScore.currentStars;
            }
            // Starting below zero lets a team with no crowns take the lead. The maximum is raised
            // last, because the test for a draw needs the old one. With 3, 5 and 5 crowns the
            // first team leads, the second takes over and the third makes it a draw; a fourth with
            // 6 would win after all.
            int32_t most = -1;
            for (const auto& [team, count] : crowns) {
                if (count > most) report.winner = TeamName(team);
                if (count == most) report.winner = "draw";
                most = std::max(most, count);
            }
        }
    } else if (report.mode == InGameMode::TEAM_COLLECT_STAR) {
        // Only this mode sets the stars, so the JSON shows an empty list for the others. The
        // winner is taken from the scores themselves, not from these whole numbers.
        report.stars = {static_cast<int32_t>(score.teamBlueScore.AsInt()),
                        static_cast<int32_t>(score.teamRedScore.AsInt())};
        report.winner = score.teamBlueScore > score.teamRedScore   ? TeamName(TeamId::BLUE)
                        : score.teamRedScore > score.teamBlueScore ? TeamName(TeamId::RED)
                                                                   : "draw";
    } else if (!alive.empty()) {
        // In the other modes the first living hero in the frame's order decides for its team. With
        // nobody alive the winner stays as it was.
        report.winner = TeamName(alive.front());
    }
    // In a draw no team's name matches, so every place counts as not won.
    for (PlaceResult& place : report.places) place.won = report.winner == TeamName(place.team);
}

// Watches every bot for the longest time it stood idle while it could act:
// alive, not held by an effect or a special move, not hidden and not in its
// base, and neither moving nor firing nor casting.
class StallWatch {
public:
    // Call it once for each simulated tick: idle time is counted in calls, and a hero's position
    // is compared with the one from the call before.
    void Tick(Frame& f) {
        const bool playing = f.Global().gameController.State == GameState::PLAYING;
        if (!bushesFound) FindBushes(f);
        for (auto h = f.GetAllHeroes(false); h.Next();) {
            const Hero& hero = *h.Current;
            // The remainder keeps the index inside the array. Two heroes whose indices differ by
            // 12 would share a watch and spoil each other's count.
            const auto slot = static_cast<size_t>(hero.Fields.index) % kPlaces;
            Watch& w = watches[slot];
            const FPVector2 at = hero.Transform2D.Position;
            // The seen flag stops the first tick from comparing with the zero position a watch
            // starts with, which would make a bot placed at the centre look idle.
            const bool idle =
                playing && hero.Fields.IsBot && IsFree(hero) && !InBush(at) && w.seen && at == w.last && !Acts(hero);
            // Only an unbroken stretch counts. Death, a bush or a tick outside play sets it back
            // to zero instead of pausing it. 90 idle ticks in a row are 1.5 seconds.
            w.idleTicks = idle ? w.idleTicks + 1 : 0;
            longest = std::max(longest, w.idleTicks);
            w.last = at;
            w.seen = true;
        }
    }
    double LongestSeconds() const { return static_cast<double>(longest) / kTickRate; }

private:
    static constexpr size_t kPlaces = 12;
    struct Watch {
        FPVector2 last{};
        bool seen = false;
        int32_t idleTicks = 0;
    };
    static bool IsFree(const Hero& hero) {
        return !hero.HeroStats.IsDie && !hero.HeroStats.IsSpecialMove && hero.HeroAttr.IsCanMove &&
               !hero.HeroStats.IsInvisible && !hero.HeroAttr.IsInBaseZone;
    }
    // The bushes stand still all match; a hero whose body overlaps a bush's square is in it.
    void FindBushes(Frame& f) {
        // Set before the search, so that a map without bushes is searched once and not every tick.
        bushesFound = true;
        for (auto it = f.GetAllEnvirObjects(false); it.Next();) {
            const BasicEnvirSpec* spec = f.FindAsset(it.Current->Fields._EnvirSpec);
            if (spec && spec->envirType == EnvirType::Bush) bushes.push_back(it.Current->Transform2D.Position);
        }
    }
    // Each axis is tested alone, so the reach is a square: 0.9 off on both axes is inside, though
    // the distance is about 1.27; 0.96 off on one axis is outside.
    bool InBush(FPVector2 at) const {
        for (const FPVector2& bush : bushes) {
            if (FPMath::Abs(at.X - bush.X) <= kBushReach && FPMath::Abs(at.Y - bush.Y) <= kBushReach) return true;
        }
        return false;
    }
    static constexpr FP kBushReach = FP::FromText("0.95");
    static bool Acts(const Hero& hero) {
        if (hero.Weapon.IsFiring || hero.Weapon.IsPrepareFire) return true;
        const SkillButtonController& c = hero.SkillButtonController;
        // A button whose skill reference differs from the empty one has a skill in use, so
        // standing still while casting is not a stall.
        for (const SkillButton* button : {&c.Skills0, &c.Skills1, &c.Skills2}) {
            if (button->SkillUsing != EntityRefSkill{}) return true;
        }
        return false;
    }
    Watch watches[kPlaces]{};
    int32_t longest = 0;
    std::vector<FPVector2> bushes;
    bool bushesFound = false;
};

// Runs the body so that a failing match still yields a report: what was filled in before the
// exception stays, and the time taken is written either way. Exceptions that do not derive from
// std::exception pass through.
template <typename Body>
void Guarded(MatchReport& report, Body body) {
    const auto start = std::chrono::steady_clock::now();
    // Lives outside the try block, so lines logged before an exception can still be taken
    // afterwards.
    ErrorCapture logged;
    try {
        body();
    } catch (const std::exception& e) {
        // Added without regard to the limit, so the reason a match broke off is kept even behind
        // 50 other lines.
        report.errors.push_back(fmt::format("exception: {}", e.what()));
    }
    for (std::string& line : logged.Take()) {
        // Captured lines share the limit with those of CountingLog. With 48 kept already, five
        // more lines keep two and count three.
        if (report.errors.size() < CountingLog::kMaxKept) {
            report.errors.push_back(std::move(line));
        } else {
            ++report.errorsNotKept;
        }
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Checks the options, loads the files and starts the match; a bad number of players or an
// unreadable file throws. The config is drawn after the assembly exists, because it reads the
// roster, and before Start.
HeadlessMatch::HeadlessMatch(const SimOptions& o, SimLog& log, std::vector<std::string>* lineUp) : options(o) {
    const int32_t places = LineUpOf(options.mode).places;
    // Random inputs drive every place, so the number asked for is overridden and no bots remain.
    if (options.randomInputs) options.players = places;
    if (options.players < 0 || options.players > places) {
        throw std::invalid_argument(
            fmt::format("{} players asked for, but {} has {} places", options.players, ModeName(options.mode), places));
    }
    std::string bundle;
    // Only the content gets this hint about building it; a missing map is reported by ReadFile's
    // own message.
    try {
        bundle = ReadFile(options.contentPath);
    } catch (const std::exception&) {
        throw std::runtime_error(
            fmt::format("cannot read the simulation's content \"{}\" (build the content first)", options.contentPath));
    }
    const std::string mapFile = MapFileOf(options.mode);
    match = std::make_unique<MatchAssembly>(options.mode, bundle, ReadFile(options.mapFolder + "/" + mapFile),
                                            options.contentPath);
    match->PlayTables(options.tables);
    DrawConfig(lineUp);
    match->Start(log);
    if (options.randomInputs) {
        const TextMap& grid = match->Grid();
        for (int32_t p = 0; p < places; ++p) {
            // Each place its own sequence, apart from every other seed's places.
            const auto seed = static_cast<uint32_t>(options.seed) * 7919u + static_cast<uint32_t>(p) * 104729u + 1u;
            // The seed arithmetic is unsigned and wraps round, so a large or negative seed works
            // too. Seed 1 gives place 0 the value 7920 and place 1 the value 112649.
            hands.emplace_back(seed, grid.halfWidth, grid.halfHeight);
        }
    }
    context.PlayerCount = options.players;
    context.TickRate = kTickRate;
    // The context is given an address taken from the match, so the match has to outlive the frames
    // made with it. PlayMatch declares its frame after the match for that order.
    context.Assets = &match->Assets();
}

HeadlessMatch::~HeadlessMatch() = default;

// Fills the places in order, players first and bots after them, so a player's slot is also its
// place. Without a covering line-up each place draws hero, first skill and second skill from the
// seed. The number of players and the bot levels use no draws, so changing them leaves the line-up
// of a seed alone.
void HeadlessMatch::DrawConfig(std::vector<std::string>* lineUp) {
    const ModeLineUp places = LineUpOf(options.mode);
    const MatchRoster& roster = match->Roster();
    RuntimeConfig& config = match->Config();
    RNGSession rng(static_cast<uint32_t>(options.seed));
    config.Seed = options.seed;
    for (int32_t i = 0; i < places.places; ++i) {
        RuntimePlayer p;
        p.index = i;
        p.isBot = i >= options.players;
        p.BotLevel = options.botLevel;
        // The division gives the team: with three to a team, places 0 to 2 are blue and 3 to 5
        // red. Further teams keep the common level.
        if (i / places.teamSize == 0 && options.blueLevel) p.BotLevel = *options.blueLevel;
        if (i / places.teamSize == 1 && options.redLevel) p.BotLevel = *options.redLevel;
        // Teams are numbered from 1 (blue, then red, then the survival colours).
        p.teamId = static_cast<TeamId>(1 + i / places.teamSize);
        // The place's number in the rotation of a covering line-up.
        const int64_t turn = int64_t{options.seed} * places.places + i;
        // The remainder of a negative number is negative in C++, hence the second step: turn -1 of
        // 5 gives -1, then 4, a valid index.
        const auto inTurn = [](int64_t k, size_t n) {
            return static_cast<size_t>(((k % int64_t(n)) + int64_t(n)) % int64_t(n));
        };
        // The rotation carries on from seed to seed. With 6 places and 10 heroes, seed 0 takes
        // heroes 0 to 5 and seed 1 takes 6 to 9, then 0 and 1. Running consecutive seeds thus
        // reaches the whole roster.
        if (!roster.heroes.empty()) {
            p.heroType =
                options.coverRoster
                    ? roster.heroes[inTurn(turn, roster.heroes.size())]
                    : roster.heroes[static_cast<size_t>(rng.Next(0, static_cast<int32_t>(roster.heroes.size())))];
        }
        p.skillType1 = p.skillType2 = SkillType::NONE;
        if (!roster.skills.empty() && options.coverRoster) {
            // Each turn uses two neighbours in the list, 0 and 1, then 2 and 3, so a place gets
            // two different skills whenever the roster has at least two. The random draws below
            // may give the same skill twice.
            p.skillType1 = roster.skills[inTurn(2 * turn, roster.skills.size())];
            p.skillType2 = roster.skills[inTurn(2 * turn + 1, roster.skills.size())];
        } else if (!roster.skills.empty()) {
            const auto n = static_cast<int32_t>(roster.skills.size());
            p.skillType1 = roster.skills[static_cast<size_t>(rng.Next(0, n))];
            p.skillType2 = roster.skills[static_cast<size_t>(rng.Next(0, n))];
        }
        p.heroLevel = 1;
        p.skill1Level = 1;
        p.skill2Level = 1;
        (p.isBot ? config.bots : config.players).push_back(p);
        // Kept in place order for the report; whether the place won is filled in by Summarise.
        drawn.push_back(
            PlaceResult{p.teamId, p.heroType, p.skillType1, p.skillType2, FuryOf(roster, p.heroType), false});
        if (lineUp) {
            lineUp->push_back(fmt::format("{} {} {} {} {}", i, TeamName(p.teamId), static_cast<int>(p.heroType),
                                          static_cast<int>(p.skillType1), static_cast<int>(p.skillType2)));
        }
    }
}

// A positive option wins; zero or less means the default. A window of 180 seconds gives (180 + 60)
// * 60 = 14400 ticks.
int32_t HeadlessMatch::TickCap() const {
    if (options.tickCap > 0) return options.tickCap;
    return (WindowSecondsOf(options.mode) + kTickCapMarginSeconds) * kTickRate;
}

std::unique_ptr<Frame> HeadlessMatch::NewFrame() { return match->NewFrame(context); }

FrameFactory HeadlessMatch::Factory() { return match->Factory(); }

// Slots count the players alone, so a bot's place is out of range.
const RuntimePlayer& HeadlessMatch::Player(int32_t slot) const {
    const std::vector<RuntimePlayer>& players = match->Config().players;
    if (slot < 0 || static_cast<size_t>(slot) >= players.size()) {
        throw std::out_of_range(fmt::format("no player at slot {} of {}", slot, players.size()));
    }
    return players[static_cast<size_t>(slot)];
}

std::vector<uint8_t> HeadlessMatch::PlayerData(int32_t slot) const { return Player(slot).ToByteArray(); }

// Carries the tick and no player records, which is all a match without random hands is fed.
TickInput HeadlessMatch::Input(int32_t tick) {
    TickInput input;
    input.Tick = tick;
    return input;
}

// The hands can only draw forwards, so every tick's row is kept and a tick asked for again gets
// the same inputs. Asking for tick 3 first draws rows 1 to 3; asking for tick 2 later reads the
// second row and draws nothing.
TickInput HeadlessMatch::InputOf(int32_t tick) {
    if (hands.empty()) return Input(tick);
    // Tick 0 would wrap round to a huge index below.
    if (tick < 1) throw std::out_of_range(fmt::format("no input of tick {}: ticks count from 1", tick));
    while (handInputs.size() < static_cast<size_t>(tick)) {
        std::vector<Lockstep::Input>& row = handInputs.emplace_back();
        for (RandomHand& hand : hands) row.push_back(hand.Next());
    }
    TickInput input = Input(tick);
    const std::vector<Lockstep::Input>& row = handInputs[static_cast<size_t>(tick - 1)];
    for (size_t p = 0; p < row.size(); ++p) {
        BitStream out;
        Lockstep::Input::Write(out, row[p]);
        PlayerInput in{out.TakeBytes(),
                       row[p].Button() == Lockstep::ButtonCode::None ? InputFlags::Repeatable : InputFlags::None,
                       {}};
        // Only the first tick carries player data; it is left empty on the others.
        if (tick == 1) {
            // The player's data, with the actor id the server appends (the slot and one).
            in.Data = PlayerData(static_cast<int32_t>(p));
            // Four bytes, lowest first: slot 2 has actor id 3 and appends 3, 0, 0, 0.
            for (int shift = 0; shift < 32; shift += 8) in.Data.push_back(static_cast<uint8_t>((p + 1) >> shift));
        }
        input.Players.push_back(std::move(in));
    }
    return input;
}

// Furies are counted by type, so two heroes with the same fury count once and heroes without one
// not at all.
RosterCounts HeadlessMatch::Counts() const {
    const MatchRoster& roster = match->Roster();
    std::set<SkillType> furies;
    for (const HeroConfig* hero : roster.assets.AllOf<HeroConfig>()) {
        if (hero->furyInfo.skillType != SkillType::NONE) furies.insert(hero->furyInfo.skillType);
    }
    return {static_cast<int32_t>(roster.heroes.size()), static_cast<int32_t>(roster.skills.size()),
            static_cast<int32_t>(furies.size())};
}

// The index in the table becomes the enum value, so the names must stay in the order of BotLevel,
// counted from 0. Upper and lower case matter, and an unknown name gives no value.
std::optional<BotLevel> BotLevelFromName(const std::string& name) {
    static constexpr const char* kNames[] = {"TUTORIAL", "AFK",      "RECRUIT", "PRIVATE", "BRONZE",    "SILVER",
                                             "GOLD",     "PLATINUM", "DIAMOND", "MASTER",  "CHALLENGER"};
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) return static_cast<BotLevel>(i);
    }
    return std::nullopt;
}

MatchReport PlayMatch(const SimOptions& options) {
    MatchReport report;
    report.mode = options.mode;
    report.seed = options.seed;
    Guarded(report, [&] {
        CountingLog log;
        // The match is started in the constructor below and may log there already.
        log.report = &report;
        HeadlessMatch m(options, log, &report.lineUp);
        // Copied before the first tick, so a match that throws while playing still shows its
        // line-up in the tables.
        report.places = m.Places();
        report.roster = m.Counts();
        std::unique_ptr<Frame> frame = m.NewFrame();
        const int32_t cap = m.TickCap();
        StallWatch stalls;
        EntityRefHero lastHolder{};
        int32_t heldTicks = 0;
        while (!IsOver(*frame) && report.ticks < cap) {
            // Raised first because ticks count from 1 and InputOf may refuse 0.
            ++report.ticks;
            frame->Reset();
            frame->Simulate(m.InputOf(report.ticks), true);
            stalls.Tick(*frame);
            int32_t items = 0;
            for (auto it = frame->GetAllBaseItemDynamics(false); it.Next();) ++items;
            report.peakDynamicItems = std::max(report.peakDynamicItems, items);
            const EntityRefHero holder = frame->Global().gameController.HeroHolding;
            const Hero* carrier = frame->GetHero(holder);
            // A dead holder counts as nobody holding.
            if (carrier && !carrier->HeroStats.IsDie) {
                ++heldTicks;
                // A pickup is a change of holder, and a gap clears the last one. If a hero holds
                // for 10 ticks, nobody does for 5 and the same hero holds again, that is two
                // pickups; a direct change from one hero to another counts as well.
                if (!(holder == lastHolder)) ++report.pickups;
                lastHolder = holder;
            } else {
                lastHolder = {};
            }
        }
        report.heldS = heldTicks * frame->DeltaTime().AsDouble();
        report.longestStallS = stalls.LongestSeconds();
        // Asks the frame, not the tick count: a match that ends on the very last allowed tick has
        // not reached the cap.
        report.tickCapReached = !IsOver(*frame);
        Summarise(*frame, report);
    });
    return report;
}

// Runs the match through the sync test instead of a plain loop. Stalls, pickups and held time are
// not measured here, so they keep their defaults in the report.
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
        // The mode's cap also limits the sync test, whichever is shorter.
        s.ticks = std::min(s.ticks, m.TickCap());
        report.places = m.Places();
        report.roster = m.Counts();
        // Each frame comes from the same match, and InputOf repeats its kept rows, so a tick
        // simulated again sees equal inputs.
        out.sync = RunSyncTest([&] { return m.NewFrame(); }, [&](int32_t tick) { return m.InputOf(tick); }, IsOver, s,
                               [&](const Frame& f) { Summarise(f, report); });
        report.ticks = out.sync.ticks;
        // Relies on Summarise having set gameOver during the run, so it must come after it.
        report.tickCapReached = !report.gameOver;
        report.checksum = out.sync.checksum;
    });
    return out;
}

std::string MatchReport::ToJson() const {
    std::string errorList;
    for (const std::string& e : errors) errorList += (errorList.empty() ? "\"" : ",\"") + Escape(e) + "\"";
    std::string lineUpList;
    for (const std::string& l : lineUp) lineUpList += (lineUpList.empty() ? "\"" : ",\"") + Escape(l) + "\"";
    const std::string starList = stars ? fmt::format("{},{}", stars->first, stars->second) : std::string();
    // The checksum is written as a string of 16 hex digits, since many JSON readers hold numbers
    // as doubles and would lose low bits of a 64-bit value. "errors" is the full count, while
    // "error_lines" lists only the kept ones, so the two can differ.
    return fmt::format(
        "{{\"mode\":\"{}\",\"seed\":{},\"ticks\":{},\"game_over\":{},\"tick_cap_reached\":{},\"checksum\":\"{:016x}\","
        "\"winner\":\"{}\",\"stars\":[{}],\"kills\":{},\"longest_stall_s\":{:.2f},\"held_s\":{:.2f},\"pickups\":{},"
        "\"seconds\":{:.3f},"
        "\"errors\":{},\"pool_dry\":{},\"peak_dynamic_items\":{},\"error_lines\":[{}],\"line_up\":[{}]}}",
        ModeName(mode), seed, ticks, gameOver, tickCapReached, checksum, Escape(winner), starList, kills, longestStallS,
        heldS, pickups, seconds, errors.size() + errorsNotKept, poolDry, peakDynamicItems, errorList, lineUpList);
}

}  // namespace Lockstep

namespace Lockstep {
namespace {

struct Tally {
    int32_t played = 0;
    int32_t won = 0;
};

template <typename Key>
void AddRows(std::string& out, const char* title, const std::map<Key, Tally>& rows,
             const std::function<std::string(Key)>& name) {
    out += fmt::format("{:<24} {:>7} {:>6} {:>7}\n", title, "played", "won", "won %");
    for (const auto& [key, t] : rows) {
        // A row without games shows 0.0 instead of dividing by zero.
        out += fmt::format("{:<24} {:>7} {:>6} {:>6.1f}%\n", name(key), t.played, t.won,
                           t.played ? 100.0 * t.won / t.played : 0.0);
    }
    out += "\n";
}

template <typename E>
std::string EnumName(E value) {
    // A value that is not a described enumerator comes back as null and is shown as its number.
    const char* n = boost::describe::enum_to_string(value, nullptr);
    return n ? n : std::to_string(static_cast<int>(value));
}

}  // namespace

std::string SummaryTable(const std::vector<MatchReport>& reports) {
    std::map<HeroType, Tally> heroes;
    std::map<SkillType, Tally> skills;
    std::map<std::string, Tally> sides;
    int32_t ended = 0, errors = 0, fought = 0;
    double stall = 0;
    double held = 0;
    int32_t heldMatches = 0, pickups = 0;
    for (const MatchReport& r : reports) {
        held += r.heldS;
        heldMatches += r.heldS > 0 ? 1 : 0;
        pickups += r.pickups;
        errors += static_cast<int32_t>(r.errors.size() + r.errorsNotKept);
        fought += r.kills > 0 ? 1 : 0;
        stall = std::max(stall, r.longestStallS);
        // Unfinished matches count for errors, kills, stalls and pickups above, but not for the
        // win rates.
        if (!r.gameOver) continue;
        ++ended;
        std::vector<std::string> teams;
        for (const PlaceResult& p : r.places) {
            // Each team is listed once, so a side's row counts matches and not its places.
            if (std::find(teams.begin(), teams.end(), TeamName(p.team)) == teams.end())
                teams.push_back(TeamName(p.team));
        }
        for (const std::string& team : teams) {
            ++sides[team].played;
            sides[team].won += team == r.winner ? 1 : 0;
        }
        for (const PlaceResult& p : r.places) {
            // Here places are counted: a hero on two places adds two, and so does a skill chosen
            // for both buttons. The three pointers are taken together, which works because a
            // std::map does not move its entries when new ones are inserted.
            for (Tally* t : {&heroes[p.hero], &skills[p.skill1], &skills[p.skill2]}) {
                ++t->played;
                t->won += p.won ? 1 : 0;
            }
        }
    }
    // Draws are a row of their own, out of every match that ended.
    if (const auto draws = std::count_if(reports.begin(), reports.end(),
                                         [](const MatchReport& r) { return r.gameOver && r.winner == "draw"; })) {
        // For 20 ended matches with 3 draws the row reads 20, 3 and 15.0%. Without draws there is
        // no such row.
        sides["draw"] = Tally{ended, static_cast<int32_t>(draws)};
    }
    std::string out =
        fmt::format("{} matches: {} ended by the mode's rule, {} with kills, {} errors, longest stall {:.2f} s\n\n",
                    reports.size(), ended, fought, errors, stall);
    // The average runs over all reports, also those in which nobody carried anything.
    out += fmt::format("super star or crown carried in {} matches, {} pickups, {:.1f} s a match on average\n\n",
                       heldMatches, pickups, reports.empty() ? 0.0 : held / static_cast<double>(reports.size()));
    AddRows<std::string>(out, "side", sides, [](std::string s) { return s; });
    AddRows<HeroType>(out, "hero", heroes, EnumName<HeroType>);
    AddRows<SkillType>(out, "skill", skills, EnumName<SkillType>);
    return out;
}

std::string CoverageLine(const std::vector<MatchReport>& reports) {
    std::set<HeroType> heroes;
    std::set<SkillType> skills, furies;
    RosterCounts of;
    for (const MatchReport& r : reports) {
        // The largest roster seen gives the totals, so a report whose match failed before the
        // roster was counted does not lower them.
        of.heroes = std::max(of.heroes, r.roster.heroes);
        of.skills = std::max(of.skills, r.roster.skills);
        of.furies = std::max(of.furies, r.roster.furies);
        for (const PlaceResult& p : r.places) {
            heroes.insert(p.hero);
            for (SkillType s : {p.skill1, p.skill2}) {
                if (s != SkillType::NONE) skills.insert(s);
            }
            if (p.fury != SkillType::NONE) furies.insert(p.fury);
        }
    }
    return fmt::format("roster covered: heroes {}/{}, skills {}/{}, furies {}/{}", heroes.size(), of.heroes,
                       skills.size(), of.skills, furies.size(), of.furies);
}

}  // namespace Lockstep
