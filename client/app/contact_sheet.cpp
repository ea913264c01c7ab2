/*
 * Renders a set of PNG review sheets: heroes in their poses and casts, skills, bullets, shots,
 * icons and maps. DrawContactSheets checks the folders, fills one Sheets object through its Load
 * methods, then calls Write, which goes through the sheets in turn. For each sheet Write sets a
 * few cursor members (first_, columns_, skill_, map_ and the like) and calls Shoot. Shoot hooks a
 * world painter and a label painter to the display, runs a single frame and checks that a
 * screenshot was saved. The painters take no page argument, so the cursors must be set before
 * Shoot. Loading must come before Write, since the number of sheets follows from what was loaded.
 */
#include "client/app/contact_sheet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "client/data/localization/localization_mgr.h"
#include "client/match/view/bullets/bullet_looks.h"
#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/effects/skills/skill_entity.h"
#include "client/match/view/hero_animator.h"
#include "client/match/view/map/map_view.h"
#include "client/match/view/shot_effect.h"
#include "platform/base/enum_names.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/platform/display.h"
#include "platform/engine/render/animator.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/model_loader.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/ui_sprites.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/core/frame/assets/bullet_data.h"
#include "sim/core/frame/assets/skill_data.h"
#include "sim/match/match_assembly.h"

namespace Game {
namespace {

namespace fs = std::filesystem;
namespace P = AnimParameter;

// Loaded once in the Sheets constructor; Label and FitSize both set their text in it.
constexpr const char* kBlackFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";
// Shared by the paging in Write, the cell height in Cell and the row loops of the pose sheets, so
// these stay in step when it changes.
constexpr int kRowsPerSheet = 3;
// The fixed step at which Posed advances an animator, so a pose does not depend on how fast the
// tool runs.
constexpr float kFrame = 1.0f / 60.0f;

// Splits 0xRRGGBB into channels from 0 to 1. 0x9BD18F gives 155/255, 209/255 and 143/255, about
// 0.61, 0.82 and 0.56.
glm::vec4 Hex(unsigned rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// One loaded model. `file` is the stem used for output names and for matching skins to heroes,
// `name` is the same text made readable. The skeleton and clips in `model` feed Posed, while
// `mesh` is what gets drawn with the matrices Posed returns.
struct Hero {
    std::string file, name;
    Engine::SkinnedModel model;
    std::unique_ptr<Engine::Mesh> mesh;
};

// One column of the sheet: what the hero view would tell the animator, and how long after.
struct PoseColumn {
    // Printed above the column; it has no influence on the pose.
    const char* label;
    const char* parameter;  // a bool set true, or none
    // How long the animator runs before the pose is taken; Posed rounds it up to whole frames.
    float seconds;
    const char* cast = nullptr;  // a cast motion's bool, set with "isUseSkill"
};
// The order matters. Other sheets pick Idle, Run and Attack by the indices 0, 1 and 2, and
// PoseWorld takes the last entry to be the death pose. A new pose belongs between Attack and
// Death.
const PoseColumn kColumns[] = {
    {"Idle", nullptr, 0.8f},          {"Run", P::IS_MOVE, 0.45f},       {"Attack", P::IS_SHOOT, 0.1f},
    {"Charge", P::IS_CHARGING, 0.4f}, {"Skill", P::IS_USE_SKILL, 0.3f}, {"Victory", P::IS_VICTORY, 0.55f},
    {"Defeat", P::IS_DEFEAT, 0.6f},   {"Death", nullptr, 1.0f},
};
// Also the yardstick for camera distance in PoseWorld: a table with more columns than this one is
// seen from further away.
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));
// The casts of the kinds of skill, each at its most telling moment.
const PoseColumn kCastColumns[] = {
    {"Blast", P::IS_USE_SKILL, 0.24f, "isSkillBlast"}, {"Throw", P::IS_USE_SKILL, 0.34f, "isSkillThrow"},
    {"Guard", P::IS_USE_SKILL, 0.42f, "isSkillGuard"}, {"Vanish", P::IS_USE_SKILL, 0.3f, "isSkillVanish"},
    {"Power", P::IS_USE_SKILL, 0.42f, "isSkillPower"}, {"Summon", P::IS_USE_SKILL, 0.34f, "isSkillSummon"},
    {"Beam", P::IS_USE_SKILL, 0.3f, "isSkillBeam"},    {"Dash", P::IS_USE_SKILL, 0.26f, "isSkillDash"},
    {"Slam", P::IS_USE_SKILL, 0.34f, "isSkillSlam"},   {"Spin", P::IS_USE_SKILL, 0.2f, "isSkillSpin"},
    {"Swing", P::IS_USE_SKILL, 0.32f, "isSkillSwing"},
};

// The moments of a skill's life its sheet shows.
struct SkillMoment {
    // Names the column on a single skill's sheet, after "Ours, " or "Theirs, ".
    const char* label;
    Lockstep::StepSkill step;
    // Two clocks: time since the current step began, and time since the skill began. "Acting" is
    // 0.3 s into its step and 0.55 s into the skill, so 0.25 s went by before that step.
    float stepAge, age;
};
// AllSkillsWorld takes the entry at index 1 for its overview sheets, so "Acting" has to stay
// second.
const SkillMoment kSkillMoments[] = {
    {"Aimed", Lockstep::StepSkill::BOOT_TIME, 0.25f, 0.25f},
    {"Acting", Lockstep::StepSkill::ACTIVE_SKILL, 0.3f, 0.55f},
    {"Later", Lockstep::StepSkill::ACTIVE_SKILL, 1.1f, 1.4f},
};
constexpr float kSkillAim = 70.0f;            // every skill on the sheets is aimed a little up the screen to the right
// Twelve cells to a sheet. Write pages by this product, and AllCell and AllLast use the same two
// numbers.
constexpr int kAllColumns = 4, kAllRows = 3;  // the skills side by side on a sheet

// What a skill's sheet reads of its data: its name and its sizes.
struct SkillSheetRow {
    // The sizes below are fallbacks: they stand when the assets hold no SkillData of this type, so
    // that the skill still gets a cell.
    Lockstep::SkillType type = Lockstep::SkillType::NONE;
    std::string file, name;
    float range = 4.5f, radius = 1.8f, angleDegrees = 0.0f;
    SkillStill arena;  // an arena's markers
};

// The joint matrices of a hero after the animator has run for a while from standing.
std::vector<glm::mat4> Posed(const Hero& hero, const PoseColumn& column, bool death) {
    // A fresh animator for each call keeps poses independent of one another and of the order in
    // which cells are drawn. Skeleton and clips are borrowed from the hero, which must outlive the
    // call.
    Engine::Animator animator(hero.model.skeleton, hero.model.clips, HeroAnimatorController(hero.model.clips));
    animator.SetFloat(P::MOVE_SPEED, 1.0f);
    if (column.parameter) animator.SetBool(column.parameter, true);
    if (column.cast) animator.SetBool(column.cast, true);
    // Death is entered by naming its state, not through a parameter, which is why the Death column
    // has a null parameter and the caller passes a flag.
    if (death) animator.CrossFade(kDeathState, 0.1f);
    // Runs while the time so far is below the target, so the last step may pass it. For Blast,
    // 0.24 s takes 15 updates, which is 0.25 s of animation.
    for (float t = 0; t < column.seconds; t += kFrame) animator.Update(kFrame);
    return hero.model.skeleton.JointMatrices(animator.CurrentPose());
}

// Turns a file stem into a caption: "red_fox" becomes "Red Fox". Just the letters a to z at the
// start of a word are raised, so a word that begins with a digit or another character stays as it
// is.
std::string Title(std::string name) {
    std::replace(name.begin(), name.end(), '_', ' ');
    bool start = true;
    for (char& c : name) {
        if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Set after the letter is handled, so it speaks of the next character: true right after a
        // space.
        start = c == ' ';
    }
    return name;
}

// The icon folders in the order of the icon sheets, and what each holds.
struct IconGroup {
    // Used twice by LoadIcons: as the directory below the source folder and as part of the
    // sprite's name in the bundles. Both must carry the same name.
    const char* folder;
    const char* title;
};
// LoadIcons appends group by group, so this order decides which icon sheet a group lands on. A
// folder that is not listed here is never looked at.
const IconGroup kIconGroups[] = {{"skills", "Skills"},   {"hud", "HUD"},           {"roles", "Roles"},
                                 {"modes", "Modes"},     {"emotes", "Emotes"},     {"pings", "Pings"},
                                 {"avatars", "Avatars"}, {"ships", "Ships"},       {"cosmetics", "Cosmetics"},
                                 {"rarity", "Rarity"},   {"currency", "Currency"}, {"bars", "Bars"},
                                 {"buttons", "Buttons"}, {"titles", "Titles"}};
constexpr int kIconColumns = 8, kIconRows = 4;

// The column and row of cell `k` of a sheet's grid `columns` wide, filled row by row.
glm::vec2 GridCell(std::size_t k, std::size_t columns) {
    // Integer division gives the row and the remainder the column: with 8 columns, k = 9 lands in
    // column 1 of row 1. `columns` must not be zero.
    const std::size_t row = k / columns;
    return {static_cast<float>(k - row * columns), static_cast<float>(row)};
}

// One cell of an icon sheet. `group` holds the readable title and not the folder, and `texture` is
// a plain pointer that this struct does not own.
struct Icon {
    std::string group, name;
    const Engine::Texture* texture = nullptr;
};

// Holds the loaded content and the cursors that say what the next shot shows. The painters are
// private and run from inside Shoot, where they read those cursors.
class Sheets {
public:
    Sheets(Engine::Display& display, Engine::FrameLoop& loop) : display_(display), loop_(loop) {
        font_ = &display.Text().LoadFont(kBlackFont);
        material_.outlineWidth = 0.05f;
        material_.rim = 0.22f;
        ground_.colour = Hex(0x9BD18F);
        // No rim light on the ground and the tile, unlike the 0.22 of the heroes' material above.
        ground_.rim = 0;
        ground_.shade = {0.85f, 0.88f, 0.9f, 1};
        groundMesh_.emplace(Engine::MeshData::Plane({60, 40}));
        shots_ = std::make_unique<ShotEffects>();
        // The pedestal under a hero on the pose and close-up sheets. It is 0.3 high and gets drawn
        // 0.15 down, half its height.
        tile_.emplace(Engine::MeshData::RoundedBox({2.6f, 0.3f, 2.6f}, 0.14f, 2));
        tileMaterial_.colour = Hex(0xA9DC9C);
        tileMaterial_.rim = 0;
        tileMaterial_.outlineWidth = 0.03f;
        tileMaterial_.outlineColour = Hex(0x5E9E6A);
    }

