// The type change of every device of one catalogue type, in memory: which placed symbol
// of each device goes to which symbol of the new type (by number, by frame id, the
// options, counts and scope), whether each device and the change can go on, the change
// of a device and of a box element applied to its working copy, and the lines of the two
// reports.
#include <gtest/gtest.h>

#include "../../../modulelib/docfiles/tests/field_files_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "devices/type_change_match.h"
#include "frame/module_root.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/place_symbol_record.h"
#include "typechange/device_type_change.h"
#include "typechange/type_change_model.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace circuit;

class DeviceTypeChange : public ::testing::Test {
 protected:
  void SetUp() override {
    TypeChangeReset();
    TypeChangeMatch& m = TypeChangeMatchState();
    m.settingsRead = true;
    m.settings = kMatchConnects | kMatchFrameId | kMatchFrameSame | kMatchFrameReference;
    TypeChangeStateOf().scope = 1;
    TypeChangeStateOf().partNumber = 2;
    TypeChangeStateOf().symbolSequence = 0;
  }
  void TearDown() override { TypeChangeReset(); }

  static void Side(DeviceTypeChangeSide& side, int16_t type, const std::vector<int16_t>& numbers,
                   const std::vector<int16_t>& frames = {}, int16_t terminals = 0) {
    side.typeId = type;
    side.symbolCount = static_cast<int16_t>(numbers.size());
    side.terminalCount = terminals;
    for (size_t i = 0; i < numbers.size(); ++i) side.symbolNumbers[i] = numbers[i];
    for (size_t i = 0; i < frames.size(); ++i) side.frameIds[i] = frames[i];
  }
  static DeviceChangeEntry& Entry(const std::vector<int>& present, int16_t terminals = 0, const char* sign = "K",
                                  int16_t place = 1) {
    DeviceChangeEntry e{};
    e.mark = 1;
    e.elementIndex = -1;
    std::memcpy(e.signClass, sign, strnlen(sign, sizeof e.signClass));
    e.place = place;
    e.terminalCount = terminals;
    for (size_t k = 0; k < present.size(); ++k) {
      e.symbolPresent[k] = static_cast<uint8_t>(present[k]);
      e.oldSymbolNumber[k] = present[k] ? DeviceChangeFrom().symbolNumbers[k] : -1;
    }
    // Room for every entry of a test: a reference handed out stays valid.
    DeviceChangeList().reserve(128);
    DeviceChangeList().push_back(e);
    return DeviceChangeList().back();
  }
  static std::vector<int16_t> Assignment(const DeviceChangeEntry& e, int count) {
    return std::vector<int16_t>(e.assignment, e.assignment + count);
  }
};

