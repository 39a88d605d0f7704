// A pasted block's own places, bus wires, terminal types and wire types mapped onto the
// open field: previews leave the field's lists as they were, a stored paste creates
// the missing entries once and a full list falls back to its fixed entry.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_root.h"
#include "stores/catalogues.h"

#include "blockfiles/block_redirect.h"
#include "blockfiles/block_stores.h"
#include "blockfiles/redirect_box_rows.h"
#include "blocks/block_work.h"
#include "logical/logical_page.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"

using namespace modulekit;

using namespace circuit;

namespace {

class BlockRedirectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BlockPlanesAllocate(BlockWork().planes));
    ClearBlockPlanes();
    BlockRecordsFree();
    Places() = PlaceStore{};
    Places().records.assign(2, PlaceRecord{});
    FieldRecords().busWires = BusWireRecord{};
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    FieldRecords().wireTypes = WireTypeList{};
    FieldUnit().currentField = 1;
    BlockWork().lastColumnIndex = 3, BlockWork().lastRowIndex = 2;
  }
  void TearDown() override {
    FieldRecordPointersRestore();
    BlockWorkFree();
    BlockRecordsFree();
    Places() = PlaceStore{};
  }
  static BlockRedirectState& B() { return BlockRedirect(); }
  static int32_t& At(int plane, int32_t c, int32_t r) { return BlockWork().planes.At(plane, c, r); }
  static void Keep() { ASSERT_EQ(SaveFieldRecordPointers(), 1); }
};

