// The base command dispatcher: the sub-system's first word, the command repeat, the
// selection window and the last command, the file commands driven through their file
// dialogs, the clear questions, the line drawing mode and the routing of the ids the
// base does not own.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base_commands.h"
#include "drawing_file.h"
#include "drawing_settings.h"
#include "record_api.h"
#include "addon_modules.h"
#include "command_sequencer.h"
#include "drawing_commands.h"
#include "drawing_size.h"
#include "fixtures/fake_subsystem.h"
#include "point_input.h"
#include "db_elem.h"
#include "selection_lists.h"
#include "shell_fixture.h"
#include "subsystem_binding.h"
#include "win32_automation.h"
#include "window_commands.h"
#include "work_area.h"
#include "layer_dialogs.h"

// Which commands reach the selection: with an element selected, the selection asks
// the application about each command before it acts, and this one keeps it.
namespace {
std::vector<int32_t> g_SelectionClears;
int32_t SelectionCommandSeen(int32_t operation, intptr_t, intptr_t b, intptr_t) {
  if (operation != 7) return 0;
  g_SelectionClears.push_back(*reinterpret_cast<int32_t*>(b));
  return 1;
}
}  // namespace

namespace {

class BaseCommandsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    g_SelectionClears.clear();
    host_->ApplicationHook = SelectionCommandSeen;
    DesignationElemListaReset();
    DesignationElemListaAdd(REC_POLYLINE, 1, 0);
    unsetenv("FAKE_ADDON_CALLS");
    // The command sequencer outlives the cases: each starts with no command.
    ProcessClear();
    process_ = ProcessParam(0);
    std::filesystem::create_directories(drive_.Linux("Rajz"));
    WriteIni("[mem]\r\nRecBuffMem=20000\r\nRajzMem=70000\r\nPasteMem=70000\r\n");
    ASSERT_EQ(GetSystemData(), 0);
    // A drawing of the default settings: its layers shown.
    OriginalDrawingData();
    DrawingDataAdress(1);
  }
  void TearDown() override {
    host_->ApplicationHook = nullptr;
    DesignationElemListaReset();
    EndCommand();
    while (DimensLibFree() > 0) {}
    SubSystemUnload();
    ShellTest::TearDown();
  }
  void Command(int32_t id) { host_->BaseCommandDispatch(static_cast<WPARAM>(id), 0); }
  bool Beeped() { return AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0; }
  // The commands posted to the main window, taken off its queue.
  std::vector<WPARAM> PostedCommands() {
    std::vector<WPARAM> ids;
    MSG msg{};
    while (PeekMessageA(&msg, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ids.push_back(msg.wParam);
    return ids;
  }
  void WriteLineOn(int32_t layer, double at) {
    const double pts[4] = {at, at, at + 10.0, at + 5.0};
    LineAttrib a{0, 3, 1};
    SetLine(&a, 2, pts);
    SetWriteLayer(layer);
    ASSERT_EQ(record_write(REC_POLYLINE), 1);
  }
  // The command a dispatch started ends as an escape would end it.
  void EndCommand() {
    if (IsPointInputFlag()) PointInputClose();
    ProcessClear();
  }
  // The polyline command was set up and its first step, the point input, runs.
  void ExpectPolylineWaitsForItsFirstPoint() {
    ASSERT_EQ(process_->StepCount, 2);
    EXPECT_EQ(process_->StepFunctions[0], &Point);
    EXPECT_EQ(process_->StepFunctions[1], &PolylineStep);
    EXPECT_EQ(process_->CurrentStep, 0);
    EXPECT_EQ(IsPointInputFlag(), 1);
  }
  // A two-point zoom window was set up and waits for its first corner.
  void ExpectZoomWindowWaitsForItsFirstCorner() {
    ASSERT_EQ(process_->StepCount, 5);
    EXPECT_EQ(process_->StepFunctions[4], &WindowCommandFinish);
    EXPECT_EQ(process_->CurrentStep, 0);
    EXPECT_EQ(IsPointInputFlag(), 1);
  }
  void SetView(const double (&view)[4]) { std::memcpy(state().ViewRect, view, sizeof view); }
  std::vector<double> View() { return {state().ViewRect, state().ViewRect + 4}; }
  // The add-on calls the fake add-on wrote down since the last look.
  std::string AddonCalls() {
    const char* calls = std::getenv("FAKE_ADDON_CALLS");
    std::string text = calls ? calls : "";
    unsetenv("FAKE_ADDON_CALLS");
    return text;
  }
  FakeSubSystemState* LoadFakeSubSystem() {
    std::filesystem::copy_file(FAKE_SUBSYSTEM_PATH, drive_.Linux("TarvoWin32/FakeSub.dll"));
    if (!SubSystemLoad("FakeSub")) return nullptr;
    auto control = reinterpret_cast<FakeSubSystemState* (*)()>(
        GetProcAddress(GetModuleHandleA("FakeSub.dll"), "FakeSubSystemControl"));
    return control ? control() : nullptr;
  }
  CommandProcess* process_ = nullptr;
};

TEST_F(BaseCommandsTest, StartUpPublishesTheDispatcherInTheHostRecord) {
  EXPECT_EQ(host_->BaseCommandDispatch, &BaseCommandDispatch);
}

TEST_F(BaseCommandsTest, RepeatBeepsUntilACommandWasRecordedAndThenPostsIt) {
  ASSERT_EQ(host_->LastCommandId, BASE_NO_LAST_COMMAND);
  Command(1015);
  EXPECT_TRUE(Beeped());
  EXPECT_TRUE(PostedCommands().empty());

  Command(303);
  EXPECT_EQ(host_->LastCommandId, 303);
  EndCommand();
  AutomationLogClear();
  for (int32_t id : {1015, 31007}) {
    Command(id);
    EXPECT_EQ(PostedCommands(), std::vector<WPARAM>{303}) << id;
  }
  EXPECT_FALSE(Beeped());

  // Nothing is repeated while a point input waits.
  state().PointInputRunning = 1;
  Command(1015);
  EXPECT_TRUE(Beeped());
  EXPECT_TRUE(PostedCommands().empty());
  state().PointInputRunning = 0;
}

TEST_F(BaseCommandsTest, SubSystemRefusalStopsTheCommandBeforeItStarts) {
  FakeSubSystemState* fake = LoadFakeSubSystem();
  ASSERT_NE(fake, nullptr);
  state().InputPointCount = 3;
  fake->okResult = 1;
  Command(303);
  EXPECT_EQ(fake->lastOk, 303u);
  EXPECT_EQ(host_->LastCommandId, BASE_NO_LAST_COMMAND);
  EXPECT_EQ(+state().InputPointCount, 3);
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(IsPointInputFlag(), 0);
  EXPECT_TRUE(g_SelectionClears.empty());

  fake->okResult = 0;
  // The dispatcher lets the command's first point start at the mouse, not at the last
  // point taken.
  state().PointHistory[0] = 12345.0;
  state().PointHistory[1] = -6789.0;
  Command(303);
  EXPECT_EQ(host_->LastCommandId, 303);
  EXPECT_EQ(+state().InputPointCount, 0);
  ExpectPolylineWaitsForItsFirstPoint();
  const double* start = PointInputStateRecord()->StartPoint;
  EXPECT_FALSE(start[0] == 12345.0 && start[1] == -6789.0);
  // The start at the mouse is asked for once, and the point input took it.
  EXPECT_EQ(host_->InteractionBits & POINT_OPTION_FROM_MOUSE, 0);
}

TEST_F(BaseCommandsTest, RootButtonsRunTheirBaseCommandAndViewButtonsKeepTheSelection) {
  // Root button 29202 is the polyline; the id recorded is the base command's.
  Command(29202);
  EXPECT_EQ(host_->LastCommandId, 303);
  EXPECT_EQ(g_SelectionClears, std::vector<int32_t>{29202});
  ExpectPolylineWaitsForItsFirstPoint();
  EndCommand();

  // Each view button runs its window command: the whole paper and everything drawn at
  // once, with the view each gives when run by itself; the zoom window as a command that
  // waits for its corners.
  WriteLineOn(1, 0.0);
  const double odd[4] = {-7.0, -7.0, -6.0, -6.0};
  auto viewOf = [&](int32_t id) {
    SetView(odd);
    WindowCommand(id);
    return View();
  };
  const std::vector<double> paper = viewOf(29246), all = viewOf(29023);
  ASSERT_NE(paper, std::vector<double>(odd, odd + 4));
  ASSERT_NE(all, std::vector<double>(odd, odd + 4));
  ASSERT_NE(all, paper);

  g_SelectionClears.clear();
  SetView(odd);
  Command(29246);
  EXPECT_EQ(View(), paper);
  EXPECT_EQ(process_->StepCount, 0);

  Command(29247);
  ExpectZoomWindowWaitsForItsFirstCorner();
  EndCommand();

  SetView(odd);
  Command(29023);
  EXPECT_EQ(View(), all);
  EXPECT_EQ(process_->StepCount, 0);

  Command(29001);
  ExpectZoomWindowWaitsForItsFirstCorner();
  EndCommand();
  // Only the buttons that do not keep the selection clear it.
  EXPECT_EQ(g_SelectionClears, (std::vector<int32_t>{29247, 29001}));
  // View commands are not repeated.
  EXPECT_EQ(host_->LastCommandId, 303);
}

TEST_F(BaseCommandsTest, DimensioningButtonsAndIdsGoToTheDimensioningModule) {
  std::filesystem::copy_file(FAKE_ADDON_PATH, drive_.Linux("TarvoWin32/Qv_Dimens.dll"));
  // Button 29242 stands for dimensioning command 19005; the module records the id it
  // runs as the last command.
  Command(29242);
  EXPECT_EQ(host_->LastCommandId, 19005);
  EXPECT_EQ(AddonCalls(), "Dimension#1 ");
  Command(19003);
  EXPECT_EQ(host_->LastCommandId, 19003);
  EXPECT_EQ(AddonCalls(), "Dimension#2 ");
}

TEST_F(BaseCommandsTest, SaveAsksForANameWhileTheDrawingHasTheDefaultOneInAnyCase) {
  WriteLineOn(1, 0.0);
  std::strcpy(host_->DrawingFileName, "tarvowin.raj");
  std::strcpy(host_->DrawingPath, "C:\\Rajz\\tarvowin.raj");
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\Rajz\\Elso.Raj");
  Command(1003);
  EXPECT_GE(AutomationLogFind(AUTOMATION_COMMON_DIALOG, "GetSaveFileNameA", 0), 0);
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("Rajz/Elso.Raj")));
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("Rajz/tarvowin.raj")));
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\Elso.Raj");

  // A drawing with a name of its own is saved under it without a dialog.
  AutomationLogClear();
  std::filesystem::remove(drive_.Linux("Rajz/Elso.Raj"));
  WriteLineOn(1, 20.0);
  Command(1003);
  EXPECT_LT(AutomationLogFind(AUTOMATION_COMMON_DIALOG, nullptr, 0), 0);
  EXPECT_TRUE(std::filesystem::exists(drive_.Linux("Rajz/Elso.Raj")));
}

