#include "platform/services/mail_outbox.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/file_io.h"

namespace Services {

namespace {

std::atomic<uint64_t> sequence{0};

// Header values are one line each: a line break in one would forge another header.
std::string OneLine(const std::string& text) {
    std::string out = text;
    std::replace_if(
        out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return out;
}

// The value of a header line "Name: value" among the lines before the blank one.
std::string Header(std::string_view head, std::string_view name) {
    std::size_t at = 0;
    while (at < head.size()) {
        std::size_t end = head.find('\n', at);
        if (end == std::string_view::npos) end = head.size();
        std::string_view line = head.substr(at, end - at);
        if (line.size() > name.size() + 1 && line.substr(0, name.size()) == name && line[name.size()] == ':')
            return std::string(line.substr(name.size() + 2));
        at = end + 1;
    }
    return {};
}

}  // namespace

std::filesystem::path MailOutbox::Send(const MailMessage& message) {
    std::string text = "To: " + OneLine(message.To) + "\nSubject: " + OneLine(message.Subject) +
                       "\nDate: " + std::to_string(message.SentAt) + "\n\n" + message.Body;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The name is taken by creating it, owner-only, so a message left by an earlier run (whose numbering
    // started from 0 as well) is never replaced; the atomic write then fills it and keeps its permissions.
    std::filesystem::path path;
    for (int tries = 0;; ++tries) {
        char name[64];
        std::snprintf(name, sizeof name, "%012lld-%06llu.eml", static_cast<long long>(message.SentAt),
                      static_cast<unsigned long long>(++sequence % 1000000));
        path = folder_ / name;
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        const int error = errno;
        if (error != EEXIST || tries >= 1000000)
            throw std::runtime_error("the mail outbox cannot keep a message: cannot create " + path.string() + ": " +
                                     std::strerror(error));
    }
    if (auto written = Base::WriteFileAtomic(path, text); !written) {
        ::unlink(path.c_str());
        throw std::runtime_error("the mail outbox cannot keep a message: " + written.Error().message);
    }
    return path;
}

std::vector<MailMessage> MailOutbox::List() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.path().extension() == ".eml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<MailMessage> out;
    for (const auto& path : files) {
        auto read = Base::ReadFile(path);
        if (!read) continue;
        const std::string& file = *read;
        std::size_t body = file.find("\n\n");
        if (body == std::string::npos) continue;
        MailMessage message;
        std::string_view head = std::string_view(file).substr(0, body);
        message.To = Header(head, "To");
        message.Subject = Header(head, "Subject");
        try {
            message.SentAt = std::stoll(Header(head, "Date"));
        } catch (const std::exception&) {
            continue;
        }
        message.Body = file.substr(body + 2);
        out.push_back(std::move(message));
    }
    return out;
}

}  // namespace Services
