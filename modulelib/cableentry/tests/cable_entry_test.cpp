// A mounting place's cable entries: the automatic gland choice over a table of glands
// with its IP passes, the rule checks that send entries back to it, the list and block
// stored in the place's element of the sample's field, and the cables of the sample's
// first field gathered for its place and carried over with their glands.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../plans/tests/error_log_capture.h"
#include "cableentry/cable_entry_list.h"
#include "frame/worker.h"
#include "platform_file_faults.h"
#include "gland_database_writer.h"
#include "qualified_db.h"
#include "stores/catalogues.h"
#include "cableentry/cable_entry_dialog.h"
#include "cableentry/layout_scale.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "cableentry/gland_auto_select.h"
#include "frame/module_root.h"
#include "cableentry/gland_table.h"
#include "sample_place_fixture.h"
#include "frame/user_settings.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "volmarkmain.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

constexpr int32_t Ip(int first, int second) { return (first + 1) | ((second + 1) << 8); }

cableentry::GlandCatalogueRecord Gland(int16_t material, double minimum, double maximum, double cutout, int32_t ip) {
  cableentry::GlandCatalogueRecord g{};
  g.mainGroup = 1;
  g.group = 2;
  g.material = material;
  std::snprintf(g.materialNumber, sizeof g.materialNumber, "TSZ-%d", material);
  g.clampMinimum = minimum;
  g.clampMaximum = maximum;
  g.cutoutDiameter = cutout;
  g.ipRating = ip;
  return g;
}

// What a placed table may fill follows the sheet and the title block of the page layout
// when the layout gives its title block; else the A3 landscape sheet's.
TEST(LayoutPageLimits, ThePageLayoutsTitleBlockAndBindingStripAreLeftFree) {
  ApplDllVezMu host{};
  BaseState base{};
  DrawingSettings drawing{};
  StampAreaRecord title{};
  host.BaseStateRecord = &base;
  host.DrawingSettingsRecord = &drawing;
  host.StampArea = &title;
  ModuleGlobals& globals = ModuleGlobalsRecord();
  ApplDllVezMu* const before = globals.host;
  globals.host = &host;
  const double a4[4] = {0, 0, 210, 297};  // portrait, drawn at 1:1
  std::memcpy(base.DrawingExtent, a4, sizeof a4);
  drawing.DrawingScale = 1;
  title = StampAreaRecord{0, 0, 55, 15, 20};
  struct Case {
    const char* what;
    int32_t flags;
    double scale, first, next, widest;
  } cases[] = {
      {"no title block of its own: the A3 sheet", 0, 1, 242, 24, 410},
      {"A4 portrait with its title block", 1, 1, 297 - 55, 55 - 20, 210 - 20 - 15},
      {"the same sheet drawn at 1:2", 1, 2, 594 - 55, 55 - 20, 420 - 20 - 15},
  };
  for (const Case& c : cases) {
    title.Flags = c.flags;
    drawing.DrawingScale = c.scale;
    const cableentry::LayoutPageLimits limits = cableentry::LayoutPageLimitsGet();
    EXPECT_DOUBLE_EQ(limits.firstHeight, c.first) << c.what;
    EXPECT_DOUBLE_EQ(limits.nextHeight, c.next) << c.what;
    EXPECT_DOUBLE_EQ(limits.widthMost, c.widest) << c.what;
  }
  globals.host = before;
}

class GlandChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
    WorkerKeepRunningSet(1);
    cableentry::MaterialDataBasesFree();
    cableentry::MaterialDataBaseTable& t = cableentry::MaterialDataBases();
    t.entries.emplace_back();
    t.entries.back().glands = {Gland(1, 4.5, 10.0, 16.5, Ip(6, 8)), Gland(2, 6.0, 13.0, 20.5, Ip(6, 8)),
                               Gland(3, 9.0, 17.0, 25.5, Ip(6, 5)), Gland(4, 13.0, 21.0, 32.5, Ip(5, 4))};
    t.entries.back().read = 1;
    t.loaded = true;
  }
  void TearDown() override {
    cableentry::MaterialDataBasesFree();
    cableentry::CableEntryListFree();
  }
  static cableentry::CableEntry& Cable(double diameter, int32_t flags = cableentry::kCableEntryNoGland | cableentry::kCableEntryChoiceDue) {
    cableentry::CableEntryList& list = *cableentry::CableEntries().list;
    cableentry::CableEntry& e = list.entries[list.count++];
    e = cableentry::CableEntry{};
    e.outerDiameter = diameter;
    e.flags = flags;
    e.cableStatus = 1;
    return e;
  }
  static cableentry::GlandSelectionRecord& Rule() { return cableentry::CableEntries().generalBlock.record; }
};

TEST_F(GlandChoice, EachCableTakesTheFirstGlandWhoseRangeHoldsItsDiameter) {
  Rule().ipCompare = 0;
  const struct {
    double diameter;
    int32_t material;  // 0: none fits
  } cases[] = {{10.0, 1}, {10.4, 2}, {13.0, 2}, {4.5, 1}, {21.0, 4}, {3.0, 0}, {21.5, 0}};
  for (const auto& c : cases) Cable(c.diameter);
  EXPECT_EQ(cableentry::GlandAutoSelectRun(), 1) << "two cables find none";
  const cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const cableentry::CableEntry& e = list.entries[i];
    SCOPED_TRACE(cases[i].diameter);
    EXPECT_EQ(e.glandItem, cases[i].material);
    EXPECT_EQ((e.flags & cableentry::kCableEntryNoGland) != 0, cases[i].material == 0);
    if (cases[i].material == 0) continue;
    EXPECT_EQ(e.flags & (cableentry::kCableEntryIpEqual | cableentry::kCableEntryIpHigher), 0) << "no mark without the IP comparison";
    EXPECT_EQ(e.autoAssigned, 1.0);
    EXPECT_EQ(e.glandStatus, 1) << "the gland follows the cable's status";
  }
  EXPECT_EQ(cableentry::CableEntries().changed, 1);
}

