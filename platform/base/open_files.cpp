#include "platform/base/open_files.h"

#include <sys/resource.h>

#include <algorithm>

namespace Base {

uint64_t RaiseOpenFileLimit(uint64_t wanted) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur >= wanted) return limit.rlim_cur;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) {
        rlimit raised{wanted, wanted};
        // Only a privileged process may raise the hard limit; otherwise the hard limit is as far as it goes.
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) return wanted;
    }
    rlimit soft{limit.rlim_max == RLIM_INFINITY ? wanted : std::min<rlim_t>(limit.rlim_max, wanted), limit.rlim_max};
    if (setrlimit(RLIMIT_NOFILE, &soft) != 0) return limit.rlim_cur;
    return soft.rlim_cur;
}

}  // namespace Base
