// Particles on the interface: sparks and glitter over a widget (a reward, a pressed upgrade, a flying icon),
// drawn among the widgets in sibling order. The emitter's settings are the world particles' in canvas units
// with y down (gravity pulls towards the bottom of the screen), from the node's centre; the particles stay
// where they were thrown when the node moves on. Interface time is unscaled: they play on a paused screen.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/render/particles.h"
#include "platform/engine/ui/ui_widget.h"

namespace Engine {

class UiParticles : public UiWidget {
public:
    UiParticles();

    // Changes take effect at the next update. A texture draws each particle as a tinted image, none as a dot.
    ParticleSettings settings;
    bool emitting = false;  // bursts only, until switched on

    void Burst(int count);
    int Alive() const { return emitter_.Alive(); }
    // The live particles' centres, in canvas units.
    std::vector<glm::vec2> Positions() const;

    void Draw(const Rect& rect, UiDrawContext& context) override;

protected:
    void OnUpdate() override;
    void OnDisabled() override;

private:
    glm::vec2 Origin() const;

    ParticleEmitter emitter_;
};

}  // namespace Engine