TEST_F(GlandChoice, TheIpPassesRaiseThePlacesRatingAndMarkWhatTheyAssign) {
  Rule().ipCompare = 1;
  Rule().ipComparePlus = 1;
  cableentry::CableEntries().placeIp = Ip(5, 4);
  Cable(11.0);  // only the IP65 gland of 9-17 mm holds it at a raised rating: both digits
  Cable(14.0);  // the IP54 gland of 13-21 mm: the place's own rating
  cableentry::CableEntry& own = Cable(12.0, cableentry::kCableEntryUserChoice | cableentry::kCableEntryChoiceDue);
  own.glandItem = 77;
  EXPECT_EQ(cableentry::GlandAutoSelectRun(), 1) << "the user's entry took no part in the last pass";
  const cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  EXPECT_EQ(list.entries[0].glandItem, 3);
  EXPECT_EQ(list.entries[0].flags & (cableentry::kCableEntryIpHigher | cableentry::kCableEntryIpEqual), cableentry::kCableEntryIpHigher);
  EXPECT_EQ(list.entries[1].glandItem, 4);
  EXPECT_EQ(list.entries[1].flags & (cableentry::kCableEntryIpHigher | cableentry::kCableEntryIpEqual), cableentry::kCableEntryIpEqual);
  EXPECT_EQ(list.entries[2].glandItem, 77) << "the user's choice stays";

  // Without the higher ratings the first cable finds nothing.
  cableentry::CableEntries().list->count = 0;
  Rule().ipComparePlus = 0;
  Cable(11.0);
  EXPECT_EQ(cableentry::GlandAutoSelectRun(), 1);
  EXPECT_EQ(cableentry::CableEntries().list->entries[0].glandItem, 0);
}

