/*
 * Checks the frame codec from both ends. Literal JSON goes through DecodeRequest, which yields
 * either a Request or a FrameFault, and frames built by the Encode functions are read back and
 * compared with what went in. Limits are tested in pairs, one test just over them and another
 * exactly at them, with sizes taken from the constants in limits.h so the tests follow a change
 * there.
 */
#include "protocol/envelope.h"

#include <gtest/gtest.h>

#include <string>

#include "protocol/limits.h"

namespace Protocol {
namespace {

// A frame wrongly taken as a request is recorded as a failure and gives an empty fault, where
// std::get would throw and end the whole table at that row.
FrameFault Fault(const std::variant<Request, FrameFault>& decoded) {
    if (const auto* fault = std::get_if<FrameFault>(&decoded)) return *fault;
    ADD_FAILURE() << "the frame was taken as a request";
    return {};
}

// Nested(2) gives "[[]]". The depth must not be negative, since it becomes a string length.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Envelope, ReadsTheFiveKindsOfRequest) {
    // A frame without a kind is an event. Spelling out "event" is refused, as a row of the next
    // test shows.
    auto event = std::get<Request>(DecodeRequest(R"({"id": 7, "key": "UpgradeHero", "attributes": {"hero": 3}})"));
    EXPECT_EQ(event.Id, 7);
    EXPECT_EQ(event.Kind, RequestKind::event);
    EXPECT_EQ(event.Key, "UpgradeHero");
    EXPECT_EQ(event.Attributes.Find("hero")->AsInt(), 3);

    // A login needs no key, whereas an event without one is refused.
    auto login = std::get<Request>(
        DecodeRequest(R"({"id": 1, "kind": "login", "attributes": {"method": "device", "deviceId": "d"}})"));
    EXPECT_EQ(login.Kind, RequestKind::login);
    EXPECT_TRUE(login.Key.empty());
    auto property = std::get<Request>(DecodeRequest(R"({"id": 9, "kind": "property", "key": "SurvivalModeProp"})"));
    EXPECT_EQ(property.Kind, RequestKind::property);
    EXPECT_TRUE(property.Attributes.IsObject()) << "missing attributes read as an empty object";
    EXPECT_EQ(std::get<Request>(DecodeRequest(R"({"id": 2, "kind": "resume", "attributes": {"token": "t"}})")).Kind,
              RequestKind::resume);
    EXPECT_EQ(std::get<Request>(DecodeRequest(R"({"id": 4, "kind": "ticket", "attributes": {"room": "r"}})")).Kind,
              RequestKind::ticket);
}

// The id survives into the fault if the frame parses and its id is a whole number above 0, so the
// sender can match the refusal to its request. In the other cases the fault has no id.
TEST(Envelope, RefusesBadFramesKeepingTheIdWhenItCanBeRead) {
    struct Case {
        std::string frame;
        std::optional<int64_t> id;
        std::string_view name;
    };
    std::string longString(kMaxStringBytes + 1, 'a');
    std::string manyAttributes = R"({"id": 5, "key": "K", "attributes": {)";
    // The <= makes one attribute more than allowed. The names a0, a1 and so on differ, so the
    // count is not reduced by repeated names.
    for (std::size_t i = 0; i <= kMaxAttributes; ++i)
        manyAttributes += (i ? "," : "") + std::string("\"a") + std::to_string(i) + "\": 1";
    manyAttributes += "}}";
    // The 1e999 row has a good id yet expects none, because a number too large for a double spoils
    // the parse of the whole frame. In the nesting row the frame, its attributes and the object
    // "a" are three levels, and kMaxDepth - 2 arrays bring the total to kMaxDepth + 1. The last
    // row is blank text that is no JSON either, so expecting kTooLarge there fixes that size is
    // judged before parsing.
    const Case cases[] = {
        {"not json", std::nullopt, Errors::kBadFrame},
        {"[1, 2]", std::nullopt, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "attributes": {"a": 1e999}})", std::nullopt, Errors::kBadFrame},
        {R"({"key": "K"})", std::nullopt, Errors::kBadFrame},
        {R"({"id": 0, "key": "K"})", std::nullopt, Errors::kBadFrame},
        {R"({"id": -3, "key": "K"})", std::nullopt, Errors::kBadFrame},
        {R"({"id": 1.5, "key": "K"})", std::nullopt, Errors::kBadFrame},
        {R"({"id": "4", "key": "K"})", std::nullopt, Errors::kBadFrame},
        {R"({"id": 3})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": ""})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "has space"})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": 12})", 3, Errors::kBadFrame},
        {R"({"id": 3, "kind": "event", "key": "K"})", 3, Errors::kBadFrame},
        {R"({"id": 3, "kind": "shout"})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "attributes": [1]})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "attributes": {"a": true}})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "attributes": {"a": 1.5}})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "attributes": {"a": null}})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "attributes": {"a": ")" + longString + R"("}})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "attributes": {")" + longString + R"(": 1}})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "attributes": {"a": {"b": )" + Nested(kMaxDepth - 2) + "}}}", 3, Errors::kBadFrame},
        {manyAttributes, 5, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "grantKey": ""})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "grantKey": 7})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "grantKey": "two words"})", 3, Errors::kBadFrame},
        {R"({"id": 3, "key": "K", "grantKey": ")" + std::string(kMaxGrantKeyBytes + 1, 'g') + R"("})", 3,
         Errors::kBadFrame},
        {std::string(kMaxFrameBytes + 1, ' '), std::nullopt, Errors::kTooLarge},
    };
    for (const Case& c : cases) {
        FrameFault fault = Fault(DecodeRequest(c.frame));
        // Some frames are as long as the limits allow or longer, so the message shows just their
        // first 80 bytes.
        EXPECT_EQ(fault.Id, c.id) << c.frame.substr(0, 80);
        EXPECT_EQ(fault.Name, c.name) << c.frame.substr(0, 80);
        EXPECT_FALSE(fault.Message.empty());
    }
}

