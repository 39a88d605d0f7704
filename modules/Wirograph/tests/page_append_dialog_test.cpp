// What the page append dialogs decide and show without a window: the chosen pages as
// runs of page numbers, which projects and fields may be the source, the lines of the
// confirmation's summary with the limits that block the append, the target column of
// the source places, and the dialog's settings across a new load of the module.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "append/append_dialog.h"
#include "append/append_places.h"
#include "append/append_source.h"
#include "append/append_state.h"
#include "append/append_summary.h"
#include "append/append_target_rows.h"
#include "append/append_texts.h"
#include "plans/project_list.h"
#include "cp1250.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "temp_drive.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<int16_t> Chosen(std::initializer_list<int> pages) {
  std::vector<int16_t> selection(kAppendPages);
  for (int page : pages) selection[page - 1] = 1;
  return selection;
}

TEST(AppendPageChoice, RunsOfConsecutivePagesAreJoinedAndTheLastWordSaysOneOrMore) {
  const AppendChoiceWords words;
  struct Case {
    std::vector<int16_t> selection;
    int offset;
    const char* text;
  } cases[] = {
      {Chosen({1, 2, 3, 5, 7, 8}), 10, "11-13, 15, 17-18.lapok...."},
      {Chosen({4}), 0, "4.lap...."},
      {Chosen({1, 512}), 0, "1, 512.lapok...."},
      {Chosen({}), 0, " - ?"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AppendPageChoiceText(c.selection.data(), c.offset, false, 0, words), cp1250::FromUtf8(c.text));
  // The current page alone is named as such, whatever the table says.
  EXPECT_EQ(AppendPageChoiceText(Chosen({3}).data(), 0, true, 3, words), " 3. -" + words.currentPage);
}

TEST(AppendSourceChoice, OnlyAnExistingFieldOfAProjectOfTheCurrentFormatsCanBeChosen) {
  struct Case {
    bool fieldCheck;
    int field;
    bool exists;
    int code;
    bool ok;
    int text;
    const char* icon;
  } cases[] = {
      {true, 3, true, 39, true, 4942, "IconOk"},   {true, 3, true, 29, true, 4942, "IconOk"},
      {true, 3, true, 35, false, 4943, "IconStop"},  // suffix L
      {true, 3, true, 36, false, 4943, "IconStop"},  // suffix E
      {true, 3, true, 38, false, 4943, "IconStop"},  // suffix D
      {true, 3, true, 0, false, 4943, "IconStop"},   // not recognised
      {true, 255, true, 39, false, 4941, "IconStop"},
      {true, 3, false, 39, false, 4940, "IconHand"}, {false, 3, true, 39, false, 4939, "IconQuest"},
      {true, 0, false, 39, false, 4939, "IconQuest"},
  };
  for (const Case& c : cases) {
    const AppendSourceVerdict v = AppendSourceVerdictOf(c.fieldCheck, c.field, c.exists, c.code);
    EXPECT_EQ(v.okEnabled, c.ok) << c.field << " " << c.code;
    EXPECT_EQ(v.textId, c.text) << c.field << " " << c.code;
    EXPECT_STREQ(v.icon, c.icon) << c.field << " " << c.code;
  }
  EXPECT_STREQ(ProjectVersionConversionText(39), "V10.1");
  EXPECT_STREQ(ProjectVersionConversionText(33), "-->V10.1");
  EXPECT_STREQ(ProjectVersionConversionText(35), "->V10.1!");
  EXPECT_STREQ(ProjectVersionConversionText(36), "-");
  EXPECT_STREQ(ProjectVersionConversionText(38), "!");
}

bool Shows(const std::vector<AppendSummaryLine>& lines, int id) {
  for (const AppendSummaryLine& line : lines)
    if (line.textId == id) return true;
  return false;
}

// Which devices of another project cannot be copied: a type, a part type or a symbol
// of that project's own database (an empty manufacturer reference, symbols 1-2048).
TEST(AppendDeviceCopy, ATypeOrSymbolOfTheSourceProjectsOwnDatabaseIsNotCopied) {
  static ApparatusStore store;
  struct Case {
    const char* name;
    void (*make)(ApparatusStore&);
    AppendDeviceCopy expected;
  } const cases[] = {
      {"catalogue type, catalogue symbols", [](ApparatusStore& a) { a.record.typeNumber = 5; std::memcpy(a.record.manufacturer, "K", 2); },
       AppendDeviceCopy::Copyable},
      {"part type of the project's database",
       [](ApparatusStore& a) { std::memcpy(a.record.manufacturer, "K", 2); a.record.groupType[3] = 9; },
       AppendDeviceCopy::NotCopyable},
      {"part type of a catalogue",
       [](ApparatusStore& a) {
         std::memcpy(a.record.manufacturer, "K", 2);
         a.record.groupType[3] = 9;
         std::memcpy(a.record.groupManufacturer[3], "K", 2);
       },
       AppendDeviceCopy::Copyable},
      {"own symbol 2048", [](ApparatusStore& a) { a.record.singleLineSymbol = 2048; }, AppendDeviceCopy::NotCopyable},
      {"catalogue symbol 2049", [](ApparatusStore& a) { a.record.singleLineSymbol = 2049; }, AppendDeviceCopy::Copyable},
      {"placed part of an own symbol",
       [](ApparatusStore& a) { a.symbols.symbol[4].symbolNumber = 100; a.symbols.symbol[4].placed = 1; },
       AppendDeviceCopy::NotCopyable},
      {"unplaced part of an own symbol", [](ApparatusStore& a) { a.symbols.symbol[4].symbolNumber = 100; },
       AppendDeviceCopy::Copyable},
      {"type of the project's database", [](ApparatusStore& a) { a.record.typeNumber = 5; }, AppendDeviceCopy::LosesType},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    store = ApparatusStore{};
    c.make(store);
    EXPECT_EQ(AppendDeviceCopyClass(store.record, store.symbols), c.expected);
  }
}

TEST(AppendSummary, AnAppendWithinTheLimitsMayStartAndSaysSo) {
  AppendSummaryFacts facts;
  facts.pages = 2;
  facts.statistics.usedPlaces = 1;
  facts.statistics.newPlaces = 1;
  facts.statistics.devicesUsed = 2;
  bool blocked = true;
  const std::vector<AppendSummaryLine> lines = AppendSummaryLines(facts, &blocked);
  EXPECT_FALSE(blocked);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().textId, 252);
  EXPECT_EQ(lines.back().colour, SummaryColour::Black);
  EXPECT_TRUE(Shows(lines, 229) && Shows(lines, 231) && Shows(lines, 232) && Shows(lines, 235));
  // Within the project: no source project lines, nothing orange.
  for (const AppendSummaryLine& line : lines) {
    EXPECT_NE(line.colour, SummaryColour::Orange);
    EXPECT_NE(line.text, cp1250::FromUtf8("Forrás létesítmény:"));
  }
  // The pages' line counts them.
  for (const AppendSummaryLine& line : lines)
    if (line.textId == 229) {
      EXPECT_EQ(line.count, 2);
    }
}

