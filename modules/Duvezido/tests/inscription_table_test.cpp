// The device inscription table's settings as the settings file gives them, its row and
// header heights by how many of the plate, frame and inscription data lines a band shows,
// the height of a range of rows in one or two blocks, its division into page parts
// compared with the placed parts, and the texts of a cell's sizes and colour.
#include "tables/duvezido_inscription_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "frame/user_settings.h"
#include "plans/page_memory.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::string SettingsFile(const char* name, const std::string& content) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/" + name + std::to_string(getpid()) + ".ini";
  std::ofstream(path) << content;
  return path;
}

InscriptionBoardSettings& Working() { return InscriptionTable().working; }

// Rows of one band, or of two where the string says '2'.
void RowsSet(const std::string& bands) {
  InscriptionTableState& t = InscriptionTable();
  ASSERT_TRUE(t.rows.Allocate(static_cast<int32_t>(bands.size()) + 4));
  for (size_t i = 0; i < bands.size(); ++i) {
    InscriptionTableRow row{};
    std::snprintf(row.designation, sizeof row.designation, "K%d", static_cast<int>(i + 1));
    if (bands[i] == '2') std::snprintf(row.secondText, sizeof row.secondText, "tartalek");
    ASSERT_TRUE(t.rows.push_back(row));
  }
}

TEST(InscriptionTable, TheSettingsFileIsReadOnceClampedAndTheCommonSettingsAreWritten) {
  InscriptionTableState& t = InscriptionTable();
  const std::string path = SettingsFile("inscription",
                                        "[KeszulekFeliratiTable]\r\nHeadSize=100\r\nHasabszamdb=0\r\nTervjel=5\r\n"
                                        "Point.X=-30000\r\nSize.X=-5\r\n");
  SettingsFileSet(path.c_str());
  t.settingsRead = false;
  InscriptionTableSettingsRead();
  EXPECT_DOUBLE_EQ(Working().headSize, 30);
  EXPECT_EQ(Working().blockCount, 1);
  EXPECT_DOUBLE_EQ(Working().designationWidth, 10);
  EXPECT_DOUBLE_EQ(Working().rowSize, 3) << "a missing key keeps its default";
  EXPECT_EQ(t.placeStyle, 0);
  TableDialogPlacementRead();
  EXPECT_EQ(t.settingsPlace.pos.x, DIALOG_POS_UNSET) << "left of the screens is not set";
  EXPECT_EQ(t.settingsPlace.pos.width, DIALOG_POS_UNSET) << "a negative width is not set";
  EXPECT_EQ(t.listPlace.pos.y, DIALOG_POS_UNSET);

  // The plate's colour flag goes out as a real; a table's own settings stay out of the file.
  t.asRead.plateColour = 0;  // as if the file had it off
  Working().plateColour = 1;
  InscriptionTableSettingsWrite();
  char text[32] = "";
  GetPrivateProfileStringA("KeszulekFeliratiTable", "bTablaadatRGB", "", text, sizeof text, path.c_str());
  EXPECT_STREQ(text, "1.000000");
  t.common.rowSize = 7;
  Working().ownSettings = 1;
  Working().rowSize = 12;
  InscriptionTableSettingsWrite();
  GetPrivateProfileStringA("KeszulekFeliratiTable", "Rowsize", "", text, sizeof text, path.c_str());
  EXPECT_EQ(std::stod(text), 7) << "the common settings, not the table's own";

  t.settingsRead = false;
  InscriptionTableSettingsRead();
  EXPECT_EQ(Working().plateColour, 1) << "\"1.000000\" reads back as 1";
  Working() = InscriptionTableDefaults();
  unlink(path.c_str());
  SettingsDefaultFile();
}

