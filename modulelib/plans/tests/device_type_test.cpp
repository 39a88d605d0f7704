// Removing a device's catalogue type: Cancel keeps it; Yes keeps rows and nominal data;
// No gives the rows their default texts but a placed symbol keeps its placement; either
// way the device has 248 symbol rows and 510 connection records and no type.
#include "plans/device_type.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

#include "cp1250.h"
#include "module_dialog_fixture.h"
#include "type_lists_fixture.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/record_text.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class DeviceTypeTest : public ModuleDialogTest {
 protected:
  void SetUp() override {
    ModuleDialogTest::SetUp();
    Device();
  }
  void Device() {
    DeviceEdit() = DeviceEditState{};
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    s.record.typeNumber = 5;
    s.record.symbolCount = 2;
    s.record.terminalCount = 2;
    RecordTextSet(s.record.typeText, "Relé"_cp);
    std::strcpy(s.record.nominal, "16A\t230V\t");
    RecordTextSet(s.record.nominalFieldName[0], "In");
    s.record.groupType[0] = 9;
    s.symbols.symbol[0].placed = 1;
    s.symbols.symbol[0].page = 3;
    RecordTextSet(s.symbols.symbol[0].terminalText[0].text, "A1");
    RecordTextSet(s.symbols.symbol[1].terminalText[0].text, "B1");
    RecordTextSet(s.terminals.point[0].number, "T1");
  }
};

TEST_F(DeviceTypeTest, RemovingTheTypeAsksAndKeepsWhatTheAnswerSays) {
  ApparatusStore& s = Apparatus();
  AutomationAnswerMessageBox("Megmaradjanak", IDCANCEL);
  EXPECT_EQ(RemoveDeviceType(owner_), 1);
  EXPECT_EQ(+s.record.typeNumber, 5);

  AutomationAnswerMessageBox("Megmaradjanak", IDNO);
  EXPECT_EQ(RemoveDeviceType(owner_), 0);
  EXPECT_EQ(+s.record.typeNumber, -1);
  EXPECT_EQ(+s.record.symbolCount, kApparatusSymbols);
  EXPECT_EQ(+s.record.terminalCount, kApparatusTerminals);
  EXPECT_STREQ(s.record.typeText, "Típus nélkül"_cp);
  EXPECT_EQ(+s.record.nominal[0], 0) << "No drops the nominal data";
  EXPECT_EQ(+s.record.groupType[0], 0) << "the appended types go";
  EXPECT_EQ(+s.symbols.symbol[0].placed, 1) << "the placed symbol keeps its placement";
  EXPECT_EQ(+s.symbols.symbol[0].page, 3);
  EXPECT_STREQ(s.symbols.symbol[0].terminalText[0].text, "10") << "with the default texts";
  EXPECT_STREQ(s.symbols.symbol[1].terminalText[0].text, "20");
  EXPECT_STREQ(s.terminals.point[0].number, "1");
  EXPECT_EQ(+DeviceEdit().typeNumber, -1);
}

TEST_F(DeviceTypeTest, YesKeepsTheRowsAndTheNominalData) {
  ApparatusStore& s = Apparatus();
  AutomationAnswerMessageBox("Megmaradjanak", IDYES);
  EXPECT_EQ(RemoveDeviceType(owner_), 0);
  EXPECT_EQ(std::string(s.record.nominal), "16A\t230V\t");
  EXPECT_STREQ(s.record.nominalFieldName[0], "In");
  EXPECT_STREQ(s.symbols.symbol[1].terminalText[0].text, "B1");
  EXPECT_STREQ(s.terminals.point[0].number, "T1");
  EXPECT_STREQ(s.symbols.symbol[2].terminalText[0].text, "30") << "rows behind the old count take the defaults";
}

