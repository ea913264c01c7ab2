#pragma once
// What the client's log-ins and maker-account calls are tried against: a backend service that is up, is turned
// on and off as the game's is, keeps every request it is sent with its reply callback and answers only when the
// test says so; and the backend and account managers of a client scene made over a service as the game makes
// them. (The requests' own tests use the plainer HeldService of tests/platform/backend.)

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_value.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"

namespace GameTest {

class LoginService : public Backend::ServiceClient {
public:
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    bool Available() const override { return true; }
    void Reconnect() override {}
    void Send(Backend::EventRequest request, ReplyCallback callback) override {
        requests.push_back(std::move(request));
        callbacks.push_back(std::move(callback));
    }
    void Poll() override {}

    // An attribute of request `i` as text, "<none>" when it has none.
    std::string Attribute(std::size_t i, const std::string& name) const {
        const Backend::AttributeValue* v = requests.at(i).Find(name);
        if (!v) return "<none>";
        if (const auto* text = std::get_if<std::string>(v)) return *text;
        if (const auto* number = std::get_if<int64_t>(v)) return std::to_string(*number);
        return std::get<Base::JsonValue>(*v).ToText();
    }
    // The same of the last request.
    std::string Attribute(const std::string& name) const { return Attribute(requests.size() - 1, name); }
    // What each request was: the log-in method, or the event key.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < requests.size(); ++i)
            out.push_back(requests[i].Kind() == Backend::RequestKind::Login ? "login:" + Attribute(i, "method")
                                                                            : requests[i].EventKey());
        return out;
    }
    // Answers the last request with this script data.
    void Answer(const std::string& json) { callbacks.back()(Backend::Reply::Success(Base::ParseJson(json))); }

    std::vector<Backend::EventRequest> requests;
    std::vector<ReplyCallback> callbacks;

private:
    bool enabled_ = false;
};

struct LoginManagers {
    Game::BackendManager& backend;
    Game::AccountManager& accounts;
};

// The scene's backend manager over `service` and its account manager on that backend, which `wire` completes
// before the manager's hooks run.
inline LoginManagers AddLoginManagers(Engine::Scene& scene, Backend::ServiceClient& service,
                                      const std::function<void(Game::AccountManager&)>& wire = {}) {
    auto& backend = scene.Create("BackendManager", nullptr, [](Engine::Object& o) { o.Add<Game::BackendManager>(); })
                        .Require<Game::BackendManager>();
    backend.SetService(service);
    auto& accounts = scene
                         .Create("AccountManager", nullptr,
                                 [&](Engine::Object& o) {
                                     Game::AccountManager& m = o.Add<Game::AccountManager>();
                                     m.backend = &backend;
                                     if (wire) wire(m);
                                 })
                         .Require<Game::AccountManager>();
    return {backend, accounts};
}

}  // namespace GameTest
