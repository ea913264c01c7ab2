#include "client/data/save/save_file.h"

#include <chrono>
#include <system_error>

#include "platform/base/file_io.h"
#include "platform/base/log.h"

namespace Game {

namespace {
constexpr std::string_view kRecordKey = "record";
constexpr std::string_view kDataKey = "data";
// The envelope's format: files of a later one were written by a newer game, whose values this one may not all
// know. Files written before the format was kept are of format 1.
constexpr std::string_view kFormatKey = "format";
constexpr int64_t kSaveFormat = 1;
}  // namespace

int32_t NowUtcSeconds() {
    using namespace std::chrono;
    return static_cast<int32_t>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

SaveFileBase::SaveFileBase(std::filesystem::path folder, std::string fileName, std::string recordName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)), recordName_(std::move(recordName)) {}

namespace {

// The record data of a file's text, and the format it was written in; JsonError when the text is no envelope of
// that record.
Base::JsonValue RecordData(const std::string& bytes, const std::string& recordName, int64_t* format = nullptr) {
    Base::JsonValue envelope = Base::ParseJson(bytes);
    const Base::JsonValue* kind = envelope.Find(kRecordKey);
    if (!kind || !kind->IsString() || kind->AsString() != recordName)
        throw Base::JsonError("the file holds no " + recordName + " record");
    const Base::JsonValue* data = envelope.Find(kDataKey);
    if (!data || !data->IsObject()) throw Base::JsonError("the file has no record data");
    if (format) {
        const Base::JsonValue* written = envelope.Find(kFormatKey);
        *format = written && written->GetKind() == Base::JsonValue::Kind::Int ? written->AsInt() : 1;
    }
    return *data;
}

// A free name beside the file for a copy set aside now: `kind` says why ("bad", "newer").
std::filesystem::path AsideName(const std::filesystem::path& file, std::string_view kind = "bad") {
    auto stamp = std::to_string(NowUtcSeconds());
    const std::string stem = "." + std::string(kind) + "-" + stamp;
    std::filesystem::path target = file;
    target += stem;
    // Two copies within one second must not replace each other.
    for (int n = 1; std::filesystem::exists(target); ++n) {
        target = file;
        target += stem + "-" + std::to_string(n);
    }
    return target;
}

}  // namespace

std::filesystem::path SaveFileBase::GoodCopyPath() const {
    std::filesystem::path good = LinkData();
    good += ".good";
    return good;
}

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
        int64_t format = 1;
        Base::JsonValue data = RecordData(*bytes, recordName_, &format);
        // A newer game's file: what this one knows of it is read, and the file itself is kept beside, whole, as
        // this game's saves will not carry the values it does not know.
        if (format > kSaveFormat) KeepNewer(format);
        return data;
    } catch (const Base::JsonError& e) {
        damaged = true;
        MoveAside(e.what());
        return std::nullopt;
    }
}

void SaveFileBase::KeepNewer(int64_t format) {
    const std::filesystem::path target = AsideName(LinkData(), "newer");
    std::error_code ec;
    std::filesystem::copy_file(LinkData(), target, ec);
    if (ec) {
        Base::Log::Error("{} was written by a newer game (format {}) and could not be kept: {}; it is not replaced",
                         LinkData().string(), format, ec.message());
        keepDamaged_ = true;
        return;
    }
    Base::Log::Error(
        "{} was written by a newer game (format {}, this one writes {}): what this game knows of it is "
        "read, and the file is kept whole as {}",
        LinkData().string(), format, kSaveFormat, target.filename().string());
    keptNewer_ = target;
}

std::optional<Base::JsonValue> SaveFileBase::ReadGoodCopy() {
    Base::FileResult<std::string> bytes = Base::ReadFile(GoodCopyPath());
    if (!bytes) {
        if (!bytes.NotFound()) SetGoodCopyAside(bytes.Error().message);
        return std::nullopt;
    }
    try {
        return RecordData(*bytes, recordName_);
    } catch (const Base::JsonError& e) {
        SetGoodCopyAside(e.what());
        return std::nullopt;
    }
}

void SaveFileBase::SetGoodCopyAside(std::string_view reason) {
    Base::Log::Error("the good copy {} is damaged too: {}", GoodCopyPath().string(), reason);
    const std::filesystem::path target = AsideName(GoodCopyPath());
    std::error_code ec;
    std::filesystem::rename(GoodCopyPath(), target, ec);
    if (ec) {
        // The next save would write over it: nothing is written while it cannot be kept.
        Base::Log::Error("could not set the damaged good copy {} aside: {}", GoodCopyPath().string(), ec.message());
        keepDamaged_ = true;
    }
}

void SaveFileBase::KeepGoodCopy() {
    Base::FileResult<std::string> bytes = Base::ReadFile(LinkData());
    if (!bytes) return;
    if (auto written = Base::WriteFileAtomic(GoodCopyPath(), *bytes); !written)
        Base::Log::Error("could not keep the good copy of {}: {}", LinkData().string(), written.Error().message);
}

void SaveFileBase::CopyAside(std::string_view reason) {
    Base::Log::Error("Load date error - {}: {}; the values that read are kept", LinkData().string(), reason);
    const std::filesystem::path target = AsideName(LinkData());
    std::error_code ec;
    std::filesystem::copy_file(LinkData(), target, ec);
    if (ec) {
        Base::Log::Error("could not keep the damaged file {}: {}", LinkData().string(), ec.message());
        keepDamaged_ = true;
        return;
    }
    setAside_ = target;
}

void SaveFileBase::ClearNotes() {
    restoredFromGood_ = false;
    dropped_.clear();
    setAside_.clear();
    keptNewer_.clear();
}

void SaveFileBase::LoadDone() {
    isHaveData = true;
    isGetDataDone_ = true;
    Base::Log::Debug("Load data success {}", LinkData().string());
}

void SaveFileBase::MoveAside(std::string_view reason) {
    isGetDataDone_ = true;
    Base::Log::Error("Load date error - {}: {}", LinkData().string(), reason);
    const std::filesystem::path target = AsideName(LinkData());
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
        envelope.Set(kFormatKey, kSaveFormat);
        envelope.Set(kDataKey, data);
        // A damaged file that could not be set aside is never replaced: the player may still recover it.
        if (keepDamaged_) {
            Base::Log::Error("Save data error {}: the damaged file could not be set aside and is kept",
                             LinkData().string());
            return;
        }
        const std::string text = envelope.ToText(true);
        if (auto written = Base::WriteFileAtomic(LinkData(), text); !written) {
            Base::Log::Error("Save data error {}", written.Error().message);
            return;
        }
        // The copy a damaged file is started from.
        if (auto kept = Base::WriteFileAtomic(GoodCopyPath(), text); !kept)
            Base::Log::Error("could not keep the good copy of {}: {}", LinkData().string(), kept.Error().message);
        isHaveData = true;
        Base::Log::Debug("Save data success {}", LinkData().string());
    } catch (const std::exception& e) {
        Base::Log::Error("Save data error {}: {}", LinkData().string(), e.what());
    }
}

}  // namespace Game
