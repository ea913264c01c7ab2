// The looks of the match's bullets and skill effects, as the content describes them: one file a hero
// (content/models/bullets/NAME.yaml: its weapon's bullets, one set a skin), one for the skills and furies
// (content/models/skills.yaml: each skill's effect and bullet for our side and the other, and a fury's
// variants by hero skin) and one for the weapons a weapon skill holds out before it fires
// (content/models/skills/weapons.yaml: one look a hero skin). The content build writes every template into a file of
// its own below the models bundle, named as the functions here name it, and the record itself beside them; the bullet
// and skill loaders take their path records from the records and load the templates a match needs by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/base/enum_names.h"
#include "platform/base/fields.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Game {

// What flies: a glowing orb, a long dart, a spinning star, a heavy shell with its shadow, a rocket with its
// smoke, a crescent slash, a seeker ringed by its halo, three beads in a tight knot, beads rolling round a core,
// or a flat arrowhead.
enum class ShotHead : std::uint8_t { Orb, Dart, Spinner, Shell, Rocket, Slash, Seeker, Cluster, Bunch, Chevron };
BOOST_DESCRIBE_ENUM(ShotHead, Orb, Dart, Spinner, Shell, Rocket, Slash, Seeker, Cluster, Bunch, Chevron)
// The flash at the muzzle: a star, a blast puff or a swipe.
enum class ShotFlash : std::uint8_t { Star, Puff, Swipe };
BOOST_DESCRIBE_ENUM(ShotFlash, Star, Puff, Swipe)
// Where it ends: sparks, a blast or a crossed cut.
enum class ShotBurst : std::uint8_t { Sparks, Blast, Cut };
BOOST_DESCRIBE_ENUM(ShotBurst, Sparks, Blast, Cut)

// How a bullet looks, as both its template and its authored row give it: head, flash and burst; its size over
// what its collider gives; and the points of its trail. How high a lobbed bullet flies is its data's.
struct BulletLook {
    ShotHead head = ShotHead::Orb;
    ShotFlash flash = ShotFlash::Star;
    ShotBurst burst = ShotBurst::Sparks;
    float size = 1.0f;
    int32_t trail = 6;
};
BOOST_DESCRIBE_STRUCT(BulletLook, (), (head, flash, burst, size, trail))

// One bullet's template: its look in the shade (0 to 2) of its side's colours.
struct BulletTemplate : BulletLook {
    int32_t shade = 0;
};
BOOST_DESCRIBE_STRUCT(BulletTemplate, (BulletLook), (shade))

// A skill effect's template: the colour of its white-hot middle ("#RRGGBB"; empty: the side's own) and its
// size over the skill's row.
struct SkillEffectTemplate {
    std::string core;
    float size = 1.0f;
};
BOOST_DESCRIBE_STRUCT(SkillEffectTemplate, (), (core, size))

// One file of the skill bundle: an effect or a bullet.
struct SkillPieceTemplate {
    std::optional<SkillEffectTemplate> effect;
    std::optional<BulletTemplate> bullet;
};
BOOST_DESCRIBE_STRUCT(SkillPieceTemplate, (), (effect, bullet))

// As authored: one look with a shade for each side.
struct BulletLookRow : BulletLook {
    int32_t ours = 0;
    int32_t theirs = 0;

    BulletTemplate For(bool ally) const;
};
BOOST_DESCRIBE_STRUCT(BulletLookRow, (BulletLook), (ours, theirs))

// A hero's file: how many bullet steps its weapon has, and one bullet look a skin, by skin number.
struct HeroViewFile {
    int32_t steps = 1;
    std::vector<BulletLookRow> skins;
};
BOOST_DESCRIBE_STRUCT(HeroViewFile, (), (steps, skins))

struct SkillTemplateRow {
    std::string ours;    // the effect's middle on our side
    std::string theirs;  // and on the other
    float size = 1.0f;
    std::optional<BulletLookRow> bullet;  // for a skill that fires
};
BOOST_DESCRIBE_STRUCT(SkillTemplateRow, (), (ours, theirs, size, bullet))

// A fury's own look in one hero skin.
struct SkillSkinRow {
    Lockstep::HeroType hero{};
    int32_t skin = 0;
    SkillTemplateRow look;
};
BOOST_DESCRIBE_STRUCT(SkillSkinRow, (), (hero, skin, look))

struct SkillViewRow {
    Lockstep::SkillType skill{};
    SkillTemplateRow look;            // the skill's own, variant 0
    std::vector<SkillSkinRow> skins;  // a fury's variants, 1, 2, ... in order
};
BOOST_DESCRIBE_STRUCT(SkillViewRow, (), (skill, look, skins))

struct SkillViewFile {
    std::vector<SkillViewRow> skills;
};
BOOST_DESCRIBE_STRUCT(SkillViewFile, (), (skills))

// The weapon a hero's weapon skill holds while it winds up (the blades a ring spins before it lets them go),
// one look a skin, by skin number; a skin past the list holds the hero's own.
struct WeaponViewRow {
    Lockstep::HeroType hero{};
    std::vector<BulletLookRow> skins;
};
BOOST_DESCRIBE_STRUCT(WeaponViewRow, (), (hero, skins))

struct WeaponViewFile {
    std::vector<WeaponViewRow> weapons;
};
BOOST_DESCRIBE_STRUCT(WeaponViewFile, (), (weapons))

// Where the built files lie below the models bundle.
inline constexpr const char* kBulletTemplateFolder = "models/bullets/";
inline constexpr const char* kSkillTemplateFile = "models/skills.json";
inline constexpr const char* kSkillTemplateFolder = "models/skills/";
inline constexpr const char* kTemplateExtension = ".json";
// The weapons' record, and their templates' folder below the skills folder.
inline constexpr const char* kWeaponTemplateFile = "models/skills/weapons.json";
inline constexpr const char* kWeaponTemplateBundle = "weapons/";

// "skin1_ally_0": the template of a hero's bullet set, side and step.
std::string BulletTemplateName(int32_t set, bool ally, int32_t step);
// "spread_shot_0_enemy_bullet": a skill's effect or bullet, by variant and side.
std::string SkillTemplateName(Lockstep::SkillType skill, int32_t variant, bool ally, bool bullet);

// "pale_drifter_1a_0_ally": a hero's weapon, by skin number and side.
std::string WeaponTemplateName(Lockstep::HeroType hero, int32_t skin, bool ally);
// The built files of a hero's record (below its folder) and of the skills' record (below the skills folder):
// name without extension, and the JSON. The problems of a record (a shade outside 0 to 2, a size or trail
// that cannot be drawn, a fury variant named twice) are mistakes of the file.
std::vector<std::pair<std::string, std::string>> HeroViewOutputs(const HeroViewFile& file);
std::vector<std::pair<std::string, std::string>> SkillViewOutputs(const SkillViewFile& file);
// The weapons' files (below their folder), each a piece with the bullet look it holds out.
std::vector<std::pair<std::string, std::string>> WeaponViewOutputs(const WeaponViewFile& file);
std::vector<std::string> CheckWeaponViews(const WeaponViewFile& file);
std::vector<std::string> CheckHeroViews(const HeroViewFile& file);
std::vector<std::string> CheckSkillViews(const SkillViewFile& file);

// "#RRGGBB" as a colour; nothing for anything else.
std::optional<glm::vec4> ParseCoreColour(const std::string& text);

}  // namespace Game
