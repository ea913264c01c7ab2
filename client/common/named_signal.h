// A named event that hands its listeners a set of keyed values, and a rank to sort objects by. The values
// come in layers: ClearParameters starts a fresh layer, AddParameter fills the top one, and a dispatch drops
// the top layer once its listeners have heard it, so a signal raised inside a listener keeps its own values.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
struct Material;
}  // namespace Engine

namespace Game {

class ConcreteSignalParameters {
public:
    void Push() { layers_.emplace_back(); }
    void Pop() {
        if (!layers_.empty()) layers_.pop_back();
    }
    bool HasLayer() const { return !layers_.empty(); }
    // Sets the key in the top layer, starting one when there is none.
    void AddParameter(const std::string& key, std::any value);
    // From the top layer: whether it holds the key, and its value (empty without one).
    bool HasParameter(const std::string& key) const;
    std::any GetParameter(const std::string& key) const;

private:
    std::vector<std::map<std::string, std::any>> layers_;
};

class Signal {
public:
    using Listener = std::function<void(const ConcreteSignalParameters&)>;

    explicit Signal(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

    // A fresh empty layer of values on top.
    void ClearParameters() { Parameters().Push(); }
    void AddParameter(const std::string& key, std::any value) { Parameters().AddParameter(key, std::move(value)); }
    bool HasParameter(const std::string& key) const { return parameters_ && parameters_->HasParameter(key); }
    std::any GetParameter(const std::string& key) const {
        return parameters_ ? parameters_->GetParameter(key) : std::any();
    }
    bool HasParameters() const { return parameters_ && parameters_->HasLayer(); }

    // The listener's id, for RemoveListener.
    int32_t AddListener(Listener listener);
    void RemoveListener(int32_t id);
    std::size_t ListenerCount() const { return listeners_.size(); }

    // Calls every listener in the order they came with the values, warning when there is none, then drops the
    // top layer; a listener's exception still drops it and goes on to the caller.
    void Dispatch();

private:
    ConcreteSignalParameters& Parameters();

    std::string name_;
    std::optional<ConcreteSignalParameters> parameters_;
    std::vector<std::pair<int32_t, Listener>> listeners_;
    int32_t nextId_ = 0;
};

// An object with its rank, for sorting by rank.
template <class T>
struct ObjectRanking {
    T Object{};
    int32_t ranking = 0;

    friend bool operator<(const ObjectRanking& a, const ObjectRanking& b) { return a.ranking < b.ranking; }
};
using MaterialRanking = ObjectRanking<const Engine::Material*>;

}  // namespace Game
