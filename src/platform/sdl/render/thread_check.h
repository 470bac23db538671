#pragma once

#include <cstddef>

// The pixels of a lent canvas are written by SDL on the picture worker and read by SDL on the
// main thread, code that ThreadSanitizer does not see. These notes tell it who touches them,
// so that it checks the hand-off between the threads; they are nothing in other builds.

#if defined(__SANITIZE_THREAD__)
#define RUNGS_THREAD_CHECK 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define RUNGS_THREAD_CHECK 1
#endif
#endif

#ifdef RUNGS_THREAD_CHECK
extern "C" void __tsan_read_range(const void* addr, unsigned long size);
extern "C" void __tsan_write_range(void* addr, unsigned long size);
#endif

namespace platform::sdl {

// This thread writes `size` bytes at `bytes` (through code not checked itself).
inline void NoteWritten([[maybe_unused]] void* bytes, [[maybe_unused]] std::size_t size) {
#ifdef RUNGS_THREAD_CHECK
  if (bytes) __tsan_write_range(bytes, size);
#endif
}

// This thread reads `size` bytes at `bytes` (through code not checked itself).
inline void NoteRead([[maybe_unused]] const void* bytes, [[maybe_unused]] std::size_t size) {
#ifdef RUNGS_THREAD_CHECK
  if (bytes) __tsan_read_range(bytes, size);
#endif
}

}  // namespace platform::sdl
