/*
 * Fills matches with bot profiles drawn from a pool that outlives a single match. GetRandomBot
 * tries a limited number of times to reuse a free profile and otherwise falls through to
 * CreateNewBot, which builds one and adds it to the pool. Both give the bot its hero data through
 * SetBotDataModel, which reads the row of the bot's star total, so LoadConfig has to run before
 * bots are asked for. SetBotHeroTypeSkill is a separate, later step that replaces the hero and the
 * two skills. The random draws made here share one seeded generator, so adding or reordering a
 * draw changes the results after it.
 */
#include "client/social/matchmaking/bot_profiles.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "client/data/config/skin_config.h"
#include "platform/base/log.h"
#include "rules/bot_rows.h"

namespace Game {
namespace {

using Lockstep::BotLevel;
using Lockstep::HeroType;
using Lockstep::SkillType;
using Skills = std::vector<SkillType>;

// Both ends are inclusive. DefaultRows walks this range, LoadConfig rejects ids outside it, and
// star totals are clamped to it, so these places must keep using the same pair.
constexpr int32_t kMinStar = Rules::kBotMinStars;
constexpr int32_t kMaxStar = Rules::kBotMaxStars;

// Given names and tags bots go by; a profile joins one of each at most, sometimes with a year-like number.
const char* const kGivenNames[] = {
    "Marlow", "Juniper", "Bramble", "Tansy",  "Otto",    "Wren",   "Fennel", "Dashiell", "Kit",     "Nova",
    "Rowan",  "Ivo",     "Mirela",  "Tobias", "Sunny",   "Hollis", "Greta",  "Ansel",    "Pia",     "Casimir",
    "Lotte",  "Emeric",  "Yara",    "Bodhi",  "Saoirse", "Lenny",  "Marta",  "Quincy",   "Ottilie", "Jasper",
    "Nadia",  "Felix",   "Ines",    "Rufus",  "Zora",    "Milo",   "Clem",   "Anouk",    "Teodor",  "Bea"};
const char* const kTags[] = {"Ace", "Fox", "Rook", "Bolt", "Moth", "Pike", "Wolf", "Jay", "Ash", "Fig"};

bool Contains(const Skills& list, SkillType s) { return std::find(list.begin(), list.end(), s) != list.end(); }

// Drops each occurrence of a listed skill and keeps the order of the rest.
void RemoveAll(Skills& list, const Skills& drop) {
    std::erase_if(list, [&](SkillType s) { return Contains(drop, s); });
}

}  // namespace

// Gives one row for each star total without gaps, so a table loaded from it has an answer for any
// clamped total.
std::vector<BotConfigInfo> BotDataDriven::DefaultRows() {
    std::vector<BotConfigInfo> rows;
    for (int32_t star = kMinStar; star <= kMaxStar; ++star) {
        const Rules::BotRow row = Rules::BotRowOfStars(star);
        rows.push_back(
            {.id = star, .heroLevel = row.heroLevel, .skill1Lv = row.skill1Level, .skill2Lv = row.skill2Level});
    }
    return rows;
}

// Replaces the rows as a whole. They are gathered in a local map and moved in at the end, so a
// throw halfway leaves the former rows in use. A successful load ends the life of pointers that
// GetBotConfigInfo gave out earlier.
void BotDataDriven::LoadConfig(const std::vector<BotConfigInfo>& rows) {
    std::map<int32_t, BotConfigInfo> loaded;
    for (const BotConfigInfo& row : rows) {
        if (row.id < kMinStar || row.id > kMaxStar)
            throw std::invalid_argument(fmt::format("a bot row is for star total {}, outside 1 to 130", row.id));
        // emplace does not overwrite: for an id already present it reports false, which is how a
        // duplicate is noticed.
        if (!loaded.emplace(row.id, row).second)
            throw std::invalid_argument(fmt::format("two bot rows are for star total {}", row.id));
    }
    dicBots_ = std::move(loaded);
}

// The pointer leads into the map itself and is good until the next successful LoadConfig; null
// means there is no row for that total.
const BotConfigInfo* BotDataDriven::GetBotConfigInfo(int32_t id) const {
    auto it = dicBots_.find(id);
    return it == dicBots_.end() ? nullptr : &it->second;
}

// Only the choice by hero range and the choice by role leave these skills out. TwoRandomSelectable
// and the tutorial choice do not consult the list, so a bot can still end up with one of them:
// SUPER_ROCKET is both here and among the tutorial's four.
Skills BotSkillBook::GetBlackListSkill() {
    return {SkillType::BULLET_VOLLEY, SkillType::ICE_BALL,       SkillType::LAZER_FAN,  SkillType::ROCKET_HOOK,
            SkillType::SUPER_ROCKET,  SkillType::REAPER_SALIVA,  SkillType::BLACK_HOLE, SkillType::FLAME_THROWER,
            SkillType::METEOR_SLAM,   SkillType::HEALING_TURRET, SkillType::LASER,      SkillType::INVISIBLE,
            SkillType::CRAZY_CHARGE,  SkillType::DEADLY_BEAM};
}

// Without a table the answer is DAMAGE, and BySkillFilter has to agree with that: it then gives
// all offered skills for DAMAGE and none for another role.
ESkillFilter BotSkillBook::FilterOf(SkillType skill) const {
    if (!table) return ESkillFilter::DAMAGE;
    const SkillConfig* config = table->GetConfigByType(static_cast<int32_t>(skill));
    return config ? config->stats.skillFilter : ESkillFilter::NONE;
}

Skills BotSkillBook::BySkillFilter(ESkillFilter filter) const {
    Skills out;
    if (!table) {
        if (filter == ESkillFilter::DAMAGE) out = selectable;
        return out;
    }
    for (int32_t type : table->GetSkillBySkillFilter(filter)) {
        const auto skill = static_cast<SkillType>(type);
        // The table may name skills this match does not offer; those are passed over.
        if (Contains(selectable, skill)) out.push_back(skill);
    }
    return out;
}

// The rows are held by reference, so `data` must outlive this object; rows loaded into it later
// are seen by the next lookup.
ApplicationBot::ApplicationBot(const BotDataDriven& data, BotSkillBook skills, uint32_t seed)
    : data_(data), skills_(std::move(skills)), random_(seed) {}

// The standard distribution includes both ends, hence the minus one: Uniform(0, 10) gives 0 to 9.
// `hiExclusive` must be greater than `lo`, so callers that index a list check first that it is not
// empty.
int32_t ApplicationBot::Uniform(int32_t lo, int32_t hiExclusive) {
    return std::uniform_int_distribution<int32_t>(lo, hiExclusive - 1)(random_);
}

// Tries up to 20 random names, then counts upward from 2 behind the last one. The count ends
// because `taken` is finite: with "Wren" and "Wren2" taken, a last draw of "Wren" becomes "Wren3".
std::string ApplicationBot::MakeName(const std::set<std::string>& taken) {
    constexpr int kDraws = 20;
    std::string name;
    for (int draw = 0; draw < kDraws; ++draw) {
        name = kGivenNames[Uniform(0, static_cast<int32_t>(std::size(kGivenNames)))];
        // Of ten equally likely values, 0 to 2 add a tag ("OttoFox"), 3 to 5 add a number from 70
        // to 99 ("Otto84"), and 6 to 9 leave the given name bare.
        const int32_t style = Uniform(0, 10);
        if (style < 3) {
            name += kTags[Uniform(0, static_cast<int32_t>(std::size(kTags)))];
        } else if (style < 6) {
            name += std::to_string(Uniform(70, 100));
        }
        if (!taken.contains(name)) return name;
    }
    // The draws kept meeting names in use: the last one with the first number nobody goes by.
    for (int32_t number = 2;; ++number)
        if (std::string numbered = name + std::to_string(number); !taken.contains(numbered)) return numbered;
}

// Empties only the index by star total. Its pointers own nothing; the profiles stay in
// listBotInfo_, so references handed out before remain valid.
void ApplicationBot::InitListBot() { dicBots_.clear(); }

// The profile returned is still ONLINE. Marking it as taken is left to the caller, and until that
// happens another call may return the same one, unless its name is in `namesInMatch`.
BotInfo& ApplicationBot::GetRandomBot(int32_t totalStar, BotLevel botLevel, int32_t avgArenaValue, HeroType heroType,
                                      const std::set<std::string>& namesInMatch) {
    int32_t key = kMinStar;
    for (int32_t draw = 0; draw <= MAX_COUNT_FIND; ++draw) {
        // The window is lopsided on purpose of level: for a total of 50, a bot level below
        // `avgArenaValue` draws from 25 to 61, and an equal or higher one from 38 to 74.
        key = static_cast<int32_t>(botLevel) < avgArenaValue ? Uniform(totalStar - 25, totalStar + 12)
                                                             : Uniform(totalStar - 12, totalStar + 25);
        // Near the ends the window runs past the table: a total of 5 can draw -20, which becomes
        // 1.
        key = std::clamp(key, kMinStar, kMaxStar);
        if (!dicBots_.contains(key) || listBotInfo_.empty()) continue;
        BotInfo& bot = *listBotInfo_[static_cast<size_t>(Uniform(0, static_cast<int32_t>(listBotInfo_.size())))];
        // A profile that is busy or whose name is in the match costs one of the eleven draws; the
        // loop then goes on with a new key.
        if (bot.status != PlayerStatus::ONLINE || namesInMatch.contains(bot.playerName)) continue;
        bot.CurBotLevel = botLevel;
        // A reused profile keeps its name, star total, arena, avatar and skills. Only the bot
        // level and the hero data are renewed here.
        SetBotDataModel(bot, heroType);
        return bot;
    }
    // `key` still holds the last draw, already clamped, and becomes the star total of the new
    // profile.
    return CreateNewBot(key, botLevel, heroType, namesInMatch);
}

// The profile joins the pool only after it is filled in, so a throw while filling leaves the pool
// as it was.
BotInfo& ApplicationBot::CreateNewBot(int32_t totalStarBot, BotLevel botLevel, HeroType heroType,
                                      const std::set<std::string>& namesInMatch) {
    auto bot = std::make_unique<BotInfo>();
    bot->CurBotLevel = botLevel;
    SetDataBot(*bot, totalStarBot, heroType, namesInMatch);
    bot->status = PlayerStatus::ONLINE;
    // Taken before the pointer is moved away. The profile lives on the heap, so the reference and
    // the index entry stay valid when listBotInfo_ grows.
    BotInfo& made = *bot;
    listBotInfo_.push_back(std::move(bot));
    dicBots_[totalStarBot].push_back(&made);
    return made;
}

// Compares addresses, walking the pool rather than the match's list, so a pointer from elsewhere
// is never written through.
void ApplicationBot::FinishBattle(const std::vector<const BotInfo*>& matchBots) {
    for (auto& bot : listBotInfo_)
        if (std::find(matchBots.begin(), matchBots.end(), bot.get()) != matchBots.end())
            bot->status = PlayerStatus::ONLINE;
}

void ApplicationBot::SetDataBot(BotInfo& bot, int32_t totalStar, HeroType heroType,
                                const std::set<std::string>& namesInMatch) {
    bot.playerName = MakeName(namesInMatch);
    const int32_t t = std::clamp(totalStar, kMinStar, kMaxStar);
    bot.totalStar = t;
    bot.level = std::max(1, t / 10);  // a profile's level starts at 1, a bot's as a player's
    // Totals 1 to 3 are the first arena, and the star is the total itself. After that each arena
    // spans 25 totals.
    if (t < 4) {
        bot.arena = 1;
        bot.star = bot.curStarDevision = t;
    } else {
        // Counting starts anew after the first three: a total of 4 gives star 1 in arena 2, 29
        // gives star 1 in arena 3, and 130 gives star 2 in arena 7.
        bot.star = bot.curStarDevision = (t - 3) % 25;
        bot.arena = (t - 3 + 24) / 25 + 1;  // ceiling of (t - 3) / 25, plus one
    }
    // Must come after totalStar is set, since the row is looked up by it.
    SetBotDataModel(bot, heroType);
    // With fewer than two skills on offer the list comes back empty, and the fixed pair below is
    // used even if the match does not offer it.
    Skills two = TwoRandomSelectable();
    bot.skillOne = two.size() == 2 ? two[0] : SkillType::SHIELD;
    bot.skillTwo = two.size() == 2 ? two[1] : SkillType::GRAPE_SHOT;
    if (!avatarIds_.empty())
        bot.avatar = avatarIds_[static_cast<size_t>(Uniform(0, static_cast<int32_t>(avatarIds_.size())))];
}

// Falls back to the row of star total 1, and without that leaves the bot as it was. The hero, skin
// and levels are written together at the end, so an early return never leaves half of them
// changed.
void ApplicationBot::SetBotDataModel(BotInfo& bot, HeroType heroType) const {
    const BotConfigInfo* config = data_.GetBotConfigInfo(bot.totalStar);
    if (!config) config = data_.GetBotConfigInfo(1);
    if (!config) return;
    int32_t levelMax = std::numeric_limits<int32_t>::max();
    // An empty map means no cap at all, while a filled map that lacks this hero means the bot
    // keeps its former hero data.
    if (!heroLevelMax_.empty()) {
        auto known = heroLevelMax_.find(heroType);
        if (known == heroLevelMax_.end()) {
            Base::Log::Warn("heroItemConfig is null: hero {}", static_cast<int32_t>(heroType));
            return;
        }
        // std::clamp needs its upper bound to be no lower than its lower one, so a cap of 0 is
        // raised to 1. A row level of 15 under a cap of 11 gives 11.
        levelMax = std::max(1, known->second);
    }
    bot.heroLevel = std::clamp(config->heroLevel, 1, levelMax);
    bot.heroUsing = heroType;
    bot.skinUsing = static_cast<uint8_t>(SkinConfig::GetRandomeSkin(static_cast<int32_t>(heroType)));
    bot.skillLv1 = config->skill1Lv;
    bot.skillLv2 = config->skill2Lv;
}

// Draws from a copy and erases what was drawn, so the same entry cannot come up twice and the
// skill book stays whole.
Skills ApplicationBot::TwoRandomSelectable() {
    Skills pool = skills_.selectable;
    if (pool.size() < 2) return {};
    Skills out;
    for (int i = 0; i < 2; ++i) {
        const auto at = static_cast<size_t>(Uniform(0, static_cast<int32_t>(pool.size())));
        out.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}

// Leaves heroLevel and the skill levels alone; those come from SetBotDataModel. Each way of
// choosing skills may come back without a pair, so the choices run from the most specific to a
// fixed pair.
void ApplicationBot::SetBotHeroTypeSkill(BotInfo& bot, HeroType heroType, BotLevel botLevel,
                                         std::vector<ESkillFilter>& skillFilterToAdd, bool isPlayerWithTutorial) {
    bot.heroUsing = heroType;
    bot.skinUsing = static_cast<uint8_t>(SkinConfig::GetRandomeSkin(static_cast<int32_t>(heroType)));
    std::optional<Skills> skills;
    // On this path `skillFilterToAdd` is not touched: a tutorial bot covers no role of the team.
    if (isPlayerWithTutorial && botLevel <= BotLevel::BRONZE) {
        skills = RandomSkillForTutorial();
        if (!skills) skills = TwoRandomSelectable();
    } else {
        if (skillFilterToAdd.empty()) {
            // Reads the hero just stored in `bot`, so heroUsing has to be set first. It goes by
            // the bot's own CurBotLevel, not by the `botLevel` passed in.
            skills = RandomSkillByHeroRange(bot);
        } else {
            skills = RandomSkillWithSkillFilter(skillFilterToAdd);
            if (!skills) {
                // A local list, because the call consumes its entries: this second try must not
                // take roles off the team's list.
                std::vector<ESkillFilter> fresh{ESkillFilter::SUPPORT, ESkillFilter::DAMAGE};
                skills = RandomSkillWithSkillFilter(fresh);
            }
        }
        if (!skills || skills->size() != 2) skills = TwoRandomSelectable();
    }
    if (skills && skills->size() == 2) {
        bot.skillOne = (*skills)[0];
        bot.skillTwo = (*skills)[1];
    } else {
        bot.skillOne = SkillType::SHIELD;
        bot.skillTwo = SkillType::GRAPE_SHOT;
    }
}

// Gives nothing when fewer than two of the four are on offer; SetBotHeroTypeSkill then draws from
// all offered skills.
std::optional<Skills> ApplicationBot::RandomSkillForTutorial() {
    Skills easy{SkillType::GRAPE_SHOT, SkillType::SHIELD, SkillType::TIMER_BOMB, SkillType::SUPER_ROCKET};
    std::erase_if(easy, [&](SkillType s) { return !Contains(skills_.selectable, s); });
    return GetTwoDifferSkillInList(std::move(easy));
}

// One skill is to come from `a` and the other from `b`. The lists name candidates only: the black
// list and the match's offer thin them out at the end, so a skill listed here is not necessarily
// reachable.
std::optional<Skills> ApplicationBot::RandomSkillByHeroRange(const BotInfo& bot) {
    using enum SkillType;
    const HeroType h = bot.heroUsing;
    const auto level = static_cast<int32_t>(bot.CurBotLevel);
    const bool low6 = level <= 6, low7 = level <= 7;
    static const std::vector<HeroType> kShort = {HeroType::REDEMPTION_0a,   HeroType::VIPER_0b,  HeroType::VAN_GUARD_0c,
                                                 HeroType::PALE_DRIFTER_1a, HeroType::TORVEN_1b, HeroType::RAMPART_2a,
                                                 HeroType::NIGHTFALL_2b,    HeroType::ORIEL_3c,  HeroType::DON_TORO_4b,
                                                 HeroType::SABLE_5b};
    static const std::vector<HeroType> kLong = {HeroType::THUNDER_0d,    HeroType::MORTAR_0e, HeroType::IRON_SIGHT_0f,
                                                HeroType::RUSTBOLT_1c,   HeroType::YSOLDE_3a, HeroType::CINDER_3b,
                                                HeroType::OLD_BOOMER_4a, HeroType::GALDRA_5a};
    auto in = [&](const std::vector<HeroType>& list) { return std::find(list.begin(), list.end(), h) != list.end(); };
    // One roll from 0 to 99 picks the pair of lists. Heroes in kLong split 20, 60 and 20 percent;
    // the others split 51 and 49.
    const int32_t r = Uniform(0, 100);
    Skills a, b;
    if (in(kLong)) {
        if (r < 20) {
            a = {SUPER_ROCKET, LASER, DEADLY_BEAM, REAPER_SALIVA};
            // At level 6 the black list leaves GRAPE_SHOT and TIMER_BOMB in `a`, and GHOST_FADE
            // and SHIELD in `b`. At level 7 nothing is left in `a`, so there is no pair and the
            // caller draws from all offered skills.
            if (low6) a.insert(a.end(), {GRAPE_SHOT, TIMER_BOMB});
            b = {GHOST_FADE, METEOR_SLAM, SHIELD, INVISIBLE};
        } else if (r < 80) {
            a = {GRAPE_SHOT, SUPER_ROCKET, LASER, DEADLY_BEAM, REAPER_SALIVA, SHIELD, INVISIBLE};
            if (low6) a.push_back(TIMER_BOMB);
            b = {GHOST_FADE, CRAZY_CHARGE, METEOR_SLAM};
        } else {
            a = {SUPER_ROCKET, LASER, DEADLY_BEAM, REAPER_SALIVA, INVISIBLE, BULLET_VOLLEY, METEOR_SLAM, FLAME_THROWER};
            if (low6) a.insert(a.end(), {SHIELD, ICE_BALL});
            b = a;
        }
    } else if (in(kShort)) {
        if (r < 51) {
            a = {SHIELD, TIMER_BOMB, REAPER_SALIVA, LAZER_FAN, ROCKET_HOOK, GRAPE_SHOT, FLAME_THROWER, INVISIBLE};
            // Heroes in kShort get their extra candidate up to level 7, the others up to level 6.
            if (low7) a.push_back(ICE_BALL);
            b = {CRAZY_CHARGE, METEOR_SLAM, GHOST_FADE};
        } else {
            a = {CRAZY_CHARGE, METEOR_SLAM, GHOST_FADE};
            b = {TIMER_BOMB, REAPER_SALIVA, LASER, DEADLY_BEAM, FLAME_THROWER};
            if (low7) b.push_back(ICE_BALL);
        }
    } else if (r < 51) {
        // Heroes in neither list come here and to the branch below.
        a = {ICE_BALL, BLACK_HOLE, BULLET_VOLLEY, METEOR_SLAM, CRAZY_CHARGE, ROCKET_HOOK};
        if (low6) a.insert(a.end(), {HEALING_TURRET, BULLET_VOLLEY, LASER});
        b = {METEOR_SLAM, CRAZY_CHARGE, GHOST_FADE};
    } else {
        a = {GRAPE_SHOT, SUPER_ROCKET, LASER, DEADLY_BEAM, SHIELD};
        if (low6) a.insert(a.end(), {BULLET_VOLLEY, REAPER_SALIVA});
        b = {GHOST_FADE, CRAZY_CHARGE, METEOR_SLAM};
    }
    return GetTwoSkillInTwoDifferListWithBlackList(std::move(a), std::move(b));
}

// Takes the lists by value, so thinning them does not reach the caller's. No pair is given when
// either list runs empty.
std::optional<Skills> ApplicationBot::GetTwoSkillInTwoDifferListWithBlackList(Skills a, Skills b) {
    const Skills black = BotSkillBook::GetBlackListSkill();
    RemoveAll(a, black);
    RemoveAll(b, black);
    // Only skills this match offers can be taken.
    std::erase_if(a, [&](SkillType s) { return !Contains(skills_.selectable, s); });
    std::erase_if(b, [&](SkillType s) { return !Contains(skills_.selectable, s); });
    if (a.empty() || b.empty()) return std::nullopt;
    const SkillType first = a[static_cast<size_t>(Uniform(0, static_cast<int32_t>(a.size())))];
    // Keeps the two skills different: from {SHIELD} and {SHIELD, GHOST_FADE} the pair is SHIELD
    // and GHOST_FADE. Only one occurrence is erased, so `b` must not hold a skill twice.
    if (auto it = std::find(b.begin(), b.end(), first); it != b.end()) b.erase(it);
    if (b.empty()) return std::nullopt;
    const SkillType second = b[static_cast<size_t>(Uniform(0, static_cast<int32_t>(b.size())))];
    return Skills{first, second};
}

// Works on the first two roles of `filters` and removes them once both have candidates. A list of
// one role is first extended to two, and that addition stays even when no pair is found.
std::optional<Skills> ApplicationBot::RandomSkillWithSkillFilter(std::vector<ESkillFilter>& filters) {
    if (filters.empty()) return std::nullopt;
    if (filters.size() == 1) {
        // A lone DAMAGE is joined by the role numbered 1, 2 or 3; another lone role is joined by
        // DAMAGE.
        const ESkillFilter second =
            filters[0] == ESkillFilter::DAMAGE ? static_cast<ESkillFilter>(Uniform(1, 4)) : ESkillFilter::DAMAGE;
        filters.push_back(second);
    }
    const Skills black = BotSkillBook::GetBlackListSkill();
    // BySkillFilter keeps to the skills this match offers.
    Skills a = skills_.BySkillFilter(filters[0]);
    RemoveAll(a, black);
    if (a.empty()) return std::nullopt;
    Skills b = skills_.BySkillFilter(filters[1]);
    RemoveAll(b, black);
    if (b.empty()) return std::nullopt;
    // Both roles come down to the same single skill, so two different ones cannot be had.
    if (b.size() == 1 && a.size() == 1 && Contains(a, b[0])) return std::nullopt;
    // From here on the roles are mixed, so both skills may come from the same one.
    a.insert(a.end(), b.begin(), b.end());
    filters.erase(filters.begin(), filters.begin() + 2);
    // Two different skills: a skill listed under both roles is not taken twice.
    std::optional<Skills> two = GetTwoDifferSkillInList(a);
    if (two && (*two)[0] == (*two)[1]) {
        // `a` still holds everything, as the draw worked on a copy. From SHIELD, SHIELD and
        // GHOST_FADE a draw of SHIELD twice erases both entries, and GHOST_FADE becomes the second
        // skill.
        std::erase(a, (*two)[0]);
        if (a.empty()) return std::nullopt;
        (*two)[1] = a[static_cast<size_t>(Uniform(0, static_cast<int32_t>(a.size())))];
    }
    return two;
}

// The two picks differ by position, not by value: a list that repeats a skill can give it twice,
// which RandomSkillWithSkillFilter checks for afterwards.
std::optional<Skills> ApplicationBot::GetTwoDifferSkillInList(Skills list) {
    if (list.size() < 2) return std::nullopt;
    Skills out;
    for (int i = 0; i < 2; ++i) {
        const auto at = static_cast<size_t>(Uniform(0, static_cast<int32_t>(list.size())));
        out.push_back(list[at]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return out;
}

}  // namespace Game