    // Needs an existing folder, because directory_iterator throws otherwise; DrawContactSheets
    // checks that first. Returns false when no .glb file was found.
    bool Load(const fs::path& folder) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".glb") files.push_back(entry.path());
        // Directory iteration has no set order. Sorting keeps a hero on the same sheet and row
        // from run to run, and also settles which heroes stand in as casters and shooters.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            Hero hero;
            hero.file = file.stem().string();
            hero.name = Title(hero.file);
            hero.model = Engine::LoadSkinnedModel(file.string());
            // Built from the loaded mesh data while `hero` is still local; the whole struct is
            // then moved into the list.
            hero.mesh = std::make_unique<Engine::Mesh>(hero.model.mesh);
            heroes_.push_back(std::move(hero));
        }
        return !heroes_.empty();
    }

    // Every text map of the folder; a map that does not parse is told and skipped.
    bool LoadMaps(const fs::path& folder) {
        // A missing maps folder counts as success: there are simply no map sheets.
        if (!fs::is_directory(folder)) return true;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        // Sorted for the same reason as the models, so that the maps are drawn in a steady order.
        std::sort(files.begin(), files.end());
        bool ok = true;
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            try {
                // Parsing and making the view share one try block, so a failure in either leaves
                // this map out of maps_ and the loop goes on with the next file.
                Map map{file.stem().string(), Lockstep::ParseTextMap(text.str(), file.string()), nullptr};
                map.view = std::make_unique<MapView>(map.grid, MapThemeOf(map.file));
                maps_.push_back(std::move(map));
            } catch (const std::exception& e) {
                std::fprintf(stderr, "fracas: %s\n", e.what());
                // Remembered, not returned at once: the other maps still get their sheets, and the
                // failure shows in the exit code.
                ok = false;
            }
        }
        return ok;
    }

    // Every skill the simulation's assets hold, in the order of the effect rows, named as players see them.
    void LoadSkills(std::string_view assetsJson, const LocalizationMgr& texts) {
        // The roster lives only for this call, so names and sizes are copied out as strings and
        // floats and no pointer into it is kept.
        Lockstep::MatchRoster roster;
        Lockstep::LoadRoster(assetsJson, "sim/assets.json", roster);
        // Several bullet entries may share a prefab name. The first one met gives the sheet its
        // radius and later ones are passed over, so each name has a single cell.
        for (const Lockstep::BulletData* data : roster.assets.AllOf<Lockstep::BulletData>())
            if (std::none_of(bullets_.begin(), bullets_.end(),
                             [data](const BulletSheetRow& b) { return b.name == data->PrefabName; }))
                bullets_.push_back({data->PrefabName, data->ShapeConfig.CircleRadius.AsFloat()});
        for (const SkillFxRow& row : SkillFxRows()) {
            SkillSheetRow sheet;
            sheet.type = row.type;
            sheet.file = Base::EnumToString(row.type);
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values, which a plain char can hold.
            for (char& c : sheet.file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The fallback name, made from the enum's name; it stays when no localized text is
            // found below.
            sheet.name = Title(sheet.file);
            for (const Lockstep::SkillData* data : roster.assets.AllOf<Lockstep::SkillData>()) {
                // The first data entry of this type wins: the break at the end of the loop body
                // stops the search. A type without data goes on with the defaults of
                // SkillSheetRow.
                if (data->skillType != row.type) continue;
                sheet.range = data->Range.AsFloat();
                // The radius depends on the type as well as on the data, so it goes through
                // SkillAreaRadius and is not copied straight from the field.
                sheet.radius = SkillAreaRadius(row.type, data->Radius.AsFloat(), data->Range.AsFloat());
                // Just the arena kind carries markers; for other kinds the cast gives null and the
                // still keeps its default markers.
                if (const auto* arena = dynamic_cast<const Lockstep::DamageArenaSkillData*>(data)) {
                    // Whatever angles SkillStill starts with must go first, or the arena's own
                    // would be added to them.
                    sheet.arena.markerAngles.clear();
                    for (Lockstep::FP a : arena->listArenaAngle) sheet.arena.markerAngles.push_back(a.AsFloat());
                    sheet.arena.markerDistance = arena->distanceFromPlayer.AsFloat();
                    sheet.arena.markerRadius = arena->shapeConfig.CircleRadius.AsFloat();
                }
                sheet.angleDegrees = data->SkillAngle.AsFloat();
                const std::string key =
                    std::string(data->IsFurrySkill ? "FURY_SKILL_NAME_" : "SKILL_NAME_") + Base::EnumToString(row.type);
                // The text is optional. Without one for this key the name made from the enum stays
                // on the sheet.
                if (std::optional<std::string> name = texts.Text(key)) sheet.name = std::move(*name);
                break;
            }
            // Reached whether or not data was found, so there is one entry for each effect row.
            skills_.push_back(std::move(sheet));
        }
    }

    // Every icon below `folder` by its source name, as the game loads it from the bundles. An icon that is
    // in the sources but not in the bundles is told, and left out.
    bool LoadIcons(const fs::path& folder, Engine::UiSprites& sprites) {
        bool ok = true;
        for (const IconGroup& group : kIconGroups) {
            std::vector<std::string> names;
            const fs::path dir = folder / group.folder;
            // A group without a source folder is skipped and does not count as a failure.
            if (!fs::is_directory(dir)) continue;
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.path().extension() == ".svg") names.push_back(entry.path().stem().string());
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) {
                // The bundle name is built from folder and stem: the file skills/dash.svg is
                // looked up as "ui/icons/skills/dash".
                const std::string sprite = std::string("ui/icons/") + group.folder + "/" + name;
                const Engine::Texture* texture = sprites.Find(sprite);
                if (!texture) {
                    std::fprintf(stderr, "fracas: the icon %s is not in the bundles (build the content)\n",
                                 sprite.c_str());
                    // Makes the run end with an error code although the remaining icons are still
                    // collected and drawn.
                    ok = false;
                    continue;
                }
                icons_.push_back({group.title, name, texture});
            }
        }
        return ok;
    }

    // Draws the sheets one after another and returns false if any failed. Throughout, Shoot stands
    // to the left of `&& ok`: the other way round, one failure would short-circuit and skip all
    // later sheets.
    bool Write(const fs::path& out) {
        bool ok = true;
        for (std::size_t k = 0; k < skills_.size(); ++k) {
            // The cursor that SkillWorld and SkillLabels read; it has to be set before the shot.
            skill_ = k;
            ok = Shoot(out / ("skill_" + skills_[k].file + ".png"), Kind::Skill) && ok;
        }
        constexpr std::size_t skillsPerSheet = kAllColumns * kAllRows;
        for (BellongTo side : {BellongTo::PLAYER, BellongTo::ENEMY})
            for (allFirst_ = 0; allFirst_ < skills_.size(); allFirst_ += skillsPerSheet) {
                allSide_ = side;
                // The loop counter is itself the cursor, an index of a skill and not of a page.
                // With 12 skills to a sheet, 12 / 12 + 1 names the second file "_2".
                const std::string name = std::string(side == BellongTo::ENEMY ? "skills_theirs_" : "skills_ours_") +
                                         std::to_string(allFirst_ / skillsPerSheet + 1) + ".png";
                ok = Shoot(out / name, Kind::AllSkills) && ok;
            }
        constexpr std::size_t bulletsPerSheet = kBulletColumns * kBulletRows;
        // Steps by a whole sheet of 16, and the file number comes from the same division as for
        // the skills. With no bullets loaded the loop does not run.
        for (bulletFirst_ = 0; bulletFirst_ < bullets_.size(); bulletFirst_ += bulletsPerSheet)
            ok = Shoot(out / ("bullets_" + std::to_string(bulletFirst_ / bulletsPerSheet + 1) + ".png"),
                       Kind::Bullets) &&
                 ok;
        constexpr int iconsPerSheet = kIconColumns * kIconRows;
        // Division rounded up: 33 icons give (33 + 31) / 32 = 2 sheets, and none give 31 / 32 = 0.
        const int iconSheets = (static_cast<int>(icons_.size()) + iconsPerSheet - 1) / iconsPerSheet;
        for (int s = 0; s < iconSheets; ++s) {
            first_ = s * iconsPerSheet;
            ok = Shoot(out / ("icons_" + std::to_string(s + 1) + ".png"), Kind::Icons) && ok;
        }
        const int sheets = (static_cast<int>(heroes_.size()) + kRowsPerSheet - 1) / kRowsPerSheet;
        for (int s = 0; s < sheets; ++s) {
            // Two sheets are taken from the same page of heroes, changing only the column table:
            // the general poses and then the casts.
            first_ = s * kRowsPerSheet;
            columns_ = kColumns;
            ok = Shoot(out / ("heroes_" + std::to_string(s + 1) + ".png"), Kind::Poses) && ok;
            columns_ = kCastColumns;
            ok = Shoot(out / ("casts_" + std::to_string(s + 1) + ".png"), Kind::Poses) && ok;
        }
        columns_ = kColumns;
        for (std::size_t h = 0; h < heroes_.size(); ++h) {
            // Here first_ is the hero itself and not the start of a page.
            first_ = static_cast<int>(h);
            ok = Shoot(out / ("hero_" + heroes_[h].file + ".png"), Kind::CloseUp) && ok;
        }
        // Every hero twice at match size; then each skin in the front row under its hero in the back.
        lineUp_.clear();
        // A pair names the same hero for the back and the front row. Files with "_skin" in their
        // name are left out and come on the next sheet.
        for (std::size_t h = 0; h < heroes_.size(); ++h)
            if (heroes_[h].file.find("_skin") == std::string::npos) lineUp_.push_back({h, h});
        ok = Shoot(out / "match.png", Kind::Match) && ok;
        lineUp_.clear();
        for (std::size_t h = 0; h < heroes_.size(); ++h) {
            const std::string& file = heroes_[h].file;
            const auto cut = file.find("_skin");
            if (cut == std::string::npos) continue;
            // The base hero is the file whose stem equals the part before "_skin": "fox_skin_gold"
            // pairs with "fox". A skin whose base hero was not loaded gets no pair and does not
            // appear.
            for (std::size_t b = 0; b < heroes_.size(); ++b)
                if (heroes_[b].file == file.substr(0, cut)) lineUp_.push_back({b, h});
        }
        // With no skins there is nothing to compare, so the file is not made.
        if (!lineUp_.empty()) ok = Shoot(out / "match_skins.png", Kind::Match) && ok;
        for (ShotKind kind : {ShotKind::Straight, ShotKind::Spread, ShotKind::Lobbed}) {
            // Read by ShotWorld, which puts it into each of the six shots it draws.
            shotKind_ = kind;
            const char* name = kind == ShotKind::Straight ? "straight" : kind == ShotKind::Spread ? "spread" : "lobbed";
            ok = Shoot(out / (std::string("shots_") + name + ".png"), Kind::Shots) && ok;
        }
        for (std::size_t m = 0; m < maps_.size(); ++m) {
            map_ = m;
            ok = Shoot(out / ("map_" + maps_[m].file + ".png"), Kind::MapCorner) && ok;
            ok = Shoot(out / ("map_" + maps_[m].file + "_whole.png"), Kind::MapWhole) && ok;
        }
        return ok;
    }

