// The cable table rows drawn onto a loaded chart page of field 1 of the sample project
// from cable records written by their layout: the change-state filter, the rows per page
// beside a side title block, the core columns, and a cable of more cores than a row holds.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "wirochart_cable_tables.h"
#include "chart_page_records.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "title_blocks.h"
#include "frame/worker.h"
#include "stores/page_wire_record.h"
#include "plans/page_progress.h"
#include "record_api.h"
#include "settings/change_state_box.h"
#include "stores/cable_file.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;

class ChartCableTables : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    chart_tests::NewProjectSettings(*ell_);
    PageLoadWithProgress(1);
    DrawingDataAdress(1);
    std::memset(&Cables().record, 0, sizeof Cables().record);
    std::memset(Cables().index, 0, sizeof Cables().index);
    CableTableState& t = CableTables();
    t = CableTableState{};
    t.row = 0;
    t.fieldIndex = 0;
    t.pageNumber = 1;
  }
  void Setting(int offset, int32_t value) { std::memcpy(ell_->MainSettings + offset, &value, sizeof value); }

  // A cable record as the cable file keeps it: its type at 88, its name at 131, the
  // label texts at 822 and 847 and `cores` cores, each in use with its end's page and x.
  static void CableRecordMake(const char* name, int cores, int page, int x) {
    CableRecord& r = Cables().record;
    std::memset(&r, 0, sizeof r);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(&r);
    std::memcpy(bytes + 88, "4x2,5 mm2", 9);
    std::memcpy(bytes + 131, name, std::strlen(name));
    std::memcpy(bytes + 822, "NYY-J", 5);
    bytes[76] = static_cast<uint8_t>(cores);
    for (int c = 0; c < cores; ++c) {
      bytes[1003 + 100 * c] = 1;
      const int16_t p = static_cast<int16_t>(page);
      std::memcpy(bytes + 1003 + 100 * c + 2, &p, sizeof p);
      bytes[1003 + 100 * c + 8] = static_cast<uint8_t>(x);
    }
  }
  static std::vector<chart_tests::PageText> Texts(const std::string& text) {
    std::vector<chart_tests::PageText> out;
    for (const chart_tests::PageText& t : chart_tests::PageTexts())
      if (cp1250::ToUtf8(t.text) == text) out.push_back(t);
    return out;
  }
};

// With the new-cable marking on, a state is listed only when its row bit is set; state 0
// always is, and with the marking off every state is.
TEST_F(ChartCableTables, TheChangeStateFilterListsAStateOnlyWithItsRowBit) {
  const int32_t option = settings::kCableMarkTable.optionOffset;
  struct Case {
    int32_t marking, flags;
    int state;
    bool listed;
  } cases[] = {{0, 0, 3, true}, {1, 0, 3, false}, {1, 0x800, 3, true}, {1, 0, 0, true},
               {1, 0x200, 1, true}, {1, 0x400, 1, false}, {1, 0x4000, 4, true}, {1, 0, 7, true}};
  for (const Case& c : cases) {
    Setting(5346, c.marking);
    Setting(option, c.flags);
    EXPECT_EQ(CableTableStateListed(c.state), c.listed) << c.marking << " " << c.flags << " " << c.state;
  }
}

TEST_F(ChartCableTables, ASideTitleBlockTakesRowsAndTheColumnFollowsTheGridSetting) {
  EXPECT_EQ(CableTableRowsPerPage(false, 0), 20);
  EXPECT_EQ(CableTableRowsPerPage(true, 30), 19);
  EXPECT_EQ(CableTableRowsPerPage(true, 24), 20);
  EXPECT_EQ(CableTableRowsPerPage(true, 50), 17);
  ell_->MainSettings[12] = 0;
  EXPECT_EQ(CableTableCoreColumn(23), 5);
  ell_->MainSettings[12] = 2;
  EXPECT_EQ(CableTableCoreColumn(23), 3);
}

