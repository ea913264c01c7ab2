// Every class of data asset that content may name, under its C++ name. The
// match's asset registry reads them from JSON and the content build from YAML,
// both by walking this one list and the classes' field lists, so that adding a
// class takes one line here and its field list beside it.
//
//   struct Printer { template <class T> void Add(const char* name) { puts(name); } };
//   Printer p;
//   ListAssetClasses(p);
#pragma once

#include "sim/bots/actions/choosers/mode_choosers.h"
#include "sim/bots/actions/choosers/role_choosers.h"
#include "sim/bots/actions/default_moves.h"
#include "sim/bots/actions/dodges/skill_dodge.h"
#include "sim/bots/actions/dodges/weapon_dodges.h"
#include "sim/bots/actions/goal_chooser.h"
#include "sim/bots/actions/items/collect_actions.h"
#include "sim/bots/actions/items/go_to_item.h"
#include "sim/bots/actions/kill/go_to_target.h"
#include "sim/bots/actions/kill/run_after.h"
#include "sim/bots/actions/kill/skill_approaches.h"
#include "sim/bots/actions/kill/skill_attacks.h"
#include "sim/bots/actions/kill/skill_dashes.h"
#include "sim/bots/actions/kill/weapon_attacks.h"
#include "sim/bots/actions/moves/attack_moves.h"
#include "sim/bots/actions/moves/early_game_moves.h"
#include "sim/bots/actions/moves/fall_back_moves.h"
#include "sim/bots/actions/moves/flanking_moves.h"
#include "sim/bots/actions/moves/fuzzy_moves.h"
#include "sim/bots/actions/moves/hidden_actions.h"
#include "sim/bots/actions/moves/late_game_moves.h"
#include "sim/bots/actions/moves/novice_moves.h"
#include "sim/bots/actions/moves/survival_moves.h"
#include "sim/bots/actions/recovery/regen_actions.h"
#include "sim/bots/actions/superstar/holding_actions.h"
#include "sim/bots/actions/superstar/holding_near_base.h"
#include "sim/bots/actions/superstar/prepare_actions.h"
#include "sim/bots/actions/team/team_actions.h"
#include "sim/bots/actions/test_moves.h"
#include "sim/bots/brain/brain_logic.h"
#include "sim/bots/brain/bronze_logic.h"
#include "sim/bots/fuzzy/fuzzy_brain_logic.h"
#include "sim/bots/fuzzy/point_matrix_logic.h"
#include "sim/bots/planner/goal_lists.h"
#include "sim/bots/planner/goap_agent_ops.h"
#include "sim/bots/planner/goap_planner.h"
#include "sim/bots/sensors/item_sight.h"
#include "sim/bots/sensors/sensor_assets.h"
#include "sim/bots/sensors/sensor_data.h"
#include "sim/combat/hero/attr_effect_kinds.h"
#include "sim/combat/hero/casting_effects.h"
#include "sim/combat/skills/area/area_skill_kinds.h"
#include "sim/combat/skills/effect_update/effect_update_skill_kinds.h"
#include "sim/combat/skills/moves/charge_skill_data.h"
#include "sim/combat/skills/moves/close_up_skill_data.h"
#include "sim/combat/skills/moves/dash_shoot_skill_data.h"
#include "sim/combat/skills/moves/leap_skill_data.h"
#include "sim/combat/skills/moves/move_weapon_skill_data.h"
#include "sim/combat/skills/moves/throw_skill_data.h"
#include "sim/combat/skills/skill_piece_rules.h"
#include "sim/combat/skills/timed/arena_effect_skill_kinds.h"
#include "sim/combat/skills/timed/ball_skill_kinds.h"
#include "sim/combat/skills/timed/strike_skill_kinds.h"
#include "sim/combat/weapons/bullet_kinds.h"
#include "sim/combat/weapons/gun_skill_data.h"
#include "sim/combat/weapons/weapon_kinds.h"
#include "sim/core/frame/assets/hero_data.h"
#include "sim/core/frame/assets/map_data.h"
#include "sim/core/map/box_item_data.h"
#include "sim/core/map/envir_spec.h"
#include "sim/core/modes/item_specs.h"
#include "sim/core/modes/king_mode_game_data.h"
#include "sim/core/modes/star_game_data.h"
#include "sim/core/modes/survival_game_data.h"
#include "sim/match/asset_class_groups.h"

