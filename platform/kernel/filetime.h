// Conversions between Linux time stamps and FILETIME (100 ns units since 1601-01-01
// UTC), shared by the file and the time functions of the kernel piece.
#pragma once

#include <time.h>

#include <cstdint>

#include "win32_base.h"

namespace platform {

// 1970-01-01 00:00:00 UTC counted in FILETIME units.
inline constexpr uint64_t kFileTimeUnixEpoch = 116444736000000000ull;
inline constexpr uint64_t kFileTimeUnitsPerSecond = 10000000ull;

constexpr uint64_t FileTimeToU64(const FILETIME& ft) {
  return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

constexpr FILETIME FileTimeFromU64(uint64_t value) {
  return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// A Linux time stamp as FILETIME; moments before 1601 become 0.
constexpr FILETIME FileTimeFromTimespec(const timespec& ts) {
  const int64_t units = static_cast<int64_t>(ts.tv_sec) * static_cast<int64_t>(kFileTimeUnitsPerSecond) +
                        ts.tv_nsec / 100;
  const int64_t sinceEpoch = units + static_cast<int64_t>(kFileTimeUnixEpoch);
  return FileTimeFromU64(sinceEpoch < 0 ? 0 : static_cast<uint64_t>(sinceEpoch));
}

constexpr FILETIME FileTimeFromUnixSeconds(time_t seconds) {
  return FileTimeFromTimespec(timespec{seconds, 0});
}

// FILETIME as a Linux time stamp; FILETIME values above the signed 64-bit range
// (never produced by Windows for real dates) are clamped.
constexpr timespec TimespecFromFileTime(const FILETIME& ft) {
  uint64_t value = FileTimeToU64(ft);
  if (value > static_cast<uint64_t>(INT64_MAX)) value = static_cast<uint64_t>(INT64_MAX);
  const int64_t sinceEpoch = static_cast<int64_t>(value) - static_cast<int64_t>(kFileTimeUnixEpoch);
  int64_t seconds = sinceEpoch / static_cast<int64_t>(kFileTimeUnitsPerSecond);
  int64_t rest = sinceEpoch % static_cast<int64_t>(kFileTimeUnitsPerSecond);
  if (rest < 0) {  // floor, so that the nanoseconds stay within 0..999999999
    rest += static_cast<int64_t>(kFileTimeUnitsPerSecond);
    --seconds;
  }
  return timespec{static_cast<time_t>(seconds), static_cast<long>(rest * 100)};
}

}  // namespace platform
