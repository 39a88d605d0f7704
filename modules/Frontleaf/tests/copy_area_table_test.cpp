// The refresh dialog's rules over the area table that need no page: the refresh and
// deletion marks of each kind of record, the texts of an area's row, and the preview's
// sizing bar and paper names.
#include <gtest/gtest.h>

#include <string>

#include "copyarea/area_preview.h"
#include "copyarea/area_refresh_dialog.h"
#include "copyarea/area_settings.h"
#include "copyarea/area_table.h"

namespace {

struct MarkCase {
  const char* what;
  int32_t flags;
  bool insert;  // Insert (refresh mark), else Delete
  bool taken;
  int32_t after;
};

TEST(CopyAreaTable, InsertAndDeleteMarkEachKindOfRecord) {
  const MarkCase cases[] = {
      {"plain: refresh on", 0, true, true, kAreaRefresh},
      {"plain: refresh off", kAreaRefresh, true, true, 0},
      {"refresh replaces deletion", kAreaDelete, true, true, kAreaRefresh},
      {"deletion replaces refresh", kAreaRefresh, false, true, kAreaDelete},
      {"deletion off", kAreaDelete, false, true, 0},
      {"duplicate: refresh off becomes deletion", kAreaDuplicate | kAreaRefresh, true, true,
       kAreaDuplicate | kAreaDelete},
      {"duplicate: deletion off becomes refresh", kAreaDuplicate | kAreaDelete, false, true,
       kAreaDuplicate | kAreaRefresh},
      {"not refreshable: refresh refused", kAreaNotRefreshable | kAreaDelete, true, false,
       kAreaNotRefreshable | kAreaDelete},
      {"not refreshable: deletion kept", kAreaNotRefreshable | kAreaDelete, false, false,
       kAreaNotRefreshable | kAreaDelete},
  };
  for (const MarkCase& c : cases) {
    CopyAreaRecord r;
    r.flags = c.flags;
    const bool taken = c.insert ? AreaRefreshMarkToggle(r) : AreaDeleteMarkToggle(r);
    EXPECT_EQ(taken, c.taken) << c.what;
    EXPECT_EQ(r.flags, c.after) << c.what;
  }
}

TEST(CopyAreaTable, MarkAllLeavesTheUnrefreshableAndUnmarkAllTheDuplicates) {
  AreaTableRelease();
  CopyAreaTable& t = AreaTable();
  for (int32_t flags : {0, kAreaDelete, kAreaNotRefreshable | kAreaDelete, kAreaDuplicate | kAreaRefresh}) {
    t.records.emplace_back();
    t.records.back().flags = flags;
  }
  AreaMarkAll();
  EXPECT_EQ(t.records[0].flags, kAreaRefresh);
  EXPECT_EQ(t.records[1].flags, kAreaRefresh) << "its deletion mark taken back";
  EXPECT_EQ(t.records[2].flags, kAreaNotRefreshable | kAreaDelete);
  AreaUnmarkAll();
  EXPECT_EQ(t.records[0].flags, 0);
  EXPECT_EQ(t.records[3].flags, kAreaDuplicate | kAreaRefresh) << "a duplicate is never left unmarked";
  EXPECT_TRUE(AreaAnyMarked());
  t.records[2].flags = t.records[3].flags = 0;
  EXPECT_FALSE(AreaAnyMarked());
  AreaTableRelease();
}

TEST(CopyAreaTable, TheRowShowsWhereTheBlockAndTheMarkerWereFound) {
  CopyAreaRecord r;
  r.foundCoverPage = 2;
  r.foundBlockReference = {150, 120.5};
  r.foundAngle = 90;
  r.item.distortion[0] = r.item.distortion[1] = 2;
  r.foundSingleLinePage = 0;
  r.foundMarkerReference = {100, 100};
  char texts[kAreaListColumns][48];
  AreaRowTexts(r, texts);
  EXPECT_STREQ(texts[0], "");
  EXPECT_STREQ(texts[4], "2. lap..");
  EXPECT_STREQ(texts[5], "150.00");
  EXPECT_STREQ(texts[6], "120.50");
  EXPECT_STREQ(texts[7], "   270\xB0") << "the angle negated into 0..360";
  EXPECT_STREQ(texts[8], "M=2:1");
  EXPECT_STREQ(texts[9], "-") << "no marker found";
  r.item.distortion[1] = 1.5;
  AreaRowTexts(r, texts);
  EXPECT_STREQ(texts[8], " -?") << "unequal distortions have no scale";
}

TEST(CopyAreaPreview, TheSizingBarStopsAtItsLimits) {
  bool stop = false;
  // A dialog from x 100, 1000 pixels wide, frames of 4.
  EXPECT_EQ(SplitterPositionFromCursor(100, 100, 1000, 4, &stop), 10000);
  EXPECT_TRUE(stop) << "dragged to the left edge";
  EXPECT_EQ(SplitterPositionFromCursor(1100, 100, 1000, 4, &stop), 90000);
  EXPECT_TRUE(stop);
  EXPECT_EQ(SplitterPositionFromCursor(108 + 496, 100, 1000, 4, &stop), 50000);
  EXPECT_FALSE(stop);
  EXPECT_EQ(SplitterPositionFromCursor(108 + 99, 100, 1000, 4, &stop), 10000) << "9.98% is held at 10%";
  EXPECT_FALSE(stop);
}

TEST(CopyAreaPreview, OnlyTheTenStandardSheetsHaveASizeName) {
  EXPECT_STREQ(PaperSizeName(297, 210, "?"), "A4 297x210mm");
  EXPECT_STREQ(PaperSizeName(840, 1188, "?"), "A0 840x1188mm");
  EXPECT_STREQ(PaperSizeName(841, 594, "?"), "?");
  EXPECT_STREQ(PaperSizeName(1189, 841, "?"), "?");
}

}  // namespace
