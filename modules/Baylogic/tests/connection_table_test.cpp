// The communication connection table on field 1 of the sample project: its items are
// written and read back byte for byte from a page held in memory, a new table takes the
// old one off whatever loaded page held it, a rebuilt table keeps its place on the page
// shown or on another page with the new settings and rows, and the dialog keeps the
// general settings on Cancel, gives both copies back after the settings switch went back
// and forth twice, and brings a size typed beyond its limit back to the limit with a beep.
#include "tables/communication_table.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../../modulelib/connectiontables/tests/legend_records.h"
#include "../../../modulelib/plans/tests/page_job_fixture.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "paste_buffer.h"
#include "plans/page_memory.h"
#include "plans/page_progress.h"
#include "plandata/stamp.h"
#include "platform_paths.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "user_transform.h"
#include "win32_automation.h"
#include "win32_memory_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace page_jobs;

class ConnectionTableTest : public PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    PageMemory() = PageMemoryState{};
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(BAYLOGIC_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    SettingsFileSet("C:\\Data\\Tabla.ini");
    connectiontables::ConnectionTableSettingsForget();
    std::memset(&baydevices::CommunicationWires(), 0, sizeof(baydevices::CommunicationWireRecord));
    AutomationReset();
  }
  void TearDown() override {
    PageMemoryFree();
    connectiontables::ConnectionTableSettingsForget();
    AutomationReset();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    PageJobTest::TearDown();
  }

  static connectiontables::ConnectionTableSettings Settings(double headerHeight, int32_t own) {
    connectiontables::ConnectionTableSettings s = connectiontables::ConnectionTableDefaults();
    s.headerHeight = headerHeight;
    s.ownSettings = own;
    s.frameLine = LineAttrib{1, 3, 2};
    std::strcpy(s.header, "Buszok");
    return s;
  }
  static connectiontables::ConnectionTableRows Rows(const std::vector<std::string>& names) {
    connectiontables::ConnectionTableRows rows;
    for (const std::string& name : names) {
      connectiontables::ConnectionTableRow& row = rows.row[rows.count];
      std::strcpy(row.name, name.c_str());
      row.line = LineAttrib{rows.count, 2, 1};
      ++rows.count;
    }
    return rows;
  }
  // A page of the field saved with a text and, when asked, a table at (x, y).
  static void PageWithTable(int page, const connectiontables::ConnectionTableSettings* settings, const connectiontables::ConnectionTableRows& rows,
                            double x, double y) {
    PageLoadWithProgress(page);
    TextWrite(("lap " + std::to_string(page)).c_str(), 20.0, 0);
    if (settings) {
      connectiontables::ConnectionTableBuild(*settings, rows);
      connectiontables::ConnectionTablePlaceAt(x, y, false);
    }
    PageSaveWithProgress(page, 0);
  }
  // The height of the current page's table group, from its frame.
  static double TableHeight() {
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t == REC_GROUP_START && GetGrafikType() == kConnectionTableType) {
        double frame[4] = {}, reference[3] = {};
        DbElemFrameGet(frame, reference);
        return std::fabs(frame[3] - frame[1]);
      }
    return 0;
  }
  static int32_t TablesOnCurrentPage() {
    int32_t n = 0;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t == REC_GROUP_START && GetGrafikType() == kConnectionTableType) ++n;
    return n;
  }
  template <typename T>
  static std::vector<uint8_t> Bytes(const T& value, size_t size = sizeof(T)) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    return {p, p + size};
  }

  HINSTANCE resources_ = nullptr;
};

// The table's rows are the marked wires in slot order, whatever order the wire list's
// dialog shows them in; a free slot gives no row.
TEST(CommunicationTableRows, TheMarkedWiresComeInSlotOrder) {
  auto list = std::make_unique<baydevices::CommunicationWireRecord>();
  std::memset(list.get(), 0, sizeof *list);
  const char* const names[4] = {"A", "B", "", "D"};
  const uint8_t positions[4] = {3, 1, 0, 2};
  for (int s = 0; s < 4; ++s) {
    std::snprintf(list->slots[s].name, sizeof list->slots[s].name, "%s", names[s]);
    list->slots[s].position = positions[s];
  }
  list->slotCount = 4;
  uint8_t marks[baydevices::kCommunicationWireSlots] = {};
  for (int s = 0; s < 4; ++s) marks[s] = 1;
  const connectiontables::ConnectionTableRows rows = ConnectionTableRowsOf(*list, marks);
  ASSERT_EQ(rows.count, 3);
  std::vector<std::string> got;
  for (int r = 0; r < rows.count; ++r) got.emplace_back(rows.row[r].name);
  EXPECT_EQ(got, (std::vector<std::string>{"A", "B", "D"}));
}

