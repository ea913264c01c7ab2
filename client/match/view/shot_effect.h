#pragma once
// How a straight shot looks over its short life: a star-shaped muzzle flash as it leaves the barrel, a bright
// body with a fading trail while it flies, and a ring with sparks where it lands. Ours and allies' shots are
// cool, enemies' warm, so a player tells at a glance which shots are coming for them. Purely for show.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "client/bundles/view_templates.h"

namespace Engine {
class Renderer;
class Texture;
}  // namespace Engine

namespace Game {

enum class ShotSide { Ally, Enemy };

// Weapon families: one round straight ahead, a fan of pellets, or a shell lobbed over walls whose landing
// spot is marked on the ground while it flies.
enum class ShotKind { Straight, Spread, Lobbed };

struct ShotPalette {
    glm::vec4 core;   // the white-hot middle of body and flash
    glm::vec4 glow;   // the side's colour around it
    glm::vec4 trail;  // what the trail fades from
};
// `shade` picks one of the side's three colours (blue, teal, violet for ours; red, orange, rose for theirs),
// so that two weapons of one family still differ; any other shade is the first.
ShotPalette PaletteFor(ShotSide side, int shade = 0);

// A bullet's own look (client/match/view/bullets/bullet_looks.h picks it by kind). The head is what flies:
// a glowing orb, a long dart, a spinning star, a heavy shell with its shadow, a rocket with its smoke, a
// crescent slash, or a seeker ringed by its halo. The flash is a star, a blast puff or a swipe; the impact
// sparks, a blast or a crossed cut.
// Orb: one round ball; Cluster: three beads in a tight knot; Bunch: beads rolling round a core; Chevron: a
// flat arrowhead.
// The three enumerations are the bullet templates' (client/bundles/view_templates.h).
struct ShotLook {
    ShotHead head = ShotHead::Orb;
    ShotFlash flash = ShotFlash::Star;
    ShotBurst burst = ShotBurst::Sparks;
    int shade = 0;
    float size = 1.0f;     // 1 for a pistol round
    bool charged = false;  // a charged step: a ring spins around the head
};

struct Shot {
    glm::vec3 muzzle{0.0f};
    glm::vec3 target{0.0f};  // where it lands
    float speed = 14.0f;     // units a second
    float size = 1.0f;       // 1 for a pistol round; bigger weapons scale the whole effect
    ShotSide side = ShotSide::Ally;
    ShotKind kind = ShotKind::Straight;
    int shade = 0;
};

inline constexpr int kSpreadPellets = 5;
inline constexpr float kSpreadDegrees = 12.0f;   // between neighbouring pellets
inline constexpr float kLobHeightShare = 0.35f;  // a lob's peak over its length

// The phases of a shot at a time after firing; the impact lasts kImpactSeconds after arrival.
inline constexpr float kFlashSeconds = 0.09f;
inline constexpr float kImpactSeconds = 0.3f;
float ShotFlightSeconds(const Shot& shot);
bool ShotFinished(const Shot& shot, float seconds);

// Draws shots with a few soft sprites and a ribbon; needs a live GL context for its whole life.
class ShotEffects {
public:
    ShotEffects();
    ~ShotEffects();
    ShotEffects(const ShotEffects&) = delete;
    ShotEffects& operator=(const ShotEffects&) = delete;

    // Draws `shot` as it is `seconds` after firing; nothing once it is finished.
    void Draw(Engine::Renderer& renderer, const Shot& shot, float seconds) const;

    // The same pieces for a shot whose path someone else drives (a bullet view following its simulated
    // bullet). Positions are world points, heights included; `trail` runs from the tail to the head.
    void DrawMuzzleAt(Engine::Renderer& renderer, ShotSide side, const ShotLook& look, glm::vec3 at,
                      glm::vec3 direction, float seconds) const;
    // `seconds` since firing turns spinning heads; `rollDegrees` turns a shell's band about its line of flight.
    void DrawBody(Engine::Renderer& renderer, ShotSide side, const ShotLook& look, const std::vector<glm::vec3>& trail,
                  bool lobbed, float seconds, float rollDegrees = 0.0f) const;
    // `age` runs from 0 to 1 over kImpactSeconds; `at` is on the ground; `direction` turns a cut.
    void DrawImpactAt(Engine::Renderer& renderer, ShotSide side, const ShotLook& look, glm::vec3 at, float age,
                      glm::vec3 direction = {0, 0, 1}) const;
    // A plain burst of `size`, `big` for a blast: the impacts of the match's other effects.
    void DrawImpactAt(Engine::Renderer& renderer, ShotSide side, glm::vec3 at, float size, float age, bool big) const;

    // The soft shapes themselves, for the other effects of a match (skills, statuses, bursts), so that every
    // effect is drawn from one set of pictures.
    const Engine::Texture& Glow() const { return *glow_; }
    const Engine::Texture& Star() const { return *star_; }
    const Engine::Texture& Ring() const { return *ring_; }
    const Engine::Texture& Streak() const { return *streak_; }

private:
    void DrawFlash(Engine::Renderer& renderer, const Shot& shot, float seconds) const;
    void DrawFlight(Engine::Renderer& renderer, const Shot& shot, float seconds) const;
    void DrawImpact(Engine::Renderer& renderer, const Shot& shot, float age) const;
    // The shot's head: a glow with a brighter core, `body` times larger for a shell.
    void DrawHead(Engine::Renderer& renderer, const ShotPalette& colours, glm::vec3 head, float size, float body) const;
    void DrawCut(Engine::Renderer& renderer, const ShotPalette& colours, glm::vec3 at, glm::vec3 direction, float size,
                 float age) const;

    std::unique_ptr<Engine::Texture> glow_, star_, ring_, streak_;
};

}  // namespace Game
