#pragma once

namespace test_support {

// Heap allocations made by the calling thread so far: `news` through C++'s operator new, `mallocs`
// through malloc, calloc and realloc (C++'s included, and SDL's). Linking alloc_count.cpp
// into a program makes it count: it replaces operator new and delete for the whole program, so
// it goes only into programs of their own (the steady-frame rule, the frame benchmark).
struct Allocations {
  long news = 0;
  long mallocs = 0;  // 0 when malloc cannot be counted (under a sanitizer)

  friend Allocations operator-(const Allocations& a, const Allocations& b) {
    return {a.news - b.news, a.mallocs - b.mallocs};
  }
};

Allocations CountedAllocations();

}  // namespace test_support
