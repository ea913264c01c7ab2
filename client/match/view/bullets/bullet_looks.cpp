/*
 * Turns a bullet's kind, collider radius and charge step into the look its shot is drawn with. A
 * fixed table gives the head, flash, burst and shade by name, and the size is worked out from the
 * radius and the charge. Both public functions search the table through Find and keep no state, so
 * they can be called in any order.
 */
#include "client/match/view/bullets/bullet_looks.h"

#include <algorithm>
#include <array>

namespace Game {
namespace {

// One kind of bullet and its look. The names are unique, and `name` views a string literal, so a
// row owns nothing.
struct Row {
    std::string_view name;
    ShotHead head;
    ShotFlash flash;
    ShotBurst burst;
    int shade;
};

// Shotguns blast a puff of pellets, each gun's its own shape (a ball, a knot of buckshot, a bunch of grapes, a
// flat arrowhead), rifles fire long streaks, thrown edges spin and cut, shells and rockets fly heavy and
// burst. Neighbours of one family differ in shade as well.
constexpr std::array kRows{
    Row{"pellet", ShotHead::Orb, ShotFlash::Puff, ShotBurst::Sparks, 1},
    Row{"buckshot", ShotHead::Cluster, ShotFlash::Puff, ShotBurst::Sparks, 2},
    Row{"grape_pellet", ShotHead::Bunch, ShotFlash::Puff, ShotBurst::Sparks, 0},
    Row{"spread_round", ShotHead::Chevron, ShotFlash::Puff, ShotBurst::Sparks, 2},
    Row{"twin_round", ShotHead::Orb, ShotFlash::Star, ShotBurst::Sparks, 2},
    Row{"volley_round", ShotHead::Orb, ShotFlash::Star, ShotBurst::Sparks, 1},
    Row{"rolling_round", ShotHead::Orb, ShotFlash::Star, ShotBurst::Sparks, 0},
    Row{"slug", ShotHead::Shell, ShotFlash::Puff, ShotBurst::Blast, 0},
    Row{"dart", ShotHead::Dart, ShotFlash::Star, ShotBurst::Sparks, 2},
    Row{"bolt", ShotHead::Dart, ShotFlash::Star, ShotBurst::Sparks, 1},
    Row{"bolt_charged", ShotHead::Dart, ShotFlash::Star, ShotBurst::Sparks, 1},
    Row{"bolt_full", ShotHead::Dart, ShotFlash::Star, ShotBurst::Sparks, 1},
    Row{"rifle_round", ShotHead::Dart, ShotFlash::Star, ShotBurst::Sparks, 0},
    Row{"rifle_round_full", ShotHead::Dart, ShotFlash::Star, ShotBurst::Sparks, 0},
    Row{"judgement_round", ShotHead::Dart, ShotFlash::Star, ShotBurst::Blast, 2},
    Row{"seeker", ShotHead::Seeker, ShotFlash::Star, ShotBurst::Sparks, 2},
    Row{"blade", ShotHead::Spinner, ShotFlash::Swipe, ShotBurst::Cut, 0},
    Row{"spike", ShotHead::Spinner, ShotFlash::Star, ShotBurst::Cut, 2},
    Row{"knife", ShotHead::Slash, ShotFlash::Swipe, ShotBurst::Cut, 1},
    Row{"shell", ShotHead::Shell, ShotFlash::Puff, ShotBurst::Blast, 1},
    Row{"shell_big", ShotHead::Shell, ShotFlash::Puff, ShotBurst::Blast, 1},
    Row{"big_shell", ShotHead::Shell, ShotFlash::Puff, ShotBurst::Blast, 0},
    Row{"grenade", ShotHead::Shell, ShotFlash::Puff, ShotBurst::Blast, 2},
    Row{"skipping_shell", ShotHead::Shell, ShotFlash::Puff, ShotBurst::Blast, 0},
    Row{"planted_charge", ShotHead::Shell, ShotFlash::Puff, ShotBurst::Blast, 2},
    Row{"tripe_bomb", ShotHead::Shell, ShotFlash::Puff, ShotBurst::Blast, 1},
    Row{"smoke_canister", ShotHead::Shell, ShotFlash::Puff, ShotBurst::Blast, 2},
    Row{"mini_rocket", ShotHead::Rocket, ShotFlash::Puff, ShotBurst::Blast, 2},
    Row{"rocket", ShotHead::Rocket, ShotFlash::Puff, ShotBurst::Blast, 0},
    Row{"falling_rocket", ShotHead::Rocket, ShotFlash::Puff, ShotBurst::Blast, 1},
    Row{"ice_ball", ShotHead::Seeker, ShotFlash::Puff, ShotBurst::Blast, 1},
    Row{"black_hole_seed", ShotHead::Seeker, ShotFlash::Puff, ShotBurst::Blast, 2},
};

// Compares whole names with case, so "shell" does not find "shell_big". The pointer leads into the
// constant table and stays valid for the whole run; null means the kind has no row.
const Row* Find(std::string_view name) {
    for (const Row& row : kRows)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace

bool HasShotLook(std::string_view prefabName) { return Find(prefabName) != nullptr; }

// A kind without a row keeps the head, flash, burst and shade that ShotLook starts with, yet still
// gets its size and charge below.
ShotLook ShotLookOf(std::string_view prefabName, float radius, int step) {
    ShotLook look;
    if (const Row* row = Find(prefabName)) {
        look.head = row->head;
        look.flash = row->flash;
        look.burst = row->burst;
        look.shade = row->shade;
    }
    // Negative steps count as uncharged, so they can neither shrink the shot nor ring it.
    const int charge = std::max(0, step);
    // The radius ratio is clamped before the charge swells it, so a charged shot may pass 2.4.
    // Radius 0.28 is twice kRoundRadius, and step 2 multiplies by 1.3, which gives 2.6; a huge
    // shot at step 2 reaches 2.4 times 1.3, or 3.12.
    look.size = std::clamp(radius / kRoundRadius, 0.5f, 2.4f) * (1.0f + 0.15f * static_cast<float>(charge));
    look.charged = charge > 0;
    return look;
}

}  // namespace Game