TEST_F(ConnectionTableTest, TheItemsOfATableOnAnotherPageAreReadBackByteForByte) {
  const connectiontables::ConnectionTableSettings settings = Settings(12.5, 1);
  const connectiontables::ConnectionTableRows rows = Rows({"Állomásbusz", "Folyamatbusz"});
  PageWithTable(1, &settings, rows, 40.0, 60.0);
  PageWithTable(2, nullptr, {}, 0, 0);
  CurrentPageSet(2);
  ASSERT_EQ(PageMemoryInit(nullptr, 0, nullptr, nullptr), 0);
  connectiontables::ConnectionTableSearch search;
  connectiontables::ConnectionTableSearchLoaded(search);
  const connectiontables::ConnectionTableFound& found = search.table;
  ASSERT_EQ(found.page, 1);
  EXPECT_TRUE(found.hasSettings);
  EXPECT_EQ(Bytes(found.settings), Bytes(settings));
  EXPECT_EQ(found.rows.count, 2);
  EXPECT_EQ(Bytes(found.rows.row, 2 * sizeof(connectiontables::ConnectionTableRow)), Bytes(rows.row, 2 * sizeof(connectiontables::ConnectionTableRow)));
  EXPECT_DOUBLE_EQ(found.position[0], 40.0);
  EXPECT_DOUBLE_EQ(found.position[1], 60.0);

  // The rows item is the count and the rows, 76 bytes each.
  connectiontables::ConnectionTableBuild(settings, rows);
  DrawingDataAdress(0);
  rewind_record();
  ASSERT_EQ(next_record(252, 1), REC_GROUP_START);
  EXPECT_EQ(GetGrafikType(), kConnectionTableType);
  EXPECT_EQ(JellLength(kConnectionTableRowsItem), 4 + 2 * 76);
  EXPECT_EQ(JellLength(kConnectionTableSettingsItem), 296);
  EXPECT_GT(JellLength(kConnectionTableName), 0);
  DrawingDataAdress(1);
}

TEST_F(ConnectionTableTest, ARowsItemShorterThanItsCountGivesNoRows) {
  PageLoadWithProgress(1);
  connectiontables::ConnectionTableBuild(Settings(8, 0), Rows({"A", "B", "C"}));
  DrawingDataAdress(0);
  rewind_record();
  ASSERT_EQ(next_record(252, 1), REC_GROUP_START);
  // The count says three, the item holds one row.
  std::vector<uint8_t> shortData(4 + 76);
  const int32_t three = 3;
  std::memcpy(shortData.data(), &three, 4);
  ASSERT_EQ(JellDelete(kConnectionTableRowsItem) >= 0, true);
  JellDataAppend(kConnectionTableRowsItem, shortData.data(), static_cast<int32_t>(shortData.size()));
  RecordsToDbElem(kConnectionTableType);
  DrawingDataAdress(1);
  connectiontables::ConnectionTablePlaceAt(10, 10, false);
  connectiontables::ConnectionTableFound found;
  ASSERT_TRUE(connectiontables::ConnectionTableScanPage(found));
  EXPECT_EQ(found.rows.count, 0);
}

// Paste factors another paste left in the base do not shrink or stretch the table: it
// goes in at the size it was built at, and the factors are given back afterwards.
TEST_F(ConnectionTableTest, TheTableGoesInAtItsBuiltSizeWhateverPasteFactorsWereLeft) {
  BaseState* state = ModuleBaseState();
  ASSERT_NE(state, nullptr);
  PageLoadWithProgress(1);
  const connectiontables::ConnectionTableSettings settings = Settings(8, 0);
  const double built = 8.0 + 4.0;  // the header and one row
  const double leftFactors[][2] = {{0.0, 0.0}, {0.25, 4.0}, {1.0, 1.0}};
  for (const auto& left : leftFactors) {
    std::memcpy(state->PasteFactors, left, sizeof left);
    connectiontables::ConnectionTableBuild(settings, Rows({"A"}));
    connectiontables::ConnectionTablePlaceAt(40, 60, false);
    EXPECT_NEAR(TableHeight(), built, 1e-9) << left[0] << " " << left[1];
    // The texts where the table put them: the header in the middle of its band, the
    // row's name at the margin of 2 in the middle of its row.
    std::vector<std::pair<std::string, std::pair<double, double>>> texts;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_TEXT) continue;
      record_data_read(REC_TEXT);
      TextAttrib attrib{};
      int32_t count = 0;
      double at[2] = {};
      char text[256] = "";
      GetText(&attrib, &count, at, text);
      texts.push_back({std::string(text, static_cast<size_t>(std::max(count, 0))), {at[0], at[1]}});
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].first, "Buszok");
    EXPECT_NEAR(texts[0].second.second, 60.0 + built - 4.0, 1e-9) << left[0] << " " << left[1];
    EXPECT_EQ(texts[1].first, "A");
    EXPECT_NEAR(texts[1].second.first, 42.0, 1e-9) << left[0] << " " << left[1];
    EXPECT_NEAR(texts[1].second.second, 62.0, 1e-9) << left[0] << " " << left[1];
    connectiontables::ConnectionTableFound found;
    ASSERT_TRUE(connectiontables::ConnectionTableScanPage(found));
    EXPECT_DOUBLE_EQ(found.position[0], 40.0);
    EXPECT_DOUBLE_EQ(found.position[1], 60.0);
    double after[2] = {};
    std::memcpy(after, state->PasteFactors, sizeof after);
    EXPECT_EQ(after[0], left[0]);
    EXPECT_EQ(after[1], left[1]);
    connectiontables::ConnectionTableRemoveFromPage();
    ASSERT_EQ(TablesOnCurrentPage(), 0);
  }
  const double one[2] = {1.0, 1.0};
  std::memcpy(state->PasteFactors, one, sizeof one);
}

