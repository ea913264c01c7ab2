/*
 * Picks the experience orb a low-level bot walks to and steers it there, firing at enemies on the
 * way. Choose makes the decision and leaves it in the action's data: currentSkillIndex holds the
 * mode, miniHPFocus the orb and cachedPosition the point. The precondition and the start both call
 * it, so the start works from the current frame and not from an answer given earlier. The interval
 * step calls it again only while searching or once the orb is gone; otherwise it keeps following
 * the orb in miniHPFocus.
 */
#include "sim/bots/actions/moves/early_game_moves.h"

#include "sim/bots/actions/items/go_to_item.h"
#include "sim/bots/brain/tactical_queries.h"
#include "sim/combat/weapons/weapon_rules.h"
#include "sim/core/frame/assets/item_data.h"
#include "sim/core/frame/frame.h"
#include "sim/core/frame/records/constant.h"

namespace Lockstep {

using namespace ActionSteps;

namespace {

constexpr FP kFarmTime = FP::FromInt(5);
// Compared as squares, so the bot counts as arrived at a squared distance of about 0.04 or less.
constexpr FP kAtSearchPoint = FP::_0_20;

// The spec is tested for null before its type is read, so an item without a spec asset is simply
// no orb. An orb that exists but has canTakeItem unset is left out too.
bool IsTakeableExp(const Frame& frame, const BaseItem& item) {
    const ItemSpec* spec = frame.FindAsset(item.ItemInfo._itemSpec);
    return spec && spec->ItemType == ItemType::EXP && item.ItemInfo.canTakeItem;
}

// The mate walks toward the point: the unit vector to it lies within 20
// degrees of the mate's heading. A mate standing still heads nowhere.
bool Heading(FPVector2 heading, FPVector2 from, FPVector2 to) {
    // Comparing the dot product with a cosine works only for unit vectors. With heading (1, 0), an
    // orb in direction (0.98, 0.17) gives 0.98 and counts; one in direction (0.87, 0.5) gives
    // 0.87, below cos 20 (about 0.94), and does not.
    return FPVector2::Dot(Toward(from, to), heading) >= Constant::Cos20DegreeValue;
}

// The farthest takeable orb of the bot's side; a later orb wins only when
// strictly farther. With a mate given, the orbs it walks toward are left out.
BaseItem* FarthestTeamExp(Frame& frame, const Hero& hero, const Hero* mate) {
    const FPVector2 heading = mate ? mate->DynamicBody.Velocity.Normalized() : FPVector2{};
    BaseItem* best = nullptr;
    FP bestDistance{};
    for (auto it = frame.GetAllBaseItems(false); it.Next();) {
        BaseItem& item = *it.Current;
        if (!IsTakeableExp(frame, item) || item.ItemInfo.teamIDBelong != hero.Fields.TeamId) continue;
        if (mate && Heading(heading, mate->Transform2D.Position, item.Transform2D.Position)) continue;
        const FP d = SqrDistance(hero, item.Transform2D.Position);
        // The test on best lets the first orb in even at distance 0, which a bare comparison with
        // the starting 0 would refuse.
        if (!best || d > bestDistance) {
            best = &item;
            bestDistance = d;
        }
    }
    return best;
}

// The bot's choice of orb.
enum class ExpChoice {
    TakeOrb,       // the orb asked about, now in miniHPFocus
    HeadForPoint,  // another orb, at cachedPosition
    Nothing,       // no orb to go for
};

// Writes into the action's data even when a caller only wants a yes or no, so the mode and the
// point may have changed after each call.
ExpChoice Choose(Frame& frame, Hero& hero, QHeroBrain& brain, QGoapActionEntity& action, EntityRef orb) {
    QGoapActionData& data = action.QGoapActionData;
    // Set first, so that kSearching left by an earlier call is cleared; only the branch for a gone
    // orb sets it again.
    data.currentSkillIndex = QMoveCollectExpEarlyGame::kNormal;
    const auto headFor = [&data](BaseItem& item) {
        data.cachedPosition = item.Transform2D.Position;
        data.miniHPFocus = item.EntityRef();
        return ExpChoice::HeadForPoint;
    };
    if (QMoveCollectExpEarlyGame::isExpDestroy(frame, orb)) {
        data.currentSkillIndex = QMoveCollectExpEarlyGame::kSearching;
        BaseItem* next = QMoveCollectExpEarlyGame::GetNextPositionToFlankerFind(frame, hero, brain);
        if (!next) return ExpChoice::Nothing;
        // Only the point is recorded here. miniHPFocus keeps its old value, and
        // CheckIntervalAction passes that orb in again while the mode is kSearching.
        data.cachedPosition = next->Transform2D.Position;
        return ExpChoice::HeadForPoint;
    }
    FPVector2 at;
    ItemInfo* info = nullptr;
    // The result needs no check: isExpDestroy has just found this same orb.
    ItemOf(frame, orb, at, info);
    const Hero* mate = FindTeamFocusItem(frame, hero, brain, at);
    if (!mate) {
        data.miniHPFocus = orb;
        return ExpChoice::TakeOrb;
    }
    // Orbs of the bot's own side come first and are tested against this one mate's path; the step
    // after it considers both sides and up to two mates.
    if (BaseItem* highest = QMoveCollectExpEarlyGame::FindHighestExpCanFocus(frame, hero, *mate)) {
        return headFor(*highest);
    }
    // The orb found away from the mates is the one to follow, not the mate's.
    if (BaseItem* next = QMoveCollectExpEarlyGame::GetNextPositionToFlankerFind(frame, hero, brain)) {
        return headFor(*next);
    }
    return ExpChoice::Nothing;
}

// At levels 2 and 3 the map's highest level decides. With a highest level of 3, a hero at level 2
// may still farm and one at level 3 may not; with a highest level of 4, both may.
bool LowEnough(const Frame& frame, const Hero& hero) {
    const FP level = hero.HeroUpgrade.Level;
    if (level < FP::_2) return true;
    if (level > FP::FromInt(3)) return false;
    return level < FP::FromInt(frame.Global().gameController.MaxHeroLevelInMap);
}

}  // namespace

bool QMoveCollectExpEarlyGame::isExpDestroy(Frame& frame, EntityRef orb) {
    FPVector2 at;
    ItemInfo* info = nullptr;
    // info is read only after ItemOf has succeeded; until then it is still null.
    return !ItemOf(frame, orb, at, info) || !info->canTakeItem;
}

bool QMoveCollectExpEarlyGame::CheckCurExpHasTeamFocus(Frame& frame, Hero& hero, QHeroBrain& brain,
                                                       QGoapActionEntity& action, EntityRef orb) {
    // Nothing also comes back as true, so true alone does not prove that cachedPosition was
    // refreshed.
    return Choose(frame, hero, brain, action, orb) != ExpChoice::TakeOrb;
}

BaseItem* QMoveCollectExpEarlyGame::GetNextPositionToFlankerFind(Frame& frame, const Hero& hero,
                                                                 const QHeroBrain& brain) {
    // Room for two headings. The first two living mates in sensor order are used, and the count
    // test below keeps a third from writing past the array.
    FPVector2 headings[2]{};
    int32_t count = 0;
    for (const AllyInformation& record : brain.BotSensor.listInfoAllies) {
        const Hero* mate = Living(frame, record.player);
        if (!mate || mate == &hero || count == 2) continue;
        headings[count++] = mate->DynamicBody.Velocity.Normalized();
    }
    BaseItem* best = nullptr;
    FP bestDistance{};
    for (auto it = frame.GetAllBaseItems(false); it.Next();) {
        BaseItem& item = *it.Current;
        if (!IsTakeableExp(frame, item)) continue;
        bool taken = false;
        // Stops at the first heading that fits. With no living mate recorded, count is 0 and no
        // orb is ruled out.
        for (int32_t i = 0; i < count && !taken; ++i) {
            taken = Heading(headings[i], hero.Transform2D.Position, item.Transform2D.Position);
        }
        if (taken) continue;
        const FP d = SqrDistance(hero, item.Transform2D.Position);
        if (!best || d < bestDistance) {
            best = &item;
            bestDistance = d;
        }
    }
    return best;
}

BaseItem* QMoveCollectExpEarlyGame::FindHighestExpCanFocus(Frame& frame, const Hero& hero, const Hero& ally) {
    return FarthestTeamExp(frame, hero, &ally);
}

BaseItem* QMoveCollectExpEarlyGame::FindNearestExpCanFocus(Frame& frame, const Hero& hero) {
    return FarthestTeamExp(frame, hero, nullptr);
}

Hero* QMoveCollectExpEarlyGame::GetNearestEnemyCanAttack(Frame& frame, const Hero& hero, QHeroBrain& brain) {
    Hero* best = nullptr;
    FP bestDistance{};
    // Squared once to match SqrDistance; an enemy exactly at WPRange still counts as within reach.
    const FP reach = Sqr(brain.Fields.WPRange);
    for (const EnemyInformation& record : brain.BotSensor.listInfoEnemies) {
        Hero* enemy = frame.GetHero(record.player);
        if (!CanDetectPlayer(enemy, hero)) continue;
        if (record.WasBlockByObstacle && !brain.Fields.IsProjectileAttack) continue;
        const FP d = SqrDistance(hero, *enemy);
        if (d > reach) continue;
        if (!best || d < bestDistance) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

// The level test runs first, so for a hero too high in level Choose is skipped and the action's
// data stays untouched.
bool QMoveCollectExpEarlyGame::CheckProceduralPrecondition(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                           QHeroBrain& brain) const {
    // Without an orb to go for the move would walk nowhere for its whole
    // time; the bot's other fall-back moves serve then.
    return LowEnough(frame, hero) && Choose(frame, hero, brain, action, brain.Fields.expFocus) != ExpChoice::Nothing;
}

bool QMoveCollectExpEarlyGame::InitPerform(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                           QHeroBrain& brain) const {
    StartTimed(frame, brain, action, kFarmTime);
    QGoapActionData& data = action.QGoapActionData;
    // Chosen anew, since a mate may have claimed the orb or it may have been picked up after the
    // precondition ran.
    switch (Choose(frame, hero, brain, action, brain.Fields.expFocus)) {
        case ExpChoice::HeadForPoint:
            SetDestination(frame, hero, data.cachedPosition);
            return true;
        case ExpChoice::TakeOrb: {
            FPVector2 at;
            ItemInfo* info = nullptr;
            if (!ItemOf(frame, data.miniHPFocus, at, info)) return false;
            SetDestination(frame, hero, at);
            return true;
        }
        case ExpChoice::Nothing:
            break;
    }
    return false;
}

bool QMoveCollectExpEarlyGame::CheckIntervalAction(Frame& frame, Hero& hero, QGoapActionEntity& action,
                                                   QHeroBrain& brain) const {
    QGoapActionData& data = action.QGoapActionData;
    FPVector2 target = data.cachedPosition;
    // An orb that can still be taken is kept without a new choice, so a mate who turns toward it
    // mid-walk does not change the bot's target.
    if (data.currentSkillIndex == kSearching || isExpDestroy(frame, data.miniHPFocus)) {
        switch (Choose(frame, hero, brain, action, data.miniHPFocus)) {
            case ExpChoice::TakeOrb:
                return false;
            case ExpChoice::Nothing:
                // Every orb is taken: nothing is left to farm.
                return Done(action);
            case ExpChoice::HeadForPoint:
                break;
        }
        // At the point, the bot fixes on an orb of its own side, and kNormal makes the code below
        // follow that orb. Without one, the mode stays as Choose left it.
        if (SqrDistance(hero, data.cachedPosition) <= Sqr(kAtSearchPoint)) {
            if (BaseItem* next = FindNearestExpCanFocus(frame, hero)) {
                data.miniHPFocus = next->EntityRef();
                data.currentSkillIndex = kNormal;
                data.cachedPosition = next->Transform2D.Position;
            }
        }
        target = data.cachedPosition;
    }
    // Walking to an orb follows it; the orb a new choice names counts at once.
    FPVector2 at;
    ItemInfo* info = nullptr;
    // kNormal is -1 and kSearching is 1, so this reads as "not searching". If the orb is not
    // found, target stays at cachedPosition.
    if (data.currentSkillIndex < kSearching && ItemOf(frame, data.miniHPFocus, at, info)) target = at;
    // Firing does not end the walk: the destination is set below whether or not a shot was made.
    if (Hero* enemy = GetNearestEnemyCanAttack(frame, hero, brain); enemy && CanFireAndPrepare(hero.Weapon)) {
        PrepareFire(frame, hero);
        BotFireBullet(frame, hero, enemy->Transform2D.Position);
    }
    SetDestination(frame, hero, target);
    return true;
}

}  // namespace Lockstep
