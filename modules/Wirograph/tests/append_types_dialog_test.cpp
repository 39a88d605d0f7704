// The circuit module's appended types dialog over the library's: the state column of
// each type as the state switches say, a type's own state chosen in the combo, the type
// modification of all devices not offered, the move of a type to another row, and the
// palette's scroll codes.
#include "devices/append_types_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cp1250.h"
#include "devices/device_data.h"
#include "devices/device_edit_state.h"
#include "frame/module_shell.h"
#include "plans/device_appended_types.h"
#include "plans/device_edit.h"
#include "plans/device_symbol_grid.h"
#include "plans/device_signs.h"
#include "platform_paths.h"
#include "stores/apparatus.h"
#include "stores/record_text.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_system.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTypesList = 1652, kStateCombo = 10410, kTypeModifyAll = 1640;
constexpr int kNoStateCheck = 32103, kOwnStateCheck = 32104;

class AppendTypesDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    char windows[4096];
    const std::string library = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll";
    ASSERT_GT(PlatformWindowsPath(library.c_str(), windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    // A device of state "existing" with the base type's symbol 100 and two appended
    // types of one symbol each.
    DeviceEdit() = DeviceEditState{};
    DeviceEdit().state = 1;
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    ApparatusRecord& r = s.record;
    r.typeNumber = 5;
    r.tableAStart = 1;
    for (int slot : {0, 1}) {
      r.groupType[slot] = static_cast<int16_t>(7 + slot);
      r.tableA[slot] = 1;
      RecordTextSet(r.groupTypeText[slot], slot == 0 ? "Seged" : "Jelzo");
    }
    r.symbolCount = 3;
    const int16_t symbols[3] = {100, 200, 300};
    for (int i = 0; i < 3; ++i) s.symbols.symbol[i].symbolNumber = symbols[i];
    AppendedTypes().current = 0;
  }
  void TearDown() override {
    FreeDevicePartsBackup();
    DestroyWindow(owner_);
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    AutomationReset();
  }

 public:
  static std::string StateColumnOf(HWND dialog, int row) {
    char text[64] = {};
    ListView_GetItemText(GetDlgItem(dialog, kTypesList), row, 6, text, sizeof text);
    return cp1250::ToUtf8(text);
  }

 protected:
  HMODULE resources_ = nullptr;
  HWND owner_ = nullptr;
};

struct Seen {
  std::string before[2], own[2], chosen[2], none[2];
  bool typeModifyVisible = true;
};

int StatesThroughTheSwitches(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.typeModifyVisible = IsWindowVisible(GetDlgItem(dialog, kTypeModifyAll)) != FALSE;
  for (int row : {0, 1}) seen.before[row] = AppendTypesDialogTest::StateColumnOf(dialog, row);
  AutomationClick(dialog, kOwnStateCheck);
  for (int row : {0, 1}) seen.own[row] = AppendTypesDialogTest::StateColumnOf(dialog, row);
  AutomationSelect(dialog, kStateCombo, 3);
  for (int row : {0, 1}) seen.chosen[row] = AppendTypesDialogTest::StateColumnOf(dialog, row);
  AutomationClick(dialog, kNoStateCheck);
  for (int row : {0, 1}) seen.none[row] = AppendTypesDialogTest::StateColumnOf(dialog, row);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(AppendTypesDialogTest, TheStateColumnFollowsTheStateSwitchesAndATypeTakesItsOwnState) {
  // Parts without symbols: the palette has no pictures to load.
  for (int i = 0; i < 3; ++i) Apparatus().symbols.symbol[i].symbolNumber = 0;
  Seen seen;
  AutomationAnswerDialog("KeszulekHozzafuzBox", StatesThroughTheSwitches, &seen);
  ASSERT_EQ(AppendTypesBox(owner_, AppendMaterialDlgProc), 1);
  EXPECT_FALSE(seen.typeModifyVisible) << "the type modification of all devices is not offered";
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(seen.before[row], "Meglévő.......") << "the device's state";
    EXPECT_EQ(seen.own[row], "Meglévő.......") << "each type took the device's state";
    EXPECT_EQ(seen.none[row], " ---");
  }
  EXPECT_EQ(seen.chosen[0], "Bontandó........") << "the current type's own state";
  EXPECT_EQ(seen.chosen[1], "Meglévő.......");
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(r.groupFlag[0], 3);
  EXPECT_EQ(r.groupFlag[1], 1);
  EXPECT_EQ(r.optionByte & (kPartsNoState | kPartsOwnState), kPartsNoState);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, "", 0), -1);
}

TEST_F(AppendTypesDialogTest, ATypeMovesOnlyToAnotherRowOfTheList) {
  ASSERT_EQ(SaveDevicePartsBackup(), 0);
  AppendedTypes().current = 0;
  MoveAppendedType(nullptr, 0);
  MoveAppendedType(nullptr, 2);
  MoveAppendedType(nullptr, -1);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(r.groupType[0], 7) << "nothing moved";
  int beeps = 0;
  for (int at = AutomationLogFind(AUTOMATION_BEEP, "", 0); at >= 0; at = AutomationLogFind(AUTOMATION_BEEP, "", at + 1))
    ++beeps;
  EXPECT_EQ(beeps, 2) << "a target outside the list beeps, the current row does not";
  circuit::DeviceEdit().partMoveAllowed = true;
  MoveAppendedType(nullptr, 1);
  EXPECT_EQ(r.groupType[0], 8);
  EXPECT_EQ(r.groupType[1], 7);
  EXPECT_EQ(Apparatus().symbols.symbol[1].symbolNumber, 300) << "the parts follow their types";
  EXPECT_EQ(Apparatus().symbols.symbol[2].symbolNumber, 200);
  EXPECT_EQ(AppendedTypes().current, 1);
  EXPECT_FALSE(circuit::DeviceEdit().partMoveAllowed);
}

TEST(DevicePaletteScroll, MovesByRowsPagesAndTheThumbAndBeepsAtTheEnds) {
  AutomationReset();
  SymbolGridState& grid = DeviceSymbolGrid();
  grid = SymbolGridState{};
  grid.rowCount = 40;
  grid.firstRow = 0;
  struct Step {
    int32_t code;
    int32_t first;
    bool beep;
  } const steps[] = {
      {SB_LINEUP, 0, true},
      {SB_LINEDOWN, 4, false},
      {SB_PAGEDOWN, 20, false},
      {SB_PAGEDOWN, 24, false},
      {SB_PAGEDOWN, 24, true},
      {SB_THUMBTRACK | (26 << 16), 24, false},
      {SB_THUMBTRACK | (9 << 16), 8, false},
      {SB_PAGEUP, 0, false},
      {SB_ENDSCROLL, 0, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.code);
    AutomationLogClear();
    ListScrollByCommand(step.code, nullptr);
    EXPECT_EQ(grid.firstRow, step.first);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, "", 0) >= 0, step.beep);
  }
  grid = SymbolGridState{};
}

}  // namespace
