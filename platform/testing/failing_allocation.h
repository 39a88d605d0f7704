// Test support: the test program's own operator new, which fails the allocation that a
// countdown reaches as memory that has run out does, and counts the allocations made.
// Included by one source file of a test program, since it replaces the program's
// allocation (the platform's and the libraries' too).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <thread>

// Both counted on the thread that sets them: t_failAt = n fails the n-th allocation from
// now (0 none) and is 0 again once that allocation was failed.
inline thread_local long t_allocations = 0;
inline thread_local long t_failAt = 0;
// The allocations of every thread but the test's own, where a job's worker runs.
inline std::atomic<long> g_workerAllocations{0};
inline std::atomic<long> g_workerFailAt{0};
inline std::atomic<std::thread::id> g_testThread{};

// The `n`th allocation on another thread from now on fails; 0 fails none, and counts them.
inline void WorkerAllocationsFail(long n) {
  g_testThread = std::this_thread::get_id();
  g_workerAllocations = 0;
  g_workerFailAt = n;
}

// Memory that has run out, as the standard allocation meets it: the installed
// new-handler is called (which may free memory, so the allocation is tried again, or
// throw), and without one the allocation throws.
inline void* AllocationRetried(std::size_t size) {
  if (std::new_handler handler = std::get_new_handler()) {
    handler();
    if (void* p = std::malloc(size ? size : 1)) return p;
  }
  throw std::bad_alloc();
}

// Every form of the allocation takes its block here, so that each pair below frees
// what this one gave: a form left to the library (the nothrow one that std::stable_sort
// takes, the aligned ones) would hand its block to a delete that does not match it.
inline void* AlignedAllocate(std::size_t size, std::size_t alignment) {
  void* p = nullptr;
  if (posix_memalign(&p, alignment, size ? size : 1) != 0) throw std::bad_alloc();
  return p;
}

inline void* FailingAllocate(std::size_t size, std::size_t alignment) {
  // The aligned forms, which the library's own allocation never counted, are not counted
  // either: the tests' countdowns reach the allocations they always reached.
  if (alignment > alignof(std::max_align_t)) return AlignedAllocate(size, alignment);
  ++t_allocations;
  if (t_failAt > 0 && --t_failAt == 0) return AllocationRetried(size);
  if (std::this_thread::get_id() != g_testThread.load(std::memory_order_relaxed)) {
    ++g_workerAllocations;
    if (g_workerFailAt.load(std::memory_order_relaxed) > 0 && g_workerFailAt.fetch_sub(1) == 1)
      return AllocationRetried(size);
  }
  for (;;) {
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::new_handler handler = std::get_new_handler();
    if (!handler) throw std::bad_alloc();
    handler();
  }
}

inline void* FailingAllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
  try {
    return FailingAllocate(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

constexpr std::size_t kPlainAlignment = alignof(std::max_align_t);

void* operator new(std::size_t size) { return FailingAllocate(size, kPlainAlignment); }
void* operator new[](std::size_t size) { return FailingAllocate(size, kPlainAlignment); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return FailingAllocateOrNull(size, kPlainAlignment); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return FailingAllocateOrNull(size, kPlainAlignment);
}
void* operator new(std::size_t size, std::align_val_t a) { return FailingAllocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return FailingAllocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return FailingAllocateOrNull(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return FailingAllocateOrNull(size, static_cast<std::size_t>(a));
}
// The pairs of the allocations above, which take their blocks from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
