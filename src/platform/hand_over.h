#pragma once

// Qt hands posted events and blocking calls between threads under its own futex locks, which
// ThreadSanitizer cannot see. HandOver on the sending side and TakeOver on the receiving side,
// on the same address, tell it that what the sender wrote before happens before what the
// receiver reads after. Without ThreadSanitizer both are nothing.

#if defined(__has_feature)
#if __has_feature(thread_sanitizer) && !defined(__SANITIZE_THREAD__)
#define __SANITIZE_THREAD__ 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
inline void HandOver(const void* address) { __tsan_release(const_cast<void*>(address)); }
inline void TakeOver(const void* address) { __tsan_acquire(const_cast<void*>(address)); }
#else
inline void HandOver(const void*) {}
inline void TakeOver(const void*) {}
#endif
