/*
 * Runs a particle emitter in canvas units and draws what is alive as images or round dots. The
 * public settings are the master copy: OnUpdate and Burst write them into the emitter, along with
 * the node's present centre, before they use it. Draw only reads the emitter, so movement depends
 * on updates alone.
 */
#include "platform/engine/ui/effects/ui_particles.h"

#include "platform/engine/scene/object.h"
#include "platform/engine/time/time.h"
#include "platform/engine/ui/ui_node.h"

namespace Engine {
namespace {

// Sparks thrown up and out, falling back under the interface's gravity; canvas units, y down.
ParticleSettings Sparks() {
    return {.rate = 30.0f,
            .lifetime = 0.8f,
            .velocity = {0.0f, -420.0f, 0.0f},
            .jitter = {320.0f, 180.0f, 0.0f},
            .gravity = {0.0f, 900.0f, 0.0f},
            .sizeStart = 24.0f,
            .sizeEnd = 6.0f,
            .colourStart = {1.0f, 0.95f, 0.6f, 1.0f},
            .colourEnd = {1.0f, 0.77f, 0.19f, 0.0f},
            .maxParticles = 96};
}

}  // namespace

// The emitter is built from `settings`, which relies on `settings` being declared before
// `emitter_` in the class.
UiParticles::UiParticles() : settings(Sparks()), emitter_(settings) { touchable = false; }

glm::vec2 UiParticles::Origin() const {
    const UiNode* node = Owner().Get<UiNode>();
    // Without a node, particles start at the canvas origin.
    if (!node) return glm::vec2(0.0f);
    const Rect& r = node->CanvasRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

void UiParticles::Burst(int count) {
    // Copied here as well as in OnUpdate, so a burst asked for between updates uses the latest
    // settings and place.
    emitter_.settings = settings;
    emitter_.position = glm::vec3(Origin(), 0.0f);
    emitter_.Burst(count);
}

void UiParticles::OnUpdate() {
    emitter_.settings = settings;
    emitter_.emitting = emitting;
    emitter_.position = glm::vec3(Origin(), 0.0f);
    emitter_.Update(static_cast<float>(GetTime().UnscaledDelta()));
}

// A switched-off effect leaves nothing behind to show when it comes back.
void UiParticles::OnDisabled() { emitter_ = ParticleEmitter(settings); }

std::vector<glm::vec2> UiParticles::Positions() const {
    std::vector<glm::vec2> positions;
    for (const ParticleEmitter::Shown& p : emitter_.ShownParticles()) positions.emplace_back(p.position);
    return positions;
}

void UiParticles::Draw(const Rect& /*rect*/, UiDrawContext& context) {
    for (const ParticleEmitter::Shown& p : emitter_.ShownParticles()) {
        // The position is the particle's centre, so half its size is taken off to get the corner.
        const Rect dot = context.Shown({p.position.x - p.size * 0.5f, p.position.y - p.size * 0.5f, p.size, p.size});
        glm::vec4 colour = p.colour;
        colour.a *= context.alpha;
        if (colour.a <= 0.0f) continue;
        if (settings.texture)
            context.painter.Image(dot, *settings.texture, colour);
        else
            context.painter.Box(dot, {.fill = colour, .radius = dot.width * 0.5f});
    }
}

}  // namespace Engine
