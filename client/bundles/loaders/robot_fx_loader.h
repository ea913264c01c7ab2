// The status and event effects of the heroes (a stun's stars, a shield's shell, a level-up's burst, a star
// picked up): which template is the effect of which type, and the templates themselves, built from
// content/models/robot_fx.yaml into the models bundle. The table is made again for each match with its control
// objects, each hero's effects copy it as they are made, and it empties when the match is left; the bundle
// stays. A type without a template shows nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/bundles/typed_bundle_loader.h"
#include "platform/base/fields.h"
#include "platform/engine/routine/routine.h"
#include "sim/core/frame/enums/combat_enums.h"

namespace Game {

// How one effect lives: `destroyTime` seconds and then it ends by itself, or, at 0, until it is ended.
struct RobotFxTemplate {
    float destroyTime = 0.0f;
};
BOOST_DESCRIBE_STRUCT(RobotFxTemplate, (), (destroyTime))

// Which template is the effect of a type.
struct RobotEffetPrefabPath {
    std::string prefabName;
    Lockstep::MyRobotFxType robotFx = Lockstep::MyRobotFxType::NONE;
};
BOOST_DESCRIBE_STRUCT(RobotEffetPrefabPath, (), (prefabName, robotFx))

// The effects file as written: each entry with its template, which the build also writes on its own.
struct RobotFxRow {
    std::string prefabName;
    Lockstep::MyRobotFxType robotFx = Lockstep::MyRobotFxType::NONE;
    RobotFxTemplate look;
};
BOOST_DESCRIBE_STRUCT(RobotFxRow, (), (prefabName, robotFx, look))

struct RobotFxFile {
    std::vector<RobotFxRow> listFxName;
};
BOOST_DESCRIBE_STRUCT(RobotFxFile, (), (listFxName))

// The built templates, name without extension and JSON; and the mistakes of a file (a type or name listed
// twice, NONE, a negative time).
std::vector<std::pair<std::string, std::string>> RobotFxOutputs(const RobotFxFile& file);
std::vector<std::string> CheckRobotFx(const RobotFxFile& file);

using RobotFxTable = std::map<Lockstep::MyRobotFxType, const RobotFxTemplate*>;

class RobotEffectAssetBundleLoader {
public:
    static constexpr const char* assetBundleName = "models";
    static constexpr const char* Path = "models/robot_fx/";
    static constexpr const char* kIndex = "models/robot_fx.json";

    explicit RobotEffectAssetBundleLoader(BundleSource source) : source_(source) {}

    // Makes the table anew: holds the bundle the first time, then reads the template of every listed effect.
    // With no bundle the table stays empty. Throws Engine::BundleError for a damaged template.
    Engine::Routine LoadAssetBundle();
    // The same at once, for a program that shows a match outside the loading sequences.
    void LoadAll();
    // The template of a type; none when the table has none.
    const RobotFxTemplate* GetRobotFxPrefab(Lockstep::MyRobotFxType type) const;
    const RobotFxTable& Table() const { return dicRobotFx; }
    // Empties the table; the bundle stays held.
    void UnloadAllAssetBundle();

    std::vector<RobotEffetPrefabPath> listFxName;

private:
    BundleSource source_;
    bool held_ = false;
    RobotFxTable dicRobotFx;
    std::vector<std::unique_ptr<const RobotFxTemplate>> owned_;
};

}  // namespace Game
