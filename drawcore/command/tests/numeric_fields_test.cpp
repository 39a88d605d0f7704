// Numeric fields with up and down buttons over a row table: stepping (scaled steps
// raise the decimals), clamping with a beep, validation of typed values, limits and
// faulty tables; the number printer and the memory routines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../../database/tests/drawing_fixture.h"
#include "drawing_settings.h"
#include "numeric_fields.h"
#include "win32_automation.h"

namespace {

constexpr int kField = 100;
constexpr int kUp = 101;
constexpr int kDown = 102;

class NumFieldTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    dialog_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                              nullptr, nullptr);
    CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 80, 18, dialog_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kField)), nullptr, nullptr);
    rows_[0] = NumFieldRow{kUp, kField, NUM_FIELD_UP, 0, 1.0, &value_, 10.0, 1};
    rows_[1] = NumFieldRow{kDown, kField, NUM_FIELD_DOWN, 0, 1.0, &value_, -2.0, 1};
    AutomationLogClear();
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    DrawingTest::TearDown();
  }
  std::string Field() {
    char text[64] = {};
    GetDlgItemTextA(dialog_, kField, text, sizeof text);
    return text;
  }
  int Beeps() {
    int n = 0;
    for (int i = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0); i >= 0;
         i = AutomationLogFind(AUTOMATION_BEEP, nullptr, i + 1))
      ++n;
    return n;
  }
  static void Changed(HWND, NumFieldRow*, int32_t rows) { lastRows_ = rows; }

  HWND dialog_ = nullptr;
  double value_ = 0;
  NumFieldRow rows_[2];
  static int32_t lastRows_;
};
int32_t NumFieldTest::lastRows_ = 0;

TEST_F(NumFieldTest, StepsShowTheValueAndClampAtTheLimitsWithABeep) {
  value_ = 9.5;
  NumFieldShow(dialog_, kField, rows_, 2);
  EXPECT_EQ(Field(), "9.5");
  NumFieldStep(dialog_, kUp, rows_, 2, Changed);
  EXPECT_EQ(value_, 10.0);  // 10.5 is above the maximum
  EXPECT_EQ(Field(), "10.0");
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(lastRows_, 2);
  SetDlgItemTextA(dialog_, kField, "");  // empty reads as 0
  NumFieldStep(dialog_, kDown, rows_, 2, nullptr);
  EXPECT_EQ(value_, -1.0);
  NumFieldStep(dialog_, kDown, rows_, 2, nullptr);
  NumFieldStep(dialog_, kDown, rows_, 2, nullptr);
  EXPECT_EQ(value_, -2.0);
  EXPECT_EQ(Beeps(), 2);
  NumFieldStep(dialog_, 999, rows_, 2, nullptr);  // no such button: nothing
  EXPECT_EQ(value_, -2.0);
}

TEST_F(NumFieldTest, AScaledStepIsDividedByTheDrawingScaleWithAtMostFiveMoreDecimals) {
  const struct {
    double scale;
    double added;
    int32_t decimals;
    const char* shown;
  } rows[] = {{100, 0.01, 2, "0.01"}, {1e7, 1e-7, 5, "0.00000"}, {0.5, 2, 1, "2.0"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.scale);
    host_->DrawingSettingsRecord->DrawingScale = row.scale;
    rows_[0].Scaled = 1;
    rows_[0].Decimals = 1;
    SetDlgItemTextA(dialog_, kField, "0");
    NumFieldStep(dialog_, kUp, rows_, 2, nullptr);
    EXPECT_DOUBLE_EQ(value_, row.added);
    EXPECT_EQ(rows_[0].Decimals, row.decimals);
    EXPECT_EQ(Field(), row.shown);
  }
}

TEST_F(NumFieldTest, ATypedValueIsTakenOrClampedAndAFaultyTableIsReported) {
  const struct {
    const char* typed;
    double value;
    const char* shown;  // null: the field keeps the typed text
    int beeps;
  } rows[] = {{"3,5", 3.5, nullptr, 0}, {"abc", 1, "1.0", 1}, {"12", 10, "10.0", 1}};
  rows_[1].Limit = 1;  // "abc" reads as 0, below this minimum
  for (const auto& row : rows) {
    SCOPED_TRACE(row.typed);
    AutomationLogClear();
    lastRows_ = 0;
    SetDlgItemTextA(dialog_, kField, row.typed);
    NumFieldValidate(dialog_, kField, rows_, 2, Changed);
    EXPECT_EQ(value_, row.value);
    EXPECT_EQ(Field(), row.shown ? row.shown : row.typed);
    EXPECT_EQ(Beeps(), row.beeps);
    EXPECT_EQ(lastRows_, 2);
  }
  NumFieldSetLimits(dialog_, kField, 0, 5, rows_, 2, nullptr);
  EXPECT_EQ(rows_[1].Limit, 0);
  EXPECT_EQ(rows_[0].Limit, 5);
  EXPECT_EQ(value_, 5);  // the field's 10 was above the new maximum

  // Two up rows: reported, the value and the limits stay.
  rows_[1].Kind = NUM_FIELD_UP;
  AutomationLogClear();
  NumFieldValidate(dialog_, kField, rows_, 2, nullptr);
  NumFieldSetLimits(dialog_, kField, -100, 100, rows_, 2, nullptr);
  EXPECT_EQ(value_, 5);
  EXPECT_EQ(rows_[1].Limit, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "SystemError : QvErtLep (001)", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "SystemError : QvErtLep (002)", 0), 0);
}

