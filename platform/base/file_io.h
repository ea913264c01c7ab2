// Whole files. A read gives the bytes or a FileError (a missing file is an error of its own kind, never an
// exception). A write goes to a temporary file beside the target, is flushed to the disk and then renamed over it,
// so the target holds either its old bytes or all the new ones, even across a crash; missing folders are created.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace Base {

struct FileError {
    enum class Kind { NotFound, Failed };
    Kind kind = Kind::Failed;
    // Names the operation, the path and the system's reason.
    std::string message;
};

template <class T>
class [[nodiscard]] FileResult {
public:
    FileResult(T value) : value_(std::move(value)) {}
    FileResult(FileError error) : value_(std::move(error)) {}

    explicit operator bool() const { return value_.index() == 0; }
    bool NotFound() const { return !*this && Error().kind == FileError::Kind::NotFound; }
    const T& Value() const& { return std::get<0>(value_); }
    T&& Value() && { return std::get<0>(std::move(value_)); }
    const T& operator*() const& { return Value(); }
    const T* operator->() const { return &Value(); }
    const FileError& Error() const { return std::get<1>(value_); }

private:
    std::variant<T, FileError> value_;
};

template <>
class [[nodiscard]] FileResult<void> {
public:
    FileResult() = default;
    FileResult(FileError error) : error_(std::move(error)), failed_(true) {}

    explicit operator bool() const { return !failed_; }
    const FileError& Error() const { return error_; }

private:
    FileError error_;
    bool failed_ = false;
};

FileResult<std::string> ReadFile(const std::filesystem::path& path);
// Writes beside the file and renames it into place. A replaced file keeps its permissions, a new one is 0644;
// with `mode` the file has exactly that mode from the moment it is made (a secret is never readable by others,
// whatever the process's umask), replaced or new.
FileResult<void> WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                 std::optional<unsigned> mode = std::nullopt);
// Removes the temporary files that writes of `path` left when their process was killed mid-way: those of this
// process (none of its writes is under way while it calls this) and of processes that are gone. Gives how many
// went; what cannot be removed stays, and a missing folder is no error.
int RemoveStaleTemporaries(const std::filesystem::path& path);
// Renames a file that cannot be used to "<path><suffix>" ("<path><suffix>-N" beside one set aside earlier, which
// stays as it is), so that it is kept for a person to look at and the path is free. Gives the new name.
FileResult<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view suffix);

}  // namespace Base
