/*
 * Turns the authored look records into the small JSON templates that a match loads by name, and
 * reports what is wrong in a record. A look is authored once for both sides, so the output
 * functions walk skins, sides and steps or variants and write one file for each combination. They
 * check nothing themselves: the check functions are a separate pass, which gathers problems as
 * text and carries on after the first, so one run lists them all. No state is kept between calls.
 */
#include "client/bundles/view_templates.h"

#include <cctype>
#include <set>

#include <fmt/format.h>

#include "platform/base/json_mapping.h"

namespace Game {
namespace {

// An exclusive bound: shades 0, 1 and 2 pass, and the message prints kShades - 1 as the highest.
constexpr int32_t kShades = 3;

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// and a plain char may be negative for a non-ASCII byte.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Only appends to `problems`, so callers can run it over many rows with one list. A single row can
// add four lines: one for each side's shade, one for size and one for trail.
void CheckBullet(const BulletLookRow& row, const std::string& where, std::vector<std::string>& problems) {
    for (const int32_t shade : {row.ours, row.theirs})
        if (shade < 0 || shade >= kShades)
            problems.push_back(
                fmt::format("{}: shade {} is none of the side's colours (0 to {})", where, shade, kShades - 1));
    // Written as a negated range so that NaN is refused too, since every comparison with NaN is
    // false. Both ends are exclusive.
    if (!(row.size > 0.2f && row.size < 4.0f))
        problems.push_back(fmt::format("{}: size {} cannot be drawn (above 0.2, below 4)", where, row.size));
    // Unlike the size, both ends are allowed here: trails of 2 and of 16 points pass.
    if (row.trail < 2 || row.trail > 16)
        problems.push_back(fmt::format("{}: a trail of {} points cannot be drawn (2 to 16)", where, row.trail));
}

// An empty core is skipped because it stands for the side's own colour; ParseCoreColour would
// refuse it for its length. The size limit is 3 here, against 4 for a bullet.
void CheckLook(const SkillTemplateRow& look, const std::string& where, std::vector<std::string>& problems) {
    for (const std::string* core : {&look.ours, &look.theirs})
        if (!core->empty() && !ParseCoreColour(*core))
            problems.push_back(fmt::format("{}: core \"{}\" is no colour (#RRGGBB)", where, *core));
    if (!(look.size > 0.2f && look.size < 3.0f))
        problems.push_back(fmt::format("{}: size {} cannot be drawn (above 0.2, below 3)", where, look.size));
    if (look.bullet) CheckBullet(*look.bullet, where + ".bullet", problems);
}

// Adds two files for a look without a bullet and four for one with it, our side's first. Each
// piece has either its effect or its bullet set, and the name's last part tells which.
void AddSkillLook(Lockstep::SkillType skill, int32_t variant, const SkillTemplateRow& look,
                  std::vector<std::pair<std::string, std::string>>& out) {
    for (const bool ally : {true, false}) {
        SkillPieceTemplate effect;
        effect.effect = SkillEffectTemplate{ally ? look.ours : look.theirs, look.size};
        out.emplace_back(SkillTemplateName(skill, variant, ally, false), Base::WriteJson(effect, true) + "\n");
        // A skill that fires nothing gets no bullet file at all, rather than an empty one.
        if (!look.bullet) continue;
        SkillPieceTemplate bullet;
        bullet.bullet = look.bullet->For(ally);
        out.emplace_back(SkillTemplateName(skill, variant, ally, true), Base::WriteJson(bullet, true) + "\n");
    }
}

}  // namespace

// `{*this}` copies just the BulletLook part of the row, and the chosen shade follows it. With ours
// = 0 and theirs = 2, For(false) keeps head, flash, burst, size and trail and gives shade 2.
BulletTemplate BulletLookRow::For(bool ally) const { return BulletTemplate{{*this}, ally ? ours : theirs}; }

std::string BulletTemplateName(int32_t set, bool ally, int32_t step) {
    return fmt::format("skin{}_{}_{}", set, ally ? "ally" : "enemy", step);
}

// The name is built from the enumerator's own spelling, lowercased, so renaming an enumerator
// renames its files and the content must be built again.
std::string SkillTemplateName(Lockstep::SkillType skill, int32_t variant, bool ally, bool bullet) {
    return fmt::format("{}_{}_{}_{}", Lower(Base::EnumToString(skill)), variant, ally ? "ally" : "enemy",
                       bullet ? "bullet" : "effect");
}

std::string WeaponTemplateName(Lockstep::HeroType hero, int32_t skin, bool ally) {
    return fmt::format("{}_{}_{}", Lower(Base::EnumToString(hero)), skin, ally ? "ally" : "enemy");
}

// Two skins and three steps give 2 x 2 x 3 = 12 files. Steps of one skin and side differ in name
// only; their JSON is the same.
std::vector<std::pair<std::string, std::string>> HeroViewOutputs(const HeroViewFile& file) {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t set = 0; set < file.skins.size(); ++set)
        for (const bool ally : {true, false})
            for (int32_t step = 0; step < file.steps; ++step)
                out.emplace_back(BulletTemplateName(static_cast<int32_t>(set), ally, step),
                                 Base::WriteJson(file.skins[set].For(ally), true) + "\n");
    return out;
}

