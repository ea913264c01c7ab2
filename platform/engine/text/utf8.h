// UTF-8 to code points for the text code. Broken sequences become U+FFFD, one per
// bad byte, so that a bad string still shows where it went wrong.
#pragma once

#include <string>
#include <string_view>

namespace Engine {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine
