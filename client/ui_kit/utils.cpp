/*
 * Turns raw game numbers into the texts and amounts the menus show, and sets a few widget and
 * animation states. Durations are first cut into days, hours, minutes and seconds, then worded
 * through the language's own patterns; a longer unit is tested before a shorter one, so the order
 * of those tests decides the wording. The conversions and grid counts are plain integer sums
 * without state. The random generator is the one thing kept between calls, shared by the list and
 * enumeration helpers of the header. Spending goes through the player's account, which reports
 * whether the debit went through.
 */
#include "client/ui_kit/utils.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "client/data/config/tables/skill_tables.h"
#include "client/data/localization/localization_mgr.h"
#include "client/data/player/account/application_user.h"
#include "client/ui_kit/sprite_configs.h"
#include "client/ui_kit/ui_util.h"
#include "platform/base/log.h"
#include "platform/base/text_format.h"
#include "platform/engine/render/clip_player.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/effects/ui_grey.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_group.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"
#include "rules/profile_items.h"
#include "sim/core/frame/assets/hero_data.h"

namespace Game {

namespace {

struct Span {
    int64_t days, hours, minutes, seconds;
};

// Each unit is the remainder within the next larger one: 93784 gives 1 day, 2 hours, 3 minutes and
// 4 seconds. A negative total counts as zero, so a countdown that has run out reads as 0 seconds.
Span Split(int64_t total) {
    if (total < 0) total = 0;
    return {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
}

std::string Words(const LocalizationMgr* texts, ELRud key, int64_t a) {
    return Base::FormatText(LocalizeRudMgr::GetWork(texts, key), a);
}
std::string Words(const LocalizationMgr* texts, ELRud key, int64_t a, int64_t b) {
    return Base::FormatText(LocalizeRudMgr::GetWork(texts, key), a, b);
}

// Points of a win by season level, level 1 first; the range check in GetSeasonPointGain must match
// its length.
constexpr std::array<int32_t, 15> kSeasonPoints = {50, 40, 32, 26, 20, 16, 13, 10, 8, 7, 5, 4, 3, 3, 2};

}  // namespace

// Seeded once, from the clock at the first call. Draws change its state without a lock, so callers
// must not draw from two threads at once.
std::mt19937& Utils::Rng() {
    static std::mt19937 rng(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return rng;
}

// Minutes are not carried into hours: 3725 gives "62:05".
std::string Utils::FloatToStringTime(int32_t seconds) { return fmt::format("{}:{:02}", seconds / 60, seconds % 60); }

std::string Utils::ToStringTime(const LocalizationMgr* texts, int64_t seconds) {
    const Span s = Split(seconds);
    // Days come first because `hours` is only the rest within a day: exactly 86400 seconds has 0
    // hours and would otherwise read as minutes and seconds.
    if (s.days > 0) return Words(texts, ELRud::TIME_DAY_HOUR_NEW, s.days, s.hours);
    if (s.hours < 1) return Words(texts, ELRud::TIME_MIN_SEC, s.minutes, s.seconds);
    return Words(texts, ELRud::TIME_HOUR_MIN, s.hours, s.minutes);
}

// The rest is dropped, not rounded: 7199 seconds reads as 1 hour.
std::string Utils::SimplifyTimeToString(const LocalizationMgr* texts, int64_t seconds) {
    const Span s = Split(seconds);
    if (s.days > 0) return Words(texts, ELRud::TIME_DAY, s.days);
    if (s.hours >= 1) return Words(texts, ELRud::TIME_HOUR, s.hours);
    if (s.minutes >= 1) return Words(texts, ELRud::TIME_MIN, s.minutes);
    return Words(texts, ELRud::TIME_SEC, s.seconds);
}

// The number is grouped with commas first, then each comma is replaced. The separator is appended
// as a text because it may take more than one byte, or be empty.
std::string Utils::FormatUnitInteger(const LocalizationMgr* texts, int64_t value) {
    std::string grouped = Base::FormatText("{0:N0}", value);
    const std::string_view separator = texts ? texts->GroupSeparator() : ",";
    if (separator == ",") return grouped;
    std::string out;
    for (char c : grouped) {
        if (c == ',')
            out.append(separator);
        else
            out.push_back(c);
    }
    return out;
}

std::string Utils::FormatUnit(float value) { return fmt::format("{:.2f}", value); }

std::string Utils::AddOrdinal(int32_t n) {
    if (n < 1) return std::to_string(n);
    const char* suffix = "th";
    const int32_t tens = n % 100;
    // Numbers ending in 11 to 13 keep "th" although their last digit is 1 to 3: 111 gives "111th",
    // but 121 gives "121st".
    if (tens < 11 || tens > 13) {
        switch (n % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(n) + suffix;
}

int32_t Utils::DateTimeToTimestamp(std::chrono::system_clock::time_point date) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
    // The range is checked on the wide count, before the cast could change the value.
    if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max()) {
        Base::Log::Error("the date {} s from 1970 is past the time stamps", seconds);
        return 0;
    }
    return static_cast<int32_t>(seconds);
}

int32_t Utils::GetSeasonPointGain(Rare heroRare, int32_t currentSeasonLevel, BattleEndResult battleResult) {
    if (currentSeasonLevel < 1 || currentSeasonLevel > 15) return -1;
    int32_t p = kSeasonPoints[static_cast<std::size_t>(currentSeasonLevel - 1)];
    // The division comes before the rarity bonus, so a lost or drawn battle still earns the bonus
    // whole. A legendary hero losing at level 1 gets 50 / 3 = 16, plus 10, so 26; at level 15 the
    // base falls to 2 / 3 = 0 and only the bonus is left.
    if (battleResult == BattleEndResult::LOSE) p /= 3;
    if (battleResult == BattleEndResult::DRAW) p /= 2;
    if (heroRare == Rare::EPIC) p += 5;
    if (heroRare == Rare::LEGENDARY) p += 10;
    return p;
}

int32_t Utils::GetRateGemToCoin(int32_t gem) { return Rules::RateGemToCoin(gem); }

int32_t Utils::ToGemChange(int32_t coin) {
    // Counts up from one gem, as the rate itself depends on the number of gems. At 16 coins a gem,
    // 32 coins need 3 gems, since 2 are worth exactly 32 and the worth must exceed the price; 0
    // coins still cost 1. The product is taken in 64 bits so that it cannot overflow for a large
    // price.
    int32_t n = 1;
    while (static_cast<int64_t>(n) * GetRateGemToCoin(n) <= coin) ++n;
    return n;
}

int32_t Utils::QuantityByArena(int32_t quantity, float bonusPerLvl, int32_t playerLevel) {
    // Worked out in double, so the quantity itself is not rounded to float: 10 with a bonus of
    // 0.25 at level 1 is 12.5 and gives 12, at level 3 it is 17.5 and gives 18.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(quantity) * bonusPerLvl * playerLevel + quantity));
}

bool Utils::PurchareInClient(ApplicationUser& user, std::string_view price, const std::string& source) {
    // Must come first: substr(1) throws on an empty text.
    if (price.empty()) return false;
    std::string_view rest = price.substr(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back()))) rest.remove_suffix(1);
    int32_t amount = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), amount);
    // The whole rest has to be one number: "# 250 " passes as 250, while "#12a", "#-5", a lone "#"
    // and an amount past 32 bits are refused before the account is touched.
    if (rest.empty() || error != std::errc() || end != rest.data() + rest.size() || amount < 0) return false;
    if (price.front() == '#') return user.EventDebitGem(amount, " purchare gem...", source);
    if (price.front() == '&') return user.EventDebitCoin(amount, " purchare coin...", source);
    return false;
}

