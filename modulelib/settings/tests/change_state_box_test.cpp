// The change-state mark boxes: the rule that keeps one mark element on, where a click on
// the sample lands, the defaults in the record, and OK and Cancel of both boxes.
#include "settings/change_state_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "grafik_record.h"
#include "settings_fixture.h"

using namespace modulekit;

namespace {

TEST(ChangeStateMarks, SwitchingOffTheLastElementBringsMarkOneBack) {
  struct Case {
    uint32_t flags, bit, after;
  };
  const Case cases[] = {
      {0x30C3, 0x1, 0x30C2},   // others stay on: only the bit goes
      {0x2, 0x2, 0x1},         // mark 1's band was the last: its text comes back
      {0x1, 0x1, 0x2},         // mark 1's text was the last: its band comes back
      {0x40, 0x40, 0x1},       // mark 4's text was the last
      {0x200 | 0x2000, 0x2000, 0x201},  // a row bit does not count as an element on
  };
  for (const Case& c : cases) EXPECT_EQ(settings::MarkToggle(c.flags, c.bit), c.after) << std::hex << c.flags << " " << c.bit;
}

TEST(ChangeStateMarks, AClickOpensTheShownMarkUnderIt) {
  const double widths[5] = {20, 20, 20, 20, 20}, heights[5] = {4, 4, 4, 4, 4};
  struct Case {
    const settings::ChangeStateTable* table;
    uint32_t flags;
    double x, y;
    int command;
  };
  const Case cases[] = {
      {&settings::kDeviceMarkTable, 0x30C3, 50, 25, 32105},   // mark 1's text, right-aligned at 60
      {&settings::kDeviceMarkTable, 0x30C3, 41, 25, 32105},
      {&settings::kDeviceMarkTable, 0x30C3, 10, 25, 32103},   // left of the text: the band
      {&settings::kDeviceMarkTable, 0x30C3, 50, 26.5, 32105}, // within 0.6 of the height
      {&settings::kDeviceMarkTable, 0x30C3, 50, 27.5, 32103},
      {&settings::kDeviceMarkTable, 0x30C3, 50, 15, 0},       // mark 2 shows nothing
      {&settings::kDeviceMarkTable, 0x30C3, 50, -5, 32120},   // mark 4's text
      {&settings::kDeviceMarkTable, 0x30C3, 100, -15, 32123}, // mark 5's band
      {&settings::kDeviceMarkTable, 0x30C3, 121, 25, 0},
      {&settings::kDeviceMarkTable, 0x30C3, 50, -21, 0},
      {&settings::kCableMarkTable, 0x70C3, 80, 25, 32105},    // the cable texts start at 77
      {&settings::kCableMarkTable, 0x70C3, 70, 25, 32103},
      {&settings::kCableMarkTable, 0x70C3, 80, -5, 0},        // mark 4 flagged, its row off
      {&settings::kCableMarkTable, 0x70C3, 10, -5, 0},
      {&settings::kCableMarkTable, 0x70C3 | 0x800, 80, -5, 32120},
      {&settings::kCableMarkTable, 0x70C3, 80, -15, 32125},
  };
  for (const Case& c : cases)
    EXPECT_EQ(settings::MarkPreviewHit(*c.table, c.flags, c.x, c.y, widths, heights), c.command)
        << (c.table->cable ? "cable " : "device ") << c.x << "," << c.y;
}

class ChangeStateBoxTest : public SettingsBoxTest {
 protected:
  uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(record_.get()); }
  TextAttrib Text(int offset) {
    TextAttrib text;
    std::memcpy(&text, Bytes() + offset, sizeof text);
    return text;
  }
  std::string Characters(int offset) { return std::string(reinterpret_cast<const char*>(Bytes() + offset)); }
};

