// The field connection cable lookup against the golden files that
// fixtures/make_field_connect_files.py writes: the cores of a cable read alike from the
// current and the two older layouts, every kind of damaged or foreign file refused with
// the core table left as it was; and the core list of the core window with its spare
// cores, the current core and the core names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "attribute_list_fixture.h"
#include "attributes/raster_elements.h"
#include "cable_list_fixture.h"
#include "cp1250.h"
#include "stores/cable_file.h"
#include "stores/page_lists.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/field_connect/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), {}};
}

class FieldConnectCores : public CableListFixture {
 protected:
  void SetUp() override {
    CableListFixture::SetUp();
    std::filesystem::create_directories(drive_.Linux("Proj/P.All/MEZO__1"));
  }
  void Install(const std::string& bytes) {
    std::ofstream(drive_.Linux("Proj/P.All/MEZO__1/Kabelok.000"), std::ios::binary | std::ios::trunc) << bytes;
  }
  // A core table that a refused read must leave as it was.
  static void Sentinel() {
    CableRecord& record = Cables().record;
    record.coreCount = 9;
    std::memset(record.core, 0x5a, sizeof record.core);
  }
  static bool SentinelKept() {
    const CableRecord& record = Cables().record;
    if (record.coreCount != 9) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(record.core);
    for (size_t i = 0; i < sizeof record.core; ++i)
      if (bytes[i] != 0x5a) return false;
    return true;
  }
};

TEST_F(FieldConnectCores, EveryLayoutLoadsTheCoresOfTheCable) {
  for (const char* file : {"v100.000", "v900.000", "v840.000"}) {
    Install(Golden(file));
    Sentinel();
    // Drawn in field 2, kept in the cable file of field 2 as its cable 5.
    ASSERT_EQ(FieldConnectCableCoresRead(1, 1, 5), 1) << file;
    const CableRecord& record = Cables().record;
    ASSERT_EQ(record.coreCount, 3) << file;
    const CableCore& first = record.core[0];
    EXPECT_STREQ(first.designation, "fekete");
    EXPECT_EQ(first.inUse, 2);
    EXPECT_EQ(first.confirmed, 1);
    EXPECT_EQ(first.page, 3);
    EXPECT_EQ(first.column, 12);
    EXPECT_EQ(first.row, 20);
    const CableCore& second = record.core[1];
    EXPECT_STREQ(second.designation, "barna") << "a core without a page keeps its name";
    EXPECT_EQ(second.inUse, 0);
    EXPECT_EQ(second.page, 0);
    EXPECT_STREQ(record.core[2].designation, "zöld-sárga"_cp.c_str());
    EXPECT_EQ(record.core[2].column, 80);
    EXPECT_EQ(record.core[2].row, 49);
    const uint8_t* rest = reinterpret_cast<const uint8_t*>(&record.core[3]);
    EXPECT_EQ(std::count(rest, rest + 100 * (kCableCoresMaximum - 3), 0), 100 * (kCableCoresMaximum - 3))
        << "the rest of the table is cleared";
    // A core with a page but not confirmed arrives, shown with 'f'.
    ASSERT_EQ(FieldConnectCableCoresRead(1, 2, 1), 1) << file;
    EXPECT_EQ(record.coreCount, 2);
    EXPECT_EQ(record.core[0].inUse, 2);
    EXPECT_EQ(record.core[0].confirmed, 0);
    EXPECT_EQ(record.core[0].page, 7);
  }
}

TEST_F(FieldConnectCores, TheFirstOfTwoEntriesWithTheSameKeyCounts) {
  std::string bytes = Golden("v100.000");
  // The second entry takes the key of the first (fields 1 and 1, cable 5).
  const size_t second = 47 + 887;
  bytes[second + 4] = 1;
  bytes[second + 5] = 1;
  bytes[second + 6] = 5;
  bytes[second + 7] = 0;
  Install(bytes);
  ASSERT_EQ(FieldConnectCableCoresRead(1, 1, 5), 1);
  EXPECT_EQ(Cables().record.coreCount, 3);
}

