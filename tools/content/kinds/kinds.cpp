// The kinds of content file, one line each. A kind's record is declared with its field list where the
// game uses it; the build reads it from YAML by that list and writes the JSON the game reads.
#include <fmt/format.h>

#include "client/ads/ad_rules.h"
#include "client/app/screen_types.h"
#include "client/backend/gs_event.h"
#include "client/bundles/loaders/hero_skin_loader.h"
#include "client/bundles/loaders/robot_fx_loader.h"
#include "client/bundles/loaders/skill_sound_loader.h"
#include "client/bundles/view_templates.h"
#include "client/data/config/avatar_configs.h"
#include "client/data/config/level_up_flow_effect_config.h"
#include "client/data/config/lockstep_runtime_config.h"
#include "client/data/config/param_mgr.h"
#include "client/data/config/tables/table_files.h"
#include "client/data/localization/dialog_data.h"
#include "client/data/localization/text_check.h"
#include "client/data/shop/shop_config.h"
#include "client/data/shop/shop_spr.h"
#include "client/loading/loading_tip_config.h"
#include "client/match/controls/vibration.h"
#include "client/match/hud/hud_types.h"
#include "client/progression/season_reward_configs.h"
#include "client/ui_kit/sprite_configs.h"
#include "platform/engine/ui/theme.h"
#include "rules/battle_end_rewards.h"
#include "rules/league.h"
#include "rules/profile_levels.h"
#include "rules/upgrade_costs.h"
#include "tools/content/art_check.h"
#include "tools/content/kinds/asset_kind.h"
#include "tools/content/kinds/content_kind.h"
#include "tools/content/kinds/icon_kind.h"
#include "tools/content/kinds/layout_kind.h"
#include "tools/content/kinds/map_kind.h"
#include "tools/content/models/model_kind.h"
#include "tools/content/sound/sound_kinds.h"

