/*
 * Turns the words that describe a match into a MatchChoice, checks the choice against what is on
 * offer, and fills its gaps from the player's own data. The reading and checking functions return
 * an empty string when they accept, otherwise a sentence for the user that says what is wrong.
 * ReadMatchChoice writes its fields as it goes, so after an error the choice may be partly filled.
 * Its result is checked further by ChoiceOutsideRoster and SideOutsideMode, the latter relying on
 * the mode already being set.
 */
#include "client/match/flow/match_choice.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "client/data/player/account/application_user.h"
#include "client/data/save/hero_choices.h"
#include "platform/base/enum_names.h"
#include "sim/core/modes/mode_presets.h"
#include "sim/match/match_assembly.h"

namespace Game {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Case is ignored. With dropSuffix the part before the last underscore matches too, so both
// "redemption" and "redemption_0a" find REDEMPTION_0a. If two entries share a short name, the
// first one listed wins.
template <class E>
std::optional<E> ByName(const std::string& word, bool dropSuffix) {
    const std::string wanted = Lower(word);
    std::optional<E> found;
    for (const auto& entry : Base::EnumEntries<E>()) {
        const std::string name = Lower(std::string(entry.name));
        const auto cut = name.rfind('_');
        if (name == wanted || (dropSuffix && cut != std::string::npos && name.substr(0, cut) == wanted))
            return entry.value;
    }
    return found;
}

// The short name `ByName` takes for a value.
template <class E>
std::string ShortName(E value, bool dropSuffix) {
    std::string name = Lower(Base::EnumToString(value));
    if (const auto cut = name.rfind('_'); dropSuffix && cut != std::string::npos) name.resize(cut);
    return name;
}

// The short names of `values`, for an error that tells what would have been understood.
template <class E>
std::string Names(std::vector<E> values, bool dropSuffix) {
    // Orders by enum value, not alphabetically. The vector is a copy, so the caller's roster keeps
    // its order.
    std::ranges::sort(values);
    std::string names;
    for (E value : values) names += (names.empty() ? "" : ", ") + ShortName(value, dropSuffix);
    return names;
}

template <class E>
std::string Names(bool dropSuffix) {
    std::vector<E> all;
    for (const auto& entry : Base::EnumEntries<E>()) all.push_back(entry.value);
    return Names(all, dropSuffix);
}

}  // namespace