TEST_F(BaseCommandsTest, OpenAndSaveAsThroughTheirFileDialogsKeepTheDrawing) {
  WriteLineOn(1, 0.0);
  WriteLineOn(2, 50.0);
  std::strcpy(host_->DrawingFileName, "Minta.Raj");
  std::strcpy(host_->DrawingPath, "C:\\Rajz\\Minta.Raj");
  ASSERT_EQ(SaveDrawingData(), 0);

  // A new drawing, then the saved one opened by the open command.
  Command(1001);
  EXPECT_EQ(LiveRecords(), 0);
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Rajz\\Minta.Raj");
  Command(1002);
  EXPECT_EQ(LiveRecords(), 2);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\Minta.Raj");

  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\Rajz\\Masolat.Raj");
  Command(1004);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\Masolat.Raj");

  // The copy opens with the same records and is saved again byte for byte.
  Command(1001);
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Rajz\\Masolat.Raj");
  Command(1002);
  EXPECT_EQ(LiveRecords(), 2);
  AutomationAnswerFileDialog("GetSaveFileNameA", "C:\\Rajz\\Masolat2.Raj");
  Command(1004);
  EXPECT_EQ(ReadFile("Rajz/Masolat2.Raj"), ReadFile("Rajz/Masolat.Raj"));
  // A cancelled open leaves the drawing as it is.
  Command(1002);
  EXPECT_EQ(LiveRecords(), 2);
  EXPECT_STREQ(host_->DrawingPath, "C:\\Rajz\\Masolat2.Raj");
}