namespace Content {

namespace {

// A record kind whose record must also pass the game's own check; each problem is a mistake of the file.
template <class T, class Check>
ContentKind CheckedRecordKind(std::string name, std::string match, Check check) {
    // Wraps the build of RecordKind. The check gets the record as read back from the JSON just
    // written, so it judges what the game will load and not the YAML, and a record that doesn't
    // survive the way there and back shows up as a mistake too.
    ContentKind kind = RecordKind<T>(std::move(name), std::move(match));
    // `read` takes its copy of the old build before the new one is assigned, so the wrapper calls
    // the plain reader and not itself.
    kind.build = [read = kind.build, check](const Source& source, std::vector<ContentError>& errors) {
        std::vector<Output> outputs = read(source, errors);
        // No outputs means that reading failed and has already added its mistakes, so there is no
        // record to check.
        if (outputs.empty()) return outputs;
        try {
            for (const std::string& problem : check(Base::ReadJson<T>(outputs.front().bytes))) {
                errors.emplace_back(SourcePlace{source.shown}, problem);
            }
        } catch (const std::exception& e) {
            // Catches what ReadJson or the check throws and makes it a mistake of the file, so one
            // bad table doesn't end the whole build. RulesKind relies on this.
            errors.emplace_back(SourcePlace{source.shown}, e.what());
        }
        // The outputs are returned even when the check has found problems; whoever calls the build
        // ignores them once there are mistakes.
        return outputs;
    };
    return kind;
}

// The game refuses a malformed rules table by throwing; the build says the same at once.
template <class T, class Make>
ContentKind RulesKind(std::string name, std::string match, Make make) {
    // `make` is called only for the exception it may throw, and what it builds is dropped. The
    // catch in CheckedRecordKind turns the exception into a mistake, so such a table reports one
    // problem at a time; returning normally gives an empty list, which means that nothing is
    // wrong.
    return CheckedRecordKind<T>(std::move(name), std::move(match), [make](const T& file) {
        make(file);
        return std::vector<std::string>{};
    });
}

// A record of view templates: checked as the game draws them, built into the record's JSON and one file a
// template in the folder of the record's own name.
template <class T, class Outputs, class Check>
ContentKind TemplateKind(std::string name, std::string match, Outputs outputs, Check check) {
    ContentKind kind = CheckedRecordKind<T>(std::move(name), std::move(match), check);
    // A second wrapper around the checked build: `read` reads and checks the record, and this
    // layer adds the template files after the record's own JSON.
    kind.build = [read = kind.build, outputs](const Source& source, std::vector<ContentError>& errors) {
        std::vector<Output> built = read(source, errors);
        if (built.empty()) return built;
        // The slash takes the place of the extension, so "models/skills.yaml" puts its templates
        // into "models/skills/".
        const std::string folder = ReplaceExtension(source.path, "/");
        // The record is read from the first output once, before the loop starts, so the vector may
        // grow and move its elements while templates are appended to it.
        for (auto& [file, bytes] : outputs(Base::ReadJson<T>(built.front().bytes)))
            built.push_back(Output{folder + file + Game::kTemplateExtension, std::move(bytes)});
        return built;
    };
    return kind;
}

// Makes one table for each field of the record, under the field's name, so a field added to the
// text file's field list reaches the text check with no change here. A field without entries still
// leaves its empty table for the check to see.
Game::TextTables AsTables(const Game::TextFile& file) {
    Game::TextTables tables;
    Base::ForEachField(file, [&](std::string_view table, const auto& keys) {
        auto& into = tables[std::string(table)];
        for (const auto& [key, text] : keys) into.emplace(key, text);
    });
    return tables;
}

// The names the game's layouts may use, as the game registers them.
const Engine::LayoutTypes& ScreenTypes() {
    // Filled on the first call and kept for the rest of the run. The names come from the same
    // functions the game calls, so a type registered there is known to the layout check without a
    // second list to maintain.
    static const Engine::LayoutTypes types = [] {
        Engine::LayoutTypes t;
        Game::AddScreenTypes(t);
        Game::AddHudTypes(t);
        return t;
    }();
    return types;
}

}  // namespace

// Lines may stand in any order, since the longest match decides which kind a path gets, but a name
// or match used twice makes Add throw as soon as the registry is built.
KindRegistry StandardKinds() {
    KindRegistry kinds;
    kinds.Add(RecordKind<Engine::Theme>("theme", "ui/theme.yaml"));
    kinds.Add(RecordKind<Game::SpriteConfigFile>("menu_sprites", "ui/sprites.yaml"));
    kinds.Add(RecordKind<Game::SpriteConfigInGamesFile>("match_sprites", "ui/match_sprites.yaml"));
    kinds.Add(RecordKind<Game::ConstParam>("interface_constants", "resources/DataConfig/Param.yaml"));
    kinds.Add(LayoutKind(ScreenTypes()));
    kinds.Add(MapKind());
    kinds.Add(AssetKind());
    kinds.Add(SoundKind());
    kinds.Add(TuneKind());
    kinds.Add(ModelKind());
    kinds.Add(RecordKind<Game::ShadowComponent>("hero_shadow", "models/heroes/hero_shadow.yaml"));
    kinds.Add(IconKind());
    // This match is a folder, so each file below it is a record of its own:
    // "models/bullets/a.yaml" becomes "models/bullets/a.json", with its templates in
    // "models/bullets/a/".
    kinds.Add(TemplateKind<Game::HeroViewFile>("hero_views", "models/bullets/", &Game::HeroViewOutputs,
                                               &Game::CheckHeroViews));
    kinds.Add(TemplateKind<Game::SkillViewFile>("skill_views", "models/skills.yaml", &Game::SkillViewOutputs,
                                                &Game::CheckSkillViews));
    // The templates go to "models/skills/weapons/", one level below those of the skill views in
    // "models/skills/". A skill template whose name began with "weapons/" would land among them.
    kinds.Add(TemplateKind<Game::WeaponViewFile>("weapon_views", "models/skills/weapons.yaml", &Game::WeaponViewOutputs,
                                                 &Game::CheckWeaponViews));
    kinds.Add(TemplateKind<Game::RobotFxFile>("robot_fx", "models/robot_fx.yaml", &Game::RobotFxOutputs,
                                              &Game::CheckRobotFx));
    kinds.Add(RecordKind<Game::SkillSoundFile>("skill_sounds", "tables/skill_sounds.yaml"));
    kinds.Add(RecordKind<Game::HeroListFile>("heroes", "tables/heroes.yaml"));
    kinds.Add(RecordKind<Game::HeroStatFile>("hero_stats", "tables/hero_stats.yaml"));
    kinds.Add(RecordKind<Game::HeroUpgradeFile>("hero_upgrades", "tables/hero_upgrades.yaml"));
    kinds.Add(RecordKind<Game::SkillStatFile>("skill_stats", "tables/skill_stats.yaml"));
    kinds.Add(RecordKind<Game::SkillUpgradeFile>("skill_upgrades", "tables/skill_upgrades.yaml"));
    kinds.Add(RecordKind<Game::SkinFile>("skins", "tables/skins.yaml"));
    kinds.Add(RecordKind<Game::GameModeFile>("game_modes", "tables/game_modes.yaml"));
    // CheckedRecordKind calls its check as a plain function of the record, so a Check that is an
    // ordinary member needs this lambda around it, while a static one, as for the cosmetics below,
    // is passed by its address.
    kinds.Add(CheckedRecordKind<Game::DataLocalConfig>("local_data", "tables/local_data.yaml",
                                                       [](const Game::DataLocalConfig& f) { return f.Check(); }));
    kinds.Add(RecordKind<Game::ShopConfig>("shop", "tables/shop.yaml"));
    kinds.Add(RecordKind<Game::ShopSpr>("shop_colors", "tables/shop_colors.yaml"));
    // FromFile is run for its exceptions alone: the same conversion the game makes at its start
    // decides whether the table is well formed.
    kinds.Add(RulesKind<Game::RuntimeConfigFile>("runtime_config", "tables/runtime_config.yaml",
                                                 [](const auto& f) { Game::LockstepRuntimeConfig::FromFile(f); }));
    kinds.Add(
        CheckedRecordKind<Game::AvatarConfigs>("cosmetics", "tables/cosmetics.yaml", &Game::AvatarConfigs::Check));
    kinds.Add(CheckedRecordKind<Game::LevelUpFlowEffectConfig>(
        "level_up_flow_effect", "tables/level_up_flow_effect.yaml",
        [](const Game::LevelUpFlowEffectConfig& f) { return f.Check(); }));
    kinds.Add(RecordKind<Game::CameraShakeFile>("camera_shakes", "tables/camera_shakes.yaml"));
    kinds.Add(RecordKind<Game::LoadingTipFile>("loading_tips", "tables/loading_tips.yaml"));
    kinds.Add(CheckedRecordKind<Game::AdsTierConfig>("ad_tiers", "tables/ad_tiers.yaml",
                                                     [](const Game::AdsTierConfig& f) { return f.Check(); }));
    kinds.Add(RecordKind<Game::GSEventConfig>("gs_event_keys", "tables/gs_event_keys.yaml"));
    kinds.Add(RecordKind<Game::GsEventData>("gs_event_types", "tables/gs_event_types.yaml"));
    kinds.Add(CheckedRecordKind<Game::SeasonTierFile>("season_tiers", "tables/season_tiers.yaml",
                                                      &Game::SeasonRewardConfigs::Check));
    // The hero and skill cost tables share one record type and one conversion. Their kinds stay
    // apart by name and path, which is all the registry compares.
    kinds.Add(RulesKind<Rules::UpgradeItemConfig>("hero_upgrade_costs", "tables/hero_upgrade_costs.yaml",
                                                  [](const auto& f) { Rules::UpgradeItemConfig::FromFile(f); }));
    kinds.Add(RulesKind<Rules::UpgradeItemConfig>("skill_upgrade_costs", "tables/skill_upgrade_costs.yaml",
                                                  [](const auto& f) { Rules::UpgradeItemConfig::FromFile(f); }));
    kinds.Add(RulesKind<Rules::ProfileLevelFile>("profile_levels", "tables/profile_levels.yaml",
                                                 [](const auto& f) { Rules::ProfileLevels::FromRows(f.levels); }));
    kinds.Add(RulesKind<Rules::ModeRewardTables>("mode_rewards", "tables/mode_rewards.yaml",
                                                 [](const auto& f) { Rules::ModeRewardTables::FromFile(f); }));
    // Two ways of reporting meet here. FromArenas throws on arenas it refuses, which ends the
    // check with that one mistake, and the number of icons is looked at only when the arenas have
    // passed.
    kinds.Add(CheckedRecordKind<Rules::LeagueFile>("arenas", "tables/arenas.yaml", [](const Rules::LeagueFile& f) {
        Rules::ArenaConfig::FromArenas(f.arenas);
        std::vector<std::string> errors;
        if (f.arenaRewardIconArr.size() != 3)
            errors.push_back(
                fmt::format("arenaRewardIconArr holds {} icons; the season rewards show three: the coin, "
                            "the gem and the card",
                            f.arenaRewardIconArr.size()));
        return errors;
    }));
    // Every key of the key tables needs a text, and no text may hide under a key nobody asks for.
    kinds.Add(CheckedRecordKind<Game::DialogEntity>(
        "dialogs", "texts/dialogs/", [](const Game::DialogEntity& file) { return Game::CheckDialogTable(file); }));
    // This folder also contains "texts/dialogs/", but a file there goes to the dialogs kind
    // because its match is longer. Each text file is checked by itself, as the set of tables that
    // AsTables makes from it.
    kinds.Add(CheckedRecordKind<Game::TextFile>(
        "texts", "texts/", [](const Game::TextFile& file) { return Game::CheckTextTables(AsTables(file)); }));
    return kinds;
}

// Starts from the same kinds, so a single file builds alike with either registry; only the check
// over the whole folder is added.
KindRegistry GameContentKinds() {
    KindRegistry kinds = StandardKinds();
    kinds.AddCheck({"art", CheckArt});
    return kinds;
}

}  // namespace Content
