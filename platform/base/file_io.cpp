/*
 * Reads whole files into memory and replaces them through a sibling file that is renamed over the
 * target. Failures travel back as FileError values, and Fd closes descriptors on early returns.
 * WriteFileAtomic and RemoveStaleTemporaries are tied by the temporary's name: one builds it from
 * mark, process id and count, the other takes it apart again, so both must change together.
 */
#include "platform/base/file_io.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace Base {
namespace {

// A temporary file is named after its target, this mark, the writing process's id, '-' and a count.
constexpr std::string_view kTemporaryMark = ".tmp";

FileError SystemError(std::string_view what, const std::filesystem::path& path, int error) {
    return FileError{error == ENOENT ? FileError::Kind::NotFound : FileError::Kind::Failed,
                     fmt::format("cannot {} '{}': {}", what, path.string(), std::strerror(error))};
}

// Closes on every path out of a function.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Gives up ownership, so the destructor cannot close the same descriptor number a second time.
    int Release() { return std::exchange(fd, -1); }
};

// write may take fewer bytes than offered, so the view advances by what was taken: of 10 bytes
// with 4 accepted, the next call offers 6. On false, errno still holds the reason for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

FileResult<std::string> ReadFile(const std::filesystem::path& path) {
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return SystemError("read", path, errno);
    std::string bytes;
    struct stat info {};
    // The size is only a hint for the reservation. The loop below reads until read gives 0, so a
    // file that grows meanwhile or reports size 0 is still read to its end.
    if (::fstat(file.fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return SystemError("read", path, errno);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

FileResult<void> WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                                 std::optional<unsigned> wanted) {
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return SystemError("create the folder of", path, ec.value());
    }

    // Shared by all threads, so concurrent writes in one process get different temporary names.
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary += fmt::format("{}{}-{}", kTemporaryMark, ::getpid(), counter++);

    // A replaced file keeps its permissions unless the caller names them.
    mode_t mode = 0644;
    struct stat old {};
    if (wanted)
        mode = static_cast<mode_t>(*wanted & 07777);
    else if (::stat(path.c_str(), &old) == 0)
        mode = old.st_mode & 07777;

    // The error number is a parameter so that errno is read before unlink can overwrite it.
    auto fail = [&](std::string_view what, int error) {
        ::unlink(temporary.c_str());
        return SystemError(what, path, error);
    };
    Fd file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)};
    // No unlink here: with O_EXCL, a file already under that name was not made by this call.
    if (file.fd < 0) return SystemError("write", path, errno);
    // The umask may only have narrowed the mode given at open; a named mode is set before a byte is written.
    if (wanted && ::fchmod(file.fd, mode) != 0) return fail("set the permissions of", errno);
    if (!WriteAll(file.fd, bytes)) return fail("write", errno);
    if (::fsync(file.fd) != 0) return fail("flush", errno);
    // Some file systems report a failed write only at close, so this is checked before the rename
    // makes the bytes visible.
    if (::close(file.Release()) != 0) return fail("write", errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("replace", errno);

    // The rename itself is only durable once the folder is flushed; the new bytes are in place either way.
    Fd dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
    return {};
}

int RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + std::string(kTemporaryMark);
    std::error_code ec;
    std::filesystem::directory_iterator entries(path.parent_path().empty() ? "." : path.parent_path(), ec);
    if (ec) return 0;
    int removed = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        const std::size_t dash = rest.find('-');
        const std::string_view pid = rest.substr(0, dash);
        // For target "a.json", "a.json.tmp412-3" leaves "412-3" and the id "412". Nine digits at
        // most keep the number within a 32-bit pid_t.
        if (dash == std::string_view::npos || pid.empty() || pid.size() > 9 ||
            pid.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const pid_t writer = static_cast<pid_t>(std::stol(std::string(pid)));
        // Signal 0 delivers nothing and only tests for the process. Any error but ESRCH, such as
        // EPERM, means it may still be running, so its file stays.
        const bool gone = writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH);
        if (gone && std::filesystem::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

FileResult<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path aside = path;
    aside += suffix;
    // With suffix ".bad" the names tried are "a.json.bad", "a.json.bad-1", "a.json.bad-2", until
    // one is free.
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = path;
        aside += std::string(suffix) + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) return FileError{FileError::Kind::Failed, "move " + path.string() + " aside: " + ec.message()};
    return aside;
}

}  // namespace Base