TEST_F(DeviceTypeTest, TheTypeButtonOffersTheChangeOrTheAppend) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, owner_, nullptr, nullptr, nullptr);
  HWND button = CreateWindowExA(0, "Button", "", WS_CHILD, 0, 0, 10, 10, dialog, reinterpret_cast<HMENU>(1690),
                                nullptr, nullptr);
  char caption[32] = {};
  DeviceEdit().device = -1000;
  EXPECT_EQ(UpdateTypeButtonCaption(dialog), 1);
  DeviceEdit().device = 4;
  EXPECT_EQ(UpdateTypeButtonCaption(dialog), 0) << "a symbol is placed";
  GetWindowTextA(button, caption, sizeof caption);
  EXPECT_STREQ(caption, "Hozzáfűz....."_cp);
  Apparatus().symbols.symbol[0].placed = 0;
  EXPECT_EQ(UpdateTypeButtonCaption(dialog), 1);
  Apparatus().record.typeNumber = -1;
  EXPECT_EQ(UpdateTypeButtonCaption(dialog), 1);
  GetWindowTextA(button, caption, sizeof caption);
  EXPECT_STREQ(caption, "-");
  EXPECT_FALSE(IsWindowEnabled(button));
  DestroyWindow(dialog);
}

// A placed device of type 5 (symbols 100 placed, 200 placed on page 7, 300; terminal T1
// attached, T2 free) whose type is changed to one read into the catalogue lists.
class DeviceTypeChangeTest : public DeviceTypeTest {
 protected:
  void SetUp() override {
    DeviceTypeTest::SetUp();
    PlacedDevice();
  }
  void PlacedDevice() {
    Device();
    ApparatusStore& s = Apparatus();
    s.record.groupType[0] = 0;
    s.record.symbolCount = 3;
    const int16_t numbers[3] = {100, 200, 300};
    for (int i = 0; i < 3; ++i) s.symbols.symbol[i].symbolNumber = numbers[i];
    s.symbols.symbol[1].placed = 1;
    s.symbols.symbol[1].page = 7;
    RecordTextSet(s.terminals.point[1].number, "T2");
    s.terminals.point[0].placement = 1;
    s.terminals.point[0].x = 5;
    s.terminals.point[0].y = 6;
    choice_.type = 9;
    RecordTextSet(choice_.typeName, "Kontaktor");
  }
  void NewLists(std::initializer_list<int16_t> symbols, std::initializer_list<const char*> terminals) {
    CatalogueTypeLists(symbols, terminals);
  }
  // A first appended type with `rows` symbol rows behind the three base rows.
  static void AppendedRows(int rows) {
    ApparatusRecord& r = Apparatus().record;
    r.groupType[0] = 4;
    r.tableAStart = 3;
    r.tableBStart = 2;
    r.tableA[0] = static_cast<int16_t>(rows);
  }
  DeviceTypeChoice choice_;
};

TEST_F(DeviceTypeChangeTest, PlacedSymbolsAndAttachmentsMoveToTheirPlacesInTheNewType) {
  NewLists({200, 100, 200}, {"T2", "T1", "T3"});
  ASSERT_EQ(ReplaceDeviceTypeWith(owner_, choice_), 0);
  const ApparatusStore& s = Apparatus();
  EXPECT_EQ(+s.record.typeNumber, 9);
  EXPECT_STREQ(s.record.typeText, "Kontaktor");
  EXPECT_EQ(+s.record.symbolCount, 3);
  EXPECT_EQ(+s.record.terminalCount, 3);
  EXPECT_EQ(+s.symbols.symbol[0].symbolNumber, 200);
  EXPECT_EQ(+s.symbols.symbol[0].placed, 1) << "the placed 200 took the first row of its symbol";
  EXPECT_EQ(+s.symbols.symbol[0].page, 7);
  EXPECT_EQ(+s.symbols.symbol[1].symbolNumber, 100);
  EXPECT_EQ(+s.symbols.symbol[1].placed, 1);
  EXPECT_EQ(+s.symbols.symbol[1].page, 3);
  EXPECT_EQ(+s.symbols.symbol[2].placed, 0) << "a row no placed symbol moved to is not placed twice";
  EXPECT_STREQ(s.terminals.point[1].number, "T1");
  EXPECT_EQ(+s.terminals.point[1].placement, 1) << "the attachment follows its terminal name";
  EXPECT_EQ(+s.terminals.point[1].x, 5);
  EXPECT_EQ(+s.terminals.point[0].placement, 0);
  EXPECT_EQ(DeviceEdit().typeNumber, 9);
  EXPECT_TRUE(DeviceEdit().symbolsChanged && DeviceEdit().terminalsChanged);
}

