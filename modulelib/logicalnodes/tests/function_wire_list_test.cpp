// The function wire list: the gap-free positions over the slots through new kinds,
// deletions, moves and the sort by name; the block stored in and read from the field
// data file; the OperateList template written in list order and read back over a list.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "logicalnodes/function_wire_list.h"
#include "stores/field_unit.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

LineAttrib Line(int32_t colour) { return LineAttrib{0, colour, 1}; }

void ListReset() {
  logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
  s = logicalnodes::FunctionWireState{};
  std::memcpy(s.list.version, logicalnodes::kFunctionWireVersion, sizeof logicalnodes::kFunctionWireVersion);
}

// The names in list order.
std::vector<std::string> Names() {
  const logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
  std::vector<std::string> names;
  for (int32_t row = 0; row < s.rows; ++row) names.push_back(FunctionWireName(s.list, s.index[row]));
  return names;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(FunctionWireList, ADeletionFreesItsSlotAndTheNextKindTakesIt) {
  ListReset();
  logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
  for (const char* name : {"Kioldás", "Reteszelés", "Indítás"}) ASSERT_GE(logicalnodes::FunctionWireAppend(name, Line(2)), 0);
  EXPECT_EQ(s.list.slotCount, 3);
  logicalnodes::FunctionWireRemove(0);
  EXPECT_EQ(s.list.slots[1].position, 1);
  EXPECT_EQ(s.list.slots[2].position, 2);
  EXPECT_EQ(s.currentSlot, 1);
  EXPECT_EQ(s.list.slotCount, 3) << "a deletion never lowers the slot count";
  EXPECT_EQ(FunctionWireName(s.list, 0), std::string(63, '?'));
  EXPECT_EQ(s.list.slots[0].line.color, 0);
  EXPECT_EQ(logicalnodes::FunctionWireAppend("Jelzés", Line(3)), 0);
  EXPECT_EQ(s.list.slots[0].position, 3);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Reteszelés", "Indítás", "Jelzés"}));
  // Names are told apart case by case.
  EXPECT_EQ(logicalnodes::FunctionWireNamed(s.list, "jelzés"), -1);
  EXPECT_EQ(logicalnodes::FunctionWireNamed(s.list, "Jelzés"), 0);
}

TEST(FunctionWireList, MovesAndTheSortKeepThePositionsGapFree) {
  ListReset();
  logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
  for (const char* name : {"W10", "W9", "W1"}) logicalnodes::FunctionWireAppend(name, Line(1));
  s.currentSlot = 2;  // W1
  EXPECT_EQ(logicalnodes::FunctionWireMoveToRow(2, s.index, s.rows), 1) << "already there";
  EXPECT_EQ(logicalnodes::FunctionWireMoveToRow(3, s.index, s.rows), 1) << "beyond the rows";
  EXPECT_EQ(logicalnodes::FunctionWireMoveToRow(0, s.index, s.rows), 0);
  logicalnodes::FunctionWireIndexBuild();
  EXPECT_EQ(Names(), (std::vector<std::string>{"W1", "W10", "W9"}));
  EXPECT_TRUE(logicalnodes::FunctionWireSortByName(s.index, s.rows, false));
  logicalnodes::FunctionWireIndexBuild();
  EXPECT_EQ(Names(), (std::vector<std::string>{"W1", "W9", "W10"})) << "digit runs by value";
  EXPECT_FALSE(logicalnodes::FunctionWireSortByName(s.index, s.rows, false)) << "already in order";
  EXPECT_TRUE(logicalnodes::FunctionWireSortByName(s.index, s.rows, true));
  logicalnodes::FunctionWireIndexBuild();
  EXPECT_EQ(Names(), (std::vector<std::string>{"W10", "W9", "W1"}));
  // Equal names keep their order.
  ListReset();
  logicalnodes::FunctionWireAppend("A", Line(1));
  logicalnodes::FunctionWireAppend("B", Line(2));
  logicalnodes::FunctionWireAppend("A", Line(3));  // the dialogs refuse it; the sort must still hold
  logicalnodes::FunctionWireIndexBuild();
  EXPECT_TRUE(logicalnodes::FunctionWireSortByName(s.index, s.rows, false));
  logicalnodes::FunctionWireIndexBuild();
  EXPECT_EQ(s.index[0], 0);
  EXPECT_EQ(s.index[1], 2);
  EXPECT_EQ(s.index[2], 1);
}

TEST(FunctionWireList, TheTemplateIsWrittenInListOrderAndTakenOverByName) {
  TempDrive drive;
  const std::filesystem::path file = drive.Linux("OperateList.Ols");
  ListReset();
  logicalnodes::FunctionWireState& s = logicalnodes::FunctionWires();
  logicalnodes::FunctionWireAppend("Kioldás", Line(2));
  logicalnodes::FunctionWireAppend("Reteszelés", Line(4));
  s.list.slots[1].reserved[5] = 77;
  s.currentSlot = 1;
  logicalnodes::FunctionWireMoveToRow(0, s.index, s.rows);
  logicalnodes::FunctionWireIndexBuild();
  ASSERT_TRUE(logicalnodes::FunctionWireTemplateSave("C:\\OperateList.Ols"));
  const std::string bytes = FileBytes(file);
  ASSERT_EQ(bytes.size(), 54u + 2 * 141);
  EXPECT_EQ(bytes.substr(0, 54), std::string(logicalnodes::kOperateListStamp, 54));
  EXPECT_EQ(std::string(bytes.data() + 54 + 1), "Reteszelés") << "the list's first row first";
  EXPECT_EQ(static_cast<uint8_t>(bytes[54 + 77 + 5]), 77) << "reserved bytes carried";

  // Over a list that has one of the names at another position: its line and reserved
  // bytes change, its position stays; the other name is appended.
  ListReset();
  logicalnodes::FunctionWireAppend("Jelzés", Line(1));
  logicalnodes::FunctionWireAppend("Kioldás", Line(9));
  ASSERT_EQ(logicalnodes::FunctionWireTemplateLoad("C:\\OperateList.Ols"), logicalnodes::OperateListResult::kDone);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Jelzés", "Kioldás", "Reteszelés"}));
  EXPECT_EQ(s.list.slots[1].line.color, 2);
  EXPECT_EQ(s.list.slots[1].position, 2);
  EXPECT_EQ(s.list.slots[2].reserved[5], 77);

  // A file without the stamp is refused and changes nothing.
  std::ofstream(drive.Linux("Other.Ols"), std::ios::binary) << std::string(200, 'x');
  EXPECT_EQ(logicalnodes::FunctionWireTemplateLoad("C:\\Other.Ols"), logicalnodes::OperateListResult::kNoStamp);
  EXPECT_EQ(logicalnodes::FunctionWireTemplateLoad("C:\\Missing.Ols"), logicalnodes::OperateListResult::kCannotOpen);
  EXPECT_EQ(s.rows, 3);
}

TEST(FunctionWireList, AFullListTakesWhatFitsFromATemplate) {
  TempDrive drive;
  ListReset();
  for (int i = 0; i < 10; ++i) logicalnodes::FunctionWireAppend(("Új " + std::to_string(i)).c_str(), Line(1));
  ASSERT_TRUE(logicalnodes::FunctionWireTemplateSave("C:\\Ten.Ols"));
  ListReset();
  for (int i = 0; i < 125; ++i) logicalnodes::FunctionWireAppend(("Régi " + std::to_string(i)).c_str(), Line(1));
  EXPECT_EQ(logicalnodes::FunctionWireTemplateLoad("C:\\Ten.Ols"), logicalnodes::OperateListResult::kFull);
  EXPECT_EQ(logicalnodes::FunctionWires().rows, 128);
  EXPECT_EQ(Names().back(), "Új 2");
}

class FunctionWireListUnitTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 0, 0, 0});
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 3, 2), 0);
    FieldUnit() = FieldUnitState{};
  }
};

