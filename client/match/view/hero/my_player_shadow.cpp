/*
 * Colours, shows and fades a hero's ground marker and its focus mark. Initiate picks the colour by
 * side and mode and leaves both hidden; later calls change visibility and alpha separately, so a
 * marker can be switched on yet fully transparent. Either renderer may be null, and is then
 * skipped.
 */
#include "client/match/view/hero/my_player_shadow.h"

#include "platform/base/log.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/scene/object.h"

namespace Game {

void MyPlayerShadow::Bind(Engine::MeshRenderer* marker, Engine::MeshRenderer* focus) {
    sprShadowRender = marker;
    objFocused = focus;
}

// The checks run from the closest relation outwards, so the local hero stays green though it is
// also on the local team. Only DUAL_SURVIVAL tells enemy teams apart; other modes paint them all
// red.
glm::vec4 MyPlayerShadow::ColourFor(bool isLocalHero, bool onLocalTeam, Lockstep::InGameMode mode,
                                    Lockstep::TeamId team, const GroundMarkerColours& colours) {
    if (isLocalHero) return colours.GreenText;
    if (onLocalTeam) return colours.BlueText;
    if (mode != Lockstep::InGameMode::DUAL_SURVIVAL) return colours.RedText;
    const int id = static_cast<int>(team);
    // Team ids start at 1 and the colours at index 0, so team 2 takes teamColor[1]. An id without
    // a colour falls back to red, and is logged unless it is 0.
    if (id >= 1 && id <= static_cast<int>(colours.teamColor.size()))
        return colours.teamColor[static_cast<size_t>(id - 1)];
    if (id != 0) Base::Log::Warn("Buggg teammm iddd");
    return colours.RedText;
}

void MyPlayerShadow::Initiate(bool isLocalHero, bool onLocalTeam, Lockstep::InGameMode mode, Lockstep::TeamId team,
                              const GroundMarkerColours& colours) {
    const glm::vec4 colour = ColourFor(isLocalHero, onLocalTeam, mode, team, colours);
    if (sprShadowRender) {
        sprShadowRender->values.tint = colour;
        sprShadowRender->Owner().SetLocalScale(glm::vec3(tankSize * 2.0f));
    }
    // White leaves the focus mark's own colours unchanged and restores the alpha an earlier fade
    // may have taken.
    if (objFocused) objFocused->values.tint = glm::vec4(1.0f);
    SetActive(false);
    SetFocus(false);
}

void MyPlayerShadow::SetActive(bool isActive) {
    if (sprShadowRender) sprShadowRender->visible = isActive;
}

void MyPlayerShadow::SetFocus(bool isFocus) {
    if (objFocused) objFocused->visible = isFocus;
}

void MyPlayerShadow::OnDie() {
    SetActive(false);
    SetFocus(false);
}

void MyPlayerShadow::OnRespawn() {
    // A fade may have left the alpha at 0, and switching the marker on would then show nothing.
    // The focus mark gets its alpha back too but stays hidden until SetFocus.
    InvisibleAlphaSet(1.0f);
    SetActive(true);
}

void MyPlayerShadow::InvisibleAlphaSet(float alpha) {
    if (sprShadowRender) sprShadowRender->values.tint.a = alpha;
    if (objFocused) objFocused->values.tint.a = alpha;
}

// Only the alpha goes to 0, so IsShown can still be true after the fade.
void MyPlayerShadow::OnCompleteInvisible() { InvisibleAlphaSet(0.0f); }

bool MyPlayerShadow::IsShown() const { return sprShadowRender && sprShadowRender->visible; }
bool MyPlayerShadow::IsFocused() const { return objFocused && objFocused->visible; }
glm::vec4 MyPlayerShadow::Colour() const { return sprShadowRender ? sprShadowRender->values.tint : glm::vec4(0.0f); }

}  // namespace Game
