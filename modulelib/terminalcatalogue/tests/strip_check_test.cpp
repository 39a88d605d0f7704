// The strip check and the row operation over a small maker catalogue the test writes
// (TS 32 and TS 35 terminal types, the function lists of end plates, separators, end
// brackets, rails, bridges, lamellas and busbars): what each pass makes of a strip's
// rows and accessory slots, and what the findings log says.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "platform_paths.h"
#include "plans/error_log.h"
#include "pointfiles/field_settings.h"
#include "stores/project_state.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "stores/field_database.h"
#include "terminalcatalogue/terminal_data_state.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kUnit = 20;
constexpr int16_t kTs32 = 1, kTs35 = 3, kBreakable = 2, kNoRail = 4;  // terminal types (level 2)
constexpr int16_t kBracketItem = 40, kRailItem = 50;

std::vector<int> g_boxes;
int32_t BoxRecord(HWND, HINSTANCE, int32_t id, const char*, int32_t, int32_t) {
  g_boxes.push_back(id);
  return IDOK;
}

terminalcatalogue::FunctionItemEntry Item(int16_t terminalType, const char* typeName, int16_t item, double width) {
  terminalcatalogue::FunctionItemEntry e{};
  e.item.group = 7;
  std::strcpy(e.item.typeName, typeName);
  e.item.type = static_cast<int16_t>(item - 1);
  std::strcpy(e.item.itemName, (std::string(typeName) + " cikk").c_str());
  e.item.item = item;
  e.terminalType = terminalType;
  e.width = width;
  e.height = 50.0;
  return e;
}

terminalcatalogue::FunctionSetEntry Set(int16_t terminalType, int16_t capacity, int16_t item) {
  terminalcatalogue::FunctionSetEntry e{};
  for (int i = 0; i < 3; ++i) {
    e.items[i].group = 8;
    std::snprintf(e.items[i].typeName, sizeof e.items[i].typeName, "Sín %i", capacity);
    e.items[i].type = 60;
    e.items[i].item = static_cast<int16_t>(item + i);
  }
  e.terminalType = terminalType;
  e.capacity = capacity;
  return e;
}

class StripCheckTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    terminalcatalogue::TerminalCatalogueBind(&host_, resources_, BoxRecord);
    g_boxes.clear();
    const int16_t levels[5] = {16, 16, 64, 64, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kUnit, "C:\\Data\\Weidmuller.Msf", levels), 0);
    TypeData(kTs32, 1, 0);
    TypeData(kTs35, 2, 0);
    TypeData(kBreakable, 2, 0x02 | 0x04);
    ItemList(6, 2, {Item(kTs35, "Véglap"_cp, 31, 1.0)});
    ItemList(7, 2, {Item(kTs35, "Elválasztó"_cp, 33, 0.8)});
    ItemList(8, 2, {Item(kTs35, "Rápattintható"_cp, 35, 0.0)});
    ItemList(10, 3, {Item(2, "Végbak"_cp, kBracketItem, 9.0)});
    ItemList(11, 3, {Item(2, "TS 35x7,5", kRailItem, 0.0)});
    SetList(3, {Set(kTs35, 2, 70)});
    SetList(4, {Set(kTs35, 4, 80)});
    SetList(5, {Set(kTs35, 10, 90)});
    terminalcatalogue::NominalDataRecord bracket{};
    bracket.assignedCount = 1;
    Segment(3, kBracketItem, 4, &bracket, sizeof bracket);
    terminalcatalogue::AssignedTerminalEntry fits{};
    std::strcpy(fits.code, "WDU");
    fits.rails = 0x02;
    Segment(3, kBracketItem, 5, &fits, sizeof fits);

    terminalcatalogue::StripTables() = terminalcatalogue::StripEditorTables{};
    terminalcatalogue::StripTables().makers[1].catalogueUnit = kUnit;
    std::strcpy(terminalcatalogue::StripTables().makers[1].database.Name, "Weidmuller");
    terminalcatalogue::StripTables().catalogues[0].catalogueUnit = kUnit;
    std::strcpy(terminalcatalogue::StripTables().catalogues[0].database.Name, "Weidmuller");
    terminalcatalogue::TerminalState().current = terminalcatalogue::TerminalStateDefaults();
    rows_ = std::make_unique<connectionplace::TerminalStripRowList>();
    accessories_ = std::make_unique<terminalcatalogue::StripAccessoryRecord>();
    std::memset(rows_.get(), 0, sizeof *rows_);
    std::memset(accessories_.get(), 0, sizeof *accessories_);
    terminalcatalogue::CurrentStrip() = terminalcatalogue::StripUnderCheck{};
    terminalcatalogue::CurrentStrip().rows = rows_.get();
    terminalcatalogue::CurrentStrip().accessories = accessories_.get();
    terminalcatalogue::CurrentStrip().field = kLogKindFullPath;
    terminalcatalogue::CurrentStrip().logBaseName = "C:\\Data\\Strip.Txt";
    terminalcatalogue::CurrentStrip().fieldName = "H01";
    terminalcatalogue::CurrentStrip().placeName = "H01";
    terminalcatalogue::CurrentStrip().placeText = "Leágazás"_cp;
    terminalcatalogue::CurrentStrip().stripName = "X2";
    ErrorLog() = ErrorLogState{};
    ErrorLogContextReset();
    ErrorLogContextGet().settings = &CurrentProjectSettings();
    CurrentProjectSettings().moduleSwitches[5] = 1;  // a fresh log
    std::memset(CurrentFieldSettings().tail, 0, sizeof CurrentFieldSettings().tail);
  }
  void TearDown() override {
    ErrorLogContextReset();
    terminalcatalogue::CurrentStrip() = terminalcatalogue::StripUnderCheck{};
    DataBaseUnitClose(kUnit);
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    FreeLibrary(resources_);
    SegbaseTest::TearDown();
  }
  void Segment(int level, int element, int segment, const void* data, int size) {
    int count = 0;
    int lengths[16] = {};
    if (DataBaseGetSegmens(kUnit, level, element, &count, lengths, 16) != 0 || count < segment) {
      ASSERT_EQ(DataBaseSetSegmens(kUnit, level, element, segment), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, level, element, segment, data, size), 0);
  }
  void TypeData(int16_t type, uint8_t rail, uint8_t functions) {
    terminalcatalogue::TypeDataRecord d{};
    d.rail = rail;
    d.functions = functions;
    Segment(2, type, 3, &d, sizeof d);
  }
  template <typename Entry>
  void List(int element, int16_t kind, const std::vector<Entry>& entries) {
    std::vector<uint8_t> bytes(sizeof(terminalcatalogue::FunctionListHead) + entries.size() * sizeof(Entry));
    terminalcatalogue::FunctionListHead head{kind, static_cast<int16_t>(entries.size()), "V9.10"};
    std::memcpy(bytes.data(), &head, sizeof head);
    std::memcpy(bytes.data() + sizeof head, entries.data(), entries.size() * sizeof(Entry));
    Segment(0, element, 1, bytes.data(), static_cast<int>(bytes.size()));
  }
  void ItemList(int element, int16_t kind, const std::vector<terminalcatalogue::FunctionItemEntry>& e) { List(element, kind, e); }
  void SetList(int element, const std::vector<terminalcatalogue::FunctionSetEntry>& e) { List(element, 1, e); }

  // A Weidmuller terminal of the strip, 5 mm wide.
  connectionplace::TerminalStripRow& Add(char kind, const char* name, int16_t type = kTs35) {
    connectionplace::TerminalStripRow& row = rows_->rows[rows_->count++];
    row = connectionplace::TerminalStripRow{};
    row.kind = kind;
    std::strcpy(row.designation, name);
    if (kind == connectionplace::kRowTerminal) {
      std::strcpy(row.maker.Name, "Weidmuller");
      row.makerNumber = 1;
      row.type = type;
      std::snprintf(row.typeText, sizeof row.typeText, "WDU %i", type);
      row.width = 5.0;
      row.height = 40.0;
    }
    return row;
  }
  void Terminals(int count, int16_t type = kTs35) {
    for (int i = 1; i <= count; ++i) Add(connectionplace::kRowTerminal, ("-X2:" + std::to_string(i)).c_str(), type);
  }
  std::string Kinds() const {
    std::string kinds;
    for (int r = 0; r < rows_->count; ++r) kinds += rows_->rows[r].kind;
    return kinds;
  }
  std::string Log() const {
    std::ifstream in(Linux("Strip.Txt"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return cp1250::ToUtf8(bytes);
  }
  // An option of the strip under check (strip 1) in the place's settings record.
  static void Option(int option) { CurrentFieldSettings().tail[option][kStrip] = 1; }
  void Check() { terminalcatalogue::TerminalStripCheck(nullptr, kStrip, 0); }
  static constexpr int kStrip = 1;
  const terminalcatalogue::AccessoryPart& Slot(int row, int slot) const { return accessories_->rows[row][slot]; }

  ApplDllVezMu host_{};
  HINSTANCE resources_ = nullptr;
  std::unique_ptr<connectionplace::TerminalStripRowList> rows_;
  std::unique_ptr<terminalcatalogue::StripAccessoryRecord> accessories_;
};

TEST_F(StripCheckTest, AStripIsCompletedWithTheRailEndBracketsAndEndPlatesItsCatalogueGives) {
  Terminals(4);
  Option(terminalcatalogue::kOptionE);
  Check();
  // An end bracket at each end, the end plate in front of the last one.
  EXPECT_EQ(Kinds(), "jddddkj");
  const connectionplace::TerminalStripRow& bracket = rows_->rows[0];
  EXPECT_STREQ(bracket.typeText, "Végbak"_cp);
  EXPECT_EQ(bracket.item, kBracketItem);
  EXPECT_EQ(bracket.width, 9.0);
  EXPECT_EQ(bracket.flags & (connectionplace::kRowMade | connectionplace::kRowCatalogue), connectionplace::kRowMade | connectionplace::kRowCatalogue);
  EXPECT_STREQ(bracket.maker.Name, "Weidmuller");
  EXPECT_STREQ(rows_->rows[5].typeText, "Véglap"_cp);
  EXPECT_EQ(rows_->rows[5].item, 31);
  // The rail: kind 2, its item from the rail list.
  EXPECT_EQ(accessories_->head.rail, 2);
  EXPECT_EQ(accessories_->head.railItem.item, kRailItem);
  EXPECT_STREQ(accessories_->head.railMaker, "Weidmuller");
  // Numbers, running positions and the length: 9 + 4 x 5 + 1 + 9 mm = 3.9 cm.
  EXPECT_EQ(rows_->rows[6].number, 2);
  EXPECT_DOUBLE_EQ(rows_->rows[6].position, 39.0);
  EXPECT_DOUBLE_EQ(accessories_->head.length, 3.9);
  const std::string log = Log();
  EXPECT_NE(log.find("Szerelési hely: =H01+H01  -Leágazás"), std::string::npos) << log;
  EXPECT_NE(log.find("Sorkapocsléc: -X2 -(2.)"), std::string::npos) << log;
  EXPECT_EQ(log.find("["), log.find("[   ")) << "no finding:\n" << log;
}

TEST_F(StripCheckTest, TheEndPlateATerminalIsAssignedInTheMakersStateFileIsTheOneTaken) {
  std::filesystem::create_directories(Linux("Minta.All"));
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Minta");
  const int state = terminalcatalogue::TerminalDataStateOpen("Weidmuller", 1);
  ASSERT_GE(state, 17);
  terminalcatalogue::StripTables().makers[1].stateUnit = state;
  terminalcatalogue::StripTables().catalogues[0].stateUnit = state;
  ItemList(6, 2, {Item(kTs35, "Véglap"_cp, 31, 1.0), Item(kTs35, "Véglap széles"_cp, 32, 2.0)});
  // Terminal item 12 takes end plate 32; item 13 names one the list does not hold.
  terminalcatalogue::TerminalAccessoryRecord assigned{};
  assigned.singles[terminalcatalogue::kEndPlateSingle].type = 31;
  assigned.singles[terminalcatalogue::kEndPlateSingle].item = 32;
  terminalcatalogue::AccessoryRecordWrite(state, 12, 3, &assigned, sizeof assigned);
  assigned.singles[terminalcatalogue::kEndPlateSingle].item = 99;
  terminalcatalogue::AccessoryRecordWrite(state, 13, 3, &assigned, sizeof assigned);
  Terminals(2);
  rows_->rows[0].item = 12;
  rows_->rows[1].item = 13;
  Option(terminalcatalogue::kOptionE);
  Option(terminalcatalogue::kOptionD);
  std::strcpy(rows_->rows[1].typeText, "WDU 4");  // another type: an end plate between
  Check();
  DataBaseUnitClose(state);
  ASSERT_EQ(Kinds(), "jdkdkj");
  EXPECT_EQ(rows_->rows[2].item, 32);
  EXPECT_EQ(rows_->rows[2].width, 2.0);
  EXPECT_EQ(rows_->rows[4].item, 31) << "the assigned one is missing: the type's first";
  const std::string log = Log();
  EXPECT_NE(log.find("-X2:2 (WDU 4, ): a sorkapocshoz rendelt véglap"), std::string::npos) << log;
}

// With the summary alone, the findings' single lines are left out: the summary line of a
// finding that names its terminals lists what each of them said, the count ahead.
TEST_F(StripCheckTest, TheSummaryOfTheFindingsNamesWhatEachSaid) {
  Add(connectionplace::kRowTerminal, "-X2:1", kTs32);
  Add(connectionplace::kRowTerminal, "-X2:2", kTs35);
  Add(connectionplace::kRowTerminal, "-X2:3", kTs32);
  Add(connectionplace::kRowTerminal, "-X2:4", kTs35);
  Option(terminalcatalogue::kOptionD);  // end plates between terminals of another type: none for TS 32
  ErrorLog().options[kErrorSingl].value = 0;
  Check();
  const std::string log = Log();
  const size_t summary = log.find("Hibák összesítése");
  ASSERT_NE(summary, std::string::npos) << log;
  EXPECT_EQ(log.find("HIBA"), std::string::npos) << "no single lines:\n" << log;
  EXPECT_NE(log.find("[1112]: 2    *:-X2:1 (WDU 1): nem található hozzá véglap.\r\n"
                     "               -X2:3 (WDU 1): nem található hozzá véglap.\r\n",
                     summary),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("[1117]: 1    *:A lécen TS 32 sínre (2 db) és TS 35 sínre (2 db) való sorkapcsok is vannak.",
                     summary),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find('%'), std::string::npos) << log;
}

TEST_F(StripCheckTest, TheStripsOwnOptionsAreTakenAndTheLogSwitchesComeBack) {
  Terminals(4);
  terminalcatalogue::CurrentStrip().options[terminalcatalogue::kOptionE] = 1;  // left from another strip
  CurrentFieldSettings().tail[terminalcatalogue::kOptionE][kStrip + 1] = 1;
  CurrentProjectSettings().moduleSwitches[2] = 7;
  CurrentProjectSettings().moduleSwitches[3] = 9;
  Check();
  EXPECT_EQ(Kinds(), "jddddj") << "option E is not this strip's";
  EXPECT_EQ(CurrentProjectSettings().moduleSwitches[2], 7);
  EXPECT_EQ(CurrentProjectSettings().moduleSwitches[3], 9);
}

TEST_F(StripCheckTest, AnEndPlateIsRefreshedFromTheCatalogueKeepingItsKeyAndMarking) {
  Terminals(1);
  connectionplace::TerminalStripRow& plate = Add(connectionplace::kRowEndPlate, "");
  std::strcpy(plate.typeText, "régi véglap"_cp);
  plate.key = 17;
  plate.marking = 3;
  plate.iconColumns[4] = 0x20;
  Terminals(1);
  Check();
  ASSERT_EQ(Kinds(), "jdkdj");
  const connectionplace::TerminalStripRow& refreshed = rows_->rows[2];
  EXPECT_STREQ(refreshed.typeText, "Véglap"_cp);
  EXPECT_EQ(refreshed.item, 31);
  EXPECT_EQ(refreshed.flags, connectionplace::kRowMade | connectionplace::kRowCatalogue | connectionplace::kRowChanged);
  EXPECT_EQ(refreshed.key, 17);
  EXPECT_EQ(refreshed.marking, 3);
  EXPECT_EQ(refreshed.iconColumns[4], 0x20);
}

TEST_F(StripCheckTest, AMissingListNamesACatalogueOfAFullTwentyFourCharactersAndNoMore) {
  const char name[] = "Gyarto_katalogus_hosszu_";  // 24 characters, no end in the row
  static_assert(sizeof name - 1 == sizeof(ManufacturerReference::Name));
  Terminals(2);
  std::memcpy(rows_->rows[1].maker.Name, name, 24);
  rows_->rows[1].maker.VersionNumber = 0x5A5A5A5A;  // "ZZZZ" behind the name
  std::memcpy(terminalcatalogue::StripTables().catalogues[1].database.Name, name, 24);
  terminalcatalogue::StripTables().catalogues[1].catalogueUnit = kUnit + 1;  // not open: no lists
  Option(terminalcatalogue::kOptionE);
  Check();
  const std::string log = Log();
  const size_t at = log.find(std::string("Adatbázis:") + name);
  ASSERT_NE(at, std::string::npos) << log;
  EXPECT_NE(log[at + std::strlen("Adatbázis:") + 24], 'Z') << log;
}

TEST_F(StripCheckTest, TheRailKindFollowsTheMajorityAndMarksTheTerminalsOfTheOtherRail) {
  struct Case {
    int ts32, ts35;
    const char* maker;
    uint8_t rail;
    const char* finding;
  };
  const Case cases[] = {{3, 3, "Weidmuller", 2, "TS 32 sínre (3 db) és TS 35 sínre (3 db)"},
                        {4, 1, "Weidmuller", 1, "TS 32 sínre (4 db) és TS 35 sínre (1 db)"},
                        {2, 0, "Weidmuller", 1, nullptr},
                        {3, 0, "Sajat", 2, nullptr}};
  for (const Case& c : cases) {
    rows_->count = 0;
    std::memset(accessories_.get(), 0, sizeof *accessories_);
    Terminals(c.ts32, kTs32);
    Terminals(c.ts35, kTs35);
    for (int r = 0; r < rows_->count; ++r) std::strcpy(rows_->rows[r].maker.Name, c.maker);
    Check();
    EXPECT_EQ(accessories_->head.rail, c.rail) << c.ts32 << "/" << c.ts35 << " " << c.maker;
    const std::string log = Log();
    if (c.finding) {
      EXPECT_NE(log.find(c.finding), std::string::npos) << log;
      int marked = 0;
      for (int r = 0; r < rows_->count; ++r)
        if (rows_->rows[r].kind == connectionplace::kRowTerminal && (rows_->rows[r].flags & connectionplace::kRowError)) ++marked;
      EXPECT_EQ(marked, c.rail == 2 ? c.ts32 : c.ts35) << log;
      EXPECT_NE(log.find(c.rail == 2 ? "-X2:1,  WDU 1" : "-X2:1,  WDU 3"), std::string::npos) << log;
    } else {
      EXPECT_EQ(log.find("TS 32 sínre"), std::string::npos) << log;
    }
  }

  // On a TS 35 strip a type of no rail kind and another maker's TS 32 terminal are on the
  // wrong rail too.
  TypeData(kNoRail, 0, 0);
  rows_->count = 0;
  std::memset(accessories_.get(), 0, sizeof *accessories_);
  Terminals(1, kTs32);
  Terminals(3, kTs35);
  Add(connectionplace::kRowTerminal, "-X2:5", kNoRail);
  Add(connectionplace::kRowTerminal, "-X2:6", kTs32);
  std::strcpy(rows_->rows[5].maker.Name, "Sajat");
  Check();
  EXPECT_EQ(accessories_->head.rail, 2);
  const std::string log = Log();
  for (const char* line : {"-X2:1,  WDU 1", "-X2:5,  WDU 4", "-X2:6,  WDU 1"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  for (int r = 0; r < rows_->count; ++r) {
    const connectionplace::TerminalStripRow& row = rows_->rows[r];
    if (row.kind != connectionplace::kRowTerminal) continue;
    const bool wrongRail = row.type != kTs35;
    EXPECT_EQ((row.flags & connectionplace::kRowError) != 0, wrongRail) << row.designation;
  }
}

TEST_F(StripCheckTest, RowsThatMayNotStandWhereTheyAreAreDroppedOrMovedWithTheirFindings) {
  Add(connectionplace::kRowSeparator, "");
  Terminals(2);
  rows_->rows[1].bridge1 = connectionplace::kBridgeToNext;
  Add(connectionplace::kRowSeparator, "");  // behind -X2:2, which is bridged on to -X2:3
  rows_->rows[2].bridge1 = connectionplace::kBridgeToNext;
  Add(connectionplace::kRowDevice, "-K1");
  Add(connectionplace::kRowTerminal, "-X2:3", kTs35);
  Add(connectionplace::kRowEmptyPart, "");
  Add(connectionplace::kRowTerminal, "-X2:4", kTs35);
  RunErrorCounter counter;
  counter = 5;  // the findings of the strips checked before
  Check();
  const std::string log = Log();
  // The three rows, and the two ordinary terminals that carry a short-circuit bridge.
  EXPECT_NE(log.find("Talált hibák száma:  5."), std::string::npos) << log;
  EXPECT_NE(log.find("-X2:2 (WDU 3): normál sorkapocs rövidzár-áthidalóval."), std::string::npos) << log;
  EXPECT_EQ(static_cast<int32_t>(counter), 10) << "the strip's findings are added to the count";
  EXPECT_NE(log.find("1. sor: elválasztó"), std::string::npos) << log;
  EXPECT_NE(log.find("-X2:2 után: az elválasztólap áthidalt"), std::string::npos) << log;
  EXPECT_NE(log.find("-X2:2 után: a(z) -K1 készülék"), std::string::npos) << log;
  // The device went behind the last terminal; the empty part of width 0 behind a
  // terminal got an end bracket in front of it, none behind.
  EXPECT_EQ(Kinds(), "jdddjldgj") << log;
  EXPECT_EQ(rows_->rows[7].flags & connectionplace::kRowError, connectionplace::kRowError);
}

TEST_F(StripCheckTest, DevicesBehindABridgedLastTerminalAreMovedOnceAndTheCheckEnds) {
  Terminals(1);
  rows_->rows[0].bridge1 = connectionplace::kBridgeToNext;
  Add(connectionplace::kRowDevice, "-K1");
  Add(connectionplace::kRowDevice, "-K2");
  Add(connectionplace::kRowEndBracket, "");
  std::atomic<bool> done{false};
  std::thread watchdog([&done] {
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!done) {
      std::fputs("the check did not end\n", stderr);
      std::_Exit(1);
    }
  });
  Check();
  done = true;
  watchdog.join();
  const std::string log = Log();
  // The single lines; the summary names each finding again under its count.
  const std::string findings = log.substr(0, log.find("Hibák összesítése"));
  for (const char* device : {"a(z) -K1 készülék", "a(z) -K2 készülék"}) {
    const size_t first = findings.find(device);
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(findings.find(device, first + 1), std::string::npos) << "reported once: " << log;
  }
  EXPECT_EQ(Kinds(), "jdggj") << log;
}

TEST_F(StripCheckTest, AFullStripIsNotGrownByTheRowsAPassWouldPutIn) {
  Terminals(1276);
  // Other types near the start: option D would put end plates between them.
  for (int r = 1; r <= 3; ++r) std::snprintf(rows_->rows[r].typeText, sizeof rows_->rows[r].typeText, "WDU X%i", r);
  Option(terminalcatalogue::kOptionD);
  Option(terminalcatalogue::kOptionE);
  Check();
  EXPECT_EQ(rows_->count, 1276) << Kinds().substr(0, 12);
  EXPECT_EQ(rows_->rows[0].kind, connectionplace::kRowTerminal);
  EXPECT_STREQ(rows_->rows[1275].designation, "-X2:1276");
  EXPECT_NE(Log().find("elérte a legtöbb sort (1276)"), std::string::npos);

  // Room for three more rows: the two end brackets and the first end plate.
  rows_->count = 0;
  Terminals(1273);
  std::strcpy(rows_->rows[1].typeText, "WDU X");
  Check();
  EXPECT_EQ(rows_->count, 1276);
  EXPECT_EQ(Kinds().substr(0, 5), "jdkdd");
  EXPECT_EQ(rows_->rows[1275].kind, connectionplace::kRowEndBracket);
}

TEST_F(StripCheckTest, TheStripIsCutIntoPartsOfTheRailLengthAndAnEarlierCutIsMadeAnew) {
  terminalcatalogue::TerminalState().current.terminalLong = 50.0;
  Terminals(12);
  Check();
  const std::string first = Kinds();
  // 9 mm bracket, then terminals of 5 mm; each part fits 50 mm with its two brackets.
  EXPECT_EQ(first.find('i') != std::string::npos, true) << first;
  double part = 0.0;
  for (int r = 0; r < rows_->count; ++r) {
    const connectionplace::TerminalStripRow& row = rows_->rows[r];
    if (row.kind == connectionplace::kRowPartEnd) {
      EXPECT_LE(part, 50.0) << first;
      part = 0.0;
      continue;
    }
    part += row.width;
  }
  EXPECT_LE(part, 50.0) << first;
  // A second check removes the cuts it made and makes the same again; a part end put
  // by hand stays.
  Check();
  EXPECT_EQ(Kinds(), first);
  const int manual = 3;
  ASSERT_EQ(rows_->rows[manual].kind, connectionplace::kRowTerminal);
  connectionplace::TerminalStripRow handMade{};
  handMade.kind = connectionplace::kRowPartEnd;
  ASSERT_TRUE(terminalcatalogue::StripRowInsert(terminalcatalogue::CurrentStrip(), manual));
  rows_->rows[manual] = handMade;
  Check();
  EXPECT_EQ(rows_->rows[manual + 1].kind, connectionplace::kRowPartEnd) << Kinds();
  EXPECT_EQ(rows_->rows[manual + 1].flags & connectionplace::kRowMade, 0);
}

TEST_F(StripCheckTest, BridgesLamellasAndBusbarsFillTheirSlotsFromTheSets) {
  Terminals(9);
  rows_->rows[0].bridge1 = rows_->rows[0].bridge2 = connectionplace::kBridgeToNext;  // only bridge slot 1
  rows_->rows[8].bridge1 = connectionplace::kBridgeToNext;                            // the last row
  const uint8_t lamellas[] = {1, 2, 2, 2, 3};
  for (int i = 0; i < 5; ++i) rows_->rows[2 + i].lamella = lamellas[i];
  const uint8_t busbars[] = {1, 4, 2};
  for (int i = 0; i < 3; ++i) rows_->rows[5 + i].busbar1 = busbars[i];
  terminalcatalogue::CurrentStrip().options[terminalcatalogue::kOptionC] = 0;
  // Check the slot passes alone, on the rows as they are.
  terminalcatalogue::StripTables().currentMaker = 1;
  terminalcatalogue::StripTables().currentUnit = kUnit;
  terminalcatalogue::StripListForget();
  terminalcatalogue::StripBridgesPlace();
  terminalcatalogue::StripListForget();
  terminalcatalogue::StripLamellasPlace();
  terminalcatalogue::StripListForget();
  terminalcatalogue::StripBusbarsPlace();
  terminalcatalogue::StripListForget();
  terminalcatalogue::StripFittedSeparatorsPlace();
  EXPECT_EQ(Slot(0, 1).refs[0].item, 70);
  EXPECT_EQ(Slot(0, 1).runBits, 0x07);
  EXPECT_EQ(Slot(0, 5).bits, 0);
  EXPECT_EQ(Slot(1, 1).runBits, 0x06);
  EXPECT_EQ(Slot(8, 1).refs[0].item, 70);
  EXPECT_STREQ(Slot(8, 1).maker, "Weidmuller");
  // The lamella run of 5 on sets of 4: three rows, the joint, then the last alone.
  const uint8_t rows[] = {3, 3, 3, 2, 1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Slot(2 + i, 0).runRows, rows[i]) << i;
    EXPECT_EQ(Slot(2 + i, 0).refs[0].item, 80) << i;
  }
  EXPECT_EQ(Slot(2, 0).runBits & 0x01, 0x01);
  EXPECT_EQ(Slot(3, 0).runBits & 0x01, 0);
  // The busbar through a row with code 4: no run bits 0x02 and 0x04 there.
  EXPECT_EQ(Slot(5, 2).runBits, 0x07);
  EXPECT_EQ(Slot(6, 2).runBits, 0);
  EXPECT_EQ(Slot(7, 2).runBits, 0x06);
  EXPECT_EQ(Slot(6, 2).runRows, 3);
  for (int r = 0; r < 9; ++r) EXPECT_EQ(Slot(r, 3).bits, 0) << "option C clear: no fitted separator";

  // A terminal type without sets: every row of the run marked missing, a slot in use
  // keeping its item.
  std::memset(&accessories_->rows[0][0], 0, sizeof accessories_->rows[0] * 9);
  for (int i = 0; i < 5; ++i) rows_->rows[2 + i].type = kTs32;
  accessories_->rows[3][0].refs[0].item = 99;
  terminalcatalogue::StripListForget();
  terminalcatalogue::StripLamellasPlace();
  for (int i = 0; i < 5; ++i) {
    EXPECT_STREQ(Slot(2 + i, 0).refs[0].typeName, terminalcatalogue::kNoItemText) << i;
    EXPECT_EQ(Slot(2 + i, 0).bits, 0x17) << i;
  }
  EXPECT_EQ(Slot(3, 0).refs[0].item, 99);
}

TEST_F(StripCheckTest, TheRowOperationPutsInAndTakesOutPartsAndRefusesWhereTheyMayNotStand) {
  Terminals(3);
  terminalcatalogue::StripTables().currentMaker = 1;
  struct Case {
    int row, operation, before, result;
    const char* kinds;
  };
  const Case cases[] = {
      {2, 0, 0, 1, "ddd"},    // a part end behind the last row
      {0, 0, 1, 1, "ddd"},    // a part end in front of the first
      {0, 1, 1, 0, "hddd"},   // a separator in front of the first, without an item
      {0, 1, 1, 0, "ddd"},    // the same row again: it is taken out
      {1, 3, 1, 0, "dldd"},   // an empty part of SpaceLong in front of the second
  };
  terminalcatalogue::TerminalState().current.spaceLong = 12.5;
  for (const Case& c : cases) {
    const int result = terminalcatalogue::StripRowOperation(nullptr, c.row, c.operation, c.before);
    EXPECT_EQ(result, c.result) << c.row << "/" << c.operation;
    EXPECT_EQ(Kinds(), c.kinds) << c.row << "/" << c.operation;
  }
  EXPECT_EQ(rows_->rows[1].width, 12.5);

  // A part end with its end brackets and the end plate in front goes as four rows.
  rows_->count = 0;
  Terminals(1);
  Add(connectionplace::kRowEndPlate, "");
  Add(connectionplace::kRowEndBracket, "");
  Add(connectionplace::kRowPartEnd, "");
  Add(connectionplace::kRowEndBracket, "");
  Terminals(1);
  EXPECT_EQ(terminalcatalogue::StripRowOperation(nullptr, 3, 0, 1), 0);
  EXPECT_EQ(Kinds(), "dd");

  // The fitted separator: refused on a terminal bridged from the row before, switched
  // on with the catalogue's item and off again.
  rows_->rows[0].bridge1 = connectionplace::kBridgeToNext;
  EXPECT_EQ(terminalcatalogue::StripRowOperation(nullptr, 1, 2, 0), 1);
  EXPECT_EQ(Slot(1, 3).bits, 0);
  EXPECT_EQ(terminalcatalogue::StripRowOperation(nullptr, 0, 2, 0), 0);
  EXPECT_EQ(Slot(0, 3).refs[0].item, 35);
  EXPECT_EQ(Slot(0, 3).bits, 0x01 | 0x10 | 0x08);
  EXPECT_EQ(terminalcatalogue::StripRowOperation(nullptr, 0, 2, 0), 0);
  EXPECT_EQ(Slot(0, 3).bits, 0);

  // A separator list that is not an item list: refused with a beep, and outside a check
  // no finding is counted.
  rows_->count = 0;
  Terminals(2);
  SetList(7, {Set(kTs35, 2, 70)});
  RunErrorCounter counter;
  counter = 0;
  EXPECT_EQ(terminalcatalogue::StripRowOperation(nullptr, 1, 1, 1), 1);
  EXPECT_EQ(static_cast<int32_t>(counter), 0);
  EXPECT_EQ(Kinds(), "dhd") << "the row stays in";
  ItemList(7, 2, {Item(kTs35, "Elválasztó"_cp, 33, 0.8)});

  // 1,276 rows take one more; from 1,277 on the box of string 500.
  rows_->count = 0;
  Terminals(1276);
  EXPECT_EQ(terminalcatalogue::StripRowOperation(nullptr, 0, 1, 0), 0);
  EXPECT_EQ(rows_->count, 1277);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(terminalcatalogue::StripRowOperation(nullptr, 0, 3, 0), 1);
  EXPECT_EQ(g_boxes, std::vector<int>{500});
  EXPECT_EQ(rows_->count, 1277);
}

}  // namespace
