#pragma once

#include <pthread.h>

namespace merxly::platform {

// Names the calling thread as the system's tools (top, gdb, /proc) show it;
// at most 15 characters are kept.
inline void nameThisThread(const char* name) {
    pthread_setname_np(pthread_self(), name);
}

} // namespace merxly::platform
