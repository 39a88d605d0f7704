// The move of a single symbol part from the device modify dialog: its new device is
// chosen in the device data dialog that the part move's confirmation opens, while the
// modify dialog is still open, so that a cancel there brings the user back into the
// modify dialog with the device as it was and nothing moved.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "device_page_fixture.h"
#include "devices/device_edit_state.h"
#include "devices/device_modify_dialog.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "parts/part_move.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "stores/symbol_data_record.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "wirograph_resources.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;

namespace {

constexpr int32_t kDevice = 7, kSymbols = 4, kSymbol = 5;
constexpr int32_t kColumn = 10, kRow = 10;

class PartMoveSingleTest : public DevicePageTest {
 protected:
  void SetUp() override {
    DevicePageTest::SetUp();
    SettingsFileSet("");
    // Symbol 5 of frame 1 with one connection.
    int16_t sizes[5] = {4, 40, 20, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kSymbols, Path("Rezevovo.Msf").c_str(), sizes), 0);
    ASSERT_EQ(DataBaseSetSegmens(kSymbols, 1, kSymbol, 1), 0);
    const int16_t frame = 1;
    ASSERT_EQ(DataBaseJellemzoWrite(kSymbols, 1, kSymbol, &frame, 1), 0);
    SymbolDataRecord data{};
    data.terminalCount = 1;
    for (int v = 0; v < 4; ++v) {
      data.x1[v] = data.y1[v] = -5;
      data.x2[v] = data.y2[v] = 5;
    }
    ASSERT_EQ(DataBaseSetSegmens(kSymbols, 2, frame, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kSymbols, 2, frame, 1, &data, sizeof data), 0);
    // Device 7, "K1", its two parts of symbol 5, the first placed on page 1.
    ApparatusStore& s = DeviceK1(2);
    s.record.tableAStart = 2;
    for (int i = 0; i < 2; ++i) s.symbols.symbol[i].symbolNumber = kSymbol;
    ApparatusSymbolRecord& placed = s.symbols.symbol[0];
    placed.placed = 2;
    placed.page = 1;
    placed.column = kColumn;
    placed.row = kRow;
    ASSERT_EQ(DataBaseSetSegmens(1, 3, kDevice, circuit::kDeviceElementSegments), 0);
    ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 1, 1), 0);
    stored_ = ReadSegment(1, 3, kDevice, 2);
    *logical::LogicalWordRef(1, kColumn, kRow) = static_cast<int32_t>(raster::kCellOccupied | raster::kCellOrigin);
    *logical::LogicalWordRef(3, kColumn, kRow) = 1 << raster::kCellPartShift | kDevice << raster::kCellElementShift;
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(logical::LogicalPageWrite(1), -1);
    PartMove() = PartMoveState{};
  }
  void TearDown() override {
    for (const char* name : {"KeszulekModositBox", "DevicePartMove", "KeszulekMegadBox"})
      AutomationAnswerDialog(name, nullptr, nullptr);
    DataBaseUnitClose(kSymbols);
    DevicePageTest::TearDown();
  }
  std::vector<uint8_t> stored_;
};

struct Seen {
  bool openAfterMove = false;
  int32_t outcomeAfterMove = 0;
  int32_t symbolsAfterMove = 0;
};

TEST_F(PartMoveSingleTest, ACancelledTargetLeavesTheModifyDialogOpenOnTheUnchangedDevice) {
  Seen seen;
  AutomationAnswerDialog("KeszulekModositBox", [](HWND dialog, const char*, void* context) {
    Seen& s = *static_cast<Seen*>(context);
    AutomationClick(dialog, 1627);
    s.openAfterMove = IsWindow(dialog) != FALSE;
    s.outcomeAfterMove = circuit::DeviceEdit().modifyOutcome;
    s.symbolsAfterMove = circuit::DeviceEdit().device.record.symbolCount;
    if (s.openAfterMove) AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationAnswerDialog("DevicePartMove", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32101);  // the part alone
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("KeszulekMegadBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationLogClear();
  EXPECT_EQ(DeviceModifyDlg(kColumn, kRow, kDevice, 1, 0, 0), 0);
  const int target = AutomationLogFind(AUTOMATION_DIALOG, "KeszulekMegadBox", 0);
  const int modify = AutomationLogFind(AUTOMATION_DIALOG, "KeszulekModositBox", 0);
  ASSERT_GE(target, 0);
  EXPECT_LT(target, modify) << "the target is chosen while the modify dialog is open";
  EXPECT_TRUE(seen.openAfterMove);
  EXPECT_NE(seen.outcomeAfterMove, 1) << "no part move outcome";
  EXPECT_EQ(seen.symbolsAfterMove, 2) << "the modify dialog goes on with the source as it was";
  EXPECT_FALSE(PartMove().source);
  EXPECT_EQ(ReadSegment(1, 3, kDevice, 2), stored_);
  EXPECT_EQ((logical::LogicalWord(3, kColumn, kRow) >> raster::kCellElementShift) & 0xFFF, kDevice);
}

}  // namespace
