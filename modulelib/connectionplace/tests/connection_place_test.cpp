// The connection place unit of the sample's field 1 (place 1 is element 1): the unit's
// opening rules, and strip lists stored in the current and the two older layouts read,
// written and given their kinds.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "connectionplace/connection_place.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "sample_project_open.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "docfiles/unit_helpers.h"

using namespace modulekit;

namespace {

constexpr int kProbe = 100;

class ConnectionPlaceTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    SampleProjectPrepare(Linux("Mintaprojekt.All"), 1);
    ASSERT_EQ(SampleProjectOpenWritable(*ell_), 0);
    ASSERT_EQ(FieldUnit().currentField, 1);
    FieldFilePathMake("ConectPlace", ".Inf", path_);
    PlacesRead(0, 0);
    ASSERT_EQ(PlaceElementOf(1), 1);
  }
  void TearDown() override {
    DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
    SampleProjectRelease();
    SegbaseTest::TearDown();
  }
  // Segment `segment` of place 1's element written as given.
  void SegmentPut(int segment, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(DataBaseUnitOpen(kProbe, path_, 1), 0);
    ASSERT_EQ(DataBaseSetSegmens(kProbe, 1, 1, std::max(segment, 2)), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kProbe, 1, 1, segment, bytes.data(), static_cast<int>(bytes.size())), 0);
    ASSERT_EQ(DataBaseUnitClose(kProbe), 0);
  }
  std::string Name() {
    char name[43] = {};
    EXPECT_EQ(DataBaseUnitOpen(kProbe, path_, 0), 0);
    DataBaseNameRead(kProbe, 0, 1, name, 42);
    DataBaseUnitClose(kProbe);
    return name;
  }
  void NameSet(const char* name) {
    ASSERT_EQ(DataBaseUnitOpen(kProbe, path_, 1), 0);
    ASSERT_EQ(DataBaseNameWrite(kProbe, 0, 1, name), 0);
    ASSERT_EQ(DataBaseUnitClose(kProbe), 0);
  }
  // Level 2's element count and the marker, read from the file.
  std::pair<int, std::string> LevelTwo() {
    int elements = -1, read = 0;
    char marker[42] = {};
    EXPECT_EQ(DataBaseUnitOpen(kProbe, path_, 0), 0);
    GetHiearcElems(kProbe, 2, &elements);
    DataBaseSegmensRead(kProbe, 0, 1, 2, marker, sizeof marker, &read);
    DataBaseUnitClose(kProbe);
    return {elements, std::string(marker, strnlen(marker, sizeof marker))};
  }

  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  char path_[kFieldPathSize] = {};
};

template <class T>
void Put(std::vector<uint8_t>& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}
void PutText(std::vector<uint8_t>& bytes, size_t at, const char* text) {
  std::memcpy(bytes.data() + at, text, std::strlen(text));
}

// A missing unit is made with the strip editor's level and its marker; a "V8.4" unit
// without that level is given it (its lists kept) when the caller asks for it, and left
// as it is when not; a "V6.0" unit is upgraded; another program's unit is refused and
// left as it was.
TEST_F(ConnectionPlaceTest, TheUnitIsMadeUpgradedOrRefusedAsItsIdentificationSays) {
  const std::string marker = "Weidmüller 1.00"_cp.c_str();
  const std::string current = "Conection place for TarvoCAD VOLMARK V8.4";
  std::vector<uint8_t> list(connectionplace::kStripRowListHead + connectionplace::kStripRowSize);
  PutText(list, 0, "V10.0");
  Put<int32_t>(list, 6, 1);
  PutText(list, connectionplace::kStripRowListHead, "-X1:1");
  SegmentPut(3, list);
  ASSERT_LT(LevelTwo().first, 255);

  EXPECT_EQ(connectionplace::ReadConnectionPlaceFile(0), -1);
  DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  EXPECT_LT(LevelTwo().first, 255);
  EXPECT_EQ(connectionplace::ReadConnectionPlaceFile(1), -1);
  auto rows = std::make_unique<connectionplace::TerminalStripRowList>();
  EXPECT_GT(connectionplace::TerminalStripListRead(1, 3, *rows), 0);
  EXPECT_EQ(std::string(rows->rows[0].designation), "-X1:1");
  DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  EXPECT_EQ(LevelTwo(), std::make_pair(255, marker));

  NameSet("Conection place for TarvoCAD VOLMARK V6.0");
  EXPECT_EQ(connectionplace::ReadConnectionPlaceFile(0), -1);
  DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  EXPECT_EQ(Name(), current);

  NameSet("Valami egészen más állomány"_cp);
  EXPECT_EQ(connectionplace::ReadConnectionPlaceFile(0), connectionplace::kConnectionPlaceError);
  EXPECT_EQ(Name(), "Valami egészen más állomány"_cp.c_str());

  ASSERT_TRUE(DeleteFileA(path_));
  EXPECT_EQ(connectionplace::ReadConnectionPlaceFile(1), -1);
  DataBaseUnitCloseQuiet(connectionplace::kConnectionPlaceUnit);
  EXPECT_EQ(Name(), current);
  EXPECT_EQ(LevelTwo(), std::make_pair(255, marker));
}

