// The part move carried out: the raster cells of the moved parts take the target and
// their new index on every page (the current page stays current), the source loses its
// main type's placed parts (a source left with nothing placed is gone), and the texts
// the part move dialog shows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../../../modulelib/logical/tests/logical_page_fixture.h"
#include "parts/part_move.h"
#include "parts/part_move_dialogs.h"
#include "parts/part_move_run.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/device_store.h"
#include "plans/device_edit.h"
#include "plans/device_signs.h"
#include "stores/record_text.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/project_state.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kSource = 7, kTarget = 9;
constexpr uint32_t kOrigin = raster::kCellOccupied | raster::kCellOrigin;

// A one-cell part of `device` at (column, row) on the loaded page.
void Cell(int32_t column, int32_t row, int32_t device, int32_t part, bool box = false) {
  *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(kOrigin);
  *logical::LogicalWordRef(3, column, row) = part << raster::kCellPartShift | device << raster::kCellElementShift | (box ? 0x400000 : 0);
}
int32_t DeviceOf(int32_t column, int32_t row) { return (logical::LogicalWord(3, column, row) >> raster::kCellElementShift) & 0xFFF; }
int32_t PartOf(int32_t column, int32_t row) { return (logical::LogicalWord(3, column, row) >> raster::kCellPartShift) & 0xFF; }

void Placed(ApparatusSymbolRecord& part, int16_t page, int16_t column, int16_t row) {
  part.symbolNumber = 5;
  part.placed = 1;
  part.page = page;
  part.column = column;
  part.row = row;
}

// Main type 10 with symbol parts 0 (page 1, (10, 10)) and 1 (page 2, (30, 12)) and
// terminal 0 on box part 0 (page 2, (40, 20)); appended type 20 in slot 0 with symbol
// part 2 (page 2, (20, 20)).
std::unique_ptr<ApparatusStore> Source(int16_t typeNumber) {
  auto d = std::make_unique<ApparatusStore>();
  std::memset(&d->record, 0, sizeof d->record);
  std::memset(&d->symbols, 0, sizeof d->symbols);
  std::memset(&d->terminals, 0, sizeof d->terminals);
  ApparatusRecord& r = d->record;
  std::memcpy(r.letterCode, "K", 2);
  r.symbolCount = 3;
  r.terminalCount = 2;
  r.typeNumber = typeNumber;
  r.groupType[0] = 20;
  r.tableAStart = 2;
  r.tableBStart = 1;
  r.tableA[0] = 1;
  r.tableB[0] = 1;
  Placed(d->symbols.symbol[0], 1, 10, 10);
  Placed(d->symbols.symbol[1], 2, 30, 12);
  Placed(d->symbols.symbol[2], 2, 20, 20);
  d->terminals.point[0].placement = 1;
  d->terminals.placement[0].state = 1;
  d->terminals.placement[0].page = 2;
  d->terminals.placement[0].column = 40;
  d->terminals.placement[0].row = 20;
  return d;
}

class PartMoveRunTest : public LogicalPageFieldTest {
 protected:
  void SetUp() override {
    LogicalPageFieldTest::SetUp();
    FieldUnit().fieldWritable = 1;
    CurrentFieldState().pageNumber = 1;
  }
  // The source's cells: page 1 with its first part, page 2 with the others; page 1
  // loaded.
  void Pages() {
    logical::ClearLogicalPage();
    Cell(30, 12, kSource, 2);
    Cell(20, 20, kSource, 3);
    Cell(40, 20, kSource, 1, true);
    Cell(50, 30, 4, 1);  // another device's part
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(logical::LogicalPageWrite(2), -1);
    logical::ClearLogicalPage();
    Cell(10, 10, kSource, 1);
    logical::LogicalPageMarkChanged();
    ASSERT_EQ(logical::LogicalPageWrite(1), -1);
    ASSERT_EQ(logical::LogicalPageRead(1), -1);
  }
  static void Store(const ApparatusStore& d, int32_t device) {
    Apparatus().record = d.record;
    Apparatus().symbols = d.symbols;
    Apparatus().terminals = d.terminals;
    ASSERT_EQ(ApparatusRecordWrite(1, device, 1, 1, 1), 0);
  }
};

