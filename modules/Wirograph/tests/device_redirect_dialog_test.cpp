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

using namespace modulekit;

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
  static void Type(int n, const char* name, std::vector<int16_t> symbols, int16_t terminals = 0) {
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
    t.firstTerminal = static_cast<int32_t>(c.typeTerminals.size());
    t.terminalCount = terminals;
    c.typeTerminals.resize(c.typeTerminals.size() + static_cast<size_t>(terminals));
  }
  // One part of a multi-part device as the block holds it: its type and symbol numbers,
  // and how many terminals it has.
  struct Part {
    const char* type;
    int16_t number;
    std::vector<int16_t> symbols;
    int16_t terminals = 0;
  };
  // The device's own rows (one symbol 5, `ownTerminals` terminals) and its parts' rows
  // behind them in the flat tables, each part's terminals owned by no symbol.
  static void PartedDevice(BlockDeviceEntry& d, int16_t ownTerminals, const std::vector<Part>& parts) {
    std::memset(&d.storedSymbols, 0, sizeof d.storedSymbols);
    Device(d, "K1", "Relé 24V"_cp, 3, {5});
    ApparatusRecord& r = d.stored;
    r.tableAStart = 1;
    r.tableBStart = ownTerminals;
    int32_t symbol = 1, terminal = 0;
    std::memset(&d.terminals, 0, sizeof d.terminals);
    for (int16_t k = 0; k < ownTerminals; ++k) d.terminals.point[terminal++].placement = 1;
    for (size_t k = 0; k < parts.size(); ++k) {
      const Part& p = parts[k];
      r.groupType[k] = p.number;
      std::snprintf(r.groupTypeText[k], sizeof r.groupTypeText[k], "%s", p.type);
      r.tableA[k] = static_cast<int16_t>(p.symbols.size());
      r.tableB[k] = p.terminals;
      for (int16_t number : p.symbols) d.storedSymbols.symbol[symbol++].symbolNumber = number;
      for (int16_t t = 0; t < p.terminals; ++t) d.terminals.point[terminal++].placement = 1;
    }
    r.symbolCount = static_cast<int16_t>(symbol);
    r.terminalCount = static_cast<int16_t>(terminal);
    d.record = d.stored;
    DeviceRedirectRowsBuild();
  }
  static std::vector<int16_t> SymbolNumbers(const BlockDeviceEntry& d) {
    std::vector<int16_t> numbers;
    for (int32_t k = 0; k < d.record.symbolCount; ++k) numbers.push_back(d.symbols.symbol[k].symbolNumber);
    return numbers;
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

// A device of three parts: each part finds the catalogue's type of its name, takes its
// number, name and counts, and its symbols go into the type's order behind the device's
// own, the raster points following them.
TEST_F(DeviceRedirectDialogTest, AMultiPartDeviceIsRefreshedPartByPart) {
  Type(12, "Segédérintkező"_cp, {7});
  Type(13, "Időzítő"_cp, {8, 9});
  Type(14, "Jelzőlámpa"_cp, {10});
  BlockDeviceTables& t = *BlockDevices();
  PartedDevice(t.devices[0], 0,
               {{"Segédérintkező"_cp, 40, {7}}, {"Időzítő"_cp, 41, {9, 8}}, {"Jelzőlámpa"_cp, 42, {10}}});
  t.devices[0].deviceId = 41;
  t.positionCount = 2;
  t.positions[0] = BlockSymbolPosition{2, 3, 41, 3, {}, 0};  // the symbol 9 as read
  t.positions[1] = BlockSymbolPosition{4, 3, 41, 5, {}, 0};  // the symbol 10 as read
  ASSERT_EQ(RefreshBlockDeviceTypes(), 0);
  const BlockDeviceEntry& d = t.devices[0];
  const ApparatusRecord& r = d.record;
  EXPECT_EQ(r.typeNumber, 3);
  EXPECT_EQ(r.tableAStart, 1);
  EXPECT_EQ(SymbolNumbers(d), (std::vector<int16_t>{5, 7, 8, 9, 10}));
  const int16_t types[3] = {12, 13, 14}, symbols[3] = {1, 2, 1};
  const char* names[3] = {"Segédérintkező"_cp, "Időzítő"_cp, "Jelzőlámpa"_cp};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(r.groupType[k], types[k]) << k;
    EXPECT_EQ(r.tableA[k], symbols[k]) << k;
    EXPECT_EQ(std::string(r.groupTypeText[k]), names[k]) << k;
  }
  EXPECT_EQ(r.groupType[3], 0);
  EXPECT_EQ(t.positions[0].index, 4) << "the symbol 9 moved behind the 8";
  EXPECT_EQ(t.positions[1].index, 5);
  EXPECT_EQ(d.stored.groupType[1], 41) << "the device as read stays";
}

