// The client's shared toolbox: texts of durations and numbers, the game's fixed conversions (season points per
// battle, coins per gem, gems per ticket), a soft-currency spend from a price string, grid fill counts and
// small list operations. Prices are texts whose first character names the currency: '#' gems, '&' coins.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "client/data/player/records/reply_records.h"
#include "client/data/save/game_modes.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"

namespace Engine {
class ClipPlayer;
class Object;
class UiButton;
class UiCanvas;
}  // namespace Engine

namespace Lockstep {
class HeroConfig;
}  // namespace Lockstep

namespace Game {

class ApplicationUser;
class LocalizationMgr;
class SkillDataConfig;
class SpriteConfigs;
struct SkillConfig;

// An editor attribute of a field offering `list` as its choices; nothing reads it while the game runs.
struct PopupAttribute {
    std::vector<std::string> list;
};

struct Utils {
    // "2:05" for 125: minutes unpadded, seconds in two digits.
    static std::string FloatToStringTime(int32_t seconds);
    // Days and hours, else minutes and seconds under an hour, else hours and minutes, in the words of `texts`.
    static std::string ToStringTime(const LocalizationMgr* texts, int64_t seconds);
    // The largest unit alone: days, hours, minutes or seconds.
    static std::string SimplifyTimeToString(const LocalizationMgr* texts, int64_t seconds);
    // The value with its thousands grouped as the language of `texts` groups them; English without texts.
    static std::string FormatUnitInteger(const LocalizationMgr* texts, int64_t value);
    static std::string FormatUnit(float value);
    static std::string FormatUnitPercent(float value) { return FormatUnit(value) + "%"; }
    static std::string FormatUnitTimer(float value) { return FormatUnit(value) + "sec"; }
    static std::string AddOrdinal(int32_t n);
    // Whole seconds since 1970-01-01 00:00 UTC, cut toward zero; 0 for a date past the 32-bit seconds.
    static int32_t DateTimeToTimestamp(std::chrono::system_clock::time_point date);

    // Season points of a battle for a hero of `heroRare` at season level 1 to 15; -1 outside them.
    static int32_t GetSeasonPointGain(Rare heroRare, int32_t currentSeasonLevel, BattleEndResult battleResult);
    // The fewest gems (at least one) worth more than `coin` coins.
    static int32_t ToGemChange(int32_t coin);
    // Coins per gem when `gem` gems are changed: 16 below 100, 18 below 500, 20 below 2500, 22 from there.
    static int32_t GetRateGemToCoin(int32_t gem);
    static int32_t getRateByGem(int32_t gem) { return GetRateGemToCoin(gem); }
    static int32_t TicketToGem(int32_t ticket) { return ticket * 5; }
    // quantity × bonusPerLvl × playerLevel + quantity, to the nearest whole number (halves to even).
    static int32_t QuantityByArena(int32_t quantity, float bonusPerLvl, int32_t playerLevel);

    // Spends the price from the player's gems or coins, reported as the source's spending; false for an empty
    // or malformed price, another currency, or too little money.
    static bool PurchareInClient(ApplicationUser& user, std::string_view price, const std::string& source);

    // The hero's fury skill first (logged and left out when its settings are missing or name no configured
    // skill), then the configured ones of `skillTypes` in order; a type with no configuration is left out.
    static std::vector<const SkillConfig*> GetSkillConfigsOfHero(const SkillDataConfig& skills,
                                                                 const Lockstep::HeroConfig* hero,
                                                                 const std::vector<int32_t>& skillTypes);

    // Plays the model's clip once from its start at `speed`; throws Engine::RenderError for a clip the model
    // lacks.
    static void PlaySimpleAnimClip(Engine::ClipPlayer& player, std::string_view clip, float speed);
    // Holds the clip where it is, or lets it go on.
    static void SetPauseAnimClip(Engine::ClipPlayer& player, bool pause);
    // Puts the text on the system clipboard of the canvas's window.
    static void CopyToClipboard(Engine::UiCanvas& canvas, const std::string& text);
    // A disabled button is deaf and greyed out, lip, face and label, as the menu sprites' disabled material
    // greys; enabled again, it takes taps in its own colours. Nothing for no button.
    static void Disable(Engine::UiButton* button, bool disable, const SpriteConfigs& sprites);
    // Shows or hides every image and text on the target and below it, inactive objects' too, leaving the objects
    // themselves as they are; returns how many widgets it set.
    static int32_t ToggleUIObjectStatus(Engine::Object& target, bool show);

    // `maxItem` below it, else the amount rounded up to whole rows.
    static int32_t GetTotalItemEmpty(int32_t currentItemAmount, int32_t itemPerRow, int32_t maxItem);
    static int32_t GetEmptyItemView(int32_t count, int32_t column);

    // Appends the item: the list grows by one.
    template <class T>
    static void ArrayInsert(std::vector<T>& items, T item) {
        items.push_back(std::move(item));
    }
    // Removes the element at `index`, moving those after it down one place. A position outside the list is
    // logged and changes nothing: no other element is lost.
    template <class T>
    static void ArrayRemoveAt(std::vector<T>& items, int32_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
            Base::Log::Error("cannot remove position {} of a list of {}", index, items.size());
            return;
        }
        items.erase(items.begin() + index);
    }
    // The position of the first element that matches; -1 when none does, as 0 could not be told from a match
    // at the first position.
    template <class T, class P>
    static int32_t FindIndex(const std::vector<T>& items, P&& predicate) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (predicate(items[i])) return static_cast<int32_t>(i);
        }
        return -1;
    }
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        for (std::size_t n = items.size(); n >= 2; --n) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::swap(items[pick(Rng())], items[n - 1]);
        }
    }
    // Out-of-range positions are logged and change nothing.
    template <class T>
    static void Swap(std::vector<T>& items, std::size_t a, std::size_t b) {
        if (a < items.size() && b < items.size())
            std::swap(items[a], items[b]);
        else
            Base::Log::Error("cannot swap positions {} and {} of a list of {}", a, b, items.size());
    }
    // One of the enumeration's listed values, each as likely.
    template <class E>
    static E RandomEnumValue() {
        const auto entries = Base::EnumEntries<E>();
        std::uniform_int_distribution<std::size_t> pick(0, entries.size() - 1);
        return entries[pick(Rng())].value;
    }
    static std::mt19937& Rng();
};

// Records from {"array": [...]}, as the backend wraps a list.
struct JsonHelper {
    template <class T>
    static std::vector<T> getJsonArray(std::string_view json) {
        std::vector<T> out;
        const Base::JsonValue parsed = Base::ParseJson(json);
        if (const Base::JsonValue* array = parsed.Find("array")) Base::FromJson(*array, out);
        return out;
    }
};

}  // namespace Game