TEST_F(BaseCommandsTest, DrawingAndLayerClearAskFirst) {
  WriteLineOn(1, 0.0);
  WriteLineOn(2, 10.0);
  std::strcpy(host_->DrawingSettingsRecord->Layers.Names[1], "Feliratok");

  AutomationAnswerMessageBox("", IDNO);
  Command(340);
  EXPECT_EQ(LiveRecords(), 2);
  EXPECT_EQ(LayerClearAsk(window_, 2), 1);
  EXPECT_EQ(LiveRecords(), 2);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Feliratok", 0), 0);
  EXPECT_EQ(LayerClearAsk(window_, 0), 1);
  EXPECT_EQ(LayerClearAsk(window_, 256), 1);

  AutomationAnswerMessageBox("", IDYES);
  EXPECT_EQ(LayerClearAsk(window_, 2), 0);
  EXPECT_EQ(LiveRecords(), 1);
  Command(340);
  EXPECT_EQ(LiveRecords(), 0);
  EXPECT_EQ(host_->LastCommandId, 340);
}


TEST_F(BaseCommandsTest, LineDrawModeTogglesTheVariantBitsAndKeepsOneOfLineAndFill) {
  struct Mode {
    int32_t commandFlags, modeWord, parameter;
  };
  struct Case {
    int32_t id;
    Mode before, after;
  } cases[] = {
      // First variant: parameter bit 1 on sets mode 2; off sets parameter bit 2 and mode 4.
      {650, {0x200, 0x0, 0x0}, {0x201, 0x2, 0x1}},
      {650, {0x200, 0x2, 0x1}, {0x204, 0x4, 0x2}},
      // Second variant toggles the mode's line bit; turning it off keeps the fill on.
      {650, {0x600, 0x2, 0x0}, {0x604, 0x4, 0x0}},
      {650, {0x600, 0x4, 0x0}, {0x605, 0x6, 0x0}},
      // The other line command behaves as the first variant; without any, nothing.
      {650, {0x800, 0x0, 0x0}, {0x801, 0x2, 0x1}},
      {650, {0x0, 0x2, 0x3}, {0x1, 0x2, 0x3}},
      {651, {0x200, 0x0, 0x0}, {0x204, 0x4, 0x2}},
      {651, {0x200, 0x4, 0x2}, {0x201, 0x2, 0x1}},
      {651, {0x600, 0x4, 0x0}, {0x601, 0x2, 0x0}},
      {651, {0x800, 0x0, 0x0}, {0x800, 0x0, 0x0}},
  };
  for (const Case& c : cases) {
    ProcessParam(c.before.parameter);
    host_->CommandMenuBits = c.before.commandFlags;
    state().ConstructionFlags = c.before.modeWord;
    Command(c.id);
    EXPECT_EQ(host_->CommandMenuBits, c.after.commandFlags) << c.id << " " << c.before.commandFlags;
    EXPECT_EQ(+state().ConstructionFlags, c.after.modeWord) << c.id << " " << c.before.commandFlags;
  }
}


