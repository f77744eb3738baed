#pragma once

/// GCC 12 reports an overlapping copy (-Wrestrict) inside the standard library's
/// `const char* + std::string&&` once it is inlined into optimised code (its bug 105651); there is
/// none. Code that trips it sits between these two, so the warning stays on everywhere else. Other
/// compilers do not know the warning and get nothing.
#if defined(__GNUC__) && !defined(__clang__)
#define SHOOTER_IGNORE_FALSE_RESTRICT_BEGIN \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define SHOOTER_IGNORE_FALSE_RESTRICT_END _Pragma("GCC diagnostic pop")
#else
#define SHOOTER_IGNORE_FALSE_RESTRICT_BEGIN
#define SHOOTER_IGNORE_FALSE_RESTRICT_END
#endif
