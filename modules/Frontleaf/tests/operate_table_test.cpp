// The cover page's operation-connection table on field 1 of the sample project: its
// geometry (the names at the left with a margin of 2 on paper, the line samples after
// them, the header centred), every length divided by the page's drawing scale, and a
// turned table rebuilt in place keeping its turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "connection_table.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "operatetable/operate_table.h"
#include "plans/page_memory.h"
#include "plans/page_progress.h"
#include "platform_paths.h"
#include "record_api.h"
#include "record_render.h"
#include "text_measure.h"
#include "work_area.h"

namespace {

using namespace page_jobs;

struct Segment {
  double x1, y1, x2, y2;
};
struct Placed {
  std::string text;
  double x, y;
};
struct Built {
  std::vector<Segment> lines;  // the two-point polylines
  std::vector<Placed> texts;
};

class OperateTableTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    PageMemory() = PageMemoryState{};
    SettingsFileSet("C:\\Data\\Tabla.ini");
    ConnectionTableSettingsForget();
    ConnectionTableKindSet(OperateTableKind());
  }
  void TearDown() override {
    PageMemoryFree();
    ConnectionTableSettingsForget();
    TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 1;
    PageJobTest::TearDown();
  }
  static ConnectionTableRows Rows(const std::vector<std::string>& names) {
    ConnectionTableRows rows;
    for (const std::string& name : names) ConnectionTableRowAppend(rows, name.c_str(), name.size(), LineAttrib{1, 2, 1});
    return rows;
  }
  static Built Records() {
    Built b;
    DrawingDataAdress(0);
    rewind_record();
    while (uint8_t type = next_record(254, 1)) {
      if (type == REC_POLYLINE) {
        record_data_read(REC_POLYLINE);
        LineAttrib attrib{};
        int32_t count = 0;
        double points[64] = {};
        GetLine(&attrib, &count, points);
        if (count == 2) b.lines.push_back({points[0], points[1], points[2], points[3]});
      } else if (type == REC_TEXT) {
        record_data_read(REC_TEXT);
        TextAttrib attrib{};
        int32_t count = 0;
        double at[2] = {};
        char text[256] = "";
        GetText(&attrib, &count, at, text);
        b.texts.push_back({std::string(text, static_cast<size_t>(std::max(count, 0))), at[0], at[1]});
      }
    }
    DrawingDataAdress(1);
    return b;
  }
  static double Width(const TextAttrib& attrib, const std::string& text) {
    TextAttrib a = attrib;
    a.alignment = 3;
    return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
  }
};

// Two wires at scale 1 and 2: the column line after the widest name and the margin, the
// names at the margin, the samples from the column plus the margin to the width less it.
TEST_F(OperateTableTest, TheNamesStandAtTheMarginAndTheSamplesAfterTheirColumn) {
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    TitleBlockHost()->DrawingSettingsRecord->DrawingScale = scale;
    ConnectionTableSettings s = ConnectionTableDefaults();
    std::strcpy(s.header, "Jelek");
    const ConnectionTableRows rows = Rows({"Kioldás", "Visszakapcsolás tiltása"});
    ConnectionTableBuild(s, rows);
    const Built b = Records();
    const double p = 2 / scale, hs = s.headerHeight / scale, rs = s.rowHeight / scale;
    const double nw = std::max(Width(s.rowText, "Kioldás"), Width(s.rowText, "Visszakapcsolás tiltása"));
    const double w = std::max(Width(s.headerText, "Jelek"), nw + s.lineColumnWidth / scale);
    const double h = 2 * rs + hs;
    bool column = false, sampleRow0 = false, sampleRow1 = false;
    for (const Segment& l : b.lines) {
      if (std::fabs(l.x1 - (nw + p)) < 1e-9 && std::fabs(l.x2 - (nw + p)) < 1e-9 && l.y1 == 0 &&
          std::fabs(l.y2 - (h - hs)) < 1e-9)
        column = true;
      const bool sample = std::fabs(l.x1 - (nw + 2 * p)) < 1e-9 && std::fabs(l.x2 - (w - p)) < 1e-9;
      if (sample && std::fabs(l.y1 - (h - hs - rs / 2)) < 1e-9) sampleRow0 = true;
      if (sample && std::fabs(l.y1 - (h - hs - rs / 2 - rs)) < 1e-9) sampleRow1 = true;
    }
    EXPECT_TRUE(column) << "the column line at the widest name plus the margin";
    EXPECT_TRUE(sampleRow0);
    EXPECT_TRUE(sampleRow1);
    ASSERT_EQ(b.texts.size(), 3u);
    EXPECT_DOUBLE_EQ(b.texts[0].x, w / 2) << "the header centred";
    EXPECT_DOUBLE_EQ(b.texts[0].y, h - hs / 2);
    for (size_t i = 1; i < 3; ++i) EXPECT_DOUBLE_EQ(b.texts[i].x, p) << b.texts[i].text;
    EXPECT_DOUBLE_EQ(b.texts[1].y, h - hs - rs / 2);
  }
}

// A table turned by 90 degrees and rebuilt with new rows stays turned where it was.
TEST_F(OperateTableTest, ARebuiltTurnedTableKeepsItsTurn) {
  const ConnectionTableSettings s = ConnectionTableDefaults();
  PageLoadWithProgress(1);
  ConnectionTableBuild(s, Rows({"Kioldás"}));
  ConnectionTablePlaceAt(50, 70, false, 90);
  PageSaveWithProgress(1, 0);
  CurrentPageSet(1);
  ASSERT_EQ(PageMemoryInit(nullptr, 0, nullptr, nullptr), 0);
  ConnectionTableRun& run = ConnectionTableLastRun();
  run = ConnectionTableRun{};
  ConnectionTableSearchLoaded(run.search);
  ASSERT_EQ(run.search.table.page, 1);
  EXPECT_DOUBLE_EQ(run.search.table.angle, 90);
  run.edit.current = s;
  run.rows = Rows({"Kioldás", "Reteszelés"});
  run.placeStyle = 0;
  ConnectionTableRebuild();
  ConnectionTableFound found;
  ASSERT_TRUE(ConnectionTableScanPage(found));
  EXPECT_EQ(found.rows.count, 2);
  EXPECT_DOUBLE_EQ(found.position[0], 50.0);
  EXPECT_DOUBLE_EQ(found.position[1], 70.0);
  EXPECT_DOUBLE_EQ(found.angle, 90.0) << "the turn survives the rebuild";
  PageMemoryFree();
}

}  // namespace
