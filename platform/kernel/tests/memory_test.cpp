// Global and local memory: fixed and movable blocks, lock counts, reallocation,
// handles distinct from addresses, and failures that leave the block alone.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstring>

#include "win32_memory_faults.h"
#include "win32_system.h"

TEST(Memory, FixedBlockIsItsOwnAddress) {
  HGLOBAL h = GlobalAlloc(GPTR, 100);
  ASSERT_NE(h, nullptr);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_EQ(p, static_cast<void*>(h));
  for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0) << i;
  EXPECT_EQ(GlobalSize(h), 100u);
  EXPECT_EQ(GlobalHandle(p), h);
  EXPECT_TRUE(GlobalUnlock(h));  // fixed memory never counts locks
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(Memory, MovableBlockHasAHandleApartFromItsAddressAndCountsLocks) {
  HGLOBAL h = GlobalAlloc(GHND, 64);
  ASSERT_NE(h, nullptr);
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_NE(static_cast<void*>(p), static_cast<void*>(h));
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[63], 0);
  EXPECT_EQ(GlobalLock(h), p);
  EXPECT_EQ(GlobalHandle(p), h);

  EXPECT_TRUE(GlobalUnlock(h));  // still locked once
  SetLastError(12345);
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(Memory, MovableBlockOfNoBytesIsBornDiscarded) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalLock(h), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISCARDED));
  EXPECT_EQ(GlobalSize(h), 0u);
  // Reallocation gives it memory again under the same handle.
  EXPECT_EQ(GlobalReAlloc(h, 10, GMEM_MOVEABLE | GMEM_ZEROINIT), h);
  auto* p = static_cast<char*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[9], 0);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(Memory, ReAllocKeepsContentsAndZeroesTheGrowth) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  char* p = static_cast<char*>(GlobalLock(h));
  std::memcpy(p, "0123456789abcdef", 16);
  GlobalUnlock(h);
  // An unlocked movable block may move; its handle stays.
  ASSERT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_ZEROINIT), h);
  EXPECT_EQ(GlobalSize(h), static_cast<SIZE_T>(1 << 20));
  p = static_cast<char*>(GlobalLock(h));
  EXPECT_EQ(std::memcmp(p, "0123456789abcdef", 16), 0);
  EXPECT_EQ(p[16], 0);
  EXPECT_EQ(p[(1 << 20) - 1], 0);
  GlobalUnlock(h);
  GlobalFree(h);
}

TEST(Memory, LockedAndFixedBlocksGrowOnlyInPlaceUnlessAllowedToMove) {
  HGLOBAL movable = GlobalAlloc(GMEM_MOVEABLE, 16);
  void* p = GlobalLock(movable);
  SetLastError(0);
  EXPECT_EQ(GlobalReAlloc(movable, 1 << 22, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GlobalSize(movable), 16u);  // the failure leaves the block alone
  EXPECT_EQ(GlobalReAlloc(movable, 8, 0), movable);  // shrinking stays in place
  EXPECT_EQ(GlobalLock(movable), p);
  EXPECT_EQ(GlobalReAlloc(movable, 1 << 22, GMEM_MOVEABLE), movable);
  EXPECT_EQ(GlobalSize(movable), static_cast<SIZE_T>(1 << 22));
  GlobalFree(movable);

  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 16);
  static_cast<char*>(fixed)[0] = 'x';
  EXPECT_EQ(GlobalReAlloc(fixed, 1 << 22, 0), nullptr);
  EXPECT_EQ(static_cast<char*>(fixed)[0], 'x');
  HGLOBAL moved = GlobalReAlloc(fixed, 1 << 22, GMEM_MOVEABLE);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(GlobalLock(moved), static_cast<void*>(moved));  // still fixed
  EXPECT_EQ(static_cast<char*>(moved)[0], 'x');
  GlobalFree(moved);
}

TEST(Memory, ModifyTurnsAFixedBlockMovable) {
  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 8);
  std::memcpy(fixed, "abcdefg", 8);
  HGLOBAL h = GlobalReAlloc(fixed, 0, GMEM_MODIFY | GMEM_MOVEABLE);
  ASSERT_NE(h, nullptr);
  EXPECT_NE(h, fixed);
  EXPECT_EQ(GlobalLock(h), fixed);
  EXPECT_EQ(GlobalHandle(fixed), h);
  EXPECT_STREQ(static_cast<char*>(GlobalLock(h)), "abcdefg");
  EXPECT_EQ(GlobalSize(h), 8u);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(Memory, BadHandlesAndHugeRequestsFailWithTheWindowsError) {
  int local = 0;
  HGLOBAL bogus = &local;
  SetLastError(0);
  EXPECT_EQ(GlobalLock(bogus), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GlobalSize(bogus), 0u);
  EXPECT_FALSE(GlobalUnlock(bogus));
  EXPECT_EQ(GlobalFree(bogus), bogus);
  EXPECT_EQ(GlobalHandle(&local), nullptr);
  EXPECT_EQ(GlobalFree(nullptr), nullptr);

  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 4);
  GlobalFree(h);
  EXPECT_EQ(GlobalFree(h), h);  // freed twice: refused, not a crash

  for (UINT flags : {GMEM_FIXED, GMEM_MOVEABLE, GPTR, GHND}) {
    SetLastError(0);
    EXPECT_EQ(GlobalAlloc(flags, SIZE_MAX - 64), nullptr) << flags;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  }
  HGLOBAL small = GlobalAlloc(GMEM_MOVEABLE, 4);
  SetLastError(0);
  EXPECT_EQ(GlobalReAlloc(small, SIZE_MAX - 64, GMEM_MOVEABLE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GlobalSize(small), 4u);
  GlobalFree(small);
}

