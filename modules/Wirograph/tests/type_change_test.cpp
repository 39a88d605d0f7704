// The type change of a device over a small symbol database: the correspondence of the
// placed parts (the same type keeps every index, a project symbol that names the
// qualified symbol of the new type matches it, shapes and shifted shapes pair by their
// frames, a part that fits two positions is ambiguous), the redirection of a pair and the
// placement it carries, the quality of a pair, the move of a shifted part's origin and
// the texts and colours of the comparison rows.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "../../../modulelib/plans/tests/type_lists_fixture.h"
#include "devices/device_edit_state.h"
#include "devices/device_type_select.h"
#include "devices/type_change_check.h"
#include "devices/type_change_match.h"
#include "devices/type_change_rows.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plans/device_appended_types.h"
#include "plans/device_type.h"
#include "stores/field_database.h"
#include "logical/logical_page.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSymbols = 4;

// A frame of half-size `half` around the origin with one connection at (0, top) in every
// variant.
SymbolDataRecord Frame(float half) {
  const float dx = 0, dy = 0;
  SymbolDataRecord r{};
  r.terminalCount = 1;
  for (int v = 0; v < 4; ++v) {
    r.x1[v] = -half + dx;
    r.y1[v] = -half + dy;
    r.x2[v] = half + dx;
    r.y2[v] = half + dy;
    r.terminal[0].point[v][0] = dx;
    r.terminal[0].point[v][1] = half + dy;
  }
  return r;
}

class TypeChange : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("");
    Create(kSymbols, "Rezevovo.Msf", {4, 40, 20, 0, 0});
    CatalogueIdCachesClear();
    TypeChangeMatchState() = TypeChangeMatch{};
    oldParts_.assign(kTypeChangeParts, ApparatusSymbolRecord{});
    newParts_.assign(kTypeChangeParts, ApparatusSymbolRecord{});
    oldEntries_.assign(kTypeChangeParts, SymbolComparisonEntry{});
    newEntries_.assign(kTypeChangeParts, SymbolComparisonEntry{});
    TypeChangeMatch& m = TypeChangeMatchState();
    m.oldParts = oldParts_.data();
    m.newParts = newParts_.data();
    m.oldEntries = oldEntries_.data();
    m.newEntries = newEntries_.data();
    m.newTerminalCount = 16;
  }
  // Symbol `number` of class `frame` (whose record is given), with the catalogue id of
  // qualified symbol `qualified` when above 0.
  static void Symbol(int number, int frame, int qualified = 0) {
    ASSERT_EQ(DataBaseSetSegmens(kSymbols, 1, number, qualified > 0 ? 4 : 1), 0);
    const int16_t value = static_cast<int16_t>(frame);
    ASSERT_EQ(DataBaseJellemzoWrite(kSymbols, 1, number, &value, 1), 0);
    if (qualified > 0) {
      uint8_t segment[28] = {'V', '1', '0', '.', '0', 0};
      const int32_t ids[2] = {1, qualified};
      std::memcpy(segment + 6, ids, sizeof ids);
      ASSERT_EQ(DataBaseSegmensWrite(kSymbols, 1, number, 4, segment, sizeof segment), 0);
    }
  }
  static void Class(int frame, const SymbolDataRecord& record) {
    ASSERT_EQ(DataBaseSetSegmens(kSymbols, 2, frame, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kSymbols, 2, frame, 1, &record, sizeof record), 0);
  }
  void Sides(std::vector<int16_t> oldNumbers, std::vector<int16_t> newNumbers, std::vector<bool> placed = {}) {
    TypeChangeMatch& m = TypeChangeMatchState();
    m.oldCount = static_cast<int32_t>(oldNumbers.size());
    m.newCount = static_cast<int32_t>(newNumbers.size());
    for (size_t i = 0; i < oldNumbers.size(); ++i) {
      oldParts_[i].symbolNumber = oldNumbers[i];
      oldParts_[i].placed = placed.empty() || placed[i] ? 1 : 0;
      oldParts_[i].page = static_cast<int16_t>(3 + i);
      oldParts_[i].column = static_cast<int16_t>(10 + i);
      oldParts_[i].row = 20;
    }
    for (size_t j = 0; j < newNumbers.size(); ++j) newParts_[j].symbolNumber = newNumbers[j];
  }
  // The later passes as the check runs them.
  static void LaterPasses() {
    ASSERT_EQ(LoadCatalogueIds(), 0);
    LoadOldSymbolFrames();
    MatchPartsByTerminalNames();
    MatchPartsByFrameShape();
    MatchPartsByRotatedShape();
    TransferPartPlacements();
  }
  std::vector<ApparatusSymbolRecord> oldParts_, newParts_;
  std::vector<SymbolComparisonEntry> oldEntries_, newEntries_;
};

