// One small save file holding one record, read and written whole. After Load the record is always usable: a
// missing file gives the record's defaults (written at once); a damaged file, or one holding another record, is
// moved aside as "<name>.bad-<unix seconds>" before the defaults are written, so nothing the player had is lost
// silently. Saves go through a temporary file and a rename: a kill in the middle of a write leaves the old file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/json_mapping.h"

namespace Game {

// What the file managers share that does not depend on the record type.
class SaveFileBase {
public:
    SaveFileBase(std::filesystem::path folder, std::string fileName, std::string recordName);
    virtual ~SaveFileBase() = default;

    // The full path of the file: the data folder and the file name.
    std::filesystem::path LinkData() const { return folder_ / fileName_; }
    const std::filesystem::path& Folder() const { return folder_; }

    // True once the record was read from the file or written to it in this run.
    bool isHaveData = false;
    // True once a load or a save attempt has finished, successfully or not.
    bool IsGetDataDone() const { return isGetDataDone_; }
    // Where the last damaged file was moved to; empty when none was.
    const std::filesystem::path& SetAsidePath() const { return setAside_; }

protected:
    // The record's JSON text in its envelope, or nothing when the file is missing. A damaged file is moved aside
    // and reads as missing, with damaged set.
    std::optional<Base::JsonValue> ReadRecord(bool& damaged);
    void WriteRecord(const Base::JsonValue& data);
    void MoveAside(std::string_view reason);
    // The record was read from the file.
    void LoadDone();

    bool isGetDataDone_ = false;

private:
    bool keepDamaged_ = false;
    std::filesystem::path folder_;
    std::string fileName_;
    std::string recordName_;
    std::filesystem::path setAside_;
};

// A file manager over a record type T: T is a described record with a void OnInit() that fills its defaults.
template <class T>
class SaveFile : public SaveFileBase {
public:
    SaveFile(std::filesystem::path folder, std::string fileName, std::string recordName)
        : SaveFileBase(std::move(folder), std::move(fileName), std::move(recordName)) {}

    T& DataModel() { return dataModel_; }
    const T& DataModel() const { return dataModel_; }
    void SetDataModel(T record) { dataModel_ = std::move(record); }

    void Save() { WriteRecord(Base::ToJson(dataModel_)); }

    void Load() {
        dataModel_ = Fresh();
        bool damaged = false;
        std::optional<Base::JsonValue> data = ReadRecord(damaged);
        if (data) {
            try {
                T loaded = Fresh();
                Base::FromJson(*data, loaded);
                dataModel_ = std::move(loaded);
                LoadDone();
                AfterLoad();
                return;
            } catch (const Base::JsonError& e) {
                MoveAside(e.what());
            }
        }
        dataModel_ = Fresh();
        FillDefaults(dataModel_);
        Save();
        AfterLoad();
    }

protected:
    // A record as the constructor leaves it, before defaults; the offline player keeps its defaults for OnInit.
    virtual T Fresh() const { return T{}; }
    // The defaults of a missing or damaged file.
    virtual void FillDefaults(T& record) { record.OnInit(); }
    // Runs after every load, for indexes and repairs of older files.
    virtual void AfterLoad() {}

    T dataModel_{};
};

// Seconds since 1970, UTC, as the save files store times.
int32_t NowUtcSeconds();
inline int32_t DayNumber(int32_t utcSeconds) { return utcSeconds / 86400; }

}  // namespace Game