TEST(AppendSummary, EachLimitBlocksExactlyWhenItsSumPassesIt) {
  struct Case {
    const char* what;
    void (*set)(PageAppendStatistics&, int);
    int highestAllowed;
    int refusal;  // the line that says so, 0 a literal
  } cases[] = {
      {"places", [](PageAppendStatistics& s, int n) { s.existingPlaces = n - 1, s.newPlaces = 1; }, 254, 234},
      {"devices", [](PageAppendStatistics& s, int n) { s.existingDevices = n - 2, s.devicesUsed = 2; }, 4090, 237},
      {"groups", [](PageAppendStatistics& s, int n) { s.existingGroups = n - 1, s.newGroups = 1; }, 31, 0},
      {"circuit wires", [](PageAppendStatistics& s, int n) { s.existingBusWires = n - 3, s.newBusWires = 3; }, 254, 241},
      {"terminal types", [](PageAppendStatistics& s, int n) { s.existingTerminalTypes = n - 1, s.newTerminalTypes = 1; },
       30, 245},
      {"wire types", [](PageAppendStatistics& s, int n) { s.existingWireTypes = n - 1, s.newWireTypes = 1; }, 128, 249},
  };
  for (const Case& c : cases) {
    for (int sum : {c.highestAllowed, c.highestAllowed + 1}) {
      AppendSummaryFacts facts;
      c.set(facts.statistics, sum);
      bool blocked = false;
      const std::vector<AppendSummaryLine> lines = AppendSummaryLines(facts, &blocked);
      const bool over = sum > c.highestAllowed;
      EXPECT_EQ(blocked, over) << c.what << " " << sum;
      EXPECT_EQ(Shows(lines, 250), over) << c.what << " " << sum;
      if (c.refusal) {
        EXPECT_EQ(Shows(lines, c.refusal), over) << c.what << " " << sum;
      }
      EXPECT_EQ(lines.back().textId, over ? 251 : 252) << c.what;
    }
  }
}

