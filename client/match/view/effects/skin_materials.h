#pragma once
// The special skins a hero can wear over its own: frozen, or lit gold by a god-mode buff. Each is a tint of
// the hero's model; several may be on at once, and the one of highest priority shows (a smaller ranking is
// a higher priority; a skin the ranking does not list loses to every listed one, and among unlisted ones
// the later wins). The hero view keeps the skins it wears; this gives them and their ranking.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Engine {
struct Material;
}

namespace Game {

struct SpecialSkin {
    std::string name;
    glm::vec3 tint{1.0f};
};

class MaterialPriority {
public:
    // Sorted by ranking at construction.
    explicit MaterialPriority(std::vector<std::pair<std::string, int>> listMaterialRank);
    // True when `higher` comes before `lower` in the ranking; false when `lower` does, or neither is listed.
    bool HigherCompare(const std::string& higher, const std::string& lower) const;
    // The skin that wins against every other of `skins`; none for an empty list.
    const SpecialSkin* Best(const std::vector<SpecialSkin>& skins) const;

    static const MaterialPriority& Match();  // the ranking of this game's special skins

private:
    int Rank(const std::string& name) const;
    std::vector<std::pair<std::string, int>> ranks_;
};

inline const SpecialSkin kFrozenSkin{"frozen", {0.62f, 0.86f, 1.0f}};
inline const SpecialSkin kGodSkin{"god", {1.0f, 0.88f, 0.42f}};

// The special skins as materials the hero view wears over its own (PlayerEntity::ChangeSkinMaterial), and
// the ranking between them that the hero view asks when one comes off.
const Engine::Material& FrozenMaterial();
const Engine::Material& GodMaterial();
bool HigherMaterial(const Engine::Material* higher, const Engine::Material* lower);

}  // namespace Game
