/*
 * Decides whether a remote value or a whole replacement table is acceptable, and keeps nothing of
 * what it parses. A key is first looked up in kRemoteKeys, whose entry gives the form that the
 * text is then checked against; a table's name must be in kRemoteTables before its content is
 * looked at. Returning normally means accepted, and a refusal is a std::invalid_argument that
 * names the key or table.
 */
#include "protocol/remote_config_records.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/base/json_mapping.h"

namespace Protocol {

namespace {

// from_chars must consume the whole text and fit int32_t: "-5" passes, while "+5", " 5", "5x" and
// "2147483648" fail.
bool IsWholeNumber(std::string_view text) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// The parsed record is thrown away, since only a successful read matters; the parser's message is
// kept behind the key's name.
template <class T>
void CheckRecord(std::string_view key, const std::string& value) {
    try {
        (void)Base::ReadJson<T>(value);
    } catch (const std::exception& e) {
        throw std::invalid_argument("'" + std::string(key) + "' wants a JSON record: " + e.what());
    }
}

}  // namespace

void CheckRemoteValue(std::string_view key, const std::string& value) {
    auto known =
        std::find_if(kRemoteKeys.begin(), kRemoteKeys.end(), [key](const RemoteKey& k) { return k.key == key; });
    if (known == kRemoteKeys.end())
        throw std::invalid_argument("'" + std::string(key) + "' is no remote key the game reads");
    // A new form needs its own case, as a value matching none would pass unchecked.
    switch (known->form) {
        case RemoteValueForm::WholeNumber:
            if (!IsWholeNumber(value))
                throw std::invalid_argument("'" + std::string(key) + "' wants a whole number, not '" + value + "'");
            return;
        case RemoteValueForm::NumberList: {
            std::size_t start = 0;
            while (true) {
                const std::size_t comma = value.find(',', start);
                const std::string_view part = std::string_view(value).substr(
                    start, comma == std::string::npos ? std::string::npos : comma - start);
                // An empty part fails too: "3,,7" stops at its second part, and "3,7," at the
                // empty one after the last comma.
                if (!IsWholeNumber(part))
                    throw std::invalid_argument("'" + std::string(key) +
                                                "' wants whole numbers separated by commas, not '" + value + "'");
                if (comma == std::string::npos) return;
                start = comma + 1;
            }
        }
        case RemoteValueForm::Battles:
            return CheckRecord<BattlesGameDataConfig>(key, value);
        case RemoteValueForm::RepeatNotification:
            return CheckRecord<RepeatLocalNotifcation>(key, value);
        case RemoteValueForm::ForceAds:
            return CheckRecord<ForceAdsSetting>(key, value);
        case RemoteValueForm::Versions:
            return CheckRecord<ListGameVersion>(key, value);
    }
}

void CheckRemoteTable(std::string_view file, const std::string& content) {
    if (std::find(kRemoteTables.begin(), kRemoteTables.end(), file) == kRemoteTables.end())
        throw std::invalid_argument("'" + std::string(file) + "' is no table the server may replace");
    if (content.size() > kMaxRemoteTableBytes)
        throw std::invalid_argument("'" + std::string(file) + "' is larger than a table may be (64 KiB)");
    try {
        // Thrown inside the try on purpose, so that a valid non-object such as "[1]" also gets the
        // table's name added below.
        if (!Base::ParseJson(content).IsObject()) throw std::invalid_argument("it is not a JSON object");
    } catch (const std::exception& e) {
        throw std::invalid_argument("'" + std::string(file) + "' does not read as a table: " + e.what());
    }
}

}  // namespace Protocol
