/*
 * Decides which of several special skins shows, and supplies the two materials that display them.
 * MaterialPriority compares skins by name; HigherMaterial turns material addresses back into names
 * and asks the shared Match ranking. Ranking and materials are each built on first use and then
 * stay unchanged at one address.
 */
#include "client/match/view/effects/skin_materials.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "platform/engine/render/material.h"

namespace Game {

MaterialPriority::MaterialPriority(std::vector<std::pair<std::string, int>> listMaterialRank)
    : ranks_(std::move(listMaterialRank)) {
    // From here on a skin's position is its rank, and the numbers only matter for sorting. Equal
    // numbers keep the order they were given in.
    std::stable_sort(ranks_.begin(), ranks_.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
}

int MaterialPriority::Rank(const std::string& name) const {
    for (std::size_t i = 0; i < ranks_.size(); ++i)
        if (ranks_[i].first == name) return static_cast<int>(i);
    return -1;
}

bool MaterialPriority::HigherCompare(const std::string& higher, const std::string& lower) const {
    const int h = Rank(higher), l = Rank(lower);
    // An unlisted name never ranks higher, and a name never ranks higher than itself.
    if (h < 0) return false;
    return l < 0 || h < l;
}

const SpecialSkin* MaterialPriority::Best(const std::vector<SpecialSkin>& skins) const {
    const SpecialSkin* best = nullptr;
    // The current best stays only if it ranks strictly higher, so ties go to the later skin. The
    // result points into `skins`.
    for (const SpecialSkin& skin : skins)
        if (!best || !HigherCompare(best->name, skin.name)) best = &skin;
    return best;
}

const MaterialPriority& MaterialPriority::Match() {
    static const MaterialPriority ranking({{kFrozenSkin.name, 0}, {kGodSkin.name, 1}});
    return ranking;
}

namespace {

// A flat skin in the special colour, outlined as heroes are; kept at one address for the draw batches.
Engine::Material Special(const SpecialSkin& skin) {
    Engine::Material material;
    material.colour = glm::vec4(skin.tint, 1.0f);
    material.outlineWidth = 0.05f;
    return material;
}

// Compares addresses, so a copy of either material is not recognised.
const char* NameOf(const Engine::Material* material) {
    if (material == &FrozenMaterial()) return kFrozenSkin.name.c_str();
    if (material == &GodMaterial()) return kGodSkin.name.c_str();
    return "";
}

}  // namespace

const Engine::Material& FrozenMaterial() {
    static const Engine::Material material = Special(kFrozenSkin);
    return material;
}

const Engine::Material& GodMaterial() {
    static const Engine::Material material = Special(kGodSkin);
    return material;
}

bool HigherMaterial(const Engine::Material* higher, const Engine::Material* lower) {
    return MaterialPriority::Match().HigherCompare(NameOf(higher), NameOf(lower));
}

}  // namespace Game
