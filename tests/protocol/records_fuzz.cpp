// libFuzzer target over the record decoders: any JSON reads into each record or is refused with RecordError,
// and a record that reads writes out as JSON that reads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "protocol/account_records.h"
#include "protocol/home_records.h"
#include "protocol/party_records.h"
#include "protocol/player_requests.h"
#include "protocol/records.h"
#include "protocol/session_records.h"

namespace {

// Reads the value as a T, writes it, then reads and writes once more and compares the two written
// forms. Comparing JSON means T needs no equality operator.
template <class T>
void RoundTrip(const Base::JsonValue& value) {
    try {
        T record = Protocol::ReadRecord<T>(value);
        // The first written form is the yardstick rather than the input, since the input may hold
        // members or spellings that the record does not keep.
        Base::JsonValue written = Protocol::WriteRecord(record);
        // Aborting is what libFuzzer reports as a finding. An exception other than RecordError
        // leaves this function and ends the run in the same way.
        if (Protocol::WriteRecord(Protocol::ReadRecord<T>(written)) != written) std::abort();
    } catch (const Protocol::RecordError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Parsed once and handed to the calls below by const reference, so one record type cannot
    // change what the next one sees.
    Base::JsonValue value;
    try {
        // The fuzzer's bytes have no terminating zero, so the length has to go along with the
        // pointer.
        value = Base::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Base::JsonError&) {
        // Text that is no JSON has nothing for the record decoders to read. Zero is the ordinary
        // result for libFuzzer, which gives other values a meaning of their own.
        return 0;
    }
    // Everything a client may send, then the session's replies and push.
    RoundTrip<Protocol::AuthenticationAttributes>(value);
    RoundTrip<Protocol::SyncDataAttributes>(value);
    RoundTrip<Protocol::AccountTavendorAttributes>(value);
    RoundTrip<Protocol::ServiceEmailAttributes>(value);
    RoundTrip<Protocol::ForceLinkFacebookAttributes>(value);
    RoundTrip<Protocol::FunctionAttributes>(value);
    RoundTrip<Protocol::ChangeStatusAttributes>(value);
    RoundTrip<Protocol::ClaimDailyKeyAttributes>(value);
    RoundTrip<Protocol::WatchAdKeysAttributes>(value);
    RoundTrip<Protocol::StreamerGiftAttributes>(value);
    RoundTrip<Protocol::SaveMailAttributes>(value);
    RoundTrip<Protocol::LeaderboardAttributes>(value);
    RoundTrip<Protocol::CreatePartyAttributes>(value);
    RoundTrip<Protocol::JoinPartyAttributes>(value);
    RoundTrip<Protocol::TeamIdAttributes>(value);
    RoundTrip<Protocol::ChangeInfoPartyAttributes>(value);
    RoundTrip<Protocol::ChangeReadyPartyAttributes>(value);
    RoundTrip<Protocol::InvitePartyAttributes>(value);
    RoundTrip<Protocol::InvitationReplyAttributes>(value);
    RoundTrip<Protocol::BlockPlayerAttributes>(value);
    RoundTrip<Protocol::KickPlayerAttributes>(value);
    RoundTrip<Protocol::PartyIdAttributes>(value);
    RoundTrip<Protocol::ChangePartyRegionAttributes>(value);
    RoundTrip<Protocol::PlayAgainAttributes>(value);
    RoundTrip<Protocol::MatchmakingAttributes>(value);
    RoundTrip<Protocol::GetDataLoadedSceneAttributes>(value);
    RoundTrip<Protocol::GetPlayerProfileAttributes>(value);
    RoundTrip<Protocol::ChangeDisplayNameAttributes>(value);
    RoundTrip<Protocol::ChangeSkinAttributes>(value);
    RoundTrip<Protocol::GemToCoinAttributes>(value);
    RoundTrip<Protocol::ProfileItemAttributes>(value);
    RoundTrip<Protocol::LoginAttributes>(value);
    RoundTrip<Protocol::ResumeAttributes>(value);
    RoundTrip<Protocol::TicketAttributes>(value);
    // From here on come the records the server writes. A new record type is fuzzed only once it
    // has a line of its own in this list.
    RoundTrip<Protocol::LoginReply>(value);
    RoundTrip<Protocol::TicketReply>(value);
    RoundTrip<Protocol::SessionTerminatedPush>(value);
    return 0;
}
