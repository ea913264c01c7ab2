/*
 * Checks that the art and sound the game asks for by name exist in a content folder, and returns
 * one error for each lack found. The checker first gathers the folder's paths, then walks the
 * hero, skin, skill and cosmetics tables and the game's own enums, turning each entry into an
 * expected file name and looking it up among those paths. Nothing is decoded or rendered: apart
 * from the tables, the only text read is that of the SVG icons compared with the modes' icons.
 * Skills are gathered before sounds, because the sound pass reads the list of skill types the
 * skill pass leaves behind.
 */
#include "tools/content/art_check.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>
#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include "client/audio/audio_manager.h"
#include "client/data/config/sound_types.h"
#include "client/match/audio/match_audio.h"
#include "client/match/audio/weapon_audio.h"
#include "platform/base/enum_names.h"
#include "sim/core/frame/enums/combat_enums.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Content {

namespace {

constexpr const char* kHeroes = "tables/heroes.yaml";
constexpr const char* kSkins = "tables/skins.yaml";
constexpr const char* kSkillStats = "tables/skill_stats.yaml";
constexpr const char* kCosmetics = "tables/cosmetics.yaml";
constexpr const char* kSimHeroes = "sim/heroes.yaml";
constexpr int kSkinsPerHero = 100;  // a skin id is hero type x 100 + the skin's number

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A hero's files are its type's name without the roster suffix: VAN_GUARD_0c is van_guard.
std::string HeroFile(Lockstep::HeroType type) {
    std::string name(Base::EnumToString(type));
    // Only the part after the last underscore goes, so underscores inside the hero's name survive.
    // A name without any underscore is kept whole.
    if (const auto cut = name.rfind('_'); cut != std::string::npos) name.resize(cut);
    return Lower(name);
}

// The value of a table's number, when the game names it.
template <class E>
std::optional<E> EnumOf(int value) {
    const auto e = static_cast<E>(value);
    // A number read from a table may match no enumerator, and the -1 the callers use for a missing
    // or unreadable number goes the same way unless the enum names it. Callers must handle the
    // empty result before they build a file name from it.
    if (!Base::EnumName(e)) return std::nullopt;
    return e;
}

// Good for one run: the passes add to shared members and Run moves the errors out at the end. It
// keeps a reference to the folder, which must outlive it.
class Checker {
public:
    explicit Checker(const ContentFolder& folder) : folder_(folder) {
        for (const std::string& path : folder.Paths()) present_.insert(path);
    }

    std::vector<ContentError> Run() {
        Heroes();
        Skins();
        Skills();
        for (Lockstep::HeroRole role :
             {Lockstep::HeroRole::TANKER, Lockstep::HeroRole::ASSASIN, Lockstep::HeroRole::MARKSMAN})
            Icon("roles/" + Lower(std::string(Base::EnumToString(role))), std::nullopt, "the hero role");
        // Goes over the enumerators Boost.Describe knows at compile time, so a mode added to that
        // description is asked for an icon with no change here. The roles above are a hand-written
        // list and need a new entry for a new role.
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<Lockstep::InGameMode>>(
            [&](auto d) { Icon("modes/" + Lower(d.name), std::nullopt, "the match mode"); });
        Cosmetics();
        for (int ping = 1; ping <= kPingCount; ++ping)
            Icon(fmt::format("pings/ping_{}", ping), std::nullopt, "a ping button");
        ModesOwnPictures();
        // Has to come after Skills(), which fills skillsAsked_; run earlier, it would find that
        // map empty and report no skill without a sound.
        Sounds();
        // Errors leave in the order the passes found them, not sorted by file or line.
        return std::move(errors_);
    }

private:
    struct Table {
        std::string path;
        YAML::Node root;
    };

    // Empty when the table is absent or does not parse, and callers then skip their pass. Only
    // absence is reported here.
    std::optional<Table> Load(const char* path) {
        const std::string* text = folder_.Text(path);
        if (!text) {
            errors_.emplace_back(SourcePlace{folder_.Shown(path)}, "the art check reads this table, and it is missing");
            return std::nullopt;
        }
        try {
            return Table{path, YAML::Load(*text)};
        } catch (const YAML::Exception&) {
            return std::nullopt;  // its own kind says what is wrong with it
        }
    }

