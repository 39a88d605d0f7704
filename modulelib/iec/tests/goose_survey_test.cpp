// The survey of the GOOSE groups drawn on a page: which groups are collected, what is
// copied, and the loading worker's drawing check around it, over every page of the
// field.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../plans/tests/page_job_fixture.h"
#include "cover_group_fixture.h"
#include "db_elem.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "grafik_record.h"
#include "iec/device_tables.h"
#include "iec/goose_elements.h"
#include "iec/goose_work.h"
#include "plans/page_memory.h"
#include "plans/page_progress.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "record_api.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<uint8_t> Publisher(int32_t block, int32_t valid, int32_t rows) {
  std::vector<uint8_t> b(926);
  PutText(b, "Goose-V8.50");
  PutInt(b, 534, block);
  PutInt(b, 702, valid);
  PutInt(b, 874, rows);
  return b;
}

class GooseSurveyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    grafik_layers_clear();
    WorkerKeepRunningSet(0);
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    CurrentProjectSettings().currentField = 4;
  }
  void TearDown() override {
    WorkerKeepRunningSet(1);
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
  }
  TempDrive drive_;
};

TEST_F(GooseSurveyTest, CollectsThePublisherInputAndTwoPointBusWireGroups) {
  std::vector<uint8_t> data(12 + 40 * 437, 0x5A);  // more rows than a block holds
  Group("Goose-Publisher", 643000, {{"Goose-Publisher", Publisher(7, 1, 99)}, {"Goose-Publisher-Data", data}});
  Group("Goose-Publisher", 643000, {{"Goose-Publisher", Publisher(0, 1, 1)}});   // no control block
  Group("Goose-Publisher", 643000, {{"Goose-Publisher", Publisher(7, 0, 1)}});   // not valid
  Group("Goose-Publisher", 1234, {{"Goose-Publisher", Publisher(7, 1, 1)}});     // another type
  std::vector<uint8_t> input(586);
  PutText(input, "Input-V8.50");
  PutInt(input, 534, 1);
  std::vector<uint8_t> inputData(12 + 441, 0);
  PutInt(inputData, 12 + 385, 33);
  Group("Goose-Input", 643000, {{"Goose-Input", input}, {"Goose-Input-Data", inputData}});
  std::vector<uint8_t> oldInput = input;
  PutText(oldInput, "Input-V8.40");
  Group("Goose-Input", 643000, {{"Goose-Input", oldInput}});
  std::vector<uint8_t> wire(985);
  PutText(wire, "DataBus-V8.50");
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", wire}}, {10, 240, 60, 240});
  Group("Goose-BusWire", 643000, {{"Goose-BusWire", wire}}, {10, 240, 60, 240, 60, 200});

  GooseElementsSurveyPage(nullptr, nullptr, 2);
  const GooseElementTables& drawn = GooseElements();
  ASSERT_EQ(drawn.publishers.size(), 1u);
  const GoosePublisherElement& p = drawn.publishers[0];
  EXPECT_EQ(p.head.field, 4);
  EXPECT_EQ(p.head.page, 3);
  EXPECT_EQ(p.head.x, 120);
  EXPECT_EQ(p.head.y, 80);
  EXPECT_EQ(GooseBlockInt(p.publisher, 534), 7);
  // The copy stops at the 32 rows the element has room for.
  EXPECT_EQ(p.data[12 + 31 * 437 + 436], 0x5A);
  ASSERT_EQ(drawn.inputs.size(), 1u);
  EXPECT_EQ(GooseBlockInt(drawn.inputs[0].data, 12 + 385), 33);
  ASSERT_EQ(drawn.busWires.size(), 1u);
  const GooseBusWireElement& w = drawn.busWires[0];
  EXPECT_EQ(w.startField, 4);
  EXPECT_EQ(w.endPage, 3);
  EXPECT_EQ(w.endX, 60);
  EXPECT_EQ(w.startCell, PageCellCode(3, 10, 240));
  EXPECT_EQ(w.startCell / 10000, 3);
}

TEST_F(GooseSurveyTest, AStopRequestEndsTheSurvey) {
  Group("Goose-Publisher", 643000, {{"Goose-Publisher", Publisher(7, 1, 0)}});
  WorkerKeepRunningSet(1);
  GooseElementsSurveyPage(nullptr, nullptr, 0);
  EXPECT_TRUE(GooseElements().publishers.empty());
  WorkerKeepRunningSet(0);
  GooseElementsSurveyPage(nullptr, nullptr, 0);
  EXPECT_EQ(GooseElements().publishers.size(), 1u);
}