TEST_F(PartMoveRunTest, TheMovedPartsCellsTakeTheTargetOnEveryPage) {
  struct Case {
    const char* move;
    int32_t mode, type;
    // (device, part) of the cells at (10,10) page 1, then (30,12), (20,20), (40,20) page 2
    int32_t cells[4][2];
  } const cases[] = {
      {"the main type", kMoveMainType, kMovedMainType, {{kTarget, 1}, {kTarget, 2}, {kSource, 3}, {kTarget, 1}}},
      {"the appended type", kMoveAppendedType, 0, {{kSource, 1}, {kSource, 2}, {kTarget, 1}, {kSource, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    Pages();
    const auto source = Source(10);
    PartMoveLinks links;
    ASSERT_EQ(BuildMovedDevice(*source, c.mode, c.type, Apparatus(), links), 0);
    const int32_t parts = c.mode == kMoveMainType ? 3 : 1;
    EXPECT_EQ(RewriteMovedRaster(kSource, kTarget, 0, links), parts);
    EXPECT_EQ(logical::LogicalPage().page, 1) << "the current page is loaded again";
    EXPECT_EQ(DeviceOf(10, 10), c.cells[0][0]);
    EXPECT_EQ(PartOf(10, 10), c.cells[0][1]);
    ASSERT_EQ(logical::LogicalPageRead(2), -1);
    const int32_t at[3][2] = {{30, 12}, {20, 20}, {40, 20}};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(DeviceOf(at[k][0], at[k][1]), c.cells[k + 1][0]) << k;
      EXPECT_EQ(PartOf(at[k][0], at[k][1]), c.cells[k + 1][1]) << k;
    }
    EXPECT_EQ(DeviceOf(50, 30), 4) << "another device's part stays";
    ASSERT_EQ(logical::LogicalPageRead(1), -1);
  }
}

TEST_F(PartMoveRunTest, AppendedToAnotherDeviceThePartsTakeTheIndexBehindItsOwn) {
  Pages();
  const auto source = Source(10);
  auto target = Source(30);
  target->record.symbolCount = 3;
  PartMoveLinks links;
  ASSERT_EQ(AppendMovedAsType(*source, kMoveAppendedType, 0, 1, "B", *target, links), 0);
  Apparatus().record = target->record;
  Apparatus().symbols = target->symbols;
  Apparatus().terminals = target->terminals;
  // Only the parts from the old symbol count on came from the source.
  EXPECT_EQ(RewriteMovedRaster(kSource, kTarget, 3, links), 1);
  ASSERT_EQ(logical::LogicalPageRead(2), -1);
  EXPECT_EQ(DeviceOf(20, 20), kTarget);
  EXPECT_EQ(PartOf(20, 20), 4);
  EXPECT_EQ(DeviceOf(30, 12), kSource);
}

TEST_F(PartMoveRunTest, TheSourceLosesItsMainTypesPlacedPartsOrIsGone) {
  const auto typed = Source(10);
  Store(*typed, kSource);
  ASSERT_EQ(RemoveMovedContent(kSource), 0);
  std::memset(&Apparatus().symbols, 0, sizeof Apparatus().symbols);
  ASSERT_GE(ApparatusRecordRead(1, kSource, 1, 1), 0);
  const ApparatusStore& s = Apparatus();
  EXPECT_EQ(+s.symbols.symbol[0].placed, 0);
  EXPECT_EQ(+s.symbols.symbol[0].symbolNumber, 5) << "a typed device keeps the part's record";
  EXPECT_EQ(+s.symbols.symbol[1].page, 0);
  EXPECT_EQ(+s.symbols.symbol[2].placed, 1) << "the appended type's part stays";
  EXPECT_EQ(+s.terminals.point[0].placement, 0);
  EXPECT_EQ(+s.terminals.placement[0].state, 0);

  // A device whose only placed parts were its main type's is deleted.
  auto only = Source(10);
  only->symbols.symbol[2].placed = 0;
  Store(*only, kSource + 1);
  ASSERT_EQ(RemoveMovedContent(kSource + 1), 0);
  int32_t count = 0, length = 0;
  EXPECT_TRUE(DataBaseGetSegmens(1, 3, kSource + 1, &count, &length, 1) != 0 || count <= 0 || length <= 0);
  EXPECT_EQ(RemoveMovedContent(0), 1);
}

// An appended type moved to a stored device: the target takes what its dialog left in
// the edit state (name, terminal-type flag and rail) together with the moved type, and a
// construction name stored meanwhile by a sub-dialog stays as it was stored.
TEST_F(PartMoveRunTest, AStoredTargetIsCommittedWithTheEditsOfItsDialog) {
  Pages();
  const auto source = Source(10);
  Store(*source, kSource);
  auto target = Source(30);
  target->record.rail = 0x0203;
  target->record.railPosition = 17;
  target->record.railNumber = 3;
  target->record.groupType[0] = 0;
  for (ApparatusSymbolRecord& part : target->symbols.symbol) part.placed = 0;
  Store(*target, kTarget);
  ASSERT_GE(ApparatusRecordRead(1, kTarget, 1, 1), 0);
  modulelib::DeviceEditState& d = modulelib::DeviceEdit();
  d = modulelib::DeviceEditState{};
  d.device = kTarget;
  d.entryIndex = 0;
  circuit::LoadEditFields(nullptr);
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  RecordTextSet(e.naming, "Uj nev");
  e.optionB = 1;
  e.railPosition = 40;
  e.railNumber = 5;
  RecordTextSet(Apparatus().record.nominal, "stored by a sub-dialog");
  ASSERT_EQ(ApparatusRecordWrite(1, kTarget, 1, 0, 0), 0);
  PartMoveState& m = PartMove();
  m = PartMoveState{};
  m.mode = kMoveAppendedType;
  m.movedType = 0;
  RecordTextSet(m.designation, "B");
  m.source = Source(10);
  EXPECT_EQ(DevicePartMoveExecute(20, 20, kSource, 3), 1);
  ASSERT_GE(ApparatusRecordRead(1, kTarget, 1, 1), 0);
  const ApparatusRecord& r = Apparatus().record;
  EXPECT_STREQ(r.comment, "Uj nev");
  EXPECT_EQ(+r.terminalDevice, 1);
  EXPECT_EQ(+r.railPosition, 40);
  EXPECT_EQ(+r.railNumber, 5);
  EXPECT_STREQ(r.nominal, "stored by a sub-dialog");
  EXPECT_EQ(r.groupType[0], 20) << "the moved type is the target's appended type";
}

TEST(PartMoveTexts, TypeNominalAndTerminalTexts) {
  struct Case {
    const char* type;
    const char* nominal;
    const char* text;
  } const cases[] = {
      {"VD4", "1250 A\t24 kV\t25 kA", "VD4; 1250 A; 24 kV; 25 kA"},
      {"VD4", "?\t24 kV\t", "VD4; 24 kV"},
      {"", "16 A", "16 A"},
      {"", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TypeWithNominalText(c.type, 37, c.nominal, 63), c.text) << c.type << "|" << c.nominal;

  auto d = Source(10);
  std::strcpy(d->symbols.symbol[0].terminalList, "Q,1,2,13");
  std::strcpy(d->terminals.point[0].number, "A1");
  std::strcpy(d->terminals.point[1].number, "A2");
  d->terminals.point[1].placement = 1;
  EXPECT_EQ(PartTerminalNames(*d, false, 0), "1; 2; 13");
  EXPECT_EQ(PartTerminalNames(*d, false, 1), "");
  EXPECT_EQ(PartTerminalNames(*d, true, 0), "A1; A2");
  EXPECT_EQ(PartTerminalNames(*d, true, 300), "");
}

}  // namespace
