// Wall-clock time, FILETIME and SYSTEMTIME conversions, tick counts and the
// performance counter. Calendar arithmetic is done on FILETIME's own scale (days since
// 1 January 1601, the first year of a 400-year Gregorian cycle), so every date that a
// FILETIME can hold converts, whatever the range of time_t.
#include <time.h>

#include "filetime.h"
#include "win32_system.h"

namespace {

using platform::FileTimeFromU64;
using platform::FileTimeToU64;

constexpr uint64_t kTicksPerSecond = platform::kFileTimeUnitsPerSecond;
constexpr uint64_t kTicksPerDay = kTicksPerSecond * 86400;
constexpr uint64_t kMaxFileTime = 0x7FFFFFFFFFFFFFFFull;  // beyond this, FileTimeToSystemTime fails
constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;
constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
}

uint64_t NowFileTime() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return FileTimeToU64(platform::FileTimeFromTimespec(ts));
}

// The zone's offset from UTC at this moment, in FILETIME ticks (east positive).
int64_t CurrentLocalOffset() {
  tzset();  // TZ may have changed since the last call
  const time_t now = time(nullptr);
  tm local;
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * static_cast<int64_t>(kTicksPerSecond);
}

// ticks must not exceed kMaxFileTime.
SYSTEMTIME SplitFileTime(uint64_t ticks) {
  int64_t days = static_cast<int64_t>(ticks / kTicksPerDay);
  uint64_t rest = ticks % kTicksPerDay;
  SYSTEMTIME st{};
  st.wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1 January 1601 was a Monday
  const int64_t cycles = days / kDaysPer400Years;
  days %= kDaysPer400Years;
  // The last century of a cycle and the last year of a four-year group are a day
  // longer, hence the caps.
  int64_t centuries = days / kDaysPer100Years;
  if (centuries > 3) centuries = 3;
  days -= centuries * kDaysPer100Years;
  const int64_t groups = days / kDaysPer4Years;
  days %= kDaysPer4Years;
  int64_t years = days / 365;
  if (years > 3) years = 3;
  days -= years * 365;
  const int year = static_cast<int>(1601 + cycles * 400 + centuries * 100 + groups * 4 + years);
  int month = 1;
  while (month < 12 && days >= DaysInMonth(year, month)) days -= DaysInMonth(year, month++);
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(days + 1);
  st.wHour = static_cast<WORD>(rest / (kTicksPerSecond * 3600));
  rest %= kTicksPerSecond * 3600;
  st.wMinute = static_cast<WORD>(rest / (kTicksPerSecond * 60));
  rest %= kTicksPerSecond * 60;
  st.wSecond = static_cast<WORD>(rest / kTicksPerSecond);
  rest %= kTicksPerSecond;
  st.wMilliseconds = static_cast<WORD>(rest / 10000);
  return st;
}

bool ValidSystemTime(const SYSTEMTIME& st) {
  return st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 &&
         st.wDay >= 1 && st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 &&
         st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
}

uint64_t JoinSystemTime(const SYSTEMTIME& st) {
  const int64_t y = st.wYear - 1601;
  int64_t days = 365 * y + y / 4 - y / 100 + y / 400 + kDaysBeforeMonth[st.wMonth - 1] +
                 (st.wMonth > 2 && IsLeap(st.wYear) ? 1 : 0) + st.wDay - 1;
  return static_cast<uint64_t>(days) * kTicksPerDay +
         ((st.wHour * 60ull + st.wMinute) * 60ull + st.wSecond) * kTicksPerSecond +
         st.wMilliseconds * 10000ull;
}

bool ShiftFileTime(const FILETIME* in, int64_t offset, FILETIME* out) {
  if (!in || !out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const uint64_t v = FileTimeToU64(*in);
  if ((offset < 0 && v < static_cast<uint64_t>(-offset)) ||
      (offset > 0 && v > kMaxFileTime - static_cast<uint64_t>(offset))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  *out = FileTimeFromU64(v + static_cast<uint64_t>(offset));
  return true;
}

uint64_t MonotonicNanoseconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

}  // namespace

TARVO_EXPORT void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
  if (lpSystemTime) *lpSystemTime = SplitFileTime(NowFileTime());
}

TARVO_EXPORT void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  if (lpSystemTime) *lpSystemTime = SplitFileTime(NowFileTime() + CurrentLocalOffset());
}

TARVO_EXPORT void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
  if (lpSystemTimeAsFileTime) *lpSystemTimeAsFileTime = FileTimeFromU64(NowFileTime());
}

TARVO_EXPORT BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime) {
  if (!lpSystemTime || !lpFileTime || !ValidSystemTime(*lpSystemTime)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpFileTime = FileTimeFromU64(JoinSystemTime(*lpSystemTime));
  return TRUE;
}

TARVO_EXPORT BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
  if (!lpFileTime || !lpSystemTime || FileTimeToU64(*lpFileTime) > kMaxFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpSystemTime = SplitFileTime(FileTimeToU64(*lpFileTime));
  return TRUE;
}

TARVO_EXPORT BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
  return ShiftFileTime(lpFileTime, CurrentLocalOffset(), lpLocalFileTime);
}

TARVO_EXPORT BOOL LocalFileTimeToFileTime(const FILETIME* lpLocalFileTime, LPFILETIME lpFileTime) {
  return ShiftFileTime(lpLocalFileTime, -CurrentLocalOffset(), lpFileTime);
}

TARVO_EXPORT LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2) {
  if (!lpFileTime1 || !lpFileTime2) return 0;
  const uint64_t a = FileTimeToU64(*lpFileTime1);
  const uint64_t b = FileTimeToU64(*lpFileTime2);
  return a < b ? -1 : (a > b ? 1 : 0);
}

TARVO_EXPORT ULONGLONG GetTickCount64(void) { return MonotonicNanoseconds() / 1000000; }

TARVO_EXPORT DWORD GetTickCount(void) { return static_cast<DWORD>(GetTickCount64()); }

TARVO_EXPORT BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  if (!lpPerformanceCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  lpPerformanceCount->QuadPart = static_cast<LONGLONG>(MonotonicNanoseconds() / 100);
  return TRUE;
}

TARVO_EXPORT BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  if (!lpFrequency) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  lpFrequency->QuadPart = static_cast<LONGLONG>(kTicksPerSecond);
  return TRUE;
}
