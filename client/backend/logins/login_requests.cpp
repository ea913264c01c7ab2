/*
 * Turns login arguments into backend requests and backend replies into plain structures. The login
 * builders fill a protocol record, and WithStrings copies its non-empty text fields into the
 * request under their field names, so the record's declaration sets the attribute names. The
 * readers test for errors first and leave the optional parts empty when there are some. Nothing
 * here keeps state or sends a request.
 */
#include "client/backend/logins/login_requests.h"

#include <algorithm>

#include "platform/base/fields.h"
#include "platform/base/log.h"
#include "protocol/records.h"
#include "protocol/session_records.h"

namespace Game {

namespace {
// The attributes of a log-in by `method`, the others still to fill.
Protocol::AuthenticationAttributes By(std::string_view method) {
    Protocol::AuthenticationAttributes attributes;
    attributes.method = std::string(method);
    return attributes;
}

// The record's text attributes that are set, under their field names, but `skip`.
template <typename Record>
Backend::EventRequest WithStrings(Backend::EventRequest request, const Record& attributes, std::string_view skip = {}) {
    Base::ForEachField(attributes, [&](std::string_view name, const std::string& value) {
        // An empty value is left out rather than sent as empty text: a games-service login without
        // a display name simply has no such attribute.
        if (name != skip && !value.empty()) request.SetString(std::string(name), value);
    });
    return request;
}

// A log-in of the record's method with the record's other attributes.
Backend::EventRequest LoginRequest(const Protocol::AuthenticationAttributes& attributes) {
    // The method is already given to EventRequest::Login, so it is skipped among the attributes.
    return WithStrings(Backend::EventRequest::Login(attributes.method), attributes, "method");
}
}  // namespace

Backend::EventRequest ServiceEmailRequest(const std::string& key, const std::string& email, const std::string& code) {
    return WithStrings(Backend::EventRequest(key), Protocol::ServiceEmailAttributes{.email = email, .code = code});
}

Backend::EventRequest ForceLinkFacebookRequest(const std::string& otherId, const std::string& accessToken) {
    return WithStrings(Backend::EventRequest("ForceLinkFacebook"),
                       Protocol::ForceLinkFacebookAttributes{.otherId = otherId, .accessToken = accessToken});
}

Backend::EventRequest DeviceLoginRequest(const std::string& deviceId) {
    auto attributes = By(Protocol::kDeviceLogin);
    attributes.deviceId = deviceId;
    return LoginRequest(attributes);
}

Backend::EventRequest AccountLoginRequest(const std::string& userName, const std::string& password,
                                          const std::string& deviceId) {
    // Without this test, WithStrings would drop the empty credential and an account login would go
    // out with only half of what it needs.
    if (userName.empty() || password.empty()) {
        Base::Log::Info("Loggin account error - Username and password null");
        return DeviceLoginRequest(deviceId);
    }
    auto attributes = By(Protocol::kAccountLogin);
    attributes.userName = userName;
    attributes.password = password;
    return LoginRequest(attributes);
}

Backend::EventRequest SocialLoginRequest(const std::string& accessToken, const std::string& deviceId) {
    auto attributes = By(Protocol::kSocialLogin);
    attributes.accessToken = accessToken;
    attributes.deviceId = deviceId;
    return LoginRequest(attributes);
}

Backend::EventRequest GameServiceLoginRequest(const std::string& code, const std::string& displayName,
                                              const std::string& deviceId) {
    auto attributes = By(Protocol::kGameServiceLogin);
    attributes.code = code;
    attributes.displayName = displayName;
    attributes.deviceId = deviceId;
    return LoginRequest(attributes);
}

// Gives one of three outcomes: banned, another error (banned false and no authentication), or an
// authentication record. A caller has to look at both fields to tell the first two apart.
LoginReply ReadLoginReply(const Backend::Reply& reply) {
    LoginReply out;
    if (reply.HasErrors()) {
        // The presence of the key makes the ban, whatever its value; the value is only kept as
        // text.
        if (const Base::JsonValue* banned = reply.Errors().Find(Protocol::kErrorBanned)) {
            out.banned = true;
            out.bannedValue = banned->IsString() ? banned->AsString() : banned->ToText();
        }
        return out;
    }
    out.authentication = Protocol::ReadRecord<Protocol::AuthenticationReply>(reply.ScriptData());
    return out;
}

VersionVerdict CheckServerVersion(const Protocol::GameVersion& version, int32_t clientVersion) {
    if (version.isMaintenance) return VersionVerdict::Maintenance;
    const auto& list = version.listVersion;
    // The client's version must be in the list exactly; there is no comparison of higher or lower.
    // With {12, 13} listed, 12 may go on, while 11 and 14 both get NewVersion, as does any version
    // when the list is empty.
    return std::find(list.begin(), list.end(), clientVersion) != list.end() ? VersionVerdict::Go
                                                                            : VersionVerdict::NewVersion;
}

// The arguments serve only as a carrier of attributes: each is copied by the type it holds into a
// new request for the named function.
Backend::EventRequest FunctionRequest(const std::string& name, Backend::EventRequest arguments) {
    auto request = Backend::EventRequest::Function(name);
    for (const auto& [key, value] : arguments.Attributes()) {
        // get_if gives null for a type the value does not hold, so at most one of these three
        // lines copies it.
        if (const auto* number = std::get_if<int64_t>(&value)) request.SetNumber(key, *number);
        if (const auto* text = std::get_if<std::string>(&value)) request.SetString(key, *text);
        if (const auto* object = std::get_if<Base::JsonValue>(&value)) request.SetObject(key, *object);
    }
    request.SetNumber("isDev", 0);
    return request;
}

FunctionDataReturn ReadFunctionReply(const Backend::Reply& reply) {
    FunctionDataReturn out;
    if (reply.HasErrors()) {
        // Returns before the login data and the list are created, so both stay without a value,
        // unlike in a reply that was read.
        out.errorCode = kFunctionCallFailed;
        return out;
    }
    const Base::JsonValue& data = reply.ScriptData();
    const Base::JsonValue* code = data.Find("errorCode");
    // A missing code, or one that is not a number, becomes 1 and so counts as success. A code of
    // -3 makes Failed() true, yet the rest of the reply is still read.
    out.errorCode = code && code->IsNumber() ? static_cast<int32_t>(code->AsInt()) : 1;
    if (const Base::JsonValue* msg = data.Find("msg"); msg && msg->IsString()) out.msg = msg->AsString();
    UserInfoAuthen login;
    if (const Base::JsonValue* game = data.Find("dataGame"); game && game->IsObject()) {
        auto read = Protocol::ReadRecord<Protocol::FunctionGameData>(*game);
        login.userName = read.userName;
        login.password = read.password;
    }
    login.authenType = static_cast<int32_t>(AccountType::ACCOUNT_TAVENDOR);
    // Set even when the reply has no "dataGame", with an empty name and password then. Having a
    // value therefore does not prove a usable login; VerifyCallback also asks IsCanLogin.
    out.dataGame = login;
    // Created before the search, so a reply without videos gives an empty list and not a missing
    // one.
    out.listRecommendVideos.emplace();
    // Items that are not text are passed over: ["a", 3, "b"] gives "a" and "b".
    if (const Base::JsonValue* list = data.Find("listResult"); list && list->IsArray())
        for (const Base::JsonValue& item : list->AsArray())
            if (item.IsString()) out.listRecommendVideos->push_back(item.AsString());
    return out;
}

}  // namespace Game