TEST_F(TypeChange, TheSameTypeKeepsEveryPartAtItsIndexWithoutAsking) {
  for (int s : {1, 2, 3}) Symbol(s, 0);
  Sides({1, 2, 1}, {1, 2, 1});
  AutomationLogClear();
  // With an owner a moved or unmatched part would open the check.
  EXPECT_EQ(MatchPartsBySymbolNumber(GetDesktopWindow()), 0);
  const TypeChangeMatch& m = TypeChangeMatchState();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(+m.oldTarget[i], i);
    EXPECT_EQ(+m.newOld[i], i);
    EXPECT_EQ(+m.oldKind[i], 0);
  }
  EXPECT_EQ(AutomationLogCount(), 0);
}

TEST_F(TypeChange, NumbersPairByIndexThenFreelyAndUnmatchedPartsRefuseWithoutOwner) {
  for (int s : {1, 2, 3}) Symbol(s, 0);
  // Old part 1 (symbol 2) finds its symbol at new position 0; the unplaced part 2 needs
  // no partner.
  Sides({1, 2, 3}, {2, 1}, {true, true, false});
  EXPECT_EQ(MatchPartsBySymbolNumber(nullptr), 0);
  const TypeChangeMatch& m = TypeChangeMatchState();
  EXPECT_EQ(+m.oldTarget[0], 1);
  EXPECT_EQ(+m.oldTarget[1], 0);
  EXPECT_EQ(+m.oldTarget[2], -1);
  // A placed part whose symbol the new type lacks.
  Sides({1, 3}, {1, 2});
  EXPECT_EQ(MatchPartsBySymbolNumber(nullptr), 124);
  // Box terminals beyond the new type's terminals.
  TypeChangeMatchState().lastBoxTerminal = 20;
  EXPECT_EQ(MatchPartsBySymbolNumber(nullptr), 125);
}

TEST_F(TypeChange, AProjectSymbolWithTheQualifiedIdOfTheNewSymbolMatchesIt) {
  Symbol(12, 0, 7);
  Sides({12}, {2048 + 7});
  EXPECT_EQ(MatchPartsBySymbolNumber(nullptr), 0);
  EXPECT_EQ(+TypeChangeMatchState().oldTarget[0], 0);
  EXPECT_EQ(EffectiveSymbolNumber(kSymbols, 1, 12), 2048 + 7);
  EXPECT_EQ(TypeChangeNumberText(12, false), "12. ---> [M] 7.");
  // A symbol beyond the database's level is a failed lookup.
  Sides({45}, {45});
  EXPECT_EQ(MatchPartsBySymbolNumber(nullptr), 1);
}

TEST_F(TypeChange, ShapesPairAndAShiftedFrameTravelsAsItsDirection) {
  Class(1, Frame(5));
  Class(2, Frame(5));
  SymbolDataRecord right = Frame(5);  // the same frame one grid step to the right
  FrameRecordShift(right, kShiftRight);
  Class(3, right);
  Symbol(1, 1);
  Symbol(2, 2);
  Symbol(3, 3);
  Sides({1}, {2});
  ASSERT_EQ(MatchPartsBySymbolNumber(nullptr), 124);
  LaterPasses();
  const TypeChangeMatch& m = TypeChangeMatchState();
  EXPECT_EQ(+m.oldTarget[0], 0);
  EXPECT_EQ(+m.oldKind[0], 2);
  EXPECT_EQ(PairQualityCode(m.oldEntries[0].pair[0]), 2);
  EXPECT_EQ(+newParts_[0].placed, 1);
  EXPECT_EQ(+newParts_[0].page, 3);

  TypeChangeMatchState().settings &= ~kMatchFrameSame;
  Sides({1}, {3});
  newEntries_.assign(kTypeChangeParts, SymbolComparisonEntry{});
  oldEntries_.assign(kTypeChangeParts, SymbolComparisonEntry{});
  ASSERT_EQ(MatchPartsBySymbolNumber(nullptr), 124);
  LaterPasses();
  EXPECT_EQ(+m.oldTarget[0], 0);
  EXPECT_EQ(+m.oldKind[0], kShiftRight);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&newParts_[0])[2517], kShiftRight);
  EXPECT_EQ(TypeChangeFrameLine(12, kShiftRight), "12.Ref: Jobbra!");
  EXPECT_EQ(TypeChangeFrameLine(12, kShiftDown), "12.Ref: Le!");
}

