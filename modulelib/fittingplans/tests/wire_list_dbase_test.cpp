// The potential list's outputs of a place through the per-place generation: the dBASE
// wire list on the short road (choice 110), the device pass's entries merged and written
// as a dBASE III table in the field's folder, read back by python3-dbfread, in both table
// layouts, with and without the state letters, an empty list leaving an old file alone;
// and the potential list pages (choice 105).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../model/potencial_list.h"
#include "../lists/wire_list_dbase.h"
#include "../model/wire_list_settings.h"
#include "../../plans/tests/error_log_capture.h"
#include "docoutput/dbase_text_convert.h"
#include "fitting_fixture.h"
#include "stores/designations.h"
#include "stores/field_records.h"
#include "stores/project_records.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace fitting_test;

std::string Prefix(void (*append)(char*)) {
  char text[8] = "";
  append(text);
  return text;
}

class WireListDbaseTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    std::memset(&names_, 0, sizeof names_);
    std::memcpy(names_.designation[0], "J01", 3);
    fittingplans::FittingGeneration().fieldNames = reinterpret_cast<const uint8_t*>(&names_);
    ASSERT_GE(DataBaseUnitOpen(0, "C:\\Data\\Mintaprojekt.All\\Mintaprojekt.Let", 1), 0);
    fittingplans::WireListSettingsForget();
    fittingplans::LoadWireListSettings();
    fittingplans::WireListSettings& s = fittingplans::CurrentWireListSettings();
    s.egyediDbase = 0;
    s.alfaName = 1;
    s.alfaField = 1;
    s.dbaseType = 0;
    s.isCostCode = 1;
    s.sajatKeszulek = s.sajatSorkapocs = 0;
    docoutput::DbaseTextConvert().konvertIs = docoutput::DbaseTextConvert().working = 0;
    std::memset(FieldRecords().busWires.name[3], 0, 11);
    std::memcpy(FieldRecords().busWires.name[3], "L1", 2);
    std::memset(FieldRecords().wireTypes.entry[0].name, 0, 33);
    std::memcpy(FieldRecords().wireTypes.entry[0].name, "H05V-K 0,75", 11);
  }
  void TearDown() override {
    fittingplans::FittingGeneration().fieldNames = nullptr;
    DataBaseUnitClose(0);
    fittingplans::WireListSettingsForget();
    FittingFieldTest::TearDown();
  }
  // Device K1 with four terminals: to device K2:5, to bus wire L1, to strip X1:4 and a
  // broken connection; the device's state is 2 (its letter "F").
  void PlaceWrite() {
    Device k1{5, "K1", 4};
    k1.wires = {{1, 0, 6, "K2", "5"}, {2, 0, 8, "", "", 3}, {3, 0, 2, "X1", "4"}, {4, 1, 64, "", ""}};
    PlaceAparatFileWrite({k1});
    ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, 5, 1, 1), 0);
    for (int t = 0; t < 4; ++t) std::snprintf(Apparatus().terminals.point[t].number, 9, "%i", t + 1);
    Apparatus().record.state = 2;
    ApparatusRecordWrite(FieldUnit().unit, 5, 1, 0, 1);
  }
  std::string Path() const {
    char path[256];
    fittingplans::WireListDbaseFileName(path, sizeof path);
    return path;
  }
  std::string LinuxPath() const {
    std::string p = Path();
    const std::string root = "C:\\Data\\";
    EXPECT_EQ(p.compare(0, root.size(), root), 0) << p;
    p = p.substr(root.size());
    for (char& c : p)
      if (c == '\\') c = '/';
    return Linux(p);
  }
  void Run() {
    fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateWireListDbase;
    fittingplans::GenerateFittingPlace(0);
  }
  // The records as python3-dbfread reads them, one a line, fields joined by "|".
  std::string DbfRead(const std::string& file) const {
    const std::string script = Linux("read_dbf.py"), out = Linux("read_dbf.txt");
    std::ofstream(script) << "import dbfread, sys\n"
                             "t = dbfread.DBF(sys.argv[1], encoding='cp1250', char_decode_errors='strict')\n"
                             "print(len(t.fields), t.header.numrecords, t.header.headerlen, t.header.recordlen)\n"
                             "for r in t: print('|'.join(str(v) for v in r.values()))\n";
    EXPECT_EQ(std::system(("/usr/bin/python3 " + script + " '" + file + "' > " + out + " 2>&1").c_str()), 0);
    std::ifstream in(out);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  FieldNameTable names_;
  static std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(WireListDbaseTest, TheDevicesConnectionsAreOneRecordEachInLayoutZero) {
  PlaceWrite();
  Run();
  const std::string file = LinuxPath();
  ASSERT_TRUE(std::filesystem::exists(file)) << Path();
  EXPECT_NE(Path().find("\\MEZO__1\\=J01+P1.Dbf"), std::string::npos) << Path();
  EXPECT_EQ(Path().substr(Path().size() - 4), ".Dbf");
  const std::string d = Prefix(AppendDevicePrefix), s = Prefix(AppendTerminalStripPrefix);
  const std::string from = d + "K1|" + s;
  EXPECT_EQ(DbfRead(file), "8 4 289 128\n" +
                               from + "1|||K2|5|H05V-K 0,75|F\n" +
                               from + "2|||L1||H05V-K 0,75|F\n" +
                               from + "3|||" + d + "X1|" + s + "4|H05V-K 0,75|F\n" +
                               from + "4|||Kapcsolat hiba!..||H05V-K 0,75|F\n")
      << "a field holds its width less one characters";
  const std::string bytes = Bytes(file);
  ASSERT_EQ(bytes.size(), 289u + 4 * 128 + 1);
  EXPECT_EQ(bytes[0], 0x03);
  const std::time_t now = std::time(nullptr);
  const std::tm* utc = std::gmtime(&now);
  EXPECT_EQ(static_cast<uint8_t>(bytes[1]), static_cast<uint8_t>(utc->tm_year)) << "the year less 1900";
  EXPECT_EQ(bytes[2], utc->tm_mon + 1);
  EXPECT_EQ(bytes[3], utc->tm_mday);
  EXPECT_EQ(bytes[288], 0x0D);
  EXPECT_EQ(bytes.back(), 0x19);
  EXPECT_EQ(bytes.substr(289 + 126, 2), "F ") << "UJJEL: the state letter and a blank";
  EXPECT_EQ(bytes.find('\0', 289), std::string::npos) << "no zero byte in a record";
}

TEST_F(WireListDbaseTest, LayoutOneGivesASourceAndATargetRecordAndNoCostCodeADash) {
  fittingplans::CurrentWireListSettings().dbaseType = 1;
  fittingplans::CurrentWireListSettings().isCostCode = 0;
  PlaceWrite();
  Run();
  const std::string d = Prefix(AppendDevicePrefix), s = Prefix(AppendTerminalStripPrefix);
  const std::string read = DbfRead(LinuxPath());
  EXPECT_EQ(read.substr(0, read.find('\n')), "3 8 129 100");
  EXPECT_NE(read.find(d + "K1" + s + "1|H05V-K 0,75|-\nK25|H05V-K 0,75|-\n"), std::string::npos) << read;
  EXPECT_NE(read.find(d + "X1" + s + "4|H05V-K 0,75|-\n"), std::string::npos) << read;
}

TEST_F(WireListDbaseTest, AnEmptyRowListLeavesTheOldFileAsItWas) {
  PlaceAparatFileWrite({{5, "K1", 2}});
  const std::string file = LinuxPath();
  std::ofstream(file, std::ios::binary) << "old";
  Run();
  EXPECT_EQ(Bytes(file), "old");
}

TEST_F(WireListDbaseTest, ALongSourceIsCutToItsFieldLessOne) {
  PlaceWrite();
  fittingplans::PotencialListStart(1);
  fittingplans::PotencialListSetFrom("K1234567890123456789", "1");
  fittingplans::PotencialListAdd(0, "K2", "5", 0, 1);
  fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateWireListDbase;
  fittingplans::ExportWireListDbase();
  fittingplans::PotencialListEnd();
  const std::string bytes = Bytes(LinuxPath());
  ASSERT_EQ(bytes.size(), 289u + 128 + 1);
  const std::string sign = (Prefix(AppendDevicePrefix) + "K1234567890123456789").substr(0, 17);
  EXPECT_EQ(bytes.substr(290, 18), sign + " ");
  EXPECT_EQ(bytes.substr(289 + 126, 2), "N ") << "state 1";
}

// A wire between two devices of the place is seen from both of its ends: the list holds it
// once, with the merged state, and the two ends' disagreements in wire type (508) and in
// state (906, a dismantled end against a kept one) are reported with both ends named.
TEST_F(WireListDbaseTest, AWireSeenFromBothItsEndsIsOneRecordAndTheirDisagreementsAreReported) {
  WireTypeList& types = FieldRecords().wireTypes;
  types.count = 2;
  std::memset(types.entry[1].name, 0, sizeof types.entry[1].name);
  std::memcpy(types.entry[1].name, "H07V-K", 6);
  // K1 (kept) to K2 (dismantled) with two wire types; K2 to K3, both dismantled.
  Device k1{5, "K1", 1};
  k1.labels = {"1"};
  k1.wires = {{1, 0, 2, "K2", "5"}};
  Device k2{6, "K2", 6};
  k2.labels = {"1", "2", "3", "4", "5", "6"};
  k2.wires = {{5, 0, 2, "K1", "1", 0, 0, 0, 1}, {6, 1, 2, "K3", "1"}};
  Device k3{7, "K3", 1};
  k3.labels = {"1"};
  k3.wires = {{1, 0, 2, "K2", "6"}};
  PlaceAparatFileWrite({k1, k2, k3});
  for (int32_t device : {6, 7}) {
    ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, device, 1, 1), 0);
    Apparatus().record.state = 3;
    ApparatusRecordWrite(FieldUnit().unit, device, 1, 0, 1);
  }
  fittingplans::UsedWireTypeFlags() = fittingplans::UsedWireTypes{};
  ErrorLogCapture log(drive_);
  Run();
  const std::string d = Prefix(AppendDevicePrefix), s = Prefix(AppendTerminalStripPrefix);
  EXPECT_EQ(DbfRead(LinuxPath()), "8 2 289 128\n" +
                                      d + "K1|" + s + "1|||" + d + "K2|" + s + "5|H05V-K 0,75|U\n" +
                                      d + "K2|" + s + "6|||" + d + "K3|" + s + "1|H05V-K 0,75|B\n")
      << "the first end's wire type stays; a dismantled end against a kept one is kept (U), two "
         "dismantled ends stay dismantled (B)";
  const std::string lines = log.Text();
  EXPECT_NE(lines.find("[508]"), std::string::npos) << lines;
  EXPECT_NE(lines.find(d + "K1" + s + "1 [H05V-K 0,75]* <---> [H07V-K] " + d + "K2" + s + "5"), std::string::npos)
      << lines;
  EXPECT_NE(lines.find("[906]"), std::string::npos) << lines;
  EXPECT_NE(lines.find("   " + d + "K1" + s + "1 <---> " + d + "K2" + s + "5"), std::string::npos) << lines;
  EXPECT_EQ(lines.find(d + "K3" + s + "1"), std::string::npos) << "the agreeing wire is not reported";
  EXPECT_EQ(fittingplans::UsedWireTypeFlags().valid, 1);
  EXPECT_EQ(fittingplans::UsedWireTypeFlags().flag[0], 1);
  EXPECT_EQ(fittingplans::UsedWireTypeFlags().flag[1], 0) << "only the kept entries' wire types count";
}

