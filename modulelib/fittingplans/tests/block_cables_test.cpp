// The cable area of a device block: the cables of its terminals in the block's cable
// table (two sides of cable places, one cell a side for a terminal wired to one cable
// twice, the range cut where the table is full), the table's order, and the headers and
// core marks drawn on the place's fitting page from the field's cable file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "../drawing/block_cables.h"
#include "../drawing/device_blocks.h"
#include "fitting_fixture.h"
#include "plans/error_log.h"
#include "pointfiles/point_records.h"
#include "stores/cable_file.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

AparatPointEntry Cabled(int16_t cable0, int16_t cable1 = 0) {
  AparatPointEntry e{};
  e.connection[0] = e.connection[1] = -1;
  if (cable0) e.connection[0] = 1, e.value2[0] = 1, e.value12[0] = cable0;
  if (cable1) e.connection[1] = 1, e.value2[1] = 1, e.value12[1] = cable1;
  return e;
}

class BlockCablesTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    Apparatus().record.cablable = 1;
    fittingplans::BlockCableTableClear(table_);
  }
  int32_t Collect(const std::vector<AparatPointEntry>& points, int32_t& last) {
    for (size_t i = 0; i < points.size(); ++i) AparatPoints().entries[i] = points[i];
    last = static_cast<int32_t>(points.size());
    return fittingplans::CollectTerminalCables(1, 0, last, table_);
  }
  // The cable numbers of the table's cells, side by side (0: free).
  std::vector<int32_t> Numbers() const {
    std::vector<int32_t> out;
    for (const auto& side : table_.cell)
      for (const fittingplans::BlockCableCell& c : side) out.push_back(c.cableNumber == -1 ? 0 : c.cableNumber);
    return out;
  }
  fittingplans::BlockCableTable table_;
};

TEST_F(BlockCablesTest, CablesFillSideZeroFirstAndACableTwiceOnATerminalTakesTwoCells) {
  int32_t last = 0;
  EXPECT_EQ(Collect({Cabled(3), Cabled(4), Cabled(3), Cabled(5, 5), Cabled(6), Cabled(7), Cabled(8), Cabled(9)},
                    last),
            0);
  EXPECT_EQ(last, 8);
  // 3 4 5 (side 0), 5 again for side 1 of the fourth terminal, then 6 7 8 9.
  EXPECT_EQ(Numbers(), (std::vector<int32_t>{3, 4, 5, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(table_.cell[0][0].displayNumber, 3) << "field 1 numbers its cables from 1";
}

TEST_F(BlockCablesTest, AFullTableCutsTheRangeAtTheTerminalThatDidNotFit) {
  std::vector<AparatPointEntry> points;
  for (int16_t c = 1; c <= 15; ++c) points.push_back(Cabled(c));
  int32_t last = 0;
  EXPECT_EQ(Collect(points, last), 1);
  EXPECT_EQ(last, 14) << "14 places, the 15th cable begins the next block";
}

TEST_F(BlockCablesTest, ADeviceThatIsNotCablableIsReportedForEachCore) {
  Apparatus().record.cablable = 0;
  ErrorLog().errorCount = 0;
  int32_t last = 0;
  Collect({Cabled(1), Cabled(2)}, last);
  EXPECT_EQ(ErrorLog().errorCount, 2);
  EXPECT_EQ(Numbers()[1], 2) << "the table is filled all the same";
}

TEST_F(BlockCablesTest, TheTableIsOrderedByDisplayNumberThenDataField) {
  int32_t last = 0;
  Collect({Cabled(9), Cabled(2), Cabled(5)}, last);
  table_.cell[0][2].dataField = 0;
  table_.cell[0][2].displayNumber = 2;
  fittingplans::SortCableTable(table_);
  EXPECT_EQ(Numbers()[0], 5) << "display number 2 from field 0 before field 1";
  EXPECT_EQ(Numbers()[1], 2);
  EXPECT_EQ(Numbers()[2], 9);
}

using Seen = PlacedText;

class BlockCablePageTest : public FittingFieldTest {
 protected:
  // The field's own cables in its cable file, each ending on the place.
  void CableFileWrite(const std::vector<std::pair<const char*, const char*>>& cables) {
    std::filesystem::remove(Linux(std::string(page_jobs::kAll) + "/MEZO__1/Kabelok.1"));
    CableFieldFolderSet(1);
    ASSERT_EQ(CableFileRead(1), -1) << "a new file";
    for (size_t i = 0; i < cables.size(); ++i) {
      Cables().index[i] = CableIndexEntry{0, 1, 0, 1, 0, {}};
      CableRecordDefaults();
      CableRecord& r = Cables().record;
      Put(r.fieldText, sizeof r.fieldText, cables[i].first);
      Put(r.typeName, sizeof r.typeName, cables[i].second);
      r.coreCount = 7;
      ASSERT_EQ(CableRecordWrite(static_cast<int>(i), 2), 2);
    }
    ASSERT_EQ(CableFileCreate(), 2);
  }
};

// A device terminal on a core whose mark refers to its own field (reference field 0, as
// the analysis stores it) takes its cable from the field's own cable file.
TEST_F(BlockCablePageTest, ACoreOfTheOwnFieldNamesItsCableInTheHeader) {
  CableFileWrite({{"W1", "NYY 7x1,5"}});
  Device k1{5, "K1", 1};
  k1.cores = {{1, 0, 1, 2, 0}};
  PlaceAparatFileWrite({k1});
  fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateDevices;
  fittingplans::DrawFittingDevices();
  const std::vector<Seen> texts = PlacedTexts(1);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const Seen& t) { return t.text == "NYY 7x1,5"; }));
}

