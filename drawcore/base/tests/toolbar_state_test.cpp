// Toolbar callbacks, the wait cursor count, root icon groups and the symbol table file.
#include "../../shell/tests/shell_fixture.h"
#include "symbol_table.h"
#include "toolbar_state.h"

#include "platform_file_faults.h"

namespace {

// Both callbacks append here, so one list shows the order of the calls as well as their arguments.
// The tests must clear it first, since it outlives a single test.
std::vector<std::vector<int32_t>> g_Calls;
// Records the first seven arguments; the eighth is left unnamed and is not checked.
void EnableCallback(int32_t id, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e,
                    int32_t f, int32_t) {
  g_Calls.push_back({id, a, b, c, d, e, f});
}
// The leading -1 tells a press from an enable row, which begins with the button's id.
void PressedCallback(int32_t id) { g_Calls.push_back({-1, id}); }

TEST_F(ShellTest, ToolbarCallbacksRunOnlyWhileSwitchedOn) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  g_Calls.clear();
  host_->EnableToolbarProc = EnableCallback;
  host_->PressedToolbarProc = PressedCallback;
  // Both callbacks are installed by now, so an empty list proves that the switch alone holds them
  // back.
  PressedToolBar(303);
  EnabledToolBarAll();
  EXPECT_TRUE(g_Calls.empty());
  host_->ToolbarCallbacksOn = 1;
  PressedToolBar(303);
  host_->ChangeCountWord = 5;   // anything but -1 counts as changed
  EnabledToolBarExact(303);
  ASSERT_EQ(g_Calls.size(), 2u);
  EXPECT_EQ(g_Calls[0], (std::vector<int32_t>{-1, 303}));
  EXPECT_EQ(g_Calls[1], (std::vector<int32_t>{303, 1, 0, 0, 0, 0, 0}));
  host_->ToolbarCallbacksOn = 0;
}

TEST_F(ShellTest, WaitCursorComesBackOnlyAtTheLastRelease) {
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(arrow);
  EXPECT_EQ(HourGlassOn(), 1);
  EXPECT_EQ(HourGlassOn(), 2);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
  EXPECT_EQ(HourGlassOff(), 1);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
  EXPECT_EQ(HourGlassOff(), 0);
  EXPECT_EQ(GetCursor(), arrow);
  // One release too many: the count stays at 0 instead of going negative, and the cursor set just
  // before is left alone rather than replaced by the arrow again.
  SetCursor(nullptr);
  EXPECT_EQ(HourGlassOff(), 0);
  EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(ShellTest, RootIconGroupsEndAtTheirStarts) {
  for (int count : {-1, 5, 14, 17, 20, 26, 29, 35, 38, 44}) EXPECT_EQ(RootIconGroupEnd(count), 1) << count;
  for (int count : {0, 6, 15, 45, 56}) EXPECT_EQ(RootIconGroupEnd(count), 0) << count;
}

TEST_F(ShellTest, WithoutAFileTheDefaultSymbolsStayAfterBox25) {
  WriteIni("");
  ASSERT_EQ(GetSystemData(), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "QvSymbl.dat", 0), 0);
  const auto* t = static_cast<const BaseSymbolTable*>(host_->BaseSymbolTable);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->FirstFree, 111);
  EXPECT_EQ(t->Start[0], 0);
  EXPECT_EQ(t->Strokes[0], SYMBOL_CIRCLE);
  EXPECT_EQ(t->Start[12], 98);
  // A start of -1 marks a slot without a symbol.
  EXPECT_EQ(t->Start[13], -1);
  EXPECT_EQ(t->Start[36], -1);
}