// A pass answers 0 only when every entry of the list took part and got a gland.
TEST_F(GlandChoice, APassAnswersOneWhileSomeEntryTookNoPartOrFoundNothing) {
  Rule().ipCompare = 0;
  const struct {
    int32_t flags;
    double diameter;
    int32_t result;
  } cases[] = {{cableentry::kCableEntryNoGland | cableentry::kCableEntryChoiceDue, 10.0, 0},
               {cableentry::kCableEntryNoGland | cableentry::kCableEntryChoiceDue, 30.0, 1},
               {cableentry::kCableEntryUserChoice | cableentry::kCableEntryChoiceDue, 10.0, 1},
               {cableentry::kCableEntryUserAccepted, 10.0, 1},
               {0, 10.0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    cableentry::CableEntries().list->count = 0;
    Cable(12.0);  // takes part and finds the 6-13 mm gland
    Cable(c.diameter, c.flags);
    cableentry::CableEntries().applied = Rule();
    EXPECT_EQ(cableentry::GlandAutoSelect(0, cableentry::kCableEntryIpEqual), c.result);
    EXPECT_EQ(cableentry::CableEntries().list->entries[0].glandItem, 2);
  }
}

TEST_F(GlandChoice, AChangedRuleSendsTheAutomaticGlandsBackToTheChoice) {
  Rule().ipCompare = 0;
  Cable(12.0);
  cableentry::CableEntry& own = Cable(12.0, cableentry::kCableEntryUserChoice);
  own.glandItem = 77;
  cableentry::GlandAutoSelectRun();
  EXPECT_EQ(cableentry::GlandSelectionChangeApply(), 0) << "the rule applied last rules still";
  // Glands of the project's data only: nothing is loaded in this table, but the
  // automatic entry is marked and chosen again, the user's is left alone.
  Rule().dataBaseSet = 1;
  std::snprintf(Rule().database.Name, sizeof Rule().database.Name, "%s", "Masik");
  cableentry::GlandRuleMismatchClear();
  const cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  EXPECT_NE(list.entries[0].flags & cableentry::kCableEntryNoGland, 0) << "a gland of another database is dropped";
  EXPECT_FALSE(cableentry::CableEntryHasGland(list.entries[0]));
  EXPECT_EQ(list.entries[1].glandItem, 77);
  Rule().dataBaseSet = 0;
  EXPECT_EQ(cableentry::GlandSelectionChangeApply(), 1);
  EXPECT_EQ(list.entries[0].glandItem, 2) << "chosen again under the changed rule";
  EXPECT_EQ(list.entries[1].glandItem, 77);
}

TEST_F(GlandChoice, TheStatusLineCountsTheCablesAndTheirGlandStates) {
  const auto text = [] { return cp1250::ToUtf8(cableentry::CableEntryStatusText()); };
  EXPECT_EQ(text(), "Szereléshelyre érkező kábelek száma: 0");
  Cable(10.0, cableentry::kCableEntryGlandNotNeeded | cableentry::kCableEntryNoGland);
  Cable(11.0, cableentry::kCableEntryGlandNotNeeded);
  EXPECT_EQ(text(), "Szereléshelyre érkező kábelek száma: 2\nEbből a tömszelence hozzárendelés: -Nem kell tömszelence: 2")
      << "a row that needs no gland counts only there";
  Cable(12.0);
  Cable(13.0, cableentry::kCableEntryUserChoice | cableentry::kCableEntryFaulty | cableentry::kCableEntryIpHigher);
  EXPECT_EQ(text(),
            "Szereléshelyre érkező kábelek száma: 4\nEbből a tömszelence hozzárendelés: -Nincs megadva: 1 -Hibás: 1"
            " -Nagyobb IP: 1 -Felhasználó egyedi kiválasztás: 1 -Nem kell tömszelence: 2");
}

// The table's rows and the plan's holes from the entries with a gland: one row a cable,
// or a row a gland kind with its quantity, by falling cut-out diameter; the statuses the
// table lists and the entries that need no gland left out.
TEST_F(GlandChoice, TheTableRowsAndThePlanHolesComeFromTheGlandsOfTheEntries) {
  ASSERT_EQ(cableentry::GlandTableRowsAlloc(), 0);
  cableentry::GlandTableState& t = cableentry::GlandTable();
  cableentry::GlandTableSettingsDefault(t.current);
  const auto glanded = [](double cutout, int32_t item, uint8_t status, int32_t flags = 0) {
    cableentry::CableEntry& e = Cable(10.0, flags);
    e.cutoutDiameter = cutout;
    e.glandGroup = 1;
    e.glandItem = item;
    e.glandStatus = status;
    std::snprintf(e.glandMaterialNumber, sizeof e.glandMaterialNumber, "TSZ-%d", item);
  };
  glanded(16.5, 1, 0);
  glanded(20.5, 2, 0);
  glanded(20.5, 2, 0);
  glanded(20.5, 2, 1);                                // another status: a row of its own
  glanded(25.5, 3, 0, cableentry::kCableEntryGlandNotNeeded);     // needs none
  Cable(12.0);                                        // no gland yet
  cableentry::GlandTableRowsBuild();
  EXPECT_EQ(t.rows->count, 4) << "one row a cable with a gland";
  t.current.perGlandKind = 1;
  cableentry::GlandTableRowsBuild();
  ASSERT_EQ(t.rows->count, 3);
  EXPECT_EQ(t.rows->rows[0].cutoutDiameter, 20.5);
  EXPECT_EQ(t.rows->rows[0].quantity, 2);
  EXPECT_EQ(t.rows->rows[1].quantity, 1);
  EXPECT_EQ(t.rows->rows[1].status, 1);
  EXPECT_EQ(t.rows->rows[2].cutoutDiameter, 16.5);
  EXPECT_EQ(t.rows->rows[0].cableNumber, 0) << "a row of a kind names no cable";
  t.current.statuses[1] = 0;
  cableentry::GlandTableRowsBuild();
  EXPECT_EQ(t.rows->count, 2) << "existing glands not listed";

  cableentry::PlateCutoutHolesBuild();
  ASSERT_EQ(t.holes.part.count, 3);
  EXPECT_STREQ(t.holes.part.version, "V10.0");
  EXPECT_EQ(t.holes.entries[0].holeDiameter, 20.5);
  EXPECT_EQ(t.holes.entries[0].index, 1);
  EXPECT_EQ(t.holes.entries[1].index, 2);
  EXPECT_EQ(t.holes.entries[2].holeDiameter, 16.5);
  cableentry::CableEntryStateRelease(1);
}

// Which entries the table and the plan list: not one that wants no gland (either bit),
// not one of a status switched off, always one of a status the settings have no box for.
TEST_F(GlandChoice, TheStatusFilterLeavesOutTheEntriesThatWantNoGlandAndTheStatusesSwitchedOff) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  cableentry::GlandTableSettingsDefault(t.current);
  const struct {
    int32_t flags;
    uint8_t status;
    int off;  // the status box switched off, -1 none
    bool shown;
  } cases[] = {{0, 0, -1, true},
               {cableentry::kCableEntryNoGland, 0, -1, false},
               {cableentry::kCableEntryGlandNotNeeded, 1, -1, false},
               {cableentry::kCableEntryChoiceDue | cableentry::kCableEntryUserChoice, 2, -1, true},
               {0, 3, 3, false},
               {0, 3, 4, true},
               {0, 4, 4, false},
               {0, 5, 0, true},
               {0, 200, -1, true}};
  for (const auto& c : cases) {
    cableentry::CableEntries().list->count = 0;
    cableentry::GlandTableSettingsDefault(t.current);
    if (c.off >= 0) t.current.statuses[c.off] = 0;
    cableentry::CableEntry& e = Cable(10.0, c.flags);
    e.glandStatus = c.status;
    EXPECT_EQ(cableentry::GlandStatusShown(0), c.shown) << "flags " << c.flags << " status " << int(c.status) << " off " << c.off;
  }
  EXPECT_FALSE(cableentry::GlandStatusShown(1)) << "beyond the list";
}

