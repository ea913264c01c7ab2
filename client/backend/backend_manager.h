// The one backend client of the run. It wraps the service client, keeps the login state, builds requests
// through its event-key table, dispatches pushed script messages to the handlers registered for their code,
// and owns ForceDisconnect, the one full reset every fatal failure ends in.
//
// A handler is registered under an owner and a name; the registration ends with the Subscription it gives,
// so the handlers of a destroyed manager never run again. UnRegisterCallback removes the first registration
// equal to the given owner and name. A handler removed during a dispatch is not called afterwards, and one
// added during a dispatch waits for the next message.
//
// The reset tears down what other parts of the game hold, in a fixed order; those parts hand their steps in
// through ResetSteps, and a step nobody holds yet is passed over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/backend/account_types.h"
#include "client/backend/gs_event.h"
#include "client/ui/framework/mono_singleton.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_value.h"
#include "platform/base/signal.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"

namespace Game {

class AccountManager;
class ApplicationUser;
class MessageTable;
enum class LogDebugType : int32_t;

// Who a handler belongs to: two registrations are equal when they name the same method of the same object.
struct MessageHandlerId {
    const void* owner = nullptr;
    std::string_view method;
    friend bool operator==(const MessageHandlerId&, const MessageHandlerId&) = default;
};

class BackendManager : public Engine::Component, public MonoSingleton<BackendManager> {
public:
    static constexpr const char* kSingletonName = "BackendManager";
    // The source tag the disconnect dialog is called with.
    static constexpr std::string_view kSourceTag = "backend link";
    using OnMessage = std::function<void(const Backend::ScriptMessage&)>;

    // The steps of the reset that other parts of the game own, in the order they run.
    struct ResetSteps {
        std::function<void()> stopNetworkChecks;
        std::function<void()> unloadAllBundles;
        std::function<void()> resetMatchmaking;
        std::function<void()> dropLatencyCallback;
        std::function<void()> resetNetworkCounters;
        std::function<std::string()> deviceId;
        std::function<void()> forceHideDialog;
        // Resets the party controller by the play-again rules; given nothing when there is none.
        std::function<void()> resetParty;
        // Shuts every running simulation down; true when one ran and stopped.
        std::function<bool()> shutDownRunners;
        std::function<bool()> inRoom;
        std::function<void()> leaveRoom;
        std::function<bool()> realtimeReady;
        std::function<void()> disconnectRealtime;
        // The tutorial or fake-data play is running.
        std::function<bool()> playingTutorial;
        std::function<void()> startTutorial;
        std::function<void()> checkToLogin;
    };

    // The values shipped on the object: the key table, and the event-type table read from its text.
    GSEventConfig gsEventConfig;
    GsEventMgr gsEventMgr;
    int32_t clientVersion = 0;
    std::string appVersion;
    std::string user, pass;

    // The service this client wraps and the player data it drops on a reset; both outlive the manager. The
    // service is disabled until Connect.
    void SetService(Backend::ServiceClient& service);
    void SetUser(ApplicationUser& player) { applicationUser_ = &player; }
    ResetSteps resetSteps;
    // The disconnect dialog with the source tag, the clearing of its shown mark, and the session-terminated
    // dialog.
    std::function<void(std::string_view source)> showDisconnectDialog;
    std::function<void()> allowDisconnectDialog;
    std::function<void()> showSessionTerminated;
    // The account manager, whose play mode decides how a login reply is applied; it outlives the manager.
    AccountManager* accounts = nullptr;
    // DIALOG_819 with its OK handler, the close button hidden: the offline progress could not be moved.
    std::function<void(std::function<void()> ok)> showSyncFailedDialog;
    // A debug analytics record: its kind, function, class, feature and text.
    std::function<void(LogDebugType, std::string_view, std::string_view, std::string_view, const std::string&)>
        logAnalytics;

    void Connect();
    bool IsBackendConnected() const;
    bool IsHaveData() const { return dataAuthenticate.has_value(); }
    bool IsLoginByTavendor() const { return IsHaveData() && accountTypeCur == AccountType::ACCOUNT_TAVENDOR; }
    // Waits for the service, up to four times 10 s, and then calls the disconnect dialog.
    Engine::Routine CheckNetwork(int32_t time = 0);
    void DisConnect(bool isForceDis);
    void ForceDisconnect();
    void Reconnect();
    void GsServiceHandler(bool available);
    // "LIVE_{clientVersion}_{appVersion}".
    std::string VersionGame() const;
    // After a login: asks the backend for the player's social data ("GetDataSocial") and logs the answer; the
    // chat, friends and guild that take it in are not part of this build. Nothing before a login or while the
    // game plays offline (`playsOffline`: tutorial, fake or local data).
    void LoadDataSocial(bool playsOffline);
    // Applies the login reply the client holds. A local-data player's reply first takes the offline progress to
    // the backend (SyncDataToServer), whose answer leads to the account's own sync or to the reset. The reply
    // of an online account is applied by the logins, which this build does not have: it is refused, logged,
    // and leaves the player logged out.
    void ApplyDataAuthenSuccess();
    // Uploads the offline player's record as "SyncData"; an error shows DIALOG_819, whose OK leaves local-data
    // play and resets the client; success hands over to the account manager's SyncAccountToServer.
    void SyncDataToServer();

    [[nodiscard]] Base::Subscription RegisterCallback(const std::string& code, MessageHandlerId id, OnMessage handler);
    void UnRegisterCallback(const std::string& code, MessageHandlerId id);
    // The script-message listener.
    void DispatchMessage(const Backend::ScriptMessage& message);
    std::size_t CountCallbacks(const std::string& code) const;
    std::size_t CountCodes() const;

    bool IsConnect() const { return isConnect; }
    bool IsConnectSuccess() const { return isConnectSuccess; }
    bool IsForcingDisconnect() const { return isForcingDisconnect; }
    Backend::ServiceClient* Service() const { return service_; }

    // Login state; the logins fill it.
    bool isAuthenSuccess = false;
    bool isNeedLoadData = false;
    bool DoneLoadedDataScene = false;
    int32_t countRetryLogin = 0;
    AuthenType authenType = AuthenType::NONE;
    AccountType accountTypeCur = AccountType::NONE;
    std::function<void(bool)> callBackLoginService;
    std::function<void(const UserInfoAuthen&)> callBackLinkAccount;
    std::optional<Base::JsonValue> dataAuthenticate;
    std::string userId;
    bool isNewPlayer = false;

    BackendManager();
    ~BackendManager() override;

private:
    void OnCreated() override;
    void OnUpdate() override;
    void OnSessionTerminated();

    Backend::ServiceClient* service_ = nullptr;
    ApplicationUser* applicationUser_ = nullptr;
    std::shared_ptr<MessageTable> dicMsgCallbacks_;
    Base::Subscription availability_;
    bool isConnect = false;
    bool isConnectSuccess = false;
    bool isForcingDisconnect = false;
};

}  // namespace Game
