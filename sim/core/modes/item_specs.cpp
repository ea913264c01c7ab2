/*
 * Applies what a pick-up gives to the hero that touches it, then retires the item. Each
 * OnHeroCollectItem first rejects an item whose isDestroy is set, applies its effect and ends in
 * CollectItemTail, which sets that flag. An early return before the tail therefore leaves the item
 * on the map. The star, crown and boost paths also keep counters in the frame's global
 * controllers, and the star and crown paths finish by giving a bot its next target.
 */
#include "sim/core/modes/item_specs.h"

#include "platform/lockstep/math/fp_math.h"
#include "sim/core/modes/king_mode_game_data.h"
#include "sim/core/modes/mode_helpers.h"
#include "sim/core/modes/survival_game_data.h"

namespace Lockstep {

namespace {

// Caps only the stars a hero carries. At 9 carried, one more star still raises totalStar and the
// team score by 1 while currentStars stays at 9.
constexpr int16_t kMaxCarriedStars = 9;
constexpr FP kHealShare = FP::_0_25;
constexpr FP kFocusUpdateLimit = FP::_0_20;

void BaseOnInit(Entity& item) {
    if (ItemInfo* info = ItemInfoOf(item)) info->isTaken = false;
}

}  // namespace

// Setting isDestroy here is what makes the next OnHeroCollectItem call on this item return at
// once. The caller must have applied the effect already, as nothing here depends on the item's
// kind.
void CollectItemTail(Frame& f, const ItemSpec& spec, ItemInfo& info, Hero& hero, EntityRef itemRef) {
    Svc(f).EventCollectItem(f, RefTo(hero), spec.ItemType, itemRef);
    info.isTaken = true;
    info.isDestroy = true;
    info.currentTime = spec.timeRepsawn;
}

// Scans the placed and the dynamic items for the nearest one of this type. It must run after
// CollectItemTail, or the item just taken, being the closest, would be chosen again. Heroes
// without a brain are skipped, and when nothing qualifies the old focus stays.
void UpdateNextFocusItem(Frame& f, Hero& hero, ItemType type) {
    if (type == ItemType::SUPER_STAR || type == ItemType::NORMAL_HP) return;
    QHeroBrain* brain = BrainOf(f, hero);
    if (!brain || brain->Fields.currentTimeUpdateItem >= kFocusUpdateLimit) return;
    EntityRef best = EntityRef::None;
    FP bestDistance;
    auto consider = [&](auto& item) {
        const ItemInfo& info = item.ItemInfo;
        const ItemSpec* spec = f.FindAsset(info._itemSpec);
        if (!spec || spec->ItemType != type || info.isDestroy || !info.canTakeItem) return;
        const FP d = FPVector2::DistanceSquared(item.Transform2D.Position, hero.Transform2D.Position);
        // Squared distances order items as real distances do, without a root. The strict
        // comparison keeps the first item found on a tie, so the result depends on iteration
        // order, with placed items before dynamic ones.
        if (best == EntityRef::None || d < bestDistance) {
            best = item.EntityRef();
            bestDistance = d;
        }
    };
    for (auto it = f.GetAllBaseItems(false); it.Next();) consider(*it.Current);
    for (auto it = f.GetAllBaseItemDynamics(false); it.Next();) consider(*it.Current);
    if (best == EntityRef::None) return;
    if (type == ItemType::EXP) brain->Fields.expFocus = best;
    if (type == ItemType::NORMAL_STAR || type == ItemType::CROW) brain->Fields.starFocus = best;
}

void CommomItemSpec::OnInit(Frame&, Entity& item) const { BaseOnInit(item); }

void CommomItemSpec::OnHeroCollectItem(Frame& f, ItemInfo& info, Hero& hero, EntityRef itemRef) const {
    // Gone already: a second hero touching it in the same tick gets nothing.
    if (info.isDestroy) return;
    GameController& gc = f.Global().gameController;
    switch (ItemType) {
        case ItemType::EXP:
            Svc(f).AddExp(f, hero, FP::FromInt(info.Value), true);
            break;
        case ItemType::NORMAL_STAR:
            // The test above zero keeps the count of middle items from going negative.
            if (info.isInMiddle && gc.middleItemSpawned > 0) gc.middleItemSpawned -= 1;
            // A star that belongs to the hero's own team is used up without scoring.
            if (info.teamIDBelong != hero.Fields.TeamId) {
                hero.HeroScore.totalStar += 1;
                if (hero.HeroScore.currentStars < kMaxCarriedStars) hero.HeroScore.currentStars += 1;
                Svc(f).AddTeamScore(f, hero.Fields.TeamId, 1);
            }
            break;
        case ItemType::SUPER_STAR:
            // The flag lets the super star be granted once per drop; it and the item reference are
            // cleared before the team and the holder are recorded.
            if (gc.isSuperStarDrop) {
                gc.isSuperStarDrop = false;
                gc.SuperStar = EntityRefBaseItemDynamic::None;
                gc.gameScore.teamHasSuperStar = hero.Fields.TeamId;
                Svc(f).OnCollectSuperStar(f, hero);
                gc.HeroHolding = RefTo(hero);
            }
            break;
        case ItemType::NORMAL_HP:
            if (!Svc(f).CanHeal(f, hero)) return;  // a hero at full health leaves it lying
            // Heals a quarter of maximum health: 1000 for a hero with a maximum of 4000.
            Svc(f).AddHealth(f, hero, hero.EntityHealthComponent.MaxHealth * kHealShare);
            break;
        default:
            return;
    }
    CollectItemTail(f, *this, info, hero, itemRef);
    info.canTakeItem = false;
    UpdateNextFocusItem(f, hero, ItemType);
}

void CrownItemSpec::OnInit(Frame&, Entity& item) const { BaseOnInit(item); }

void CrownItemSpec::OnHeroCollectItem(Frame& f, ItemInfo& info, Hero& hero, EntityRef itemRef) const {
    if (info.isDestroy) return;
    GameController& gc = f.Global().gameController;
    if (info.isInMiddle && gc.middleItemSpawned > 0) gc.middleItemSpawned -= 1;
    const auto* king = dynamic_cast<const KingModeGameData*>(CurrentMode(f));
    if (!king) {
        f.LogError("Play mode king but dont have  king mode game data");
        return;
    }
    hero.HeroScore.totalStar += 1;
    hero.HeroScore.currentStars += 1;
    // Equality, not "at least", so the call is made only on the crown that reaches the threshold.
    // If someone else is king then, KingActive does nothing, and this hero can still succeed when
    // that king falls.
    if (hero.HeroScore.currentStars == king->CROWN_NEED_TO_BE_KING) king->KingActive(f, hero, true);
    CollectItemTail(f, *this, info, hero, itemRef);
    UpdateNextFocusItem(f, hero, ItemType);
}

void BoostItemSpec::OnInit(Frame& f, Entity& item) const {
    BaseOnInit(item);
    // Stores the bonus as a whole percentage, so 0.15 becomes 15. ApplyBoost works from
    // bonus_Value itself, not from this rounded figure.
    if (ItemInfo* info = ItemInfoOf(item)) info->Value = FPMath::RoundToInt(bonus_Value * 100);
    f.Global().SurvivalGameController.curDynamicItemsInMap += 1;
}

void BoostItemSpec::OnHeroCollectItem(Frame& f, ItemInfo& info, Hero& hero, EntityRef itemRef) const {
    if (info.isDestroy) return;
    const BaseGameData* mode = CurrentMode(f);
    const auto* survival = dynamic_cast<const BasicSurvivalGameData*>(mode);
    // Solo survival, or a mode that is not survival, boosts the collector alone; other survival
    // modes boost the whole team.
    if (mode && mode->gameMode != InGameMode::SOLO_SURVIVAL && survival) {
        const int per = survival->playerPerTeam;
        // Team ids count from 1 and each team owns a consecutive run of slots: with 2 players a
        // team, team 3 starts at 2 * (3 - 1) = 4 and uses slots 4 and 5. A team id of 0 gives a
        // negative start and ends the loop at once.
        const int first = per * (static_cast<int>(hero.Fields.TeamId) - 1);
        SurvivalGameController& sc = f.Global().SurvivalGameController;
        for (int i = 0; i < per; ++i) {
            if (first + i < 0 || first + i >= SurvivalGameController::playerInTeamSize) break;
            const EntityRef slot = sc.playerInTeam(first + i);
            if (slot.Type() != EntityTypes::Hero) continue;
            Hero* mate = f.GetHero(EntityRefHero{slot._index, slot._version});
            // The collector gets its boost through its own slot, like its mates. The team check
            // keeps a hero found in the run but belonging to another team from being boosted.
            if (mate && mate->Fields.TeamId == hero.Fields.TeamId) ApplyBoost(f, *mate);
        }
    } else {
        ApplyBoost(f, hero);
    }
    CollectItemTail(f, *this, info, hero, itemRef);
    SurvivalGameController& sc = f.Global().SurvivalGameController;
    // Balances the increment in OnInit, once per item however many mates were boosted, and never
    // drops below zero.
    if (sc.curDynamicItemsInMap > 0) sc.curDynamicItemsInMap -= 1;
}

// Counts the boost on the receiving hero, so in a team each member has its own tally of the same
// pick-up.
void BoostItemSpec::ApplyBoost(Frame& f, Hero& hero) const {
    SurvivalInfor& s = hero.SurvivalInfor;
    switch (ItemType) {
        case ItemType::INCREASE_MAX_HP_ITEM:
            s.hpItemsPicked += 1;
            Svc(f).AddTempBonusMaxHealth(f, hero, bonus_Value);
            break;
        case ItemType::INCREASE_DMG_ITEM:
            s.dmgItemsPicked += 1;
            Svc(f).AddTempBonusDamage(f, hero, bonus_Value);
            break;
        case ItemType::INCREASE_ATK_SPEED_ITEM:
            s.atkSpeedItemsPicked += 1;
            Svc(f).AddTempBonusAtkSpeed(f, hero, bonus_Value);
            break;
        case ItemType::BONUS_SKILL_UPGRADE:
            s.skillUpgradeItemsPicked += 1;
            Svc(f).GiveBonusSkillLevel(f, hero);
            // Health is rounded up, so a hero with 0.4 left is reported with 1, not 0.
            Svc(f).EventLevelUp(f, RefTo(hero), FPMath::CeilToInt(hero.EntityHealthComponent.MaxHealth),
                                FPMath::CeilToInt(hero.EntityHealthComponent.CurrentHealth));
            break;
        default:
            break;
    }
}

}  // namespace Lockstep
