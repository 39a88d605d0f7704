// The field connect cables file against the golden files that
// fixtures/make_field_connect_files.py writes from the layout tables: the current file
// read into its field groups and written back byte for byte, the older versions converted
// as the generator says, damaged and foreign files refused with nothing listed; and the
// collection that follows the fields' page connection files to the cables whose cores
// arrive in the current field.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "minta_field_fixture.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "cablesearch/cable_search_rows.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "fieldcables/field_connect_file.h"
#include "fieldcables/field_connect_switch.h"
#include "fieldcables/field_connect_tree.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "stores/cable_file.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "wirograph_resources.h"
#include "write_faults.h"

using namespace modulekit;

namespace {

using namespace circuit;

std::vector<uint8_t> Golden(const std::string& name) {
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int NoSwitch(int) { return 0; }

class FieldConnectCablesTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    resources_ = std::make_unique<WirographResources>(drive_);
    for (const char* folder : {"Minta.All/MEZO__1", "Minta.All/MEZO__2"}) std::filesystem::create_directories(Linux(folder));
    MintaFieldOneSet();
    FieldUnit().fieldWritable = 1;
    for (int f = 0; f < 5; ++f) std::snprintf(ProjectFieldNames().designation[f], 17, "F%i", f + 1);
    ProjectFieldTitles().flag[1] = 2;
    // The current place list: S1 of field 2, S4 of field 1, and a free slot named S2.
    PlaceStore& places = Places();
    places.count = 3;
    places.records.assign(3, PlaceRecord{});
    const struct {
      const char* name;
      int field, order;
    } rows[] = {{"S1", 2, 1}, {"S4", 1, 2}, {"S2", 3, 0}};
    for (int i = 0; i < 3; ++i) {
      std::strcpy(places.records[i].name, rows[i].name);
      places.records[i].field = static_cast<uint8_t>(rows[i].field);
      places.records[i].order = rows[i].order;
    }
    ell_ = std::make_unique<Ell>();
    ell_->KeepRunning = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    previousSwitch_ = FieldConnectSwitchInstall(NoSwitch);
    FieldConnectCables() = FieldConnectCableList{};
  }
  void TearDown() override {
    FieldConnectCablesFree();
    FieldConnectTreeFree();
    FieldConnectSwitchInstall(previousSwitch_);
    ModuleGlobalsRecord().ell = nullptr;
    resources_.reset();
    SegbaseTest::TearDown();
  }
  void Ship(const std::vector<uint8_t>& bytes) const { Store("Minta.All/MEZO__1/Kabelok.000", bytes); }
  std::vector<uint8_t> Shipped() const { return Bytes("Minta.All/MEZO__1/Kabelok.000"); }
  HWND owner() const { return resources_->owner(); }
  std::vector<CableSearchRecord>& Rows() { return FieldConnectCables().rows; }

  std::unique_ptr<WirographResources> resources_;
  std::unique_ptr<Ell> ell_;
  FieldConnectSwitchFn previousSwitch_ = nullptr;
};

std::string Kinds(const std::vector<CableSearchRecord>& rows) {
  std::string kinds;
  for (const CableSearchRecord& r : rows) {
    if (r.Kind == kSearchRowHeading) {
      kinds += 'H';
      kinds += std::to_string(r.DrawingField + 1);
    } else {
      kinds += std::to_string(r.CableField + 1);
      kinds += '/';
      kinds += std::to_string(r.CableNumber);
    }
    kinds += ' ';
  }
  return kinds;
}

