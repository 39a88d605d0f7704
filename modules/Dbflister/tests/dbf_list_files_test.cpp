// The dBASE list files of the module: a device list written through the module's writer
// and its column set, its texts converted by the shipped ".klp" table through the real
// Qv_Settings, checked byte for byte against the layout, then opened by two outside
// readers (python3-dbfread and LibreOffice) that find the converted texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "dbf_lists.h"
#include "stores/apparatus.h"
#include "temp_drive.h"
#include "win32.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Le16(int v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// The header the layout gives for a column set, dated today, with `records`.
std::string GoldenHeader(const std::vector<std::pair<std::string, int>>& columns, int records) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::string h = {3, static_cast<char>(now.wYear - 1900), static_cast<char>(now.wMonth), static_cast<char>(now.wDay)};
  h += std::string{static_cast<char>(records), 0, 0, 0};
  int recordLength = 1;
  for (const auto& c : columns) recordLength += c.second;
  h += Le16(32 + 32 * static_cast<int>(columns.size()) + 1) + Le16(recordLength) + std::string(20, '\0');
  for (const auto& [name, length] : columns) {
    std::string d = name + std::string(11 - name.size(), '\0');
    d += 'C';
    d += std::string(4, '\0');
    d += static_cast<char>(length);
    d += std::string(15, '\0');
    h += d;
  }
  return h + "\x0D";
}

std::string Field(const std::string& text, size_t length) {
  std::string f = text.substr(0, length);
  return f + std::string(length - f.size(), ' ');
}

class DbfListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(drive_.Linux("TarvoWin32"));
    for (const char* name : {"Qv_Settings.dll", "Qv_SettingsRc.dll", "1250_852.klp"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name, drive_.Linux(std::string("TarvoWin32/") + name));
    docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
    ASSERT_TRUE(docoutput::DbaseConvertOpen());
  }
  void TearDown() override { docoutput::DbaseConvertClose(); }
  TempDrive drive_;
};

TEST_F(DbfListFiles, ADeviceListIsByteExactAndOutsideReadersFindItsConvertedTexts) {
  const std::vector<std::pair<std::string, int>> columns = {
      {"MEZOSZAM", 17}, {"VIZAZAVE", 34}, {"TERVJEL", 17}, {"ADATBAZIS", 24}, {"TIPUS", 37}, {"KESZULEK", 37},
      {"MEGJEGYZES", 31}, {"JELLEMZO1", 21}, {"ADAT1", 21}, {"JELLEMZO2", 21}, {"ADAT2", 21}, {"JELLEMZO3", 21},
      {"ADAT3", 21}, {"CIKKSZAM", 15}, {"UJJEL", 2}, {"LEZARO", 2}};
  ASSERT_EQ(DeviceDbfFields().size(), columns.size());
  const std::vector<std::string> values = {"=E01",
                                           cp1250::FromUtf8("+Főelosztó/A"),
                                           "-Q1",
                                           "",
                                           "NZM2",
                                           cp1250::FromUtf8("Megszakító"),
                                           cp1250::FromUtf8("Betáplálás, túl hosszú megjegyzés a mezőhöz"),
                                           cp1250::FromUtf8("Névleges áram"),
                                           "250 A",
                                           "", "", "", "", "",
                                           DbfStateLetter(1),
                                           ""};
  const std::string path = drive_.Linux("Keszulek.Dbf");
  {
    docoutput::DbaseWriter file(DeviceDbfFields());
    ASSERT_TRUE(file.Create("C:\\Keszulek.Dbf"));
    file.Append(DbfConverted(values));
    file.Finish();
  }
  const std::string bytes = Read(path);
  const std::string header = GoldenHeader(columns, 1);
  ASSERT_EQ(header.size(), 545u);
  ASSERT_EQ(bytes.size(), 545u + 343u + 1u);
  EXPECT_EQ(bytes.substr(0, 545), header);
  // The record: not deleted, each text in code page 852, cut to its field, blank padded.
  std::string record = " ";
  const char* in852[] = {"=E01", "+F\x8B" "eloszt\xA2/A", "-Q1", "", "NZM2", "Megszak\xA1t\xA2",
                         "Bet\xA0pl\xA0l\xA0s, t\xA3l hossz\xA3 megjegyz\x82s a mez\x8Bh\x94z", "N\x82vleges \xA0ram",
                         "250 A", "", "", "", "", "", "N", ""};
  for (size_t i = 0; i < columns.size(); ++i) record += Field(in852[i], static_cast<size_t>(columns[i].second));
  EXPECT_EQ(bytes.substr(545, 343), record);
  EXPECT_EQ(bytes.back(), '\x19');

  // python3-dbfread reads it as code page 852.
  const std::string script = drive_.Linux("read.py");
  std::ofstream(script) << "import dbfread, sys\n"
                           "t = dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict')\n"
                           "print(len(t.fields), t.header.numrecords)\n"
                           "for r in t: print(r['VIZAZAVE'] + '|' + r['KESZULEK'] + '|' + r['MEGJEGYZES'] + '|' + r['UJJEL'])\n";
  const std::string out = drive_.Linux("read.txt");
  ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " " + path + " > " + out + " 2>&1").c_str()), 0) << Read(out);
  EXPECT_EQ(Read(out), "16 1\n+Főelosztó/A|Megszakító|Betáplálás, túl hosszú megjegyz|N\n");

  // LibreOffice opens it too (its character set 25 is code page 852): the table converted
  // to text holds the same cells.
  const std::string folder = drive_.folder();
  const std::string command = "cd " + folder + " && HOME=" + folder +
                              " soffice --headless -env:UserInstallation=file://" + folder +
                              "/profile --infilter='dBase:25' --convert-to 'csv:Text - txt - csv (StarCalc):59,34,76' "
                              "--outdir " + folder + "/out Keszulek.Dbf > soffice.log 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << Read(folder + "/soffice.log");
  const std::string csv = Read(folder + "/out/Keszulek.csv");
  EXPECT_NE(csv.find("MEZOSZAM"), std::string::npos) << csv;
  EXPECT_NE(csv.find("+Főelosztó/A;-Q1;;NZM2;Megszakító"), std::string::npos) << csv;
}

