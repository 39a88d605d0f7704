// The device redirection list of a block paste over the module's resources and the
// device pass it runs: a device takes the fitting type of the catalogue with its name,
// a redirection switched off and removed is given back to the catalogue on OK and put
// back on Cancel; the rows painted against their golden image.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "blocks/block_devices.h"
#include "blocks/device_redirect_dialog.h"
#include "blocks/device_type_resolve.h"
#include "blocks/redirect_catalogue.h"
#include "cp1250.h"
#include "frame/list_ctrl.h"
#include "row_picture.h"
#include "stores/apparatus.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace circuit;

namespace {

class DeviceRedirectDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(resources_.loaded());
    RedirectCatalogue& c = RedirectCache();
    c = RedirectCatalogue{};
    c.loaded = true;
    c.types.resize(kCatalogueTypeSlots);
    c.datas.resize(10);
    Type(3, "Relé 24V"_cp, {5});
    Type(8, "Relé 24V"_cp, {5, 6});
    ASSERT_EQ(AllocBlockDeviceTables(), 0);
    BlockDeviceTables& t = *BlockDevices();
    t.deviceCount = 2;
    Device(t.devices[0], "K1", "Relé 24V"_cp, 3, {5});
    Device(t.devices[1], "K2", "Lámpa"_cp, 9, {7});
    DeviceRedirectRowsBuild();
    ASSERT_EQ(RedirectCache().rows.size(), 2u);
    RedirectCache().rows[0].manualType = 8;  // fits as well
  }
  void TearDown() override {
    AutomationAnswerDialog("DeviceBlockControlBox", nullptr, nullptr);
    FreeBlockDeviceTables();
    RedirectCache() = RedirectCatalogue{};
  }
  static void Type(int n, const char* name, std::vector<int16_t> symbols) {
    RedirectCatalogue& c = RedirectCache();
    CatalogueTypeEntry& t = c.types[static_cast<size_t>(n - 1)];
    t.exists = 1;
    std::snprintf(t.name, sizeof t.name, "%s", name);
    t.firstSymbol = static_cast<int32_t>(c.typeSymbols.size());
    t.symbolCount = static_cast<int16_t>(symbols.size());
    for (int16_t s : symbols) {
      DeviceTypeSymbolEntry e{};
      e.value = s;
      c.typeSymbols.push_back(e);
    }
  }
  static void Device(BlockDeviceEntry& d, const char* designation, const char* type, int16_t number,
                     std::vector<int16_t> symbols) {
    std::memset(&d.stored, 0, sizeof d.stored);
    std::snprintf(d.stored.designation, sizeof d.stored.designation, "%s", designation);
    std::snprintf(d.stored.letterCode, sizeof d.stored.letterCode, "%s", "K");
    std::snprintf(d.stored.typeText, sizeof d.stored.typeText, "%s", type);
    d.stored.typeNumber = number;
    d.stored.symbolCount = static_cast<int16_t>(symbols.size());
    for (size_t i = 0; i < symbols.size(); ++i) {
      d.storedSymbols.symbol[i].symbolNumber = symbols[i];
      d.storedSymbols.symbol[i].frame[0] = -3, d.storedSymbols.symbol[i].frame[1] = -5;
      d.storedSymbols.symbol[i].frame[2] = 3, d.storedSymbols.symbol[i].frame[3] = 5;
    }
    d.record = d.stored;
  }
  TempDrive drive_;
  WirographResources resources_{drive_};
};

TEST_F(DeviceRedirectDialogTest, ThePassGivesEveryDeviceItsType) {
  ASSERT_EQ(BlockDevicesRedirectApply(), 0);
  const BlockDeviceEntry& relay = BlockDevices()->devices[0];
  EXPECT_EQ(relay.record.typeNumber, 8) << "the user's redirection fits";
  EXPECT_EQ(RedirectCache().rows[0].manualState, 3);
  EXPECT_EQ(std::string(relay.record.typeText), std::string("Relé 24V"_cp));
  EXPECT_EQ(relay.record.symbolCount, 2);
  const BlockDeviceEntry& lamp = BlockDevices()->devices[1];
  EXPECT_EQ(lamp.record.typeNumber, 0) << "no type has its symbol";
  EXPECT_EQ(std::string(lamp.record.typeText), std::string("Típus nélkül"_cp));
  EXPECT_EQ(std::string(lamp.stored.typeText), std::string("Lámpa"_cp)) << "the device as read stays";
}

