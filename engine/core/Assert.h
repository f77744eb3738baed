#pragma once

/// Debug checks on contracts whose breach would otherwise corrupt memory or crash far from the
/// cause (a destroyed object dereferenced, a field read as the wrong kind, an index past a list).
///
/// `ENGINE_ASSERT(condition, message)` stops the program with the condition, the message and
/// the place when `condition` is false. It is active when `NDEBUG` is not defined (the debug
/// build, the one the tests run); release builds compile it out without evaluating the
/// condition, so it costs nothing on hot paths there. It is for programming errors only: bad
/// input from files or players is reported, never asserted.

namespace Engine::Detail {

[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace Engine::Detail

#ifdef NDEBUG
#define ENGINE_ASSERT(condition, message) ((void)sizeof(!(condition)))
#else
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? (void)0 : ::Engine::Detail::AssertionFailed(#condition, message, __FILE__, __LINE__))
#endif
