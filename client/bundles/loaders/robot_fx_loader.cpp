/*
 * Takes the effects from their authored file to a match. CheckRobotFx and RobotFxOutputs work on
 * the authored rows, while the loader reads an index from the bundle and then one template for
 * each listed effect. owned_ holds the templates and dicRobotFx points at them, so the two are
 * emptied together, and a pointer from GetRobotFxPrefab is good only until the next load or
 * unload.
 */
#include "client/bundles/loaders/robot_fx_loader.h"

#include <set>

#include <fmt/format.h>

#include "client/bundles/view_templates.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/device/bundle_json.h"

namespace Game {
namespace {

struct RobotFxIndex {
    std::vector<RobotEffetPrefabPath> listFxName;
};
BOOST_DESCRIBE_STRUCT(RobotFxIndex, (), (listFxName))

}  // namespace

std::vector<std::pair<std::string, std::string>> RobotFxOutputs(const RobotFxFile& file) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const RobotFxRow& row : file.listFxName) out.emplace_back(row.prefabName, Base::WriteJson(row.look));
    return out;
}

std::vector<std::string> CheckRobotFx(const RobotFxFile& file) {
    std::vector<std::string> problems;
    std::set<Lockstep::MyRobotFxType> types;
    std::set<std::string> names;
    for (std::size_t i = 0; i < file.listFxName.size(); ++i) {
        const RobotFxRow& row = file.listFxName[i];
        const std::string where = fmt::format("listFxName[{}] ({})", i, row.prefabName);
        if (row.robotFx == Lockstep::MyRobotFxType::NONE) problems.push_back(where + ": an effect needs a type");
        if (!types.insert(row.robotFx).second)
            problems.push_back(where + ": " + std::string(Base::EnumToString(row.robotFx)) + " is listed twice");
        // An empty name is reported at its first use and never enters the set.
        if (row.prefabName.empty() || !names.insert(row.prefabName).second)
            problems.push_back(where + ": every effect needs a name of its own");
        // The negated comparison also catches NaN, which a plain "below 0" test would let through.
        if (!(row.look.destroyTime >= 0.0f)) problems.push_back(where + ": destroyTime is below 0");
    }
    return problems;
}

Engine::Routine RobotEffectAssetBundleLoader::LoadAssetBundle() {
    LoadAll();
    co_await Engine::NextFrame();
}

void RobotEffectAssetBundleLoader::LoadAll() {
    dicRobotFx.clear();
    owned_.clear();
    // held_ is set only when the index is there too, so a failed attempt is repeated at the next
    // call. Once held, the index is not read again and listFxName serves every later load.
    if (!held_ && source_.Hold(assetBundleName) && source_.Files().Has(kIndex)) {
        held_ = true;
        listFxName = Base::ReadJson<RobotFxIndex>(source_.Files().Read(kIndex)).listFxName;
    }
    if (!held_) return;
    for (const RobotEffetPrefabPath& entry : listFxName) {
        const std::string file = std::string(Path) + entry.prefabName + kTemplateExtension;
        // The first entry of a type that has a file wins; an entry without a file is passed over.
        if (!source_.Files().Has(file) || dicRobotFx.count(entry.robotFx)) continue;
        // Each template has its own allocation, so the pointers in the table stay good while the
        // vector grows.
        owned_.push_back(
            std::make_unique<const RobotFxTemplate>(Engine::ReadBundleRecord<RobotFxTemplate>(source_.Files(), file)));
        dicRobotFx[entry.robotFx] = owned_.back().get();
    }
}

const RobotFxTemplate* RobotEffectAssetBundleLoader::GetRobotFxPrefab(Lockstep::MyRobotFxType type) const {
    const auto found = dicRobotFx.find(type);
    return found == dicRobotFx.end() ? nullptr : found->second;
}

void RobotEffectAssetBundleLoader::UnloadAllAssetBundle() {
    dicRobotFx.clear();
    owned_.clear();
}

}  // namespace Game