int32_t Utils::GetTotalItemEmpty(int32_t currentItemAmount, int32_t itemPerRow, int32_t maxItem) {
    // A list exactly at `maxItem` goes on to the rounding: 20 items in rows of 6 with a maximum of
    // 20 give 24 cells.
    if (currentItemAmount < maxItem) return maxItem;
    return GetEmptyItemView(currentItemAmount, itemPerRow);
}

// Returns all the cells of the grid, filled ones included: 7 items in 3 columns give 9, and 6 give
// 6. Without a column count there is nothing to round to, and the check also keeps the division
// from zero.
int32_t Utils::GetEmptyItemView(int32_t count, int32_t column) {
    if (column <= 0) return count;
    return (count + column - 1) / column * column;
}

std::vector<const SkillConfig*> Utils::GetSkillConfigsOfHero(const SkillDataConfig& skills,
                                                             const Lockstep::HeroConfig* hero,
                                                             const std::vector<int32_t>& skillTypes) {
    // The first entry is the fury skill only when one was found, so callers cannot rely on its
    // place. Types are not compared with it: a fury type also named in `skillTypes` is listed
    // twice.
    std::vector<const SkillConfig*> out;
    const SkillConfig* fury = hero ? skills.GetConfigByType(static_cast<int32_t>(hero->furyInfo.skillType)) : nullptr;
    if (fury)
        out.push_back(fury);
    else
        Base::Log::Error("get fury bi error!");
    for (const int32_t type : skillTypes)
        if (const SkillConfig* skill = skills.GetConfigByType(type)) out.push_back(skill);
    return out;
}

void Utils::PlaySimpleAnimClip(Engine::ClipPlayer& player, std::string_view clip, float speed) {
    player.Play(clip);
    player.speed = speed;
}

void Utils::SetPauseAnimClip(Engine::ClipPlayer& player, bool pause) { player.enabled = !pause; }

void Utils::CopyToClipboard(Engine::UiCanvas& canvas, const std::string& text) { canvas.WriteClipboard(text); }

void Utils::Disable(Engine::UiButton* button, bool disable, const SpriteConfigs& sprites) {
    if (!button) return;
    Engine::Object& owner = button->Owner();
    // The group and the grey are added on first use and then stay, so later calls reuse them;
    // enabling sets the grey back to 0 instead of removing it.
    Engine::UiGroup* group = owner.Get<Engine::UiGroup>();
    if (!group) group = &owner.Add<Engine::UiGroup>();
    group->interactable = !disable;
    Engine::UiGrey* grey = owner.Get<Engine::UiGrey>();
    if (!grey) grey = &owner.Add<Engine::UiGrey>();
    grey->amount = disable ? sprites.disableMat.grey : 0.0f;
}

// Counts widgets, not objects, and also those already in the wanted state: an object with both an
// image and a text adds 2.
int32_t Utils::ToggleUIObjectStatus(Engine::Object& target, bool show) {
    int32_t count = 0;
    for (Engine::UiImage* image : target.GetAllInChildren<Engine::UiImage>(true)) {
        image->SetEnabled(show);
        ++count;
    }
    for (Engine::UiText* text : target.GetAllInChildren<Engine::UiText>(true)) {
        text->SetEnabled(show);
        ++count;
    }
    return count;
}

}  // namespace Game