private:
    enum class Kind { Poses, CloseUp, Match, MapCorner, MapWhole, Shots, Skill, AllSkills, Icons, Bullets };

    // Takes one sheet: connects the painters, asks for the screenshot, runs one frame and reports
    // whether it worked. The painters capture `kind` by reference, so the connections must not
    // outlive this call; being scoped, they also keep one sheet's drawing out of the next. Icon
    // sheets have no world painter.
    bool Shoot(const fs::path& path, Kind kind) {
        // Both end with this shot.
        Engine::ScopedConnection world = display_.drawWorld.Connect([&](Engine::Renderer& r) {
            if (kind == Kind::Match) MatchWorld(r);
            if (kind == Kind::Poses) PoseWorld(r);
            if (kind == Kind::CloseUp) CloseUpWorld(r);
            if (kind == Kind::MapCorner || kind == Kind::MapWhole) MapWorld(r, kind == Kind::MapWhole);
            if (kind == Kind::Shots) ShotWorld(r);
            if (kind == Kind::Skill) SkillWorld(r);
            if (kind == Kind::AllSkills) AllSkillsWorld(r);
            if (kind == Kind::Bullets) BulletsWorld(r);
        });
        Engine::ScopedConnection ui = display_.drawInterface.Connect([&](Engine::UiPainter& p) {
            if (kind == Kind::Match) MatchLabels(p);
            if (kind == Kind::Poses) PoseLabels(p);
            if (kind == Kind::CloseUp) CloseUpLabels(p);
            if (kind == Kind::MapCorner || kind == Kind::MapWhole) MapLabels(p);
            if (kind == Kind::Shots) ShotLabels(p);
            if (kind == Kind::Skill) SkillLabels(p);
            if (kind == Kind::AllSkills) AllSkillsLabels(p);
            if (kind == Kind::Bullets) BulletsLabels(p);
            if (kind == Kind::Icons) IconSheet(p);
        });
        display_.background = Hex(0x4450A8);
        // Saving is judged by the display's count of saved screenshots. The number has to be read
        // before the frame runs, and the picture has to be written within that one frame to count
        // as a success.
        const int before = display_.ScreenshotsSaved();
        display_.RequestScreenshot(path.string());
        loop_.RunFrame();
        if (display_.ScreenshotsSaved() == before) {
            std::fprintf(stderr, "fracas: could not save the contact sheet %s\n", path.string().c_str());
            return false;
        }
        std::printf("%s\n", path.string().c_str());
        return true;
    }

    // The cells below the heading, in fractions of the screen.
    static constexpr float kTop = 0.09f, kLeft = 0.0f;
    // A cell as a viewport in fractions of the screen. With 8 columns, row 1 and column 2 give x =
    // 2 × 0.125 = 0.25 and y = 0.09 + 0.91 / 3, about 0.393. The width follows the current
    // columns_.
    Engine::Viewport Cell(int row, int column) const {
        const float w = (1.0f - kLeft) / static_cast<float>(columns_.size()), h = (1.0f - kTop) / kRowsPerSheet;
        return {kLeft + column * w, kTop + row * h, w, h};
    }

    // Each cell is a small world of its own, with its own camera, tile, shadow and hero between
    // BeginWorld and EndWorld.
    void PoseWorld(Engine::Renderer& r) {
        for (int row = 0; row < kRowsPerSheet; ++row) {
            const std::size_t index = static_cast<std::size_t>(first_ + row);
            // The last sheet may have fewer heroes than rows; the rows left over stay empty.
            if (index >= heroes_.size()) break;
            const Hero& hero = heroes_[index];
            for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
                // The fallen are turned side on and looked at where they lie, across their cell.
                const bool death = columns_.data() == kColumns && c == kColumnCount - 1;
                // Narrower cells look from further, so that a hero fits its cell whole.
                const float widen = std::max(1.0f, static_cast<float>(columns_.size()) / kColumnCount);
                // The test for death compares the table as well as the index, since index 7 of the
                // cast table is an ordinary cast. With the 11 casts, widen is 11 / 8 = 1.375 and
                // the view height 3.9 × 1.375, about 5.36.
                Engine::Camera camera{.target = {death ? 0.85f : -0.1f, death ? 0.6f : 1.0f, 0},
                                      .pitchDegrees = 28,
                                      .viewHeight = 3.9f * widen};
                camera.viewport = Cell(row, c);
                r.BeginWorld(camera);
                // The fallen body lies to one side of the origin, so tile and shadow move along
                // with it, by the same 0.85 as the camera's target.
                const float under = death ? 0.85f : 0.0f;
                r.DrawMesh(*tile_, glm::translate(glm::mat4(1.0f), {under, -0.15f, 0}), tileMaterial_);
                r.DrawShadow({under, 0, 0}, death ? 1.3f : 0.95f, 0.35f);
                const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(death ? 90.0f : -40.0f), {0, 1, 0});
                r.DrawSkinned(*hero.mesh, turn, material_, Posed(hero, columns_[static_cast<std::size_t>(c)], death));
                r.EndWorld();
            }
        }
    }

    // One hero large, standing, running and firing, as a stranger would first see it.
    static constexpr int kCloseUpPoses[] = {0, 1, 2};
    void CloseUpWorld(Engine::Renderer& r) {
        // Write sets first_ to a valid hero index for this kind of sheet, so no range check is
        // made here.
        const Hero& hero = heroes_[static_cast<std::size_t>(first_)];
        for (int c = 0; c < 3; ++c) {
            Engine::Camera camera{.target = {-0.1f, 1.0f, 0}, .pitchDegrees = 26, .viewHeight = 3.0f};
            // Three equal columns. The top 12% is left out of the viewports for the hero's name.
            camera.viewport = {c / 3.0f, 0.12f, 1.0f / 3.0f, 0.88f};
            r.BeginWorld(camera);
            r.DrawMesh(*tile_, glm::translate(glm::mat4(1.0f), {0, -0.15f, 0}), tileMaterial_);
            r.DrawShadow({0, 0, 0}, 0.95f, 0.35f);
            const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(-35.0f), {0, 1, 0});
            r.DrawSkinned(*hero.mesh, turn, material_, Posed(hero, kColumns[kCloseUpPoses[c]], false));
            r.EndWorld();
        }
    }

    void CloseUpLabels(Engine::UiPainter& p) {
        const glm::vec2 canvas = p.CanvasSize();
        const Hero& hero = heroes_[static_cast<std::size_t>(first_)];
        Label(p, hero.name, 56, {canvas.x * 0.5f, 62});
        // (c + 0.5) / 3 is the middle of column c, matching the viewports of CloseUpWorld.
        for (int c = 0; c < 3; ++c)
            Label(p, kColumns[kCloseUpPoses[c]].label, 36, {canvas.x * (c + 0.5f) / 3.0f, canvas.y - 50});
    }

    // Draws text centred on a point. The layout is measured first, then drawn from its corner,
    // which lies half its size up and left of `centre`. Outline and shadow grow with the size, so
    // small and large labels look alike.
    void Label(Engine::UiPainter& p, const std::string& text, float size, glm::vec2 centre) {
        Engine::TextStyle style{.font = font_,
                                .size = size,
                                .outlineWidth = size * 0.14f,
                                .shadowOffset = {0, size * 0.1f},
                                .align = Engine::TextAlign::Centre};
        Engine::TextLayout layout = display_.Text().Layout(text, style, {});
        display_.Text().Draw(p, layout, centre - layout.size * 0.5f);
    }

    // Works out in canvas units the same grid that Cell gives in fractions. The column width
    // leaves out kLeft, which agrees with Cell as long as kLeft is zero.
    void PoseLabels(Engine::UiPainter& p) {
        const glm::vec2 canvas = p.CanvasSize();
        const float cellWidth = canvas.x / static_cast<float>(columns_.size()),
                    rowHeight = canvas.y * (1.0f - kTop) / kRowsPerSheet;
        for (std::size_t c = 0; c < columns_.size(); ++c)
            Label(p, columns_[c].label, columns_.size() > 8 ? 32 : 40,
                  {cellWidth * (static_cast<float>(c) + 0.5f), canvas.y * kTop * 0.5f});
        for (int row = 0; row < kRowsPerSheet; ++row) {
            const std::size_t index = static_cast<std::size_t>(first_ + row);
            if (index >= heroes_.size()) break;
            const float top = canvas.y * kTop + row * rowHeight;
            // The two escaped bytes are the UTF-8 form of a middle dot. The string is split after
            // them so that the text that follows cannot run into the escape.
            const std::string caption = heroes_[index].name + "  \xC2\xB7  " +
                                        std::to_string(heroes_[index].mesh->TriangleCount()) + " triangles";
            // The box spans x from 12 to 532 and is 42 high, so its middle is at x = 272 and 29
            // above the row's lower edge. The label below uses those numbers and must move with
            // the box.
            p.Box({12, top + rowHeight - 50, 520, 42},
                  {.fill = Hex(0x2B3270, 0.9f), .radius = 21, .outline = Hex(0x1B1F3B), .outlineWidth = 4});
            Label(p, caption, 26, {272, top + rowHeight - 29});
        }
    }

    // Every hero on a stretch of ground as the match camera sees it, alternately standing and running.
    Engine::Camera MatchCamera() const {
        // The shared starting point for the match, map, shot, skill and bullet sheets; several of
        // them change the target, height or viewport of their own copy.
        return Engine::Camera{.target = {0, 0.5f, 0.5f}, .pitchDegrees = 50, .viewHeight = 13};
    }

    // Spreads the columns evenly about x = 0. Five columns keep the full 3.2 apart and run from
    // -6.4 to 6.4; ten are squeezed to 20 / 10 = 2 and run from -9 to 9. The max with 1 avoids
    // dividing by zero for an empty line-up.
    float MatchX(std::size_t i) const {
        const float spacing = std::min(3.2f, 20.0f / static_cast<float>(std::max<std::size_t>(lineUp_.size(), 1)));
        return (static_cast<float>(i) - (static_cast<float>(lineUp_.size()) - 1) * 0.5f) * spacing;
    }

    void MatchWorld(Engine::Renderer& r) {
        r.BeginWorld(MatchCamera());
        r.DrawMesh(*groundMesh_, glm::mat4(1.0f), ground_);
        for (std::size_t i = 0; i < lineUp_.size(); ++i) {
            // Lane 0 is the back row and lane 1 the front, the same order as in the pairs of
            // lineUp_. On the skins sheet this puts the skin in front of its hero.
            for (int lane = 0; lane < 2; ++lane) {
                const Hero& hero = heroes_[lineUp_[i][lane]];
                const glm::vec3 at(MatchX(i), 0, lane == 0 ? 2.0f : -2.0f);
                const glm::mat4 place =
                    glm::translate(glm::mat4(1.0f), at) *
                    glm::rotate(glm::mat4(1.0f), glm::radians(lane == 0 ? -20.0f : 60.0f), {0, 1, 0});
                const PoseColumn& pose = kColumns[lane == 0 ? 0 : 1];
                // The last of the front row shows the hit flash.
                Engine::InstanceValues values;
                if (lane == 1 && i + 1 == lineUp_.size()) values.flash = 0.5f;
                r.DrawSkinned(*hero.mesh, place, material_, Posed(hero, pose, false), values);
                r.DrawShadow(at, 0.9f, 0.35f);
            }
        }
        r.EndWorld();
        // Kept for the caption, which MatchLabels draws later in the same frame. The figures are
        // therefore right only if the world is drawn before the interface.
        cost_ = r.Stats();
    }

    // A map as the match camera sees it: the blue base corner with a few heroes about (a finished corner
    // shows its ground, walls, bushes, water and border together), or the whole map from higher up.
    void MapWorld(Engine::Renderer& r, bool whole) {
        const Map& map = maps_[map_];
        const MapPoints& points = map.view->Points();
        // Without a blue base on the map, a cell near the lower left, column 5 and six rows from
        // the end, takes its place.
        const glm::vec3 focus =
            points.baseBlue ? *points.baseBlue + glm::vec3(4.0f, 0, 0) : CellWorld(map.grid, 5, map.grid.Height() - 6);
        Engine::Camera camera = MatchCamera();
        camera.target = whole ? glm::vec3(0) : focus;
        // The height follows the number of rows: a map 40 rows high is seen with 40 × 0.8 + 4 =
        // 36.
        if (whole) camera.viewHeight = static_cast<float>(map.grid.Height()) * 0.8f + 4.0f;
        r.BeginWorld(camera);
        map.view->Draw(r, 0.6f);
        // Asking for no more spots than there are heroes keeps heroes_[i] in range below. Fewer
        // spots may come back, so the loop runs over the spots.
        const std::vector<glm::vec3> spots = OpenCellsNear(map.grid, focus, std::min<std::size_t>(heroes_.size(), 4));
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const glm::vec3 at = spots[i];
            // Each hero is turned 40 degrees further than the last, at -30, 10, 50 and 90, and
            // they take turns at standing and running.
            const glm::mat4 place = glm::translate(glm::mat4(1.0f), at) *
                                    glm::rotate(glm::mat4(1.0f), glm::radians(-30.0f + 40.0f * i), {0, 1, 0});
            r.DrawSkinned(*heroes_[i].mesh, place, material_, Posed(heroes_[i], kColumns[i % 2], false));
            r.DrawShadow(at, 0.9f, 0.35f);
        }
        r.EndWorld();
        cost_ = r.Stats();
    }

    // Open ground cells around a point, a few cells apart, for heroes to stand on.
    static std::vector<glm::vec3> OpenCellsNear(const Lockstep::TextMap& map, glm::vec3 focus, std::size_t count) {
        // A cell counts as open only if it, the next cell in its row and the one in the next row
        // are all '.'. The loops leave out the outer ring, which also keeps those neighbours
        // inside the map.
        std::vector<glm::vec3> open;
        for (int row = 1; row + 1 < map.Height(); ++row)
            for (int col = 1; col + 1 < map.Width(); ++col)
                if (map.At(col, row) == '.' && map.At(col, row + 1) == '.' && map.At(col + 1, row) == '.')
                    open.push_back(CellWorld(map, col, row));
        // Nearest first, so that the greedy choice below fills up from the focus outwards.
        std::sort(open.begin(), open.end(),
                  [&](glm::vec3 a, glm::vec3 b) { return glm::length(a - focus) < glm::length(b - focus); });
        std::vector<glm::vec3> chosen;
        for (glm::vec3 p : open) {
            if (chosen.size() == count) break;
            bool apart = true;
            // A cell is taken when it is more than 2.5 from each one already chosen. On a cramped
            // map this can end with fewer than `count` cells, or with none.
            for (glm::vec3 c : chosen) apart = apart && glm::length(p - c) > 2.5f;
            if (apart) chosen.push_back(p);
        }
        return chosen;
    }

    void MapLabels(Engine::UiPainter& p) {
        // The caption joins the map's own name with the cost MapWorld stored in cost_ in this
        // frame.
        const glm::vec2 canvas = p.CanvasSize();
        const std::string cost = maps_[map_].grid.name + "  \xC2\xB7  " + std::to_string(cost_.triangles) +
                                 " triangles, " + std::to_string(cost_.drawCalls) + " draw calls";
        Label(p, cost, 28, {canvas.x * 0.5f, canvas.y - 40});
    }

    // A shot in each of its phases, ours above and the enemy's below, fired by a hero towards the right.
    static constexpr float kShotPhases[] = {0.03f, 0.2f, 0.0f};
    void ShotWorld(Engine::Renderer& r) {
        r.BeginWorld(MatchCamera());
        r.DrawMesh(*groundMesh_, glm::mat4(1.0f), ground_);
        for (int row = 0; row < 2; ++row)
            for (int phase = 0; phase < 3; ++phase) {
                // Three shots to a row with muzzles at x = -6.8, -0.6 and 5.6. Each flies 4.2 to
                // the right, so it ends 2 short of the next muzzle.
                const glm::vec3 muzzle(-6.8f + 6.2f * phase, 0, row == 0 ? 2.2f : -2.6f);
                const Shot shot{.muzzle = muzzle,
                                .target = muzzle + glm::vec3(4.2f, 0, 0),
                                .speed = 14.0f,
                                .side = row == 0 ? ShotSide::Ally : ShotSide::Enemy,
                                .kind = shotKind_};
                // The impact phase cannot be a constant, since it depends on how long the shot
                // flies. The third entry of kShotPhases is never read; flight time plus 0.08 s is
                // used in its place.
                const float seconds = phase == 2 ? ShotFlightSeconds(shot) + 0.08f : kShotPhases[phase];
                shots_->Draw(r, shot, seconds);
                if (!heroes_.empty()) {
                    // The modulo lets a single loaded hero serve for both rows.
                    const Hero& hero = heroes_[static_cast<std::size_t>(row) % heroes_.size()];
                    // The shooter stands 1.3 behind the muzzle, so that the shot starts in front
                    // of it.
                    const glm::vec3 at = muzzle - glm::vec3(1.3f, 0, 0);
                    const glm::mat4 place = glm::translate(glm::mat4(1.0f), at) *
                                            glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), {0, 1, 0});
                    r.DrawSkinned(*hero.mesh, place, material_, Posed(hero, kColumns[2], false));
                    r.DrawShadow(at, 0.9f, 0.35f);
                }
            }
        r.EndWorld();
        cost_ = r.Stats();
    }

    // Each icon large on a panel, as a skill button shows it, and beside it at the size of a HUD mark, with
    // its folder and name; the sheet's title names the folders on it.
    void IconSheet(Engine::UiPainter& p) {
        const glm::vec2 canvas = p.CanvasSize();
        const float top = 110.0f;
        const float cellW = canvas.x / kIconColumns, cellH = (canvas.y - top) / kIconRows;
        std::string title;
        for (int i = 0; i < kIconColumns * kIconRows; ++i) {
            const std::size_t index = static_cast<std::size_t>(first_ + i);
            if (index >= icons_.size()) break;
            const Icon& icon = icons_[index];
            // A group is added when its title is not yet part of the text. The search is for a
            // substring, so a group title contained in another one could be left out; none in
            // kIconGroups is at present.
            if (title.find(icon.group) == std::string::npos) title += (title.empty() ? "" : ", ") + icon.group;
            const glm::vec2 cell = GridCell(static_cast<std::size_t>(i), kIconColumns);
            const float x = cellW * cell.x;
            const float y = top + cellH * cell.y;
            p.Box({x + 12, y + 6, cellW - 24, cellH - 12},
                  {.fill = Hex(0x2B3270), .radius = 24, .outline = Hex(0x1B1F3B), .outlineWidth = 4});
            // Limited by width and by height, whichever is tighter. The 84 leaves room for the
            // margin above the picture and the name below it.
            const float big = std::min(cellW * 0.55f, cellH - 84.0f);
            p.Image({x + 30, y + 24, big, big}, *icon.texture);
            const float small = 48.0f;
            // Set against the right edge of the panel, with its lower edge level with that of the
            // large picture: 24 + big - 48 down from the cell's top.
            p.Image({x + cellW - 30 - small, y + 24 + big - small, small, small}, *icon.texture);
            Label(p, icon.name, FitSize(icon.name, 24.0f, cellW - 36.0f), {x + cellW * 0.5f, y + cellH - 36});
        }
        Label(p, "Icons: " + title, 44, {canvas.x * 0.5f, 56});
    }

    // The largest size up to `size` at which `text` fits `width`.
    float FitSize(const std::string& text, float size, float width) {
        // Measures with the same outline ratio as Label, so that the result fits what Label then
        // draws.
        Engine::TextStyle style{.font = font_, .size = size, .outlineWidth = size * 0.14f};
        const float measured = display_.Text().Layout(text, style, {}).size.x;
        // Scales in proportion: text 300 wide at size 24 in a width of 200 gives 24 × 200 / 300 =
        // 16. Text that already fits keeps its size.
        return measured > width ? size * width / measured : size;
    }

    void ShotLabels(Engine::UiPainter& p) {
        const glm::vec2 canvas = p.CanvasSize();
        // In the order of the phases in ShotWorld, one above each column.
        const char* phases[] = {"Muzzle flash", "Body and trail", "Impact"};
        for (int c = 0; c < 3; ++c) Label(p, phases[c], 40, {canvas.x * (c + 0.5f) / 3.0f, 50});
        Label(p, "Ours", 34, {90, canvas.y * 0.36f});
        Label(p, "Theirs", 34, {100, canvas.y * 0.72f});
    }

    // One skill in a cell as the match camera sees it (a little closer): its caster at the middle of the left
    // side, the effect `moment` into its life.
    void SkillCell(Engine::Renderer& r, const SkillSheetRow& row, BellongTo side, const SkillMoment& moment,
                   Engine::Viewport viewport, float viewHeight) {
        const glm::vec3 forward = GroundDirection(kSkillAim);
        // Caps how far the camera moves, not the effect itself, which still gets the full range. A
        // range of 12 counts as 7 and moves the target 2.8 along the aim; 4.5 moves it 1.8.
        const float reach = std::min(row.range, 7.0f);
        Engine::Camera camera = MatchCamera();
        camera.viewHeight = viewHeight;
        camera.target = forward * (reach * 0.4f) + glm::vec3(0, 0.5f, 0);
        camera.viewport = viewport;
        r.BeginWorld(camera);
        r.DrawMesh(*groundMesh_, glm::mat4(1.0f), ground_);
        if (!heroes_.empty()) {
            // The enemy's caster is the last hero loaded and ours the first, so that the sides
            // differ when there is more than one.
            const Hero& hero = heroes_[side == BellongTo::ENEMY ? heroes_.size() - 1 : 0];
            const glm::mat4 place = glm::rotate(glm::mat4(1.0f), glm::radians(kSkillAim), {0, 1, 0});
            // The caster in the middle of its cast.
            const CastMotion* motion = CastMotionOf(row.type);
            // A column made on the spot for Posed. A type without a cast motion of its own passes
            // null and shows the general skill pose.
            const PoseColumn cast{"", P::IS_USE_SKILL, 0.3f, motion ? motion->parameter : nullptr};
            r.DrawSkinned(*hero.mesh, place, material_, Posed(hero, cast, false));
            r.DrawShadow({0, 0, 0}, 0.9f, 0.35f);
        }
        // One entity serves all cells: it is given the whole state of this still and then drawn at
        // once. The next cell overwrites that state, so ShowStill and Draw have to stay together.
        skillView_->ShowStill({.type = row.type,
                               .side = side,
                               .step = moment.step,
                               .stepAge = moment.stepAge,
                               .age = moment.age,
                               .yawDegrees = kSkillAim,
                               .range = row.range,
                               .radius = row.radius,
                               .angleDegrees = row.angleDegrees,
                               .markerAngles = row.arena.markerAngles,
                               .markerDistance = row.arena.markerDistance,
                               .markerRadius = row.arena.markerRadius});
        skillView_->Draw(EffectPainter(*shots_, r));
        r.EndWorld();
    }

    // A skill aimed, acting and later: ours in the top row, theirs below.
    void SkillWorld(Engine::Renderer& r) {
        const SkillSheetRow& row = skills_[skill_];
        // Two rows and three columns in the area below the heading. SkillLabels repeats the same
        // fractions, so a change of layout has to be made in both.
        for (int side = 0; side < 2; ++side)
            for (int m = 0; m < 3; ++m)
                SkillCell(r, row, side == 0 ? BellongTo::PLAYER : BellongTo::ENEMY, kSkillMoments[m],
                          {m / 3.0f, kTop + side * (1.0f - kTop) / 2.0f, 1.0f / 3.0f, (1.0f - kTop) / 2.0f}, 8.5f);
    }

    void SkillLabels(Engine::UiPainter& p) {
        const glm::vec2 canvas = p.CanvasSize();
        Label(p, skills_[skill_].name, 48, {canvas.x * 0.5f, canvas.y * kTop * 0.5f});
        for (int side = 0; side < 2; ++side)
            for (int m = 0; m < 3; ++m) {
                const float top = canvas.y * (kTop + side * (1.0f - kTop) / 2.0f);
                Label(p, std::string(side == 0 ? "Ours, " : "Theirs, ") + kSkillMoments[m].label, 28,
                      {canvas.x * (m + 0.5f) / 3.0f, top + 24});
            }
    }

    // Every skill acting, named, so that any two can be told apart side by side.
    static Engine::Viewport AllCell(std::size_t k) {
        // Used by the world painter and the label painter alike, which keeps each name over its
        // skill. Cell 5 is column 1 of row 1: x = 0.25 and y about 0.393.
        const float w = 1.0f / kAllColumns, h = (1.0f - kTop) / kAllRows;
        const glm::vec2 cell = GridCell(k, kAllColumns);
        return {cell.x * w, kTop + cell.y * h, w, h};
    }
    // One past the last skill on this sheet; the min shortens the final sheet.
    std::size_t AllLast() const { return std::min(skills_.size(), allFirst_ + kAllColumns * kAllRows); }

    void AllSkillsWorld(Engine::Renderer& r) {
        // k counts through all skills while the cell counts from the start of the sheet, hence the
        // subtraction.
        for (std::size_t k = allFirst_; k < AllLast(); ++k)
            SkillCell(r, skills_[k], allSide_, kSkillMoments[1], AllCell(k - allFirst_), 8.5f);
    }

    void AllSkillsLabels(Engine::UiPainter& p) {
        const glm::vec2 canvas = p.CanvasSize();
        Label(p, allSide_ == BellongTo::ENEMY ? "Their skills, acting" : "Our skills, acting", 40,
              {canvas.x * 0.5f, canvas.y * kTop * 0.5f});
        for (std::size_t k = allFirst_; k < AllLast(); ++k) {
            const Engine::Viewport cell = AllCell(k - allFirst_);
            Label(p, skills_[k].name, 26, {canvas.x * (cell.x + cell.width * 0.5f), canvas.y * cell.y + 18});
        }
    }

    void MatchLabels(Engine::UiPainter& p) {
        const glm::vec2 canvas = p.CanvasSize();
        // The two kinds of match sheet share this painter. They are told apart by the first pair:
        // a hero paired with itself means the plain line-up, two different heroes mean skins. An
        // empty line-up counts as plain.
        const bool skins = !lineUp_.empty() && lineUp_.front()[0] != lineUp_.front()[1];
        Label(p, skins ? "Skins at match size, each in front of its hero" : "At match size", 44, {canvas.x * 0.5f, 50});
        // Each column of the line-up holds a back and a front hero, hence the times two.
        const std::string cost = std::to_string(cost_.triangles) + " triangles, " + std::to_string(cost_.drawCalls) +
                                 " draw calls for " + std::to_string(lineUp_.size() * 2) + " heroes";
        Label(p, cost, 28, {canvas.x * 0.5f, canvas.y - 40});
    }

    // Every kind of bullet in a cell at match size: ours flying above theirs, each trailed from its muzzle,
    // and on the right the impact it ends with.
    static Engine::Viewport BulletCell(std::size_t k) {
        // The bullet sheet's counterpart of AllCell, again shared by the pictures and their
        // captions.
        const float w = 1.0f / kBulletColumns, h = (1.0f - kTop) / kBulletRows;
        const glm::vec2 cell = GridCell(k, kBulletColumns);
        return {cell.x * w, kTop + cell.y * h, w, h};
    }
    // One past the last bullet on the sheet, cut short on the final one.
    std::size_t BulletLast() const { return std::min(bullets_.size(), bulletFirst_ + kBulletColumns * kBulletRows); }

    void BulletsWorld(Engine::Renderer& r) {
        for (std::size_t k = bulletFirst_; k < BulletLast(); ++k) {
            Engine::Camera camera = MatchCamera();
            camera.viewHeight = 5.5f;
            camera.target = {0.0f, 0.5f, 0.0f};
            camera.viewport = BulletCell(k - bulletFirst_);
            r.BeginWorld(camera);
            r.DrawMesh(*groundMesh_, glm::mat4(1.0f), ground_);
            // Looked up by prefab name and radius, once per bullet, and used for both sides; the
            // side is passed separately to each draw call.
            const ShotLook look = ShotLookOf(bullets_[k].name, bullets_[k].radius, 0);
            for (int row = 0; row < 2; ++row) {
                const ShotSide side = row == 0 ? ShotSide::Ally : ShotSide::Enemy;
                const float z = row == 0 ? 0.9f : -1.1f;
                std::vector<glm::vec3> trail;
                trail.reserve(6);
                // Six points from x = -3.2 to -0.95, at the height of the muzzle, which sits a
                // little to the left at -3.6. The impact is drawn apart at 2.4, so that the three
                // stages do not cover each other.
                for (int i = 0; i < 6; ++i) trail.push_back({-3.2f + 0.45f * static_cast<float>(i), 0.7f, z});
                shots_->DrawMuzzleAt(r, side, look, {-3.6f, 0.7f, z}, {1, 0, 0}, 0.03f);
                shots_->DrawBody(r, side, look, trail, false, 0.1f);
                shots_->DrawImpactAt(r, side, look, {2.4f, 0.0f, z}, 0.3f, {1, 0, 0});
            }
            r.EndWorld();
        }
    }

    void BulletsLabels(Engine::UiPainter& p) {
        const glm::vec2 canvas = p.CanvasSize();
        Label(p, "Bullets: ours above theirs, muzzle, flight and impact", 40,
              {canvas.x * 0.5f, canvas.y * kTop * 0.5f});
        for (std::size_t k = bulletFirst_; k < BulletLast(); ++k) {
            const Engine::Viewport cell = BulletCell(k - bulletFirst_);
            // Marks a bullet for which HasShotLook finds no entry, so that a gap in the looks
            // shows on the sheet.
            const std::string name = bullets_[k].name + (HasShotLook(bullets_[k].name) ? "" : " (no look)");
            Label(p, name, 24, {canvas.x * (cell.x + cell.width * 0.5f), canvas.y * cell.y + 16});
        }
    }

    struct BulletSheetRow {
        std::string name;
        // Taken from the circle radius in the simulation's data and passed to ShotLookOf.
        float radius = 0.0f;
    };
    static constexpr std::size_t kBulletColumns = 4, kBulletRows = 4;
    std::vector<BulletSheetRow> bullets_;
    std::size_t bulletFirst_ = 0;

    std::vector<SkillSheetRow> skills_;
    std::size_t skill_ = 0;
    BellongTo allSide_ = BellongTo::PLAYER;
    std::size_t allFirst_ = 0;
    Engine::Scene skillScene_;
    // Built from skillScene_, so it must be declared after it: members are initialised in the
    // order of their declaration. This is a plain pointer to a component of that scene.
    SkillEntity* skillView_ = &skillScene_.Create("Skill").Add<SkillEntity>();
    std::vector<std::array<std::size_t, 2>> lineUp_;  // of the match sheet: the hero of each column, back and front
    Engine::Display& display_;
    Engine::FrameLoop& loop_;
    const Engine::Font* font_ = nullptr;
    std::vector<Hero> heroes_;
    // A view of kColumns or kCastColumns, both of which last as long as the program. PoseWorld
    // compares its data pointer with kColumns to know which table is in use.
    std::span<const PoseColumn> columns_ = kColumns;
    std::vector<Icon> icons_;
    // The file stem names the output and picks the theme, while the grid has a name of its own for
    // the caption.
    struct Map {
        std::string file;
        Lockstep::TextMap grid;
        std::unique_ptr<MapView> view;
    };
    std::vector<Map> maps_;
    std::unique_ptr<ShotEffects> shots_;
    ShotKind shotKind_ = ShotKind::Straight;
    std::size_t map_ = 0;
    // Its meaning depends on the sheet: the first hero of a pose page, the first icon of an icon
    // page, or the one hero of a close-up.
    int first_ = 0;
    // Written by a world painter and read by the label painter of the same frame.
    Engine::FrameStats cost_;
    Engine::Material material_, ground_, tileMaterial_;
    // Optional because the meshes are made in the constructor's body; they are filled there and
    // stay filled, so the painters use them unchecked.
    std::optional<Engine::Mesh> groundMesh_, tile_;
};

}  // namespace

