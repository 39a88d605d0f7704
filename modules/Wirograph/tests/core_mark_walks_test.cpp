// What the walks over the core marks of a page do to its cells and to the cable's core
// records: a new core order renumbers the marks and moves the records with them (a moved
// core with no mark on the page keeps its data; the cable list's walk loses none either),
// the area command sets the sign and the field of the marks in a window, and a cable
// move redirects the marks of moved cables.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cables/cable_edit_table.h"
#include "cablelist/cable_list_core_walk.h"
#include "cablemove/cable_move_apply.h"
#include "cablemove/cable_move_plan.h"
#include "cables/cable_data.h"
#include "cables/core_mark_area.h"
#include "cables/core_marks.h"
#include "cables/core_order.h"
#include "cables/core_renumber_walk.h"
#include "cables/core_sign_settings.h"
#include "frame/module_globals.h"
#include "frame/worker.h"
#include "moduleentry/progress_dialogs.h"
#include "logical/logical_output.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "temp_drive.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace circuit;

constexpr uint32_t kCableByHand = 1, kSignByHand = 2, kCoreByHand = 4;

// The page alone, or with the graphic base started for the walks that draw.
template <typename Page>
class CoreMarkWalksOn : public Page {
 protected:
  void SetUp() override {
    Page::SetUp();
    FieldUnit() = FieldUnitState{};
    FieldUnit().currentField = 1;
    CableWork() = CableWorkingSet{};
    CoreRenumberWalk().allPagesRefresh = false;
    WorkerKeepRunningSet(1);
  }
  // A core mark of the current field's cable with its core and sign.
  static void Mark(int32_t column, int32_t row, uint32_t cable, uint32_t core, uint32_t sign, uint32_t byHand = 0) {
    Page::Or(1, column, row, 1u | (1u << 17));
    Page::Set(3, column, row, static_cast<uint32_t>(kCoreMarkPartCode) << 1);
    Page::Set(4, column, row, byHand | (sign << 3) | (core << 9) | (cable << 15));
  }
  static CoreMarkCell Cell(int32_t column, int32_t row) { return CoreMarkCellRead(column, row); }
};
using CoreMarkWalksTest = CoreMarkWalksOn<RasterPageTest>;
using CoreMarkWalksShownTest = CoreMarkWalksOn<RasterBaseTest>;

TEST_F(CoreMarkWalksTest, ANewOrderRenumbersTheMarksAndMovesTheCoreRecords) {
  CableRecord& r = Cables().record;
  std::memset(&r, 0, sizeof r);
  r.coreCount = 4;
  for (int32_t i = 0; i < 4; ++i) {
    r.core[i].inUse = 1;
    r.core[i].designation[0] = static_cast<char>('a' + i);
  }
  r.core[0].inUse = r.core[1].inUse = 2;
  r.core[0].page = r.core[1].page = 3;
  r.core[0].row = 10, r.core[1].row = 20;
  CableWork().number = 3;
  CableWork().cableField = 1;
  Mark(5, 10, 3, 1, 1);
  Mark(5, 20, 3, 2, 1);
  Mark(9, 30, 4, 1, 1);  // another cable's mark
  int32_t order[kCableCoresMaximum];
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) order[i] = i;
  order[0] = 1, order[1] = 0;  // cores 1 and 2 exchanged,
  order[2] = 3, order[3] = 2;  // and the unplaced 3 and 4

  bool pages[512] = {};
  CoreRenumberPrepare(order, pages);
  int32_t visited = 0;
  for (bool p : pages) visited += p;
  EXPECT_EQ(visited, 1);
  EXPECT_TRUE(pages[3]);
  bool changed = false;
  CoreRenumberPage(CoreRenumberWalk().saved, &changed);
  CoreRenumberFinish(false);
  EXPECT_TRUE(changed);
  EXPECT_EQ(Cell(5, 10).core, 2);
  EXPECT_EQ(Cell(5, 20).core, 1);
  EXPECT_TRUE(Cell(5, 10).coreByHand);
  EXPECT_EQ(Cell(9, 30).core, 1) << "another cable's mark stays";
  EXPECT_FALSE(Cell(9, 30).coreByHand);
  EXPECT_EQ(r.core[0].row, 20);
  EXPECT_EQ(r.core[1].row, 10);
  EXPECT_EQ(r.core[0].confirmed, 2);
  // The cores without a mark keep their data at their new numbers.
  EXPECT_EQ(r.core[2].designation[0], 'd');
  EXPECT_EQ(r.core[3].designation[0], 'c');
  EXPECT_EQ(r.core[2].inUse, 1);
}

