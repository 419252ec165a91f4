#pragma once
// TL_ASSERT(cond, "message"): an invariant of ours that must hold, checked in Debug and
// sanitizer builds and compiled out of Release (the condition is then not evaluated, so it
// must have no effect of its own). A broken one logs the condition, the message and the place
// through the program's log, then aborts: past that point the state is already wrong, and a
// crash here is far easier to read than the one it would cause later.
//
//     TL_ASSERT(index < slots.size(), "a handle from another table");
#if !defined(NDEBUG) || defined(TL_ASSERTIONS)
#define TL_ASSERTIONS_ON 1
#define TL_ASSERT(cond, message) \
    ((cond) ? static_cast<void>(0) : ::engine::detail::AssertionFailed(#cond, message, __FILE__, __LINE__))
#else
#define TL_ASSERTIONS_ON 0
#define TL_ASSERT(cond, message) static_cast<void>(sizeof(!(cond)))
#endif

namespace engine::detail {

[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine::detail