TEST_F(FieldConnectCores, ADamagedOrForeignFileIsRefusedAndTheCoresStay) {
  const std::string good = Golden("v100.000");
  auto with = [&](size_t at, std::string patch) {
    std::string bytes = good;
    bytes.replace(at, patch.size(), patch);
    return bytes;
  };
  const size_t third = 47 + 2 * 887;
  struct Case {
    const char* what;
    std::string bytes;
    int first, second, cable;
  } cases[] = {
      {"short header", good.substr(0, 40), 1, 1, 5},
      {"short count", good.substr(0, 45), 1, 1, 5},
      {"another header", with(38, "V11.0"), 1, 1, 5},
      {"an empty index", with(43, std::string(4, '\0')), 1, 1, 5},
      {"a count beyond the file", with(43, std::string("\xff\xff\xff\x7f", 4)), 1, 1, 5},
      {"a short index", good.substr(0, 47 + 887 + 100), 1, 1, 5},
      {"no such cable", good, 1, 1, 6},
      {"short core records", good.substr(0, good.size() - 10), 3, 3, 1022},
      {"more cores than a cable holds", with(third + 207, "\x7f"), 3, 3, 1022},
      {"a core offset before the start", with(third, std::string("\xff\xff\xff\xff", 4)), 3, 3, 1022},
  };
  for (const Case& c : cases) {
    Install(c.bytes);
    Sentinel();
    EXPECT_EQ(FieldConnectCableCoresRead(c.first, c.second, c.cable), 0) << c.what;
    EXPECT_TRUE(SentinelKept()) << c.what;
  }
  std::filesystem::remove(drive_.Linux("Proj/P.All/MEZO__1/Kabelok.000"));
  Sentinel();
  EXPECT_EQ(FieldConnectCableCoresRead(1, 1, 5), 0) << "no file";
  EXPECT_TRUE(SentinelKept());
  Install(good);
  EXPECT_EQ(FieldConnectCableCoresRead(3, 3, 1022), 1) << "the cable the damages were aimed at reads whole";
}

class CoreList : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = std::make_unique<WirographResources>(drive_);
    CableRecord& record = Cables().record;
    std::memset(&record, 0, sizeof record);
    record.coreCount = 8;
    record.spareCores = 2;
    record.core[0] = Core(1, 1, 3, 12, 20, "BK");
    record.core[1] = Core(1, 0, 4, 2, 0, "BN");
    record.core[2] = Core(0, 0, 0, 0, 0, "GY");
    PageList().firstPage = 10;
    CurrentProjectSettings().optionBits = 0;
  }
  void TearDown() override {
    PageList().firstPage = 0;
    CurrentProjectSettings().optionBits = 0;
    ToolCableShown() = ToolCableMark{};
  }
  static CableCore Core(uint8_t state, uint8_t flag, int16_t page, uint8_t column, uint8_t row, const char* name) {
    CableCore core{};
    core.inUse = state;
    core.confirmed = flag;
    core.page = page;
    core.column = column;
    core.row = row;
    std::strcpy(core.designation, name);
    return core;
  }
  static std::string Position(int32_t column, int32_t row) {
    char c[16] = "", r[16] = "";
    RasterPositionText(column, row, sizeof c, c, r);
    return std::string(c) + " " + r;
  }
  TempDrive drive_;
  std::unique_ptr<WirographResources> resources_;
  AttributeList list_;
};

TEST_F(CoreList, EveryCoreWithItsConnectionTheSparesMarked) {
  ToolCableShown().CurrentCoreNumber = 2;
  FillCableCoreList(list_.list(), list_.record());
  const std::vector<ListRow> rows = list_.Rows();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(list_.record()->rowCount, 8);
  EXPECT_EQ(list_.record()->currentRow, 1);
  const std::string spare = "-" + E(472);
  EXPECT_FALSE(E(472).empty());
  struct Expected {
    std::string mark, page, position;
    uint32_t data;
    bool selected;
  } expected[8] = {{"P", "13", Position(12, 20), 0x1000, false}, {"f", "14", Position(2, 0), 0x80000, true},
                   {"", "", " ", 0, false},   {"", "", " ", 0, false},
                   {"", "", " ", 0, false},   {"", "", " ", 0, false},
                   {spare, "", " ", 0, false}, {spare, "", " ", 0, false}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].texts[0], std::to_string(i + 1) + ".");
    EXPECT_EQ(rows[i].texts[1], expected[i].mark) << i;
    EXPECT_EQ(rows[i].texts[2], expected[i].page) << i;
    EXPECT_EQ(rows[i].texts[3] + " " + rows[i].texts[4], expected[i].position) << i;
    EXPECT_EQ(rows[i].data, expected[i].data) << i;
    EXPECT_EQ(rows[i].selected, expected[i].selected) << i;
  }
}

TEST_F(CoreList, CoreNamesTakeTheSecondColumnAndACoreOutsideSelectsNothing) {
  CurrentProjectSettings().optionBits = 0x1000;
  ToolCableShown().CurrentCoreNumber = 99;
  FillCableCoreList(list_.list(), list_.record());
  const std::vector<ListRow> rows = list_.Rows();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0].texts[1], "BK");
  EXPECT_EQ(rows[0].texts[2], "P");
  EXPECT_EQ(rows[0].texts[3], "13");
  EXPECT_EQ(list_.record()->currentRow, -1);
  for (const ListRow& row : rows) EXPECT_FALSE(row.selected);
}

}  // namespace