TEST_F(BlockRedirectTest, TerminalTypesFillTheFreeEntriesAndFallBackToTheFirst) {
  TerminalTypesRecord& field = FieldRecords().terminalTypes;
  for (int j = 0; j < 28; ++j) field.typeNumber[j] = static_cast<uint8_t>(j + 1);
  B().terminalTypes = new TerminalTypesRecord[1]{};
  B().terminalTypeCount = 5;
  for (int i = 0; i < 5; ++i) {
    B().terminalTypes->typeNumber[i] = static_cast<uint8_t>(i + 1);
    std::snprintf(B().terminalTypes->name[i], 21, "T%i", i);
  }
  // A terminal of the block's fifth type (code = number + 1).
  At(1, 1, 1) = 0x10000;
  At(3, 1, 1) = (5 + 1) << 3;
  Keep();
  {
    BlockPlanesInPlace in(BlockWork().planes);
    ApplyTerminalTypeRedirection(0);
  }
  EXPECT_EQ(B().terminalTypeMatch[0], 0) << "a preview keeps the automatic targets";
  EXPECT_EQ(SavedFieldRecords().terminalTypes->typeNumber[28], 0) << "nor keeps the field list";
  EXPECT_EQ((At(3, 1, 1) >> 3) & 0x1F, 1 + 1) << "the fifth type lands on the first entry";
  At(3, 1, 1) = (2 + 1) << 3;  // the planes come fresh to every apply; now the second type
  {
    BlockPlanesInPlace in(BlockWork().planes);
    ApplyTerminalTypeRedirection(1);
  }
  const int32_t expected[5] = {29, 30, 1, 1, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(B().terminalTypeMatch[i], expected[i]) << i;
  EXPECT_EQ(FieldRecords().terminalTypes.typeNumber[28], 29);
  EXPECT_STREQ(FieldRecords().terminalTypes.name[29], "T1");
  EXPECT_EQ((At(3, 1, 1) >> 3) & 0x1F, 30 + 1);
  // A second paste of the same block creates nothing more.
  {
    BlockPlanesInPlace in(BlockWork().planes);
    ApplyTerminalTypeRedirection(1);
  }
  EXPECT_EQ(B().terminalTypeMatch[1], 30);
}

TEST_F(BlockRedirectTest, BusWiresCreatedInAGroupFollowThatGroupsHighestNumber) {
  BusWireRecord& field = FieldRecords().busWires;
  field.groupOrder[0] = 1;
  std::strcpy(field.groupName[0], "Tap");
  field.order[0] = 7, field.group[0] = 0;  // a wire outside the group, numbered higher
  field.order[1] = 2, field.group[1] = 1;
  B().busWires = new BusWireRecord[1]{};
  BusWireRecord& own = *B().busWires;
  B().busWireCount = 1;
  B().busGroupCount = 1;
  own.groupOrder[0] = 1;
  std::strcpy(own.groupName[0], "Tap");
  own.order[0] = 3, own.group[0] = 1;
  std::strcpy(own.name[0], "L9");
  B().busWireGroup[0] = 1;
  B().busGroupTarget[0] = 1;  // the field's group of the same name
  At(2, 0, 0) = raster::kLinkRunOn | raster::kLinkRight | (3 << 8);
  Keep();
  {
    BlockPlanesInPlace in(BlockWork().planes);
    ApplyBusWireRedirection(1);
  }
  EXPECT_EQ(B().busWireMatch[0], 3);
  EXPECT_EQ(field.order[2], 3) << "after the group's 2, not the list's 7";
  EXPECT_EQ(field.group[2], 1);
  EXPECT_STREQ(field.name[2], "L9");
  EXPECT_EQ((At(2, 0, 0) >> 8) & 0xFF, 3);
  EXPECT_EQ(field.groupOrder[1], 0) << "the matched group is not created again";
}

TEST_F(BlockRedirectTest, PlacesMapByTheirTargetsAndCreateTheMissingOnes) {
  PlaceStore& field = Places();
  field.count = 1;
  field.records[0].order = 1;
  std::strcpy(field.records[0].name, "+A1");
  B().places = new PlaceRecord[kBlockPlaces]{};
  B().placeCount = 2;
  B().places[0].valueA = 4, B().places[0].order = 1;
  B().places[1].valueA = 9, B().places[1].order = 2;
  std::strcpy(B().places[1].name, "+N1");
  B().placeMatch[0] = 1;
  At(1, 0, 0) = 4 << 2;
  At(1, 2, 1) = (9 << 2) | (3 << 10) | 0x2;
  Keep();
  {
    BlockPlanesInPlace in(BlockWork().planes);
    ApplyPlaceRedirection(0);
  }
  EXPECT_EQ(SavedFieldRecords().places->count, 1) << "a preview creates no place";
  EXPECT_EQ(B().placeMatch[1], 0);
  EXPECT_EQ((At(1, 0, 0) >> 2) & 0xFF, 1);
  EXPECT_EQ((At(1, 2, 1) >> 2) & 0xFF, 2);
  EXPECT_EQ((At(1, 2, 1) >> 10) & 0x3F, 0) << "a place without panels has no rails";
  EXPECT_TRUE(At(1, 2, 1) & 0x2) << "the border is kept";
  EXPECT_EQ(field.count, 2);
  EXPECT_STREQ(field.records[1].name, "+N1");
  EXPECT_EQ(field.records[1].order, 2);
}

TEST_F(BlockRedirectTest, WireTypesOfAFullListGoToTheSecondEntry) {
  WireTypeList& field = FieldRecords().wireTypes;
  field.count = kBlockWireTypes;
  for (int j = 0; j < kBlockWireTypes; ++j) field.entry[j].number = static_cast<uint8_t>(j + 1);
  B().wireTypes = new WireTypeEntry[kBlockWireTypes]{};
  B().wireTypeCount = 2;
  B().wireTypes[0].number = 1;
  B().wireTypes[1].number = 2;
  B().wireTypeMatch[0] = 128;  // beyond the signed byte: no target
  B().wireTypeTarget[1] = 5;
  EXPECT_EQ(HasWireTypeRedirection(), 0) << "without the field's kept list";
  Keep();
  EXPECT_EQ(HasWireTypeRedirection(), 1);
  ApplyWireTypeRedirection(1);
  EXPECT_EQ(B().wireTypeMatch[0], 2);
  EXPECT_EQ(B().wireTypeMatch[1], 0) << "a manual target is not copied";
  EXPECT_EQ(field.count, kBlockWireTypes);
}

TEST_F(BlockRedirectTest, BoxRowsTakeManualTargetsAndUndoThem) {
  B().terminalTypes = new TerminalTypesRecord[1]{};
  B().terminalTypeCount = 3;
  B().terminalTypeMatch[1] = 4;
  EXPECT_FALSE(TerminalRowSelect(3)) << "beyond the block's entries";
  EXPECT_FALSE(RedirectChoiceTake(RedirectKind::TerminalTypes, 0)) << "no choice";
  ASSERT_TRUE(TerminalRowSelect(1));
  ASSERT_TRUE(RedirectChoiceTake(RedirectKind::TerminalTypes, 7));
  EXPECT_EQ(B().terminalTypeTarget[1], 7);
  ASSERT_TRUE(RedirectChoiceTake(RedirectKind::TerminalTypes, 4));
  EXPECT_EQ(B().terminalTypeTarget[1], 0) << "the automatic target is no redirection";
  EXPECT_FALSE(TerminalRedirectUndo()) << "nothing to undo";
  ASSERT_TRUE(RedirectChoiceTake(RedirectKind::TerminalTypes, 2));
  ASSERT_TRUE(TerminalRowSelect(2));
  ASSERT_TRUE(RedirectChoiceTake(RedirectKind::TerminalTypes, 5));
  EXPECT_TRUE(RedirectAnyTarget(RedirectKind::TerminalTypes));
  ASSERT_TRUE(TerminalRedirectUndo());
  EXPECT_EQ(B().terminalTypeTarget[2], 0);
  EXPECT_EQ(B().terminalTypeTarget[1], 2);
  TerminalRedirectUndoAll();
  EXPECT_FALSE(RedirectAnyTarget(RedirectKind::TerminalTypes));
  EXPECT_FALSE(PlaceRowSelect(0)) << "a block without places has no rows";
}

// The block's terminal types that found no entry of the field take their names and type
// data again from the terminal catalogue; an element the catalogue no longer holds is
// marked -1, a matched type is left alone.
class SwitchPointCatalogueTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    ModuleInstallRootSet("C:\\");
    const int16_t levels[5] = {2, 0, 10, 10, 0};
    Catalogues().requestKind = kCatalogueSwitchingPoints;
    ASSERT_EQ(MsfDataBaseCreate(9, "C:\\TarvoWin32\\Data\\", "Sorkapoc", levels,
                                "SwichPointDataBase for TarvoCAD VOLMARK V9.1"),
              0);
    // Type 4 with its type data in segment 3, article 6.
    ASSERT_EQ(DataBaseSetSegmens(9, 2, 4, 3), 0);
    ASSERT_EQ(DataBaseNameWrite(9, 2, 4, "UK 5 N"), 0);
    uint8_t data[316] = {};
    for (int i = 0; i < 21; ++i) data[47 + i] = static_cast<uint8_t>(0x40 + i);
    ASSERT_EQ(DataBaseSegmensWrite(9, 2, 4, 3, data, sizeof data), 0);
    ASSERT_EQ(DataBaseSetSegmens(9, 3, 6, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(9, 3, 6, "3004362"), 0);
    DataBaseUnitClose(9);
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    types_ = TerminalTypesRecord{};
    BlockRedirect().terminalTypes = &types_;
    BlockRedirect().terminalTypeCount = 3;
  }
  void TearDown() override {
    BlockRedirect() = BlockRedirectState{};
    FieldRecords().terminalTypes = TerminalTypesRecord{};
    SegbaseTest::TearDown();
  }
  TerminalTypesRecord types_{};
};

