// The simulation's fixed constants and the names of its physics layers. Values
// written as decimal text follow the fixed-point text rule (so 1.5 is raw 98301,
// not 98304); they are bit-exact parts of the rules.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/lockstep/math/fp_vector.h"
#include "platform/lockstep/physics/physics_layers.h"
#include "sim/core/frame/enums/match_enums.h"

namespace Lockstep {

// The physics layer names the map and the rules agree on, and the layer table every map is baked with: a
// layer's number is its place in Names, so the baked colliders, the navigation mesh, the match's physics and
// every mask of the rules use one order.
struct TagManager {
    static constexpr std::string_view PLAYER = "QPlayer";
    static constexpr std::string_view SKILL_NEUTRON = "QSkillObstacles";
    static constexpr std::string_view GRASS = "Grass";
    static constexpr std::string_view WALL = "Wall";
    static constexpr std::string_view ITEM = "Item";
    static constexpr std::string_view BASEZONE = "BaseZone";
    static constexpr std::string_view INTERACTIVE = "Interactive";
    static constexpr std::string_view OBTACLES = "Obtacles";
    static constexpr std::string_view WATER = "Water";

    static constexpr std::array<std::string_view, 10> Names = {"Default", PLAYER,   SKILL_NEUTRON, GRASS,    WALL,
                                                               ITEM,      BASEZONE, INTERACTIVE,   OBTACLES, WATER};

    // The layer number of a name of Names; -1 for any other name.
    static constexpr int32_t Layer(std::string_view name) {
        for (size_t i = 0; i < Names.size(); ++i) {
            if (Names[i] == name) return static_cast<int32_t>(i);
        }
        return -1;
    }
    // 1 << the layer number; 0 for a name the table lacks.
    static constexpr int32_t Mask(std::string_view name) {
        const int32_t layer = Layer(name);
        return layer < 0 ? 0 : static_cast<int32_t>(uint32_t{1} << layer);
    }

    // The layers of static objects that stand for an entity of the frame.
    static constexpr bool IsStaticEnvirlayer(int32_t layer) {
        return layer == Layer(GRASS) || layer == Layer(OBTACLES) || layer == Layer(ITEM) || layer == Layer(INTERACTIVE);
    }

    // Heroes meet walls, water, obstacles and each other, never zones, grass or items.
    static PhysicsLayers MatchLayers();
};

struct Constant {
    enum class SkillDuration : int32_t { NO_DURATION = 0, HAS_DURATION = 1 };

    static constexpr FP EFFECTIVE_ARMOR = FP::FromInt(1000);
    static constexpr FP PERCENT_BONUS_HP_LV_UP = FP::FromText("0.25");
    static constexpr FP PERCENT_BONUS_MAX_HP_LV_UP = FP::FromText("0.05");
    static constexpr FP PERCENT_BONUS_DMG_LV_UP = FP::FromText("0.075");
    static constexpr FP PERCENT_BONUS_ARMOR_LV_UP = FP::FromText("0.05");
    static constexpr FP PERCENT_BONUS_SPEED_LV_UP = FP::FromText("0.1");
    static constexpr FP PERCENT_BONUS_ATK_LV_UP = FP::FromText("0.05");
    static constexpr FP TIME_CHECK_VISIBLE = FP::_0_05;
    static constexpr FP TIME_UPDATE_BASE_ZONE = FP::_0_50;
    static constexpr FP TIME_UPDATE_ITEM = FP::_1;
    static constexpr FP TIME_UPDATE_ENV = FP::_1 + FP::_0_10 * 3;
    static constexpr FP TIME_TO_DO_SHORT_ACTION = FP::_0_50;
    static constexpr FP TIME_TO_DO_MEDIUM_ACTION = FP::_1;
    static constexpr FP TIME_TO_DO_LONG_ACTION = FP::FromInt(5);
    static constexpr FP TIME_TO_RELEASE_ACTION = FP::_0_20;
    static constexpr FP ISOLATE_RADIUS = FP::FromInt(4);
    static constexpr FPVector2 CENTER_POSITION = {};
    static constexpr FP RADIUS_CHECK_ENEMY_AROUND_ITEM = FP::FromInt(4);
    static constexpr FP POINT_CLEAR_SHOT = FP::FromInt(30);
    static constexpr FP MIN_CLOSE_SIGHT = FP::FromInt(3);
    static constexpr FP MIN_FAR_SIGHT = FP::FromInt(6);
    static constexpr FP Cos10DegreeValue = FP::FromText("0.984");
    static constexpr FP Cos20DegreeValue = FP::FromText("0.90");
    static constexpr FP Cos30DegreeValue = FP::FromText("0.86");
    static constexpr FP Cos40DegreeValue = FP::FromText("0.766");
    static constexpr FP Cos45DegreeValue = FP::FromText("0.70");
    static constexpr FP Cos60DegreeValue = FP::FromText("0.5");
    static constexpr FP Sin20DegreeValue = FP::FromText("0.3420");
    static constexpr FP Sin10DegreeValue = FP::FromText("0.17364817766");
    static constexpr FP MIN_TO_MOVE_DISTANCE = FP::FromText("1.5");
    static constexpr FP RADIUS_DEFENDSIVE = FP::FromInt(5);
    static constexpr FP MAX_RADIUS_DEFENDSIVE = FP::FromInt(11);
    static constexpr FP RadiusCheckNearPlayer = FP::FromInt(5);
    static constexpr BotLevel BOT_SELF_DECIDE_GOAL = BotLevel::PRIVATE;
    static constexpr BotLevel BOT_FUZZY_LOGIC = BotLevel::PLATINUM;
    static constexpr FP FP_0_30 = FP::FromText("0.3");
    static constexpr FP FP_2_5 = FP::FromText("2.5");
    static constexpr FP FP_0_6 = FP::FromText("0.6");
    static constexpr int32_t LayerWallAndObtacle =
        TagManager::Mask(TagManager::WALL) | TagManager::Mask(TagManager::OBTACLES);
    static constexpr int32_t LayerEnvirmentAndWall = TagManager::Mask(TagManager::GRASS) |
                                                     TagManager::Mask(TagManager::WALL) |
                                                     TagManager::Mask(TagManager::OBTACLES);
    static constexpr int32_t LayerEnvirment =
        TagManager::Mask(TagManager::GRASS) | TagManager::Mask(TagManager::OBTACLES);
    static constexpr int32_t LayerObjectacle = -1;
    static constexpr int32_t LayerGrass = -1;
    static constexpr int32_t LayerItem = -1;
    static constexpr int32_t LayerWall = -1;
    static constexpr FPVector2 OutsideMapPosition = {FP::FromInt(100), FP::FromInt(100)};
    static constexpr FP MATH_DECODE_FP_V2_CONST = FP::FromInt(40);
    static constexpr FP FP_DUAL_SKILL_RANGE = FP::FromText("0.866");
};

static_assert(Constant::MIN_TO_MOVE_DISTANCE.RawValue == 98301);
static_assert(Constant::PERCENT_BONUS_HP_LV_UP.RawValue == 16381);
static_assert(Constant::PERCENT_BONUS_DMG_LV_UP.RawValue == 4910);
static_assert(Constant::TIME_UPDATE_ENV.RawValue == 85195);
static_assert(Constant::Cos10DegreeValue.RawValue == 64477);
static_assert(Constant::Sin10DegreeValue.RawValue == 11373);
static_assert(Constant::FP_2_5.RawValue == 163837);

}  // namespace Lockstep
