// The theme gallery, a development screen: every widget and text style of the theme, a long list that scrolls by
// itself on a handful of rows, a cooldown that turns and sparks from the claim button. The picture and its words are
// the layout's (content/ui/layouts/gallery.yaml); this component only moves what moves.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/component.h"
#include "platform/engine/scene/handlers.h"
#include "platform/engine/ui/effects/ui_particles.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_text.h"

namespace Game {

class GalleryScreen : public Engine::Component {
public:
    // Shown at the top: what drawing the last frame cost, in the words of the layout's "{0} ... {1}".
    void ShowCost(int drawCalls, int triangles);
    // How many times the buttons were pressed, shown in the status line.
    int Presses() const { return presses_; }

private:
    void OnPlay();
    void OnClaim();
    void OnCancel();
    void OnGems();
    void Pressed();

    void OnCreated() override;
    void OnUpdate() override;

    Engine::Ref<Engine::UiImage> cooldown;
    Engine::Ref<Engine::UiText> cost;
    Engine::Ref<Engine::UiText> status;
    Engine::Ref<Engine::Object> rows;
    Engine::Ref<Engine::Object> rowTemplate;
    int items = 500;
    float scrollSpeed = 1.5f;  // rows a second
    float cooldownSeconds = 5.0f;
    ENGINE_FIELDS(GalleryScreen, cooldown, cost, status, rows, rowTemplate, items, scrollSpeed, cooldownSeconds)
    ENGINE_HANDLERS(GalleryScreen, OnPlay, OnClaim, OnCancel, OnGems)

    std::vector<Engine::Ref<Engine::Object>> shown_;
    Engine::Ref<Engine::UiParticles> claimSparks_;  // thrown from the claim button when it is pressed
    std::string costWords_, statusWords_;
    float rowsTop_ = 0.0f;
    float rowStep_ = 0.0f;
    double scrolled_ = 0.0;
    int presses_ = 0;
};

}  // namespace Game
