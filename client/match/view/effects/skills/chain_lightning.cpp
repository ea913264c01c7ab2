/*
 * Plays a lightning strike as a timed sequence of jagged polylines. Pikachuuu starts it, then
 * DoUpdate has to be called each frame with the current end points to carry it through Flash,
 * Pause and Strike back to Idle. Draw only reads the result, and the width decides whether
 * anything is painted: it is zero in Pause and Idle.
 */
#include "client/match/view/effects/skills/chain_lightning.h"

#include <algorithm>

#include "client/match/view/effects/effect_painter.h"
#include "client/match/view/effects/skills/lightning_bolt.h"

namespace Game {

void LightningBolt::Draw(std::size_t line, glm::vec3 source, glm::vec3 target, std::minstd_rand& random) {
    lines_[line] = JaggedBolt(source, target, BoltSegments(source, target, segmentLength_), random);
}

void LightningBolt::StartLightning(glm::vec3 start, glm::vec3 end, std::minstd_rand& random) {
    // With no lines the bolt stays Idle, so the Flash step can index lines_[0] without a check.
    if (lines_.empty()) return;
    for (auto& line : lines_) line.clear();
    start_ = start;
    end_ = end;
    Draw(0, start, end, random);
    width_ = kFlashWidth;
    alpha_ = 0.5f;
    tempTime_ = 0.0f;
    step_ = Step::Flash;
}

void LightningBolt::DoUpdate(glm::vec3 start, glm::vec3 end, float deltaTime, std::minstd_rand& random) {
    start_ = start;
    end_ = end;
    switch (step_) {
        case Step::Idle:
            return;
        case Step::Flash: {
            // The first bolt brightens as it thins, its ends following the two points.
            tempTime_ += deltaTime;
            // The clamp makes fade reach exactly 1, so the width ends at exactly 0 and the step
            // can change. Halfway, at 0.1 s, alpha is 0.75 and width 1.0.
            const float fade = std::min(1.0f, tempTime_ / kFadeTime);
            alpha_ = 0.5f + 0.5f * fade;
            width_ = kFlashWidth * (1.0f - fade);
            // Only the end points move; the jags between them stay where StartLightning put them.
            if (!lines_[0].empty()) {
                lines_[0].front() = start;
                lines_[0].back() = end;
            }
            if (width_ <= 0.0f) {
                tempTime_ = kDelayTime;
                step_ = Step::Pause;
            }
            return;
        }
        case Step::Pause:
            tempTime_ -= deltaTime;
            if (tempTime_ > 0.0f) return;
            tempTime_ = 0.0f;
            // Every bolt is rolled anew from the latest end points, then stays put while it thins
            // out.
            for (std::size_t i = 0; i < lines_.size(); ++i) Draw(i, start_, end_, random);
            width_ = kStrikeWidth;
            step_ = Step::Strike;
            return;
        case Step::Strike: {
            tempTime_ += deltaTime;
            const float fade = std::min(1.0f, tempTime_ / kFadeTime);
            width_ = kStrikeWidth * (1.0f - fade);
            if (width_ <= 0.0f) {
                for (auto& line : lines_) line.clear();
                step_ = Step::Idle;
            }
            return;
        }
    }
}

std::vector<const std::vector<glm::vec3>*> LightningBolt::ShownLines() const {
    // The pointers refer into lines_, so they must be used before the bolt is replaced.
    std::vector<const std::vector<glm::vec3>*> shown;
    if (step_ == Step::Flash && !lines_.empty()) shown.push_back(&lines_[0]);
    if (step_ == Step::Strike)
        for (const auto& line : lines_) shown.push_back(&line);
    return shown;
}

void ChainLightning::Pikachuuu(glm::vec3 start, glm::vec3 end) {
    // A fresh bolt picks up the current segmentLength and drops any strike still running, while
    // random_ carries on, so its jitter isn't restarted.
    bolt_ = LightningBolt(segmentLength);
    bolt_.StartLightning(start, {end.x, hitHight, end.z}, random_);
}

void ChainLightning::DoUpdate(glm::vec3 start, glm::vec3 end, float deltaTime) {
    bolt_.DoUpdate(start, {end.x, hitHight, end.z}, deltaTime, random_);
}

void ChainLightning::Draw(const EffectPainter& painter) const {
    const float width = bolt_.Width();
    if (width <= 0.0f) return;
    glm::vec4 c = color;
    if (bolt_.CurrentStep() == LightningBolt::Step::Flash) c.a *= bolt_.FlashAlpha();
    for (const std::vector<glm::vec3>* line : bolt_.ShownLines()) painter.Path(*line, width, c, false);
}

}  // namespace Game
