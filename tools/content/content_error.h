// A mistake in a content file, with the place it was found: every message of the content build reads
// "file:line:column: what is wrong", so that an editor can jump to it. Lines and columns count from 1;
// 0 means the whole file.
#pragma once

#include <stdexcept>
#include <string>

namespace Content {

struct SourcePlace {
    std::string file;
    int line = 0;
    int column = 0;
};

class ContentError : public std::runtime_error {
public:
    ContentError(SourcePlace place, std::string message);

    const SourcePlace& Place() const { return place_; }
    const std::string& Message() const { return message_; }

private:
    SourcePlace place_;
    std::string message_;
};

}  // namespace Content
