// The wire distance boxes: the trackbar mapping in half millimetres, the distances held
// in their range and stored on OK, and a Cancel that leaves the record as it was.
#include "../fitting_wire_box.h"

#include <gtest/gtest.h>

#include <cstring>

#include "settings_fixture.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

TEST(FittingWireSlider, PositionsCountHalfMillimetresTheDeviceAndTerminalOnesRunningBack) {
  struct Case {
    int kind;
    double value;
    int32_t range, position;
  };
  const Case cases[] = {{0, 0.0, 70, 70}, {0, 35.0, 70, 0},   {0, 12.3, 70, 45}, {1, 12.3, 80, 55},
                        {2, 12.3, 130, 25}, {2, 0.0, 130, 0}, {2, 70.0, 130, 130}, {0, -1.0, 70, 70}};
  for (const Case& c : cases)
    EXPECT_EQ(settings::FittingWireSliderPosition(c.kind, c.value, c.range), c.position) << c.kind << " " << c.value;
  EXPECT_EQ(settings::FittingWireSliderValue(0, 45, 70), 12.5);
  EXPECT_EQ(settings::FittingWireSliderValue(2, 25, 130), 12.5);
  EXPECT_EQ(settings::FittingWireSliderValue(0, 70, 70), 0.0);
  EXPECT_EQ(settings::FittingWireSliderValue(2, 200, 130), 65.0);
}

class FittingWireBoxTest : public SettingsBoxTest {
 protected:
  double Real(int offset) {
    double value;
    std::memcpy(&value, reinterpret_cast<uint8_t*>(record_.get()) + offset, sizeof value);
    return value;
  }
};

BoxAction SliderTo(int trackbar, int position) {
  return Look([=](HWND box) {
    HWND bar = GetDlgItem(box, trackbar);
    SendMessageA(bar, TBM_SETPOS, TRUE, position);
    SendMessageA(box, WM_HSCROLL, TB_ENDTRACK, reinterpret_cast<LPARAM>(bar));
  });
}

TEST_F(FittingWireBoxTest, DistancesAreHeldInTheirRangeAndStoredOnOk) {
  settings::FittingWireDefaults(*record_);
  record_->changed = 255;
  EXPECT_EQ(Run("SetSzerTerminalWire", settings::TerminalWireSettings,
                {Look([](HWND box) {
                   EXPECT_EQ(ControlText(box, 32106), "24.50");
                   EXPECT_EQ(SendDlgItemMessageA(box, 32103, TBM_GETPOS, 0, 0), 80 - 49);
                 }),
                 Type(32105, "50"), Click(32306), Click(32306),
                 Look([](HWND box) {
                   EXPECT_EQ(SendDlgItemMessageA(box, 32102, TBM_GETPOS, 0, 0), 0);
                   EXPECT_FALSE(Enabled(box, 32205));  // at the maximum
                   EXPECT_EQ(ControlText(box, 32106), "23.50");
                 }),
                 SliderTo(32104, 80), Click(IDOK)}),
            1);
  EXPECT_EQ(Real(4797), 40.0);
  EXPECT_EQ(Real(4805), 23.5);
  EXPECT_EQ(Real(4813), 0.0);
  EXPECT_EQ(record_->changed, 1);
}

TEST_F(FittingWireBoxTest, CancelAfterMovingEveryTrackbarLeavesTheRecordAsItWas) {
  settings::FittingWireDefaults(*record_);
  record_->changed = 255;
  ProjectSettingsRecord before;
  std::memcpy(&before, record_.get(), sizeof before);
  EXPECT_EQ(Run("SetSzerBusWire", settings::BusWireFittingSettings,
                {SliderTo(32102, 10), SliderTo(32103, 20), SliderTo(32104, 30),
                 Look([](HWND box) { EXPECT_EQ(ControlText(box, 32107), "15.00"); }), Click(IDCANCEL)}),
            0);
  EXPECT_EQ(std::memcmp(&before, record_.get(), sizeof before), 0);
}

TEST_F(FittingWireBoxTest, TheDeviceWiresEndSymbolIsEditedOnlyWhileItIsOn) {
  settings::FittingWireDefaults(*record_);
  record_->changed = 255;
  EXPECT_EQ(Run("SetSzerAparatWire", settings::DeviceWireSettings,
                {Look([](HWND box) { EXPECT_FALSE(Enabled(box, 32114)); }), Click(32112),
                 Look([](HWND box) {
                   EXPECT_TRUE(Enabled(box, 32114));
                   EXPECT_EQ(ControlText(box, 32114), "32.50");
                 }),
                 Type(32114, "10"), Click(IDOK)}),
            1);
  EXPECT_EQ(Word(13877), 1);
  EXPECT_EQ(Real(13881), 10.0);
  EXPECT_EQ(Real(4773), 2.0);
}

}  // namespace