TEST_F(ShellTest, SymbolFileReplacesTheTableOnlyWhenWholeAndSound) {
  static BaseSymbolTable own;
  SymbolTableBuilder b(&own);
  // Slots come in groups of 36 and the symbol number counts from 1, so group 2, symbol 5 lands in
  // Start[2 * 36 + 4], which is Start[76].
  b.Begin(2, 5), b.Circle(0, 0, 5000, true), b.End();
  const std::string image(reinterpret_cast<const char*>(&own), sizeof own);
  std::string damaged = image;
  damaged[2 + 2 * 7] = 0x70;   // a start index far past the stroke data

  for (const std::string& bad : {image.substr(0, 5000), damaged}) {
    WriteFile("TarvoWin32/QvSymbl.dat", bad);
    WriteIni("");
    AutomationReset();
    ASSERT_EQ(GetSystemData(), 0);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "QvSymbl.dat", 0), 0);
    EXPECT_EQ(static_cast<const BaseSymbolTable*>(host_->BaseSymbolTable)->FirstFree, 111);
    SystemShutdown();
  }
  WriteFile("TarvoWin32/QvSymbl.dat", image);
  ASSERT_EQ(GetSystemData(), 0);
  const auto* t = static_cast<const BaseSymbolTable*>(host_->BaseSymbolTable);
  // The default table has 0 here, so -1 shows that the file replaced the whole table and was not
  // merged into it.
  EXPECT_EQ(t->Start[0], -1);
  EXPECT_EQ(t->Start[2 * 36 + 4], 0);
  EXPECT_EQ(t->Strokes[0], SYMBOL_CIRCLE_FILLED);
  // Saving writes the table back to the file it came from.
  const_cast<BaseSymbolTable*>(t)->Strokes[3] = 4321;
  SaveTarvoSimbolTable();
  // The strokes begin at byte 434 and take two bytes each, so Strokes[3] lies at 434 + 6 = 440.
  // 4321 is 0x10E1, stored low byte first as e1 10.
  EXPECT_EQ(ReadFile("TarvoWin32/QvSymbl.dat").substr(434 + 6, 2), std::string("\xe1\x10", 2));
  // A full disk at the first byte or in the middle keeps the table saved before whole,
  // and the box names the file.
  const std::string saved = ReadFile("TarvoWin32/QvSymbl.dat");
  // Makes the table in memory differ from the file, so that a save which got through in part would
  // show in the comparison.
  const_cast<BaseSymbolTable*>(t)->Strokes[3] = 1234;
  for (const DWORD before : {0u, 3000u}) {
    // Without this the second pass could find the first pass's message.
    AutomationLogClear();
    PlatformFileFaultSet("QvSymbl.dat", ERROR_DISK_FULL, before);
    SaveTarvoSimbolTable();
    // The fault is lifted before the file is read back.
    PlatformFileFaultSet(nullptr, 0, 0);
    EXPECT_EQ(ReadFile("TarvoWin32/QvSymbl.dat"), saved) << before;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "QvSymbl.dat", 0), 0) << before;
    // A failed save must not leave its temporary file behind either.
    for (const auto& entry : std::filesystem::directory_iterator(drive_.Linux("TarvoWin32")))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

TEST(SymbolFile, TheInstallationsFileIsASoundTableWithElectricalPointSymbols) {
  std::ifstream in(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/QvSymbl.dat", std::ios::binary);
  static BaseSymbolTable t;
  // The file is read straight over the structure, so its layout must match byte for byte; a
  // shorter file fails the read.
  ASSERT_TRUE(in.read(reinterpret_cast<char*>(&t), sizeof t));
  EXPECT_GT(t.FirstFree, 111);
  EXPECT_LE(t.FirstFree, 5000);
  for (int n = 1; n <= 12; ++n) {
    const int16_t start = t.Start[36 + n - 1];
    // The start is used as an index below, so a missing symbol has to stop the test here.
    ASSERT_GE(start, 0) << n;
    // Every symbol ends with its end mark inside the stroke data.
    int i = start;
    while (i < t.FirstFree && t.Strokes[i] != SYMBOL_END) ++i;
    EXPECT_LT(i, t.FirstFree) << n;
  }
}

}  // namespace
