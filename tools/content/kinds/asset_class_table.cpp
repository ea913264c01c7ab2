/*
 * Fills the class table on first use by running every group's adder, and looks up children in YAML
 * maps.
 */
#include "tools/content/kinds/asset_class_table.h"

namespace Content {

const AssetClassTable& AssetClasses() {
    static const AssetClassTable table = [] {
        AssetClassTable t;
        Lockstep::ForEachAssetClassGroup([&]<Lockstep::AssetClassGroup Group>() { AddAssetClassGroup<Group>(t); });
        return t;
    }();
    return table;
}

YAML::Node Child(const YAML::Node& node, std::string_view name) {
    if (node.IsDefined() && node.IsMap()) {
        // Comparing scalar keys one by one leaves the node untouched; the first match wins.
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it->first.IsScalar() && it->first.Scalar() == name) return it->second;
        }
    }
    return YAML::Node();
}

}  // namespace Content