TEST_F(TypeChange, APartFittingTwoPositionsByShapeIsAmbiguous) {
  Class(1, Frame(5));
  Class(2, Frame(5));
  Symbol(1, 1);
  Symbol(2, 2);
  Symbol(3, 2);
  Sides({1}, {2, 3});
  ASSERT_EQ(MatchPartsBySymbolNumber(nullptr), 124);
  LaterPasses();
  const uint8_t ambiguity = oldEntries_[0].rowByte;
  EXPECT_TRUE(ambiguity & kPairSameShape);
  EXPECT_TRUE(ambiguity & kPairAmbiguous);
}

// The check with the module's dialogs: a placed part of symbol 1 whose new type has only
// symbol 3 of another class and shape.
class TypeChangeCheckDialogs : public TypeChange {
 protected:
  void SetUp() override {
    TypeChange::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll",
                               drive_.Linux("TarvoWin32/Volmark/WirographRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\WirographRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    Class(1, Frame(5));
    Class(2, Frame(9));
    Symbol(1, 1);
    Symbol(3, 2);
    ApparatusStore& device = Apparatus();
    std::memset(&device.record, 0, sizeof device.record);
    std::memset(&device.symbols, 0, sizeof device.symbols);
    device.record.symbolCount = 1;
    device.symbols.symbol[0].symbolNumber = 1;
    device.symbols.symbol[0].placed = 1;
    TypeChangeNewType& type = TypeChangeNewTypeData();
    type.symbolList.assign(kTypeListFirst + kTypeListEntry, 0);
    type.symbolList[0] = 1;
    const int16_t symbol = 3;
    std::memcpy(type.symbolList.data() + kTypeListFirst + 214, &symbol, 2);
    TypeChangeComparisonState() = TypeChangeComparison{};
    Sides({1}, {3});
  }
  void TearDown() override {
    DestroyWindow(owner_);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    TypeChange::TearDown();
  }
  void Ini(const char* text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary) << text;
  }
  // The current apparatus without record, parts and terminals.
  static ApparatusStore& ClearedDevice() {
    ApparatusStore& s = Apparatus();
    std::memset(&s.record, 0, sizeof s.record);
    std::memset(&s.symbols, 0, sizeof s.symbols);
    std::memset(&s.terminals, 0, sizeof s.terminals);
    return s;
  }
  static bool Opened(const char* name) {
    for (int i = 0; i < AutomationLogCount(); ++i) {
      AutomationEvent event{};
      if (AutomationLogGet(i, &event) && event.kind == AUTOMATION_DIALOG && event.name && std::strcmp(event.name, name) == 0)
        return true;
    }
    return false;
  }
  HINSTANCE resources_ = nullptr;
  HWND owner_ = nullptr;
};