TEST(FormatNumberSafe, ValuesWithMoreThanTwentyIntegerDigitsShowStars) {
  const struct {
    double x;
    const char* text;
  } rows[] = {{1e25, "1****"},  {1e20, "1****"}, {-1e21, "1****"},
              {9.5e19, "95000000000000000000.0"}, {9.99, "10.0"}, {-3.25, "-3.2"},
              {0, "0.0"}};
  for (const auto& row : rows) {
    char out[64] = {};
    EXPECT_EQ(FormatNumberSafe(out, "%.1f", row.x), 1);
    EXPECT_STREQ(out, row.text) << row.x;
  }
}

// The formatter prints "%f" forms without sprintf: every format the program prints with,
// and others it must leave to sprintf, give sprintf's bytes over values of every size,
// halves and other ties at each precision, values just under a rounding step, negative
// zero and the largest values that still print.
TEST(FormatNumberSafe, PrintsWhatSprintfPrintsForEveryFormat) {
  const char* const formats[] = {
      "%.2f", " %.2f", "%6.2f", ": %5.2f ", " %5.2f ", " %.2f ", " %5.2f", "-%5.1f-", ",  Y=%.1f ",
      "(%6.1f)", "%5.1f", "%16.14f", "%.2f m", "%8.2f m", "%.1f", "%.0f", "%-9.2f", "%-7.2f", "%-20.5f",
      "Y=%7.2f [mm]", "X=%10.2f - ", "%5.2fmm", "%.1f\xB0", " Zm=%5.0f", " Fi=%8.0f", "  Way Long: %.0f,",
      " Directions= %.0f,", " Xk= %.2f,", "%f", "%12f", "%-12f", "%.f", "%3.10f", "%.20f", "%99.3f",
      // Left to sprintf: other flags, conversions and forms.
      "%+.2f", "% .2f", "%08.2f", "%#.0f", "%e", "%.3g", "%lf", "100%% %.1f", "%.1f %%", "%-+6.1f", "%.100f",
      "%123.1f", "plain"};
  std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, -0.625, 1.005, 2.675, 0.045,
                                9.995, 99.995, 1e-7, -1e-7, 0.004999, 123456.5, 8191.5, 1e15 + 0.5,
                                9.999999999999999e18, 1e19, 5.5e19, 9.9999999999999e19, -9.5e19, 3.14159265358979,
                                27000.0, -13000.25, 1.0 / 3.0, 2.0 / 3.0};
  // Ties at every precision up to 6, and a spread of magnitudes both signs.
  for (int k = -4000; k <= 4000; k += 37) values.push_back(k / 64.0);
  uint64_t seed = 0x9E3779B97F4A7C15ull;
  for (int k = 0; k < 3000; ++k) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
    const double v = std::pow(10.0, -6 + 25 * unit) * (k & 1 ? -1 : 1);
    values.push_back(v);
    values.push_back(std::round(v * 1000) / 1000 + 0.0005);
  }
  for (const char* format : formats) {
    for (double x : values) {
      char ours[512];
      std::memset(ours, '#', sizeof ours);
      ASSERT_EQ(FormatNumberSafe(ours, format, x), 1);
      char theirs[512];
      const double magnitude = std::fabs(x);
      if (magnitude < 10 || std::floor(std::log10(magnitude)) + 1 <= 20)
        std::snprintf(theirs, sizeof theirs, format, x);
      else
        std::strcpy(theirs, "1****");
      ASSERT_STREQ(ours, theirs) << format << " of " << x;
    }
  }
}

TEST(ArrayItemMove, MovesAnItemAndShiftsTheOnesBetween) {
  // Six one-byte items and a spare slot at index 6.
  const struct {
    int32_t from, to;
    const char* after;
    int32_t result;
  } rows[] = {{5, 2, "aebcdf", 0}, {2, 5, "acdebf", 0}, {3, 3, "abcdef", 1}, {1, 6, "bcdefa", 0}};
  for (const auto& row : rows) {
    char data[8] = "abcdef_";
    EXPECT_EQ(ArrayItemMove(reinterpret_cast<uint8_t*>(data), 1, row.from, row.to, 6), row.result);
    EXPECT_EQ(std::string(data, 6), row.after) << row.from << "->" << row.to;
  }
  // Wider items move whole.
  int32_t items[4] = {10, 20, 30, 0};
  ArrayItemMove(reinterpret_cast<uint8_t*>(items), sizeof(int32_t), 3, 1, 3);
  EXPECT_EQ((std::array<int32_t, 3>{items[0], items[1], items[2]}), (std::array<int32_t, 3>{30, 10, 20}));
}

TEST(MemoryRoutines, CopyAndFillDoNothingForCountsBelowOne) {
  char a[6] = "abcde", b[6] = "vwxyz";
  CopyMemoryBlock(b, a, -3);
  CopyMemoryBlock(b, a, 0);
  EXPECT_STREQ(b, "vwxyz");
  CopyMemoryBlock(b, a, 3);
  EXPECT_STREQ(b, "abcyz");
  MemoryFill(b, '*', -1);
  EXPECT_STREQ(b, "abcyz");
  MemoryFill(b + 1, '*', 2);
  EXPECT_STREQ(b, "a**yz");
}

}  // namespace