TEST_F(CoreMarkWalksTest, TheCableListRenumberingFindsCoresAboveSixtyThree) {
  // Core 70 of a 90-core cable becomes core 5; core 5 becomes 70.
  Mark(4, 4, 8, 0, 1);
  logical::SetLogicalCellCoreNumber(4, 4, 70);
  Mark(6, 4, 8, 5, 1);
  Mark(8, 4, 8, 6, 1);  // a core that keeps its number
  ASSERT_EQ(logical::LogicalCellCoreNumber(4, 4), 70);
  static int32_t move[kCableCoresMaximum];
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) move[i] = i;
  move[69] = 4, move[4] = 69;
  static CableCore asRead[kCableCoresMaximum], current[kCableCoresMaximum];
  asRead[69].row = 4, asRead[69].column = 4, asRead[69].inUse = 2;
  CoreRenumberEntry entry;
  entry.field = 1, entry.cable = 8, entry.coreCount = 90;
  entry.coreOrder = move, entry.asRead = asRead, entry.current = current;
  EXPECT_EQ(PageCoreMarksRenumber(&entry, 1, nullptr), 2);
  EXPECT_EQ(logical::LogicalCellCoreNumber(4, 4), 5);
  EXPECT_EQ(logical::LogicalCellCoreNumber(6, 4), 70);
  EXPECT_TRUE(Cell(4, 4).coreByHand);
  EXPECT_FALSE(Cell(8, 4).coreByHand);
  EXPECT_EQ(current[4].column, 4);
  EXPECT_EQ(current[4].confirmed, 2);
}

TEST_F(CoreMarkWalksTest, TheCableListWalkVisitsThePagesOfMovedCoresAndLosesNoCore) {
  CableEditTable table;
  table.entries.resize(2);
  CableEditEntry& e = table.entries[0];
  e.entryState = kEntryCable;
  e.fieldIndex = 0;
  e.cableIndex = 2;  // cable 3
  e.changeFlags = kCoreOrderChangedBit;
  e.current.coreCount = 4;
  for (int32_t i = 0; i < 4; ++i) {
    e.current.core[i].inUse = 1;
    e.current.core[i].designation[0] = static_cast<char>('a' + i);
  }
  e.current.core[0].page = e.current.core[1].page = 3;
  e.current.core[0].row = 10, e.current.core[1].row = 20;
  e.asRead = e.current;
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) e.coreOrder[i] = i;
  e.coreOrder[0] = 1, e.coreOrder[1] = 0;  // cores 1 and 2 exchanged on page 3,
  e.coreOrder[2] = 3, e.coreOrder[3] = 2;  // 3 and 4 without a mark anywhere
  CableEditEntry& other = table.entries[1];
  other.entryState = kEntryCable;
  other.changeFlags = 1;  // changed, but not its core order
  other.current.coreCount = 1;
  other.current.core[0].inUse = 1;
  other.current.core[0].page = 7;
  Mark(5, 10, 3, 1, 1);
  Mark(5, 20, 3, 2, 1);

  Worker().total = 0;
  bool pages[512] = {};
  ASSERT_TRUE(CableListCoreWalkPrepare(table, pages));
  int32_t visited = 0;
  for (bool p : pages) visited += p;
  EXPECT_EQ(visited, 1);
  EXPECT_TRUE(pages[3]);
  EXPECT_EQ(Worker().total, 3 + 2) << "the page's three steps and one per changed cable";
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(e.current.core[i].inUse, 0) << "moved core " << i << " waits for its mark";
  EXPECT_EQ(other.current.core[0].inUse, 1);

  CoreRenumberEntry entry;
  entry.field = 1, entry.cable = 3, entry.coreCount = 4;
  entry.coreOrder = e.coreOrder, entry.asRead = e.asRead.core, entry.current = e.current.core;
  EXPECT_EQ(PageCoreMarksRenumber(&entry, 1, nullptr), 2);
  EXPECT_EQ(Cell(5, 10).core, 2);
  EXPECT_EQ(Cell(5, 20).core, 1);
  CableListCoreWalkRefill(table);
  EXPECT_EQ(e.current.core[0].row, 20);
  EXPECT_EQ(e.current.core[1].row, 10);
  EXPECT_EQ(e.current.core[0].confirmed, 2);
  // The cores without a mark are saved at their new numbers, not lost.
  EXPECT_EQ(e.current.core[2].designation[0], 'd');
  EXPECT_EQ(e.current.core[3].designation[0], 'c');
  EXPECT_EQ(e.current.core[2].inUse, 1);

  WorkerKeepRunningSet(0);
  table.entries[0].changeFlags = kCoreOrderChangedBit;
  bool none[512] = {};
  EXPECT_FALSE(CableListCoreWalkPrepare(table, none)) << "a stop ends the preparation";
  WorkerKeepRunningSet(1);
}

