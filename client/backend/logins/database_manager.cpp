/*
 * Keeps this device's account entries in one JSON file with a working copy in `accountClouds`, and
 * handles deep links beside that. Lookups use only the working copy, which GetData alone fills, so
 * InitDatabase and then a read must come before them. A save or logout goes through Write, which
 * reads the file again, changes one player's member and writes the whole text back. Long links are
 * parsed on the spot; a short one first goes to the backend through `callFunction`, and its long
 * form then enters the same parser.
 */
#include "client/backend/logins/database_manager.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "platform/base/file_io.h"
#include "platform/base/json_mapping.h"
#include "platform/base/log.h"
#include "platform/services/private_file.h"

namespace Game {

namespace {

// A device id or player id names a file or a member: plain characters only.
bool PlainId(std::string_view id) {
    if (id.empty() || id.size() > 128) return false;
    // Dots and slashes fail, so an accepted id stays a single path component in File(): "ab-12_C"
    // passes, "../x" does not. The unsigned char parameter matters, because isalnum is undefined
    // for negative values.
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

}  // namespace

AccountCloud::AccountCloud(const AccountUser& from, std::string device, std::string name)
    : AccountUser(from), deviceId(std::move(device)), displayName(std::move(name)) {
    // What the device logs in with is the secret the server issued to it; the cloud keeps it under its own name.
    deviceSecret = from.pwd;
    // The base copy brought the password along, so it is emptied once `deviceSecret` holds it.
    // Code that wants to log in with an entry has to copy the secret back into `pwd`, as GetData
    // and SaveAccount do.
    pwd.clear();
}

// Player "AB12" on device "X-9" gives "ab12_x-9".
std::string AccountCloud::GetKey() const {
    std::string key = fmt::format("{}_{}", userId, deviceId);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

DatabaseManager::DatabaseManager(std::filesystem::path cloudFolder, std::string deviceId)
    : folder_(std::move(cloudFolder)), deviceId_(std::move(deviceId)) {}

void DatabaseManager::InitDatabase() {
    isAppServicesInit = false;
    IsGetDataSuccess = false;
    accountClouds.clear();
    // Set last, because LoadData waits for this flag. With the success flag cleared above, the
    // next LoadData reads the file again.
    isAppServicesInit = true;
}

// Does not check the id itself: GetData and Write both run PlainId before anything gets here.
std::filesystem::path DatabaseManager::File() const { return folder_ / "NewUsersLive" / (deviceId_ + ".json"); }

// Keeps two cases apart for its callers: a missing file gives an empty object, so a first save can
// create it, while an unreadable or damaged one gives none, so Write stops instead of replacing it
// with a single entry.
std::optional<Base::JsonValue> DatabaseManager::ReadFile() const {
    auto bytes = Base::ReadFile(File());
    if (bytes.NotFound()) return Base::JsonValue::MakeObject();
    if (!bytes) {
        Base::Log::Error("cloud accounts: {}", bytes.Error().message);
        return std::nullopt;
    }
    try {
        Base::JsonValue all = Base::ParseJson(*bytes);
        if (!all.IsObject()) throw Base::JsonError("the list is no object");
        return all;
    } catch (const Base::JsonError& e) {
        Base::Log::Error("cloud accounts: {} is damaged: {}", File().string(), e.what());
        return std::nullopt;
    }
}

// A failed read leaves the success flag false, so calling this again tries again; after a success
// it returns at once, and only GetData forces a new read.
Engine::Routine DatabaseManager::LoadData() {
    if (IsGetDataSuccess) co_return;
    co_await Engine::Until([this] { return isAppServicesInit; });
    co_await GetData();
}

Engine::Routine DatabaseManager::GetData() {
    if (deviceId_.empty() || !PlainId(deviceId_)) {
        IsGetDataSuccess = false;
        // Done without success: the read is over, yet GetAccountByType will still answer null.
        IsGetDataDone = true;
        co_return;
    }
    IsGetDataSuccess = false;
    IsGetDataDone = false;
    accountClouds.clear();
    std::optional<Base::JsonValue> all = ReadFile();
    std::vector<AccountCloud> read;
    if (all) {
        for (const auto& [userId, entry] : all->AsObject()) {
            try {
                AccountCloud cloud = Base::FromJson<AccountCloud>(entry);
                // The file holds no password, so the secret takes its place in memory and the
                // entry can be used as login credentials.
                cloud.pwd = cloud.deviceSecret;
                read.push_back(std::move(cloud));
            } catch (const Base::JsonError& e) {
                // One damaged entry is skipped and logged; the others still load and the read
                // still counts as a success.
                Base::Log::Error("cloud accounts: the entry of {} is damaged: {}", userId, e.what());
            }
        }
        accountClouds = std::move(read);
        IsGetDataSuccess = true;
    }
    IsGetDataDone = true;
    Base::Log::Info("cloud accounts: {} entries of this device", accountClouds.size());
}

// Changes one player's member and leaves the other players' as they are. With `whole` false the
// new fields are laid over the stored entry, so Logout can pass just the status; with `whole` true
// the stored entry is replaced.
bool DatabaseManager::Write(const std::string& userId, const Base::JsonValue& fields, bool whole) {
    if (!PlainId(deviceId_) || !PlainId(userId)) {
        Base::Log::Error("cloud accounts: no entry is written for device '{}' and player '{}'", deviceId_, userId);
        return false;
    }
    std::optional<Base::JsonValue> all = ReadFile();
    if (!all) return false;
    Base::JsonValue entry = Base::JsonValue::MakeObject();
    if (const Base::JsonValue* old = all->Find(userId); old && old->IsObject() && !whole) entry = *old;
    for (const auto& [key, value] : fields.AsObject()) entry.Set(key, value);
    all->Set(userId, entry);
    std::string error;
    if (!Services::WritePrivateFile(File(), all->ToText(true), error)) {
        Base::Log::Error("cloud accounts: {}", error);
        return false;
    }
    return true;
}

void DatabaseManager::SaveAccount(const AccountUser& user) {
    AccountCloud cloud(user, deviceId_, playerName ? playerName() : std::string());
    Base::JsonValue fields = Base::ToJson(cloud);
    // The mapping includes the base fields, so "pwd" would be written as an empty member if it
    // were not taken out here.
    std::erase_if(fields.AsObject(), [](const Base::JsonMember& m) { return m.first == "pwd"; });
    // Only players from the last read are found here. A player saved for the first time is not
    // added to the list, so until the next read each further save writes the whole entry again.
    auto known = std::find_if(accountClouds.rbegin(), accountClouds.rend(),
                              [&](const AccountCloud& c) { return c.userId == user.userId; });
    if (known != accountClouds.rend()) {
        *known = cloud;
        // The constructor emptied `pwd`, and the listed entry must stay usable for a login.
        known->pwd = cloud.deviceSecret;
        Base::JsonValue update = Base::JsonValue::MakeObject();
        // Fields not named here, such as "email" and "facebookId", keep the values the file
        // already has.
        for (const char* key : {"deviceId", "displayName", "userName", "deviceSecret", "lastTime", "status", "type"})
            if (const Base::JsonValue* v = fields.Find(key)) update.Set(key, *v);
        Write(user.userId, update, false);
    } else {
        Write(user.userId, fields, true);
    }
}

void DatabaseManager::Logout(const AccountUser& user) {
    Base::JsonValue status = Base::JsonValue::MakeObject();
    // Stored as the enum's number, 1 for LOGOUT.
    status.Set("status", static_cast<int64_t>(LoginStatus::LOGOUT));
    for (AccountCloud& c : accountClouds)
        if (c.userId == user.userId) c.status = LoginStatus::LOGOUT;
    Write(user.userId, status, false);
}

// Gives the first match in list order, skipping accounts that were logged out. The pointer leads
// into `accountClouds`, so it must not be kept across another read or a GetLastAccount, which
// reorders the list.
const AccountCloud* DatabaseManager::GetAccountByType(AccountType type) const {
    if (!IsGetDataSuccess) return nullptr;
    for (const AccountCloud& c : accountClouds)
        if (c.type == type && c.status == LoginStatus::LOGIN) return &c;
    return nullptr;
}

// Sorts the list itself, newest first: times 10, 30, 20 become 30, 20, 10, and equal times keep
// their order. Unlike GetAccountByType it ignores the status, so the result may be a logged-out
// account.
const AccountCloud* DatabaseManager::GetLastAccount() {
    if (accountClouds.empty()) return nullptr;
    std::stable_sort(accountClouds.begin(), accountClouds.end(),
                     [](const AccountCloud& a, const AccountCloud& b) { return a.lastTime > b.lastTime; });
    return &accountClouds.front();
}

std::string DatabaseManager::GetParamVal(std::string_view text, std::string_view key) {
    const std::string needle = std::string(key) + "=";
    const std::size_t at = text.find(needle);
    if (at == std::string_view::npos) return {};
    const std::size_t start = at + needle.size();
    // A value runs up to the next '?', which also separates parameters: in
    // "?type=ads?campaign=spring" the key "type" gives "ads" and "campaign" gives "spring". A
    // missing key gives an empty string.
    const std::size_t end = text.find('?', start);
    return std::string(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

void DatabaseManager::ProcessDynamicLink(std::string url) {
    // GetParamVal looks for a plain "=", so "?type%3Dads" has to become "?type=ads" first.
    for (std::size_t at = url.find("%3D"); at != std::string::npos; at = url.find("%3D", at + 1))
        url.replace(at, 3, "=");
    // A short link is opened at the backend first, and its long form handled then.
    const std::string shortStart = links.baseLink + "/";
    if (url.starts_with(shortStart) && url.find('?') == std::string::npos) {
        if (!callFunction) {
            Base::Log::Warn("deep link: a short link arrived before the backend could open it");
            return;
        }
        Backend::EventRequest arguments;
        arguments.SetString("link", url.substr(shortStart.size()));
        callFunction(std::string(Protocol::kFunctionOpenShortLink), std::move(arguments),
                     [this](const FunctionDataReturn& reply) {
                         // The long form comes back as the only string in `listRecommendVideos`.
                         // It must start with "?", which also ensures that the call below is not
                         // taken for a short link again and cannot loop.
                         if (reply.Failed() || !reply.listRecommendVideos || reply.listRecommendVideos->size() != 1 ||
                             !reply.listRecommendVideos->front().starts_with("?")) {
                             Base::Log::Warn("deep link: the short link did not open ({}: {})", reply.errorCode,
                                             reply.msg);
                             return;
                         }
                         ProcessDynamicLink(links.baseLink + reply.listRecommendVideos->front());
                     });
        return;
    }
    const std::string type = GetParamVal(url, "type");
    Base::Log::Info("deep link of type '{}'", type);
    auto keep = [this](const std::string& kind, const std::string& value) {
        if (saveDynamicLink) saveDynamicLink(kind, value);
    };
    if (type == "streamerGift") {
        ReceiveGiftFromStreamer = GetParamVal(url, "streamerId");
        if (!ReceiveGiftFromStreamer.empty()) keep(type, ReceiveGiftFromStreamer);
    } else if (type == "referFriend") {
        const std::string referer = GetParamVal(url, "refererId");
        // A referral without a code is neither kept nor applied.
        if (referer.empty()) return;
        keep(type, referer);
        if (applyReferenceCode) applyReferenceCode(referer);
    } else if (type == "ads") {
        const std::string campaign = GetParamVal(url, "campaign");
        if (!campaign.empty()) keep(type, campaign);
    }
}

std::string DatabaseManager::CreateLongLink(std::string_view param) const {
    return links.baseLink + std::string(param);
}

// The callback is optional and is called at once when nothing can be asked, otherwise when the
// reply arrives. The code in the reply is joined to the base link with "/", the form
// ProcessDynamicLink recognises as short.
void DatabaseManager::CreateShortLink(const std::string& param, ShortLinkCallback callback) {
    if (!isAppServicesInit || !callFunction) {
        if (callback) callback({}, kShortLinkCancelled);
        return;
    }
    Backend::EventRequest arguments;
    arguments.SetString("param", param);
    callFunction(std::string(Protocol::kFunctionCreateShortLink), std::move(arguments),
                 [this, callback = std::move(callback)](const FunctionDataReturn& reply) {
                     if (!callback) return;
                     if (reply.Failed() || !reply.listRecommendVideos || reply.listRecommendVideos->size() != 1) {
                         Base::Log::Warn("short link refused ({}): {}", reply.errorCode, reply.msg);
                         callback({}, kShortLinkFailed);
                         return;
                     }
                     callback(links.baseLink + "/" + reply.listRecommendVideos->front(), 0);
                 });
}

}  // namespace Game
