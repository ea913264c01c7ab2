#include "client/data/save/save_file.h"

#include <chrono>
#include <system_error>

#include "platform/base/file_io.h"
#include "platform/base/log.h"

namespace Game {

namespace {
constexpr std::string_view kRecordKey = "record";
constexpr std::string_view kDataKey = "data";
}  // namespace

int32_t NowUtcSeconds() {
    using namespace std::chrono;
    return static_cast<int32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

SaveFileBase::SaveFileBase(std::filesystem::path folder, std::string fileName, std::string recordName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)), recordName_(std::move(recordName)) {}

std::optional<Base::JsonValue> SaveFileBase::ReadRecord(bool& damaged) {
    damaged = false;
    // A write killed mid-way left its temporary file; the last whole save is the file itself.
    if (int removed = Base::RemoveStaleTemporaries(LinkData()); removed > 0)
        Base::Log::Info("cleared {} unfinished write(s) of {}", removed, LinkData().string());
    Base::FileResult<std::string> bytes = Base::ReadFile(LinkData());
    if (bytes.NotFound()) return std::nullopt;
    if (!bytes) {
        damaged = true;
        MoveAside(bytes.Error().message);
        return std::nullopt;
    }
    try {
        Base::JsonValue envelope = Base::ParseJson(*bytes);
        const Base::JsonValue* kind = envelope.Find(kRecordKey);
        if (!kind || !kind->IsString() || kind->AsString() != recordName_) {
            throw Base::JsonError("the file holds no " + recordName_ + " record");
        }
        const Base::JsonValue* data = envelope.Find(kDataKey);
        if (!data || !data->IsObject()) throw Base::JsonError("the file has no record data");
        return *data;
    } catch (const Base::JsonError& e) {
        damaged = true;
        MoveAside(e.what());
        return std::nullopt;
    }
}

void SaveFileBase::LoadDone() {
    isHaveData = true;
    isGetDataDone_ = true;
    Base::Log::Debug("Load data success {}", LinkData().string());
}

void SaveFileBase::MoveAside(std::string_view reason) {
    isGetDataDone_ = true;
    Base::Log::Error("Load date error - {}: {}", LinkData().string(), reason);
    auto stamp = std::to_string(NowUtcSeconds());
    std::filesystem::path target = LinkData();
    target += ".bad-" + stamp;
    // Two damaged files within one second must not replace each other.
    for (int n = 1; std::filesystem::exists(target); ++n) {
        target = LinkData();
        target += ".bad-" + stamp + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(LinkData(), target, ec);
    if (ec) {
        Base::Log::Error("could not set the damaged file {} aside: {}", LinkData().string(), ec.message());
        keepDamaged_ = true;
        return;
    }
    setAside_ = target;
}

void SaveFileBase::WriteRecord(const Base::JsonValue& data) {
    isGetDataDone_ = true;
    try {
        Base::JsonValue envelope = Base::JsonValue::MakeObject();
        envelope.Set(kRecordKey, recordName_);
        envelope.Set(kDataKey, data);
        // A damaged file that could not be set aside is never replaced: the player may still recover it.
        if (keepDamaged_) {
            Base::Log::Error("Save data error {}: the damaged file could not be set aside and is kept",
                             LinkData().string());
            return;
        }
        if (auto written = Base::WriteFileAtomic(LinkData(), envelope.ToText(true)); !written) {
            Base::Log::Error("Save data error {}", written.Error().message);
            return;
        }
        isHaveData = true;
        Base::Log::Debug("Save data success {}", LinkData().string());
    } catch (const std::exception& e) {
        Base::Log::Error("Save data error {}: {}", LinkData().string(), e.what());
    }
}

}  // namespace Game
