// One small save file holding one record, read and written whole. After Load the record is always usable:
// - a missing file gives the record's defaults (written at once);
// - every save also refreshes "<name>.good" beside the file, the last copy known whole;
// - a damaged file, or one holding another record, is moved aside as "<name>.bad-<unix seconds>" and the record
//   starts from the good copy when that one reads (RestoredFromGoodCopy), else from the defaults;
// - a file whose record has a value of the wrong type keeps every other value: the file is set aside as it was
//   and the record goes on without the bad values (DroppedFields).
// So nothing the player had is lost silently. Saves go through a temporary file and a rename: a kill in the middle
// of a write leaves the old file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/json_keeping.h"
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
    // Where the file a newer game wrote was kept whole at the last load; empty when it was this game's own.
    const std::filesystem::path& KeptNewerPath() const { return keptNewer_; }
    // The last load started from the good copy, the file itself being damaged.
    bool RestoredFromGoodCopy() const { return restoredFromGood_; }
    // The values the last load could not read and left at what the record had, with their paths.
    const std::vector<std::string>& DroppedFields() const { return dropped_; }
    // The path of the last good copy.
    std::filesystem::path GoodCopyPath() const;

protected:
    // The record's JSON text in its envelope, or nothing when the file is missing. A damaged file is moved aside
    // and reads as missing, with damaged set.
    std::optional<Base::JsonValue> ReadRecord(bool& damaged);
    // The good copy's record data; none when it is missing or does not read (it is then set aside, as the next
    // save replaces the good copy).
    std::optional<Base::JsonValue> ReadGoodCopy();
    void SetGoodCopyAside(std::string_view reason);
    void WriteRecord(const Base::JsonValue& data);
    void MoveAside(std::string_view reason);
    // Keeps a copy of the file as it is, beside it, before a repaired record replaces it.
    void CopyAside(std::string_view reason);
    // Keeps a copy of a file of a later format beside it.
    void KeepNewer(int64_t format);
    // Copies the file, just read whole, to its good copy.
    void KeepGoodCopy();
    void NoteRestored() { restoredFromGood_ = true; }
    void NoteDropped(std::vector<std::string> dropped) { dropped_ = std::move(dropped); }
    void ClearNotes();
    // The record was read from the file.
    void LoadDone();

    bool isGetDataDone_ = false;

private:
    bool keepDamaged_ = false;
    std::filesystem::path folder_;
    std::string fileName_;
    std::string recordName_;
    std::filesystem::path setAside_;
    std::filesystem::path keptNewer_;
    bool restoredFromGood_ = false;
    std::vector<std::string> dropped_;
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
        ClearNotes();
        dataModel_ = Fresh();
        bool damaged = false;
        std::optional<Base::JsonValue> data = ReadRecord(damaged);
        if (data && Take(*data, true)) return;
        if (damaged) {
            if (std::optional<Base::JsonValue> good = ReadGoodCopy()) {
                if (Take(*good, false)) {
                    NoteRestored();
                    Save();
                    return;
                }
                SetGoodCopyAside("it holds no record of its kind");
            }
        }
        dataModel_ = Fresh();
        FillDefaults(dataModel_);
        Save();
        AfterLoad();
    }

protected:
    // Takes the record data: whole when it reads, else every value that reads (the file, when it is the one
    // read, is kept aside first). False when the data is no record at all.
    bool Take(const Base::JsonValue& data, bool fromFile) {
        T loaded = Fresh();
        try {
            Base::FromJson(data, loaded);
        } catch (const Base::JsonError& e) {
            std::vector<std::string> dropped;
            loaded = Fresh();
            try {
                Base::FromJsonKeeping(data, loaded, dropped);
            } catch (const Base::JsonError&) {
                if (fromFile) MoveAside(e.what());
                return false;
            }
            if (fromFile) CopyAside(e.what());
            NoteDropped(std::move(dropped));
            dataModel_ = std::move(loaded);
            LoadDone();
            Save();
            AfterLoad();
            return true;
        }
        dataModel_ = std::move(loaded);
        LoadDone();
        if (fromFile) KeepGoodCopy();
        AfterLoad();
        return true;
    }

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