// An empty hero leaves choice.hero as it was, and empty skills give an empty list, but an empty
// side is an error. The roster only decides which names an error lists; a known hero outside it
// still passes here and is caught by ChoiceOutsideRoster.
std::string ReadMatchChoice(const std::string& mode, const std::string& hero, const std::string& skills,
                            const std::string& side, MatchChoice& choice, const Lockstep::MatchRoster* roster) {
    // ModeFromName reports an unknown name by throwing; its message becomes the returned text,
    // like the other errors.
    try {
        choice.mode = Lockstep::ModeFromName(mode);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    if (!hero.empty()) {
        choice.hero = ByName<Lockstep::HeroType>(hero, true);
        if (!choice.hero)
            return "\"" + hero + "\" is no hero; the heroes are " +
                   (roster ? Names(roster->heroes, true) : Names<Lockstep::HeroType>(true));
    }
    choice.skills.clear();
    // Splits at commas. For "12,7" the first word ends at 2 and the next starts at 3; no further
    // comma is found, so the size, 4, ends the second word and start becomes 5, which stops the
    // loop.
    for (size_t start = 0; start < skills.size();) {
        const size_t comma = std::min(skills.find(',', start), skills.size());
        const std::string word = skills.substr(start, comma - start);
        start = comma + 1;
        std::optional<Lockstep::SkillType> skill = ByName<Lockstep::SkillType>(word, false);
        // Names are tried first, then plain digits are taken as the skill's enum value. Whether
        // the content offers that skill is left to ChoiceOutsideRoster.
        if (!skill && !word.empty() && std::all_of(word.begin(), word.end(), ::isdigit))
            skill = static_cast<Lockstep::SkillType>(std::stoi(word));
        if (!skill)
            return "\"" + word + "\" is no skill; the skills are " +
                   (roster ? Names(roster->skills, false) : Names<Lockstep::SkillType>(false));
        choice.skills.push_back(*skill);
    }
    // Checked after the whole list is read, so an unknown skill is reported before a surplus one.
    // None or one is accepted as well.
    if (choice.skills.size() > 2) return "a hero takes two skills";
    // Unlike hero and skill names, the side must be in lower case. A number has one or two digits,
    // and whether the mode has such a team is for SideOutsideMode to say: "7" passes here in any
    // mode.
    if (side == "blue") {
        choice.side = Lockstep::TeamId::BLUE;
    } else if (side == "red") {
        choice.side = Lockstep::TeamId::RED;
    } else if (!side.empty() && side.size() < 3 && std::all_of(side.begin(), side.end(), ::isdigit)) {
        choice.side = static_cast<Lockstep::TeamId>(std::stoi(side));
    } else {
        return "the side is blue, red or a team number, not \"" + side + "\"";
    }
    return {};
}

// A hero that was not chosen and an empty skill list both pass. The hero is checked first, and
// only the first mismatch is reported.
std::string ChoiceOutsideRoster(const MatchChoice& choice, const Lockstep::MatchRoster& roster) {
    auto has = [](const auto& list, auto value) { return std::find(list.begin(), list.end(), value) != list.end(); };
    if (choice.hero && !has(roster.heroes, *choice.hero))
        return "the content has no hero \"" + ShortName(*choice.hero, true) + "\"; its heroes are " +
               Names(roster.heroes, true);
    for (Lockstep::SkillType skill : choice.skills)
        if (!has(roster.skills, skill))
            return "the content has no selectable skill \"" + ShortName(skill, false) + "\"; its skills are " +
                   Names(roster.skills, false);
    return {};
}

// The order sets the priority: a custom online match stays CUSTOM_MODE even when it carries a
// party mode, and an online party mode wins over the tutorial flag. Only when none of these
// applies does the simulation's mode decide.
GameMode PartyModeOf(const MatchChoice& choice) {
    if (choice.online && choice.online->custom) return GameMode::CUSTOM_MODE;
    if (choice.online && choice.online->partyMode) return *choice.online->partyMode;
    if (choice.tutorial) return GameMode::TUTORIAL;
    return PartyModeOf(choice.mode);
}

// Six places in teams of 3 make 2 teams, so sides 1 and 2 pass; ten places in teams of 1 allow 1
// to 10. A team size of 0 gives no teams, which avoids the division and refuses every side.
std::string SideOutsideMode(const MatchChoice& choice) {
    const Lockstep::ModeLineUp places = Lockstep::LineUpOf(choice.mode);
    const int32_t teams = places.teamSize > 0 ? places.places / places.teamSize : 0;
    const auto side = static_cast<int32_t>(choice.side);
    if (side >= 1 && side <= teams) return {};
    const std::string sides = teams == 2 ? "blue (1) and red (2)" : fmt::format("1 to {}", teams);
    return fmt::format("{} has the sides {}; side {} is not one", Lockstep::ModeName(choice.mode), sides, side);
}

// Skin 0 is accepted for any hero, even one without an entry in `offered`. For that reason the
// error lists 0 too: with 1 and 2 offered, asking for 5 names 0, 1 and 2. The list is a copy, so
// adding 0 does not change `offered`.
std::string SkinOutsideHero(Lockstep::HeroType hero, int32_t skin,
                            const std::map<Lockstep::HeroType, std::vector<int32_t>>& offered) {
    if (skin == 0) return {};
    const auto found = offered.find(hero);
    std::vector<int32_t> skins = found == offered.end() ? std::vector<int32_t>{} : found->second;
    if (std::find(skins.begin(), skins.end(), skin) != skins.end()) return {};
    if (std::find(skins.begin(), skins.end(), 0) == skins.end()) skins.insert(skins.begin(), 0);
    return fmt::format("{} has no skin {}; its skins are {}", ShortName(hero, true), skin, fmt::join(skins, ", "));
}

// What was asked for goes first, then the player's current selection, then the saved one. Only
// hero, skin and skills are written; choice.mode must be set beforehand, since it selects the
// saved skill pair. A hero the player cannot use is replaced by REDEMPTION_0a.
void TakePlayersChoice(MatchChoice& choice, const MatchChoice& asked, ApplicationUser& user,
                       const UserInGameHeroInfoManager& saved) {
    const MainPlayer& player = user.GetMainPlayer();
    const bool ownHero = user.CheckHeroCanUsing(player.heroUsing);
    const int32_t hero = ownHero ? player.heroUsing : static_cast<int32_t>(Lockstep::HeroType::REDEMPTION_0a);
    choice.hero = asked.hero;
    choice.skin = asked.skin;
    if (!asked.hero) {
        choice.hero = static_cast<Lockstep::HeroType>(hero);
        // A skin is numbered by its hero's hundreds; the one in use counts only while it is this hero's.
        const int32_t skin = player.skinUsing / 100 == hero ? player.skinUsing : saved.GetSelectingSkinByHero(hero);
        // Keeps the number within the hero: for hero 12, skin 1203 is stored as 3. If the skin in
        // use were 703, 703 / 100 is 7 and not 12, so the saved selection is used instead. An
        // asked hero with skin 0 never gets here and keeps 0.
        if (asked.skin == 0) choice.skin = static_cast<uint8_t>(skin % 100);
    }
    choice.skills = asked.skills;
    if (asked.skills.empty()) {
        // The pair in use belongs to the player's current hero, so it is taken only when that hero
        // was kept. An asked hero or the fallback gets the pair saved for it in this party mode.
        // choice.hero has a value by now on either path.
        const SkillPair skills = ownHero && !asked.hero ? SkillPair{player.skillOne, player.skillTwo}
                                                        : saved.GetSkillsByHero(static_cast<int32_t>(*choice.hero),
                                                                                PartyModeOf(choice.mode));
        choice.skills = {static_cast<Lockstep::SkillType>(skills[0]), static_cast<Lockstep::SkillType>(skills[1])};
    }
}

}  // namespace Game