    void Lack(const std::string& table, const YAML::Node& at, const std::string& message) {
        errors_.emplace_back(SourcePlace{folder_.Shown(table), at.Mark().line + 1, at.Mark().column + 1}, message);
    }

    bool Model(const std::string& name) const {
        // Either form is enough, the table or the ready-made model.
        return present_.count("models/heroes/" + name + ".yaml") || present_.count("models/heroes/" + name + ".glb");
    }

    // An icon asked for by a table entry (`at` in `table`), or by the game itself when there is none.
    void Icon(const std::string& name, const std::optional<std::pair<std::string, YAML::Node>>& askedBy,
              const std::string& what) {
        const std::string base = "ui/icons/" + name;
        if (present_.count(base + ".svg") || present_.count(base + ".png")) return;
        const std::string message =
            fmt::format("{} has no icon: add content/{}.svg (or a ready-made .png)", what, base);
        if (askedBy) {
            Lack(askedBy->first, askedBy->second, message);
        } else {
            // With no table entry to point at, the error is placed at the .svg that would satisfy
            // it, without a line or column.
            errors_.emplace_back(SourcePlace{folder_.Shown(base + ".svg")}, message);
        }
    }

    // A mode's icon stands for the whole mode, beside the HUD's marks: it may not be one of them, or another
    // mode's, drawn again.
    void ModesOwnPictures() {
        constexpr std::string_view kModes = "ui/icons/modes/", kIcons = "ui/icons/";
        for (const std::string& mode : present_) {
            // Only .svg icons take part, since the pictures are compared as text; a mode drawn as
            // .png is passed over.
            if (mode.compare(0, kModes.size(), kModes) != 0 || !mode.ends_with(".svg")) continue;
            const std::string* picture = folder_.Text(mode);
            // Blank files are skipped, or two empty icons would count as the same picture.
            if (!picture || picture->find_first_not_of(" \t\r\n") == std::string::npos) continue;
            for (const std::string& other : present_) {
                if (other == mode || other.compare(0, kIcons.size(), kIcons) != 0 || !other.ends_with(".svg")) continue;
                const std::string* text = folder_.Text(other);
                // The match is exact to the byte, so a copy that differs by a single space counts
                // as another picture.
                if (!text || *text != *picture) continue;
                errors_.emplace_back(SourcePlace{folder_.Shown(mode)},
                                     fmt::format("this mode's icon is the same picture as content/{}: draw the mode "
                                                 "its own",
                                                 other));
                // One error for each mode is enough. When two modes share a picture, both are
                // reported, as each takes its turn in the outer loop.
                break;
            }
        }
    }