// Hands one class to the list as a type and as text: #T turns the argument into a string exactly
// as written, so KingModeGameData gives list.template Add<KingModeGameData>("KingModeGameData").
// The type and its name cannot drift apart, and a misspelled class fails to compile. The word
// template is needed because list has a dependent type; without it the angle bracket would be read
// as less-than. T must be one unqualified name: a namespace prefix would end up in the string, and
// a comma would split the argument.
#define FRACAS_ASSET_CLASS(list, T) list.template Add<T>(#T)

namespace Lockstep {

// Group is given by the caller and List is deduced, as in
// ListAssetClassGroup<AssetClassGroup::Heroes>(list). List needs only a member template Add<T>
// that takes the name, called once for each line of the chosen group. The class names do not
// depend on the template parameters, so they are looked up even for groups that are not asked for;
// a source file that lists one group still needs all the includes above.
template <AssetClassGroup Group, class List>
void ListAssetClassGroup(List& list) {
    // if constexpr drops the branches of the other groups from an instantiation, so Add is
    // instantiated for this group's classes alone; a plain if would instantiate it for every class
    // in each source file and undo the split. The chain has no final else: a group added to the
    // enum without a branch here would compile and list nothing.
    if constexpr (Group == AssetClassGroup::Modes) {
        // Modes, maps, items and map objects.
        FRACAS_ASSET_CLASS(list, TeamSuperStarGameData);
        // Add is called in the order of these lines, and the groups follow the order of
        // ForEachAssetClassGroup. A list that counts its calls from 0 would see
        // TeamSuperStarGameData as 0 and this class as 1; with 18 classes in this group,
        // HeroConfig is 18. A line inserted here moves every later position, so stored positions
        // would not survive it, while names would.
        FRACAS_ASSET_CLASS(list, KingModeGameData);
        // The odd spelling is the class's real name and therefore the text content must use;
        // changing it in C++ alone would change the string and leave content asking for a class
        // that is no longer listed.
        FRACAS_ASSET_CLASS(list, SoloSuvrivalGameData);
        // BaseGameData, the type GameDataOf returns, has no line of its own: content names a class
        // that is listed, and a new kind of game-mode data is unknown to content until it has a
        // line here.
        FRACAS_ASSET_CLASS(list, TeamSurvivalGameData);
        FRACAS_ASSET_CLASS(list, MapAsset);
        FRACAS_ASSET_CLASS(list, SpawnersData);
        FRACAS_ASSET_CLASS(list, SimulationConfig);
        // BotAgentConfig in match_systems.h returns this type, or null when the content has none:
        // a line here makes a class readable and does not require content to hold such an asset.
        FRACAS_ASSET_CLASS(list, NavMeshAgentConfig);
        FRACAS_ASSET_CLASS(list, EntityPrefab);
        FRACAS_ASSET_CLASS(list, CommomItemSpec);
        FRACAS_ASSET_CLASS(list, CrownItemSpec);
        FRACAS_ASSET_CLASS(list, BoostItemSpec);
        FRACAS_ASSET_CLASS(list, EnvirSpec);
        FRACAS_ASSET_CLASS(list, BaseZoneSpec);
        FRACAS_ASSET_CLASS(list, BaseZoneEffectData);
        FRACAS_ASSET_CLASS(list, BoomData);
        FRACAS_ASSET_CLASS(list, NormalBoxItemData);
        FRACAS_ASSET_CLASS(list, BigBoxItemData);
    } else if constexpr (Group == AssetClassGroup::Heroes) {
        // Heroes and their effects.
        FRACAS_ASSET_CLASS(list, HeroConfig);
        FRACAS_ASSET_CLASS(list, HeroStatsData);
        FRACAS_ASSET_CLASS(list, HeroPosSkillData);
        FRACAS_ASSET_CLASS(list, HeroStatusData);
        // Leaving out a class is not a compile error: nothing here compares the list with the
        // classes the headers define, so a forgotten line shows only when content names the class
        // and the list does not know it.
        FRACAS_ASSET_CLASS(list, DamagedEffect);
        FRACAS_ASSET_CLASS(list, BuffEffect);
        FRACAS_ASSET_CLASS(list, AdverseBuffEffect);
        FRACAS_ASSET_CLASS(list, AdversePhysicalEffect);
        FRACAS_ASSET_CLASS(list, AutoHealHQEffect);
        FRACAS_ASSET_CLASS(list, BleedHQEffect);
        FRACAS_ASSET_CLASS(list, ArmorUpEffect);
        FRACAS_ASSET_CLASS(list, ArmorFixedEffect);
        FRACAS_ASSET_CLASS(list, AttackSpeedUpEffect);
        FRACAS_ASSET_CLASS(list, DamageUpEffect);
        FRACAS_ASSET_CLASS(list, SpeedUpEffect);
        FRACAS_ASSET_CLASS(list, CleanseEffect);
        FRACAS_ASSET_CLASS(list, InvisibleEffect);
        FRACAS_ASSET_CLASS(list, HealingUniqueEffect);
        FRACAS_ASSET_CLASS(list, ArmorDownEffect);
        FRACAS_ASSET_CLASS(list, SlowEffect);
        FRACAS_ASSET_CLASS(list, ExhaustEffect);
        FRACAS_ASSET_CLASS(list, BlindEffect);
        FRACAS_ASSET_CLASS(list, UsingSkillExclusivelyEffect);
        FRACAS_ASSET_CLASS(list, StunEffect);
        FRACAS_ASSET_CLASS(list, FreezeEffect);
        FRACAS_ASSET_CLASS(list, BleedSkillEffect);
        FRACAS_ASSET_CLASS(list, CastingNormalEffect);
        // The group follows from the branch a line stands in and not from the name, so this entry
        // and CastingFixedRotate, which lack the ending Effect, are treated like their neighbours.
        FRACAS_ASSET_CLASS(list, CastingFixedMove);
        FRACAS_ASSET_CLASS(list, CastingFixedRotate);
        FRACAS_ASSET_CLASS(list, CastingMoveEffect);
        FRACAS_ASSET_CLASS(list, CastingExclusivelyEffect);
    } else if constexpr (Group == AssetClassGroup::Weapons) {
        // Weapons and bullets.
        FRACAS_ASSET_CLASS(list, NormalWeaponData);
        FRACAS_ASSET_CLASS(list, WeaponChargeStepData);
        FRACAS_ASSET_CLASS(list, WeaponMoveChargeStepData);
        FRACAS_ASSET_CLASS(list, WeaponInfoData);
        FRACAS_ASSET_CLASS(list, BulletNormalData);
        FRACAS_ASSET_CLASS(list, BulletTracingData);
        FRACAS_ASSET_CLASS(list, BulletDelayMoveData);
        FRACAS_ASSET_CLASS(list, BulletKnocBackHeroData);
        FRACAS_ASSET_CLASS(list, BulletSmokeBomb);
        FRACAS_ASSET_CLASS(list, BulletProjectile);
        FRACAS_ASSET_CLASS(list, Bullet2DProjectile);
        FRACAS_ASSET_CLASS(list, BulletBouncing);
        FRACAS_ASSET_CLASS(list, ExploreBulletData);
        // Skills: gun skills and skill pieces.
        FRACAS_ASSET_CLASS(list, GunOneShotSkillData);
        // Gun skills belong to the Weapons group, so a source file that instantiates only Skills
        // does not cover them; code that must handle every skill class needs both groups.
        FRACAS_ASSET_CLASS(list, GrapShotSkillData);
        FRACAS_ASSET_CLASS(list, GunGroupSkillData);
        FRACAS_ASSET_CLASS(list, DoubleGunGroupSkillData);
        FRACAS_ASSET_CLASS(list, GunWaveNormalSkillData);
        FRACAS_ASSET_CLASS(list, GunWaveBouncingSkillData);
        FRACAS_ASSET_CLASS(list, GunWaveProjectileSkillData);
        FRACAS_ASSET_CLASS(list, GunWaveExploxeInPosition);
        // The ending cs is part of the class name and so of the string passed to Add.
        FRACAS_ASSET_CLASS(list, GunChargeStepOneShotSkillDatacs);
        FRACAS_ASSET_CLASS(list, GunChargeWaveSkillData);
        FRACAS_ASSET_CLASS(list, GunArena);
        FRACAS_ASSET_CLASS(list, SkillPieceDataNormal);
    } else if constexpr (Group == AssetClassGroup::Skills) {
        // Skills: areas, shields and buffs; flame, fan and laser; timed, ball and strike skills.
        FRACAS_ASSET_CLASS(list, DamageArenaSkillData);
        FRACAS_ASSET_CLASS(list, DualAreaSkillData);
        FRACAS_ASSET_CLASS(list, NeutronShieldSkillData);
        FRACAS_ASSET_CLASS(list, BeyondGodBuffSkillData);
        FRACAS_ASSET_CLASS(list, BuffSkillData);
        FRACAS_ASSET_CLASS(list, FlameThrowerSkillData);
        FRACAS_ASSET_CLASS(list, LazerFanSkillData);
        FRACAS_ASSET_CLASS(list, LazerSkillData);
        FRACAS_ASSET_CLASS(list, ArenaEffectSkillData);
        FRACAS_ASSET_CLASS(list, EyeOfTempestSkillData);
        FRACAS_ASSET_CLASS(list, HealingTurretSkillData);
        FRACAS_ASSET_CLASS(list, ToxicFluidSkillData);
        FRACAS_ASSET_CLASS(list, BlackHoleSkillData);
        FRACAS_ASSET_CLASS(list, IceBallSkillData);
        // Case is kept as well: the string has a capital K in SKill, and a lookup that compares
        // exactly finds no SmokeBombSkillData.
        FRACAS_ASSET_CLASS(list, SmokeBombSKillData);
        FRACAS_ASSET_CLASS(list, DeadlyBeam);
        FRACAS_ASSET_CLASS(list, TimerBoom);
        // Skills: move skills.
        FRACAS_ASSET_CLASS(list, CrazyChargeSkillData);
        FRACAS_ASSET_CLASS(list, GhostFadeSkillData);
        FRACAS_ASSET_CLASS(list, RollingShotSkillData);
        FRACAS_ASSET_CLASS(list, JudgementShotSkillData);
        FRACAS_ASSET_CLASS(list, MeteorSlamSkillData);
        FRACAS_ASSET_CLASS(list, UpercutSkillData);
        FRACAS_ASSET_CLASS(list, RocketHook);
        FRACAS_ASSET_CLASS(list, HamThrowSkillData);
        FRACAS_ASSET_CLASS(list, MoveWeaponSkillData);
        FRACAS_ASSET_CLASS(list, MoveWeaponNormadSkillData);
        FRACAS_ASSET_CLASS(list, MoveWeaponChargeSkillData);
        FRACAS_ASSET_CLASS(list, CloseUpSkillData);
    } else if constexpr (Group == AssetClassGroup::BotBrains) {
        // Bot brains: logic, sight and sensors, planner, goal lists, actions.
        FRACAS_ASSET_CLASS(list, QBotSightHeroLogic);
        FRACAS_ASSET_CLASS(list, QBotRangedSight);
        FRACAS_ASSET_CLASS(list, QBotSightMarkman);
        FRACAS_ASSET_CLASS(list, QBotSightHeroNovice);
        FRACAS_ASSET_CLASS(list, QBotSightAssasin);
        FRACAS_ASSET_CLASS(list, QBotSightTanker);
        FRACAS_ASSET_CLASS(list, QGoapPlannerAStar);
        FRACAS_ASSET_CLASS(list, QFSMStateIdle);
        FRACAS_ASSET_CLASS(list, QFSMStatePerform);
        FRACAS_ASSET_CLASS(list, QAIHeroGoalLists);
        FRACAS_ASSET_CLASS(list, QPlanConfig);
        FRACAS_ASSET_CLASS(list, QBonousChargeWeaponLists);
        FRACAS_ASSET_CLASS(list, QBonousProjectileWeaponLists);
        FRACAS_ASSET_CLASS(list, QBonousRunMoveMelee);
        FRACAS_ASSET_CLASS(list, QDefaultMoveWhenDontHaveAction);
        FRACAS_ASSET_CLASS(list, QChooseGoalActionForTest);
        FRACAS_ASSET_CLASS(list, QChooseGoalActionTanker);
        FRACAS_ASSET_CLASS(list, QTestMove);
        FRACAS_ASSET_CLASS(list, QTestMoveForward);
        FRACAS_ASSET_CLASS(list, QEasyRegenTakeMiniHP);
        FRACAS_ASSET_CLASS(list, QEasyRegenTakeMiniHPNovice);
        FRACAS_ASSET_CLASS(list, QRegenBaseHome);
        FRACAS_ASSET_CLASS(list, QRegenBaseHomeNovice);
        FRACAS_ASSET_CLASS(list, QNorCollectExp);
        FRACAS_ASSET_CLASS(list, QNorCollectStar);
        FRACAS_ASSET_CLASS(list, QNorCollectExpPlat);
        FRACAS_ASSET_CLASS(list, QNorCollectStarPlat);
        // The lines of a group are not sorted by kind: entries with QChoose in their names stand
        // both above and below these three sensors. Search the whole list before adding a class,
        // since nothing drops a duplicate and Add would be called twice for it.
        FRACAS_ASSET_CLASS(list, QBotSensorDataBase);
        FRACAS_ASSET_CLASS(list, QBotSensorWithRecoveryBase);
        FRACAS_ASSET_CLASS(list, QBotInRangeSensor);
        FRACAS_ASSET_CLASS(list, QChooseActionPlat);
        FRACAS_ASSET_CLASS(list, QChooseActionKingMode);
        FRACAS_ASSET_CLASS(list, QChooseGoalActionSurvival);
        FRACAS_ASSET_CLASS(list, QChooseGoalActionAssasin);
        FRACAS_ASSET_CLASS(list, QChooseGoalActionMarksman);
        FRACAS_ASSET_CLASS(list, QDefaultMoveNovice);
        FRACAS_ASSET_CLASS(list, QDefaultMoveAFK);
        FRACAS_ASSET_CLASS(list, QDefaultMoveMarkAttack);
        FRACAS_ASSET_CLASS(list, QDefaultMoveMarkDefendsive);
        // The DefaultMoveLateGame family runs across a group border: this class closes BotBrains
        // and DefaultMoveLateGameLose opens BotMoves. Work done for BotBrains alone therefore
        // reaches this class and not its Lose and Win variants.
        FRACAS_ASSET_CLASS(list, DefaultMoveLateGame);
    } else if constexpr (Group == AssetClassGroup::BotMoves) {
        // Bot actions: moves, regeneration and collecting.
        FRACAS_ASSET_CLASS(list, DefaultMoveLateGameLose);
        FRACAS_ASSET_CLASS(list, DefaultMoveLateGameTakerWin);
        FRACAS_ASSET_CLASS(list, DefaultMoveLateGameTankerLose);
        FRACAS_ASSET_CLASS(list, DefaultMoveLateGameWin);
        FRACAS_ASSET_CLASS(list, QMoveAttackAssasin);
        FRACAS_ASSET_CLASS(list, QMoveAttackMarkman);
        FRACAS_ASSET_CLASS(list, QMoveAttackTanker);
        FRACAS_ASSET_CLASS(list, QMoveAttackMeleeCollectStar);
        FRACAS_ASSET_CLASS(list, QMoveAttackToKing);
        FRACAS_ASSET_CLASS(list, QMoveFallBackAssasin);
        // Related names differ in spelling: QMoveAttackMarkman above, MarksMan here,
        // QMoveAttackSneakyMarksman and QWeaponAttackMarman further down. A name cannot be built
        // from a pattern and has to be copied from this list.
        FRACAS_ASSET_CLASS(list, QMoveFallBackMarksMan);
        FRACAS_ASSET_CLASS(list, QMoveFallBackTanker);
        FRACAS_ASSET_CLASS(list, QMoveFallBackLateGame);
        FRACAS_ASSET_CLASS(list, QMoveCollectExpEarlyGame);
        FRACAS_ASSET_CLASS(list, QMoveAttackLateGame);
        FRACAS_ASSET_CLASS(list, MoveAttackFuzzyLogic);
        FRACAS_ASSET_CLASS(list, MoveFallBackFuzzy);
        FRACAS_ASSET_CLASS(list, MoveToNearestPlayerFocus);
        FRACAS_ASSET_CLASS(list, QMoveToTeamPlatinum);
        FRACAS_ASSET_CLASS(list, QAssasinHiddenAction);
        FRACAS_ASSET_CLASS(list, QMarksmanHiddenAction);
        FRACAS_ASSET_CLASS(list, QMoveAttackFlankerAssasin);
        FRACAS_ASSET_CLASS(list, QMoveAttackSneakyAssasin);
        FRACAS_ASSET_CLASS(list, QMoveAttackSneakyMarksman);
        FRACAS_ASSET_CLASS(list, QGoToTargetSkill);
        FRACAS_ASSET_CLASS(list, QGoToTargetSkillMark);
        FRACAS_ASSET_CLASS(list, QGoToTargetToUseSkillMovePlat);
        FRACAS_ASSET_CLASS(list, QRunAfterUseSkill);
        FRACAS_ASSET_CLASS(list, QRunToItemAfterAtt);
        FRACAS_ASSET_CLASS(list, QUseSkillMoveAttk);
        FRACAS_ASSET_CLASS(list, QUseSkillMoveSkill);
        FRACAS_ASSET_CLASS(list, QUseSkillMoveAttkPlatinum);
        FRACAS_ASSET_CLASS(list, QMoveFindBoxSurvival);
        FRACAS_ASSET_CLASS(list, QMoveToHideOnBush);
        FRACAS_ASSET_CLASS(list, QHiddenInBushSurvival);
        FRACAS_ASSET_CLASS(list, QMoveOutOfRangeShortRangeSurvival);
        FRACAS_ASSET_CLASS(list, QMoveToFindHPSurvival);
        FRACAS_ASSET_CLASS(list, QMoveToSafezone);
        FRACAS_ASSET_CLASS(list, QWeaponAttack);
        FRACAS_ASSET_CLASS(list, QWeaponAttackMarman);
    } else if constexpr (Group == AssetClassGroup::BotGoals) {
        // Bot actions: targets, skills, dodges, the super star and the king; bot brain kinds and item sights.
        FRACAS_ASSET_CLASS(list, QWeaponProjecttileAttack);
        // QWeaponAttack and QWeaponAttackMarman are in BotMoves, while this entry and the one
        // before it are in BotGoals, so handling all of these weapon attacks takes two groups.
        FRACAS_ASSET_CLASS(list, QWeaponChargeStepAttack);
        FRACAS_ASSET_CLASS(list, QUseSkill);
        FRACAS_ASSET_CLASS(list, QUseSkillMarkman);
        FRACAS_ASSET_CLASS(list, QUseSkillInvisibleBeforeAttack);
        FRACAS_ASSET_CLASS(list, QUsingLongActivationTimeSkill);
        FRACAS_ASSET_CLASS(list, QRunAfterAttackAssasin);
        FRACAS_ASSET_CLASS(list, QRunAfterAttackMelee);
        FRACAS_ASSET_CLASS(list, QRunAfterAttackMark);
        FRACAS_ASSET_CLASS(list, QAttackTogether_Team);
        FRACAS_ASSET_CLASS(list, QCoverTeamAction);
        FRACAS_ASSET_CLASS(list, QSkillDodgeAction);
        FRACAS_ASSET_CLASS(list, QWeaponDodgeAction);
        FRACAS_ASSET_CLASS(list, QWeaponDodgeActionPlat);
        FRACAS_ASSET_CLASS(list, QGoToTargetAttAssa);
        FRACAS_ASSET_CLASS(list, QGoToTargetAttMark);
        FRACAS_ASSET_CLASS(list, QGoToTargetAttMarkCharge);
        FRACAS_ASSET_CLASS(list, QGoToTargetAttTanker);
        FRACAS_ASSET_CLASS(list, QGoToExp);
        FRACAS_ASSET_CLASS(list, QGoToNormalStar);
        FRACAS_ASSET_CLASS(list, QGoToSuperStar);
        FRACAS_ASSET_CLASS(list, QGoToSuperStarAssasinPlatinum);
        FRACAS_ASSET_CLASS(list, QHoldingSuperStar);
        FRACAS_ASSET_CLASS(list, QHoldingSuperStarPlat);
        FRACAS_ASSET_CLASS(list, QHoldingSuperStarNovice);
        FRACAS_ASSET_CLASS(list, QHoldingSuperStarWeaponMove);
        FRACAS_ASSET_CLASS(list, QPrepareSuperStarAssasin);
        FRACAS_ASSET_CLASS(list, QPrepareSuperStarMarkman);
        FRACAS_ASSET_CLASS(list, QPrepareSuperStarTanker);
        FRACAS_ASSET_CLASS(list, QProtectPlayerToGetSuperStar);
        FRACAS_ASSET_CLASS(list, QActionWhenIsKing);
        // The brain logic classes are here and not in BotBrains, whose name suggests them: a
        // source file that needs them as well as the sensors, planner and goal lists has to
        // instantiate both groups.
        FRACAS_ASSET_CLASS(list, QBronzeBotBrainLogic);
        FRACAS_ASSET_CLASS(list, QBotBrainLogicWithMyLogicPoint);
        FRACAS_ASSET_CLASS(list, QBotBrainLogicWithFuzzyLogic);
        FRACAS_ASSET_CLASS(list, QBotSightItemMapStar);
        // The last Add of a full walk. The seven groups hold 18, 31, 25, 29, 40, 40 and 36
        // classes, 219 together, so counted from 0 this one is 218.
        FRACAS_ASSET_CLASS(list, QBotSightItemMapSurvival);
    }
}

// Walks the whole list with one List object, at a price: calling it instantiates Add for all the
// classes in the calling source file. Where Add brings in heavy readers or writers, call
// ListAssetClassGroup for one group in each source file instead.
template <class List>
void ListAssetClasses(List& list) {
    // The lambda has a template parameter because the group must be a compile-time constant to
    // choose a branch by if constexpr; a run-time argument could not. It captures list by
    // reference, so the seven calls fill the same object one after another, Modes first and
    // BotGoals last, and have ended when this function returns.
    ForEachAssetClassGroup([&]<AssetClassGroup Group>() { ListAssetClassGroup<Group>(list); });
}

}  // namespace Lockstep