TEST(AppendSummary, ASourceInAnotherProjectIsNamedAndWhatCannotBeCopiedBlocks) {
  AppendSummaryFacts facts;
  facts.otherProject = true;
  facts.projectName = "Masik";
  facts.projectText1 = "Alallomas";
  facts.statistics.devicesUsed = 3;
  facts.statistics.devicesLosingType = 1;
  facts.statistics.devicesNotCopyable = 1;
  bool blocked = false;
  const std::vector<AppendSummaryLine> lines = AppendSummaryLines(facts, &blocked);
  EXPECT_TRUE(blocked);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, cp1250::FromUtf8("Forrás létesítmény:"));
  EXPECT_EQ(lines[1].text, "Masik");
  EXPECT_EQ(lines[2].text, "Alallomas");  // the second header text is empty: no line
  EXPECT_EQ(lines[3].kind, SummaryLineKind::Rule);
  int orange = 0;
  for (const AppendSummaryLine& line : lines) orange += line.colour == SummaryColour::Orange;
  EXPECT_EQ(orange, 1);
  EXPECT_EQ(lines.back().textId, 251);
  EXPECT_FALSE(Shows(lines, 250));  // no limit passed
}

PlaceRecord Place(int field, const char* name, const char* description) {
  PlaceRecord place{};
  place.field = static_cast<uint8_t>(field);
  place.order = 1;
  std::snprintf(place.name, sizeof place.name, "%s", name);
  std::snprintf(place.description, sizeof place.description, "%s", description);
  return place;
}

class AppendPlaceTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    PageAppend() = PageAppendState{};
    AppendTargetPlaces() = TargetPlaceList{};
    FieldUnit().currentField = 1;
    FieldNamesDefault(ProjectFieldNames());
    std::snprintf(ProjectFieldNames().designation[1], 17, "%s", "H02");
    // The target field 1 holds +E01 (its own) and +H01 (of field 2).
    Places().records = {Place(1, "+E01", "Eloszto"), Place(2, "+H01", "Tapegyseg")};
    Places().count = 2;
    PageAppendState& s = PageAppend();
    s.sourceField = 3;
    s.sourcePlaces = {Place(3, "+E01", "Eloszto"), Place(3, "+H01", "Mas"), Place(3, "+K01", ""),
                      Place(3, "+E01", "Eloszto")};
    s.sourcePlaceCount = 4;
    s.places.Reset(kPlaceMaximum);
  }
  void TearDown() override {
    Places() = PlaceStore{};
    PageAppend() = PageAppendState{};
    AppendTargetPlaces() = TargetPlaceList{};
  }
};

TEST_F(AppendPlaceTargets, TheTargetColumnSaysWhereEachSourcePlaceGoes) {
  PageAppendState& s = PageAppend();
  s.places.match[0] = 1;    // +E01 of the source field, same name: nothing to say
  s.places.match[1] = 2;    // +H01 lies in field 2 and is named otherwise
  s.places.redirect[3] = 2;  // the user sends the second +E01 to +H01
  EXPECT_EQ(PlaceTargetText(0), "");
  EXPECT_EQ(PlaceTargetText(1), cp1250::FromUtf8("!!! [=H02+H01 (Tapegyseg)]"));
  EXPECT_EQ(PlaceTargetText(2), AppendTargetTexts().newPlace);
  EXPECT_EQ(PlaceTargetText(3), cp1250::FromUtf8("---> +H01 (Tapegyseg)"));
  // Where the places end up: the redirection, the match; a place the target list makes
  // is found by its mark.
  EXPECT_EQ(PlaceTargetLookup(4), 2);
  EXPECT_EQ(PlaceTargetLookup(1), 1);
  TargetPlaceList& list = AppendTargetPlaces();
  list.records = Places().records;
  list.records.push_back(Place(1, "+K01", ""));
  list.records.back().block[0] = 2;
  list.records.back().block[1] = 3;
  list.count = 3;
  EXPECT_EQ(PlaceTargetLookup(3), 3);
  // Within the target field itself only a redirection is shown, and a place stays.
  s.sourceField = 1;
  EXPECT_EQ(PlaceTargetText(1), "");
  EXPECT_EQ(PlaceTargetLookup(2), 2);
}