TEST(Memory, LocalAndGlobalShareOneHeap) {
  HLOCAL h = LocalAlloc(LHND, 32);
  auto* p = static_cast<char*>(LocalLock(h));
  ASSERT_NE(p, nullptr);
  EXPECT_NE(static_cast<void*>(p), h);
  EXPECT_EQ(p[31], 0);
  EXPECT_EQ(LocalSize(h), 32u);
  EXPECT_EQ(GlobalSize(h), 32u);
  EXPECT_EQ(LocalReAlloc(h, 64, LMEM_MOVEABLE), h);
  EXPECT_FALSE(LocalUnlock(h));
  EXPECT_EQ(LocalFree(h), nullptr);

  HLOCAL fixed = LocalAlloc(LPTR, 8);
  EXPECT_EQ(LocalLock(fixed), static_cast<void*>(fixed));
  EXPECT_EQ(GlobalFree(fixed), nullptr);
}

// A test makes one coming allocation fail, as a full memory would; the blocks alive
// show what a failure path kept.
TEST(Memory, AChosenAllocationFailsAsAFullMemoryWould) {
  const size_t alive = MemoryBlocksAlive();
  MemoryAllocationFailAfter(1);
  HGLOBAL first = GlobalAlloc(GMEM_FIXED, 16);
  SetLastError(0);
  HGLOBAL second = GlobalAlloc(GMEM_FIXED, 16);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  HGLOBAL third = LocalAlloc(LMEM_FIXED, 16);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(third, nullptr) << "only the chosen one fails";
  EXPECT_EQ(MemoryBlocksAlive(), alive + 2);
  GlobalFree(first);
  LocalFree(third);
  EXPECT_EQ(MemoryBlocksAlive(), alive);
  MemoryAllocationFailAfter(0);
  MemoryAllocationFailAfter(-1);
  HGLOBAL after = GlobalAlloc(GMEM_FIXED, 16);
  EXPECT_NE(after, nullptr) << "a withdrawn failure never comes";
  GlobalFree(after);
}

// A growth takes memory as an allocation does, so the chosen failure reaches it and
// leaves the block as it was; a shrink takes none and cannot be the one that fails.
TEST(Memory, AChosenFailureReachesAGrowthAndLeavesTheBlock) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  std::memcpy(GlobalLock(h), "0123456789abcdef", 16);
  GlobalUnlock(h);
  MemoryAllocationFailAfter(0);
  EXPECT_EQ(GlobalReAlloc(h, 8, 0), h);
  SetLastError(0);
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_ZEROINIT), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_EQ(GlobalSize(h), 8u);
  EXPECT_EQ(std::memcmp(GlobalLock(h), "01234567", 8), 0);
  GlobalUnlock(h);
  EXPECT_EQ(GlobalReAlloc(h, 1 << 20, GMEM_ZEROINIT), h) << "only the chosen one fails";
  MemoryAllocationFailAfter(-1);
  GlobalFree(h);
}

// After the program's start-up setting, a block of tens of megabytes is taken from the
// heap and given back to it (the next one of its size reuses its pages), while a block
// larger than any list still gets a mapping of its own, as the drawing buffers do.
TEST(Memory, TheStartSettingKeepsLargeListsOnTheHeapAndMapsOnlyTheLargest) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's heap";
#endif
  ASSERT_TRUE(PlatformHeapSetup());
  const size_t mappedBefore = mallinfo2().hblks;
  HGLOBAL list = GlobalAlloc(GPTR, 48u << 20);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(mallinfo2().hblks, mappedBefore);
  static_cast<unsigned char*>(GlobalLock(list))[(48u << 20) - 1] = 1;
  GlobalFree(list);
  HGLOBAL buffer = GlobalAlloc(GPTR, 96u << 20);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(mallinfo2().hblks, mappedBefore + 1);
  GlobalFree(buffer);
}
