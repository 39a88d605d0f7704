// The cover page's operation-connection table on field 1 of the sample project: its
// geometry (the names at the left with a margin of 2 on paper, the line samples after
// them, the header centred), every length divided by the page's drawing scale, and a
// turned table rebuilt in place keeping its turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "../../../modulelib/connectiontables/tests/legend_records.h"
#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "connectiontables/connection_table.h"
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

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;

class OperateTableTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    PageMemory() = PageMemoryState{};
    SettingsFileSet("C:\\Data\\Tabla.ini");
    connectiontables::ConnectionTableSettingsForget();
    connectiontables::ConnectionTableKindSet(OperateTableKind());
  }
  void TearDown() override {
    PageMemoryFree();
    connectiontables::ConnectionTableSettingsForget();
    TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 1;
    PageJobTest::TearDown();
  }
  static connectiontables::ConnectionTableRows Rows(const std::vector<std::string>& names) {
    connectiontables::ConnectionTableRows rows;
    for (const std::string& name : names) connectiontables::ConnectionTableRowAppend(rows, name.c_str(), name.size(), LineAttrib{1, 2, 1});
    return rows;
  }
};

// Two wires at scale 1 and 2: the column line after the widest name and the margin, the
// names at the margin, the samples from the column plus the margin to the width less it.
TEST_F(OperateTableTest, TheNamesStandAtTheMarginAndTheSamplesAfterTheirColumn) {
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    TitleBlockHost()->DrawingSettingsRecord->DrawingScale = scale;
    connectiontables::ConnectionTableSettings s = connectiontables::ConnectionTableDefaults();
    std::strcpy(s.header, "Jelek");
    const connectiontables::ConnectionTableRows rows = Rows({"Kioldás", "Visszakapcsolás tiltása"});
    connectiontables::ConnectionTableBuild(s, rows);
    legend_records::NamesFirstLayoutExpect(s, {"Kioldás", "Visszakapcsolás tiltása"}, scale);
  }
}

// A table turned by 90 degrees and rebuilt with new rows stays turned where it was.
TEST_F(OperateTableTest, ARebuiltTurnedTableKeepsItsTurn) {
  const connectiontables::ConnectionTableSettings s = connectiontables::ConnectionTableDefaults();
  PageLoadWithProgress(1);
  connectiontables::ConnectionTableBuild(s, Rows({"Kioldás"}));
  connectiontables::ConnectionTablePlaceAt(50, 70, false, 90);
  PageSaveWithProgress(1, 0);
  CurrentPageSet(1);
  ASSERT_EQ(PageMemoryInit(nullptr, 0, nullptr, nullptr), 0);
  connectiontables::ConnectionTableRun& run = connectiontables::ConnectionTableLastRun();
  run = connectiontables::ConnectionTableRun{};
  connectiontables::ConnectionTableSearchLoaded(run.search);
  ASSERT_EQ(run.search.table.page, 1);
  EXPECT_DOUBLE_EQ(run.search.table.angle, 90);
  run.edit.current = s;
  run.rows = Rows({"Kioldás", "Reteszelés"});
  run.placeStyle = 0;
  connectiontables::ConnectionTableRebuild();
  connectiontables::ConnectionTableFound found;
  ASSERT_TRUE(connectiontables::ConnectionTableScanPage(found));
  EXPECT_EQ(found.rows.count, 2);
  EXPECT_DOUBLE_EQ(found.position[0], 50.0);
  EXPECT_DOUBLE_EQ(found.position[1], 70.0);
  EXPECT_DOUBLE_EQ(found.angle, 90.0) << "the turn survives the rebuild";
  PageMemoryFree();
}

}  // namespace
