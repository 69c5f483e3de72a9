// The coroutine library under one name: compilers that still ship it as a
// pre-standard extension keep it in <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace bloom::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace bloom::co
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace bloom::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace bloom::co
#else
#error "no coroutine support in this standard library"
#endif
