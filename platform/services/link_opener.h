// Opens an outside page the game links to (the community's pages, the privacy policy). On a phone it goes to the
// system's browser; the desktop's stand-in opens nothing: it prints and logs the address and keeps the ones it was
// given, so a player can copy it and a test can see which one was chosen.
#pragma once

#include <string>
#include <vector>

namespace Services {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    // False when the address is no http or https address with a host, or nothing could open it.
    virtual bool Open(const std::string& address) = 0;
};

// Whether `address` starts "http://" or "https://" (any case), names a host, and holds no space or control
// character.
bool IsOutsideLink(const std::string& address);

class LoggedLinks final : public LinkOpener {
public:
    bool Open(const std::string& address) override;
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace Services
