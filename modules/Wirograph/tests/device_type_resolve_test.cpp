// The type a pasted block's device takes from the catalogue: by its own number and name
// first, then by name, by a part of the name and by fit alone; its data entry by number
// or texts; and the user's redirection when it fits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "blocks/block_devices.h"
#include "blocks/device_type_resolve.h"
#include "blocks/redirect_catalogue.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"

using namespace modulekit;

using namespace circuit;

namespace {

class DeviceTypeResolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RedirectCache() = RedirectCatalogue{};
    RedirectCache().types.resize(kCatalogueTypeSlots);
    RedirectCache().datas.resize(20);
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
  }
  void TearDown() override { RedirectCache() = RedirectCatalogue{}; }

  // Catalogue type n with its symbol numbers and terminal count.
  static void Type(int n, const char* name, std::vector<int16_t> symbols, int terminals) {
    RedirectCatalogue& c = RedirectCache();
    CatalogueTypeEntry& t = c.types[static_cast<size_t>(n - 1)];
    t.exists = 1;
    std::strncpy(t.name, name, sizeof t.name - 1);
    t.firstSymbol = static_cast<int32_t>(c.typeSymbols.size());
    t.symbolCount = static_cast<int16_t>(symbols.size());
    for (int16_t s : symbols) {
      DeviceTypeSymbolEntry e{};
      e.value = s;
      std::snprintf(e.name, sizeof e.name, "S%i", s);
      c.typeSymbols.push_back(e);
    }
    t.firstTerminal = static_cast<int32_t>(c.typeTerminals.size());
    t.terminalCount = static_cast<int16_t>(terminals);
    for (int k = 0; k < terminals; ++k) {
      TypeTerminalEntry e;
      std::snprintf(reinterpret_cast<char*>(e.bytes), 9, "%s%i", name, k + 1);
      c.typeTerminals.push_back(e);
    }
  }
  static void Data(int n, int owner, const char* texts) {
    CatalogueDataEntry& d = RedirectCache().datas[static_cast<size_t>(n - 1)];
    d.exists = 1;
    d.ownerType = owner;
    std::strncpy(d.name, texts, sizeof d.name - 1);
  }
  // The current device: symbols with these numbers, `terminals` terminals in use.
  static void Device(std::vector<int16_t> symbols, int terminals) {
    ApparatusStore& s = Apparatus();
    s.record.symbolCount = static_cast<int16_t>(symbols.size());
    s.record.terminalCount = static_cast<int16_t>(terminals);
    for (size_t i = 0; i < symbols.size(); ++i) s.symbols.symbol[i].symbolNumber = symbols[i];
    for (int k = 0; k < terminals; ++k) s.terminals.point[k].placement = 1;
  }
  static DeviceRedirectRow& Row() {
    RedirectCache().rows.assign(1, DeviceRedirectRow{});
    return RedirectCache().rows[0];
  }
  struct Result {
    int32_t type, data;
  };
  static Result Resolve(int32_t type, int32_t data, const char* name, const char* texts = "") {
    EXPECT_EQ(DeviceTypeResolve(0, -1, &type, &data, name, texts), 0);
    return {type, data};
  }
};