TEST(InscriptionTable, ABandGrowsByALineForEachOfTheTextAndColourShown) {
  struct Case {
    const char* what;
    int32_t plateText, plateColour, frameShown, frameText, dataShown, dataColour;
    int lines;  // extra text lines of a band
  } cases[] = {
      {"only the sizes", 0, 0, 1, 0, 1, 0, 0},
      {"the plate's text", 1, 0, 1, 0, 1, 0, 1},
      {"the plate's text and colour", 1, 1, 1, 0, 1, 0, 2},
      {"a hidden frame's text counts not", 0, 0, 0, 1, 1, 0, 0},
      {"the inscription data's colour", 0, 0, 1, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    InscriptionBoardSettings& s = Working();
    s = InscriptionTableDefaults();
    s.plateText = c.plateText;
    s.plateColour = c.plateColour;
    s.frameShown = c.frameShown;
    s.frameText = c.frameText;
    s.frameColour = 0;
    s.dataShown = c.dataShown;
    s.dataText = 0;
    s.dataColour = c.dataColour;
    double row = 0, header = 0;
    TableRowMetrics(&row, &header);
    EXPECT_DOUBLE_EQ(row, 3.0 * (1 + c.lines)) << c.what;
    // 0.9 x the 3 mm cell text: 2 whole mm, and half a mm.
    EXPECT_DOUBLE_EQ(header, 2 * 5.0 + 2.5 * (1 + c.lines)) << c.what;
  }
  Working() = InscriptionTableDefaults();
  Working().rowSize = 0.5;
  double row = 0, header = 0;
  TableRowMetrics(&row, &header);
  EXPECT_DOUBLE_EQ(row, 1.0 * 3) << "a row line is at least 1 mm";
  EXPECT_DOUBLE_EQ(Working().rowSize, 1) << "and is made so in the working settings";
  Working() = InscriptionTableDefaults();
}

TEST(InscriptionTable, TwoBlocksTakeTheTallerHalfFirstAndAFixedCountOfNoneIsOne) {
  Working() = InscriptionTableDefaults();
  RowsSet("1211");
  // Five bands do not fit 4: two blocks, the first holding K1 and K2 (3 bands).
  EXPECT_DOUBLE_EQ(TableRowRangeHeight(0, 3, 2, 10, 10 + 4 * 2), 10 + 3 * 2);
  EXPECT_DOUBLE_EQ(TableRowRangeHeight(0, 3, 2, 10, 100), 10 + 5 * 2) << "one block where all fit";
  Working().autoBlocks = 0;
  Working().blockCount = 0;
  EXPECT_DOUBLE_EQ(TableRowRangeHeight(0, 3, 2, 10, 18), 10 + 5 * 2);
  EXPECT_EQ(Working().blockCount, 1) << "written back";
  Working() = InscriptionTableDefaults();
  InscriptionTable().rows.Free();
}

TEST(InscriptionTable, TheRowsArePartedByPageAndEachPartIsComparedWithItsPlacedOne) {
  InscriptionTableState& t = InscriptionTable();
  Working() = InscriptionTableDefaults();
  Working().autoBlocks = 0;
  Working().plateText = Working().plateColour = 0;
  Working().frameShown = Working().dataShown = 0;
  RowsSet("11111");
  double rowUnit = 0, header = 0;
  TableRowMetrics(&rowUnit, &header);
  // The first page holds two rows, every later one a row more.
  t.firstHeight = header + 2 * rowUnit + 0.1;
  t.nextHeight = rowUnit;
  PageMemory().startPage = 1;
  t.placed.clear();
  t.tablePlaced = false;
  InscriptionTablePagesBuild(nullptr);
  ASSERT_EQ(t.parts.size(), 2u);
  EXPECT_EQ(t.parts[0].first, 0);
  EXPECT_EQ(t.parts[0].last, 1);
  EXPECT_EQ(t.parts[1].first, 2);
  EXPECT_EQ(t.parts[1].last, 4);
  EXPECT_TRUE(t.rowsCurrent) << "parts not placed count as current";

  // Part 2 placed on page 3 with the same rows, part 1 on page 1 with other rows.
  ASSERT_TRUE(t.stored.Allocate(9));
  for (size_t i = 0; i < t.rows.size(); ++i) t.stored.push_back(t.rows[i]);
  t.stored[0].remark[0] = 'x';
  t.tablePlaced = true;
  PlacedTable one, two;
  one.page = 1, one.part = 0, one.first = 0, one.last = 1;
  two.page = 3, two.part = 1, two.first = 2, two.last = 4;
  t.placed = {one, two};
  t.currentPart = 7;
  InscriptionTablePagesBuild(nullptr);
  ASSERT_EQ(t.parts.size(), 2u);
  EXPECT_EQ(t.parts[0].page, 1);
  EXPECT_EQ(t.parts[0].state, 2);
  EXPECT_EQ(t.parts[1].page, 3);
  EXPECT_EQ(t.parts[1].state, 1);
  EXPECT_FALSE(t.rowsCurrent);
  EXPECT_EQ(t.currentPart, 1) << "the choice is lowered to the last part";

  t.rows.clear();
  InscriptionTablePagesBuild(nullptr);
  EXPECT_TRUE(t.parts.empty());
  EXPECT_EQ(t.currentPart, 0);
  InscriptionTableBuffersRelease();
  Working() = InscriptionTableDefaults();
}

TEST(InscriptionTable, RowBlocksAreEqualOnlyWithTheirCountsAndRows) {
  InscriptionTableRows a, b;
  ASSERT_TRUE(a.Allocate(2));
  ASSERT_TRUE(b.Allocate(3));
  EXPECT_TRUE(a.SameAs(b));
  InscriptionTableRow row{};
  row.flags = 1;
  EXPECT_TRUE(a.push_back(row));
  EXPECT_FALSE(a.SameAs(b));
  EXPECT_TRUE(b.push_back(row));
  EXPECT_TRUE(a.SameAs(b));
  EXPECT_TRUE(a.push_back(row));
  EXPECT_FALSE(a.push_back(row)) << "a full block takes no row";
  EXPECT_EQ(a.size(), 2u);
}

TEST(InscriptionTable, ACellShowsItsSizesWithOneDecimalAndItsColourAsRedGreenBlue) {
  InscriptionItem item{};
  item.size[0] = 40;
  item.size[1] = 12.25;
  item.colour[0] = 255;
  item.colour[1] = 128;
  item.colour[2] = 0;
  item.colour[3] = 77;
  EXPECT_EQ(InscriptionSizeText(item), "40.0 x 12.2");
  EXPECT_EQ(InscriptionColourText(item), "(255,128,0)");
}

}  // namespace
