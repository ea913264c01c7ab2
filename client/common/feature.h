// A feature as the app runs it: one folder of client/ with its screens, layouts and tests, offering what
// others call in one header named for it. The app makes its features in its own order, each handed the
// services it uses, and tells them the few moments of a run in that order; at the end of the run it closes
// them in the reverse order. A moment a feature has no use for does nothing.
//
//   features_.Add<AdsFeature>(AdsNeeds{...});   // made and opened here, in the app's order
//   features_.Get<AdsFeature>().Analytics();    // reached by its type once it is open
//   features_.MenuShown();
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Backend {
struct ScriptMessage;
}

namespace Game {

class Feature {
public:
    virtual ~Feature() = default;

    // Once, as the app adds it; what the app made before it is there for it.
    virtual void Open() {}
    // The menu's home screen is up.
    virtual void MenuShown() {}
    // A match has ended and its result is being shown.
    virtual void MatchEnded() {}
    // The backend pushed a message to the logged-in player.
    virtual void BackendMessage(const Backend::ScriptMessage& /*message*/) {}
    // Once, at the end of the run, before anything it was handed goes.
    virtual void Close() {}
};

// The app's features in the order it added them.
class Features {
public:
    Features() = default;
    Features(const Features&) = delete;
    Features& operator=(const Features&) = delete;
    ~Features() { Close(); }

    // Makes the feature, opens it and keeps it to the end of the run.
    template <class F, class... Args>
    F& Add(Args&&... args) {
        auto made = std::make_unique<F>(std::forward<Args>(args)...);
        F& feature = *made;
        list_.push_back(std::move(made));
        // Found only once open, as a thrown Open leaves it.
        opening_ = &feature;
        struct Opened {
            const Feature*& opening;
            ~Opened() { opening = nullptr; }
        } opened{opening_};
        feature.Open();
        return feature;
    }

    // The open feature of type F; none before it is added (and while it opens) or once it is closed.
    template <class F>
    F* Find() const {
        for (const auto& f : list_)
            if (f.get() != opening_)
                if (auto* found = dynamic_cast<F*>(f.get())) return found;
        return nullptr;
    }
    // The same, for a caller that cannot go on without it: a feature asked before it is open is a wiring fault.
    template <class F>
    F& Get() const {
        if (F* found = Find<F>()) return *found;
        throw std::logic_error(std::string("a feature is asked for before it is open: ") + typeid(F).name());
    }

    void MenuShown() {
        for (const auto& f : list_) f->MenuShown();
    }
    void MatchEnded() {
        for (const auto& f : list_) f->MatchEnded();
    }
    void BackendMessage(const Backend::ScriptMessage& message) {
        for (const auto& f : list_) f->BackendMessage(message);
    }
    // Closes and drops every feature, the last added first; a second call does nothing.
    void Close() {
        while (!list_.empty()) {
            list_.back()->Close();
            list_.pop_back();
        }
    }
    std::size_t Count() const { return list_.size(); }

private:
    std::vector<std::unique_ptr<Feature>> list_;
    const Feature* opening_ = nullptr;
};

}  // namespace Game