// A cable of 49 cores takes two rows: the 49th core on the second row at the first core's
// place, after "(+48)"; each core shows its end's page and column; the row's bottom line
// closes the second row only, none runs between its two lines.
TEST_F(ChartCableTables, ACableOfFortyNineCoresContinuesOnTheNextRow) {
  ell_->MainSettings[12] = 0;
  CableRecordMake("-W7", 49, 3, 42);
  BuildCableTableRows(6);
  EXPECT_EQ(CableTables().row, 1);
  std::vector<double> bottoms;
  for (const std::vector<double>& p : chart_tests::PagePolylines(REC_POLYLINE))
    if (p.size() == 4 && p[1] == p[3] && std::abs(p[2] - p[0]) > 400) bottoms.push_back(p[1]);
  ASSERT_EQ(bottoms.size(), 1u) << "one bottom line across the table";
  EXPECT_DOUBLE_EQ(bottoms[0], 239 - 2 * 12) << "under the second line of the row";
  ASSERT_EQ(Texts("-W7").size(), 1u);
  ASSERT_EQ(Texts("(+48)").size(), 1u);
  EXPECT_EQ(Texts("3").size(), 49u) << "the page of each core's end";
  EXPECT_EQ(Texts("9").size(), 49u) << "the column of x 42";
  // The first core of each row at the same x, one row (12 units) apart.
  std::vector<chart_tests::PageText> pages = Texts("3");
  std::sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a.y > b.y || (a.y == b.y && a.x < b.x); });
  EXPECT_DOUBLE_EQ(pages[0].x, pages[48].x);
  EXPECT_DOUBLE_EQ(pages[0].y - pages[48].y, 12);
  EXPECT_EQ(Texts("4x2,5 mm2").size(), 1u) << "the type on the status column";
  EXPECT_EQ(Texts("NYY-J").size(), 1u);
}

// The row's number is the field's first cable number plus the cable's index, as every other
// list numbers the field's cables, whatever the base (a common numbering keeps 0).
TEST_F(ChartCableTables, TheRowNumberCountsFromTheFieldsFirstCableNumber) {
  FieldNameTable& names = ProjectFieldNames();
  const int32_t kept = names.indent[0];
  struct Case {
    int32_t base;
    const char* number;
    size_t seen;
  } cases[] = {{1, "7", 1}, {100, "106", 1}, {0, "6", 1}, {-4, "2", 1}};
  for (const Case& c : cases) {
    names.indent[0] = c.base;
    CableRecordMake("-W7", 1, 3, 42);
    BuildCableTableRows(6);
    EXPECT_EQ(Texts(c.number).size(), c.seen) << c.base;
  }
  names.indent[0] = kept;
  EXPECT_TRUE(Texts("8").empty()) << "never one above the base plus the index";
}

// The designation builder decides error 805: an assigned end whose device is undefined
// (state 0) or doubtful (state 2) is reported with its text, then the row's status line,
// as continuation lines; a cable with both ends whole is not.
TEST_F(ChartCableTables, AnEndWhoseDesignationIsNotWholeIsReportedAsError805) {
  ErrorLogCapture log(drive_);
  ErrorListAddMessage(1, -1, -1, -1);  // the capture reads the lines after a message
  ASSERT_GE(PlacesRead(1, 0), 0);
  ASSERT_GE(Places().count, 1);
  Cables().index[6].place1 = 1;
  Cables().index[6].place2 = 1;
  struct Case {
    uint8_t state1, state2;
    const char* end;  // the failing end's text, empty: no 805
  } cases[] = {{1, 1, ""}, {0, 1, "-(?)!"}, {1, 2, "-K2-(?!)"}};
  for (const Case& c : cases) {
    CableRecordMake("-W7", 1, 3, 42);
    CableRecord& r = Cables().record;
    r.end1Defined = r.end2Defined = 1;
    r.end1State = c.state1;
    r.end2State = c.state2;
    std::memcpy(r.end1Device, "K1", 3);
    std::memcpy(r.end2Device, "K2", 3);
    const size_t before = log.Lines().size();
    BuildCableTableRows(6);
    const std::vector<std::string> lines = log.Lines();
    const auto at = std::find(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end(), "[805]");
    if (!*c.end) {
      EXPECT_EQ(at, lines.end()) << log.Text();
      continue;
    }
    ASSERT_NE(at, lines.end()) << log.Text();
    ASSERT_EQ(lines.end() - at, 3) << "the failing end, then the status line" << log.Text();
    EXPECT_NE(at[1].find(c.end), std::string::npos) << at[1];
    EXPECT_NE(at[2].find("[-W7]"), std::string::npos) << at[2];
  }
}