// The two older layouts are converted row by row into the current one (a "V8.00" list
// then carries "V10.0", the oldest an empty head); a current list counts only the rows
// its segment holds; a rail with no segment reads as an empty list.
TEST_F(ConnectionPlaceTest, OlderStripListsAreReadInTheCurrentLayout) {
  std::vector<uint8_t> v800(10 + 2 * 136);
  PutText(v800, 0, "V8.00");
  Put<int32_t>(v800, 6, 2);
  const size_t a = 10, b = 10 + 136;
  PutText(v800, a, "-X1:1");
  v800[a + 48] = 3;     // function
  v800[a + 55] = 1;     // status
  Put<int16_t>(v800, a + 65, 7);
  Put<double>(v800, a + 67, 5.2);
  Put<double>(v800, a + 75, 47.0);
  Put<double>(v800, a + 83, 5.2);
  Put<int16_t>(v800, a + 91, 4);
  v800[a + 93] = 'd';
  v800[a + 94] = 0x08;
  Put<int16_t>(v800, a + 99, 12);
  Put<int16_t>(v800, a + 101, 3);
  v800[b + 93] = 'k';
  Put<double>(v800, b + 67, 1.5);
  SegmentPut(4, v800);

  std::vector<uint8_t> oldest(4 + 94);
  Put<int32_t>(oldest, 0, 5);  // more rows told than stored
  PutText(oldest, 4, "-X2:1");
  oldest[4 + 44] = 104;
  Put<double>(oldest, 4 + 50, 2.0);
  Put<int16_t>(oldest, 4 + 74, 9);
  oldest[4 + 76] = 'h';
  Put<int16_t>(oldest, 4 + 82, 6);
  SegmentPut(5, oldest);

  std::vector<uint8_t> current(connectionplace::kStripRowListHead + connectionplace::kStripRowSize);
  PutText(current, 0, "V10.0");
  Put<int32_t>(current, 6, 40);
  current[connectionplace::kStripRowListHead + 150] = 'd';
  SegmentPut(6, current);

  ASSERT_EQ(connectionplace::ReadConnectionPlaceFile(0), -1);
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();
  ASSERT_EQ(connectionplace::TerminalStripListRead(1, 4, *list), static_cast<int32_t>(v800.size()));
  EXPECT_EQ(std::string(list->version), "V10.0");
  ASSERT_EQ(list->count, 2);
  const connectionplace::TerminalStripRow& t = list->rows[0];
  EXPECT_EQ(std::string(t.designation), "-X1:1");
  EXPECT_EQ(t.function, 3);
  EXPECT_EQ(t.status, 1);
  EXPECT_EQ(t.busWire, 7);
  EXPECT_DOUBLE_EQ(t.width, 5.2);
  EXPECT_DOUBLE_EQ(t.height, 47.0);
  EXPECT_EQ(t.number, 4);
  EXPECT_EQ(t.kind, connectionplace::kRowTerminal);
  EXPECT_EQ(t.flags, 0x08);
  EXPECT_EQ(t.key, 12);
  EXPECT_EQ(t.group, 3);
  EXPECT_EQ(list->rows[1].kind, connectionplace::kRowEndPlate);
  EXPECT_DOUBLE_EQ(list->rows[1].width, 1.5);

  ASSERT_EQ(connectionplace::TerminalStripListRead(1, 5, *list), static_cast<int32_t>(oldest.size()));
  EXPECT_EQ(list->version[0], 0);
  ASSERT_EQ(list->count, 1);
  EXPECT_EQ(std::string(list->rows[0].designation), "-X2:1");
  EXPECT_EQ(list->rows[0].function, 104);
  EXPECT_DOUBLE_EQ(list->rows[0].width, 2.0);
  EXPECT_EQ(list->rows[0].number, 9);
  EXPECT_EQ(list->rows[0].kind, connectionplace::kRowSeparator);
  EXPECT_EQ(list->rows[0].key, 6);

  ASSERT_GT(connectionplace::TerminalStripListRead(1, 6, *list), 0);
  EXPECT_EQ(list->count, 1);
  EXPECT_EQ(connectionplace::TerminalStripListRead(1, 40, *list), 0);
  EXPECT_EQ(list->count, 0);
}

