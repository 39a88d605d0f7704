// The appended types of a device: the flat arrays split into the types' backups and
// joined again in slot order, insert and remove keeping the others' order and rows, the
// limits, the refusals for placed parts, part signs, and the dialog's Cancel and OK.
#include "plans/device_appended_types.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "cp1250.h"
#include "module_dialog_fixture.h"
#include "type_lists_fixture.h"
#include "plans/device_signs.h"
#include "plans/device_type.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/record_text.h"
#include "temp_drive.h"

using namespace modulekit;
using namespace modulelib;

namespace {

// A device whose base type has symbols 100, 101 and terminal B1, with type 7 "Segéd"
// (symbols 200, 201, terminal A1) and type 8 "Jelző" (symbol 300, terminals H1, H2).
class AppendedTypesTest : public ModuleDialogTest {
 protected:
  void SetUp() override {
    ModuleDialogTest::SetUp();
    Device();
  }
  static void Device() {
    DeviceEdit() = DeviceEditState{};
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    s.terminalSeparator = ':';
    ApparatusRecord& r = s.record;
    r.typeNumber = 5;
    r.tableAStart = 2;
    r.tableBStart = 1;
    Slot(0, 7, "Segéd", 2, 1);
    Slot(1, 8, "Jelző", 1, 2);
    r.symbolCount = 5;
    r.terminalCount = 4;
    const int16_t symbols[5] = {100, 101, 200, 201, 300};
    for (int i = 0; i < 5; ++i) s.symbols.symbol[i].symbolNumber = symbols[i];
    const char* terminals[4] = {"B1", "A1", "H1", "H2"};
    for (int i = 0; i < 4; ++i) RecordTextSet(s.terminals.point[i].number, terminals[i]);
    AppendedTypes().current = 0;
  }
  void TearDown() override {
    FreeDevicePartsBackup();
    ModuleDialogTest::TearDown();
  }
  static void Slot(int slot, int16_t type, const char* name, int16_t symbols, int16_t terminals) {
    ApparatusRecord& r = Apparatus().record;
    r.groupType[slot] = type;
    r.tableA[slot] = symbols;
    r.tableB[slot] = terminals;
    RecordTextSet(r.groupTypeText[slot], cp1250::FromUtf8(name).c_str());
  }
  static DeviceTypeChoice Choice(int type, const char* name) {
    DeviceTypeChoice choice;
    choice.type = type;
    RecordTextSet(choice.typeName, name);
    return choice;
  }
  static std::string Symbols() {
    const ApparatusStore& s = Apparatus();
    std::string out;
    for (int i = 0; i < s.record.symbolCount; ++i) out += std::to_string(+s.symbols.symbol[i].symbolNumber) + " ";
    return out;
  }
  static std::string Terminals() {
    const ApparatusStore& s = Apparatus();
    std::string out;
    for (int i = 0; i < s.record.terminalCount; ++i) out += std::string(s.terminals.point[i].number) + " ";
    return out;
  }
  static std::string Column(int slot, int column) {
    std::string texts[9];
    AppendedTypeRowTexts(slot, texts);
    return texts[column];
  }
  TempDrive drive_;
};

TEST_F(AppendedTypesTest, AnInsertedTypeTakesTheCurrentSlotAndRemovingItKeepsTheOthersInOrder) {
  ASSERT_EQ(SaveDevicePartsBackup(), 0);
  AppendedTypes().current = 1;
  CatalogueTypeLists({700}, {"C1"});
  ASSERT_EQ(AppendedTypeAdd(nullptr, Choice(9, "Kiegészítő"), 1), 0);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(AppendedTypeCount(r), 3);
  EXPECT_EQ(+r.groupType[0], 7);
  EXPECT_EQ(+r.groupType[1], 9) << "the new type took the current slot";
  EXPECT_EQ(+r.groupType[2], 8) << "the current type moved one slot down";
  EXPECT_EQ(Symbols(), "100 101 200 201 700 300 ");
  EXPECT_EQ(Terminals(), "B1 A1 C1 H1 H2 ");
  // The ranges count from the base rows on, behind every earlier type.
  EXPECT_EQ(Column(0, 7), " 2 (3-4)");
  EXPECT_EQ(Column(1, 7), " 1 (5-5)");
  EXPECT_EQ(Column(2, 8), "  2 (4-5)");
  EXPECT_EQ(Column(1, 0), "[2]") << "a type without part sign shows its slot";
  EXPECT_TRUE(DeviceEdit().marksToRefresh);

  ASSERT_EQ(AppendedTypeRemove(nullptr), 0);
  EXPECT_EQ(AppendedTypeCount(r), 2);
  EXPECT_EQ(+r.groupType[1], 8);
  EXPECT_EQ(+r.groupType[2], 0);
  EXPECT_EQ(Symbols(), "100 101 200 201 300 ");
  EXPECT_EQ(Terminals(), "B1 A1 H1 H2 ");
  EXPECT_EQ(+Apparatus().symbols.symbol[5].symbolNumber, 0) << "no row of the removed type stays behind the count";

  AppendedTypes().current = 1;
  MoveAppendedTypeSlots(0);
  EXPECT_EQ(+r.groupType[0], 8);
  EXPECT_EQ(Symbols(), "100 101 300 200 201 ");
  EXPECT_EQ(Terminals(), "B1 H1 H2 A1 ");
}

// The second type changed for one whose rows hold its placed symbol elsewhere: the
// placed row and the attached terminal go with it; a type without that symbol is refused.
TEST_F(AppendedTypesTest, AChangedTypeTakesItsPlacedPartsAlongOrIsRefused) {
  ApparatusStore& s = Apparatus();
  s.symbols.symbol[4].placed = 1;
  s.symbols.symbol[4].page = 9;
  s.terminals.point[3].placement = 2;
  ASSERT_EQ(SaveDevicePartsBackup(), 0);
  AppendedTypes().current = 1;
  CatalogueTypeLists({400}, {"H2", "H3"});
  const auto before = std::make_unique<ApparatusStore>(s);
  DeviceEdit().symbolRow = 4;
  EXPECT_EQ(AppendedTypeReplace(owner_, Choice(10, "Másik")), 124);
  EXPECT_EQ(std::memcmp(&before->record, &s.record, sizeof s.record), 0);
  EXPECT_EQ(std::memcmp(&before->symbols, &s.symbols, sizeof s.symbols), 0);
  EXPECT_EQ(DeviceEdit().symbolRow, 4);

  CatalogueTypeLists({400, 300}, {"H2", "H3"});
  ASSERT_EQ(AppendedTypeReplace(owner_, Choice(10, "Másik")), 0);
  EXPECT_EQ(+s.record.groupType[1], 10);
  EXPECT_EQ(Symbols(), "100 101 200 201 400 300 ");
  EXPECT_EQ(+s.symbols.symbol[5].placed, 1) << "the placed 300 took its row in the new type";
  EXPECT_EQ(+s.symbols.symbol[5].page, 9);
  EXPECT_EQ(+s.symbols.symbol[4].placed, 0);
  EXPECT_EQ(DeviceEdit().symbolRow, 5) << "the current row went with its part";
  EXPECT_EQ(Terminals(), "B1 A1 H2 H3 ");
  EXPECT_EQ(+s.terminals.point[2].placement, 2) << "the attachment follows its terminal name";
  EXPECT_EQ(+s.terminals.point[3].placement, 0);
}

// The current row in a later type keeps its part when the changed type grows.
TEST_F(AppendedTypesTest, TheCurrentRowOfALaterTypeMovesWithTheChangedTypesRows) {
  ASSERT_EQ(SaveDevicePartsBackup(), 0);
  AppendedTypes().current = 0;
  DeviceEdit().symbolRow = 4;
  CatalogueTypeLists({200, 201, 202}, {"A1"});
  ASSERT_EQ(AppendedTypeReplace(owner_, Choice(11, "Nagyobb")), 0);
  EXPECT_EQ(Symbols(), "100 101 200 201 202 300 ");
  EXPECT_EQ(DeviceEdit().symbolRow, 5);
}

// A changed type that offers both representations: the device's type flags keep its
// symbol parts (bit 2) or its box terminals (bit 4), and with neither bit named, neither.
TEST_F(AppendedTypesTest, TheTypeFlagsChooseWhichPartsOfABothWaysTypeAChangedTypeKeeps) {
  struct Case {
    uint8_t flags;
    const char* symbols;
    const char* terminals;
  };
  for (const Case& c : {Case{3, "100 101 200 201 400 ", "B1 A1 "}, Case{5, "100 101 200 201 ", "B1 A1 H3 "},
                        Case{1, "100 101 200 201 ", "B1 A1 "}}) {
    Device();
    Apparatus().record.kindBits = c.flags;
    ASSERT_EQ(SaveDevicePartsBackup(), 0);
    AppendedTypes().current = 1;
    CatalogueTypeLists({400}, {"H3"});
    DeviceTypeChoice choice = Choice(10, "Másik");
    choice.bothOffered = 1;
    ASSERT_EQ(AppendedTypeReplace(owner_, choice), 0) << +c.flags;
    EXPECT_EQ(Symbols(), c.symbols) << "type flags " << +c.flags;
    EXPECT_EQ(Terminals(), c.terminals) << "type flags " << +c.flags;
    FreeDevicePartsBackup();
  }
}

TEST_F(AppendedTypesTest, TheLimitsOfTypesAndRowsRefuseANewType) {
  ASSERT_EQ(SaveDevicePartsBackup(), 0);
  CatalogueTypeLists({700, 701}, {"C1"});
  Apparatus().record.tableAStart = 245;  // 245 + 3 of the types + 2 new pass 248
  const auto before = std::make_unique<ApparatusStore>(Apparatus());
  EXPECT_EQ(AppendedTypeAdd(owner_, Choice(9, "Nagy"), 0), 290);
  EXPECT_TRUE(MessageShown("248 szimbólumot vagy az 510 kapcsot"));
  EXPECT_EQ(std::memcmp(&before->record, &Apparatus().record, sizeof before->record), 0);

  for (int slot = 0; slot < kApparatusGroups; ++slot) Slot(slot, 3, "T", 0, 0);
  Apparatus().record.tableAStart = 0;
  for (int insert : {0, 1}) EXPECT_EQ(AppendedTypeAdd(nullptr, Choice(9, "Egy"), insert), -1) << insert;
}

TEST_F(AppendedTypesTest, ATypeWithAPlacedSymbolOrAnAttachedTerminalStays) {
  struct Case {
    int symbolPlaced;
    int terminalAttached;
    int refusal;
    const char* names;
  };
  const Case cases[] = {
      {1, 0, 137, "'Q:Relé' [2.]"},
      {0, 1, 138, "'Q:A1' Sorkapocs [1.]"},
  };
  for (const Case& c : cases) {
    AutomationReset();
    Device();
    ApparatusStore& s = Apparatus();
    RecordTextSet(s.record.groupName[0], "Q");
    RecordTextSet(s.symbols.symbol[3].terminalList, "Relé"_cp);
    RecordTextSet(s.terminals.point[1].label, "Sorkapocs");
    s.symbols.symbol[3].placed = static_cast<int16_t>(c.symbolPlaced);
    s.terminals.point[1].placement = static_cast<int16_t>(c.terminalAttached);
    ASSERT_EQ(SaveDevicePartsBackup(), 0);
    EXPECT_EQ(AppendedTypeRemove(owner_), c.refusal);
    EXPECT_TRUE(MessageShown(c.names)) << c.names;
    EXPECT_EQ(AppendedTypeCount(s.record), 2);
  }
}

TEST_F(AppendedTypesTest, OnlyANonEmptyPartSignMustBeOwn) {
  ApparatusRecord& r = Apparatus().record;
  RecordTextSet(r.groupName[0], "Q");
  struct Case {
    const char* sign;
    int slot;
    int inUse;
  };
  const Case cases[] = {{"", 1, 0}, {"Q", 1, 1}, {"Q", 0, 0}, {"R", 1, 0}};
  for (const Case& c : cases) EXPECT_EQ(PartSignInUse(c.sign, c.slot), c.inUse) << c.sign << " " << c.slot;
}

int SignTakenThenOwn(HWND box, const char*, void*) {
  AutomationSetText(box, 1511, "Q");
  AutomationClick(box, IDOK);  // taken: the question's OK keeps the box open
  AutomationSetText(box, 1511, "R2");
  AutomationClick(box, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(AppendedTypesTest, APartSignTakenByAnotherTypeIsAskedForAgain) {
  RecordTextSet(Apparatus().record.groupName[0], "Q");
  AppendedTypes().current = 1;
  AutomationAnswerDialog("ConnectDeviceSignSetBox", SignTakenThenOwn, nullptr);
  EXPECT_EQ(EditPartSignBox(nullptr), 1);
  EXPECT_TRUE(MessageShown("„Q” részjelet"));
  EXPECT_STREQ(Apparatus().record.groupName[1], "R2");
  EXPECT_STREQ(Apparatus().record.groupName[0], "Q");
  EXPECT_EQ(PartTerminalLabel(1, Apparatus().terminals.point[2]), "R2:H1");
  EXPECT_TRUE(DeviceEdit().marksToRefresh);
}

// The dialog: with changes made, Cancel gives the device back as it was; OK keeps them.
int AppendTwiceAndMove(HWND dialog, const char*, void* context) {
  CatalogueRecords().symbols.count = 0;
  int16_t none = 0;
  std::memcpy(DeviceTypeTerminalList(), &none, sizeof none);
  DeviceTypeChoice choice;
  choice.type = 11;
  AppendedTypeAdd(nullptr, choice, 0);
  choice.type = 12;
  AppendedTypeAdd(nullptr, choice, 1);
  AppendedTypes().current = 1;
  MoveAppendedTypeSlots(0);
  if (*static_cast<int*>(context)) AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(AppendedTypesTest, CancelPutsTheDeviceBackByteForByteAndOkKeepsTheTypes) {
  ApparatusStore& s = Apparatus();
  const auto before = std::make_unique<ApparatusStore>(s);
  int ok = 0;
  AutomationAnswerDialog("KeszulekHozzafuzBox", AppendTwiceAndMove, &ok);
  EXPECT_EQ(AppendTypesBox(owner_), 0);
  EXPECT_EQ(std::memcmp(&before->record, &s.record, sizeof s.record), 0);
  EXPECT_EQ(std::memcmp(&before->symbols, &s.symbols, sizeof s.symbols), 0);
  EXPECT_EQ(std::memcmp(&before->terminals, &s.terminals, sizeof s.terminals), 0);
  EXPECT_FALSE(DeviceEdit().recordChanged);
  EXPECT_FALSE(AppendedTypes().symbols) << "the backups are freed";

  // A device without appended types: its base counts too stay as they were.
  const auto plain = std::make_unique<ApparatusStore>(s);
  for (int slot : {0, 1}) s.record.groupType[slot] = 0;
  s.record.tableAStart = s.record.tableBStart = 0;
  const ApparatusRecord without = s.record;
  EXPECT_EQ(AppendTypesBox(owner_), 0);
  EXPECT_EQ(std::memcmp(&without, &s.record, sizeof without), 0);
  s = *plain;

  ok = 1;
  EXPECT_EQ(AppendTypesBox(owner_), 1);
  EXPECT_EQ(AppendedTypeCount(s.record), 4);
  EXPECT_EQ(+s.record.groupType[0], 8);
  EXPECT_EQ(+s.record.groupType[1], 7);
  EXPECT_EQ(+s.record.groupType[2], 12);
  EXPECT_EQ(Symbols(), "100 101 300 200 201 ");
  EXPECT_TRUE(DeviceEdit().recordChanged);
}

TEST_F(AppendedTypesTest, ATypeWithoutSymbolsOrTerminalsShowsNoRangeOfThem) {
  ApparatusRecord& r = Apparatus().record;
  r.tableB[0] = 0;
  r.tableA[1] = 0;
  EXPECT_EQ(Column(0, 7), " 2 (3-4)");
  EXPECT_EQ(Column(0, 8), "");
  EXPECT_EQ(Column(1, 7), "");
  EXPECT_EQ(Column(1, 8), "  2 (2-3)");
}

// The nominal data of an appended type chosen in the catalogue picker from its dialog.
int ChooseNominalData(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1106);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(AppendedTypesTest, AnAppendedTypeTakesItsNominalDataFromTheCatalogue) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
  std::filesystem::copy_file(FAKE_CATPICKER_PATH, drive_.Linux("TarvoWin32/Volmark/Catpicker.dll"));
  ApparatusRecord& r = Apparatus().record;
  r.groupType[0] = 5;
  std::memcpy(r.groupManufacturer[0], "Gyarto", 7);
  AutomationAnswerDialog("KeszulekHozzafuzBox", ChooseNominalData, nullptr);
  EXPECT_EQ(AppendTypesBox(owner_), 1);
  EXPECT_STREQ(r.groupNominal[0], "16A\t400V\t?");
  EXPECT_EQ(+r.groupSecond[0], 8);
  EXPECT_EQ(Column(0, 3), "16A");
  EXPECT_EQ(Column(0, 5), "") << "a value of '?' is shown empty";
  EXPECT_TRUE(DeviceEdit().recordChanged);
  EXPECT_EQ(Symbols(), "100 101 200 201 300 ") << "the rows stay where they were";
}

}  // namespace