TEST_F(WireListDbaseTest, ThePotentialListPagesShowTheEntriesOfThePlace) {
  PlaceWrite();
  fittingplans::FittingGeneration().choice = fittingplans::kFitGenerateConnectionList;
  fittingplans::GenerateFittingPlace(0);
  ASSERT_EQ(CurrentFieldState().pageNumber, 1);
  std::vector<std::string> texts;
  for (const PlacedText& t : PlacedTexts(1)) texts.push_back(t.text);
  const std::string d = Prefix(AppendDevicePrefix), s = Prefix(AppendTerminalStripPrefix);
  for (const std::string& text : {d + "K1", s + "1", std::string("K2"), std::string("L1"), d + "X1", s + "4"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
  EXPECT_EQ(std::count(texts.begin(), texts.end(), d + "K1"), 4) << "one row a connection";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "1."), 1) << "the rows are numbered";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "4."), 1);
}

// A file that cannot take the list's place: message 505 with the file named, the old one
// (here a folder of that name) left as it was.
TEST_F(WireListDbaseTest, AFileThatCannotBeReplacedIsReportedAndTheOldOneStays) {
  PlaceWrite();
  const std::string file = LinuxPath();
  std::filesystem::create_directories(file + "/kept");
  ErrorLogCapture log(drive_);
  Run();
  EXPECT_TRUE(std::filesystem::is_directory(file + "/kept"));
  const std::string lines = log.Text();
  EXPECT_NE(lines.find("[505]"), std::string::npos) << lines;
  EXPECT_NE(lines.find("File: " + cp1250::ToUtf8(Path())), std::string::npos) << lines;
  EXPECT_NE(lines.find("A fájl nem írható:"), std::string::npos) << lines;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary is left: " << entry.path();
}

}  // namespace
