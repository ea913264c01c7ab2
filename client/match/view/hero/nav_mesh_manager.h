// Holds the scene's navigation-mesh surface and builds it on request: the mesh the simulation's agents
// walk is baked from the map's static colliders. Whoever sets the match up makes it and hands it to the parts
// that walk the mesh.
#pragma once

#include <memory>

#include "platform/engine/scene/component.h"
#include "platform/lockstep/navigation/nav_mesh.h"
#include "platform/lockstep/navigation/nav_mesh_baker.h"

namespace Lockstep {
class StaticColliderSet;
}

namespace Game {

class NavMeshManager : public Engine::Component {
public:
    // The surface: the colliders to bake from and how. Without one nothing is built.
    struct Surface {
        const Lockstep::StaticColliderSet* colliders = nullptr;
        Lockstep::NavMeshBakeSettings settings;
    };

    void SetSurface(const Surface& surface) { surface_ = std::make_unique<Surface>(surface); }
    // Builds the surface's navigation mesh; false without a surface.
    bool BuildNavMesh();
    const Lockstep::NavMesh* Built() const { return built_.get(); }

private:
    std::unique_ptr<Surface> surface_;
    std::unique_ptr<Lockstep::NavMesh> built_;
};

}  // namespace Game
