// The asset classes that content may name, each with its reader from YAML, its writer to the bundle's JSON and
// the walk that finds the links it holds. The table is made once, from the simulation's class list, one group
// of classes a source file (asset_groups/), since the readers and writers of every class in one file would take
// minutes and gigabytes to compile.
#pragma once

#include <yaml-cpp/yaml.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json_value.h"
#include "platform/lockstep/assets/asset.h"
#include "sim/match/asset_class_groups.h"
#include "tools/content/yaml_record.h"

namespace Content {

// A link an asset holds: the GUID, the field it sits in and its place in the source (when it was written
// there rather than filled in by the build), and whether an asset is of the kind the field wants.
struct LinkUse {
    std::string guid;
    std::string field;
    YAML::Node node;
    bool (*fits)(const Lockstep::Asset*);
    std::string wants;
};

struct AssetClass {
    std::function<std::unique_ptr<Lockstep::Asset>(YamlReader&, const YAML::Node&)> read;
    std::function<Base::JsonValue(const Lockstep::Asset&)> write;
    std::function<void(const Lockstep::Asset&, const YAML::Node&, std::vector<LinkUse>&)> links;
};

using AssetClassTable = std::map<std::string, AssetClass, std::less<>>;

// Every class of the list by its C++ name.
const AssetClassTable& AssetClasses();

// Adds the classes of one group to the table.
template <Lockstep::AssetClassGroup Group>
void AddAssetClassGroup(AssetClassTable& table);

// The value of `name` in a YAML map, or a null node without a place.
YAML::Node Child(const YAML::Node& node, std::string_view name);

}  // namespace Content