std::vector<std::pair<std::string, std::string>> SkillViewOutputs(const SkillViewFile& file) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const SkillViewRow& row : file.skills) {
        AddSkillLook(row.skill, 0, row.look, out);
        // A variant's number is its place in the list plus one, not the hero's skin number:
        // skins[0] becomes variant 1 even if it is for skin 4. Reordering the list therefore
        // renames files.
        for (std::size_t k = 0; k < row.skins.size(); ++k)
            AddSkillLook(row.skill, static_cast<int32_t>(k) + 1, row.skins[k].look, out);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> WeaponViewOutputs(const WeaponViewFile& file) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const WeaponViewRow& row : file.weapons)
        for (std::size_t skin = 0; skin < row.skins.size(); ++skin)
            for (const bool ally : {true, false}) {
                // Wrapped as a skill piece with the effect left unset, so a weapon's file has the
                // same shape as a skill's bullet file.
                SkillPieceTemplate held;
                held.bullet = row.skins[skin].For(ally);
                out.emplace_back(WeaponTemplateName(row.hero, static_cast<int32_t>(skin), ally),
                                 Base::WriteJson(held, true) + "\n");
            }
    return out;
}

std::vector<std::string> CheckWeaponViews(const WeaponViewFile& file) {
    std::vector<std::string> problems;
    std::set<Lockstep::HeroType> heroes;
    for (std::size_t i = 0; i < file.weapons.size(); ++i) {
        const WeaponViewRow& row = file.weapons[i];
        const std::string where = fmt::format("weapons[{}] ({})", i, Base::EnumToString(row.hero));
        // A second row for a hero would produce the same file names as the first, as the name
        // holds just hero, skin and side. The row is still checked further.
        if (!heroes.insert(row.hero).second) problems.push_back(where + ": the hero is described twice");
        if (row.skins.empty()) problems.push_back(where + ": a weapon needs the look of its hero's default skin");
        for (std::size_t k = 0; k < row.skins.size(); ++k)
            CheckBullet(row.skins[k], fmt::format("{}.skins[{}]", where, k), problems);
    }
    return problems;
}

std::vector<std::string> CheckHeroViews(const HeroViewFile& file) {
    std::vector<std::string> problems;
    if (file.steps < 1 || file.steps > 8) problems.push_back(fmt::format("steps: {} is not 1 to 8", file.steps));
    if (file.skins.empty()) problems.push_back("skins: a hero needs the bullets of its default skin");
    for (std::size_t i = 0; i < file.skins.size(); ++i)
        CheckBullet(file.skins[i], fmt::format("skins[{}]", i), problems);
    return problems;
}

std::vector<std::string> CheckSkillViews(const SkillViewFile& file) {
    std::vector<std::string> problems;
    std::set<Lockstep::SkillType> skills;
    for (std::size_t i = 0; i < file.skills.size(); ++i) {
        const SkillViewRow& row = file.skills[i];
        const std::string where = fmt::format("skills[{}] ({})", i, Base::EnumToString(row.skill));
        if (!skills.insert(row.skill).second) problems.push_back(where + ": the skill is described twice");
        CheckLook(row.look, where, problems);
        // Made anew for each skill, so the same hero and skin may appear under several skills but
        // not twice under one.
        std::set<std::pair<Lockstep::HeroType, int32_t>> skins;
        for (std::size_t k = 0; k < row.skins.size(); ++k) {
            const SkillSkinRow& skin = row.skins[k];
            const std::string at = fmt::format("{}.skins[{}]", where, k);
            // Skin 0 is covered by the row's own look, which is written as variant 0.
            if (skin.skin <= 0) problems.push_back(at + ": the default skin wears the skill's own look");
            if (!skins.insert({skin.hero, skin.skin}).second) problems.push_back(at + ": that skin is named twice");
            CheckLook(skin.look, at, problems);
        }
    }
    return problems;
}

// Accepts either case of hex digit. "#FF8000" gives 255, 128 and 0, so about (1.0, 0.502, 0.0),
// with alpha fixed at 1.
std::optional<glm::vec4> ParseCoreColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    float channels[3];
    for (int c = 0; c < 3; ++c) {
        int value = 0;
        for (int d = 0; d < 2; ++d) {
            // Skips the '#', then takes two characters a channel: c = 1 reads text[3] and text[4].
            // For "80" the value goes from 0 to 8 to 8 * 16 + 0 = 128.
            const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(text[1 + c * 2 + d])));
            const int digit = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1;
            if (digit < 0) return std::nullopt;
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], 1.0f);
}

}  // namespace Game