TEST_F(CoreMarkWalksTest, TheAreaSetsSignAndFieldAndReleasesNumbersNotFixedByHand) {
  Mark(10, 5, 7, 2, 1, kCableByHand);
  Mark(12, 5, 7, 3, 1, kCoreByHand);
  Mark(14, 6, 8, 1, 2);
  Mark(30, 30, 9, 1, 2);  // outside the window
  CoreMarkAreaState& s = CoreMarkArea();
  s = CoreMarkAreaState{};
  s.sign = 3, s.setSign = true;  // "C"
  CoreMarkAreaApply(10, 5, 20, 8);
  EXPECT_EQ(Cell(10, 5).sign, 3);
  EXPECT_TRUE(Cell(10, 5).signByHand);
  EXPECT_EQ(Cell(10, 5).cable, 7) << "fixed by hand";
  EXPECT_EQ(Cell(10, 5).core, 0);
  EXPECT_EQ(Cell(12, 5).cable, 0);
  EXPECT_EQ(Cell(12, 5).core, 3) << "fixed by hand";
  EXPECT_EQ(Cell(14, 6).cable, 0);
  EXPECT_EQ(Cell(30, 30).sign, 2);
  EXPECT_EQ(Cell(30, 30).cable, 9);

  s = CoreMarkAreaState{};
  s.setSign = true;  // the three hyphens: no sign
  s.setField = true, s.cableField = 200;
  CoreMarkAreaApply(10, 5, 20, 8);
  EXPECT_EQ(Cell(10, 5).sign, 0);
  EXPECT_FALSE(Cell(10, 5).signByHand);
  EXPECT_EQ((Word(4, 10, 5) >> 25) & 0x7F, 72u);
  EXPECT_NE(Word(2, 10, 5) & (1u << 31), 0u);
}

TEST_F(CoreMarkWalksTest, AMoveRedirectsOnlyTheChangesOfItsPlan) {
  CableMovePlanState& p = CableMovePlan();
  p = CableMovePlanState{};
  p.sourceField = 1;
  for (int32_t k : {2, 3, 4}) {
    p.index[k - 1].offset = 100;
    p.index[k - 1].marks.sign = 1;
  }
  CablePlanReset();
  p.targetField[2] = 5;                   // moved, number and sign kept
  p.newNumber[3] = 7;                     // renumbered in the field
  p.newSign[4] = 2;                       // a new sign
  Mark(1, 1, 2, 1, 1);
  Mark(2, 1, 3, 1, 1);
  Mark(3, 1, 4, 1, 1);
  EXPECT_EQ(PageCableMarksRedirect(nullptr, ""), 3);
  EXPECT_EQ(CableFieldFileNumber(Cell(1, 1).cableField), 5);
  EXPECT_EQ(Cell(1, 1).cable, 2);
  EXPECT_FALSE(Cell(1, 1).cableByHand);
  EXPECT_EQ(Cell(1, 1).sign, 1);
  EXPECT_EQ(Cell(2, 1).cable, 7);
  EXPECT_TRUE(Cell(2, 1).cableByHand);
  EXPECT_EQ(Cell(2, 1).cableField, 0) << "the current field stays 0";
  EXPECT_EQ(Cell(3, 1).sign, 2);
  EXPECT_TRUE(Cell(3, 1).signByHand);
}

