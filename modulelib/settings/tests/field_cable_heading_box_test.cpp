// The field connection cable heading box: where a click on the sample lands, and a
// Cancel that puts the band's attributes and the changed byte back.
#include "settings/field_cable_heading_box.h"

#include <gtest/gtest.h>

#include <cstring>

#include "settings_fixture.h"

namespace {

TEST(FieldCableHeadingHit, AClickOpensTheElementUnderIt) {
  // A title 40 wide and 6 high, the designation 12 wide and 4 high: the designation
  // starts at 45.
  struct Case {
    double x, y;
    int command;
  };
  const Case cases[] = {
      {10, 1, 32102},  {10, 11, 32102}, {10, 6, 32104},  {41.9, 6, 32104}, {43, 6, 32103},
      {50, 6, 32105},  {50, 8.5, 32103}, {60, 6, 32103}, {-1, 6, 0},       {121, 6, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(settings::FieldCableHeadingHit(c.x, c.y, 40, 6, 12, 4), c.command) << c.x << "," << c.y;
  // A wider title moves the designation and its place with it.
  EXPECT_EQ(settings::FieldCableHeadingHit(50, 6, 60, 6, 12, 4), 32104);
  EXPECT_EQ(settings::FieldCableHeadingHit(70, 6, 60, 6, 12, 4), 32105);
}

class FieldCableHeadingBoxTest : public SettingsBoxTest {};

TEST_F(FieldCableHeadingBoxTest, CancelPutsTheAttributesAndTheChangedByteBack) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(record_.get());
  for (int i = 0; i < 132; ++i) bytes[4913 + i] = static_cast<uint8_t>(i);
  record_->changed = 255;
  uint8_t before[132];
  std::memcpy(before, bytes + 4913, sizeof before);
  // The box's edits stand in for what the attribute dialogs would have changed.
  EXPECT_EQ(Run("SetFieldKabel", settings::SetFieldKabelOpen,
                {Look([&](HWND) {
                   std::memset(bytes + 4913, 0xAB, sizeof before);
                   record_->changed = 1;
                 }),
                 Click(IDCANCEL)}),
            0);
  EXPECT_EQ(std::memcmp(bytes + 4913, before, sizeof before), 0);
  EXPECT_EQ(record_->changed, 255);

  EXPECT_EQ(Run("SetFieldKabel", settings::SetFieldKabelOpen,
                {Look([&](HWND) { bytes[4913] = 0x42; }), Click(IDOK)}),
            1);
  EXPECT_EQ(bytes[4913], 0x42);
}

}  // namespace
