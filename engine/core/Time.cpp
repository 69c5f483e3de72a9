/*
 * Holds the process's one clock, created on the first call.
 */
#include "Time.h"

namespace bloom {

Time& Time::Now() {
    static Time clock;
    return clock;
}

}  // namespace bloom
