#pragma once
// What the client's log-ins and maker-account calls are tried against: a backend service that is up, is turned
// on and off as the game's is, keeps every request it is sent with its reply callback and answers only when the
// test says so; and the backend and account managers of a client scene made over a service as the game makes
// them. (The requests' own tests use the plainer HeldService of tests/platform/backend.)

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "client/backend/backend_manager.h"
#include "client/backend/logins/account_manager.h"
#include "client/backend/logins/user_account_save.h"
#include "client/data/player/account/application_user.h"
#include "client/data/save/offline_player.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_value.h"
#include "platform/engine/loop/frame_loop.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/scene/scene.h"
#include "platform/engine/time/clock.h"
#include "protocol/records.h"
#include "rules/league.h"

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

// A client that has played on its offline data on device "device-1", in a fresh folder of its own: its offline
// file, saved accounts and record, and the backend and account managers made over them and the service.
class LoginWorld {
protected:
    explicit LoginWorld(const std::string& name) : folder(Fresh(std::filesystem::temp_directory_path() / name)) {}

    // Makes the managers: the account manager on the player's files, which `wire` completes, and the backend of
    // client version 1000 on the player, asking for the loaded scene with its shop and client versions.
    void AddManagers(const std::function<void(Game::AccountManager&)>& wire = {}) {
        offline.Start();
        saves.Start();
        const LoginManagers managers = AddLoginManagers(scene, service, [&](Game::AccountManager& m) {
            m.offlinePlayer = &offline;
            m.applicationUser = &user;
            m.accountSaveManager = &saves;
            m.loadingStart = [] {};
            m.checkToLogin = [] {};
            if (wire) wire(m);
        });
        backend = &managers.backend;
        accounts = &managers.accounts;
        backend->links.applicationUser = &user;
        backend->clientVersion = kClientVersion;
        backend->gsEventConfig.allEventConfigs = {
            {Game::GsEventKey::GetDataLoadedScene, {"shopVersion", "clientVersion"}}};
        backend->links.accounts = accounts;
        backend->loginHooks.deviceId = [] { return std::string("device-1"); };
        user.SetDeviceId("device-1");
    }
    // After the first frame: its start-up check found no account and chose the offline data; the tests play
    // online.
    void GoOnline() {
        accounts->IsPlayingDataLocal = false;
        backend->Connect();
    }

    static constexpr int32_t kClientVersion = 1000;

    static std::filesystem::path Fresh(std::filesystem::path folder) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }
    std::filesystem::path folder;
    Game::UserDataFakeManager offline{folder, Game::OfflineStart{"device-1", "Player", {}}};
    Game::UserAccountSaveManager saves{folder};
    Game::ApplicationUser user{[] { return 0.0; }, Rules::ProfileLevels::FromRows({{1, 100}})};
    LoginService service;
    Engine::VirtualClock clock;
    Engine::Scene scene;
    Engine::FrameLoop loop{scene, clock};
    Game::BackendManager* backend = nullptr;
    Game::AccountManager* accounts = nullptr;
};

}  // namespace GameTest
