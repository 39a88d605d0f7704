// Status line texts: cursor and last-point coordinates plain, relative, in the ortho
// frame and polar, the origin texts, and the order in which a module's coordinate
// formatter is asked.
#include <cstdio>
#include <string>
#include <vector>

#include "drawing_settings.h"
#include "render_fixture.h"
#include "status_line.h"
#include "user_state.h"

namespace {

class StatusLineTest : public RenderTest {
 protected:
  // Each test starts with the unit text "mm", copied with its terminator, and a default ortho
  // frame, so a test that needs another frame sets it itself.
  void SetUp() override {
    RenderTest::SetUp();
    std::memcpy(host_->DrawingSettingsRecord->UnitText, "mm", 3);
    SetOrtho(state(), OrthoFrame{});
  }
  std::pair<std::string, std::string> Format(double x, double y, int32_t ortho, int32_t polar,
                                             int32_t unit) {
    // Eight guard bytes follow each buffer. Everything is filled with '#' first, so a formatter
    // that writes past COORDINATE_TEXT_SIZE changes a guard byte.
    char t1[COORDINATE_TEXT_SIZE + 8], t2[COORDINATE_TEXT_SIZE + 8];
    std::memset(t1, '#', sizeof t1);
    std::memset(t2, '#', sizeof t2);
    FormatCoordinates(&x, &y, t1, t2, ortho, polar, unit);
    for (size_t i = COORDINATE_TEXT_SIZE; i < sizeof t1; ++i) {
      EXPECT_EQ(t1[i], '#') << "text 1 overran its buffer";
      EXPECT_EQ(t2[i], '#') << "text 2 overran its buffer";
    }
    return {t1, t2};
  }
  void RelativeInput(bool on) {
    // The switch goes through the ini file, so the sync has to come after the write for the new
    // value to count.
    WritePrivateProfileStringA("UserState", "RelativPointInput", on ? "+" : "-", host_->MainIniPath);
    UserStateSync(0);
  }
};

TEST_F(StatusLineTest, CoordinateTexts) {
  struct Case {
    double x, y;
    int32_t ortho, polar, unit;
    const char* t1;
    const char* t2;
  } cases[] = {
      {12.345, -7.004, 0, 0, 0, "X= 12.35", "Y= -7.00"},
      {12.345, -7.004, 0, 0, 1, "X= 12.35mm", "Y= -7.00mm"},
      {3, 4, 0, 1, 0, "R= 5.00", "fi=53.13"},
      {-1, 0, 0, 1, 0, "R= 1.00", "fi=180.00"},
      // The ortho frame: origin (10, 10), turned by 90 degrees.
      {10, 15, 1, 0, 0, "X= 5.00", "Y= 0.00"},
      // Numbers too long for a status panel.
      {1e300, -1e25, 0, 0, 1, "X= 1****mm", "Y= 1****mm"},
  };
  // The frame is set for all cases, but only the one with ortho 1 shows it: (10, 15) less the
  // origin is (0, 5), which lies 5 along an X axis turned by 90 degrees.
  state().OrthoOriginX = 10;
  state().OrthoOriginY = 10;
  state().OrthoAngle = 90;
  for (const Case& c : cases) {
    const auto texts = Format(c.x, c.y, c.ortho, c.polar, c.unit);
    EXPECT_EQ(texts.first, c.t1);
    EXPECT_EQ(texts.second, c.t2);
  }
}

TEST_F(StatusLineTest, RelativeInputCountsFromTheLastPointOutsideTheOrthoFrame) {
  state().PointHistory[0] = 100;
  state().PointHistory[1] = 50;
  RelativeInput(true);
  // From the last point (100, 50), (103, 46) is 3 right and 4 down, which in polar form is a
  // distance of 5.
  EXPECT_EQ(Format(103, 46, 0, 0, 0), std::make_pair(std::string("X= 3.00"), std::string("Y= -4.00")));
  EXPECT_EQ(Format(103, 46, 0, 1, 0).first, "R= 5.00");
  EXPECT_EQ(Format(103, 46, 1, 0, 0).first, "X= 103.00") << "the ortho frame at the origin wins";
  RelativeInput(false);
  EXPECT_EQ(Format(103, 46, 0, 0, 0).first, "X= 103.00");
}

TEST_F(StatusLineTest, OriginTextsKeepThreeDecimals) {
  char t1[COORDINATE_TEXT_SIZE], t2[COORDINATE_TEXT_SIZE];
  // 1.23456 rounds to 1.235 here, where cursor texts keep two decimals; the polar angle below
  // still has two.
  const double x = 1.23456, y = -2.0;
  FormatOrthoOrigin(&x, &y, t1, t2, 0, 1);
  EXPECT_STREQ(t1, "X= 1.235mm");
  EXPECT_STREQ(t2, "Y= -2.000mm");
  const double px = 0.0, py = 2.5;
  FormatOrthoOrigin(&px, &py, t1, t2, 1, 0);
  EXPECT_STREQ(t1, "R= 2.500");
  EXPECT_STREQ(t2, "fi=90.00");
}

struct FormatterCall {
  int32_t mode;
  double x, y;
};
// The formatter is installed as a plain function pointer and can't carry state, so its calls are
// collected in this global, cleared before each mode.
std::vector<FormatterCall> g_Calls;

void Formatter(int32_t mode, double x, double y, char* t1, char* t2, char* t3) {
  g_Calls.push_back({mode, x, y});
  std::snprintf(t1, COORDINATE_TEXT_SIZE, "a%d", mode);
  std::snprintf(t2, COORDINATE_TEXT_SIZE, "b%d", mode);
  std::snprintf(t3, COORDINATE_TEXT_SIZE, "c%d", mode);
}

TEST_F(StatusLineTest, AModulesFormatterIsAskedForEachPanel) {
  host_->CoordinateTextProc = Formatter;
  state().PointHistory[0] = 7;
  state().PointHistory[1] = 8;
  for (int32_t mode : {0, 2, 1, 3}) {
    host_->StatusLineMode = mode;
    g_Calls.clear();
    PaintCursorCoordinates(0, 0);
    PaintStatusPanel(0, 0);
    std::vector<int32_t> modes;
    for (const FormatterCall& c : g_Calls) modes.push_back(c.mode);
    if (mode == 1 || mode == 3) {
      EXPECT_EQ(modes, (std::vector<int32_t>{1, 3, 2}));
      // The third call, mode 2, gets the last point from PointHistory, not the cursor.
      EXPECT_EQ(g_Calls[2].x, 7.0);
      EXPECT_EQ(g_Calls[2].y, 8.0);
    } else {
      EXPECT_TRUE(modes.empty()) << "status mode " << mode << " has no coordinate panels";
    }
  }
  // With the formatter removed, the remaining calls have no expectations: they only have to
  // return, also for input modes from -1 to 12.
  host_->CoordinateTextProc = nullptr;
  host_->StatusLineMode = 3;
  PaintMessageArea();
  for (int32_t mode = -1; mode <= 12; ++mode) PointInputModEcho(mode);
}

}  // namespace