// A part whose type would bring the device above 248 symbols or 510 terminals keeps its
// type and rows as read; the parts before and behind it are taken over.
TEST_F(DeviceRedirectDialogTest, APartPassingTheDevicesLimitsIsNotTakenOver) {
  Type(12, "Segédérintkező"_cp, {7});
  Type(14, "Jelzőlámpa"_cp, {10});
  Type(15, "Nagy"_cp, std::vector<int16_t>(248, 11));
  Type(16, "Kapocsblokk"_cp, {}, 510);
  struct Case {
    const char* what;
    Part big;
    int16_t bigSymbols, bigTerminals;
  };
  const Case cases[] = {
      {"symbols", {"Nagy"_cp, 43, {11}}, 1, 0},
      {"terminals", {"Kapocsblokk"_cp, 44, {}, 1}, 0, 1},
  };
  for (const Case& c : cases) {
    BlockDeviceTables& t = *BlockDevices();
    PartedDevice(t.devices[0], 1, {{"Segédérintkező"_cp, 40, {7}}, c.big, {"Jelzőlámpa"_cp, 42, {10}}});
    ASSERT_EQ(BlockDevicesRedirectApply(), 0) << c.what;
    const BlockDeviceEntry& d = t.devices[0];
    const ApparatusRecord& r = d.record;
    EXPECT_EQ(r.groupType[0], 12) << c.what;
    EXPECT_EQ(r.groupType[1], c.big.number) << c.what;
    EXPECT_EQ(r.tableA[1], c.bigSymbols) << c.what;
    EXPECT_EQ(r.tableB[1], c.bigTerminals) << c.what;
    EXPECT_EQ(r.groupType[2], 14) << c.what;
    std::vector<int16_t> numbers{5, 7};
    numbers.insert(numbers.end(), c.big.symbols.begin(), c.big.symbols.end());
    numbers.push_back(10);
    EXPECT_EQ(SymbolNumbers(d), numbers) << c.what;
    EXPECT_EQ(r.terminalCount, 1 + c.bigTerminals) << c.what;
  }
}

// The texts of the type and the construction a device takes: the type's name or "Típus
// nélkül", and the construction's text when a construction is found, else its own.
TEST_F(DeviceRedirectDialogTest, TheDeviceTakesTheTextsOfItsTypeAndConstruction) {
  CatalogueDataEntry& data = RedirectCache().datas[1];
  data.exists = 1;
  data.ownerType = 3;
  std::snprintf(data.name, sizeof data.name, "%s", "24V");
  struct Case {
    const char* type;
    int16_t symbol;
    const char* nominal;
    int16_t typeNumber, dataNumber;
    const char* typeText;
    const char* nominalText;
  };
  const Case cases[] = {
      {"Relé 24V"_cp, 5, "24V	?", 3, 2, "Relé 24V"_cp, "24V"},
      {"Relé 24V"_cp, 5, "12V", 3, 0, "Relé 24V"_cp, "12V"},
      {"Lámpa"_cp, 7, "230V", 0, 0, "Típus nélkül"_cp, "230V"},
  };
  for (const Case& c : cases) {
    BlockDeviceEntry& d = BlockDevices()->devices[0];
    Device(d, "K1", c.type, 3, {c.symbol});
    d.stored.secondNumber = 7;
    std::snprintf(d.stored.nominal, sizeof d.stored.nominal, "%s", c.nominal);
    DeviceRedirectRowsBuild();
    ASSERT_EQ(BlockDevicesRedirectApply(), 0);
    EXPECT_EQ(d.record.typeNumber, c.typeNumber) << c.nominal;
    EXPECT_EQ(d.record.secondNumber, c.dataNumber) << c.nominal;
    EXPECT_EQ(std::string(d.record.typeText), c.typeText) << c.nominal;
    EXPECT_EQ(std::string(d.record.nominal), c.nominalText) << c.nominal;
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