// The core's page is shown with the current field's page number offset, also for a cable
// listed from another field's cable file (whose cores were given this field's pages).
TEST_F(ChartCableTables, ACoresPageTakesTheCurrentFieldsOffset) {
  ell_->MainSettings[12] = 0;
  ASSERT_EQ(FieldUnit().currentField, 1);
  const int16_t kept1 = FieldPageNumberOffsets[1], kept2 = FieldPageNumberOffsets[2];
  FieldPageNumberOffsets[1] = 10;
  FieldPageNumberOffsets[2] = 50;
  CableTables().fieldIndex = 1;
  CableRecordMake("-W7", 2, 3, 42);
  BuildCableTableRows(6);
  FieldPageNumberOffsets[1] = kept1;
  FieldPageNumberOffsets[2] = kept2;
  EXPECT_EQ(Texts("13").size(), 2u);
  EXPECT_TRUE(Texts("53").empty());
}

// The end of a page connector as the analysis writes it.
PageWireRecord Connector(int page, int column, int row, int partnerField, int partnerPage, int partnerColumn,
                         int partnerRow, int state) {
  PageWireRecord r{};
  r.Page = static_cast<uint16_t>(page);
  r.Column = static_cast<uint8_t>(column);
  r.Row = static_cast<uint8_t>(row);
  r.PartnerField = static_cast<uint8_t>(partnerField);
  r.PartnerPage = static_cast<int16_t>(partnerPage);
  r.PartnerColumn = static_cast<uint8_t>(partnerColumn);
  r.PartnerRow = static_cast<uint8_t>(partnerRow);
  r.State = static_cast<int16_t>(state);
  return r;
}