// A row a gland kind: the largest diameter first, the first of equals giving the row;
// the diameters within 0.01 of it of the same gland and status counted with it; an
// entry without a chosen gland listed a row a cable only.
TEST_F(GlandChoice, ARowPerKindGathersTheGlandsWithinAHundredthOfTheLargestLeft) {
  ASSERT_EQ(cableentry::GlandTableRowsAlloc(), 0);
  cableentry::GlandTableState& t = cableentry::GlandTable();
  cableentry::GlandTableSettingsDefault(t.current);
  const auto glanded = [](double cutout, int32_t item, const char* type, uint8_t status = 0) {
    cableentry::CableEntry& e = Cable(10.0, 0);
    e.cutoutDiameter = cutout;
    e.glandGroup = 1;
    e.glandItem = item;
    e.glandStatus = status;
    std::snprintf(e.typeName, sizeof e.typeName, "%s", type);
  };
  glanded(20.0, 2, "A");
  glanded(20.005, 2, "B");
  glanded(20.02, 2, "C");
  glanded(20.02, 2, "D");
  glanded(20.02, 3, "E");   // another gland of the same size
  glanded(20.0, 2, "F", 1); // another status
  glanded(25.0, 0, "G");    // no gland chosen
  cableentry::GlandTableRowsBuild();
  EXPECT_EQ(t.rows->count, 7) << "every cable its row, the one without a gland too";
  t.current.perGlandKind = 1;
  cableentry::GlandTableRowsBuild();
  ASSERT_EQ(t.rows->count, 4);
  // 20.02 takes D but not B (0.015 away); 20.005 then takes A.
  const struct {
    const char* type;
    int32_t quantity;
  } rows[] = {{"C", 2}, {"E", 1}, {"B", 2}, {"F", 1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(t.rows->rows[i].typeName, rows[i].type) << i;
    EXPECT_EQ(t.rows->rows[i].quantity, rows[i].quantity) << i;
  }
  EXPECT_EQ(t.rows->rows[1].cutoutDiameter, 20.02);
  cableentry::PlateCutoutHolesBuild();
  ASSERT_EQ(t.holes.part.count, 6) << "no hole for the cable without a gland";
  EXPECT_EQ(t.holes.entries[0].index, 2) << "the first of equals first";
  EXPECT_EQ(t.holes.entries[5].holeDiameter, 20.0);
  t.current.statuses[0] = 0;
  cableentry::PlateCutoutHolesBuild();
  EXPECT_EQ(t.holes.part.count, 1) << "the new glands switched off leave the plan too";
  cableentry::CableEntryStateRelease(1);
}

// The cells of a row a cable: its list index and number, the far end's place after
// the field's prefix and four letters when it is in another field, the diameter.
TEST_F(GlandChoice, TheCellsOfARowNameTheFarEndsFieldWhenItIsAnother) {
  ASSERT_EQ(cableentry::GlandTableRowsAlloc(), 0);
  cableentry::GlandTableState& t = cableentry::GlandTable();
  cableentry::GlandTableSettingsDefault(t.current);
  FieldUnit().currentField = 1;
  std::snprintf(ProjectFieldNames().designation[2], 17, "%s", "T01TRAFO");
  for (int16_t field : {1, 3}) {
    cableentry::CableEntry& e = Cable(10.0, 0);
    e.cutoutDiameter = 20.5;
    e.farPlaceField = field;
    std::snprintf(e.farPlaceSign, sizeof e.farPlaceSign, "%s", "+H02");
  }
  cableentry::GlandTableRowsBuild();
  ASSERT_EQ(t.rows->count, 2);
  char text[8];
  const struct {
    int column, row;
    const char* text;
  } cells[] = {{0, 1, "2."}, {3, 0, "+H02"}, {3, 1, "=T01T+H"}, {6, 0, "20.5mm"}, {11, 1, "1."}, {2, 5, ""}};
  for (const auto& c : cells) {
    std::memset(text, 'x', sizeof text);
    cableentry::GlandTableCellText(text, c.column, c.row, sizeof text);
    EXPECT_STREQ(text, c.text) << c.column << "/" << c.row;
  }
  ProjectFieldNames().designation[2][0] = 0;
  cableentry::CableEntryStateRelease(1);
}

// The cable page names a cable's far end: a cable of the current field by its end's full
// designation, the place and rail with the device of an assigned end and its marks, one
// that came from another field by that field and the far place, its prefix written once.
TEST_F(GlandChoice, TheCablePageNamesTheFarEndByItsDesignationOrItsField) {
  FieldUnit().currentField = 1;
  std::snprintf(ProjectFieldNames().designation[2], 17, "%s", "T01");
  PlaceStore& places = Places();
  const PlaceStore kept = places;
  places.records.assign(2, PlaceRecord{});
  places.count = 1;
  std::snprintf(places.records[0].name, sizeof places.records[0].name, "%s", "H02");
  places.records[0].field = 1;
  const auto entry = [](int32_t origin, uint8_t mark, uint8_t state) {
    cableentry::CableEntry e{};
    e.originField = origin;
    e.farPlace = 1;
    e.farPlaceField = 3;
    e.farMark = mark;
    e.farMark2 = state;
    std::snprintf(e.farDevice, sizeof e.farDevice, "%s", "Q1");
    std::snprintf(e.farPlaceSign, sizeof e.farPlaceSign, "%s", "+H02");
    return e;
  };
  const struct {
    cableentry::CableEntry e;
    const char* text;
  } cases[] = {{entry(1, 0, 0), "+H02"},   {entry(1, 1, 1), "+H02-Q1"}, {entry(1, 1, 2), "+H02-Q1-(?!)"},
               {entry(1, 1, 0), "+H02-(?)!"}, {entry(3, 1, 1), "=T01+H02"}};
  for (const auto& c : cases) EXPECT_EQ(cableentry::CableEntryFarEndText(c.e), c.text) << c.text;
  places = kept;
  ProjectFieldNames().designation[2][0] = 0;
}

// The plate's settings taken once a module run, without the locks of a cabinet.
TEST(PlateTemplate, TakenOnceARunWithoutTheCabinetsLocks) {
  cableentry::GlandTableState& t = cableentry::GlandTable();
  t.plateRead = false;
  cableentry::PlateTemplateInit();
  EXPECT_EQ(t.plateTemplate.locks, 0);
  EXPECT_EQ(t.plate.locks, 0);
  EXPECT_EQ(t.placedPlate.locks, 0);
  t.plate.locks = 3;
  cableentry::PlateTemplateInit();
  EXPECT_EQ(t.plate.locks, 3) << "the dialog's working copy is not taken again";
  t.plateRead = false;
}

// A long table divided over pages: each part as many rows as its page holds and at
// least one, the later pages holding more; a placed part compared row by row.
TEST_F(GlandChoice, ALongGlandTableIsDividedIntoPartsAPageEach) {
  ASSERT_EQ(cableentry::GlandTableRowsAlloc(), 0);
  cableentry::GlandTableState& t = cableentry::GlandTable();
  cableentry::GlandTableSettingsDefault(t.current);
  t.current.split = 1;
  t.placedParts.clear();
  t.tablePlaced = false;
  cableentry::GlandTableRowsBuild();
  cableentry::GlandTablePagesBuild(nullptr);
  EXPECT_TRUE(t.parts.empty()) << "no rows, no parts";
  EXPECT_EQ(t.currentPart, 0);
  for (int i = 0; i < 40; ++i) {
    cableentry::CableEntry& e = Cable(10.0, 0);
    e.cutoutDiameter = 16.5;
    e.glandGroup = e.glandItem = 1;
    std::snprintf(e.designation, sizeof e.designation, "W%d", i + 1);
  }
  cableentry::GlandTableRowsBuild();
  t.current.blocksAuto = 0;  // one block: the rows run down the page
  const double one = cableentry::BuildCableGlandTable(0, 0, 1000, 0), two = cableentry::BuildCableGlandTable(0, 1, 1000, 0);
  const double header = one - (two - one), row = two - one;
  ASSERT_GT(row, 0);
  t.firstHeight = header + 10.5 * row;  // ten rows on the first page
  t.nextHeight = 5 * row;               // fifteen on every later one
  const bool onFirst = CurrentFieldState().pageNumber == 1;
  cableentry::GlandTablePagesBuild(nullptr);
  int32_t next = 0;
  for (size_t k = 0; k < t.parts.size(); ++k) {
    const cableentry::GlandTablePartEntry& p = t.parts[k];
    EXPECT_EQ(p.first, next) << k;
    EXPECT_GE(p.last, p.first) << k;
    EXPECT_EQ(p.state, 0);
    next = p.last + 1;
  }
  EXPECT_EQ(next, 40) << "every row in a part";
  ASSERT_EQ(t.parts.size(), 3u);
  EXPECT_EQ(t.parts[0].last - t.parts[0].first + 1, onFirst ? 10 : 15);
  EXPECT_EQ(t.parts[1].last - t.parts[1].first + 1, 15);

  t.firstHeight = header + 0.5 * row;  // a page holds one row
  t.nextHeight = 0;
  cableentry::GlandTablePagesBuild(nullptr);
  EXPECT_EQ(t.parts.size(), 40u) << "one row a part, none empty";

  t.currentPart = 39;
  t.firstHeight = header + 100 * row;
  cableentry::GlandTablePagesBuild(nullptr);
  ASSERT_EQ(t.parts.size(), 1u);
  EXPECT_EQ(t.currentPart, 0) << "the chosen part lowered to the last";

  std::memcpy(t.placedRows, t.rows, sizeof *t.rows);
  t.placedParts = {{4, 0, 0, 39}};
  cableentry::GlandTablePagesBuild(nullptr);
  EXPECT_EQ(t.parts[0].page, 4);
  EXPECT_EQ(t.parts[0].state, 1);
  EXPECT_TRUE(t.partsCurrent);
  t.placedRows->rows[7].designation[0] = 'X';
  cableentry::GlandTablePagesBuild(nullptr);
  EXPECT_EQ(t.parts[0].state, 2) << "a row differs";
  EXPECT_FALSE(t.partsCurrent);
  std::memcpy(t.placedRows, t.rows, sizeof *t.rows);
  t.placedParts = {{4, 0, 0, 38}};
  cableentry::GlandTablePagesBuild(nullptr);
  EXPECT_EQ(t.parts[0].state, 2) << "other rows";
  cableentry::CableEntryStateRelease(1);
}

// The built-in look of the table where the user settings hold nothing: heavy lines of
// width 4 in colour 0 and light ones of width 1 in colour 1; the title and headings in colour 0
// at 4.0 x 2.0 mm and the cells in colour 1 at 3.0 x 1.5 mm.
TEST(GlandTableColumns, TheBuiltInLinesAndTextsAreTheTablesOwn) {
  cableentry::GlandTableSettings s;
  cableentry::GlandTableSettingsDefault(s);
  const struct {
    const LineAttrib& line;
    int32_t style, colour, width;
  } lines[] = {{s.headLine, 0, 0, 4}, {s.dataLine, 0, 1, 1}};
  for (const auto& l : lines) {
    EXPECT_EQ(int32_t{l.line.lineType}, l.style);
    EXPECT_EQ(int32_t{l.line.color}, l.colour);
    EXPECT_EQ(int32_t{l.line.width}, l.width);
  }
  EXPECT_EQ(int32_t{s.headText.color}, 0);
  EXPECT_DOUBLE_EQ(double{s.headText.height}, 4.0);
  EXPECT_EQ(int32_t{s.dataText.color}, 1);
  EXPECT_DOUBLE_EQ(double{s.dataText.height}, 3.0);
  EXPECT_DOUBLE_EQ(double{s.dataText.width}, 1.5);
}

TEST(GlandTableColumns, ARowPerGlandKindLeavesTheCablesColumnsOutAndCountsItsQuantity) {
  cableentry::GlandTableSettings s;
  cableentry::GlandTableSettingsDefault(s);
  for (auto& c : s.columns) c.shown = 0;
  const bool perCable[cableentry::kGlandTableColumns] = {false, false, false, false, false, false, true};
  for (int k = 0; k < cableentry::kGlandTableColumns; ++k) {
    EXPECT_EQ(cableentry::GlandTableColumnShown(s, k), perCable[k]) << k;
    EXPECT_EQ(cableentry::GlandTableColumnFree(s, k), k != 6) << "the cut-out diameter's box is fixed " << k;
  }
  s.perGlandKind = 1;
  for (auto& c : s.columns) c.shown = 1;
  s.columns[11].shown = 0;
  for (int k = 0; k < cableentry::kGlandTableColumns; ++k) {
    const bool cablesOwn = k >= 1 && k <= 3;
    EXPECT_EQ(cableentry::GlandTableColumnShown(s, k), !cablesOwn) << k;
    EXPECT_EQ(cableentry::GlandTableColumnFree(s, k), !cablesOwn && k != 6 && k != 11) << k;
  }
}

class CableEntryStore : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    // Both places in use in the field, as the gathering reads the fields to visit.
    Places().records[0].order = 1;
    Places().records[1].order = 2;
    ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
    WorkerKeepRunningSet(1);
  }
  void TearDown() override {
    cableentry::CableEntryListFree();
    SamplePlaceTest::TearDown();
  }
  static int Segments(int32_t element) {
    int segments = 0, lengths[32] = {};
    DataBaseGetSegmens(FieldUnit().unit, 1, element, &segments, lengths, 32);
    return segments;
  }
};

