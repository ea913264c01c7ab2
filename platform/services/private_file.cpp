#include "platform/services/private_file.h"

#include <sys/stat.h>

#include <system_error>

#include "platform/base/file_io.h"

namespace Services {

bool WritePrivateFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const auto old = ::umask(077);
    auto written = Base::WriteFileAtomic(path, bytes);
    ::umask(old);
    if (!written) {
        error = written.Error().message;
        return false;
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace Services
