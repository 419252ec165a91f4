#pragma once
// The language's coroutine support under one name. Older libc++ (the one the web toolchain
// ships) has it only as <experimental/coroutine>, in std::experimental; the compiler finds
// the promise machinery either way.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::co
#endif