TEST_F(ConnectionTableTest, TheOldTableLeavesEveryLoadedPageAndIsSavedSo) {
  const connectiontables::ConnectionTableSettings settings = Settings(8, 0);
  PageWithTable(1, nullptr, {}, 0, 0);
  PageWithTable(2, nullptr, {}, 0, 0);
  PageWithTable(3, &settings, Rows({"A"}), 30, 30);
  // The current page holds one as well: both go.
  PageWithTable(1, &settings, Rows({"A"}), 50, 50);
  CurrentPageSet(1);
  ASSERT_EQ(TablesOnCurrentPage(), 1);
  ASSERT_EQ(PageMemoryInit(nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(connectiontables::ConnectionTableRemoveFromLoaded(), 2);
  PageMemoryFree();
  EXPECT_EQ(TablesOnCurrentPage(), 0);
  EXPECT_EQ(CurrentFieldState().changed, 1);
  for (int page : {3, 1}) {
    CurrentPageSet(page);
    EXPECT_EQ(TablesOnCurrentPage(), page == 3 ? 0 : 1) << "the page in memory was saved without its table; "
                                                           "the current one is saved by the user";
  }
  std::vector<std::string> texts;
  for (const TextSeen& t : Texts()) texts.push_back(t.text);
  EXPECT_EQ(texts.front(), "lap 1");
}

TEST_F(ConnectionTableTest, TheBuiltInDefaultsHoldWithoutStoredSettings) {
  const connectiontables::ConnectionTableSettings s = connectiontables::ConnectionTableDefaults();
  EXPECT_EQ(Bytes(s.frameLine), Bytes(LineAttrib{0, 0, 4}));
  EXPECT_EQ(Bytes(s.rowLine), Bytes(LineAttrib{0, 0, 1}));
  const struct {
    const TextAttrib& text;
    int32_t color, alignment, bold;
    double width, height;
  } texts[] = {{s.headerText, 0, 4, 0, 1.5, 3.0}, {s.rowText, 1, 3, 0, 1.5, 3.0}};
  for (const auto& t : texts) {
    EXPECT_EQ(t.text.color, t.color);
    EXPECT_EQ(t.text.alignment, t.alignment);
    EXPECT_EQ(t.text.bold, t.bold);
    EXPECT_DOUBLE_EQ(t.text.width, t.width);
    EXPECT_DOUBLE_EQ(t.text.height, t.height);
  }
  EXPECT_DOUBLE_EQ(s.headerHeight, 5.0);
  EXPECT_DOUBLE_EQ(s.rowHeight, 4.0);
  EXPECT_EQ(s.autoNameColumn, 1);
  EXPECT_DOUBLE_EQ(s.lineColumnWidth, 50.0);
  EXPECT_DOUBLE_EQ(s.nameColumnWidth, 20.0);
  EXPECT_EQ(s.ownSettings, 0);
  EXPECT_EQ(connectiontables::ConnectionTableSettingsRead().placeStyle, 0) << "without a stored key the table is rebuilt in place";
}

// Another module's element of the same graphic type stays on the page.
constexpr int32_t kCurrentAddress = 1002;

TEST_F(ConnectionTableTest, OnlyTheTablesOfItsOwnTypeNameAreRemoved) {
  const connectiontables::ConnectionTableSettings settings = Settings(8, 0);
  PageLoadWithProgress(1);
  for (double x : {30.0, 90.0}) {
    connectiontables::ConnectionTableBuild(settings, Rows({"A"}));
    connectiontables::ConnectionTablePlaceAt(x, 30, false);
  }
  ASSERT_EQ(TablesOnCurrentPage(), 2);
  DrawingDataAdress(1);
  rewind_record();
  int32_t first = -1;
  for (uint8_t t = next_record(252, 1); t != 0 && first < 0; t = next_record(252, 1))
    if (t == REC_GROUP_START && GetGrafikType() == kConnectionTableType) first = get_record_adress(kCurrentAddress);
  ASSERT_GE(first, 0);
  ASSERT_NE(DbElemNameRewriteAt(first, "IdegenTable"), 0);
  EXPECT_EQ(connectiontables::ConnectionTableRemoveFromPage(), 1);
  EXPECT_EQ(TablesOnCurrentPage(), 1);
  ASSERT_GT(DbElemReadAt(first), 0);
  char name[51] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  EXPECT_STREQ(name, "IdegenTable");
}

// The table on another page is built at that page's scale (page 3 is drawn at 1:10).
TEST_F(ConnectionTableTest, TheTableIsRebuiltWhereItLiesWithTheNewSettings) {
  std::vector<double> heights;
  for (int tablePage : {1, 3}) {
    const connectiontables::ConnectionTableSettings old = Settings(8, 0);
    PageWithTable(1, tablePage == 1 ? &old : nullptr, Rows({"A"}), 50, 70);
    PageWithTable(2, nullptr, {}, 0, 0);
    PageWithTable(3, tablePage == 3 ? &old : nullptr, Rows({"A"}), 50, 70);
    CurrentPageSet(1);
    ASSERT_EQ(PageMemoryInit(nullptr, 0, nullptr, nullptr), 0);
    // Page 1 at 1:1, page 3 held at 1:10.
    TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 1.0;
    ASSERT_NE(PageMemory().pageState[2], nullptr);
    PageMemory().pageState[2]->DrawingScale = 0.1;
    connectiontables::ConnectionTableRun& run = connectiontables::ConnectionTableLastRun();
    run = connectiontables::ConnectionTableRun{};
    connectiontables::ConnectionTableSearchLoaded(run.search);
    ASSERT_EQ(run.search.table.page, tablePage);
    run.edit.current = Settings(16, 1);
    run.rows = Rows({"A", "B"});
    run.placeStyle = 0;
    connectiontables::ConnectionTableRebuild();
    EXPECT_EQ(PageMemory().loaded, 0) << "the pages' memory is given back";
    if (tablePage != 1) CurrentPageSet(tablePage);
    connectiontables::ConnectionTableFound found;
    ASSERT_TRUE(connectiontables::ConnectionTableScanPage(found)) << tablePage;
    EXPECT_EQ(Bytes(found.settings), Bytes(run.edit.current)) << tablePage;
    EXPECT_EQ(found.rows.count, 2);
    EXPECT_DOUBLE_EQ(found.position[0], 50.0);
    EXPECT_DOUBLE_EQ(found.position[1], 70.0);
    EXPECT_EQ(TablesOnCurrentPage(), 1) << "the old table went";
    heights.push_back(TableHeight());
    CurrentPageSet(2);
    EXPECT_EQ(TablesOnCurrentPage(), 0);
    PageMemoryFree();
  }
  ASSERT_EQ(heights.size(), 2u);
  EXPECT_GT(heights[0], 0.0);
  EXPECT_NEAR(heights[1], 10 * heights[0], 1e-6 * heights[1]) << "built at page 3's scale";
}

// A table on another page drawn on a larger sheet at 1:10 is rebuilt with that page's own
// drawing record, read from its file; the record of the page shown is the same byte for
// byte afterwards.
TEST_F(ConnectionTableTest, TheRebuildOnAnotherPageTakesThatPagesRecordAndGivesTheShownOneBack) {
  // General plans keep the sheet and scale in each page's own file; their title blocks
  // are the installation's (a whole build's sample holds its copies already).
  for (const char* block : {"Vuderav_1.Emb", "Vuderav_2.Emb"})
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/" + block, Linux(std::string(kAll) + "/" + block),
                  fs::copy_options::overwrite_existing);
  ProjectTitleBlocksUse();
  CurrentFieldState().pageKind = 12;
  ASSERT_NE(StampMemoryAlloc(12), 0);
  DrawingSettings* record = TitleBlockHost()->DrawingSettingsRecord;
  const connectiontables::ConnectionTableSettings old = Settings(8, 0);
  auto sheet = [record](int16_t width, int16_t height, double scale) {
    record->PaperWidth = width;
    record->PaperHeight = height;
    record->DrawingScale = scale;
  };
  PageLoadWithProgress(1);
  sheet(297, 210, 1.0);
  connectiontables::ConnectionTableBuild(Settings(16, 1), Rows({"A", "B"}));
  connectiontables::ConnectionTablePlaceAt(50, 70, false);
  const double shownHeight = TableHeight();
  ASSERT_GT(shownHeight, 0.0);
  connectiontables::ConnectionTableRemoveFromPage();
  TextWrite("lap 1", 20.0, 0);
  PageSaveWithProgress(1, 0);
  PageLoadWithProgress(2);
  sheet(420, 297, 0.1);
  TextWrite("lap 2", 20.0, 0);
  connectiontables::ConnectionTableBuild(old, Rows({"A"}));
  connectiontables::ConnectionTablePlaceAt(50, 70, false);
  PageSaveWithProgress(2, 0);
  CurrentPageSet(1);
  ASSERT_EQ(record->PaperWidth, 297);
  ASSERT_DOUBLE_EQ(record->DrawingScale, 1.0);
  const std::vector<uint8_t> shown = Bytes(*record);
  ASSERT_EQ(PageMemoryInit(nullptr, 0, nullptr, nullptr), 0);
  connectiontables::ConnectionTableRun& run = connectiontables::ConnectionTableLastRun();
  run = connectiontables::ConnectionTableRun{};
  connectiontables::ConnectionTableSearchLoaded(run.search);
  ASSERT_EQ(run.search.table.page, 2);
  run.edit.current = Settings(16, 1);
  run.rows = Rows({"A", "B"});
  run.placeStyle = 0;
  connectiontables::ConnectionTableRebuild();
  EXPECT_EQ(CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(Bytes(*record), shown) << "the shown page's record is given back whole";
  CurrentPageSet(2);
  EXPECT_EQ(record->PaperWidth, 420);
  EXPECT_NEAR(TableHeight(), 10 * shownHeight, 1e-6 * shownHeight) << "built at page 2's scale";
}

// After a rebuild on another page the drawing's fonts are checked again, unless the host
// switched the check off (bit 0x80 of its first option word).
int g_fontChecks = 0;
TEST_F(ConnectionTableTest, TheFontsAreCheckedAfterARebuildOnAnotherPageUnlessSwitchedOff) {
  const connectiontables::ConnectionTableSettings old = Settings(8, 0);
  PageWithTable(1, nullptr, {}, 0, 0);
  PageWithTable(2, &old, Rows({"A"}), 50, 70);
  ProjectServices().fontsCheck = [](int32_t) { ++g_fontChecks; };
  for (const bool off : {true, false}) {
    SCOPED_TRACE(off);
    CurrentPageSet(1);
    ASSERT_EQ(PageMemoryInit(nullptr, 0, nullptr, nullptr), 0);
    connectiontables::ConnectionTableRun& run = connectiontables::ConnectionTableLastRun();
    run = connectiontables::ConnectionTableRun{};
    connectiontables::ConnectionTableSearchLoaded(run.search);
    ASSERT_EQ(run.search.table.page, 2);
    run.edit.current = Settings(16, 1);
    run.rows = Rows({"A", "B"});
    const int32_t options = TitleBlockHost()->SystemOptionBits;
    if (off) TitleBlockHost()->SystemOptionBits |= 0x80;
    else TitleBlockHost()->SystemOptionBits &= ~0x80;
    g_fontChecks = 0;
    connectiontables::ConnectionTableRebuild();
    TitleBlockHost()->SystemOptionBits = options;
    EXPECT_EQ(g_fontChecks, off ? 0 : 1);
  }
}

// The dialog's run: its steps on the open dialog, then its last button.
struct DialogSteps {
  std::vector<std::pair<int, int>> commands;   // control, notification (0: a click)
  std::vector<std::pair<int, std::string>> texts;
  int last = IDOK;
  std::string headerShown;
};

int DialogAnswer(HWND dialog, const char*, void* context) {
  auto* steps = static_cast<DialogSteps*>(context);
  SendMessageA(dialog, WM_APP + 1, 0, 0);
  for (const auto& [control, text] : steps->texts) AutomationSetText(dialog, control, text.c_str());
  for (const auto& [control, code] : steps->commands) {
    if (code == 0) AutomationClick(dialog, control);
    else SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(control, code), reinterpret_cast<LPARAM>(GetDlgItem(dialog, control)));
  }
  char text[64] = {};
  AutomationGetText(dialog, 12024, text, sizeof text);
  steps->headerShown = text;
  AutomationClick(dialog, steps->last);
  return AUTOMATION_DIALOG_DONE;
}

INT_PTR RunDialog(DialogSteps& steps) {
  AutomationAnswerDialog("IEC_61850_Wire_Table", DialogAnswer, &steps);
  AutomationLogClear();
  return DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_Table", nullptr, connectiontables::ConnectionTableDlgProc, 0);
}

// The table's height in the paste buffer (0 when it holds none).
double PasteTableHeight() {
  DrawingDataAdress(0);
  rewind_record();
  double height = 0;
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
    if (t == REC_GROUP_START && GetGrafikType() == kConnectionTableType) {
      double frame[4] = {}, reference[3] = {};
      DbElemFrameGet(frame, reference);
      height = std::fabs(frame[3] - frame[1]);
    }
  DrawingDataAdress(1);
  return height;
}

// The placement's rubber band draws the table built for the page's scale: a scale changed
// meanwhile builds it again when the band is drawn (2), not when the window is only
// refreshed (4).
TEST_F(ConnectionTableTest, ThePlacementsBandBuildsTheTableAgainForANewScaleWhenItDraws) {
  PageWithTable(1, nullptr, {}, 0, 0);
  CurrentPageSet(1);
  TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 1.0;
  DialogSteps steps;
  steps.last = 6;  // the place button
  AutomationAnswerDialog("IEC_61850_Wire_Table", DialogAnswer, &steps);
  connectiontables::ConnectionTableCommand();
  const CommandProcess* process = ProcessParam(ProcessParamGet());
  ASSERT_NE(process, nullptr);
  const RubberBandProc band = process->RubberBands[0];
  ASSERT_NE(band, nullptr);
  const double built = PasteTableHeight();
  ASSERT_GT(built, 0.0);
  TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 0.1;
  band(4);
  EXPECT_DOUBLE_EQ(PasteTableHeight(), built) << "a refresh builds nothing";
  band(2);
  EXPECT_NEAR(PasteTableHeight(), 10 * built, 1e-6 * built) << "built again at the new scale";
  ProcessClear();
  TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 1.0;
}

// A new start of the command forgets the scale of the table an earlier start built: the
// earlier placement's band, drawn while the new start's dialog is open on another scale,
// builds nothing into the paste buffer.
struct EarlierBand {
  RubberBandProc band = nullptr;
  double before = -1, after = -1;
};

int EarlierBandAnswer(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<EarlierBand*>(context);
  seen->before = PasteTableHeight();
  seen->band(2);
  seen->after = PasteTableHeight();
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ConnectionTableTest, ANewStartForgetsTheScaleTheEarlierStartBuiltFor) {
  PageWithTable(1, nullptr, {}, 0, 0);
  CurrentPageSet(1);
  TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 1.0;
  DialogSteps steps;
  steps.last = 6;  // the place button
  AutomationAnswerDialog("IEC_61850_Wire_Table", DialogAnswer, &steps);
  connectiontables::ConnectionTableCommand();
  const CommandProcess* process = ProcessParam(ProcessParamGet());
  ASSERT_NE(process, nullptr);
  EarlierBand seen;
  seen.band = process->RubberBands[0];
  ASSERT_NE(seen.band, nullptr);
  ASSERT_GT(PasteTableHeight(), 0.0);
  TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 0.1;
  AutomationAnswerDialog("IEC_61850_Wire_Table", EarlierBandAnswer, &seen);
  connectiontables::ConnectionTableCommand();
  EXPECT_GT(seen.before, 0.0);
  EXPECT_DOUBLE_EQ(seen.after, seen.before) << "nothing built while the new start's dialog is open";
  ProcessClear();
  TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 1.0;
}

// The field's pages could not all be held in memory: the dialog shows the collection's
// log with what went wrong over the preview, finds no table to rebuild and holds no page.
struct LoadFailureSeen {
  bool logShown = false;
  std::string log;
  bool rebuildEnabled = true;
};

int LoadFailureAnswer(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<LoadFailureSeen*>(context);
  MemoryAllocationFailAfter(0);
  SendMessageA(dialog, WM_APP + 1, 0, 0);
  MemoryAllocationFailAfter(-1);
  HWND log = GetDlgItem(dialog, 2049);
  seen->logShown = log && IsWindowVisible(log);
  char text[512] = {};
  AutomationGetText(dialog, 2049, text, sizeof text);
  seen->log = text;
  seen->rebuildEnabled = IsWindowEnabled(GetDlgItem(dialog, 4003)) != 0;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ConnectionTableTest, PagesThatCannotBeHeldAreToldAndNothingIsCollected) {
  const connectiontables::ConnectionTableSettings settings = Settings(5.0, 0);
  PageWithTable(1, nullptr, {}, 0, 0);
  PageWithTable(2, &settings, Rows({"Busz 1"}), 50, 70);
  CurrentPageSet(1);
  const size_t blocks = MemoryBlocksAlive();
  LoadFailureSeen seen;
  AutomationAnswerDialog("IEC_61850_Wire_Table", LoadFailureAnswer, &seen);
  DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_Table", nullptr, connectiontables::ConnectionTableDlgProc, 0);
  EXPECT_TRUE(seen.logShown);
  EXPECT_FALSE(seen.log.empty());
  EXPECT_FALSE(seen.rebuildEnabled) << "no table was found";
  EXPECT_EQ(MemoryBlocksAlive(), blocks) << "the pages taken are given back";
}

TEST_F(ConnectionTableTest, CancelKeepsTheGeneralSettingsAndOkTakesTheChange) {
  PageWithTable(1, nullptr, {}, 0, 0);
  const struct {
    int button;
    INT_PTR result;
    double stored;
  } cases[] = {{IDCANCEL, 0, 5.0}, {IDOK, 0, 6.0}, {6, 1, 7.0}};
  for (const auto& c : cases) {
    const double before = connectiontables::ConnectionTableSettingsRead().settings.headerHeight;
    DialogSteps steps;
    steps.commands = {{12025, 0}, {12025, 0}};
    steps.last = c.button;
    EXPECT_EQ(RunDialog(steps), c.result) << c.button;
    EXPECT_EQ(connectiontables::ConnectionTableSettingsRead().settings.headerHeight, c.stored) << c.button << " from " << before;
  }
  // What OK wrote is what the next run reads.
  connectiontables::ConnectionTableSettingsForget();
  EXPECT_EQ(connectiontables::ConnectionTableSettingsRead().settings.headerHeight, 7.0);
}

TEST_F(ConnectionTableTest, TheSettingsSwitchedTwiceComeBackAsTheyWere) {
  const connectiontables::ConnectionTableSettings own = Settings(14, 1);
  PageWithTable(1, &own, Rows({"A"}), 30, 30);
  CurrentPageSet(1);
  const connectiontables::ConnectionTableSettings general = connectiontables::ConnectionTableSettingsRead().settings;
  DialogSteps steps;
  steps.commands = {{4005, 0}, {4004, 0}, {4005, 0}, {4004, 0}};
  steps.last = IDOK;
  RunDialog(steps);
  const connectiontables::ConnectionTableEdit& edit = connectiontables::ConnectionTableLastRun().edit;
  EXPECT_TRUE(edit.tableExists);
  EXPECT_EQ(Bytes(edit.current), Bytes(own)) << "the table's own settings are edited again";
  EXPECT_EQ(Bytes(edit.general), Bytes(general));
  EXPECT_EQ(Bytes(connectiontables::ConnectionTableSettingsRead().settings), Bytes(general));
}

TEST_F(ConnectionTableTest, ASizeBeyondItsLimitIsBroughtBackWithABeep) {
  PageWithTable(1, nullptr, {}, 0, 0);
  const struct {
    int edit;
    const char* typed;
    int32_t value;
    double kept;
    bool beep;
  } cases[] = {{12024, "40", connectiontables::kHeaderHeight, 30.0, true},
               {12027, "1", connectiontables::kRowHeight, 2.0, true},
               {12016, "120", connectiontables::kLineColumn, 99.0, true},
               {12024, "12.5", connectiontables::kHeaderHeight, 12.5, false}};
  for (const auto& c : cases) {
    DialogSteps steps;
    steps.texts = {{c.edit, c.typed}};
    steps.commands = {{c.edit, EN_KILLFOCUS}};
    steps.last = IDCANCEL;
    RunDialog(steps);
    EXPECT_EQ(connectiontables::ConnectionTableValueGet(connectiontables::ConnectionTableLastRun().edit.current, c.value), c.kept) << c.typed;
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0, c.beep) << c.typed;
  }
}

