#pragma once
// The minimap's markers of things that stay put on the map (health pick-ups, big boxes), as the HUD hands
// them out. A view takes one while it shows its object, keeps it on the radar each frame and gives it back
// when it goes to its pool; the minimap owns the markers, so a view only holds a Ref to one.

#include <glm/vec3.hpp>

namespace Game {

class NewMapMarker;

// The kinds of minimap marker, by the numbers the marker tables use.
enum class NewMapMarkerType : int {
    NONE = 0,
    PLAYER = 1,
    MAIN_BEACON = 2,
    CHILD_BEACON = 3,
    STAR = 4,
    STAR_ALLY = 5,
    HP = 6,
    SUPER_STAR = 7,
    BIG_BOX = 8,
};

class MapMarkers {
public:
    virtual ~MapMarkers() = default;
    // A marker of `kind` at the ground point of `world`, flagged shown; null when the minimap has none of the
    // kind. Markers of kind HP taken before play starts show when the minimap appears.
    virtual NewMapMarker* SpawnMarker(NewMapMarkerType kind, glm::vec3 world) = 0;
    // Back to the minimap's free markers, hidden.
    virtual void DeSpawn(NewMapMarker& marker) = 0;
    // Puts a shown marker on the radar around the local hero, clamped to its rim.
    virtual void ClampInRadar(NewMapMarker& marker) const = 0;
    // Whether the match is being played (before that a marker is flagged shown but not yet seen).
    virtual bool Playing() const = 0;
};

}  // namespace Game
