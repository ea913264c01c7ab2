// The readers, writers and link walks of one group of asset classes; the build compiles this file once a
// group, naming it in FRACAS_ASSET_GROUP (see fracas_asset_group_sources in cmake/Modules.cmake).
#include <fmt/format.h>

#include "sim/core/frame/assets/asset_json.h"
#include "sim/match/asset_classes.h"
#include "tools/content/kinds/asset_class_table.h"

namespace Content {

namespace L = Lockstep;

namespace {

template <class T>
struct LinkTarget : std::false_type {};
// Gives Walk the class that a link field points at; a type that is not an AssetLink falls to the
// false primary template.
template <class T>
struct LinkTarget<L::AssetLink<T>> : std::true_type {
    using type = T;
};

template <class T>
bool Fits(const L::Asset* asset) {
    // The cast accepts classes derived from T as well as T itself, and a null asset gives false.
    return dynamic_cast<const T*>(asset) != nullptr;
}

// Walks the value and its YAML side by side, with the value leading, so a link that the source
// never wrote is still reported, only with an empty node. The field path grows on the way down:
// member b of item 1 of a becomes "a[1].b".
template <class V>
void Walk(const V& value, const YAML::Node& node, const std::string& field, std::vector<LinkUse>& out) {
    if constexpr (LinkTarget<V>::value) {
        using T = typename LinkTarget<V>::type;
        if (!value.IsNone()) out.push_back({value.Guid, field, node, &Fits<T>, TypeName<T>()});
    } else if constexpr (Detail::IsVector<V>::value || Detail::IsStdArray<V>::value) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            // IsDefined comes first because yaml-cpp throws when the type of an invalid node is
            // asked.
            const YAML::Node item = node.IsDefined() && node.IsSequence() && i < node.size() ? node[i] : YAML::Node();
            Walk(value[i], item, fmt::format("{}[{}]", field, i), out);
        }
    } else if constexpr (Base::Described<V>) {
        Base::ForEachField(value, [&](std::string_view name, const auto& inner) {
            Walk(inner, Child(node, name), field.empty() ? std::string(name) : fmt::format("{}.{}", field, name), out);
        });
    }
}

struct Adding {
    AssetClassTable& classes;

    template <class T>
    void Add(const char* name) {
        AssetClass c;
        c.read = [](YamlReader& reader, const YAML::Node& data) -> std::unique_ptr<L::Asset> {
            auto asset = std::make_unique<T>();
            // Without data the asset keeps its default member values.
            if (data.IsDefined() && !data.IsNull()) reader.ReadRecord(data, *asset);
            return asset;
        };
        // The static casts here and below hold only for an asset that is a T, such as one made by
        // read of the same entry.
        c.write = [](const L::Asset& asset) { return Base::ToJson(static_cast<const T&>(asset)); };
        c.links = [](const L::Asset& asset, const YAML::Node& data, std::vector<LinkUse>& out) {
            Walk(static_cast<const T&>(asset), data, "", out);
        };
        classes.emplace(name, std::move(c));
    }
};

}  // namespace

template <L::AssetClassGroup Group>
void AddAssetClassGroup(AssetClassTable& table) {
    Adding list{table};
    L::ListAssetClassGroup<Group>(list);
}

// The template body lives in this source file, so other files can link to it only through this
// explicit instantiation.
template void AddAssetClassGroup<L::AssetClassGroup::FRACAS_ASSET_GROUP>(AssetClassTable&);

}  // namespace Content