TEST_F(SwitchPointCatalogueTest, UnmatchedTypesAreReadAgainFromTheCatalogue) {
  // Type 0 and 1 name catalogue type 4 (with article 6 and a lost article 7), type 2 a
  // type the catalogue no longer holds; the field knows none of them.
  types_.catalogueId1[0] = 4, types_.catalogueId2[0] = 6;
  types_.catalogueId1[1] = 4, types_.catalogueId2[1] = 7;
  types_.catalogueId1[2] = 5, types_.catalogueId2[2] = 6;
  for (int i = 0; i < 3; ++i) std::strcpy(types_.name[i], "régi"_cp);
  MatchBlockTerminalTypes();
  EXPECT_STREQ(types_.name[0], "UK 5 N");
  EXPECT_STREQ(types_.article[0], "3004362");
  EXPECT_EQ(types_.values12[0][0], 0x40);
  EXPECT_EQ(types_.values9[0][0], 0x40 + 12);
  EXPECT_EQ(types_.catalogueId2[0], 6);
  EXPECT_EQ(types_.catalogueId2[1], -1) << "the article is gone";
  EXPECT_EQ(types_.catalogueId1[2], -1) << "the type is gone";
  EXPECT_EQ(types_.catalogueId2[2], -1);
  EXPECT_STREQ(types_.name[2], "régi"_cp);
  // A missing catalogue is reported by its open result and changes nothing.
  std::filesystem::remove(drive_.Linux("TarvoWin32/Data/Sorkapoc.Msf"));
  types_.catalogueId1[2] = 5;
  EXPECT_LT(ReadSwitchPointDatabase(), 0);
  EXPECT_EQ(types_.catalogueId1[2], 5);
}

}  // namespace