// A new place of the target list is copied from its source place together with that
// place's work area; the lookup still finds it by the source place it came from.
TEST_F(AppendPlaceTargets, ANewPlaceIsFoundByItsSourceWhateverTheSourceWorkAreaHeld) {
  PageAppendState& s = PageAppend();
  s.places.list = {2};
  for (uint8_t& b : s.sourcePlaces[2].block) b = 0x5A;
  ASSERT_EQ(BuildTargetPlaceList(nullptr, 1), 0);
  ASSERT_EQ(AppendTargetPlaces().count, 3);
  EXPECT_EQ(AppendTargetPlaces().records[2].block[0], 2);
  EXPECT_EQ(PlaceTargetLookup(3), 3);
}

TEST_F(AppendPlaceTargets, ACircuitWireShowsItsTargetNameAndTextAndADifferentTextOfItsMatch) {
  PageAppendState& s = PageAppend();
  BusWireRecord& own = FieldRecords().busWires;
  own = BusWireRecord{};
  std::snprintf(own.name[0], 11, "%s", "L1-L2-L3");
  std::snprintf(own.text[0], 33, "%s", "400 V");
  s.sourceBusWires = BusWireRecord{};
  for (int i = 0; i < 3; ++i) std::snprintf(s.sourceBusWires.text[i], 33, "%s", i == 1 ? "230 V" : "400 V");
  s.busWires.Reset(kBusWires);
  s.busWires.redirect[0] = 1;  // to a wire of the same text: never "!!!"
  s.busWires.match[1] = 1;     // matched, but its text differs
  s.busWires.match[2] = 1;     // matched with the same text: nothing to say
  EXPECT_EQ(CircuitWireTargetText(0), "---> L1-L2-L3  (400 V)");
  EXPECT_EQ(CircuitWireTargetText(1), "!!! (400 V)");
  EXPECT_EQ(CircuitWireTargetText(2), "");
  EXPECT_EQ(CircuitWireTargetText(3), AppendTargetTexts().newBusWire);
  own = BusWireRecord{};
}

TEST_F(AppendPlaceTargets, ATerminalTypeOfAnotherProjectsOwnDatabaseIsMarked) {
  PageAppendState& s = PageAppend();
  s.sourceTerminalTypes = TerminalTypesRecord{};
  s.sourceTerminalTypes.catalogueId1[0] = 12;  // a catalogue type, no manufacturer named
  s.sourceTerminalTypes.catalogueId1[1] = 12;
  std::snprintf(s.sourceTerminalTypes.manufacturer[1], 33, "%s", "Gyarto");
  s.otherProject = 1;
  EXPECT_TRUE(TerminalTypeFromSourceProject(0));
  EXPECT_FALSE(TerminalTypeFromSourceProject(1));
  EXPECT_FALSE(TerminalTypeFromSourceProject(2));  // no catalogue type
  s.otherProject = 0;
  EXPECT_FALSE(TerminalTypeFromSourceProject(0));  // this project's database is the system's
}

class AppendSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    SettingsDefaultFile();
    AppendSettingsReset();
  }
  void TearDown() override { AppendSettingsReset(); }
  std::string Ini() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  TempDrive drive_;
};

TEST_F(AppendSettingsFile, WithoutTheSectionTheDefaultsHoldAndAChangedModeOutlivesTheModule) {
  AppendSettingsRead();
  const PageAppendOptions& o = PageAppendKept().options;
  EXPECT_EQ(o.keepDesignation, 1);
  EXPECT_EQ(o.numberPerPlace, 1);
  EXPECT_EQ(o.clearPriority, 1);
  EXPECT_EQ(o.clearCableFixed, 1);
  EXPECT_EQ(o.insertMode, 0);
  EXPECT_EQ(o.clearTerminalFixed + o.clearCableBreak + o.clearCableCore, 0);
  EXPECT_EQ(AppendSettings().dialogX, -16384);
  // Nothing changed: nothing written.
  AppendSettingsWrite();
  EXPECT_EQ(Ini().find("CopyPages"), std::string::npos);
  PageAppendKept().options.insertMode = 1;
  PageAppendKept().options.clearCableCore = 1;
  AppendSettingsWrite();
  EXPECT_NE(Ini().find("AppendMod=1"), std::string::npos);
  EXPECT_EQ(Ini().find("TervjelMarad"), std::string::npos);
  // The module loaded anew.
  AppendSettingsReset();
  AppendSettingsRead();
  EXPECT_EQ(PageAppendKept().options.insertMode, 1);
  EXPECT_EQ(PageAppendKept().options.clearCableCore, 1);
  EXPECT_EQ(PageAppendKept().options.keepDesignation, 1);
}

}  // namespace