TEST_F(FieldConnectCablesTest, TheCurrentFileIsListedByDrawingFieldAndWrittenBackByteForByte) {
  const std::vector<uint8_t> golden = Golden("field_connect/v100.000");
  Ship(golden);
  ASSERT_EQ(ReadFieldConnectCables(owner()), 0);
  EXPECT_EQ(Kinds(Rows()), "H2 2/5 3/1 H4 4/1022 H5 5/9 ") << "one heading before each drawing field's cables";
  const CableSearchRecord& first = Rows()[1];
  EXPECT_STREQ(first.data.Designation, "W-01*005");
  EXPECT_STREQ(first.data.TypeName, "NYY-J hosszú típusnév"_cp);
  EXPECT_EQ(first.data.TypeNumber, 12);
  EXPECT_EQ(first.data.CoreCount, 3);
  EXPECT_STREQ(first.cores[2].CoreName, "zöld-sárga"_cp);
  EXPECT_EQ(first.cores[2].ArrivalPage, 4);
  EXPECT_EQ(first.cores[2].ArrivalColumn, 80);
  EXPECT_EQ(first.cores[1].ArrivalPage, 0) << "a core that does not arrive";
  EXPECT_EQ(Rows()[4].data.Flags, 3);
  // Ends are found by field and exact name among the places in use.
  EXPECT_EQ(first.EndAPlace, 1);
  EXPECT_EQ(first.EndBPlace, 2);
  EXPECT_EQ(Rows()[2].EndAPlace, -1) << "S2 is a free slot";
  EXPECT_EQ(Rows()[2].EndBPlace, -1) << "S1 of field 1 is not in the list";
  EXPECT_EQ(FieldConnectCables().searchField, 2) << "the first field the file lists";

  // The collected tree of the same cables writes the same file.
  for (const CableSearchRecord& r : Rows()) {
    if (r.Kind != kSearchRowCable) continue;
    ASSERT_EQ(FieldConnectTreeAdd(r.DrawingField + 1, r.CableField + 1, r.CableNumber, 1, 1, 0, 0), 0);
    FieldConnectTreeCable* cable = FieldConnectTreeCableAt(r.DrawingField + 1, r.CableField + 1, r.CableNumber);
    ASSERT_NE(cable, nullptr);
    cable->record.data = r.data;
    std::memcpy(cable->record.cores, r.cores, sizeof r.cores);
  }
  std::filesystem::remove(Linux("Minta.All/MEZO__1/Kabelok.000"));
  WriteFieldConnectCables(owner());
  EXPECT_TRUE(Shipped() == golden) << "the written file differs from v100.000";

  // A full disk at the first byte or in the middle keeps the file written before.
  ExpectWriteFaultsKeepTheOldFile(Linux("Minta.All/MEZO__1/Kabelok.000"), "Kabelok.000", 700, [&] {
    if (Ell* ell = ModuleEll()) ell->KeepRunning = 1;
    WriteFieldConnectCables(owner());
  }, std::string(golden.begin(), golden.end()));
  if (Ell* ell = ModuleEll()) ell->KeepRunning = 1;
}

TEST_F(FieldConnectCablesTest, OlderVersionsBecomeTheCurrentEntriesTheGeneratorGives) {
  struct Case {
    const char* file;
    const char* converted;
    int entrySize;
  } const cases[] = {{"v900.000", "v900_as_v100.rec", 616}, {"v840.000", "v840_as_v100.rec", 225}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Ship(Golden(std::string("field_connect/") + c.file));
    FieldConnectCables().searchField = 9;  // a field the file does not list
    ASSERT_EQ(ReadFieldConnectCables(owner()), 0);
    ASSERT_EQ(Kinds(Rows()), "H2 2/5 3/1 H4 4/1022 H5 5/9 ");
    const std::vector<uint8_t> want = Golden(std::string("field_connect/") + c.converted);
    size_t entry = 0;
    for (const CableSearchRecord& r : Rows()) {
      if (r.Kind != kSearchRowCable) continue;
      ASSERT_LE((entry + 1) * kFieldConnectEntrySize, want.size());
      const uint8_t* expected = want.data() + entry * kFieldConnectEntrySize;
      EXPECT_EQ(std::memcmp(&r.data, expected + 8, sizeof r.data), 0) << "entry " << entry;
      EXPECT_EQ(r.DrawingField, expected[4]);
      EXPECT_EQ(r.CableField, expected[5]);
      ++entry;
    }
    EXPECT_EQ(Rows()[1].data.TypeNumber, 0) << "no catalogue reference in an old file";
    EXPECT_EQ(FieldConnectCables().searchField, 1) << "an old file falls back to the current field";
  }
  EXPECT_EQ(Rows()[4].data.Flags, 0) << "no optical data in a V8.40 file";
}