// The three column sets give the header and record lengths of the layout; a list with
// no records is a valid file of the header and the end byte.
TEST_F(DbfListFiles, TheColumnSetsHaveTheirLengthsAndAnEmptyListIsAValidFile) {
  struct Case {
    int kind;
    int header, record;
  };
  for (const Case c : {Case{1, 545, 343}, Case{2, 641, 313}, Case{3, 737, 571}}) {
    EXPECT_EQ(docoutput::DbaseHeaderLength(DbfFieldsOf(c.kind)), c.header) << c.kind;
    EXPECT_EQ(docoutput::DbaseRecordLength(DbfFieldsOf(c.kind)), c.record) << c.kind;
  }
  {
    docoutput::DbaseWriter file(CableDbfFields());
    ASSERT_TRUE(file.Create("C:\\Kabel.Dbf"));
    file.Finish();
  }
  const std::string bytes = Read(drive_.Linux("Kabel.Dbf"));
  ASSERT_EQ(bytes.size(), 642u);
  EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes.back(), '\x19');
  const char* letters[] = {"U", "N", "F", "B", "C", "U"};
  for (int state = 0; state <= 5; ++state) EXPECT_STREQ(DbfStateLetter(state), letters[state]) << state;
}

}  // namespace

namespace {

// A device's further catalogue items are every one of its 48 further slots that names a
// type, with or without nominal data of its own, also those after an emptied slot and the
// last slot; a slot without a type gives no record.
TEST(DbfDeviceItems, FurtherItemsAreEverySlotWithATypeNumber) {
  auto r = std::make_unique<ApparatusRecord>();
  std::memset(r.get(), 0, sizeof *r);
  r->typeNumber = 4;
  r->secondNumber = 9;
  r->groupType[0] = 7;  // a type without nominal data of its own
  r->groupType[1] = 8;
  r->groupSecond[1] = 12;
  r->groupSecond[2] = 3;  // nominal data without a type: no item
  r->groupType[3] = 5;    // after an emptied slot
  r->groupSecond[3] = 6;
  r->groupType[kApparatusGroups - 1] = 11;
  const std::vector<DeviceItem> items = DeviceDbfItems(*r);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_STREQ(items[0].designationSuffix, "");
  EXPECT_EQ(items[0].nominal, 9);
  EXPECT_STREQ(items[1].designationSuffix, "*");
  EXPECT_EQ(items[1].type, 7);
  EXPECT_EQ(items[1].nominal, 0);
  EXPECT_EQ(items[2].type, 8);
  EXPECT_EQ(items[2].nominal, 12);
  EXPECT_EQ(items[3].type, 5);
  EXPECT_EQ(items[3].nominal, 6);
  EXPECT_STREQ(items[3].designationSuffix, "*");
  EXPECT_EQ(items[4].type, 11);
}

}  // namespace
