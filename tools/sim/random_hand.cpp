#include "tools/sim/random_hand.h"

#include <iterator>

#include "sim/core/systems/fire_point.h"

namespace Lockstep {
namespace {

// Aim points may fall this far past the map's edge, as a finger at the rim can.
constexpr int32_t kAimMargin = 3;
// A press about every eighth tick: a busy thumb, several a second.
constexpr int32_t kPressOneIn = 8;
// The quick chat's messages are numbered from 0.
constexpr int32_t kChatMessages = 8;

enum class Press : uint8_t {
    Fire,
    Charge,
    Fury,
    Skill1,
    Skill2,
    CancelSkill,
    UpgradeFury,
    UpgradeSkill1,
    UpgradeSkill2,
    Chat
};

struct Weighted {
    Press press;
    int32_t weight;
};
// The weapon is pressed most; skills and the fury often, since a press before
// the cool-down or the fury bar is ready is lost; the rest now and then.
constexpr Weighted kPresses[] = {{Press::Fire, 12},       {Press::Charge, 4},        {Press::Skill1, 5},
                                 {Press::Skill2, 5},      {Press::Fury, 4},          {Press::CancelSkill, 2},
                                 {Press::UpgradeFury, 2}, {Press::UpgradeSkill1, 2}, {Press::UpgradeSkill2, 2},
                                 {Press::Chat, 1}};

constexpr int32_t TotalWeight() {
    int32_t total = 0;
    for (const Weighted& w : kPresses) total += w.weight;
    return total;
}

Press DrawPress(RNGSession& rng) {
    int32_t at = rng.Next(0, TotalWeight());
    for (const Weighted& w : kPresses) {
        if (at < w.weight) return w.press;
        at -= w.weight;
    }
    return Press::Fire;
}

}  // namespace

RandomHand::RandomHand(uint32_t seed, int32_t halfWidth, int32_t halfHeight)
    : rng_(seed), halfWidth_(halfWidth), halfHeight_(halfHeight) {}

FPVector2 RandomHand::DrawPoint() {
    // Tenths of a unit, within the map and the margin.
    const int32_t w = (halfWidth_ + kAimMargin) * 10;
    const int32_t h = (halfHeight_ + kAimMargin) * 10;
    const int32_t x = rng_.Next(-w, w + 1);
    const int32_t y = rng_.Next(-h, h + 1);
    return FPVector2{FP::FromInt(x) / FP::FromInt(10), FP::FromInt(y) / FP::FromInt(10)};
}

FP RandomHand::DrawAim() { return FirePoint::Encode(DrawPoint()); }

Input RandomHand::Next() {
    if (--moveLeft_ <= 0) {
        // One run in five is standing still; angles are whole degrees plus one.
        angle_ = rng_.Next(0, 5) == 0 ? int16_t{0} : static_cast<int16_t>(rng_.Next(1, 362));
        moveLeft_ = rng_.Next(10, 91);
    }
    Input input{};
    input.angleToMove = angle_;
    input.positionFire = FP::FromInt(-1);

    // A held charge is let go at a point, or now and then cancelled.
    if (chargeLeft_ > 0) {
        if (--chargeLeft_ > 0) return input;
        ++presses;
        if (rng_.Next(0, 4) == 0) {
            input.buttonType = CodeByte(ButtonCode::CancelFire);
        } else {
            input.buttonType = CodeByte(ButtonCode::Fire);
            input.positionFire = DrawAim();
        }
        return input;
    }
    if (rng_.Next(0, kPressOneIn) != 0) return input;
    ++presses;
    const Press press = DrawPress(rng_);
    switch (press) {
        case Press::Fire:
            input.buttonType = CodeByte(ButtonCode::Fire);
            input.positionFire = DrawAim();
            break;
        case Press::Charge:
            // The weapon pressed without a point: it starts to charge, where the weapon charges.
            input.buttonType = CodeByte(ButtonCode::Fire);
            chargeLeft_ = rng_.Next(5, 121);
            break;
        case Press::Fury:
        case Press::Skill1:
        case Press::Skill2:
            // The fury and the two skill buttons, each cast at a point.
            input.buttonType =
                CodeByte(SkillButtonCode(static_cast<int32_t>(press) - static_cast<int32_t>(Press::Fury)));
            input.positionFire = DrawAim();
            break;
        case Press::CancelSkill:
            input.buttonType = CodeByte(ButtonCode::CancelSkills);
            break;
        case Press::UpgradeFury:
            input.buttonType = CodeByte(ButtonCode::UpgradeFury);
            break;
        case Press::UpgradeSkill1:
            input.buttonType = CodeByte(ButtonCode::UpgradeSkill1);
            break;
        case Press::UpgradeSkill2:
            input.buttonType = CodeByte(ButtonCode::UpgradeSkill2);
            break;
        case Press::Chat:
            input.buttonType = CodeByte(ButtonCode::Communication);
            input.positionFire = FP::FromInt(rng_.Next(0, kChatMessages));
            break;
    }
    return input;
}

}  // namespace Lockstep