TEST_F(FieldConnectCablesTest, DamagedOrForeignFilesListNothingAndShortCoreBlocksKeepWhatWasRead) {
  const std::vector<uint8_t> golden = Golden("field_connect/v100.000");
  auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> file = golden;
    std::memcpy(file.data() + at, bytes.data(), bytes.size());
    return file;
  };
  auto count = [](int32_t n) {
    std::vector<uint8_t> b(4);
    std::memcpy(b.data(), &n, 4);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    const char* kinds;
  } const cases[] = {
      {"foreign identification", with(38, {'V', '7', '.', '0', '0'}), ""},
      {"short header", std::vector<uint8_t>(golden.begin(), golden.begin() + 30), ""},
      {"no count", std::vector<uint8_t>(golden.begin(), golden.begin() + 45), ""},
      {"negative count", with(43, count(-4)), ""},
      {"count beyond the file", with(43, count(0x7FFFFFF0)), ""},
      {"short entry block", std::vector<uint8_t>(golden.begin(), golden.begin() + 47 + 2 * 887), ""},
      {"core block beyond the end", with(47 + 887, count(1 << 20)), "H2 2/5 "},
      {"core count beyond 126", with(47 + 2 * 887 + 207, {200}), "H2 2/5 3/1 H4 "},
      {"empty file", Golden("field_connect/empty.000"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ship(c.file);
    ASSERT_EQ(ReadFieldConnectCables(owner()), 0);
    EXPECT_EQ(Kinds(Rows()), c.kinds);
    for (const CableSearchRecord& r : Rows()) {
      EXPECT_LE(r.data.CoreCount, kFieldConnectCores);
      if (std::string(c.kinds) != "") {
        EXPECT_EQ(r.Kind == kSearchRowCable ? r.EndAPlace : -1, -1) << "a stopped read finds no places";
      }
    }
  }

  std::filesystem::remove(Linux("Minta.All/MEZO__1/Kabelok.000"));
  ASSERT_EQ(ReadFieldConnectCables(owner()), 0);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(FieldConnectCables().loaded) << "a missing file settles an empty list";
}

TEST_F(FieldConnectCablesTest, ThePlaceCablesAreReadFromTheCableFilesOfTheFieldsThatOwnPlaces) {
  // Field 2 owns the place S1 of the current field: its cable file here is read.
  Store("Minta.All/MEZO__1/Kabelok.2", Golden("cables/Kabelok_current.003"));
  CableSearchCurrent() = CableSearchState{};
  PlaceCableListBuild(owner());
  const std::vector<PlaceCableRecord>& rows = PlaceCables();
  std::string kinds;
  for (const PlaceCableRecord& r : rows)
    kinds += std::to_string(r.Kind) + ":" + std::to_string(r.CableField + 1) + "/" + std::to_string(r.CableNumber) + " ";
  EXPECT_EQ(kinds, "2:2/0 1:2/2 1:2/5 ") << "a heading, then the cables of field 2";
  EXPECT_STREQ(rows[1].record.fieldText, "W-01*002");
  EXPECT_EQ(CableSearchCurrent().chosenField, 2) << "the first listed field other than the current one";
  EXPECT_FALSE(std::filesystem::exists(Linux("Minta.All/MEZO__1/Kabelok.1"))) << "the search makes no cable file";
  CableSearchListsFree();
}

// The collection: field 1's page connection file points into field 2, whose file names
// the cable cores at the counterpart points.
class FieldConnectCollectionTest : public FieldConnectCablesTest {
 protected:
  void SetUp() override {
    FieldConnectCablesTest::SetUp();
    std::vector<uint8_t> cables = Golden("cables/Kabelok_current.003");
    Store("Minta.All/MEZO__2/Kabelok.3", cables);
  }
  struct Point {
    int page, column, row, targetField, targetPage, targetColumn, targetRow, kind, cable, cableField, core;
  };
  static std::vector<uint8_t> PageWire(const std::vector<Point>& points) {
    std::vector<uint8_t> file(kPageWireSignature, kPageWireSignature + kPageWireSignatureSize);
    for (const Point& p : points) {
      PageWireRecord r{};
      r.Page = static_cast<uint16_t>(p.page);
      r.Column = static_cast<uint8_t>(p.column);
      r.Row = static_cast<uint8_t>(p.row);
      r.PartnerField = static_cast<uint8_t>(p.targetField);
      r.PartnerPage = static_cast<int16_t>(p.targetPage);
      r.PartnerColumn = static_cast<uint8_t>(p.targetColumn);
      r.PartnerRow = static_cast<uint8_t>(p.targetRow);
      r.State = static_cast<int16_t>(p.kind);
      r.CableIndex = static_cast<int16_t>(p.cable);
      r.CableFile = static_cast<int16_t>(p.cableField);
      r.Element.NameB[1] = static_cast<char>(p.core);
      const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
      file.insert(file.end(), bytes, bytes + sizeof r);
    }
    return file;
  }
};

TEST_F(FieldConnectCollectionTest, ArrivingCoresAreCollectedReadFromTheirCableFileAndCached) {
  Store("Minta.All/MEZO__1/PageWire.Inf",
        PageWire({{1, 10, 20, 2, 3, 5, 6, 0, 0, 0, 0},
                  {1, 11, 20, 2, 3, 7, 6, 0, 0, 0, 0},
                  {1, 12, 20, 2, 3, 9, 6, 0, 0, 0, 0},
                  {1, 13, 20, 2, 4, 1, 1, 1, 5, 3, 1},     // itself on a core mark: not followed
                  {2, 14, 20, 2, 4, 2, 2, 0, 0, 0, 0}}));  // its counterpart is not on a core mark
  Store("Minta.All/MEZO__2/PageWire.Inf",
        PageWire({{3, 5, 6, 1, 1, 10, 20, 1, 2, 3, 1},      // names the point back: no mismatch
                  {3, 7, 6, 1, 1, 40, 40, 1, 2, 3, 2},      // sits there but points elsewhere: one mismatch
                  {3, 9, 6, 1, 1, 12, 20, 1, 2, 3, 2},      // the same core again: the later point wins
                  {4, 2, 2, 1, 2, 14, 20, 0, 0, 0, 0}}));
  FieldConnectListRefresh(owner());
  ASSERT_EQ(Kinds(Rows()), "H2 3/2 ");
  const CableSearchRecord& cable = Rows()[1];
  EXPECT_STREQ(cable.data.Designation, "W-01*002") << "the data come from field 2's cable file";
  EXPECT_STREQ(cable.data.Name, "Vezérlőkábel"_cp);
  ASSERT_EQ(cable.data.CoreCount, 3);
  EXPECT_EQ(cable.cores[0].ArrivalPage, 1);
  EXPECT_EQ(cable.cores[0].ArrivalColumn, 10);
  EXPECT_EQ(cable.cores[1].ArrivalColumn, 12) << "the later point of core 2";
  EXPECT_EQ(cable.cores[2].ArrivalPage, 0);
  EXPECT_STREQ(cable.cores[1].CoreName, "barna"_cp);
  EXPECT_EQ(cable.cores[1].Connected, 1);
  EXPECT_EQ(cable.cores[2].Connected, 0) << "neither used nor confirmed";
  EXPECT_EQ(ell_->RunErrorCount, 1);

  // The cache holds the same cable: read back, it lists what the collection listed.
  const std::vector<uint8_t> cached = Shipped();
  ASSERT_EQ(cached.size(), 47u + 887u + 3u * 21u);
  const std::vector<CableSearchRecord> collected = Rows();
  ASSERT_EQ(ReadFieldConnectCables(owner()), 0);
  ASSERT_EQ(Kinds(Rows()), "H2 3/2 ");
  EXPECT_EQ(std::memcmp(&Rows()[1].data, &collected[1].data, sizeof collected[1].data), 0);
  EXPECT_EQ(std::memcmp(Rows()[1].cores, collected[1].cores, 3 * sizeof(CableSearchCore)), 0);
}

TEST_F(FieldConnectCollectionTest, WithoutFieldConnectionsTheListAndTheFileAreEmpty) {
  Store("Minta.All/MEZO__1/PageWire.Inf", PageWire({{1, 10, 20, 0, 0, 0, 0, 0, 0, 0, 0}}));
  Store("Minta.All/MEZO__2/PageWire.Inf", PageWire({}));
  FieldConnectListRefresh(owner());
  EXPECT_TRUE(Rows().empty());
  const std::vector<uint8_t> file = Shipped();
  ASSERT_EQ(file.size(), 47u);
  EXPECT_EQ(std::memcmp(file.data(), kFieldConnectIdV100, 43), 0);
  EXPECT_EQ(file[43] | file[44] | file[45] | file[46], 0);
  EXPECT_EQ(FieldConnectTree().fields, nullptr) << "the tree is freed";
}

TEST_F(FieldConnectCollectionTest, KeysOutOfRangeAreNotRecorded) {
  struct Case {
    int field, file, cable, core, page, column, row;
  } const cases[] = {{0, 1, 1, 1, 1, 0, 0},   {256, 1, 1, 1, 1, 0, 0}, {1, 0, 1, 1, 1, 0, 0}, {1, 1, 1023, 1, 1, 0, 0},
                     {1, 1, 1, 127, 1, 0, 0}, {1, 1, 1, 1, 513, 0, 0}, {1, 1, 1, 1, 1, 81, 0}, {1, 1, 1, 1, 1, 0, 50}};
  for (const Case& c : cases) EXPECT_EQ(FieldConnectTreeAdd(c.field, c.file, c.cable, c.core, c.page, c.column, c.row), 1);
  EXPECT_EQ(FieldConnectTree().fields, nullptr);
  EXPECT_EQ(FieldConnectTreeAdd(255, 255, 1022, 126, 512, 80, 49), 0);
}

}  // namespace
