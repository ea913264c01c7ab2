// The mail a server sends, kept instead of sent: each message is one file in an outbox folder, written whole, so
// an operator (or a test) reads the code a player was mailed. Nothing leaves the machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Services {

struct MailMessage {
    std::string To;
    std::string Subject;
    std::string Body;
    int64_t SentAt = 0;  // Unix seconds
};

class MailOutbox {
public:
    explicit MailOutbox(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Writes the message as "<sent-at>-<n>.eml"; throws std::runtime_error when it cannot be kept.
    std::filesystem::path Send(const MailMessage& message);
    // Every message kept, oldest first; a missing folder holds none. A file that is no message is skipped.
    std::vector<MailMessage> List() const;
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace Services