    // Every clip the match and the menus play by name, from the sound tables' values; a skill's from its type,
    // one clip or its numbered sequence. Clips are found by name in any folder of sounds/ and music/, as the
    // game's clip loader finds them. Their levels (nothing silent, nothing clipping) are the sound kinds'.
    void Sounds() {
        for (const std::string& path : present_) {
            if (!(path.starts_with("sounds/") || path.starts_with("music/"))) continue;
            if (!path.ends_with(".yaml") && !path.ends_with(".wav")) continue;
            const std::size_t slash = path.rfind('/') + 1;
            clips_.insert(path.substr(slash, path.rfind('.') - slash));
        }
        auto need = [&](const std::string& name, const std::string& what) {
            // An empty name means the value plays no clip, so nothing is asked for.
            if (name.empty() || clips_.count(name)) return;
            errors_.emplace_back(SourcePlace{folder_.Shown("sounds/" + name + ".yaml")},
                                 fmt::format("{} has no sound: add a table (or a ready-made .wav) named {} below "
                                             "content/sounds/",
                                             what, name));
        };
        // Each value of a table from 1 (0 is no sound) to its last.
        auto every = [&](auto last, const char* what) {
            // The values are taken to run without gaps up to the one passed in. A value added to
            // an enum after that one goes unchecked until the call below names the new last value.
            // The cast back to the enum's own type picks the right ClipName.
            for (int v = 1; v <= static_cast<int>(last); ++v) {
                const std::string name = Game::ClipName(static_cast<decltype(last)>(v));
                need(name, fmt::format("the {} sound {}", what, name));
            }
        };
        every(Game::GeneralSoundType::COLLECT_EXP, "general");
        every(Game::AnnouncerType::WELLCOME, "announcer");
        every(Game::HeroVoiceType::TAUNT_VOICE, "hero voice");
        every(Game::BulletSoundType::BULLET_EXPLORE_1C, "bullet");
        for (int hero = 0; hero < Lockstep::kHeroTypeCount; ++hero)
            for (int step : {0, 1}) {
                const std::string name = Game::FireClip(static_cast<Lockstep::HeroType>(hero), step);
                need(name, fmt::format("the weapon fire sound {}", name));
            }
        for (const char* name :
             {"COLLECT_NOMARD_STAR_2", "COLLECT_NOMARD_STAR_3", "RELOAD_SOUND", Game::WeaponAudio::kChargeStart,
              Game::WeaponAudio::kChargeDone, Game::WeaponAudio::kChargeLoop, Game::WeaponAudio::kChargeRelease})
            need(name, fmt::format("the match sound {}", name));
        const Game::AudioConfig menus = Game::AudioConfig::ByName();
        auto menu = [&](const auto& list) {
            for (const auto& entry : list) need(entry.audio, fmt::format("the menu sound {}", entry.audio));
        };
        menu(menus.audioConfig), menu(menus.musicConfig), menu(menus.heroesSelected), menu(menus.listMenuAnnounVoice),
            menu(menus.listLamaSounds);
        for (const Game::HeroVoice& voice : menus.heroVoiceConfig)
            need(voice.clip, fmt::format("the hero voice line {}", voice.clip));
        for (const std::string& path : present_)
            if (path.starts_with("maps/") && path.ends_with(".txt")) {
                // Cuts the 5 characters of "maps/" and the 4 of ".txt", hence the 9:
                // maps/arena.txt has 14 characters, so 5 are kept and the tune must be called
                // arena.
                const std::string map = path.substr(5, path.size() - 9);
                need(map, fmt::format("the map {}'s tune", map));
            }
        for (const auto& [type, askedBy] : skillsAsked_) {
            const std::string name(Base::EnumToString(type));
            // For a numbered sequence only the _1 clip is looked for; a missing _2 or _3 is not
            // noticed. The type's name keeps its case here, unlike the lowered names of icons and
            // models.
            if (clips_.count(name) || clips_.count(name + "_1")) continue;
            Lack(askedBy.first, askedBy.second,
                 fmt::format("the skill {} has no sound: add content/sounds/skill/{}.yaml, or {}_1, _2, _3 for one "
                             "heard while it lasts",
                             name, name, name));
        }
    }

    void Heroes() {
        const auto table = Load(kHeroes);
        if (!table) return;
        for (const YAML::Node& hero : table->root["listHeroItemConfigs"]) {
            // A hero without IsActive, or with a value that does not read as a bool, counts as
            // inactive and needs no model.
            if (!hero["IsActive"] || !hero["IsActive"].as<bool>(false) || !hero["heroType"]) continue;
            const auto type = EnumOf<Lockstep::HeroType>(hero["heroType"].as<int>(-1));
            if (!type) continue;  // the table's own kind refuses a hero it does not know
            const std::string name = HeroFile(*type);
            if (!Model(name))
                Lack(kHeroes, hero,
                     fmt::format(
                         "the active hero {} has no model: add content/models/heroes/{}.yaml (or a ready-made .glb)",
                         Base::EnumToString(*type), name));
        }
    }

    void Skins() {
        const auto table = Load(kSkins);
        if (!table) return;
        for (const YAML::Node& hero : table->root["arraySkinConfig"]) {
            for (const YAML::Node& skin : hero["arraySkinInfo"]) {
                const int id = skin["skinId"].as<int>(-1);
                // For id 203 the number is 3 and the hero type is 203 / 100 = 2, so the model
                // wanted is that hero's file name followed by _skin3. Id 200 gives number 0. A
                // missing or unreadable id becomes -1 and is dropped by the test below.
                const int number = id % kSkinsPerHero;
                if (id < 0 || number == 0) continue;  // the default skin is the hero's own model
                const auto type = EnumOf<Lockstep::HeroType>(id / kSkinsPerHero);
                if (!type) {
                    Lack(
                        kSkins, skin,
                        fmt::format("skin {} belongs to hero type {}, which the game has not", id, id / kSkinsPerHero));
                    continue;
                }
                const std::string name = fmt::format("{}_skin{}", HeroFile(*type), number);
                if (!Model(name))
                    Lack(kSkins, skin,
                         fmt::format(
                             "skin {} of {} has no model: add content/models/heroes/{}.yaml, the hero's model in "
                             "its clothes (or a ready-made .glb)",
                             id, Base::EnumToString(*type), name));
            }
        }
    }