// A list the field's database will not take is told to the caller; the stored list
// stays as it was.
TEST_F(CableEntryStore, AListTheDatabaseWillNotTakeIsToldAndTheStoredOneStays) {
  cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  list.count = 1;
  list.entries[0].cableIndex = 5;
  ASSERT_EQ(cableentry::CableEntryListWrite(1), 0);
  // Twenty entries (9 KB) are the first thing past the allowance.
  list.count = 20;
  list.entries[1].cableIndex = 6;
  // The fault reaches the handles opened after it: the field database is opened anew.
  const int unit = FieldUnit().unit;
  DataBaseUnitClose(unit);
  PlatformFileFaultSet("MEZO__1/Mezo.Dat", ERROR_DISK_FULL, 4096);
  ASSERT_GE(DataBaseUnitOpen(unit, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  EXPECT_NE(cableentry::CableEntryListWrite(1), 0);
  PlatformFileFaultSet(nullptr, 0, 0);
  DataBaseUnitClose(unit);
  ASSERT_GE(DataBaseUnitOpen(unit, "C:\\Data\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 1), 0);
  std::memset(&list, 0, sizeof list);
  cableentry::CableEntryListRead(1);
  EXPECT_EQ(list.count, 1) << "the list stored before";
}

// The analysis refreshes the diameters without a window: a manufacturer's cable
// catalogue that is not installed is a finding of its run, and the entry stays due.
TEST_F(CableEntryStore, AMissingMakersCatalogueIsAFindingOfTheAnalysis) {
  cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  list.count = 1;
  list.entries[0].flags = cableentry::kCableEntryDiameterDue;
  std::snprintf(list.entries[0].cableDatabase.Name, sizeof list.entries[0].cableDatabase.Name, "%s", "Nincsilyen");
  ErrorLogCapture log(drive_);
  cableentry::CableDiametersRefresh(nullptr);
  const std::string text = log.Text();
  EXPECT_NE(text.find("[562]"), std::string::npos) << text;
  EXPECT_EQ(list.entries[0].flags & cableentry::kCableEntryDiameterDue, cableentry::kCableEntryDiameterDue);
}

TEST_F(CableEntryStore, TheListAndTheBlockAreStoredInThePlacesElementAndReadBack) {
  cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  list.count = 2;
  list.entries[0].cableIndex = 5;
  list.entries[1].glandItem = 9;
  std::snprintf(list.entries[1].glandName, sizeof list.entries[1].glandName, "%s", "M20");
  cableentry::CableEntryListWrite(1);
  EXPECT_GE(Segments(4), 15) << "the element raised to the place's segments";
  EXPECT_EQ(cableentry::CableEntries().changed, 0);
  std::memset(&list, 0, sizeof list);
  cableentry::CableEntryListRead(1);
  EXPECT_EQ(cableentry::CableEntries().loadedPlace, 1);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.entries[0].cableIndex, 5);
  EXPECT_STREQ(list.entries[1].glandName, "M20");

  // A list of another version, or one that counts more entries than it stores (or more
  // than a list holds), reads as empty rather than half trusted.
  const int bytes = 8 + 2 * 445;
  const struct {
    char version;
    uint16_t count;
  } damaged[] = {{'9', 2}, {'0', 3}, {'0', 300}};
  for (const auto& d : damaged) {
    std::memcpy(list.version, "V10.0", 6);
    list.version[1] = d.version;
    list.count = d.count;
    ASSERT_EQ(DataBaseSegmensWrite(FieldUnit().unit, 1, 4, 14, &list, bytes), 0);
    cableentry::CableEntryListRead(1);
    EXPECT_EQ(list.count, 0) << d.version << " " << d.count;
  }

  cableentry::GlandSelectionBlock block{};
  block.glandsOn = 1;
  block.summaryTable = 1;
  block.record.projectDataSet = 1;
  cableentry::GlandSelectionBlockWrite(2, block);
  cableentry::GlandSelectionBlock back{};
  cableentry::GlandSelectionBlockRead(2, back);
  EXPECT_EQ(std::memcmp(&back, &block, sizeof block), 0);
  EXPECT_EQ(cableentry::CableEntries().blockPlace, 2);
  // A place without a block of this version has the factory block.
  cableentry::GlandSelectionBlock factory{};
  cableentry::GlandSelectionBlockRead(1, factory);
  EXPECT_STREQ(factory.version, "V10.0");
  EXPECT_EQ(factory.record.ipCompare, 1);
  EXPECT_EQ(factory.record.ipComparePlus, 1);
  EXPECT_EQ(factory.summaryTable, 0);
}

TEST_F(CableEntryStore, TheFieldsCablesOfThePlaceAreGatheredAndKeepTheirGlands) {
  cableentry::PlaceCablesCollect(1);
  cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  ASSERT_EQ(list.count, 2) << "both cables of the field end at its first place";
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(list.entries[i].cableIndex, i);
    EXPECT_EQ(list.entries[i].cableField, 1);
    EXPECT_EQ(list.entries[i].flags, cableentry::kCableEntryDiameterDue | cableentry::kCableEntryNoGland | cableentry::kCableEntryChoiceDue);
  }
  EXPECT_STREQ(list.entries[0].typeName, "NYY-J");
  EXPECT_STREQ(list.entries[0].typeStructure, "4x2,5");
  EXPECT_STREQ(list.entries[1].typeStructure, "7x1,5");
  EXPECT_EQ(cableentry::CableEntries().changed, 1);

  // A gland given to the first cable is carried over by the next gathering.
  list.entries[0].flags = cableentry::kCableEntryDiameterRead | cableentry::kCableEntryUserChoice;
  list.entries[0].glandItem = 3;
  list.entries[0].outerDiameter = 12.0;
  cableentry::PlaceCablesCollect(1);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.entries[0].glandItem, 3);
  EXPECT_EQ(list.entries[0].outerDiameter, 12.0);
  EXPECT_EQ(list.entries[0].flags, cableentry::kCableEntryDiameterRead | cableentry::kCableEntryUserChoice);

  // A cancelled gathering keeps the list it had.
  WorkerKeepRunningSet(0);
  list.entries[1].glandItem = 8;
  cableentry::PlaceCablesCollect(1);
  EXPECT_EQ(list.entries[1].glandItem, 8);
  // No cable ends at the second place.
  WorkerKeepRunningSet(1);
  cableentry::PlaceCablesCollect(2);
  EXPECT_EQ(list.count, 0);
}

// The outer diameters come from the installation's cable catalogue; a type it does not
// give takes the type record's default diameter of 10 mm, and both are read.
TEST_F(CableEntryStore, ACableTypeTheCatalogueDoesNotGiveTakesTheDefaultDiameter) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Kabelek.Msf",
                             drive_.Linux("TarvoWin32/Data/Kabelek.Msf"));
  cableentry::PlaceCablesCollect(1);
  cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  ASSERT_EQ(list.count, 2);
  list.entries[1].typeNumber = 30000;
  cableentry::CableDiametersRefresh(nullptr);
  EXPECT_GT(list.entries[0].outerDiameter, 0.0);
  EXPECT_EQ(list.entries[0].flags & (cableentry::kCableEntryDiameterDue | cableentry::kCableEntryDiameterRead), cableentry::kCableEntryDiameterRead);
  EXPECT_NE(list.entries[0].outerDiameter, 10.0) << "the catalogue's own diameter";
  EXPECT_EQ(list.entries[1].outerDiameter, 10.0);
  EXPECT_EQ(list.entries[1].flags & (cableentry::kCableEntryDiameterDue | cableentry::kCableEntryDiameterRead), cableentry::kCableEntryDiameterRead);
}

