// The stamp time: the system clock, or a moment fixed by TARVO_STAMP_EPOCH for
// reproducible drawings; values that are not plain seconds before the year 10000 leave
// the clock in charge.
#include <stdlib.h>

#include <cstring>

#include "drawing_fixture.h"

namespace {

constexpr uint64_t kUnixEpochTicks = 116444736000000000ull;

class StampClock : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    const int32_t on = 1;
    std::memcpy(user_, &on, 4);
    std::strcpy(reinterpret_cast<char*>(user_ + 4), "tervezo");
    host_->RecordWriteBlock = user_;
  }
  void TearDown() override {
    host_->RecordWriteBlock = nullptr;
    unsetenv("TARVO_STAMP_EPOCH");
    DrawingTest::TearDown();
  }

  // Creation time of a line written now, in 100-ns ticks since 1601.
  uint64_t CreatedTicks() {
    EXPECT_EQ(WriteLine(1, 2), 1);
    set_record_adress(Walk().back());
    uint8_t stamp[90];
    EXPECT_EQ(GetRecordOffset(REC_POLYLINE, stamp), 1);
    uint64_t ticks = 0;
    std::memcpy(&ticks, stamp + 38, 8);
    return ticks;
  }

  static uint64_t NowTicks() {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    FILETIME file{};
    SystemTimeToFileTime(&now, &file);
    return (static_cast<uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
  }

  uint8_t user_[40] = {};
};

TEST_F(StampClock, AFixedMomentIsTakenOnlyFromPlainSecondsBeforeTheYear10000) {
  const struct {
    const char* value;
    bool fixed;
    uint64_t seconds;
  } cases[] = {
      {"1710495000", true, 1710495000ull},
      {"0", true, 0},
      {"253402300799", true, 253402300799ull},  // 9999-12-31 23:59:59
      {"253402300800", false, 0},
      {"", false, 0},
      {"-5", false, 0},
      {"17104950x0", false, 0},
      {" 1710495000", false, 0},
  };
  for (const auto& c : cases) {
    setenv("TARVO_STAMP_EPOCH", c.value, 1);
    SetWriteLayer(1);
    const uint64_t before = NowTicks();
    const uint64_t created = CreatedTicks();
    if (c.fixed) {
      EXPECT_EQ(created, kUnixEpochTicks + c.seconds * 10000000ull) << c.value;
    } else {
      EXPECT_GE(created + 20000000ull, before) << c.value;
      EXPECT_LE(created, NowTicks() + 20000000ull) << c.value;
    }
  }
}

TEST_F(StampClock, WithoutTheVariableTheSystemClockStampsRecords) {
  unsetenv("TARVO_STAMP_EPOCH");
  SetWriteLayer(1);
  const uint64_t before = NowTicks();
  const uint64_t created = CreatedTicks();
  EXPECT_GE(created + 20000000ull, before);
  EXPECT_LE(created, NowTicks() + 20000000ull);
}

}  // namespace