    void Skills() {
        if (const auto table = Load(kSkillStats)) {
            for (const YAML::Node& skill : table->root["listSkills"]) {
                const auto type = EnumOf<Lockstep::SkillType>(skill["skillType"].as<int>(-1));
                if (!type) continue;
                Icon("skills/" + Lower(std::string(Base::EnumToString(*type))),
                     std::pair{std::string(kSkillStats), skill},
                     fmt::format("the skill {}", Base::EnumToString(*type)));
                // The weapon skill needs an icon but is not asked for a clip under its type's
                // name; weapon fire clips are checked by hero in Sounds().
                if (*type != Lockstep::SkillType::WEAPON_SKILL)
                    skillsAsked_.emplace(*type, std::pair{std::string(kSkillStats), skill});
            }
        }
        if (const auto table = Load(kSimHeroes)) {
            for (const YAML::Node& hero : table->root) {
                const YAML::Node fury = hero["data"]["furyInfo"]["skillType"];
                // An absent or null fury skill is passed over, as Scalar() has a name to give only
                // for a scalar node.
                if (!fury || !fury.IsScalar()) continue;
                Icon("skills/" + Lower(fury.Scalar()), std::pair{std::string(kSimHeroes), fury},
                     fmt::format("the fury {}", fury.Scalar()));
                // The icon is asked for whatever the name, the sound only when the name is a known
                // skill type. Since emplace keeps the first entry, a type already listed by the
                // skill stats table is reported there and not here.
                if (const auto type = Base::EnumFromString<Lockstep::SkillType>(fury.Scalar()))
                    skillsAsked_.emplace(*type, std::pair{std::string(kSimHeroes), fury});
            }
        }
    }

    // A picture the cosmetics table names, by its path in the bundles (ui/icons/...).
    void Picture(const YAML::Node& at, const std::string& sprite, const std::string& what) {
        constexpr std::string_view kIcons = "ui/icons/";
        if (sprite.compare(0, kIcons.size(), kIcons) != 0) {
            Lack(kCosmetics, at, fmt::format("{} is drawn from '{}', which is not below {}", what, sprite, kIcons));
            return;
        }
        // Icon() puts the prefix back, so it is cut here: ui/icons/avatars/fox is passed on as
        // avatars/fox.
        Icon(sprite.substr(kIcons.size()), std::pair{std::string(kCosmetics), at}, what);
    }

    void Cosmetics() {
        const auto table = Load(kCosmetics);
        if (!table) return;
        for (const char* atlas : {"avatarAtlas", "shipAtlas"}) {
            const YAML::Node node = table->root[atlas];
            // An atlas without a folder yields paths such as /fox, which Picture() reports as
            // lying outside the icons folder.
            const std::string folder = node["folder"].as<std::string>("");
            for (const YAML::Node& sprite : node["sprites"])
                Picture(sprite, folder + "/" + sprite.as<std::string>(""),
                        fmt::format("the {} sprite {}", atlas, sprite.as<std::string>("")));
        }
        for (const YAML::Node& emote : table->root["emoteAnimConfig"]["items"])
            Picture(emote["representSprite"], emote["representSprite"].as<std::string>(""),
                    fmt::format("the emote {}", emote["id"].as<std::string>("?")));
    }

    const ContentFolder& folder_;
    // Every path of the folder, taken once at construction. Being sorted, it makes the passes that
    // loop over it report in a stable order.
    std::set<std::string> present_;
    std::set<std::string> clips_;  // the names of every sound and tune
    // Where each skill type was first asked for, so that a missing sound can point at its table
    // line. The nodes share ownership of their parsed document, so they stay valid after the Table
    // they came from is gone.
    std::map<Lockstep::SkillType, std::pair<std::string, YAML::Node>> skillsAsked_;
    std::vector<ContentError> errors_;
};

}  // namespace

// Each call builds a fresh Checker, so nothing carries over between calls; an empty result means
// no lack was found.
std::vector<ContentError> CheckArt(const ContentFolder& folder) { return Checker(folder).Run(); }

}  // namespace Content