TEST(Envelope, CarriesAGrantKeyBesideTheId) {
    auto taken =
        std::get<Request>(DecodeRequest(R"({"id": 4, "key": "SyncData", "grantKey": "k-1", "attributes": {}})"));
    EXPECT_EQ(taken.GrantKey, "k-1");
    // An absent grant key reads as an empty string, while one that is present but empty is
    // refused, so empty can stand for "none".
    EXPECT_TRUE(std::get<Request>(DecodeRequest(R"({"id": 4, "key": "K"})")).GrantKey.empty());
    // The key has exactly the longest length allowed, so the round trip also shows that the limit
    // itself is accepted.
    Request request{9, RequestKind::event, "SyncData", Base::JsonValue::MakeObject(),
                    std::string(kMaxGrantKeyBytes, 'g')};
    EXPECT_EQ(std::get<Request>(DecodeRequest(EncodeRequest(request))).GrantKey, request.GrantKey);
}

TEST(Envelope, TakesWhatIsJustWithinTheLimits) {
    std::string longString(kMaxStringBytes, 'a');
    // The frame, its attributes and the object "b" take three levels, and kMaxDepth - 3 arrays
    // bring the total to exactly kMaxDepth.
    std::string atLimit = R"({"id": 3, "key": "K", "attributes": {"a": ")" + longString + R"(", "b": {"c": )" +
                          Nested(kMaxDepth - 3) + "}}}";
    auto request = std::get<Request>(DecodeRequest(atLimit));
    EXPECT_EQ(request.Attributes.Find("a")->AsString().size(), kMaxStringBytes);
    std::string padded = R"({"id": 3, "key": "K"})";
    // Trailing spaces count towards the frame's size but do not spoil the JSON, so this frame is
    // exactly kMaxFrameBytes long and still a request.
    padded += std::string(kMaxFrameBytes - padded.size(), ' ');
    EXPECT_TRUE(std::holds_alternative<Request>(DecodeRequest(padded)));
}

TEST(Envelope, WritesAndReadsBackServerFrames) {
    Base::JsonValue data = Base::JsonValue::MakeObject();
    data.Set("x", 1);
    // std::get throws when the frame reads back as the other kind of message, so this also checks
    // that a reply is not taken for a push.
    auto reply = std::get<Reply>(DecodeServerMessage(EncodeReply(7, data)));
    EXPECT_EQ(reply.Id, 7);
    EXPECT_EQ(reply.ScriptData, data);
    EXPECT_TRUE(reply.Error.IsNull());

    auto error = std::get<Reply>(DecodeServerMessage(EncodeError(std::nullopt, Errors::kBadFrame, "why")));
    EXPECT_FALSE(error.Id.has_value()) << "an unread id is written as null";
    // The error object has the fault's name as its key and the explanation as its value.
    EXPECT_EQ(error.Error.Find("badFrame")->AsString(), "why");

    auto push = std::get<Push>(DecodeServerMessage(EncodePush("GuildAction", data)));
    EXPECT_EQ(push.Code, "GuildAction");
    EXPECT_EQ(push.Data, data);

    Request request{9, RequestKind::property, "KingModeProp", Base::JsonValue::MakeObject()};
    auto again = std::get<Request>(DecodeRequest(EncodeRequest(request)));
    EXPECT_EQ(again.Kind, RequestKind::property);
    EXPECT_EQ(again.Key, "KingModeProp");
    // A reply carries a result or an error. With both present the reader could not tell which one
    // holds, so the frame is refused.
    EXPECT_THROW(DecodeServerMessage(R"({"id": 1, "scriptData": {}, "error": {}})"), Base::JsonError);
}

}  // namespace
}  // namespace Protocol
