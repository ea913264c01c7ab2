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

#include "client/backend/gs_event.h"
#include "client/backend/logins/account_types.h"
#include "client/backend/logins/authentication_reply.h"
#include "client/common/mono_singleton.h"
#include "client/data/localization/dialog_data.h"
#include "platform/backend/service_client.h"
#include "platform/base/json_value.h"
#include "platform/base/signal.h"
#include "platform/engine/routine/routine.h"
#include "platform/engine/scene/component.h"

namespace Protocol {
struct DTUserSocialModel;
}
namespace Rules {
class ArenaConfig;
}

namespace Game {

class AccountManager;
class ApplicationUser;
class GameModeDataManager;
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
        // The network monitor drops its latency listeners and its reconnect state.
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
        // The choice the start-up makes without an account: the tutorial, or play on the device's own data.
        std::function<void()> startTutorial;
        std::function<void()> checkToLogin;
    };

    // The values shipped on the object: the key table, and the event-type table read from its text.
    GSEventConfig gsEventConfig;
    GsEventMgr gsEventMgr;
    int32_t clientVersion = 0;
    std::string appVersion;
    std::string user, pass;

    // The service this client wraps, which outlives the manager; it is disabled until Connect.
    void SetService(Backend::ServiceClient& service);
    // What the run hands the client, set by the game once its account manager exists; each outlives the manager.
    struct Links {
        // The player data a login reply fills and a reset drops.
        ApplicationUser* applicationUser = nullptr;
        // The account manager, whose play mode decides how a login reply is applied.
        AccountManager* accounts = nullptr;
        // The league the player's data of a login reply takes its arena, division and stars from, and the cached
        // reward tables of the survival and king modes that a login reply asks for again when their versions
        // changed; without them a login reply derives and asks nothing.
        const Rules::ArenaConfig* league = nullptr;
        GameModeDataManager* gameModes = nullptr;
        // A debug analytics record: its kind, function, class, feature and text.
        std::function<void(LogDebugType, std::string_view, std::string_view, std::string_view, const std::string&)>
            logAnalytics;
    };
    Links links;
    ResetSteps resetSteps;
    // The disconnect dialog with the source tag, the clearing of its shown mark, and the session-terminated
    // dialog.
    std::function<void(std::string_view source)> showDisconnectDialog;
    std::function<void()> allowDisconnectDialog;
    std::function<void()> showSessionTerminated;
    // DIALOG_819 with its OK handler, the close button hidden: the offline progress could not be moved.
    std::function<void(std::function<void()> ok)> showSyncFailedDialog;

    // What the logins and their apply ask of the rest of the game; any left empty is passed over.
    struct LoginHooks {
        std::function<std::string()> deviceId;
        // A dialog with its parameters and its OK (or Yes) and No handlers, its close button hidden.
        std::function<void(EDialogType, std::vector<std::string>, std::function<void()> yes, std::function<void()> no)>
            showDialog;
        std::function<void()> quit;
        std::function<void()> logNewUser;
        // The games-service session on this device ends.
        std::function<void()> gameServiceLogout;
        // The social account of a login is another player's: its holder.
        std::function<void(const std::string& holder)> socialLinkedElsewhere;
        // After the version check: the realtime link by the player's id.
        std::function<void(const std::string& playerId)> connectRealtime;
        std::function<void()> forceStopLoading;
        std::function<void()> showNewVersion;
        // The local date and time of a Unix time, for the maintenance dialog.
        std::function<std::string(int64_t unixSeconds)> formatDate;
        // The loading screen's server-side configuration, fetched after the first login of a cycle.
        std::function<void()> fetchServerConfig;
        std::function<int32_t()> shopVersion;
        std::function<void()> startDailyQuests;
        // Applies the loaded-scene reply to the player data; false when it does not read, a failed load.
        std::function<bool(const Base::JsonValue& reply)> applyLoadedScene;
        // The loaded-scene reply's boost counters ("boostData").
        std::function<void(const Base::JsonValue& boostData)> applyBoosts;
        // The player as the loaded-scene reply left it, to the player-value reports.
        std::function<void()> sendPlayerProfile;
        std::function<void()> gameServiceWelcome;
        std::function<bool()> inParty;
        std::function<void()> refreshSocialFriends;
        std::function<void()> resetHeroChoices;
        std::function<void()> serviceDisconnected;
        // The maker-account road: whether the login or menu scene is up, its popup, and the login sequence.
        std::function<bool()> loginOrMenuScene;
        std::function<void()> showMakerAccountPopup;
        std::function<void()> loadingLogin;
        // The realtime link's local player takes the player's name.
        std::function<void(const std::string& name)> setNickname;
        // The bot store's list starts over with the player's data.
        std::function<void()> resetBots;
    };
    LoginHooks loginHooks;

    // The logins: each waits for the service and for any login in flight, then sends its request; every reply
    // comes to AuthenResponse.
    Engine::Routine LoginByDevice();
    Engine::Routine LoginByAccount(std::string userName, std::string password, AuthenType type);
    Engine::Routine LoginByFacebook(std::string accessToken, std::function<void(bool)> callback);
    Engine::Routine LoginByGoogle(std::string code, std::string displayName, std::function<void(bool)> callback);
    // Logs in with the credentials set on the object.
    Engine::Routine TestAuthenAccount() { return LoginByAccount(user, pass, AuthenType::ACCOUNT); }
    void AuthenResponse(const Backend::Reply& reply);
    // The login reply held, as the game reads it; throws Base::JsonError for one it cannot read.
    DTAuthenticationResponseModel Authentication() const;
    // Moves the login reply into the player's data.
    void TransitionData(const DTAuthenticationResponseModel& reply);
    // True when the login must stop here: maintenance, or a client version the server does not list.
    bool CheckUpdateVersion(const GameVersion& gameVersion);
    void GetDataLoadedMenu();
    // A login answered for another player than the one in use.
    void CallBackLinkAccount(const MainPlayer& otherPlayer, const UserInfoAuthen& otherAccount);
    void AcceptLinkAccount();
    void AcceptLoginAccountTavendor();
    void DontLinkAccount();
    void Logout();
    void LinkTavendorIdSuccess() { accountTypeCur = AccountType::ACCOUNT_TAVENDOR; }
    void SocialDisconnectFacebook(std::function<void(bool)> callback);

    void Connect();
    bool IsBackendConnected() const;
    bool IsHaveData() const { return dataAuthenticate.has_value(); }
    bool IsLoginByTavendor() const { return IsHaveData() && accountTypeCur == AccountType::ACCOUNT_TAVENDOR; }
    // Waits for the service, up to four times 10 s, and then calls the disconnect dialog.
    Engine::Routine CheckNetwork(int32_t time = 0);
    void DisConnect(bool isForceDis);
    void ForceDisconnect();
    // The same reset, ending where the start-up goes without an account (the tutorial choice) rather than in
    // another login.
    void ForceDisconnectWithoutAccount();
    void Reconnect();
    void GsServiceHandler(bool available);
    // "LIVE_{clientVersion}_{appVersion}".
    std::string VersionGame() const;
    // After a login: asks the backend for the player's social data ("GetDataSocial") and applies the answer
    // (ApplySocialData); a refused or unreadable answer is only logged. Nothing before a login or while the game
    // plays offline (`playsOffline`: tutorial, fake or local data).
    void LoadDataSocial(bool playsOffline);
    // Puts the player's guild and role from the social data on the main player; the chat, friend lists and guild
    // screens that take in the rest are not part of this build.
    void ApplySocialData(const Protocol::DTUserSocialModel& social);
    // Applies the login reply the client holds: saves the account, and for a local-data player first takes the
    // offline progress to the backend (SyncDataToServer), whose answer leads to the account's own sync or to
    // the reset; otherwise moves the reply into the player's data, checks the version and loads the menu data.
    void ApplyDataAuthenSuccess();
    // Uploads the offline player's record as "SyncData"; an error shows DIALOG_819, whose OK leaves local-data
    // play and resets the client; success hands over to the account manager's SyncAccountToServer.
    void SyncDataToServer();

    [[nodiscard]] Base::Subscription RegisterCallback(const std::string& code, MessageHandlerId id, OnMessage handler);
    // Every message pushed to the logged-in player, whatever its code, before the handlers of its code.
    Base::Signal<const Backend::ScriptMessage&> messageArrived;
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
    std::function<void(const MainPlayer&, const UserInfoAuthen&)> callBackLinkAccount;
    std::optional<Base::JsonValue> dataAuthenticate;
    std::string userId;
    bool isNewPlayer = false;

    BackendManager();
    ~BackendManager() override;

private:
    void OnCreated() override;
    void OnUpdate() override;
    void OnSessionTerminated();
    void SendLogin(Backend::EventRequest request, AuthenType type);
    Engine::Routine LoginRoutine(AuthenType type, Backend::EventRequest request, bool skipForMaker);
    void Show(EDialogType type, std::vector<std::string> params, std::function<void()> yes,
              std::function<void()> no = {});
    void ApplyDataAuthen();
    void OnLoadedScene(const Backend::Reply& reply);
    // Asks for the survival and king tables whose versions differ from the cache's (both when it has none).
    void CheckModeConfigs(const DTAuthenticationResponseModel& reply);
    void JoinChat(const std::string& key, const std::string& member, std::string& roomId,
                  const std::function<void(const std::string&)>& raise, std::string_view failure);

    Backend::ServiceClient* service_ = nullptr;
    std::shared_ptr<MessageTable> dicMsgCallbacks_;
    Base::Subscription availability_;
    bool isConnect = false;
    bool isConnectSuccess = false;
    bool isForcingDisconnect = false;
    bool resetWithoutAccount_ = false;
    Backend::ReplyScope replies_;
};

}  // namespace Game
