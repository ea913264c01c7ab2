// The client's fixed constants: the paths the scenes are defined and loaded under, the few tuning values the
// loading screen and the match's views share, the battle rewards and match scores the game was balanced with,
// and the small enumerations the screens and the match name things by. The simulation keeps its own
// constants (Lockstep::Constant); only the skill duration kind is theirs and named here.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/base/enum_names.h"
#include "platform/engine/ui/theme.h"
#include "sim/core/frame/records/constant.h"

namespace Game {

struct Constant {
    // Scenes are built in code, not read from files; each is named by the path and extension its file would have.
    static constexpr const char* SCENE_FILE_EXTENSION = ".scene";
    static constexpr const char* SCENE_NAME_TUTORIAL = "Assets/Scenes/Tutorial.scene";
    static constexpr const char* SCENE_NAME_GAME = "Assets/Scenes/Game.scene";
    // The persistent scene of the loading screen itself; nothing loads it by name.
    static constexpr const char* SCENE_NAME_LOADING = "Assets/Scenes/Loading.scene";
    static constexpr const char* SCENE_NAME_LOGGING = "Assets/Scenes/LoginScene.scene";
    static constexpr const char* SCENE_NAME_MENU = "Assets/Scenes/MenuGame.scene";
    // What the loading screen tracks as current when none of its own loads is.
    static constexpr const char* SCENE_NAME_PRELOADING = "Assets/Scenes/PreLoading.scene";
    static constexpr const char* SCENE_NAME_REPLAY = "Assets/Scenes/ReplayGame.scene";

    // Players who have played fewer battles than this get the help with the controls in their loads and matches.
    static constexpr int32_t BATTLE_NEED_HELP = 2;
    // The stars a hero may carry in team star.
    static constexpr int32_t MAX_STAR_PLAYER = 9;
    // What one experience orb of the map gives.
    static constexpr int32_t EXP_RECEIVE_ONE = 50;
    // Opacity changes this much faster than one a second while a hero goes in or out of hiding.
    static constexpr float INVISIBLE_SPEED = 10.0f;
    // The height a skill's effect starts at when its hero's model names none.
    static constexpr float PLAYER_POSITION_Y_DEFAULT = 0.4f;
    // The follow camera's normal picture; its other sizes are reckoned against this one.
    static constexpr float SIZE_DEFAULT_CAMERA = 3.5f;
    // Seconds within which a kill continues the quick-succession count of the one before.
    static constexpr float TIME_STREAK = 6.0f;

    // Match scores and battle rewards as the game was balanced with them.
    static constexpr int32_t SCORE_GALAXY_STONE = 250;
    static constexpr int32_t SCORE_DESTROYED = 80;
    static constexpr int32_t SCORE_SURVIVAL = 200;
    static constexpr int32_t SCORE_HAVE_CARRY_STONE = 5;
    static constexpr int32_t COIN_FINISH_BATTLE_LOSE = 10;
    static constexpr int32_t COIN_FINISH_BATTLE_WIN = 30;
    static constexpr int32_t COIN_FINISH_BATTLE_DEFAULT = 15;
    static constexpr int32_t TROPHIES_FINISH_BATTLE_LOSE = -30;
    static constexpr int32_t TROPHIES_COIN_FINISH_BATTLE_WIN = 35;
    static constexpr int32_t TROPHIES_COIN_FINISH_BATTLE_DEFAULT = 0;
    static constexpr int32_t DEFAULT_EXP_HAS = 100;
    static constexpr int32_t WIN_BATTLE_BOOSTER = 30;

    static constexpr Engine::ThemeColor COLOR_WHITE_FOR_HIDE{255, 255, 255, 0};
    static constexpr Engine::ThemeColor COLOR_WHITE_FOR_SHOW{255, 255, 255, 255};
    static constexpr float SPEED_SMOOTH_ROTATION_DEFAUT = 400.0f;
    static constexpr float SPEED_SMOOTH_ROTATION_SKILL = 50.0f;
    static constexpr const char* DEBUG_COLOR_BLUE = "<color=Blue>[Debug]</color>";
    static constexpr const char* DEBUG_COLOR_RED = "<color=Red>[Debug]</color>";
    static constexpr const char* Killpocalyspe = " is <color=lime>Killpocalyspe</color>";
    static constexpr const char* Killionaire = " is <color=lime>Killionaire</color>";
    static constexpr float TIME_DESTROY_NOTI_STREAK = 3.0f;
    static constexpr float MAX_CAMERA_POSITION_X = 4.5f;
    static constexpr float MAX_CAMERA_POSITION_Z = 1.0f;
    static constexpr float SIZE_SCALE_CAMERA_Z = 6.5f;
    static constexpr float INSIDE_MAP_POSITION_X = 8.0f;
    static constexpr float INSIDE_MAP_POSITION_Z = 4.0f;
    static constexpr float PERCENT_TAKE_EXP_MINE_KILL = 0.5f;
    static constexpr float PERCENT_TAKE_EXP_OTHER_TAKE = 0.3f;
    static constexpr float MIN_RANGE_SKILL = 0.5f;
    static constexpr float PERCENT_RECORD_HP_WHEN_LEVEL_UP = 0.25f;
    static constexpr float HP_IS_DANGER = 300.0f;
    static constexpr float TIME_PLAY_ANIMATION_SPECIAL = 3.0f;
    static constexpr glm::vec3 CENTER_POINT_MAP{0.0f, 0.0f, 0.0f};
    // Bots' thinking rhythm and how far they look around, in seconds and metres.
    static constexpr float TIME_TO_DO_SHORT_ACTION_BOT = 0.2f;
    static constexpr float TIME_TO_DO_LONG_ACTION_BOT = 1.0f;
    static constexpr float TIME_TO_CHECK_ENEMY_AROUND = 0.2f;
    static constexpr float RADIUS_CHECK_ENEMY_AROUND_ITEM = 3.0f;
    static constexpr float RADIUS_CHECK_ENEMY_AROUND_PLAYER = 3.0f;
    static constexpr float EFFECTIVE_ARMOR = 1000.0f;
    // The placements of the video adverts.
    static constexpr const char* AD_PLACEMENT_VIDEO = "video";
    static constexpr const char* AD_PLACEMENT_REWARDED_VIDEO = "rewardedVideo";

