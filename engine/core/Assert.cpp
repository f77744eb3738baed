#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::Detail {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
    // Straight to stderr, not through the log: the log's sinks may be what is broken.
    std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}

}  // namespace Engine::Detail