int PressOk(HWND dialog, const char*, void* enabled) {
  *static_cast<BOOL*>(enabled) = IsWindowEnabled(GetDlgItem(dialog, IDOK));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(TypeChangeCheckDialogs, TheAlwaysFlagOfCheckModeSkipsItsQuestionAndOkWaitsForAPartner) {
  Ini("[DeviceTypeChange]\r\nAlwaysLook=+\r\n");
  BOOL enabled = TRUE;
  AutomationAnswerDialog("DeviceTypeChangeBox", PressOk, &enabled);
  EXPECT_EQ(MatchPartsBySymbolNumber(owner_), 124);
  EXPECT_FALSE(Opened("CheckDeviceTypeChangeBox"));
  EXPECT_TRUE(Opened("DeviceTypeChangeBox"));
  EXPECT_FALSE(enabled);  // the placed part has no partner
  // Look mode keeps its question.
  AutomationLogClear();
  EXPECT_EQ(DeviceTypeChangeCheck(owner_, 0), 1);
  EXPECT_TRUE(Opened("LookDeviceTypeChangeBox"));
  EXPECT_FALSE(Opened("DeviceTypeChangeBox"));
}

int ChooseBoxes(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 32102);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int CancelChoice(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// An appended type changed for one that offers both representations, none of its parts
// placed: the module's own question decides which parts the new type keeps, and its
// Cancel leaves the device as it was; with its box terminal placed the box parts stay
// without a question.
TEST_F(TypeChangeCheckDialogs, AChangedAppendedTypeAsksForSymbolsOrBoxAndCancelKeepsTheDevice) {
  const auto device = [](bool boxPlaced = false) {
    ApparatusStore& s = ClearedDevice();
    ApparatusRecord& r = s.record;
    r.typeNumber = 5;
    r.tableAStart = 1;
    r.groupType[0] = 7;
    r.tableA[0] = 1;
    r.tableB[0] = 1;
    r.symbolCount = 2;
    r.terminalCount = 1;
    s.symbols.symbol[0].symbolNumber = 1;
    s.symbols.symbol[1].symbolNumber = 1;
    std::strcpy(s.terminals.point[0].number, "A1");
    s.terminals.point[0].placement = boxPlaced ? 1 : 0;
    ASSERT_EQ(SaveDevicePartsBackup(), 0);
    AppendedTypes().current = 0;
    CatalogueTypeLists({3}, {"H3"});
  };
  DeviceTypeChoice choice;
  choice.type = 10;
  choice.bothOffered = 1;

  device();
  const auto before = std::make_unique<ApparatusStore>(Apparatus());
  AutomationAnswerDialog("OnlySymbolBoxPartUsedBox", CancelChoice, nullptr);
  EXPECT_EQ(AppendedTypeChangeTo(owner_, choice), 1);
  EXPECT_TRUE(Opened("OnlySymbolBoxPartUsedBox"));
  EXPECT_EQ(std::memcmp(&before->record, &Apparatus().record, sizeof before->record), 0);
  EXPECT_EQ(std::memcmp(&before->symbols, &Apparatus().symbols, sizeof before->symbols), 0);
  FreeDevicePartsBackup();

  device();
  AutomationAnswerDialog("OnlySymbolBoxPartUsedBox", ChooseBoxes, nullptr);
  ASSERT_EQ(AppendedTypeChangeTo(owner_, choice), 0);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_EQ(+r.groupType[0], 10);
  EXPECT_EQ(+r.tableA[0], 0) << "the box was chosen: no symbol parts";
  EXPECT_EQ(+r.tableB[0], 1);
  EXPECT_STREQ(Apparatus().terminals.point[0].number, "H3");
  EXPECT_EQ(r.groupRepresentation[0], 5);
  FreeDevicePartsBackup();

  // Its box terminal placed: the box parts, without asking.
  device(true);
  AutomationLogClear();
  ASSERT_EQ(AppendedTypeChangeTo(owner_, choice), 0);
  EXPECT_FALSE(Opened("OnlySymbolBoxPartUsedBox"));
  EXPECT_EQ(+r.tableA[0], 0);
  EXPECT_EQ(+r.tableB[0], 1);
  EXPECT_GT(+Apparatus().terminals.point[0].placement, 0) << "the placed terminal stays placed";
  FreeDevicePartsBackup();
}

// A placed part of an appended type whose new type has its frame only one grid step to
// the right: the check pairs them on the shifted frame, and the part keeps its page and
// cell, takes the new symbol with the shift that moves its origin when it is renumbered,
// and the connection geometry of the new symbol in its own variant.
TEST_F(TypeChangeCheckDialogs, AnAppendedTypeGoesOverByTheCheckedPairsWithShiftAndGeometry) {
  SymbolDataRecord right = Frame(5);
  FrameRecordShift(right, kShiftRight);
  Class(3, right);
  Symbol(4, 3);
  Ini("[DeviceTypeChange]\r\nAlwaysLook=+\r\n");
  ApparatusStore& s = ClearedDevice();
  ApparatusRecord& r = s.record;
  r.typeNumber = 5;
  r.tableAStart = 1;
  r.groupType[0] = 7;
  r.tableA[0] = 1;
  r.symbolCount = 2;
  s.symbols.symbol[0].symbolNumber = 1;  // the main type's, not placed
  ApparatusSymbolRecord& part = s.symbols.symbol[1];
  part.symbolNumber = 1;
  part.placed = 1;
  part.page = 3;
  part.column = 10;
  part.row = 20;
  part.rotation = 1;
  ASSERT_EQ(SaveDevicePartsBackup(), 0);
  AppendedTypes().current = 0;
  CatalogueTypeLists({4}, {});
  DeviceTypeChoice choice;
  choice.type = 10;
  BOOL enabled = FALSE;
  AutomationAnswerDialog("DeviceTypeChangeBox", PressOk, &enabled);
  ASSERT_EQ(AppendedTypeChangeTo(owner_, choice), 0);
  EXPECT_TRUE(Opened("DeviceTypeChangeBox"));
  EXPECT_TRUE(enabled) << "the shifted frame gave the placed part its partner";
  EXPECT_EQ(+r.groupType[0], 10);
  EXPECT_EQ(+r.tableA[0], 1);
  const ApparatusSymbolRecord& moved = s.symbols.symbol[1];
  EXPECT_EQ(+moved.symbolNumber, 4);
  EXPECT_EQ(+moved.placed, 1);
  EXPECT_EQ(+moved.page, 3);
  EXPECT_EQ(+moved.column, 10);
  EXPECT_EQ(+moved.row, 20);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&moved)[2517], kShiftRight);
  EXPECT_EQ(+moved.frame[0], +right.x1[1]) << "the new symbol's frame in the part's variant";
  EXPECT_EQ(+s.symbols.symbol[0].symbolNumber, 1) << "the main type's part stays";
  FreeDevicePartsBackup();
}