// The type keeps its symbols in another order than the block: the symbols are moved into
// the type's order, and the raster points of the block follow them, on every rerun alike.
TEST_F(DeviceRedirectDialogTest, RasterPointsFollowTheSymbolsIntoTheTypesOrder) {
  BlockDeviceTables& t = *BlockDevices();
  Device(t.devices[0], "K1", "Relé 24V"_cp, 8, {6, 5});
  t.devices[0].deviceId = 41;
  t.positionCount = 3;
  t.positions[0] = BlockSymbolPosition{2, 3, 41, 1, {}, 0};  // the symbol 6 as read
  t.positions[1] = BlockSymbolPosition{7, 3, 41, 2, {}, 0};  // the symbol 5 as read
  t.positions[2] = BlockSymbolPosition{9, 3, 41, 1, {}, 1};  // a terminal keeps its number
  RedirectCache().rows[0].manualType = 0;
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(run == 0 ? RefreshBlockDeviceTypes() : BlockDevicesRedirectApply(), 0);
    const BlockDeviceEntry& relay = t.devices[0];
    ASSERT_EQ(relay.record.typeNumber, 8) << run;
    EXPECT_EQ(relay.symbols.symbol[0].symbolNumber, 5) << run;
    EXPECT_EQ(relay.symbols.symbol[1].symbolNumber, 6) << run;
    EXPECT_EQ(relay.symbols.symbol[1].kept6, 1) << "the slot it had as read";
    EXPECT_EQ(relay.symbols.symbol[1].placed, 2);
    EXPECT_EQ(t.positions[0].index, 2) << run;
    EXPECT_EQ(t.positions[1].index, 1) << run;
    EXPECT_EQ(t.positions[2].index, 1) << run;
  }
}

struct Steps {
  std::vector<int> clicks;
};

int RunSteps(HWND dialog, const char*, void* context) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(GetDlgItem(dialog, 1651), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
  for (int id : static_cast<Steps*>(context)->clicks) AutomationClick(dialog, id);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DeviceRedirectDialogTest, RemovedRedirectionLeavesTheCatalogueOnOk) {
  RedirectCache().types[2].redirect = 8;  // as the template file gave it
  BlockDevicesRedirectApply();
  Steps steps{{1615, 1615, IDOK}};
  AutomationAnswerDialog("DeviceBlockControlBox", RunSteps, &steps);
  EXPECT_EQ(ShowDeviceBlockControlBox(resources_.owner()), 0);
  EXPECT_EQ(RedirectCache().rows[0].manualType, 0);
  EXPECT_EQ(RedirectCache().types[2].redirect, 0) << "the template loses it at the module's end";
  EXPECT_EQ(BlockDevices()->devices[0].record.typeNumber, 3) << "the device keeps its own type again";
}

TEST_F(DeviceRedirectDialogTest, CancelPutsTheRowsBack) {
  BlockDevicesRedirectApply();
  Steps steps{{1615, 1513, IDCANCEL}};
  AutomationAnswerDialog("DeviceBlockControlBox", RunSteps, &steps);
  EXPECT_EQ(ShowDeviceBlockControlBox(resources_.owner()), 1);
  EXPECT_EQ(RedirectCache().rows[0].manualType, 8);
  EXPECT_EQ(RedirectCache().rows[0].manualFlags & kTypeSwitchedOff, 0);
  EXPECT_EQ(BlockDevices()->devices[0].record.typeNumber, 8) << "the pass ran again with the rows put back";
}

TEST_F(DeviceRedirectDialogTest, RowsShowTheDeviceAndWhatItBecame) {
  BlockDevicesRedirectApply();
  const int32_t widths[8] = {80, 90, 102, 140, 94, 90, 102, 140};
  ListControlDesc record = ListCtrlRecordMake("ListBlocksDevices", 8, 37030, 1651, widths);
  for (int c = 0; c < 8; ++c) record.currentWidths[c] = widths[c];
  ExpectRowsPicture(nullptr, record, [](const DRAWITEMSTRUCT* item, HWND, ListControlDesc* r) {
    FillDeviceRedirectList(item, r);
  }, 838, 128, {ODS_SELECTED, 0}, "device_redirect_rows.png");
}

}  // namespace
