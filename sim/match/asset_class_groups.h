// The groups of the asset class list (asset_classes.h), apart from the list itself, so that code that only
// walks the groups needs none of the classes.
#pragma once

namespace Lockstep {

// The classes come in groups, so that a program may instantiate what it does with each class one group a
// source file: done for all of them in one file, the readers and writers of some 200 classes take minutes
// and gigabytes to compile.
enum class AssetClassGroup { Modes, Heroes, Weapons, Skills, BotBrains, BotMoves, BotGoals };

// Calls f.template operator()<Group>() for every group, in the list's order.
template <class F>
void ForEachAssetClassGroup(F&& f) {
    f.template operator()<AssetClassGroup::Modes>();
    f.template operator()<AssetClassGroup::Heroes>();
    f.template operator()<AssetClassGroup::Weapons>();
    f.template operator()<AssetClassGroup::Skills>();
    f.template operator()<AssetClassGroup::BotBrains>();
    f.template operator()<AssetClassGroup::BotMoves>();
    f.template operator()<AssetClassGroup::BotGoals>();
}

}  // namespace Lockstep