    enum class UPGRADE_TYPE : int32_t { SPEED_UP = 0, ATTACK_SPEED = 1, ARMOR = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(UPGRADE_TYPE, SPEED_UP, ATTACK_SPEED, ARMOR)
    // The markers of the minimap.
    enum class MapMakerType : int32_t {
        RUNE = 0,
        MINE_PLAYER = 1,
        OTHER_PLAYER = 2,
        ROBO_STONE = 3,
        NONE = 4,
        STONE = 5,
        HP = 6,
        BEACON_MAIN = 7,
        BEACON_CHILD = 8,
        MAIN_HOME = 9,
        STAR = 10,
        SUPER_STAR = 11
    };
    BOOST_DESCRIBE_NESTED_ENUM(MapMakerType, RUNE, MINE_PLAYER, OTHER_PLAYER, ROBO_STONE, NONE, STONE, HP, BEACON_MAIN,
                               BEACON_CHILD, MAIN_HOME, STAR, SUPER_STAR)
    // How a mode scores its players: each for itself, by team, or by goals.
    enum class ScoreByType : int32_t { SCORE_SOLO_TYPE = 0, SCORE_TEAM_TYPE = 1, SCORE_FOOTBALL_TYPE = 2, NONE = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(ScoreByType, SCORE_SOLO_TYPE, SCORE_TEAM_TYPE, SCORE_FOOTBALL_TYPE, NONE)
    enum class SkillTypeControl : int32_t { POINTER = 0, JOY_STICK = 1 };
    BOOST_DESCRIBE_NESTED_ENUM(SkillTypeControl, POINTER, JOY_STICK)
    using SkillDuration = Lockstep::Constant::SkillDuration;
    // How a skill's button casts it: at once around the hero, or at an aim or a target (a tap without either
    // casts nothing).
    enum class SkillActiveType : int32_t { ACTIVE_NOW = 0, ACTIVE_PICK_DOWN = 1, ACTIVE_PICK_UP = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(SkillActiveType, ACTIVE_NOW, ACTIVE_PICK_DOWN, ACTIVE_PICK_UP)
    enum class ExpType : int32_t { HP = 0, DAMAGE = 1, SPEED = 2, SKILL_COOLDOWN = 3, FIRE_RATE = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(ExpType, HP, DAMAGE, SPEED, SKILL_COOLDOWN, FIRE_RATE)
    enum class SeasonRewardType : int32_t { COIN = 0, GEM = 1, HERO_CARD = 2, EQUIP = 3, SKILL_CARD = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(SeasonRewardType, COIN, GEM, HERO_CARD, EQUIP, SKILL_CARD)
    enum class DailyRewardType : int32_t {
        none = 0,
        COIN = 1,
        GEM = 2,
        X2COIN = 3,
        X2EXP = 4,
        TICKET = 5,
        LUCKY_DRAW = 6,
        WOODEN_BOX = 7,
        BRONZE_BOX = 8,
        SILVER_BOX = 9,
        GOLDEN_BOX = 10,
        PLATINUM_BOX = 11
    };
    BOOST_DESCRIBE_NESTED_ENUM(DailyRewardType, none, COIN, GEM, X2COIN, X2EXP, TICKET, LUCKY_DRAW, WOODEN_BOX,
                               BRONZE_BOX, SILVER_BOX, GOLDEN_BOX, PLATINUM_BOX)
    enum class GiftFreeResource : int32_t { COIN = 0, GEM = 1, TICKET = 2, PAPER_BOX = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(GiftFreeResource, COIN, GEM, TICKET, PAPER_BOX)
    enum class GiftFreeBox : int32_t {
        WOODEN_BOX = 0,
        BRONZE_BOX = 1,
        SILVER_BOX = 2,
        GOLDEN_BOX = 3,
        PLATINUM_BOX = 4
    };
    BOOST_DESCRIBE_NESTED_ENUM(GiftFreeBox, WOODEN_BOX, BRONZE_BOX, SILVER_BOX, GOLDEN_BOX, PLATINUM_BOX)
};

// Their older names, used all over the match and its tables.
using ScoreByType = Constant::ScoreByType;
using SkillActiveType = Constant::SkillActiveType;

}  // namespace Game