TEST_F(GooseSurveyTest, TheWorkerSurveysWithTheDrawingCheckAndStartsFreshAfterAStop) {
  Group("Goose-Publisher", 643000, {{"Goose-Publisher", Publisher(7, 1, 0)}});
  // A field of one page, shown: the survey walks the drawing itself.
  PageList().currentCount = 1;
  CurrentFieldState().pageNumber = 1;
  // Rows of a stopped load do not survive into the next one.
  IecTablesLoaded() = 0;
  IecTables().devices.push_back(PhysicalDeviceRow{});
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Worker().owner = owner;
  GooseDrawingCheckSwitch() = 1;
  static int updates;
  updates = 0;
  PhysicalApparatusUpdateInstall([](HWND, int32_t mode) -> int32_t {
    ++updates;
    return mode;
  });
  HANDLE thread = CreateThread(nullptr, 0, IecDevicesLoadThread, nullptr, 0, nullptr);
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);
  EXPECT_TRUE(IecTables().devices.empty());
  EXPECT_EQ(GooseElements().publishers.size(), 1u);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(IecTablesLoaded(), 1);
  MSG msg{};
  ASSERT_TRUE(PeekMessageA(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(LOWORD(msg.wParam), kWorkerLoadedCommand);
  // A refusing update leaves the tables unmarked.
  PhysicalApparatusUpdateInstall([](HWND, int32_t) -> int32_t { return 1; });
  thread = CreateThread(nullptr, 0, IecDevicesLoadThread, nullptr, 0, nullptr);
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);
  EXPECT_EQ(IecTablesLoaded(), 0);
  PhysicalApparatusUpdateInstall(nullptr);
  GooseDrawingCheckSwitch() = 0;
  DestroyWindow(owner);
}

// Field 1 of the sample project with three plan pages, each with one publisher group.
class GooseSurveyPagesTest : public page_jobs::PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    PageMemory() = PageMemoryState{};
    WorkerKeepRunningSet(0);
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    CurrentProjectSettings().currentField = 1;
    for (int32_t page = 1; page <= 3; ++page) {
      PageLoadWithProgress(page);
      SetWriteLayer(1);
      Group("Goose-Publisher", 643000, {{"Goose-Publisher", Publisher(page, 1, 0)}}, {0, 0, 10, 0});
      TitleBlockHost()->DrawingSettingsRecord->Modified = 1;
      PageSaveWithProgress(page, 0);
    }
  }
  void TearDown() override {
    GooseDrawingCheckSwitch() = 0;
    WorkerKeepRunningSet(1);
    IecTablesLoaded() = 1;
    IecDeviceTablesReset();
    PageJobTest::TearDown();
  }
};

TEST_F(GooseSurveyPagesTest, TheWorkersSurveyWalksEveryPageOfTheFieldTheShownPageFirst) {
  CurrentPageSet(2);
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Worker().owner = owner;
  GooseDrawingCheckSwitch() = 1;
  HANDLE thread = CreateThread(nullptr, 0, IecDevicesLoadThread, nullptr, 0, nullptr);
  ASSERT_EQ(WaitForSingleObject(thread, 30000), WAIT_OBJECT_0);
  CloseHandle(thread);
  std::vector<std::pair<int32_t, int32_t>> seen;  // page, the control block that page's group names
  for (const GoosePublisherElement& p : GooseElements().publishers)
    seen.push_back({+p.head.page, GooseBlockInt(p.publisher, 534)});
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{2, 2}, {1, 1}, {3, 3}}));
  for (const GoosePublisherElement& p : GooseElements().publishers) EXPECT_EQ(+p.head.field, 1);
  // The shown page is current again, and the page blocks are freed.
  EXPECT_EQ(+CurrentFieldState().pageNumber, 2);
  EXPECT_EQ(PageMemory().titleState[0], nullptr);
  EXPECT_EQ(PageMemory().pages[0].buffer.data, nullptr);
  GooseElements() = GooseElementTables{};
  GooseElementsSurveyPage(nullptr, nullptr, 1);
  ASSERT_EQ(GooseElements().publishers.size(), 1u);
  EXPECT_EQ(GooseBlockInt(GooseElements().publishers[0].publisher, 534), 2) << "the drawing is page 2's own";
  DestroyWindow(owner);
}

TEST_F(GooseSurveyTest, ThePreviewHookPutsItselfBackAndEmptiesTheSizeList) {
  ApplDllVezMu* host = TitleBlockHost();
  host->CommandRedrawHook = GooseMessagePreviewDraw;
  host->CaptureListBits = 0x1F;
  host->ModificationColor2 = RGB(1, 2, 3);
  GooseWork().elementSizes = {{40, 10}, {60, 12}};
  GooseMessagePreviewDraw(0);
  EXPECT_EQ(host->CommandRedrawHook, GooseMessagePreviewDraw);
  EXPECT_TRUE(GooseWork().elementSizes.empty());
  EXPECT_EQ(host->CaptureListBits, 0x1F);
  host->CommandRedrawHook = nullptr;
}

}  // namespace