TEST_F(DeviceTypeChangeTest, AnAttachmentWhoseTerminalIsGoneTakesAFreeRecord) {
  NewLists({100, 200}, {"X1", "X2"});
  ASSERT_EQ(ReplaceDeviceTypeWith(owner_, choice_), 0);
  const ApparatusStore& s = Apparatus();
  EXPECT_STREQ(s.terminals.point[0].number, "X1");
  EXPECT_EQ(+s.terminals.point[0].placement, 1);
  EXPECT_EQ(+s.terminals.point[0].y, 6);
  EXPECT_EQ(+s.terminals.point[1].placement, 0);
}

TEST_F(DeviceTypeChangeTest, ATypeThatCannotTakeThePlacedPartsLeavesTheDeviceAsItWas) {
  struct Case {
    const char* what;
    std::initializer_list<int16_t> symbols;
    std::initializer_list<const char*> terminals;
    int appended;
    int refusal;
  };
  const Case cases[] = {
      {"a placed symbol has no row", {200, 300}, {"T1"}, 0, 124},
      {"the attached record has no terminal", {100, 200}, {}, 0, 125},
      {"the appended types would pass 248 symbols", {100, 200, 300}, {"T1"}, 246, 290},
  };
  for (const Case& c : cases) {
    PlacedDevice();
    if (c.appended) AppendedRows(c.appended);
    NewLists(c.symbols, c.terminals);
    const auto before = std::make_unique<ApparatusStore>(Apparatus());
    EXPECT_EQ(ReplaceDeviceTypeWith(nullptr, choice_), c.refusal) << c.what;
    EXPECT_EQ(std::memcmp(&before->record, &Apparatus().record, sizeof before->record), 0) << c.what;
    EXPECT_EQ(std::memcmp(&before->symbols, &Apparatus().symbols, sizeof before->symbols), 0) << c.what;
    EXPECT_EQ(DeviceEdit().symbolsChanged, 0) << c.what;
  }
}

TEST_F(DeviceTypeChangeTest, AppendedTypesFollowTheNewBaseType) {
  ApparatusStore& s = Apparatus();
  s.record.groupType[0] = 4;
  s.record.tableAStart = 3;
  s.record.tableBStart = 2;
  s.record.tableA[0] = 1;
  s.record.tableB[0] = 1;
  s.record.symbolCount = 4;
  s.record.terminalCount = 3;
  s.symbols.symbol[3].symbolNumber = 700;
  RecordTextSet(s.terminals.point[2].number, "A7");
  NewLists({100, 200}, {"T1"});
  ASSERT_EQ(ReplaceDeviceTypeWith(nullptr, choice_), 0);
  EXPECT_EQ(+s.record.tableAStart, 2);
  EXPECT_EQ(+s.record.tableBStart, 1);
  EXPECT_EQ(+s.record.symbolCount, 3);
  EXPECT_EQ(+s.record.terminalCount, 2);
  EXPECT_EQ(+s.symbols.symbol[2].symbolNumber, 700);
  EXPECT_STREQ(s.terminals.point[1].number, "A7");
  EXPECT_EQ(+s.symbols.symbol[3].symbolNumber, 0);
}

}  // namespace

namespace {

// Each refusal of a type the device cannot take tells the user why in its own words.
TEST_F(DeviceTypeChangeTest, EachRefusalTellsWhy) {
  struct Case {
    std::initializer_list<int16_t> symbols;
    std::initializer_list<const char*> terminals;
    int appended;
    const char* words;
  };
  const Case cases[] = {
      {{200, 300}, {"T1"}, 0, "lehelyezett szimbóluma nem szerepel az új típusban"},
      {{100, 200}, {}, 0, "kevesebb kapcsa van"},
      {{100, 200, 300}, {"T1"}, 246, "248 szimbólumot vagy az 510 kapcsot"},
  };
  for (const Case& c : cases) {
    AutomationReset();
    PlacedDevice();
    if (c.appended) AppendedRows(c.appended);
    NewLists(c.symbols, c.terminals);
    EXPECT_NE(ReplaceDeviceTypeWith(owner_, choice_), 0);
    EXPECT_TRUE(MessageShown(c.words)) << c.words;
  }
  AutomationReset();
  DeviceEdit().device = 3;
  EXPECT_EQ(AssignDeviceTypeFromCatalogue(owner_, 0, 1), 0);
  EXPECT_TRUE(MessageShown("már el van helyezve a rajzlapokon"));
  char text[256] = {};
  EXPECT_GT(LoadStringA(ModuleResourceInstance(), 105, text, sizeof text), 0) << "the symbol outside the type";
}

}  // namespace
