/*
 * Runs Content::CheckArt over a content folder held in memory, which starts complete and then
 * loses or changes single files. Each test looks at how many errors come back, which file and line
 * they point to and what they say. The tables and icons are made up here, but the names of sounds
 * and tunes are read from the real content folder on disk, so the tests need that folder to be
 * present.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/content/art_check.h"

namespace {

// A ContentFolder backed by a map from path to text. paths_ is derived from files_ and rebuilt
// after each change, so the two agree; it comes out sorted, as the map is.
class Folder : public Content::ContentFolder {
public:
    explicit Folder(std::map<std::string, std::string> files) : files_(std::move(files)) { List(); }
    // Removing a path that is not there changes nothing, so a mistyped path in a case leaves the
    // folder complete and shows up as zero errors instead of one.
    void Remove(const std::string& path) {
        files_.erase(path);
        List();
    }
    void Put(const std::string& path, std::string text) {
        files_[path] = std::move(text);
        List();
    }
    const std::vector<std::string>& Paths() const override { return paths_; }
    // A null result means there is no such file, while an empty file gives a pointer to an empty
    // string. The art check depends on that difference here, since most files in Complete() are
    // empty. The pointer holds until that file is removed or the folder is gone.
    const std::string* Text(std::string_view path) const override {
        auto it = files_.find(std::string(path));
        return it == files_.end() ? nullptr : &it->second;
    }
    std::string Shown(std::string_view path) const override { return "content/" + std::string(path); }

private:
    void List() {
        paths_.clear();
        for (const auto& [path, text] : files_) paths_.push_back(path);
    }
    std::map<std::string, std::string> files_;
    std::vector<std::string> paths_;
};

// One active hero (Viper, type 1) with a second skin, one inactive hero, one skill and Viper's fury, a
// cosmetics table of one avatar, one ship and two emotes, every icon the game asks for by itself, and the
// game's own sounds and tunes (empty: the art check looks for them by name).
Folder Complete() {
    std::map<std::string, std::string> files = {
        {"tables/heroes.yaml",
         "listHeroItemConfigs:\n- {heroType: 1, IsActive: true}\n- {heroType: 2, IsActive: false}\n"},
        {"tables/skins.yaml",
         "arraySkinConfig:\n- heroType: 1\n  arraySkinInfo:\n  - {skinId: 100}\n  - {skinId: 101}\n"},
        {"tables/skill_stats.yaml", "listSkills:\n- {id: 1, skillType: 1}\n"},
        {"sim/heroes.yaml", "- class: HeroConfig\n  data: {furyInfo: {skillType: SPREAD_SHOT}}\n"},
        {"models/heroes/viper.yaml", ""},
        {"models/heroes/viper_skin1.glb", ""},
        {"ui/icons/skills/shield.svg", ""},
        {"ui/icons/skills/spread_shot.png", ""},
        {"tables/cosmetics.yaml",
         "avatarAtlas: {folder: ui/icons/avatars, sprites: [fox]}\n"
         "shipAtlas: {folder: ui/icons/ships, sprites: [dart]}\n"
         "emoteAnimConfig:\n  items:\n"
         "  - {id: 11, representSprite: ui/icons/emotes/emote_11}\n"
         "  - {id: 12, representSprite: ui/icons/emotes/emote_12}\n"},
        {"ui/icons/avatars/fox.svg", ""},
        {"ui/icons/ships/dart.png", ""},
        {"ui/icons/emotes/emote_11.svg", ""},
        {"ui/icons/emotes/emote_12.svg", ""},
    };
    for (const char* icon : {"roles/tanker", "roles/assasin", "roles/marksman", "modes/team_collect_star", "modes/king",
                             "modes/solo_survival", "modes/dual_survival", "modes/squad_survival"})
        files[fmt::format("ui/icons/{}.svg", icon)] = "";
    // Pings are numbered from 1, so the last file is the one with kPingCount itself.
    for (int p = 1; p <= Content::kPingCount; ++p) files[fmt::format("ui/icons/pings/ping_{}.svg", p)] = "";
    // Without the variable the content folder is looked for under the working directory; if it is
    // not there, the directory iterator throws.
    const char* root = std::getenv("FRACAS_SOURCE_DIR");
    const std::filesystem::path content = std::filesystem::path(root ? root : ".") / "content";
    // Keys are made relative to the content folder and written with forward slashes, so they match
    // the paths the check asks for on every platform.
    for (const char* folder : {"sounds", "music"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(content / folder))
            if (entry.is_regular_file()) files[entry.path().lexically_relative(content).generic_string()] = "";
    return Folder(std::move(files));
}

TEST(ArtCheck, FindsEveryAskedForFileAndNamesWhoAsksForAMissingOne) {
    // The untouched folder must give no errors; otherwise the single error expected in each case
    // below could come from something else.
    EXPECT_TRUE(Content::CheckArt(Complete()).empty());
    struct Case {
        const char* removed;
        const char* file;
        int line;
        const char* says;
    };
    for (const Case& c : {
             Case{"models/heroes/viper.yaml", "content/tables/heroes.yaml", 2, "VIPER_0b has no model"},
             Case{"models/heroes/viper_skin1.glb", "content/tables/skins.yaml", 5, "skin 101 of VIPER_0b"},
             Case{"ui/icons/skills/shield.svg", "content/tables/skill_stats.yaml", 2, "the skill SHIELD"},
             Case{"ui/icons/skills/spread_shot.png", "content/sim/heroes.yaml", 2, "the fury SPREAD_SHOT"},
             Case{"ui/icons/modes/king.svg", "content/ui/icons/modes/king.svg", 0, "the match mode"},
             Case{"ui/icons/emotes/emote_12.svg", "content/tables/cosmetics.yaml", 6, "the emote 12 has no icon"},
             Case{"ui/icons/avatars/fox.svg", "content/tables/cosmetics.yaml", 1, "avatarAtlas sprite fox"},
             Case{"ui/icons/ships/dart.png", "content/tables/cosmetics.yaml", 2, "shipAtlas sprite dart"},
             Case{"ui/icons/pings/ping_3.svg", "content/ui/icons/pings/ping_3.svg", 0, "a ping"},
             Case{"tables/skins.yaml", "content/tables/skins.yaml", 0, "table, and it is missing"},
             Case{"sounds/skill/SHIELD.yaml", "content/tables/skill_stats.yaml", 2, "the skill SHIELD has no sound"},
             Case{"sounds/skill/SPREAD_SHOT.yaml", "content/sim/heroes.yaml", 2, "the skill SPREAD_SHOT has no sound"},
             Case{"sounds/general/COLLECT_HP.yaml", "content/sounds/COLLECT_HP.yaml", 0, "general sound COLLECT_HP"},
             Case{"sounds/weapon/fire_charge_loop.yaml", "content/sounds/fire_charge_loop.yaml", 0, "fire_charge_loop"},
         }) {
        // Each case starts from a fresh folder, so removals do not add up.
        Folder folder = Complete();
        folder.Remove(c.removed);
        const std::vector<Content::ContentError> errors = Content::CheckArt(folder);
        // Exactly one error: a missing file, even a whole table, must not set off further ones.
        ASSERT_EQ(errors.size(), 1u) << c.removed;
        EXPECT_EQ(errors[0].Place().file, c.file);
        EXPECT_EQ(errors[0].Place().line, c.line) << errors[0].what();
        EXPECT_NE(errors[0].Message().find(c.says), std::string::npos) << errors[0].Message();
    }
}

// A skill heard while it lasts has its sounds numbered in play order in place of one.
TEST(ArtCheck, ASkillsSoundMayBeANumberedSequence) {
    Folder folder = Complete();
    folder.Remove("sounds/skill/SHIELD.yaml");
    folder.Put("sounds/skill/SHIELD_2.yaml", "");
    // With only number 2 present the skill still counts as having no sound.
    ASSERT_EQ(Content::CheckArt(folder).size(), 1u) << "a sequence starts at 1";
    folder.Put("sounds/skill/SHIELD_1.yaml", "");
    EXPECT_TRUE(Content::CheckArt(folder).empty());
}

TEST(ArtCheck, AModeIconMayNotBeAHudMarkOrAnotherModeDrawnAgain) {
    const std::string star = "<svg viewBox=\"0 0 128 128\"><path d=\"M64 12 L80 46 Z\"/></svg>\n";
    Folder folder = Complete();
    folder.Put("ui/icons/hud/star.svg", star);
    // The same text as the HUD mark gives one error. The two circle icons below match each other
    // and are reported once each, which makes three.
    folder.Put("ui/icons/modes/team_collect_star.svg", star);
    folder.Put("ui/icons/modes/king.svg", "<svg viewBox=\"0 0 128 128\"><circle r=\"9\"/></svg>\n");
    folder.Put("ui/icons/modes/solo_survival.svg", "<svg viewBox=\"0 0 128 128\"><circle r=\"9\"/></svg>\n");
    const std::vector<Content::ContentError> errors = Content::CheckArt(folder);
    ASSERT_EQ(errors.size(), 3u);
    std::vector<std::string> said;
    said.reserve(errors.size());
    for (const auto& e : errors) said.push_back(e.Place().file + ": " + e.Message());
    // Sorted so that the test does not depend on the order in which the check reports; by path,
    // king comes before solo_survival and team_collect_star.
    std::sort(said.begin(), said.end());
    EXPECT_NE(said[0].find("modes/king.svg: this mode's icon is the same picture as content/ui/icons/modes/solo"),
              std::string::npos)
        << said[0];
    EXPECT_NE(said[1].find("modes/solo_survival.svg: "), std::string::npos) << said[1];
    EXPECT_NE(said[2].find("team_collect_star.svg: this mode's icon is the same picture as content/ui/icons/hud/star"),
              std::string::npos)
        << said[2];

    // The added text makes this file differ from the HUD mark, so its error goes and the two for
    // the matching circles remain.
    folder.Put("ui/icons/modes/team_collect_star.svg", star + "<!-- a shield over it -->\n");
    EXPECT_EQ(Content::CheckArt(folder).size(), 2u) << "a picture of its own passes";
}

}  // namespace