TEST(CableFieldFile, ADamagedCableFileIsToldAndNotTakenAsEmpty) {
  TempDrive drive;
  AutomationReset();
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, "C:\\Proj\\");
  std::strcpy(FieldProject().projectName, "P");
  FieldProject().versionCode = kCurrentProjectVersion;
  FieldUnit() = FieldUnitState{};
  FieldUnit().currentField = 1;
  std::filesystem::create_directories(drive.Linux("Proj/P.All/MEZO__1"));
  Cables() = CableStore{};
  EXPECT_EQ(CableFieldFileLoad(0, true), 2) << "a missing file is a new one";
  Cables().index[4].offset = 5000;
  Cables().index[4].place1 = 1;
  ASSERT_EQ(CableFileCreate(), 2);
  EXPECT_EQ(CableFieldFileLoad(1, true), 2);
  EXPECT_EQ(Cables().index[4].offset, 5000);

  const std::filesystem::path file = drive.Linux("Proj/P.All/MEZO__1/Kabelok.1");
  const auto size = std::filesystem::file_size(file);
  for (const uintmax_t cut : {uintmax_t{20}, size - 10}) {
    std::filesystem::resize_file(file, cut);
    AutomationReset();
    EXPECT_EQ(CableFieldFileLoad(1, true), 0) << cut;
    EXPECT_EQ(Cables().index[4].offset, 0);
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), 0) << "the user is told";
    EXPECT_EQ(std::filesystem::file_size(file), cut) << "nothing written over it";
  }
}

// With the pages shown, a renumbered mark is erased and drawn again highlighted; a mark
// that keeps its number is not drawn, and the normal colours are back after the page,
// also when the walk is stopped on it.
TEST_F(CoreMarkWalksShownTest, ARenumberedMarkIsErasedAndDrawnAgainHighlighted) {
  struct Drawn {
    int32_t drawMode;
    bool highlighted;
    int32_t core;
  };
  static std::vector<Drawn> drawn;
  static BaseState* base = nullptr;
  static ApplDllVezMu* host = nullptr;
  host = ModuleGlobalsRecord().host;
  ASSERT_NE(host, nullptr);
  base = host->BaseStateRecord;
  ASSERT_NE(base, nullptr);
  drawn.clear();
  auto record = [](int32_t) {
    drawn.push_back({base->DrawMode, (host->MouseModeBits & 0x800) != 0, logical::LogicalCellCoreNumber(4, 4)});
  };
  logical::LogicalOutput().line = record;
  logical::LogicalOutput().text = record;
  Mark(4, 4, 8, 1, 1);
  Mark(6, 4, 8, 3, 1);  // keeps its number
  static int32_t move[kCableCoresMaximum];
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) move[i] = i;
  move[0] = 1, move[1] = 0;
  CoreRenumberEntry entry;
  entry.field = 1, entry.cable = 8, entry.coreCount = 3;
  entry.coreOrder = move;
  EXPECT_EQ(PageCoreMarksRenumber(&entry, 1, nullptr, true), 1);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front().drawMode, R2_WHITE) << "the old mark is erased first";
  EXPECT_EQ(drawn.front().core, 1);
  EXPECT_EQ(drawn.back().drawMode, R2_COPYPEN);
  EXPECT_EQ(drawn.back().core, 2) << "the renumbered mark is drawn";
  for (const Drawn& d : drawn) EXPECT_TRUE(d.highlighted);
  EXPECT_EQ(host->MouseModeBits & 0x800, 0) << "normal colours after the page";
  // Stopped on the page: the colours are normal again all the same.
  WorkerKeepRunningSet(0);
  EXPECT_EQ(PageCoreMarksRenumber(&entry, 1, nullptr, true), 0);
  EXPECT_EQ(host->MouseModeBits & 0x800, 0);
  // Not shown: nothing is drawn.
  WorkerKeepRunningSet(1);
  drawn.clear();
  move[0] = 0, move[1] = 1, move[2] = 0;
  EXPECT_EQ(PageCoreMarksRenumber(&entry, 1, nullptr, false), 1);
  EXPECT_TRUE(drawn.empty());
  logical::LogicalOutput() = logical::LogicalOutputOps{};
}

