// The bounds of the backend wire, one place for the server that enforces them and the client that keeps to them.
#pragma once

#include <cstddef>

namespace Protocol {

// A text frame past this is answered `tooLarge` unread.
inline constexpr std::size_t kMaxFrameBytes = 64 * 1024;
// A frame past this is not even taken in: the connection closes (WebSocket 1009).
inline constexpr std::size_t kMaxReadBytes = 1024 * 1024;
inline constexpr std::size_t kMaxAttributes = 64;
// Any string of a frame, object keys included, in bytes.
inline constexpr std::size_t kMaxStringBytes = 4 * 1024;
// Nesting of arrays and objects; the envelope itself is depth 1.
inline constexpr int kMaxDepth = 16;
inline constexpr std::size_t kMaxKeyBytes = 64;
// Requests of one session: a token bucket.
inline constexpr double kRateBurst = 100;
inline constexpr double kRatePerSecond = 50;

}  // namespace Protocol