TEST_F(FunctionWireListUnitTest, TheBlockIsStoredWithItsSlotsAndReadBack) {
  logicalnodes::FunctionWireListRead(1);
  EXPECT_EQ(logicalnodes::FunctionWires().rows, 0) << "nothing stored: an empty list";
  logicalnodes::FunctionWireAppend("Kioldás", Line(2));
  logicalnodes::FunctionWireAppend("Reteszelés", Line(4));
  logicalnodes::FunctionWireRemove(0);
  ASSERT_EQ(logicalnodes::FunctionWireListSave(1, 0, 3, 4), 0);
  const std::vector<uint8_t> stored = ReadSegment(1, 0, 3, 4);
  ASSERT_EQ(stored.size(), 13u + 2 * 141);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored.data())), "ANSI V8.50");
  EXPECT_EQ(FieldUnit().projectChanged, 1);
  logicalnodes::FunctionWireListRead(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Reteszelés"}));
  EXPECT_EQ(logicalnodes::FunctionWires().list.slotCount, 2);
  EXPECT_EQ(logicalnodes::FunctionWires().list.slots[1].line.color, 4);
  // A block of another version is no list.
  std::vector<uint8_t> other = stored;
  other[5] = '7';
  ASSERT_EQ(DataBaseSegmensWrite(1, 0, 3, 4, other.data(), static_cast<int>(other.size())), 0);
  logicalnodes::FunctionWireListRead(1);
  EXPECT_EQ(logicalnodes::FunctionWires().rows, 0);
  // A slot count beyond the stored slots is cut to them.
  other = stored;
  other[11] = 100;
  ASSERT_EQ(DataBaseSegmensWrite(1, 0, 3, 4, other.data(), static_cast<int>(other.size())), 0);
  logicalnodes::FunctionWireListRead(1);
  EXPECT_EQ(logicalnodes::FunctionWires().list.slotCount, 2);
}

TEST_F(FunctionWireListUnitTest, AListWithoutRoomForItsSegmentLeavesTheProjectUnchanged) {
  // Level 0 of this data file ends before element 3: the segment count cannot be raised.
  Create(2, "Rovid.Dat", {2, 0, 0, 0, 0});
  logicalnodes::FunctionWireListRead(2);
  logicalnodes::FunctionWireAppend("Kioldás", Line(2));
  FieldUnit().projectChanged = 0;
  EXPECT_NE(logicalnodes::FunctionWireListSave(2, 0, 3, 4), 0);
  EXPECT_EQ(FieldUnit().projectChanged, 0) << "a list that was not written marks the project changed";
}

TEST_F(FunctionWireListUnitTest, AListRefusedByTheDataFileLeavesTheProjectUnchanged) {
  // The segment count is there already; the write itself is refused (the field's data
  // file open for reading only).
  logicalnodes::FunctionWireListRead(1);
  logicalnodes::FunctionWireAppend("Kioldás", Line(2));
  SetDataBaseOnlyReadAble(1);
  EXPECT_NE(logicalnodes::FunctionWireListSave(1, 0, 3, 2), 0);
  EXPECT_EQ(FieldUnit().projectChanged, 0) << "a list that was not written marks the project changed";
}

}  // namespace
