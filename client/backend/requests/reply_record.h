// The record a backend request's reply carries, read as every request reads it: none when the server refused the
// request (logged at `refusal`: a warning where a refusal is one of the request's answers, an error where it means
// a fault) or when the reply does not read as the record (an error), each line naming `what` was asked for.
#pragma once

#include <optional>
#include <string_view>

#include "platform/backend/service_client.h"
#include "platform/base/log.h"
#include "protocol/records.h"

namespace Game {

template <class Record>
std::optional<Record> ReplyRecord(const Backend::Reply& reply, std::string_view what,
                                  Base::LogLevel refusal = Base::LogLevel::Warn) {
    if (reply.HasErrors()) {
        if (refusal == Base::LogLevel::Error) {
            Base::Log::Error("{} refused: {}", what, reply.Errors().ToText());
        } else {
            Base::Log::Warn("{} refused: {}", what, reply.Errors().ToText());
        }
        return std::nullopt;
    }
    try {
        return Protocol::ReadRecord<Record>(reply.ScriptData());
    } catch (const Protocol::RecordError& e) {
        Base::Log::Error("{}: the reply does not read: {}", what, e.what());
        return std::nullopt;
    }
}

}  // namespace Game