// Two symbols of the new type fit the placed part by number; its terminal names choose
// the second one.
// Appended type 0 holds symbol 1 placed on page 3 with terminal A1 (and, with `later`,
// appended type 1 the unplaced symbol 5 behind it); the new type has symbol 1 twice, the
// second with terminal A1. The change is run with the check confirmed.
int32_t ChangeToTypeWithTwoPartners(HWND owner, ApparatusStore& s, bool later) {
  ApparatusRecord& r = s.record;
  r.groupType[0] = 7;
  r.tableA[0] = 1;
  r.symbolCount = 1;
  if (later) {
    r.groupType[1] = 8;
    r.tableA[1] = 1;
    r.symbolCount = 2;
    s.symbols.symbol[1].symbolNumber = 5;
  }
  ApparatusSymbolRecord& part = s.symbols.symbol[0];
  part.symbolNumber = 1;
  part.placed = 1;
  part.page = 3;
  part.terminalTextCount = 1;
  std::strcpy(part.terminalText[0].text, "A1");
  if (SaveDevicePartsBackup() != 0) return -1;
  AppendedTypes().current = 0;
  CatalogueTypeLists({1, 1}, {});
  DeviceTypeSymbolList& list = CatalogueRecords().symbols;
  for (int j = 0; j < 2; ++j) {
    list.entry[j].terminalCount = 1;
    std::strcpy(list.entry[j].terminal[0], j == 0 ? "X1" : "A1");
  }
  static BOOL enabled = FALSE;
  AutomationAnswerDialog("DeviceTypeChangeBox", PressOk, &enabled);
  DeviceTypeChoice choice;
  choice.type = 10;
  return AppendedTypeChangeTo(owner, choice);
}

TEST_F(TypeChangeCheckDialogs, TheTerminalNamesOfTheNewTypesListChooseThePartner) {
  Ini("[DeviceTypeChange]\r\nAlwaysCheck=+\r\n");
  ApparatusStore& s = ClearedDevice();
  ASSERT_EQ(ChangeToTypeWithTwoPartners(owner_, s, false), 0);
  EXPECT_EQ(+s.symbols.symbol[0].placed, 0);
  EXPECT_EQ(+s.symbols.symbol[1].placed, 1) << "the symbol with the part's terminal names";
  EXPECT_EQ(+s.symbols.symbol[1].page, 3);
  FreeDevicePartsBackup();
}