TEST_F(BaseCommandsTest, ALockedDrawingRefusesTheCommandsThatChangeItButNotTheViews) {
  host_->SystemOptionBits = 1;
  host_->EditAllowed = 0;
  Command(303);
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(process_->StepCount, 0);
  EXPECT_EQ(IsPointInputFlag(), 0);
  AutomationReset();
  Command(1007);  // the drawing settings are not an edit of the drawing's elements
  Command(29023);
  EXPECT_FALSE(Beeped());
  // The host may allow editing in spite of the lock.
  host_->EditAllowed = 1;
  Command(303);
  ExpectPolylineWaitsForItsFirstPoint();
  EndCommand();
  host_->SystemOptionBits = 0;
  host_->EditAllowed = 0;
}


TEST_F(BaseCommandsTest, TheSelectionsDimensionBlockCommandsGoToTheDimensioningModule) {
  std::filesystem::copy_file(FAKE_ADDON_PATH, drive_.Linux("TarvoWin32/Qv_Dimens.dll"));
  host_->ApplicationHook = nullptr;
  WriteLineOn(1, 0.0);
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
  DbElemHeaderReset();
  DbElemNamesSet("DimensionBlokk-Circ", "", "");
  RecordsToDbElem(516);
  PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
  const int32_t block = DbElemFindByName("DimensionBlokk-Circ", 0);
  ASSERT_GT(block, 0);
  DesignationElemListaReset();
  DesignationElemListaAdd(REC_GROUP_START, block, 0);
  Command(8211);
  EXPECT_EQ(host_->LastCommandId, 8211);
  EXPECT_EQ(AddonCalls(), "Dimension#1 ");
  // Another element selected: the module is not asked.
  DesignationElemListaReset();
  DesignationElemListaAdd(REC_POLYLINE, 1, 0);
  Command(8211);
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(AddonCalls(), "");
}

}  // namespace
