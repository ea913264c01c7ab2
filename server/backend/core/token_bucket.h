// The request rate of one session: a bucket of `burst` tokens refilled at `perSecond`; a request takes one.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Server {

class TokenBucket {
public:
    TokenBucket(double burst, double perSecond) : burst_(burst), perSecond_(perSecond), tokens_(burst) {}

    // False when the bucket is empty: the caller is flooding.
    bool Take(int64_t nowMs) {
        if (lastMs_ != 0 && nowMs > lastMs_)
            tokens_ = std::min(burst_, tokens_ + perSecond_ * static_cast<double>(nowMs - lastMs_) / 1000.0);
        lastMs_ = std::max(lastMs_, nowMs);
        if (tokens_ < 1.0) return false;
        tokens_ -= 1.0;
        return true;
    }

private:
    double burst_, perSecond_, tokens_;
    int64_t lastMs_ = 0;
};

}  // namespace Server