// The current part goes with its partner; a part of the type behind the changed one
// moves by the rows the changed type gained.
TEST_F(TypeChangeCheckDialogs, TheCurrentPartFollowsItsPartnerOrTheRowsItsTypeMovedBy) {
  Ini("[DeviceTypeChange]\r\nAlwaysCheck=+\r\n");
  struct Case {
    int32_t current, expected;
  } const cases[] = {{0, 1}, {1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    ApparatusStore& s = ClearedDevice();
    circuit::DeviceEdit().part = c.current;
    circuit::DeviceEdit().partKind = 0;
    ASSERT_EQ(ChangeToTypeWithTwoPartners(owner_, s, true), 0);
    EXPECT_EQ(+s.symbols.symbol[2].symbolNumber, 5);
    EXPECT_EQ(circuit::DeviceEdit().part, c.expected);
    FreeDevicePartsBackup();
  }
}

// A new appended type of 300 terminals: the slot counts all of them while the device has
// room; behind a main type whose terminals leave less than that, the change is refused
// and the device stays as it was.
TEST_F(TypeChangeCheckDialogs, ANewAppendedTypeKeepsAllItsTerminalsOrIsRefusedBeyondTheLimit) {
  constexpr int16_t kNewTerminals = 300;
  struct Case {
    int16_t mainTerminals;
    bool fits;
  } const cases[] = {{100, true}, {250, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mainTerminals);
    ApparatusStore& s = ClearedDevice();
    ApparatusRecord& r = s.record;
    r.typeNumber = 5;
    r.groupType[0] = 7;
    r.tableBStart = c.mainTerminals;
    r.terminalCount = c.mainTerminals;
    ASSERT_EQ(SaveDevicePartsBackup(), 0);
    AppendedTypes().current = 0;
    CatalogueTypeLists({}, {});
    uint8_t* list = DeviceTypeTerminalList();
    std::memcpy(list, &kNewTerminals, sizeof kNewTerminals);
    for (int i = 0; i < kNewTerminals; ++i)
      std::snprintf(reinterpret_cast<char*>(list + 8 + 123 * i), 9, "T%d", i + 1);
    const auto before = std::make_unique<ApparatusStore>(s);
    DeviceTypeChoice choice;
    choice.type = 10;
    const int32_t result = AppendedTypeChangeTo(owner_, choice);
    if (c.fits) {
      ASSERT_EQ(result, 0);
      EXPECT_EQ(+r.tableB[0], kNewTerminals);
      EXPECT_EQ(+r.terminalCount, c.mainTerminals + kNewTerminals);
      EXPECT_STREQ(s.terminals.point[c.mainTerminals].number, "T1");
      EXPECT_STREQ(s.terminals.point[c.mainTerminals + kNewTerminals - 1].number, "T300");
    } else {
      EXPECT_EQ(result, 1);
      EXPECT_EQ(std::memcmp(&before->record, &r, sizeof r), 0);
      EXPECT_EQ(std::memcmp(&before->terminals, &s.terminals, sizeof s.terminals), 0);
    }
    FreeDevicePartsBackup();
  }
}

int ChangeModeThenCancel(HWND dialog, const char*, void* rounds) {
  AutomationClick(dialog, ++*static_cast<int*>(rounds) == 1 ? 32123 : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The mode settings changed from the check: the correspondence runs again on the same
// parts with the new settings, and the check comes back.
TEST_F(TypeChangeCheckDialogs, ChangedModeSettingsRunTheCorrespondenceAgain) {
  Ini("[DeviceTypeChange]\r\nAlwaysLook=+\r\n");
  int rounds = 0;
  AutomationAnswerDialog("DeviceTypeChangeBox", ChangeModeThenCancel, &rounds);
  AutomationAnswerDialog("SetDeviceTypeChangeModeBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 32101);  // "Connects" off
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(MatchPartsBySymbolNumber(owner_), 124);
  EXPECT_EQ(rounds, 2);
  EXPECT_EQ(TypeChangeMatchState().settings & kMatchConnects, 0);
}

TEST_F(TypeChangeCheckDialogs, AFixedSymbolOrBoxSettingDecidesWithoutAsking) {
  FieldProject().versionCode = 39;
  std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "C:\\Data\\");
  const auto write = [&](const char* file, const char* text) {
    std::ofstream(drive_.Linux(file), std::ios::binary | std::ios::trunc) << text;
  };
  write("Data/UserSettings.ini", "[SymbolOrBox]\r\nSwitch=On\r\nPart=Box\r\n");
  write("TarvoWin32/UserSettings/UserSettings.ini", "[SymbolOrBox]\r\nSwitch=On\r\nPart=Symbol\r\n");
  EXPECT_EQ(ChooseSymbolOrBoxParts(owner_), 7);  // the project's level first
  write("Data/UserSettings.ini", "");
  EXPECT_EQ(ChooseSymbolOrBoxParts(owner_), 6);
  EXPECT_FALSE(Opened("OnlySymbolBoxPartUsedBox"));
  // Not fixed: without an owner the user's part decides; with one the user is asked and
  // the choice is kept.
  write("TarvoWin32/UserSettings/UserSettings.ini", "[SymbolOrBox]\r\nSwitch=Off\r\nPart=Box\r\n");
  EXPECT_EQ(ChooseSymbolOrBoxParts(nullptr), 7);
  write("TarvoWin32/UserSettings/UserSettings.ini", "[SymbolOrBox]\r\nSwitch=Off\r\nPart=Symbol\r\n");
  AutomationAnswerDialog("OnlySymbolBoxPartUsedBox", ChooseBoxes, nullptr);
  EXPECT_EQ(ChooseSymbolOrBoxParts(owner_), 7);
  EXPECT_TRUE(Opened("OnlySymbolBoxPartUsedBox"));
  std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/UserSettings.ini"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Part=Box"), std::string::npos) << text;
  EXPECT_NE(text.find("Switch=Off"), std::string::npos) << text;
}

TEST_F(TypeChange, PlacedPartsTakeTheGeometryOfTheirOwnVariant) {
  SymbolDataRecord frame = Frame(5);
  for (int v = 0; v < 4; ++v) {
    frame.x1[v] = -10.0f - v;
    frame.designation[v].x = 20.0f + v;
    frame.terminal[0].point[v][0] = 30.0f + v;
    frame.terminal[0].label[v].alignment = static_cast<int16_t>(v);
  }
  Class(1, frame);
  Symbol(1, 1);
  static ApparatusSymbolBlock symbols;
  std::memset(&symbols, 0, sizeof symbols);
  for (int i = 0; i < 2; ++i) {
    symbols.symbol[i].symbolNumber = 1;
    symbols.symbol[i].rotation = 2;
    symbols.symbol[i].terminalTextCount = 3;
  }
  symbols.symbol[0].placed = 1;
  RefreshPlacedSymbolGeometry(symbols, 2);
  const ApparatusSymbolRecord& placed = symbols.symbol[0];
  EXPECT_EQ(+placed.frame[0], -12.0f);
  EXPECT_EQ(+placed.designation[0], 22.0f);
  EXPECT_EQ(+placed.terminalText[0].pointX, 32.0f);
  EXPECT_EQ(+placed.terminalText[0].alignment, 2);
  EXPECT_EQ(+placed.terminalTextCount, 3);
  EXPECT_EQ(+symbols.symbol[1].frame[0], 0.0f);  // not placed
  // The old table's record of a check takes variant 0 and the symbol's terminal count.
  LoadSymbolConnectionGeometry(symbols.symbol, 1, 0);
  EXPECT_EQ(+symbols.symbol[1].frame[0], -10.0f);
  EXPECT_EQ(+symbols.symbol[1].terminalTextCount, 1);
  EXPECT_EQ(+symbols.symbol[1].rotation, 0);
}

TEST(TypeChangeScores, FramesAndConnectionsDecideTheScore) {
  const SymbolDataRecord a = Frame(5);
  EXPECT_EQ(CompareSymbolRecords(a, a), 0x3C000 + 0x1000 + 0x800 + 0x400 + 0x200);
  EXPECT_EQ(CompareSymbolRecords(a, Frame(6)), 0);
  SymbolDataRecord more = a;
  more.terminalCount = 2;
  EXPECT_EQ(CompareSymbolRecords(a, more), 0x4000);
  SymbolDataRecord moved = a;
  moved.terminal[0].point[2][0] = 3;
  EXPECT_EQ(CompareSymbolRecords(a, moved), 0xC000);
  SymbolDataRecord label = a;
  label.designation[1].alignment = 3;
  EXPECT_EQ(CompareSymbolRecords(a, label), 0x3C000 + 0x800 + 0x400 + 0x200);
}

TEST(TypeChangeScores, TheQualityOfAPairIsItsFirstDifferenceBit) {
  const struct {
    uint8_t pair, quality;
  } cases[] = {{1 | 2 | 4, 0}, {2 | 4, 1}, {4 | 16, 2}, {16 | 128, 16}, {32, 32}, {64, 64}, {128, 128}, {8, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(PairQualityCode(c.pair), +c.quality) << int(c.pair);
}

class TypeChangeRedirect : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeChangeMatchState() = TypeChangeMatch{};
    oldParts_.assign(3, ApparatusSymbolRecord{});
    newParts_.assign(3, ApparatusSymbolRecord{});
    oldEntries_.assign(3, SymbolComparisonEntry{});
    newEntries_.assign(3, SymbolComparisonEntry{});
    TypeChangeMatch& m = TypeChangeMatchState();
    m.oldParts = oldParts_.data();
    m.newParts = newParts_.data();
    m.oldEntries = oldEntries_.data();
    m.newEntries = newEntries_.data();
    m.oldCount = m.newCount = 3;
    for (int i = 0; i < 3; ++i) {
      oldParts_[i].symbolNumber = newParts_[i].symbolNumber = 5;
      oldParts_[i].placed = 1;
      oldParts_[i].page = static_cast<int16_t>(10 + i);
      oldParts_[i].terminalTextCount = 2;
      newParts_[i].terminalTextCount = 3;
      std::snprintf(oldParts_[i].terminalLabel[0], 105, "F%i", i);
      m.oldTarget[i] = m.newOld[i] = static_cast<int16_t>(i);
      for (int j = 0; j < 3; ++j) oldEntries_[i].pair[j] = newEntries_[j].pair[i] = 4;
    }
  }
  std::vector<ApparatusSymbolRecord> oldParts_, newParts_;
  std::vector<SymbolComparisonEntry> oldEntries_, newEntries_;
};

TEST_F(TypeChangeRedirect, RedirectingToAnotherPartsSymbolSwapsThem) {
  TypeChangeMatch& m = TypeChangeMatchState();
  RedirectPairApply(0, 1);
  EXPECT_EQ(+m.oldTarget[0], 1);
  EXPECT_EQ(+m.newOld[1], 0);
  EXPECT_EQ(+m.oldTarget[1], 0);  // part 1 takes the symbol part 0 had
  EXPECT_EQ(+m.newOld[0], 1);
  EXPECT_EQ(+newParts_[1].page, 10);
  EXPECT_EQ(+newParts_[0].page, 11);
  EXPECT_STREQ(newParts_[1].terminalLabel[0], "F0");
}

TEST_F(TypeChangeRedirect, AnOldPartWithoutSymbolLeavesThePreviousOwnerWithout) {
  TypeChangeMatch& m = TypeChangeMatchState();
  m.oldTarget[0] = -1;
  m.newOld[0] = -1;
  RedirectPairApply(0, 2);
  EXPECT_EQ(+m.oldTarget[0], 2);
  EXPECT_EQ(+m.oldTarget[2], -1);
  // A pair that is not allowed, or the pair that exists, changes nothing.
  newEntries_[1].pair[0] = 0;
  RedirectPairApply(0, 1);
  RedirectPairApply(0, 2);
  EXPECT_EQ(+m.oldTarget[0], 2);
  EXPECT_EQ(+m.newOld[1], 1);
}

TEST_F(TypeChangeRedirect, ClearingASymbolsPlacementClearsAllItsTerminalEntries) {
  std::snprintf(newParts_[2].terminalLabel[2], 105, "old function");
  newParts_[2].placed = 1;
  CopyPlacementToNewSymbol(2, -1);
  EXPECT_EQ(+newParts_[2].placed, 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(+newParts_[2].terminalLabel[k][0], 0);
  CopyPlacementToNewSymbol(2, 1);
  EXPECT_EQ(+newParts_[2].page, 11);
  EXPECT_STREQ(newParts_[2].terminalLabel[0], "F1");
  CopyPlacementToNewSymbol(-1, 1);  // nothing
}

TEST(TypeChangeOrigin, AShiftedPartMovesOneCellByItsCodeAndVariant) {
  logical::LogicalPageAllocate();
  static ApparatusSymbolBlock symbols;
  const struct {
    uint8_t code;
    int16_t variant;
    int dc, dr;
  } cases[] = {{16, 0, 1, 0},  {16, 1, 0, -1}, {16, 2, -1, 0}, {16, 3, 0, 1},  {32, 0, -1, 0}, {32, 1, 0, 1},
               {64, 0, 0, 1},  {64, 1, 1, 0},  {64, 3, -1, 0}, {128, 0, 0, -1}, {128, 2, 0, 1}, {128, 3, 1, 0}};
  for (const auto& c : cases) {
    ApparatusSymbolRecord& part = symbols.symbol[0];
    part.placed = 1;
    part.rotation = c.variant;
    part.column = 40;
    part.row = 25;
    *logical::LogicalWordRef(1, 40, 25) = static_cast<int32_t>(raster::kCellOrigin) | 1;
    reinterpret_cast<uint8_t*>(&part)[2517] = c.code;
    ShiftSymbolOrigin(symbols, 0);
    EXPECT_EQ(+part.column, 40 + c.dc) << int(c.code) << " " << c.variant;
    EXPECT_EQ(+part.row, 25 + c.dr) << int(c.code) << " " << c.variant;
    EXPECT_EQ(*logical::LogicalWordRef(1, 40, 25), 1);
    EXPECT_TRUE(*logical::LogicalWordRef(1, part.column, part.row) & static_cast<int32_t>(raster::kCellOrigin));
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&part)[2517], 0);
    *logical::LogicalWordRef(1, part.column, part.row) = 0;
  }
  // A step off the grid is not made.
  ApparatusSymbolRecord& edge = symbols.symbol[1];
  edge.placed = 1;
  edge.column = 79;
  edge.row = 0;
  reinterpret_cast<uint8_t*>(&edge)[2517] = 16;
  ShiftSymbolOrigin(symbols, 1);
  EXPECT_EQ(+edge.column, 79);
}

