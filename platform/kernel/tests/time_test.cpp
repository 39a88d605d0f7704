// Time: SYSTEMTIME and FILETIME conversions across the calendar, validation, local
// time from the Linux time zone, tick counts and the performance counter.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <string>

#include "win32_system.h"

namespace {

uint64_t Ticks(const FILETIME& ft) {
  return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

FILETIME FromTicks(uint64_t v) { return FILETIME{static_cast<DWORD>(v), static_cast<DWORD>(v >> 32)}; }

SYSTEMTIME Make(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0, WORD ms = 0) {
  return SYSTEMTIME{y, mo, 0, d, h, mi, s, ms};
}

// Sets TZ for one test and restores it after.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    const char* old = getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ZoneScope() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

}  // namespace

TEST(Time, KnownDatesConvertBothWays) {
  struct Case {
    SYSTEMTIME st;
    uint64_t ticks;
    WORD dayOfWeek;
  } cases[] = {
      {Make(1601, 1, 1), 0, 1},                                     // Monday
      {Make(1970, 1, 1), 116444736000000000ull, 4},                 // Thursday
      {Make(2000, 2, 29, 12, 30, 15, 250), 125963010152500000ull, 2},  // leap century
      {Make(1900, 3, 1), 94405824000000000ull, 4},                  // 1900 has no 29 February
      {Make(2038, 1, 19, 3, 14, 8), 137919572480000000ull, 2},      // past 32-bit time_t
      {Make(30827, 12, 31, 23, 59, 59, 999), 0x7FFF35F4F06C58F0ull, 5},
  };
  for (const Case& c : cases) {
    FILETIME ft{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.st, &ft)) << c.st.wYear;
    EXPECT_EQ(Ticks(ft), c.ticks) << c.st.wYear;
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
    EXPECT_EQ(back.wYear, c.st.wYear);
    EXPECT_EQ(back.wMonth, c.st.wMonth);
    EXPECT_EQ(back.wDay, c.st.wDay);
    EXPECT_EQ(back.wHour, c.st.wHour);
    EXPECT_EQ(back.wMinute, c.st.wMinute);
    EXPECT_EQ(back.wSecond, c.st.wSecond);
    EXPECT_EQ(back.wMilliseconds, c.st.wMilliseconds);
    EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek) << c.st.wYear;
  }
}

TEST(Time, EveryDayOfFourCenturiesRoundTrips) {
  // Walks day by day from 1601 to 2001 against an independent day count.
  int expectedDayOfWeek = 1;
  uint64_t ticks = 0;
  for (WORD y = 1601; y <= 2000; ++y) {
    for (WORD m = 1; m <= 12; ++m) {
      static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
      const int days = kDays[m - 1] + (m == 2 && leap);
      for (WORD d = 1; d <= days; ++d) {
        SYSTEMTIME st{};
        const FILETIME ft = FromTicks(ticks);
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &st));
        ASSERT_TRUE(st.wYear == y && st.wMonth == m && st.wDay == d) << y << "-" << m << "-" << d;
        ASSERT_EQ(st.wDayOfWeek, expectedDayOfWeek);
        FILETIME again{};
        ASSERT_TRUE(SystemTimeToFileTime(&st, &again));
        ASSERT_EQ(Ticks(again), ticks);
        ticks += 864000000000ull;
        expectedDayOfWeek = (expectedDayOfWeek + 1) % 7;
      }
    }
  }
}

TEST(Time, InvalidFieldsAreRefused) {
  const SYSTEMTIME bad[] = {
      Make(2023, 2, 29),  Make(1900, 2, 29),  Make(2024, 4, 31), Make(2024, 13, 1),
      Make(2024, 0, 1),   Make(2024, 1, 0),   Make(1600, 12, 31), Make(30828, 1, 1),
      Make(2024, 1, 1, 24), Make(2024, 1, 1, 0, 60), Make(2024, 1, 1, 0, 0, 60),
      Make(2024, 1, 1, 0, 0, 0, 1000),
  };
  for (const SYSTEMTIME& st : bad) {
    FILETIME ft{7, 7};
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToFileTime(&st, &ft))
        << st.wYear << "-" << st.wMonth << "-" << st.wDay << " " << st.wHour << ":" << st.wMinute;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(ft.dwLowDateTime, 7u);  // untouched
  }
  SYSTEMTIME ok = Make(2024, 2, 29);
  FILETIME ft{};
  EXPECT_TRUE(SystemTimeToFileTime(&ok, &ft));

  const FILETIME tooLate = FromTicks(0x8000000000000000ull);
  SYSTEMTIME st{};
  EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &st));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Time, CompareFileTimeOrdersByTheWholeValue) {
  const FILETIME a = FromTicks(0x00000001FFFFFFFFull);
  const FILETIME b = FromTicks(0x0000000200000000ull);
  EXPECT_EQ(CompareFileTime(&a, &b), -1);
  EXPECT_EQ(CompareFileTime(&b, &a), 1);
  EXPECT_EQ(CompareFileTime(&a, &a), 0);
}

TEST(Time, LocalTimeFollowsTheTimeZone) {
  ZoneScope zone("XST-5:30");  // a fixed zone 5 h 30 min east of UTC, no daylight saving
  const FILETIME utc = FromTicks(133000000000000000ull);
  FILETIME local{};
  ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
  EXPECT_EQ(Ticks(local) - Ticks(utc), 19800ull * 10000000ull);
  FILETIME back{};
  ASSERT_TRUE(LocalFileTimeToFileTime(&local, &back));
  EXPECT_EQ(Ticks(back), Ticks(utc));

  SYSTEMTIME sysNow{}, localNow{};
  GetSystemTime(&sysNow);
  GetLocalTime(&localNow);
  FILETIME a{}, b{};
  ASSERT_TRUE(SystemTimeToFileTime(&sysNow, &a));
  ASSERT_TRUE(SystemTimeToFileTime(&localNow, &b));
  const int64_t diff = static_cast<int64_t>(Ticks(b) - Ticks(a)) - 19800ll * 10000000ll;
  EXPECT_LT(diff < 0 ? -diff : diff, 20000000ll);  // within two seconds

  const FILETIME start = FromTicks(0);
  EXPECT_FALSE(LocalFileTimeToFileTime(&start, &back));  // before 1601 in UTC
}

TEST(Time, SystemTimeMatchesTheLinuxClock) {
  FILETIME ft{};
  GetSystemTimeAsFileTime(&ft);
  const uint64_t unixSeconds = (Ticks(ft) - 116444736000000000ull) / 10000000ull;
  const int64_t diff = static_cast<int64_t>(unixSeconds) - static_cast<int64_t>(time(nullptr));
  EXPECT_LE(diff < 0 ? -diff : diff, 2);
}

TEST(Time, TickCountsAndThePerformanceCounterAdvance) {
  const ULONGLONG t64 = GetTickCount64();
  const DWORD t32 = GetTickCount();
  // The 32-bit count is the low half of the 64-bit one, so it wraps with it.
  EXPECT_LE(static_cast<DWORD>(t32 - static_cast<DWORD>(t64)), 1000u);

  LARGE_INTEGER frequency{}, first{}, second{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 10000000);
  ASSERT_TRUE(QueryPerformanceCounter(&first));
  Sleep(20);
  ASSERT_TRUE(QueryPerformanceCounter(&second));
  const LONGLONG elapsedMs = (second.QuadPart - first.QuadPart) * 1000 / frequency.QuadPart;
  EXPECT_GE(elapsedMs, 19);
  EXPECT_LT(elapsedMs, 5000);
  EXPECT_GE(GetTickCount64() - t64, 19u);
}
