// The process's limit on open files. A server holding tens of thousands of connections (and a load client
// making them) needs more than the usual soft limit of 1,024: raise it at start.
#pragma once

#include <cstdint>

namespace Base {

// Raises the soft limit on open files to `wanted`, and the hard limit too where the process may (root);
// short of that, to the hard limit. Returns the soft limit in force afterwards.
uint64_t RaiseOpenFileLimit(uint64_t wanted);

}  // namespace Base
