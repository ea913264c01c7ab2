/*
 * Reads and writes go to the top layer of values, which a dispatch shows to a copy of the listener
 * list and then drops.
 */
#include "client/common/named_signal.h"

#include <algorithm>

#include "platform/base/log.h"

namespace Game {

void ConcreteSignalParameters::AddParameter(const std::string& key, std::any value) {
    if (layers_.empty()) Push();
    layers_.back()[key] = std::move(value);
}

bool ConcreteSignalParameters::HasParameter(const std::string& key) const {
    return !layers_.empty() && layers_.back().contains(key);
}

std::any ConcreteSignalParameters::GetParameter(const std::string& key) const {
    if (layers_.empty()) return {};
    const auto found = layers_.back().find(key);
    return found == layers_.back().end() ? std::any() : found->second;
}

ConcreteSignalParameters& Signal::Parameters() {
    if (!parameters_) parameters_.emplace();
    return *parameters_;
}

int32_t Signal::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    // Ids only count up, so a removed listener's id does not come to name a later one.
    return nextId_++;
}

void Signal::RemoveListener(int32_t id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Signal::Dispatch() {
    // The warning does not end the dispatch: the top layer is dropped even when nobody listens.
    if (listeners_.empty()) Base::Log::Warn("There are no listeners to the signal: {}", name_);
    // A listener that dispatches this same signal needs ClearParameters first, or the inner Pop
    // takes the layer the remaining listeners read.
    const ConcreteSignalParameters& values = Parameters();
    // A listener may add or remove listeners; this dispatch calls those there were when it began.
    const auto listeners = listeners_;
    try {
        for (const auto& entry : listeners)
            if (entry.second) entry.second(values);
    } catch (...) {
        Parameters().Pop();
        throw;
    }
    Parameters().Pop();
}

}  // namespace Game