struct Resized {
  RECT previewBefore{}, previewAfter{}, okBefore{}, okAfter{};
};

RECT ChildRect(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int ResizeAnswer(HWND dialog, const char*, void* context) {
  auto* r = static_cast<Resized*>(context);
  r->previewBefore = ChildRect(dialog, 1673);
  r->okBefore = ChildRect(dialog, IDOK);
  RECT w{};
  GetWindowRect(dialog, &w);
  MoveWindow(dialog, w.left, w.top, w.right - w.left + 100, w.bottom - w.top + 60, TRUE);
  r->previewAfter = ChildRect(dialog, 1673);
  r->okAfter = ChildRect(dialog, IDOK);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ConnectionTableTest, AWiderTallerDialogGrowsThePreviewAndKeepsTheButtonsInTheCorner) {
  PageWithTable(1, nullptr, {}, 0, 0);
  Resized r;
  AutomationAnswerDialog("IEC_61850_Wire_Table", ResizeAnswer, &r);
  DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_Table", nullptr, connectiontables::ConnectionTableDlgProc, 0);
  EXPECT_EQ(r.previewAfter.right - r.previewAfter.left, r.previewBefore.right - r.previewBefore.left + 100);
  EXPECT_EQ(r.previewAfter.bottom - r.previewAfter.top, r.previewBefore.bottom - r.previewBefore.top + 60);
  EXPECT_EQ(r.previewAfter.top, r.previewBefore.top);
  EXPECT_EQ(r.okAfter.left, r.okBefore.left + 100);
  EXPECT_EQ(r.okAfter.top, r.okBefore.top + 60);
}

// The system menu's command 397 gives the dialog back its template's size, whatever
// size the module's earlier openings left it with.
struct SizeRun {
  bool original = false;  // press 397 after the resize
  RECT opened{}, closed{};
};

int SizeAnswer(HWND dialog, const char*, void* context) {
  auto* run = static_cast<SizeRun*>(context);
  GetWindowRect(dialog, &run->opened);
  const RECT& r = run->opened;
  MoveWindow(dialog, r.left, r.top, r.right - r.left + 80, r.bottom - r.top + 40, TRUE);
  if (run->original) SendMessageA(dialog, WM_SYSCOMMAND, 397, 0);
  GetWindowRect(dialog, &run->closed);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

INT_PTR CALLBACK PlainDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(ConnectionTableTest, TheSystemMenuGivesTheTemplateSizeBack) {
  PageWithTable(1, nullptr, {}, 0, 0);
  RECT template_{};
  HWND plain = CreateDialogParamA(ModuleResourceInstance(), "IEC_61850_Wire_Table", nullptr, PlainDialog, 0);
  ASSERT_NE(plain, nullptr);
  GetWindowRect(plain, &template_);
  DestroyWindow(plain);
  auto width = [](const RECT& r) { return r.right - r.left; };
  auto height = [](const RECT& r) { return r.bottom - r.top; };

  SizeRun resized, restored;
  restored.original = true;
  for (SizeRun* run : {&resized, &restored}) {
    AutomationAnswerDialog("IEC_61850_Wire_Table", SizeAnswer, run);
    DialogBoxParamA(ModuleResourceInstance(), "IEC_61850_Wire_Table", nullptr, connectiontables::ConnectionTableDlgProc, 0);
  }
  EXPECT_GT(width(template_), 0);
  EXPECT_EQ(width(restored.opened), width(resized.closed)) << "a reopened dialog keeps the last size";
  EXPECT_EQ(height(restored.opened), height(resized.closed));
  EXPECT_EQ(width(restored.closed), width(template_));
  EXPECT_EQ(height(restored.closed), height(template_));
}

TEST_F(ConnectionTableTest, SpinStepsStopAtTheirLimits) {
  connectiontables::ConnectionTableSettings s = connectiontables::ConnectionTableDefaults();
  const struct {
    int32_t value;
    double from;
    int32_t direction;
    bool allowed;
    double after;
  } cases[] = {{connectiontables::kHeaderHeight, 30.0, 1, false, 30.0}, {connectiontables::kHeaderHeight, 29.8, 1, true, 30.0},
               {connectiontables::kRowHeight, 2.0, -1, false, 2.0},     {connectiontables::kRowHeight, 2.5, -1, true, 2.0},
               {connectiontables::kLineColumn, 99.0, 1, false, 99.0},   {connectiontables::kNameColumn, 10.4, -1, false, 10.4}};
  for (const auto& c : cases) {
    connectiontables::ConnectionTableValueSet(s, c.value, c.from);
    EXPECT_EQ(connectiontables::ConnectionTableValueStep(s, c.value, c.direction), c.allowed) << c.value << " " << c.from;
    EXPECT_DOUBLE_EQ(connectiontables::ConnectionTableValueGet(s, c.value), c.after);
  }
}

}  // namespace

// The communication legend is laid out as the cover page's: the names at the margin, the
// column line after the widest of them, the samples from the column to the width less the
// margin, the header centred over the whole width.
TEST_F(ConnectionTableTest, TheNamesComeFirstAndTheSamplesAfterTheirColumn) {
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    TitleBlockHost()->DrawingSettingsRecord->DrawingScale = scale;
    connectiontables::ConnectionTableSettings s = Settings(5.0, 0);
    const connectiontables::ConnectionTableRows rows = Rows({"Állomásbusz", "Folyamatbusz 2"});
    connectiontables::ConnectionTableBuild(s, rows);
    legend_records::NamesFirstLayoutExpect(s, {"Állomásbusz", "Folyamatbusz 2"}, scale);
  }
  TitleBlockHost()->DrawingSettingsRecord->DrawingScale = 1.0;
}