TEST_F(ChartCableTables, ACoreEndOutsideItsRangesIsNotStored) {
  struct Case {
    int f, g, cable, core, page, x, y, result;
  } cases[] = {{1, 1, 1, 1, 1, 0, 0, 0},     {255, 255, 1022, 126, 512, 80, 49, 0}, {0, 1, 1, 1, 1, 0, 0, 1},
               {1, 256, 1, 1, 1, 0, 0, 1},   {1, 1, 1023, 1, 1, 0, 0, 1},           {1, 1, 1, 127, 1, 0, 0, 1},
               {1, 1, 1, 1, 513, 0, 0, 1},   {1, 1, 1, 1, 1, 81, 0, 1},             {1, 1, 1, 1, 1, 0, 50, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(CoreEndStore(c.f, c.g, c.cable, c.core, c.page, c.x, c.y), c.result) << c.f << " " << c.cable;
  ASSERT_NE(CoreEndsOf(255, 255, 1022), nullptr);
  EXPECT_EQ(CoreEndsOf(255, 255, 1022)->page[125], 512);
  CoreEndTableFree();
  EXPECT_FALSE(CoreEndTableExists());
  EXPECT_EQ(CoreEndsOf(255, 255, 1022), nullptr);
}

// The current field's page connectors to field 2 are looked up in field 2's file: a core
// mark there that points back gives its core's end here; connectors to the field itself,
// those at a core mark here and those without a counterpart give nothing.
TEST_F(ChartCableTables, TheCoreEndsComeFromTheCounterpartsInTheConnectedFieldsFile) {
  WorkerKeepRunningSet(1);
  const auto write = [&](int field, const std::vector<PageWireRecord>& records) {
    std::ofstream out(Linux(std::string(kAll) + "/MEZO__" + std::to_string(field) + "/PageWire.Inf"),
                      std::ios::binary | std::ios::trunc);
    out.write(kPageWireSignature, kPageWireSignatureSize);
    for (const PageWireRecord& r : records) out.write(reinterpret_cast<const char*>(&r), sizeof r);
  };
  write(1, {Connector(2, 10, 20, 2, 1, 5, 6, 0), Connector(2, 11, 20, 1, 1, 5, 6, 0),
            Connector(2, 12, 20, 2, 1, 7, 6, 1), Connector(3, 30, 40, 2, 4, 4, 4, 0)});
  PageWireRecord mark = Connector(1, 5, 6, 1, 2, 10, 20, 1);
  mark.CableIndex = 3;
  mark.CableFile = 2;
  mark.Element.NameB[1] = 4;
  write(2, {Connector(1, 7, 6, 1, 2, 12, 20, 1), mark});
  ASSERT_EQ(ReadChartPageWireFile(), 0);
  const CoreEnds* ends = CoreEndsOf(2, 2, 3);
  ASSERT_NE(ends, nullptr);
  EXPECT_EQ(ends->page[3], 2);
  EXPECT_EQ(ends->x[3], 10);
  EXPECT_EQ(ends->y[3], 20);
  int stored = 0;
  for (int c = 0; c < 126; ++c) stored += ends->page[c] != 0 ? 1 : 0;
  EXPECT_EQ(stored, 1);
  CoreEndTableFree();
  // No file of the field: the section stays off.
  std::filesystem::remove(Linux(std::string(kAll) + "/MEZO__1/PageWire.Inf"));
  EXPECT_EQ(ReadChartPageWireFile(), 1);
}


// A connected field's page connection file that is missing is named in a line after 421;
// an empty one is told by 421 alone.
TEST_F(ChartCableTables, OnlyAMissingConnectedFileIsNamedAfterError421) {
  WorkerKeepRunningSet(1);
  ErrorLogCapture log(drive_);
  ErrorListAddMessage(1, -1, -1, -1);
  const std::string file = Linux(std::string(kAll) + "/MEZO__2/PageWire.Inf");
  std::ofstream(file, std::ios::binary | std::ios::trunc).close();
  const auto after421 = [&]() {
    const std::vector<std::string> lines = log.Lines();
    const auto at = std::find(lines.rbegin(), lines.rend(), "[421]");
    if (at == lines.rend()) return std::string("no 421");
    return at == lines.rbegin() ? std::string() : *(at - 1);
  };
  ReadChartPageWire(Connector(2, 10, 20, 2, 1, 5, 6, 0));
  EXPECT_EQ(after421(), "") << log.Text();
  std::filesystem::remove(file);
  ReadChartPageWire(Connector(2, 10, 20, 2, 1, 5, 6, 0));
  EXPECT_NE(after421().find("ME002"), std::string::npos) << "the connected field's name" << log.Text();
}


// The sample field's cables from its own cable file, each a row on the first cable-table
// page: its name, its catalogue labels and a tick with the column under each core.
TEST_F(ChartCableTables, TheSampleFieldsCablesAreRowsOfItsFirstCableTablePage) {
  WorkerKeepRunningSet(1);
  ell_->KeepRunning = 1;
  ASSERT_GE(PlacesRead(1, 0), 0);
  GenerateCableTables();
  EXPECT_EQ(CableTables().pageNumber, 1);
  EXPECT_EQ(Texts("-W1").size(), 1u);
  EXPECT_EQ(Texts("-W2").size(), 1u);
  ASSERT_EQ(Texts("NYY-J").size(), 1u);
  ASSERT_EQ(Texts("JB-YY").size(), 1u);
  EXPECT_GT(Texts("NYY-J")[0].y, Texts("JB-YY")[0].y) << "the first cable above the second";
  EXPECT_GE(Texts("1").size(), 4u + 7u) << "the column of each core";
}


// A place that names a field whose cable file is not in the folder lists nothing, and no
// cable file is made for it.
TEST_F(ChartCableTables, AFieldWithoutACableFileGetsNone) {
  WorkerKeepRunningSet(1);
  ell_->KeepRunning = 1;
  ASSERT_GE(PlacesRead(1, 0), 0);
  ASSERT_GE(Places().count, 1);
  Places().records[0].field = 2;
  GenerateCableTables();
  EXPECT_EQ(CableTables().pageNumber, 0);
  EXPECT_FALSE(std::filesystem::exists(Linux(std::string(kAll) + "/MEZO__1/Kabelok.2")));
}


// A cable of field 1's numbering whose core marks lie on field 2's pages and whose cores
// end on this field's pages: under the heading with the connected field's name, its row
// is the cable of field 2's folder (-W12 in MEZO__2/Kabelok.1, not =J01 of this field's
// Kabelok.1) and shows only the cores with a stored end, at their page and column.
TEST_F(ChartCableTables, ACableArrivingThroughAFieldConnectionShowsTheCoresEndsFromTheTable) {
  WorkerKeepRunningSet(1);
  ell_->KeepRunning = 1;
  ell_->MainSettings[12] = 0;
  ASSERT_GE(PlacesRead(1, 0), 0);
  Setting(4909, 1);
  CableTables().row = -1;
  CableTables().pageNumber = 0;
  CableTables().fieldCablesOn = true;
  ASSERT_EQ(CoreEndStore(2, 1, 1, 3, 5, 30, 10), 0);
  FieldConnectionCables(0);
  CoreEndTableFree();
  EXPECT_EQ(CableTables().pageNumber, 1);
  char plan[64] = "";
  PlanString(200, plan, sizeof plan);
  const std::string heading = plan[0] ? cp1250::ToUtf8(plan) : "Mező kapcsolattal érkező kábelek:";
  bool headed = false;
  for (const chart_tests::PageText& t : chart_tests::PageTexts())
    headed = headed || cp1250::ToUtf8(t.text).rfind(heading, 0) == 0;
  EXPECT_TRUE(headed) << heading;
  ASSERT_EQ(Texts("-W12").size(), 1u) << "the first cable of field 2's cable file 1";
  EXPECT_TRUE(Texts("=J01").empty()) << "not the first cable of this field's own file";
  EXPECT_EQ(Texts("JB-YY").size(), 1u);
  EXPECT_EQ(Texts("7").size(), 1u) << "the column of x 30";
  const int16_t offset = FieldPageNumberOffsets[1];
  EXPECT_EQ(Texts(std::to_string(5 + offset)).size(), 1u) << "the page of the one end";
}


// Under the GOST option the field's cables are rows of the cable journal under its header.
TEST_F(ChartCableTables, UnderGostTheFieldsCablesAreJournalRows) {
  WorkerKeepRunningSet(1);
  ell_->KeepRunning = 1;
  ASSERT_GE(PlacesRead(1, 0), 0);
  ApplDllVezMu& host = *TitleBlockHost();
  const int32_t kept = host.SystemOptionBits;
  host.SystemOptionBits |= 0x10000;
  GenerateCableTables();
  host.SystemOptionBits = kept;
  EXPECT_EQ(CableTables().pageNumber, 1);
  EXPECT_EQ(Texts("-W1").size(), 1u) << "the brand column";
  EXPECT_EQ(Texts("-W2").size(), 1u) << "the brand column";
  EXPECT_EQ(Texts("NYY-J").size(), 1u);
  EXPECT_EQ(Texts("4").size(), 1u) << "the four-core cable's used cores";
  EXPECT_EQ(Texts("7").size(), 1u) << "the seven-core cable's used cores";
}

}  // namespace