TEST_F(DeviceTypeChange, PlacedSymbolsFindTheirPlacesByNumberAndPosition) {
  struct Case {
    const char* name;
    std::vector<int16_t> from, to;
    std::vector<int> present;
    int sequence, partNumber;
    int checkState;
    uint8_t state;
    std::vector<int16_t> assignment;  // per new position: the old one
  };
  const Case cases[] = {
      {"the same order", {10, 20}, {10, 20}, {1, 1}, 0, 2, 1, 1, {0, 1}},
      {"reordered, symbols may move", {10, 20}, {20, 10}, {1, 1}, 1, 2, 1, 1, {1, 0}},
      {"reordered, symbols keep their positions", {10, 20}, {20, 10}, {1, 1}, 0, 2, 2, 0, {-1, -1}},
      {"one number twice goes to the next free ones", {10, 10}, {30, 10, 10}, {1, 1}, 1, 1, 1, 1, {-1, 0, 1}},
      {"exactly as many symbols asked", {10}, {10, 20}, {1}, 0, 0, 2, 0, {-1, -1}},
      {"at least as many symbols asked", {10, 20}, {10}, {1, 0}, 0, 1, 2, 0, {-1}},
      {"an unplaced symbol needs no place", {10, 20}, {10}, {1, 0}, 0, 2, 1, 1, {0}},
      {"nothing placed", {10, 20}, {30}, {0, 0}, 0, 2, 1, 1, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypeChangeReset();
    TypeChangeStateOf().symbolSequence = c.sequence;
    TypeChangeStateOf().partNumber = c.partNumber;
    Side(DeviceChangeFrom(), 3, c.from);
    Side(DeviceChangeTo(), 4, c.to);
    Entry(c.present);
    AssignNewTypeSymbolsCheck();
    const DeviceChangeEntry& e = DeviceChangeList()[0];
    EXPECT_EQ(TypeChangeStateOf().checkState, c.checkState);
    EXPECT_EQ(e.state, c.state);
    EXPECT_EQ(Assignment(e, static_cast<int>(c.assignment.size())), c.assignment);
    for (size_t l = 0; l < c.assignment.size(); ++l)
      if (c.assignment[l] >= 0) {
        EXPECT_EQ(e.reverseAssignment[c.assignment[l]], static_cast<int16_t>(l));
        EXPECT_EQ(e.assignedNumber[l], c.from[c.assignment[l]]);
      }
  }
}

TEST_F(DeviceTypeChange, WithoutANewTypeNothingCanChange) {
  Side(DeviceChangeFrom(), 3, {10});
  Entry({1});
  EXPECT_EQ(AssignNewTypeSymbolsCheck(), 0);
  EXPECT_EQ(TypeChangeStateOf().checkState, 2);
  EXPECT_EQ(DeviceChangeList()[0].state, 0);
  EXPECT_EQ(DeviceChangeList()[0].assignment[0], -1);
}

// Symbols of other numbers but the same frames: with positions kept the frame id pass
// runs whatever the settings say; with symbols allowed to move it runs only when the
// "FrameID" setting allows it.
TEST_F(DeviceTypeChange, FrameIdsAssignWhatNumbersDoNotAndMakeTheChangePartial) {
  Side(DeviceChangeFrom(), 3, {10, 20}, {5, 6});
  Side(DeviceChangeTo(), 4, {30, 40}, {5, 6});
  Entry({1, 1});
  TypeChangeMatchState().settings = 0;
  EXPECT_NE(AssignNewTypeSymbolsCheck() & kProblemFrameId, 0);
  const DeviceChangeEntry& e = DeviceChangeList()[0];
  EXPECT_EQ(Assignment(e, 2), (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(e.matchKind[0], kMatchByFrameId);
  EXPECT_EQ(e.state, 3);
  EXPECT_EQ(TypeChangeStateOf().checkState, 3);
  EXPECT_TRUE(TypeChangeStateOf().frameMatched);

  TypeChangeStateOf().symbolSequence = 1;
  AssignNewTypeSymbolsCheck();
  EXPECT_EQ(e.state, 0);
  EXPECT_EQ(TypeChangeStateOf().checkState, 2);
  EXPECT_TRUE(TypeChangeStateOf().unassigned);
  TypeChangeMatchState().settings = kMatchFrameId;
  AssignNewTypeSymbolsCheck();
  EXPECT_EQ(e.state, 3);
}

// Symbols without frames never pair by their (empty) frame records.
TEST_F(DeviceTypeChange, SymbolsWithoutFramesDoNotPairByFrame) {
  Side(DeviceChangeFrom(), 3, {10});
  Side(DeviceChangeTo(), 4, {30});
  Entry({1});
  AssignNewTypeSymbolsCheck();
  EXPECT_EQ(DeviceChangeList()[0].state, 0);
  EXPECT_EQ(DeviceChangeList()[0].assignment[0], -1);
}

TEST_F(DeviceTypeChange, TerminalsInUseMustFitTheNewType) {
  Side(DeviceChangeFrom(), 3, {10}, {}, 4);
  Side(DeviceChangeTo(), 4, {10}, {}, 2);
  DeviceChangeEntry& many = Entry({1}, 3);
  Entry({1}, 2);
  AssignNewTypeSymbolsCheck();
  EXPECT_EQ(many.state, 0);
  EXPECT_EQ(DeviceChangeList()[1].state, 1);
  EXPECT_EQ(TypeChangeStateOf().checkState, 3);
  TypeChangeStateOf().partNumber = 1;
  AssignNewTypeSymbolsCheck();
  EXPECT_EQ(DeviceChangeList()[1].state, 0);
  EXPECT_EQ(TypeChangeStateOf().checkState, 2);
}

// The scope decides what is checked: an entry outside it keeps its reset state, and with
// no marked entry inside it the change is possible.
TEST_F(DeviceTypeChange, OnlyMarkedEntriesInScopeAreChecked) {
  Side(DeviceChangeFrom(), 3, {10});
  Side(DeviceChangeTo(), 4, {10});
  Entry({1}, 0, "K", 1);
  Entry({1}, 0, "Q", 2);
  TypeChangeState& s = TypeChangeStateOf();
  std::strcpy(s.fromSignClass, "K");
  s.fromPlace = 2;
  s.scope = 3;
  AssignNewTypeSymbolsCheck();
  EXPECT_EQ(DeviceChangeList()[0].state, 1);
  EXPECT_EQ(DeviceChangeList()[1].state, 0);
  EXPECT_EQ(DeviceChangeList()[1].assignment[0], -1);
  s.scope = 2;
  AssignNewTypeSymbolsCheck();
  EXPECT_EQ(DeviceChangeList()[0].state, 0);
  EXPECT_EQ(DeviceChangeList()[1].state, 1);
  DeviceChangeList()[1].mark = 0;
  AssignNewTypeSymbolsCheck();
  EXPECT_EQ(s.checkState, 1);
  EXPECT_FALSE(DeviceEntryExecutable(DeviceChangeList()[1]));
}

// The change applied to a device kept in the run's working copies: the placed symbols
// move to the positions the check gave them, every position takes the new type's symbol.
class DeviceTypeApply : public DeviceTypeChange {
 protected:
  void SetUp() override {
    DeviceTypeChange::SetUp();
    TypeChangeStateOf().symbolSequence = 1;
    DeviceTypeSymbolList& list = CatalogueRecords().symbols;
    std::memset(&list, 0, sizeof list);
    std::memset(DeviceTypeTerminalList(), 0, 8);
  }
  static void NewType(const std::vector<int16_t>& numbers) {
    Side(DeviceChangeTo(), 7, numbers);
    std::strcpy(DeviceChangeTo().typeText, "NEW");
    DeviceTypeSymbolList& list = CatalogueRecords().symbols;
    list.count = static_cast<int16_t>(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) list.entry[i].value = numbers[i];
  }
  // Device 9 with its own symbols (page per symbol, 0 unplaced) and the symbols of
  // its elements behind them.
  static DeviceWorkCopy& Device(const std::vector<int16_t>& numbers, const std::vector<int16_t>& pages,
                                const std::vector<int16_t>& elementCounts = {}) {
    DeviceWorkCopy& copy = ChangedDeviceList().emplace_back();
    copy.deviceNumber = 9;
    ApparatusRecord& r = copy.record;
    r.typeNumber = 3;
    int16_t total = 0;
    for (size_t i = 0; i < numbers.size(); ++i, ++total) {
      copy.symbols.symbol[i].symbolNumber = numbers[i];
      copy.symbols.symbol[i].placed = pages[i] > 0 ? 1 : 0;
      copy.symbols.symbol[i].page = pages[i];
      copy.symbols.symbol[i].symbolIndex = static_cast<uint8_t>(pages[i] > 0 ? i + 1 : 0);
    }
    r.tableAStart = static_cast<int16_t>(numbers.size());
    for (size_t el = 0; el < elementCounts.size(); ++el) {
      r.groupType[el] = 3;
      r.tableA[el] = elementCounts[el];
      for (int16_t k = 0; k < elementCounts[el] && total < kApparatusSymbols; ++k, ++total) {
        copy.symbols.symbol[total].symbolNumber = 10;
        copy.symbols.symbol[total].placed = 1;
        copy.symbols.symbol[total].page = static_cast<int16_t>(20 + el);
      }
    }
    r.symbolCount = total;
    copy.oldSymbolCount = total;
    return copy;
  }
};

TEST_F(DeviceTypeApply, PlacedSymbolsMoveToTheirNewPositions) {
  Side(DeviceChangeFrom(), 3, {10, 20});
  NewType({20, 10, 30});
  Device({10, 20}, {2, 3});
  Entry({1, 1}).deviceNumber = 9;
  AssignNewTypeSymbolsCheck();
  ASSERT_EQ(DeviceChangeList()[0].state, 1);
  ChangeDeviceType(0);
  EXPECT_EQ(DeviceChangeList()[0].failure, 0);
  ASSERT_EQ(ChangedDeviceList().size(), 1u);
  const DeviceWorkCopy& copy = ChangedDeviceList()[0];
  EXPECT_EQ(copy.record.typeNumber, 7);
  EXPECT_STREQ(copy.record.typeText, "NEW");
  EXPECT_EQ(copy.record.symbolCount, 3);
  EXPECT_EQ(copy.record.tableAStart, 3);
  const ApparatusSymbolRecord* s = copy.symbols.symbol;
  EXPECT_EQ(s[0].symbolNumber, 20);
  EXPECT_EQ(s[0].page, 3);
  EXPECT_EQ(s[0].symbolIndex, 2);  // the old position, for the pages' cells
  EXPECT_EQ(s[1].symbolNumber, 10);
  EXPECT_EQ(s[1].page, 2);
  EXPECT_EQ(s[2].symbolNumber, 30);
  EXPECT_EQ(s[2].placed, 0);
}

TEST_F(DeviceTypeApply, AFailedEntryLeavesItsDeviceAsItWas) {
  Side(DeviceChangeFrom(), 3, {10, 20});
  NewType({10});
  Device({10, 20}, {2, 3});
  DeviceChangeEntry& e = Entry({1, 1});
  e.deviceNumber = 9;
  e.assignment[0] = 0;  // the second placed symbol has no place
  e.reverseAssignment[0] = 0;
  e.reverseAssignment[1] = -1;
  ChangeDeviceType(0);
  EXPECT_EQ(DeviceChangeList()[0].failure, kChangeFailedUnassigned);
  EXPECT_EQ(ChangedDeviceList()[0].record.typeNumber, 3);
  EXPECT_EQ(ChangedDeviceList()[0].symbols.symbol[1].page, 3);

  // The elements' symbols and the new type's together pass 248.
  TypeChangeReset();
  Side(DeviceChangeFrom(), 3, {10});
  NewType(std::vector<int16_t>(10, 10));
  Device({10}, {2}, {240});
  Entry({1}).deviceNumber = 9;
  AssignNewTypeSymbolsCheck();
  ChangeDeviceType(0);
  EXPECT_EQ(DeviceChangeList()[0].failure, kChangeFailedTooMany);
  EXPECT_EQ(ChangedDeviceList()[0].record.symbolCount, 241);
}

// Two elements of one box device change in the same working copy; the device's own type
// and symbols stay.
TEST_F(DeviceTypeApply, ElementsOfOneDeviceChangeInOneCopy) {
  Side(DeviceChangeFrom(), 3, {10});
  NewType({10, 30});
  Device({50}, {1}, {1, 1});
  for (int16_t el = 0; el < 2; ++el) {
    DeviceChangeEntry& e = Entry({1});
    e.deviceNumber = 9;
    e.elementIndex = el;
  }
  AssignNewTypeSymbolsCheck();
  ChangeDeviceType(0);
  ChangeDeviceType(1);
  ASSERT_EQ(ChangedDeviceList().size(), 1u);
  const DeviceWorkCopy& copy = ChangedDeviceList()[0];
  EXPECT_EQ(DeviceChangeList()[1].failure, 0);
  EXPECT_EQ(copy.record.typeNumber, 3);
  EXPECT_EQ(copy.record.groupType[0], 7);
  EXPECT_EQ(copy.record.groupType[1], 7);
  EXPECT_EQ(copy.record.tableA[0], 2);
  EXPECT_EQ(copy.record.tableA[1], 2);
  EXPECT_EQ(copy.record.symbolCount, 5);
  const ApparatusSymbolRecord* s = copy.symbols.symbol;
  EXPECT_EQ(s[0].symbolNumber, 50);
  EXPECT_EQ(s[1].page, 20);
  EXPECT_EQ(s[2].symbolNumber, 30);
  EXPECT_EQ(s[2].placed, 0);
  EXPECT_EQ(s[3].page, 21);
}

TEST_F(DeviceTypeChange, TheFailureReportListsFailuresOnlyForLongLists) {
  Side(DeviceChangeFrom(), 3, {10});
  for (int i = 0; i < 61; ++i) Entry({1});
  EXPECT_TRUE(DeviceChangeFailureLines().empty());
  DeviceChangeList()[5].failure = kChangeFailedRead;
  ASSERT_EQ(DeviceChangeFailureLines().size(), 1u);
  for (DeviceChangeEntry& e : DeviceChangeList()) e.failure = kChangeFailedTooMany;
  const std::vector<ReportLine> lines = DeviceChangeFailureLines();
  ASSERT_EQ(lines.size(), 61u);
  EXPECT_EQ(lines.back().text, "...");
  DeviceChangeList().resize(3);
  DeviceChangeList()[0].failure = 0;
  ASSERT_EQ(DeviceChangeFailureLines().size(), 3u);
  EXPECT_EQ(DeviceChangeFailureLines()[0].secondColour, RGB(0, 164, 0));
}

TEST_F(DeviceTypeChange, ElementsWithoutDesignationAreNamedByTheirNumber) {
  Side(DeviceChangeFrom(), 3, {10});
  DeviceChangeEntry& e = Entry({1});
  std::strcpy(e.designation, "K1");
  e.elementIndex = 1;
  const std::string text = DeviceChangeEntryText(0);
  EXPECT_NE(text.find("K1"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 3), "[2]") << text;
  std::strcpy(e.elementDesignation, "Q");
  EXPECT_EQ(DeviceChangeEntryText(0).back(), 'Q');
}

TEST_F(DeviceTypeChange, TheCheckReportListsEachDeviceOncePerSection) {
  Side(DeviceChangeFrom(), 3, {10, 20});
  DeviceChangeEntry& framed = Entry({1, 1});
  framed.state = 3;
  framed.matchKind[0] = framed.matchKind[1] = kMatchBySameFrame;
  std::strcpy(framed.deviceText, "Framed");
  Entry({1, 1}).state = 0;
  TypeChangeStateOf().frameMatched = true;
  const std::vector<ReportLine> lines = TypeChangeCheckLines();
  int framedLines = 0, refused = 0;
  for (const ReportLine& line : lines) {
    if (line.second == "Framed") ++framedLines;
    else if (line.indent == 20) ++refused;
  }
  EXPECT_EQ(framedLines, 1);
  EXPECT_EQ(refused, 1);
}

// The mounting-place table of a changed device takes the new type with its layout
// symbol: the number and the name of the symbol in the layout symbol database.
class PlaceDeviceTypes : public FieldFilesTest {
 protected:
  void SetUp() override {
    FieldFilesTest::SetUp();
    TypeChangeReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    ModuleInstallRootSet("C:\\");
    // Type 7 of the project's device catalogue with layout symbol 3.
    const int16_t devices[5] = {8, 8, 16, 16, 0};
    Catalogues().requestKind = kCatalogueApparatus;
    ASSERT_EQ(MsfDataBaseCreate(12, "C:\\Data\\Minta.All\\", "Keszulek", devices,
                                "AparatDataBase for TarvoCAD VOLMARK V9.3"),
              0);
    ASSERT_EQ(DataBaseSetSegmens(12, 3, 7, 6), 0);
    const int16_t layout = 3;
    ASSERT_GE(DataBaseSegmensWrite(12, 3, 7, 6, &layout, sizeof layout), 0);
    DataBaseUnitClose(12);
    const int16_t symbols[5] = {8, 128, 0, 0, 0};
    Catalogues().requestKind = kCataloguePlaceSymbols;
    ASSERT_EQ(MsfDataBaseCreate(6, "C:\\TarvoWin32\\Data\\", "Duvezido", symbols,
                                "PlaceSymbolData for TarvoCAD VOLMARK V8.4"),
              0);
    ASSERT_EQ(DataBaseSetSegmens(6, 1, 3, 2), 0);
    ASSERT_EQ(DataBaseNameWrite(6, 1, 3, "Kontaktor 3P"), 0);
    PlaceSymbolRecord place{};
    place.sizeX = 45;
    place.sizeY = 85;
    place.sizeZ = 92.5f;
    place.ipRating = 0x20301;
    ASSERT_GE(DataBaseSegmensWrite(6, 1, 3, 2, &place, sizeof place), 0);
    DataBaseUnitClose(6);
    // Device 9 fitted at place 1 (element 4 of the file) with the layout data of its old type.
    Places().count = 1;
    Places().records.assign(1, PlaceRecord{});
    Places().records[0].valueA = 4;
    Places().records[0].order = 1;
    std::strcpy(Places().records[0].name, "PL1");
    Create(15, File("PlaceAparat.Inf"), {2, 8, 0, 8, 0});
    ASSERT_EQ(DataBaseNameWrite(15, 0, 1, "PlaceAparats for TarvoCAD VOLMARK V8.4"), 0);
    ReadFieldPlaceAparats(1, 1, 1);
    PlaceAparats().count = 2;
    PlaceAparatEntry& entry = PlaceAparats().entries[1];
    entry.deviceNumber = 9;
    entry.symbolNumber = 44;
    std::strcpy(entry.text267, "regi elrendezes");
    // What the fitted device dialogs gave it.
    std::strcpy(entry.name, "Fokapcsolo");
    entry.cablable = 1;
    entry.state = 4;
    WriteFieldPlaceAparats(1, 1);
    DataBaseUnitClose(15);
  }
  void TearDown() override {
    DataBaseUnitCloseQuiet(15);
    Places() = PlaceStore{};
    TypeChangeReset();
    FieldFilesTest::TearDown();
  }
};

TEST_F(PlaceDeviceTypes, TheFittedDeviceTakesTheNewTypesLayoutSymbol) {
  DeviceTypeChangeSide& to = DeviceChangeTo();
  to.typeId = 7;
  std::strcpy(to.typeText, "LC1D");
  DeviceChangeEntry& e = DeviceChangeList().emplace_back();
  std::memset(&e, 0, sizeof e);
  e.deviceNumber = 9;
  e.place = 1;
  e.elementIndex = -1;
  e.mark = 1;
  e.state = 1;
  UpdatePlaceDeviceTypes();
  ASSERT_EQ(OpenPlaceAparatsFile(0), -1);
  ReadFieldPlaceAparats(1, 0, 1);
  const PlaceAparatEntry& entry = PlaceAparats().entries[1];
  EXPECT_EQ(entry.typeElement, 7);
  EXPECT_STREQ(entry.typeText, "LC1D");
  EXPECT_EQ(entry.symbolNumber, 3);
  EXPECT_EQ(std::string(entry.text267, strnlen(entry.text267, sizeof entry.text267)), "Kontaktor 3P")
      << "the layout symbol's name, not the old type's nor none";
  EXPECT_EQ(+entry.values303[0], 1) << "the layout symbol flag";
  // The symbol's place record gives the row its sizes and kind.
  EXPECT_EQ(+entry.value191, 1) << "the size flag";
  EXPECT_DOUBLE_EQ(entry.value192, 45);
  double second = 0, third = 0;
  int32_t kind = 0;
  std::memcpy(&second, entry.values303 + 1, sizeof second);
  std::memcpy(&third, entry.values303 + 9, sizeof third);
  std::memcpy(&kind, entry.values303 + 17, sizeof kind);
  EXPECT_DOUBLE_EQ(second, 85);
  EXPECT_DOUBLE_EQ(third, 92.5);
  EXPECT_EQ(kind, 0x20301);
  // The fitted device's own name, wiring and state are not layout data of the type.
  EXPECT_STREQ(entry.name, "Fokapcsolo");
  EXPECT_EQ(+entry.cablable, 1);
  EXPECT_EQ(+entry.state, 4);
}

// A type whose box outline was edited to it (layout number 5000) gives the row that
// outline's sizes from the type's own record, without a symbol name.
TEST_F(PlaceDeviceTypes, AnOutlineEditedToTheTypeGivesItsSizes) {
  Catalogues().requestKind = kCatalogueApparatus;
  ASSERT_GE(MsfDataBaseOpen(12, "C:\\Data\\Minta.All\\", kCatalogueApparatus, "Keszulek",
                            "AparatDataBase for TarvoCAD VOLMARK V9.3", 1),
            0);
  const int16_t outline = 5000;
  ASSERT_GE(DataBaseSegmensWrite(12, 3, 7, 6, &outline, sizeof outline), 0);
  ASSERT_EQ(DataBaseSetSegmens(12, 3, 7, 9), 0);
  PlaceSymbolRecord place{};
  place.sizeX = 120;
  place.sizeY = 60;
  place.sizeZ = 30;
  ASSERT_GE(DataBaseSegmensWrite(12, 3, 7, 9, &place, sizeof place), 0);
  DataBaseUnitClose(12);
  DeviceChangeTo().typeId = 7;
  DeviceChangeEntry& e = DeviceChangeList().emplace_back();
  std::memset(&e, 0, sizeof e);
  e.deviceNumber = 9;
  e.place = 1;
  e.elementIndex = -1;
  e.mark = 1;
  e.state = 1;
  UpdatePlaceDeviceTypes();
  ASSERT_EQ(OpenPlaceAparatsFile(0), -1);
  ReadFieldPlaceAparats(1, 0, 1);
  const PlaceAparatEntry& entry = PlaceAparats().entries[1];
  EXPECT_EQ(entry.symbolNumber, 5000);
  EXPECT_EQ(entry.text267[0], 0) << "the old layout symbol's name is cleared";
  EXPECT_EQ(+entry.value191, 1);
  EXPECT_DOUBLE_EQ(entry.value192, 120);
}

}  // namespace
