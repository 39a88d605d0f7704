// How many pages of a block of memory the process has touched: a test that a large
// buffer is not written whole where only its start is used.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// The resident pages among those the bytes [data, data + bytes) lie on; -1 when the
// kernel does not tell.
inline long ResidentPages(const void* data, size_t bytes) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t first = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
  const uintptr_t end = reinterpret_cast<uintptr_t>(data) + bytes;
  std::vector<unsigned char> resident((end - first + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(first), end - first, resident.data()) != 0) return -1;
  long count = 0;
  for (unsigned char r : resident) count += r & 1;
  return count;
}
