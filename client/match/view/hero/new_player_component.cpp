/*
 * Switches the material, opacity and visibility of a hero's renderer and its shadow as effects,
 * invisibility, death and respawn come and go. Initiate comes before SetUp, which reads the
 * graphics flag it stores to decide on the outline; until SetUp gives a renderer, the skin calls
 * change nothing on screen. Material changes go through Put, and while a special effect is in
 * force its material wins over the default.
 */
#include "client/match/view/hero/new_player_component.h"

#include "platform/engine/render/mesh_renderer.h"

namespace Game {

void NewPlayerComponent::Initiate(PlayerEntity& owner, bool highGraphics) {
    player = &owner;
    isUseShadow = highGraphics;
    ResetSkinToDefault();
}

void NewPlayerComponent::SetUp(const Engine::Material* outlineMaterial, Engine::MeshRenderer* renderer,
                               Engine::MeshRenderer* shadowRenderer) {
    allRenderComponents = renderer;
    if (renderer && isUseShadow && outlineMaterial) renderer->material = outlineMaterial;
    // Read after the outline has been put on, so with high graphics later resets come back to the
    // outlined material, not to the one the renderer arrived with.
    defaultMaterial = renderer ? renderer->material : nullptr;
    shadowComponents = shadowRenderer;
    inSpecialEffect = false;
    tempSpecialMat = nullptr;
    isCompleteInvisible = false;
}

bool NewPlayerComponent::IsShown() const { return allRenderComponents && allRenderComponents->visible; }

float NewPlayerComponent::Alpha() const { return allRenderComponents ? allRenderComponents->values.tint.a : 1.0f; }

const Engine::Material* NewPlayerComponent::CurrentMaterial() const {
    return allRenderComponents ? allRenderComponents->material : nullptr;
}

// The opacity belongs to the hero, not to the material, so it stays whatever is put on.
void NewPlayerComponent::Put(const Engine::Material* material) {
    if (allRenderComponents) allRenderComponents->material = material;
}

void NewPlayerComponent::ResetSkinToDefault() {
    if (!allRenderComponents) return;
    // A reset during a special effect, at death for example, keeps the special material on.
    if (inSpecialEffect && tempSpecialMat) {
        Put(tempSpecialMat);
    } else if (defaultMaterial) {
        Put(defaultMaterial);
    } else {
        allRenderComponents->values.tint.a = 1.0f;
    }
}

void NewPlayerComponent::ChangeMat(const Engine::Material* newMat) {
    if (inSpecialEffect || !newMat) return;
    Put(newMat);
}

void NewPlayerComponent::setInSpecialEffect(const Engine::Material* specialMat, bool setSpecialEffct) {
    if (setSpecialEffct) {
        // Must run before the flag goes up, because ChangeMat refuses every material while it is
        // set.
        ChangeMat(specialMat);
        inSpecialEffect = true;
        tempSpecialMat = specialMat;
    } else {
        // Both are cleared before the reset, which would otherwise put the special material
        // straight back on.
        inSpecialEffect = false;
        tempSpecialMat = nullptr;
        ResetSkinToDefault();
    }
}

// Writes to the material itself, so every renderer pointing at it takes the new outline; for the
// local team it keeps the colour it came with.
void NewPlayerComponent::InitiateColorOutline(Engine::Material& material, bool onLocalTeam) const {
    if (!onLocalTeam) material.outlineColour = kOutLineEnemiesColor;
}

void NewPlayerComponent::SetActive(bool isActive) {
    if (allRenderComponents) allRenderComponents->visible = isActive;
    if (shadowComponents) shadowComponents->visible = isActive;
}

void NewPlayerComponent::InvisibleAlphaSet(float alpha) {
    if (allRenderComponents) allRenderComponents->values.tint.a = alpha;
    if (isUseShadow && shadowComponents) shadowComponents->values.tint.a = alpha;
}

void NewPlayerComponent::OnStartInvisible() {
    isCompleteInvisible = false;
    SetActive(true);
}

void NewPlayerComponent::OnCompleteInvisible() {
    // Hides once per fade: further calls do nothing until OnStartInvisible, OnRespawn or SetUp
    // lowers the flag.
    if (isCompleteInvisible) return;
    isCompleteInvisible = true;
    SetActive(false);
}

// A fallen hero goes at once, under the burst of its death; it shows again when it respawns.
void NewPlayerComponent::OnPlayerDie() {
    ResetSkinToDefault();
    SetActive(false);
}

void NewPlayerComponent::OnRespawn() {
    isCompleteInvisible = false;
    // Putting a default material back leaves the opacity alone, so without this a hero that fell
    // at 0.4 would return at 0.4.
    InvisibleAlphaSet(1.0f);
    SetActive(true);
}

}  // namespace Game
