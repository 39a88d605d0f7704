// The moment record stamps are made at. Normally the system clock; for reproducible
// output (the installation's sample drawing, tests) the environment variable
// TARVO_STAMP_EPOCH may fix it to a moment given in whole seconds since
// 1970-01-01 00:00 UTC, in the manner of SOURCE_DATE_EPOCH. A value that is not a
// plain decimal number of seconds before the year 10000 is ignored.
#include <cstdint>
#include <cstdlib>

#include "db_internal.h"
#include "win32.h"

namespace drawdb {
namespace {

// 100-ns intervals from 1601-01-01 to 1970-01-01, and the first second of the year 10000.
constexpr uint64_t kUnixEpochAsFileTime = 116444736000000000ull;
constexpr int64_t kSecondsBeforeYear10000 = 253402300800ll;

bool FixedStampSeconds(int64_t* seconds) {
  const char* text = std::getenv("TARVO_STAMP_EPOCH");
  if (!text || !*text) return false;
  int64_t value = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + (*c - '0');
    if (value >= kSecondsBeforeYear10000) return false;
  }
  *seconds = value;
  return true;
}

}  // namespace

void StampClockNow(SYSTEMTIME* now, FILETIME* nowFile) {
  int64_t seconds = 0;
  if (FixedStampSeconds(&seconds)) {
    const uint64_t ticks = kUnixEpochAsFileTime + static_cast<uint64_t>(seconds) * 10000000ull;
    nowFile->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    nowFile->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    FileTimeToSystemTime(nowFile, now);
    return;
  }
  GetSystemTime(now);
  SystemTimeToFileTime(now, nowFile);
}

}  // namespace drawdb
