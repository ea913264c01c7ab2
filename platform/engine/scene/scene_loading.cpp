/*
 * Keeps the table of named scenes and loads or unloads them. Load acts at once, while
 * LoadInBackground only queues; RunBackgroundLoads prepares the front of the queue and ends by
 * calling Load. Old objects are only marked through Destroy, so they still exist while the new
 * scene's builder runs.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/core/report.h"
#include "platform/engine/scene/scene.h"

namespace Engine {

namespace {
// The share of progress that preparing covers; the rest is activation.
constexpr double kPreparedProgress = 0.9;
}  // namespace

void Scene::Define(std::string name, SceneDefinition definition) {
    if (!definition.build) throw std::invalid_argument(fmt::format("scene '{}' needs a builder", name));
    for (auto& [known, def] : definitions_)
        if (known == name) {
            def = std::move(definition);
            return;
        }
    definitions_.emplace_back(std::move(name), std::move(definition));
}

// The result points into the definitions vector, so a later Define may replace or move it.
static const SceneDefinition& FindDefinition(const std::vector<std::pair<std::string, SceneDefinition>>& definitions,
                                             std::string_view name) {
    for (const auto& [known, def] : definitions)
        if (known == name) return def;
    throw std::invalid_argument(fmt::format("no scene named '{}' is defined", name));
}

// A null name matches every scene.
void Scene::DestroySceneObjects(const std::string* sceneName) {
    std::vector<Object*> roots = roots_;
    for (Object* root : roots)
        if (!root->kept_ && (!sceneName || root->sceneName_ == *sceneName)) Destroy(*root);
}

void Scene::SetActiveScene(std::string_view name) {
    if (std::find(loaded_.begin(), loaded_.end(), name) == loaded_.end())
        throw std::invalid_argument(fmt::format("scene '{}' is not loaded", name));
    activeScene_ = std::string(name);
}

void Scene::Load(std::string_view name, LoadMode mode) {
    const SceneDefinition& definition = FindDefinition(definitions_, name);
    auto build = definition.build;  // a builder may redefine scenes
    if (mode == LoadMode::Single) {
        DestroySceneObjects(nullptr);
        loaded_.clear();
    }
    loaded_.emplace_back(name);
    if (mode == LoadMode::Single || activeScene_.empty()) activeScene_ = std::string(name);
    // Attach reads the last entry to name new roots, so it must be popped on failure too, or later
    // roots would be credited to this scene.
    building_.emplace_back(name);
    try {
        build(*this);
    } catch (...) {
        building_.pop_back();
        throw;
    }
    building_.pop_back();
}

std::shared_ptr<SceneLoad> Scene::LoadInBackground(std::string_view name, LoadMode mode) {
    // Called only for its exception: an unknown name fails here, at the caller, not in a later
    // frame.
    FindDefinition(definitions_, name);
    auto load = std::make_shared<SceneLoad>(std::string(name), mode);
    load->askedInFrame_ = time_.Frame();
    backgroundLoads_.push_back(load);
    return load;
}

void Scene::RunBackgroundLoads() {
    // One load at a time, in the order asked for, as bundles are read one at a time.
    while (!backgroundLoads_.empty()) {
        // The shared pointer keeps the load alive after it is erased from the queue.
        std::shared_ptr<SceneLoad> load = backgroundLoads_.front();
        // Asked for in this very frame (by an update, say): it waits for the next, the ones behind it too.
        if (load->askedInFrame_ >= time_.Frame()) return;
        if (!load->prepared_) {
            double done = 1.0;
            const std::string where = fmt::format("preparing scene '{}'", load->name_);
            bool ok = Guarded(where, [&] {
                const SceneDefinition& definition = FindDefinition(definitions_, load->name_);
                if (definition.prepare) done = definition.prepare();
            });
            if (!ok || std::isnan(done)) {
                if (ok) ReportCaught(where, std::make_exception_ptr(std::runtime_error("progress is not a number")));
                load->failed_ = true;
                load->done_ = true;
                backgroundLoads_.erase(backgroundLoads_.begin());
                // A failed preparation does not hold up the queue; the next load gets its turn in
                // the same call.
                continue;
            }
            if (done >= 1.0) {
                load->prepared_ = true;
                load->progress_ = kPreparedProgress;
            } else {
                // Scales 0 to 1 onto 0 to 0.9: 0.5 gives 0.45, and a negative value gives 0. The
                // cap is the largest double below 0.9, so rounding cannot make an unfinished load
                // look prepared.
                load->progress_ =
                    std::min(std::nextafter(kPreparedProgress, 0.0), std::max(0.0, done) * kPreparedProgress);
            }
        }
        // A load that is held back also blocks those queued behind it. One that has just become
        // prepared and is allowed goes on to activate in this same call.
        if (!load->prepared_ || !load->allowActivation_) return;
        // Removed before Load runs, because the builder may itself queue further loads.
        backgroundLoads_.erase(backgroundLoads_.begin());
        if (!Guarded(fmt::format("loading scene '{}'", load->name_), [&] { Load(load->name_, load->mode_); }))
            load->failed_ = true;
        load->progress_ = load->failed_ ? load->progress_ : 1.0;
        load->done_ = true;
        return;
    }
}

// Drops every entry of that name, so a scene added twice goes as a whole. If it was active, the
// earliest loaded of the rest takes over: with {Menu, Hud}, unloading Menu makes Hud active. With
// none left the name is empty.
void Scene::Unload(std::string_view name) {
    const std::string scene(name);
    DestroySceneObjects(&scene);
    std::erase(loaded_, scene);
    if (activeScene_ == name) activeScene_ = loaded_.empty() ? std::string() : loaded_.front();
}

}  // namespace Engine