// The glands of the manufacturer material databases in use and open in the shell, read
// by the module's own loader.
class GlandDatabases : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("Gyartoi"));
    keptTable_ = GetEllRecord()->QualifiedTable;
    std::memset(table_.get(), 0, sizeof *table_);
    GetEllRecord()->QualifiedTable = reinterpret_cast<uint8_t*>(table_.get());
    ell_->QualifiedTable = reinterpret_cast<uint8_t*>(table_.get());
    table_->Kind[kKind].Detected = 1;
    ASSERT_EQ(cableentry::CableEntryListAlloc(), 0);
    WorkerKeepRunningSet(1);
    cableentry::MaterialDataBasesFree();
  }
  void TearDown() override {
    cableentry::MaterialDataBasesFree();
    cableentry::CableEntryListFree();
    for (const QualifiedDatabaseEntry& e : table_->Manufacturer[kKind - QUALIFIED_SYMBOL_KINDS])
      if (e.Unit > 16) DataBaseUnitCloseQuiet(e.Unit);
    GetEllRecord()->QualifiedTable = keptTable_;
    SamplePlaceTest::TearDown();
  }
  // A manufacturer's material database in use and open in `slot`: one main group, one
  // group, one gland of the given clamping range and material number.
  void Maker(int32_t slot, const char* name, double minimum, double maximum, const char* number) {
    const std::string base = std::string(name) + "-Anyagok";
    ASSERT_NO_FATAL_FAILURE(GlandDatabaseWrite("C:\\Gyartoi\\", base, minimum, maximum, number));
    const int unit = 21 + slot;
    ASSERT_EQ(DataBaseUnitOpen(unit, ("C:\\Gyartoi\\" + base + ".Msf").c_str(), 0), 0);
    QualifiedDatabaseEntry& q = table_->Manufacturer[kKind - QUALIFIED_SYMBOL_KINDS][slot];
    std::strcpy(q.Name, name);
    q.VersionNumber = 3;
    q.InUse = 1;
    q.Unit = unit;
  }
  static cableentry::CableEntry& Cable(double diameter) {
    cableentry::CableEntryList& list = *cableentry::CableEntries().list;
    cableentry::CableEntry& e = list.entries[list.count++];
    e = cableentry::CableEntry{};
    e.outerDiameter = diameter;
    e.flags = cableentry::kCableEntryNoGland | cableentry::kCableEntryChoiceDue;
    return e;
  }
  static cableentry::GlandSelectionRecord& Rule() { return cableentry::CableEntries().generalBlock.record; }

  static constexpr int32_t kKind = 8;
  std::unique_ptr<QualifiedDatabaseTable> table_ = std::make_unique<QualifiedDatabaseTable>();
  uint8_t* keptTable_ = nullptr;
};