// Reading a cable record of another field's data gives the cable store back with the
// field its folder belongs to, which the core rows read their cores' potentials from.
TEST_F(BlockCablePageTest, ACableReadInAnotherFieldGivesBackTheFolderField) {
  CableFileWrite({{"W1", "NYY 7x1,5"}});
  CableFieldFolderSet(1);
  const std::string folder = Cables().folder;
  bool seen = false;
  fittingplans::CableRecordOfField(2, 1, 1, [&](bool) {
    seen = true;
    EXPECT_EQ(fittingplans::FittingCableFolderField(), 2) << "read from field 2's folder";
  });
  EXPECT_TRUE(seen);
  EXPECT_EQ(fittingplans::FittingCableFolderField(), 1);
  EXPECT_EQ(Cables().folder, folder);
}

TEST_F(BlockCablePageTest, TheHeadersNameTheCablesAndTheCoreMarksStandInTheirRows) {
  CableFileWrite({{"W1", "NYY 7x1,5"}, {"W2", "JYSTY 7x0,8"}});
  Device k1{5, "K1", 3};
  k1.cores = {{1, 0, 1, 2}, {2, 0, 2, 1}, {3, 0, 1, 5}};
  PlaceAparatFileWrite({k1});
  fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateDevices;
  fittingplans::DrawFittingDevices();
  const std::vector<Seen> texts = PlacedTexts(1);
  std::map<std::string, Seen> byText;
  for (const Seen& t : texts) byText.emplace(t.text, t);
  ASSERT_TRUE(byText.count("NYY 7x1,5")) << "the type text of cable 1";
  ASSERT_TRUE(byText.count("JYSTY 7x0,8"));
  ASSERT_TRUE(byText.count("W1")) << "the end text is the cable's name without the cable end option";
  const double x0 = byText.at("NYY 7x1,5").x - 13 - 10;
  const double row0 = byText.at("NYY 7x1,5").y, row1 = byText.at("JYSTY 7x0,8").y;
  EXPECT_DOUBLE_EQ(row0 - row1, 5) << "cable 2 in the place below cable 1";
  EXPECT_DOUBLE_EQ(byText.at("W2").x, x0 + 10 + 52);
  // The core marks: at each terminal's column, in its cable's row.
  std::vector<std::pair<std::string, double>> marks;
  for (const Seen& t : texts)
    if ((t.text == "2" || t.text == "1" || t.text == "5") && t.x > x0 + 105) marks.emplace_back(t.text, t.y);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0], (std::pair<std::string, double>{"2", row0}));
  EXPECT_EQ(marks[1], (std::pair<std::string, double>{"1", row1}));
  EXPECT_EQ(marks[2], (std::pair<std::string, double>{"5", row0}));
}

}  // namespace
