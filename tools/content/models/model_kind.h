// Models from short YAML: rounded primitives and turned or extruded profiles, each carried whole by a joint
// of the shared hero rig and painted from the model's palette, written as a skinned binary glTF (.glb) with
// vertex colours and the rig's shared clips. A ready-made .glb in a YAML file's place is checked and used
// as it is. A hero stays within kHeroTriangleBudget triangles, so that twelve and a map fit a frame.
// A skin, HERO_skinN.yaml beside HERO.yaml, is the hero's model in other clothes: the hero's parts painted
// from the hero's palette with the skin's colours over it, less the named parts the skin drops, plus the
// skin's own parts, on the hero's rig. Every hero's model also gives its portrait: ui/portraits/heroes/NAME.png
// for models/heroes/NAME.yaml. A prop (models/props/NAME.yaml, the intro's ship) is built the same way, its
// parts on the rig's body, and has no portrait.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "platform/base/ordered_map.h"
#include "platform/engine/render/mesh_data.h"
#include "platform/engine/ui/theme.h"
#include "tools/content/kinds/content_kind.h"
#include "tools/content/models/hero_rig.h"

namespace Content {

inline constexpr std::size_t kHeroTriangleBudget = 1500;

enum class ModelShape { box, sphere, capsule, cylinder, lathe, extrude };
BOOST_DESCRIBE_ENUM(ModelShape, box, sphere, capsule, cylinder, lathe, extrude)

// One piece of a model. `size` is the box's extent; the sphere's, capsule's and cylinder's diameters across
// and height (x, y, z: an ellipsoid when they differ); for a lathe or an extrusion, the scale of its profile,
// z being an extrusion's depth. `round` rounds a box's corners or a cylinder's rims. `turn` is in degrees
// about x, y and z. With `mirror` a copy goes on the other side of the middle, on the mirrored joint.
struct ModelPart {
    std::string name;  // optional; what a skin's `drop` names
    ModelShape shape = ModelShape::box;
    RigJoint joint = RigJoint::body;
    std::string colour;  // a palette name or "#RRGGBB"
    std::array<float, 3> at{0, 0, 0};
    std::array<float, 3> size{1, 1, 1};
    std::array<float, 3> turn{0, 0, 0};
    float round = 0.1f;
    std::vector<std::array<float, 2>> profile;  // lathe: (distance from the axis, height); extrude: (x, y)
    int detail = 0;                             // segments around; 0 takes the shape's own
    bool mirror = false;
};
BOOST_DESCRIBE_STRUCT(ModelPart, (), (name, shape, joint, colour, at, size, turn, round, profile, detail, mirror))

struct ModelFile {
    Base::OrderedMap<std::string, Engine::ThemeColor> palette;
    RigMeasures rig;
    std::vector<ModelPart> parts;
    std::vector<std::string> drop;  // a skin's: the hero's parts it leaves out, by name
};
BOOST_DESCRIBE_STRUCT(ModelFile, (), (palette, rig, parts, drop))

inline constexpr std::string_view kPortraitFolder = "ui/portraits/";

// "models/heroes/van_guard.yaml" for "models/heroes/van_guard_skin1.yaml"; empty for a file that is no skin.
std::string SkinBasePath(std::string_view path);

// The model's triangles in the rig's bind pose, each vertex bound whole to its part's joint; parts named in
// `leaveOut` are not built. Mistakes are added to `errors` at the place `yaml` (the file's document) has them.
Engine::MeshData BuildModelMesh(const ModelFile& model, const YAML::Node& yaml, const YamlReader& reader,
                                std::vector<ContentError>& errors, const std::vector<std::string>& leaveOut = {});

ContentKind ModelKind();

}  // namespace Content