// The factory rule (no database chosen, no project data) takes the glands of every
// manufacturer database in use, the databases by name; a chosen database is the only
// one read.
TEST_F(GlandDatabases, TheDatabasesInUseAreReadByNameUnderTheFactoryRule) {
  Rule() = cableentry::GlandSelectionRecord{};
  Maker(0, "Zeta", 5.0, 15.0, "Z-M20");
  Maker(1, "Alfa", 8.0, 15.0, "A-M20");
  Cable(10.0);
  Cable(6.0);
  EXPECT_EQ(cableentry::GlandAutoSelectRun(), 0);
  const cableentry::MaterialDataBaseTable& t = cableentry::MaterialDataBases();
  ASSERT_EQ(t.entries.size(), 2u);
  EXPECT_EQ(t.entries[0].name, "Alfa");
  EXPECT_EQ(t.entries[0].slot, 1);
  EXPECT_EQ(t.entries[0].number, 3);
  const cableentry::CableEntryList& list = *cableentry::CableEntries().list;
  EXPECT_STREQ(list.entries[0].glandDatabase.Name, "Alfa") << "the first database by name";
  EXPECT_EQ(std::string(list.entries[0].glandMaterialNumber, strnlen(list.entries[0].glandMaterialNumber, 15)), "A-M20");
  EXPECT_STREQ(list.entries[1].glandDatabase.Name, "Zeta") << "only Zeta's gland holds 6 mm";
  EXPECT_EQ(list.entries[1].clampMinimum, 5.0);

  cableentry::MaterialDataBasesFree();
  Rule().dataBaseSet = 1;
  std::strcpy(Rule().database.Name, "Zeta");
  Cable(9.0);
  cableentry::GlandAutoSelectRun();
  ASSERT_EQ(t.entries.size(), 2u) << "both listed";
  EXPECT_TRUE(t.entries[0].glands.empty()) << "a database the rule does not name is not read";
  EXPECT_STREQ(list.entries[2].glandDatabase.Name, "Zeta");
}

}  // namespace