// The direction dialog's preview draws the wire stubs and the mark as the core mark
// dialog has it chosen (here core 5 for a mark that says core 1), then gives the cell
// its own words back without marking the page changed.
TEST_F(CoreMarkWalksShownTest, TheDirectionPreviewDrawsTheChosenMarkAndLeavesTheCell) {
  static std::vector<int32_t> cores;
  cores.clear();
  logical::LogicalOutput().line = [](int32_t) { cores.push_back(logical::LogicalCellCoreNumber(5, 10)); };
  logical::LogicalOutput().text = logical::LogicalOutput().line;
  logical::LogicalPage().display.cableMarks = true;
  Mark(5, 10, 3, 1, 1);
  Or(2, 5, 10, 2);  // the wire goes on to the right
  uint32_t words[4];
  for (int plane = 1; plane <= 4; ++plane) words[plane - 1] = Word(plane, 5, 10);
  logical::LogicalPage().changed = logical::kLogicalPageStored;
  CoreMarkDirectionState& d = CoreMarkDirection();
  d = CoreMarkDirectionState{};
  d.column = 5, d.row = 10, d.direction = 0;
  SignDirectionPreviewDraw();
  const size_t stubs = cores.size();
  EXPECT_GT(stubs, 0u) << "the wire stubs";
  d.mark = Cell(5, 10);
  d.mark.core = 5;
  d.withMark = true;
  SignDirectionPreviewDraw();
  d = CoreMarkDirectionState{};
  ASSERT_GT(cores.size(), 2 * stubs) << "the mark after the stubs";
  EXPECT_EQ(cores.back(), 5) << "drawn with the chosen core";
  for (int plane = 1; plane <= 4; ++plane) EXPECT_EQ(Word(plane, 5, 10), words[plane - 1]) << plane;
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageStored);
  logical::LogicalPage().display.cableMarks = false;
  logical::LogicalOutput() = logical::LogicalOutputOps{};
}

// The one cable's renumbering pass on a shown page: each renumbered mark is erased and
// drawn again with the page highlighted, normal drawing back after the pass.
TEST_F(CoreMarkWalksShownTest, TheCablesRenumberingPassOnAShownPageErasesAndDrawsItsMarks) {
  struct Drawn {
    int32_t drawMode;
    bool highlighted;
    int32_t core;
  };
  static std::vector<Drawn> drawn;
  static BaseState* base = nullptr;
  static ApplDllVezMu* host = nullptr;
  host = ModuleGlobalsRecord().host;
  ASSERT_NE(host, nullptr);
  base = host->BaseStateRecord;
  drawn.clear();
  auto record = [](int32_t) {
    drawn.push_back({base->DrawMode, (host->MouseModeBits & 0x800) != 0, logical::LogicalCellCoreNumber(5, 10)});
  };
  logical::LogicalOutput().line = record;
  logical::LogicalOutput().text = record;
  logical::LogicalPage().display.cableMarks = true;
  CableRecord& r = Cables().record;
  std::memset(&r, 0, sizeof r);
  r.coreCount = 2;
  r.core[0].inUse = r.core[1].inUse = 2;
  r.core[0].page = r.core[1].page = 3;
  CableWork().number = 3;
  CableWork().cableField = 1;
  Mark(5, 10, 3, 1, 1);
  int32_t order[kCableCoresMaximum];
  for (int32_t i = 0; i < kCableCoresMaximum; ++i) order[i] = i;
  order[0] = 1, order[1] = 0;
  bool pages[512] = {};
  CoreRenumberPrepare(order, pages);
  ProgressOptionSet(kOptionShowPages, 1);
  bool changed = false;
  CoreRenumberPage(CoreRenumberWalk().saved, &changed);
  ProgressOptionSet(kOptionShowPages, 0);
  EXPECT_TRUE(changed);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front().drawMode, R2_WHITE) << "the old mark is erased first";
  EXPECT_EQ(drawn.front().core, 1);
  EXPECT_EQ(drawn.back().drawMode, R2_COPYPEN);
  EXPECT_EQ(drawn.back().core, 2) << "the renumbered mark is drawn";
  for (const Drawn& d : drawn) EXPECT_TRUE(d.highlighted);
  EXPECT_EQ(host->MouseModeBits & 0x800, 0) << "normal colours after the pass";
  logical::LogicalPage().display.cableMarks = false;
  logical::LogicalOutput() = logical::LogicalOutputOps{};
}

}  // namespace