TEST_F(ChangeStateBoxTest, TheDefaultsMarkNewDismantledAndReplacedElements) {
  std::memset(Bytes() + 5045, 0xEE, 400);
  settings::ChangeStateMarkDefaults(*record_);
  EXPECT_EQ(Word(5045), 0x30C3);
  EXPECT_EQ(Word(5350), 0x70C3);
  const int32_t colours[5] = {2, 0, 1, 0, 2}, fills[5] = {6, 7, 3, 4, 6};
  for (const settings::ChangeStateTable* table : {&settings::kDeviceMarkTable, &settings::kCableMarkTable})
    for (int m = 0; m < 5; ++m) {
      const TextAttrib text = Text(table->marks[m].text);
      EXPECT_EQ(text.color, colours[m]);
      EXPECT_EQ(text.alignment, table->cable ? 3 : 5);
      EXPECT_EQ(text.paperSize, 1);
      EXPECT_EQ(+text.width, 1.5);
      EXPECT_EQ(+text.height, 4.0);
      EXPECT_EQ(text.bold + text.italic + text.underline + +text.angle, 0);
      BrushAttrib fill;
      std::memcpy(&fill, Bytes() + table->marks[m].fill, sizeof fill);
      EXPECT_EQ(fill.kind, m < 4 ? 2 : 0);
      EXPECT_EQ(fill.pattern, m < 4 ? 11 : 0);
      EXPECT_EQ(fill.color, fills[m]);
      EXPECT_EQ(Bytes()[table->marks[m].characters + 30], 0);
    }
  EXPECT_EQ(Characters(5253), "Új készülék!"_cp.c_str());
  EXPECT_EQ(Characters(13846), "Cserélendő kábel!"_cp.c_str());
}

TEST_F(ChangeStateBoxTest, OkStoresFlagsTextsAndForcesTheAlignment) {
  settings::ChangeStateMarkDefaults(*record_);
  TextAttrib text = Text(5117);
  text.alignment = 0;
  std::memcpy(Bytes() + 5117, &text, sizeof text);
  record_->changed = 0;
  const std::string thirty = "123456789012345678901234567890";
  EXPECT_EQ(Run("SetNewAparatMod", settings::SetNewAparatModOpen,
                {Look([&](HWND box) {
                   EXPECT_TRUE(IsDlgButtonChecked(box, 32104));
                   EXPECT_FALSE(IsDlgButtonChecked(box, 32109));
                   EXPECT_FALSE(Enabled(box, 32111));   // mark 2's text edit waits for its flag
                   EXPECT_TRUE(Enabled(box, 32121));
                 }),
                 Click(32109), Type(32111, (thirty + "xyz").c_str()), Click(32102),
                 Look([&](HWND box) { EXPECT_TRUE(Enabled(box, 32111)); }), Click(IDOK)}),
            1);
  EXPECT_EQ(Word(5045), 0x30C3 ^ 0x4 ^ 0x2);
  EXPECT_EQ(Characters(5284), thirty);
  EXPECT_EQ(Text(5117).alignment, 5);
  EXPECT_EQ(record_->changed, 1);
}

TEST_F(ChangeStateBoxTest, CancelPutsEveryMarkAndTheChangedByteBack) {
  settings::ChangeStateMarkDefaults(*record_);
  WordSet(5350, 0x70C3 | 0x10000);  // a bit the box does not know
  record_->changed = 255;
  uint8_t before[sizeof(ProjectSettingsRecord)];
  std::memcpy(before, Bytes(), sizeof before);
  EXPECT_EQ(Run("SetNewKabelMod", settings::SetNewKabelModOpen,
                {Type(32106, "Vadonatúj"), Click(32207), Click(32109),
                 Look([&](HWND) { std::memset(Bytes() + 5406, 0x11, 16); }), Click(IDCANCEL)}),
            0);
  EXPECT_EQ(std::memcmp(before, Bytes(), sizeof before), 0);
}

TEST_F(ChangeStateBoxTest, ACableRowSwitchedOffKeepsItsMarksFlagged) {
  settings::ChangeStateMarkDefaults(*record_);
  EXPECT_EQ(Run("SetNewKabelMod", settings::SetNewKabelModOpen,
                {Look([&](HWND box) {
                   EXPECT_FALSE(IsDlgButtonChecked(box, 32217));
                   EXPECT_TRUE(IsDlgButtonChecked(box, 32119));
                   EXPECT_FALSE(Enabled(box, 32119));   // mark 4's row is off
                   EXPECT_FALSE(Enabled(box, 32121));
                   EXPECT_TRUE(Enabled(box, 32124));
                 }),
                 Click(32217),
                 Look([&](HWND box) { EXPECT_TRUE(Enabled(box, 32121)); }),
                 Click(32222), Click(IDOK)}),
            1);
  // Mark 4's row on, mark 5's row off: both keep their text and band flags.
  EXPECT_EQ(Word(5350), (0x70C3 | 0x800) & ~0x4000);
}

}  // namespace