namespace {

class GlandSettingsFiles : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    kept_ = FieldProject();
    std::filesystem::create_directories(Linux("Terv.All"));
    std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "%s", "C:\\Data\\Terv.All\\");
    cableentry::GlandTable().settingsRead = false;
    cableentry::GlandTable().plateRead = false;
  }
  void TearDown() override {
    SettingsFileSet(nullptr);
    cableentry::GlandTable().settingsRead = false;
    cableentry::GlandTable().plateRead = false;
    FieldProject() = kept_;
    SegbaseTest::TearDown();
  }
  FieldProjectState kept_{};
};

// Only what the designer changed goes into the settings file; a key the file holds and
// that stayed as it was is left as it stands.
TEST_F(GlandSettingsFiles, TheTableSettingsWriteOnlyTheKeysThatChanged) {
  // The installation's own settings file, which is written key by key.
  const std::string file = drive_.Linux("TarvoWin32/UserSettings/User.ini");
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  const auto text = [&file] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  {
    std::ofstream out(file, std::ios::binary);
    out << "[StuffingBox]\r\nRowSize=6\r\nColumnIs-3=0\r\n";
  }
  SettingsFileSet(nullptr);
  cableentry::GlandTableTemplateRead();
  cableentry::GlandTableState& t = cableentry::GlandTable();
  EXPECT_DOUBLE_EQ(t.current.rowHeight, 6.0);
  EXPECT_EQ(t.current.columns[3].shown, 0);
  t.current.ownSettings = 0;
  t.current.headHeight = 7.0;
  cableentry::GlandTableSettingsWrite();
  const std::string written = text();
  EXPECT_NE(written.find("HeadSize=7"), std::string::npos) << written;
  EXPECT_NE(written.find("RowSize=6"), std::string::npos) << written;
  EXPECT_NE(written.find("ColumnIs-3=0"), std::string::npos) << written;
  for (const char* untouched : {"ColumnIs-0", "ColumnSize-0", "New=", "HeadLine=", "MorePage", "LineStyle"})
    EXPECT_EQ(written.find(untouched), std::string::npos) << untouched << " was never changed";
  // Written once, a key is not written again while it stays.
  std::filesystem::remove(file);
  cableentry::GlandTableSettingsWrite();
  EXPECT_EQ(text().find("HeadSize"), std::string::npos);
}

// The plate's settings come from the installation's data folder, not the project's,
// with the locks cleared in the state record the module keeps as well as in its copies.
TEST_F(GlandSettingsFiles, ThePlateSettingsComeFromTheInstallationsDataFolder) {
  constexpr size_t kPlateAt = 497;  // the plate block in the database state record
  ModuleInstallRootSet("C:\\");
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
  std::vector<uint8_t> state(955);
  LoadDataBaseState("C:\\TarvoWin32\\Data\\", state.data());
  PlateCutoutAttrib plate{};
  std::memcpy(&plate, state.data() + kPlateAt, sizeof plate);
  plate.locks = 5;
  plate.plateLine.color = 13;
  std::memcpy(state.data() + kPlateAt, &plate, sizeof plate);
  state[0] = 1;
  ASSERT_EQ(SaveDataState("C:\\TarvoWin32\\Data\\Segbase.Ini", state.data(), static_cast<int32_t>(state.size())), 0);
  plate.plateLine.color = 14;  // the project's folder holds another
  std::memcpy(state.data() + kPlateAt, &plate, sizeof plate);
  state[0] = 1;
  ASSERT_EQ(SaveDataState("C:\\Data\\Terv.All\\Segbase.Ini", state.data(), static_cast<int32_t>(state.size())), 0);
  cableentry::GlandTable().databaseState.clear();
  cableentry::PlateTemplateInit();
  const cableentry::GlandTableState& t = cableentry::GlandTable();
  EXPECT_EQ(t.plateTemplate.plateLine.color, 13);
  EXPECT_EQ(t.plate.plateLine.color, 13);
  EXPECT_EQ(t.plateTemplate.locks, 0);
  ASSERT_EQ(t.databaseState.size(), state.size());
  int32_t locks = -1;
  std::memcpy(&locks, t.databaseState.data() + kPlateAt + offsetof(PlateCutoutAttrib, locks), sizeof locks);
  EXPECT_EQ(locks, 0);
}

}  // namespace