TEST_F(DeviceTypeResolveTest, AutomaticTypeFollowsItsPrecedence) {
  Type(1, "Relay", {5, 6}, 2);
  Type(2, "Relay", {7}, 2);
  Type(3, "Relay big", {6, 5, 9}, 4);
  Type(4, "Other", {5, 6}, 3);
  Type(5, "Contactor", {5}, 1);
  struct Case {
    const char* what;
    std::vector<int16_t> symbols;
    int terminals;
    int32_t type;
    const char* name;
    int32_t expected;
    uint8_t flags;
  };
  const Case cases[] = {
      {"its own number and name", {5, 6}, 2, 1, "Relay", 1, 0x68},
      {"a stored type named otherwise is never used", {5, 6}, 2, 4, "Relay", 1, 0x28},
      {"a name that contains the stored one", {5, 6}, 3, 1, "Relay", 3, 0x18},
      {"an empty name is in every name", {5, 6}, 2, 2, "", 1, 0x18},
      {"fit alone", {5, 6}, 3, 7, "Lamp", 3, 0x08},
      {"three terminals do not fit a type of two", {6}, 3, 1, "Relay", 3, 0x18},
      {"no type fits", {99}, 0, 1, "Relay", -1, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Type(1, "Relay", {5, 6}, 2);
    Type(2, "Relay", {7}, 2);
    Type(3, "Relay big", {6, 5, 9}, 4);
    Type(4, "Other", {5, 6}, 3);
    Type(5, "Contactor", {5}, 1);
    Device(c.symbols, c.terminals);
    DeviceRedirectRow& row = Row();
    const Result r = Resolve(c.type, 0, c.name);
    EXPECT_EQ(r.type, c.expected) << c.what;
    EXPECT_EQ(row.automaticFlags, c.flags) << c.what;
    EXPECT_EQ(row.automaticState, c.expected > 0 ? 3 : 0) << c.what;
  }
}

TEST_F(DeviceTypeResolveTest, FittingTypeRebuildsSymbolsAndTerminalsInItsOrder) {
  Type(3, "Relay big", {6, 5, 9}, 4);
  Device({5, 6}, 2);
  Apparatus().symbols.symbol[0].placed = 2;
  Resolve(3, 0, "Relay big");
  const ApparatusStore& s = Apparatus();
  EXPECT_EQ(s.record.symbolCount, 3);
  EXPECT_EQ(s.record.terminalCount, 4);
  EXPECT_EQ(s.symbols.symbol[0].symbolNumber, 6);
  EXPECT_EQ(s.symbols.symbol[1].symbolNumber, 5);
  EXPECT_EQ(s.symbols.symbol[1].placed, 2) << "the placed symbol moves with its entry";
  EXPECT_EQ(s.symbols.symbol[2].symbolNumber, 9);
  EXPECT_EQ(std::string(s.terminals.point[1].number), "Relay bi");
  EXPECT_EQ(s.terminals.point[1].placement, 1) << "in-use marks stay";
}

TEST_F(DeviceTypeResolveTest, DataEntryByNumberTextsOrFirstOfTheType) {
  Type(1, "Relay", {5}, 0);
  Data(1, 1, "24V\tAC\t?");
  Data(2, 1, "230V\tAC");
  Data(3, 2, "24V\tAC");
  Data(4, 0, "");  // an empty slot counts as a slot of no type
  RedirectCache().datas[3].exists = 0;
  struct Case {
    const char* what;
    int32_t type, data;
    const char* texts;
    int32_t expected;
    uint8_t flags;
  };
  const Case cases[] = {
      {"the stored number with its texts", 1, 1, "24V\tAC", 1, 0x68 | 6},
      {"texts found under another number", 1, 3, "230V\tAC", 2, 0x68 | 2},
      {"no entry with the texts", 1, 2, "400V", -1, 0x68},
      {"an empty slot survives with empty texts", 1, 4, "", 4, 0x68 | 6},
      {"a stored type without data", 1, 0, "", -1, 0x68},
      {"no stored type takes the type's first data", 0, 0, "", 1, 0x08},
  };
  for (const Case& c : cases) {
    Device({5}, 0);
    DeviceRedirectRow& row = Row();
    const Result r = Resolve(c.type, c.data, "Relay", c.texts);
    EXPECT_EQ(r.data, c.expected) << c.what;
    EXPECT_EQ(row.automaticFlags, c.flags) << c.what;
  }
}

TEST_F(DeviceTypeResolveTest, ManualRedirectionWhenItFits) {
  Type(1, "Relay", {5}, 1);
  Type(2, "Relay second", {5}, 2);
  Type(3, "Lamp", {8}, 0);
  Data(5, 2, "12V");
  Data(1, 1, "24V");
  struct Case {
    const char* what;
    int16_t manual, manualData;
    uint8_t manualFlags;
    int32_t type, data;
    uint8_t state, flags, automaticState;
  };
  const Case cases[] = {
      {"a fitting manual type and data", 2, 5, 0, 2, 5, 3, 0x08 | 0x10 | 4, 1},
      {"the manual type equal to the automatic result", 1, 0, 0, 1, -1, 3, 0x48 | 0x20, 3},
      {"a manual type that does not fit", 3, 0, 0, 1, -1, 5, 0, 3},
      {"switched off", 2, 0, 1, 1, -1, 1, 1, 3},
      {"a manual data of another type", 2, 1, 0, 2, -1, 3, 0x18, 3},
  };
  for (const Case& c : cases) {
    Device({5}, 1);
    DeviceRedirectRow& row = Row();
    row.manualType = c.manual;
    row.manualData = c.manualData;
    row.manualFlags = c.manualFlags;
    const Result r = Resolve(1, 0, "Relay");
    EXPECT_EQ(r.type, c.type) << c.what;
    EXPECT_EQ(r.data, c.data) << c.what;
    EXPECT_EQ(row.manualState, c.state) << c.what;
    EXPECT_EQ(row.manualFlags, c.flags) << c.what;
    EXPECT_EQ(row.automaticState, c.automaticState) << c.what;
  }
}

TEST_F(DeviceTypeResolveTest, CatalogueLookupsStayInsideTheTables) {
  Type(1, "Relay", {5}, 1);
  Data(1, 1, "24V");
  char text[64] = "kept";
  CatalogueTypeName(9000, text, sizeof text);
  CatalogueDataText(0, text, sizeof text);
  EXPECT_STREQ(text, "kept");
  CatalogueTypeName(1, text, sizeof text);
  EXPECT_STREQ(text, "Relay");
  int32_t data = 21;
  TypeDataCheck(1, &data);
  EXPECT_EQ(data, -1);
  TypeSymbolsFetch(8191);
  EXPECT_EQ(CatalogueRecords().symbols.count, 0);
  TypeSymbolsFetch(1);
  EXPECT_EQ(CatalogueRecords().symbols.count, 1);
  EXPECT_EQ(CatalogueRecords().symbols.entry[0].value, 5);
}

TEST_F(DeviceTypeResolveTest, RowsOfTheBlockDevicesOfferEarlierRedirections) {
  ASSERT_EQ(AllocBlockDeviceTables(), 0);
  BlockDevices()->deviceCount = 2;
  ApparatusRecord& first = BlockDevices()->devices[0].stored;
  std::snprintf(first.letterCode, sizeof first.letterCode, "%s", "K");
  first.typeNumber = 12;
  first.secondNumber = 3;
  first.groupType[0] = 9000;  // beyond the type table
  first.groupType[1] = 12;
  first.groupManufacturer[1][0] = 'M';
  ApparatusRecord& second = BlockDevices()->devices[1].stored;
  second.typeNumber = 0;
  RedirectCache().types[11].redirect = 40;
  RedirectCache().datas[2].redirect = 7;
  DeviceRedirectRowsBuild();
  const auto& rows = RedirectCache().rows;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].part, -1);
  EXPECT_STREQ(rows[0].letterCode, "K");
  EXPECT_EQ(rows[0].manualType, 40);
  EXPECT_EQ(rows[0].manualData, 7);
  EXPECT_EQ(rows[1].part, 0);
  EXPECT_EQ(rows[1].manualType, 0);
  EXPECT_EQ(rows[2].part, 1);
  EXPECT_EQ(rows[2].automaticState, kTypeQualified);
  EXPECT_EQ(rows[2].manualType, 0) << "a manufacturer's type is never redirected";
  EXPECT_EQ(rows[3].device, 1);
  EXPECT_EQ(rows[3].manualType, 0);
  FreeBlockDeviceTables();
}

}  // namespace