// Writing segment 5 of an element with 2 segments first gives it 5; the list is stored
// under "V10.0" with its rows only.
TEST_F(ConnectionPlaceTest, AWrittenListRaisesTheElementsSegments) {
  SegmentPut(2, {1, 2, 3});
  ASSERT_EQ(connectionplace::ReadConnectionPlaceFile(0), -1);
  ASSERT_EQ(SegmentCountOf(connectionplace::kConnectionPlaceUnit, 1, 1), 2);
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();
  list->count = 2;
  std::snprintf(list->rows[1].designation, sizeof list->rows[1].designation, "%s", "-X5:2");
  ASSERT_TRUE(connectionplace::TerminalStripListWrite(1, 5, *list));
  EXPECT_EQ(SegmentCountOf(connectionplace::kConnectionPlaceUnit, 1, 1), 5);
  auto back = std::make_unique<connectionplace::TerminalStripRowList>();
  EXPECT_EQ(connectionplace::TerminalStripListRead(1, 5, *back), connectionplace::kStripRowListHead + 2 * connectionplace::kStripRowSize);
  EXPECT_EQ(std::string(back->version), "V10.0");
  EXPECT_EQ(std::string(back->rows[1].designation), "-X5:2");
}

// Rows stored without kind bytes take their kind from the function byte: separators
// numbered and as high as their higher neighbour, devices without a bus wire, part ends
// restarting the running position, terminals numbered from 0. A list that has its kinds
// is left alone.
TEST_F(ConnectionPlaceTest, RowsWithoutKindsAreGivenThem) {
  auto list = std::make_unique<connectionplace::TerminalStripRowList>();
  const struct {
    uint8_t function;
    double width, height;
  } rows[] = {{0, 5, 40}, {'h', 1, 0}, {3, 5, 50}, {'g', 20, 60}, {'i', 0, 0}, {0, 5, 45}, {'h', 1, 0}};
  list->count = 7;
  for (int r = 0; r < 7; ++r) {
    list->rows[r].function = rows[r].function;
    list->rows[r].width = rows[r].width;
    list->rows[r].height = rows[r].height;
    list->rows[r].busWire = 3;
  }
  connectionplace::TerminalStripListUpgradeKinds(*list);
  std::string kinds;
  std::vector<int> numbers;
  std::vector<double> positions;
  for (int r = 0; r < 7; ++r) {
    kinds += list->rows[r].kind;
    numbers.push_back(list->rows[r].number);
    positions.push_back(list->rows[r].position);
  }
  EXPECT_EQ(kinds, "dhdgidh");
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 1, 0, 1, 2, 2}));
  EXPECT_EQ(positions, (std::vector<double>{5, 6, 11, 31, 31, 5, 6}));
  EXPECT_DOUBLE_EQ(list->rows[1].height, 50.0);
  EXPECT_DOUBLE_EQ(list->rows[6].height, 45.0);
  EXPECT_EQ(list->rows[3].busWire, -1);

  auto kept = std::make_unique<connectionplace::TerminalStripRowList>(*list);
  kept->rows[0].number = 77;
  connectionplace::TerminalStripListUpgradeKinds(*kept);
  EXPECT_EQ(kept->rows[0].number, 77);
}

TEST(TerminalMakerIndexTest, TheMakersAreNumberedByTheirExactNames) {
  const std::pair<const char*, int32_t> cases[] = {{"Weidmuller", 1}, {"WAGO", 2}, {"Phoenix_Contact", 3},
                                                   {"Next", 4},       {"", 0},     {"wago", 0},
                                                   {"Weidmüller", 0}};
  for (const auto& [name, index] : cases) EXPECT_EQ(connectionplace::TerminalMakerIndex(name), index) << name;
  EXPECT_EQ(connectionplace::TerminalMakerIndex(nullptr), 0);
}

}  // namespace