// Returns an exit code: 0 only if every sheet was saved and all maps and icons were read. A
// missing output or model folder, no models, or skill data that throws ends the run before
// anything is drawn.
int DrawContactSheets(Engine::Display& display, Engine::FrameLoop& loop, const std::string& modelsDir,
                      const std::string& mapsDir, const std::string& iconsDir, Engine::UiSprites& sprites,
                      const std::string& outDir, std::string_view simAssetsJson, const LocalizationMgr& texts) {
    // With an error code create_directories reports failure through it and does not throw; a
    // folder that already exists is no error.
    std::error_code error;
    fs::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "fracas: cannot make the folder %s (%s)\n", outDir.c_str(), error.message().c_str());
        return 1;
    }
    if (!fs::is_directory(modelsDir)) {
        std::fprintf(stderr, "fracas: no built hero models in %s (build the content first)\n", modelsDir.c_str());
        return 1;
    }
    Sheets sheets(display, loop);
    if (!sheets.Load(modelsDir)) {
        std::fprintf(stderr, "fracas: %s holds no hero models (.glb)\n", modelsDir.c_str());
        return 1;
    }
    // The results are kept, not acted on, so that a bad map or a missing icon does not hold back
    // the other sheets.
    const bool mapsRead = sheets.LoadMaps(mapsDir);
    const bool iconsRead = sheets.LoadIcons(iconsDir, sprites);
    try {
        sheets.LoadSkills(simAssetsJson, texts);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fracas: %s\n", e.what());
        return 1;
    }
    // Write stands first in the condition, so the sheets are drawn even when maps or icons had
    // failures; those then still turn the result into 1.
    return sheets.Write(outDir) && mapsRead && iconsRead ? 0 : 1;
}

}  // namespace Game
