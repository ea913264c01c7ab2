// The skin of one hero on screen: its renderer, its default material (with the outline), a special
// material that skills and the crown put on it, its opacity while invisible, and its visibility at death and
// respawn. Materials are the view's own or outlive it; the component only points at them.
#pragma once

#include <glm/vec4.hpp>

#include "platform/engine/render/material.h"

namespace Engine {
class MeshRenderer;
}

namespace Game {

class PlayerEntity;

class NewPlayerComponent {
public:
    // The outline colour of enemies.
    static constexpr glm::vec4 kOutLineEnemiesColor{1.0f, 0.30f, 0.37f, 1.0f};

    void Initiate(PlayerEntity& owner, bool highGraphics);
    // `outline` becomes the default material on high graphics; otherwise the renderer's own material stays.
    void SetUp(const Engine::Material* outlineMaterial, Engine::MeshRenderer* renderer,
               Engine::MeshRenderer* shadowRenderer);
    void ResetSkinToDefault();
    // Puts a material on the skin unless a special one is in force.
    void ChangeMat(const Engine::Material* newMat);
    void setInSpecialEffect(const Engine::Material* specialMat, bool setSpecialEffct);
    // Enemies' outlines turn red so that the side of a hero shows at a glance. Needs the material to be
    // the view's own (the default material).
    void InitiateColorOutline(Engine::Material& material, bool onLocalTeam) const;
    void SetActive(bool isActive);
    void InvisibleAlphaSet(float alpha);
    void OnStartInvisible();
    void OnCompleteInvisible();
    void OnPlayerDie();
    void OnRespawn();

    const Engine::Material* CurrentMaterial() const;
    bool IsUseShadow() const { return isUseShadow; }
    bool IsShown() const;
    float Alpha() const;

private:
    void Put(const Engine::Material* material);

    PlayerEntity* player = nullptr;
    const Engine::Material* defaultMaterial = nullptr;
    Engine::MeshRenderer* allRenderComponents = nullptr;
    Engine::MeshRenderer* shadowComponents = nullptr;
    bool inSpecialEffect = false;
    const Engine::Material* tempSpecialMat = nullptr;
    bool isUseShadow = true;
    bool isCompleteInvisible = false;
};

}  // namespace Game