TEST(TypeChangeRows, ColoursFollowThePairAndTheMode) {
  const COLORREF window = RGB(1, 2, 3);
  TypeChangeRowFacts placedAlone{false, false, false, false, true, true, false, true, false, -1};
  EXPECT_EQ(TypeChangeRowColoursOf(placedAlone, window).oldBack, RGB(255, 86, 86));
  TypeChangeRowFacts paired = placedAlone;
  paired.oldPartner = true;
  EXPECT_EQ(TypeChangeRowColoursOf(paired, window).oldBack, window);
  TypeChangeRowFacts selected = placedAlone;
  selected.selected = true;
  EXPECT_EQ(TypeChangeRowColoursOf(selected, window).oldBack, RGB(127, 0, 0));
  TypeChangeRowFacts redirect{false, false, true, false, true, true, true, true, true, 1};
  const TypeChangeRowColours r = TypeChangeRowColoursOf(redirect, window);
  EXPECT_EQ(+r.oldBack, RGB(224, 224, 224));
  EXPECT_EQ(+r.newBack, RGB(173, 255, 91));
  redirect.pairOk = false;
  EXPECT_EQ(TypeChangeRowColoursOf(redirect, window).newText, RGB(127, 127, 127));
  EXPECT_EQ(TypeChangeNumberText(2050, false), "[M] 2.");
  EXPECT_EQ(TypeChangeNumberText(12, false), "12.");
}

}  // namespace
