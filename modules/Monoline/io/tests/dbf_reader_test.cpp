// The TERONIS dBASE reader over the generator's exports: the fields located and their
// texts as the utility exchange takes them, and each damaged file refused with its
// message and the file's name.
#include "dbf_reader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "temp_drive.h"
#include "utilitymode/utility_mode.h"

using namespace modulelib;

namespace {

class DbfReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string teronis = drive_.Linux("TarvoWin32/Data/Teronis");
    std::filesystem::create_directories(teronis);
    std::filesystem::copy(TARVO_TEST_FIXTURES "/Teronis", teronis);
    DbfReader() = DbfReaderState{};
    std::memset(wanted_, 0, sizeof wanted_);
  }
  void TearDown() override { DbfFileClose(); }

  void Want(int index, const char* name, uint8_t length) {
    std::strncpy(wanted_[index].name, name, sizeof wanted_[index].name);
    wanted_[index].length = length;
  }

  TempDrive drive_;
  ErrorLogCapture log_{drive_};
  DbfWantedField wanted_[kDbfWantedFields];
};

TEST_F(DbfReaderTest, LocatesTheWantedFieldsAndReadsTheirTexts) {
  Want(0, "DARAB", 10);
  Want(2, "AZON", 6);        // the caller's maximum below the field's 8
  Want(5, "NEVLEGES", 30);   // above the field's 7: lowered
  Want(7, "MEGNEV", 40);
  ASSERT_EQ(DbfFileOpen("Kapcsolok"), 0);
  ASSERT_EQ(DbfHeaderRead(wanted_), 0);
  EXPECT_EQ(DbfReader().recordCount, 3);
  EXPECT_EQ(DbfReader().recordLength, 1 + 8 + 24 + 7 + 4);
  EXPECT_EQ(+wanted_[2].offset, 1);
  EXPECT_EQ(+wanted_[7].offset, 9);
  EXPECT_EQ(+wanted_[5].offset, 33);
  EXPECT_EQ(+wanted_[0].offset, 40);
  EXPECT_EQ(+wanted_[2].length, 6);
  EXPECT_EQ(+wanted_[5].length, 7);
  EXPECT_EQ(+wanted_[5].type, 'N');
  EXPECT_EQ(+wanted_[5].decimals, 2);
  EXPECT_EQ(+wanted_[7].type, 'C');

  struct Row { const char* azon; const char* megnev; const char* nevleges; const char* darab; };
  const Row rows[] = {{"Q1", "Megszakító630A", "13", "3"},   // 12.60 rounds to 13
                      {"A1", "Szakaszoló", "400", "12"},      // inner blanks dropped
                      {"T2", "Transzformátor", "0", "1"}};
  uint8_t record[64];
  for (const Row& row : rows) {
    ASSERT_EQ(DbfRecordRead(record, sizeof record), 1);
    char text[64];
    DbfFieldText(record, 2, wanted_, text, sizeof text);
    EXPECT_STREQ(text, row.azon);
    DbfFieldText(record, 7, wanted_, text, sizeof text);
    EXPECT_EQ(std::string(text), cp1250::FromUtf8(row.megnev));
    DbfFieldText(record, 5, wanted_, text, sizeof text);
    EXPECT_STREQ(text, row.nevleges);
    DbfFieldText(record, 0, wanted_, text, sizeof text);
    EXPECT_STREQ(text, row.darab);
  }
  EXPECT_EQ(DbfRecordRead(record, sizeof record), 0);
  // A text longer than the output is cut at the output's size.
  SetFilePointer(DbfReader().file, 161, nullptr, FILE_BEGIN);
  ASSERT_EQ(DbfRecordRead(record, sizeof record), 1);
  char shortText[5];
  DbfFieldText(record, 7, wanted_, shortText, sizeof shortText);
  EXPECT_STREQ(shortText, "Megs");
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(DbfReaderTest, DamagedFilesAreRefusedWithTheirMessage) {
  struct Case { const char* file; const char* field; int32_t message; };
  const Case cases[] = {
      {"Hianyzik", "AZON", kDbfOpenFailed},
      {"Ures", "AZON", kDbfNothingRead},
      {"Memo", "AZON", kDbfNotDbase3},           // version byte 0x83
      {"RovidFej", "AZON", kDbfShortHeader},
      {"RovidMezok", "AZON", kDbfShortDescriptors},
      {"HosszuMezo", "AZON", kDbfShortDescriptors},   // a field beyond the record
      {"HosszuRekord", "AZON", kDbfShortDescriptors}, // records over dBASE III's 4000 bytes
      {"NincsRekord", "AZON", kDbfNoRecords},
      {"Kapcsolok", "FESZULTSEG", kDbfFieldMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::memset(wanted_, 0, sizeof wanted_);
    Want(0, c.field, 10);
    ErrorLogClose();
    WriteErrorLogHeader(nullptr, kLogKindFullPathBare, "C:\\io_test.log", "io");
    int result = DbfFileOpen(c.file);
    if (result == 0) result = DbfHeaderRead(wanted_);
    EXPECT_EQ(result, 1);
    DbfFileClose();
    std::string fileLine = "  File:'C:\\TarvoWin32\\Data\\Teronis\\";
    fileLine.append(c.file).append(".Dbf'");
    std::string messageLine = std::to_string(c.message);
    messageLine.insert(messageLine.begin(), '[');
    messageLine.push_back(']');
    std::vector<std::string> expected = {messageLine, fileLine};
    if (c.message == kDbfFieldMissing) expected.push_back("  Field:'FESZULTSEG'");
    EXPECT_EQ(log_.Lines(), expected);
  }
}

// Damaged at random (bytes changed, the file cut short), an export is refused or read
// within its records: every text ends inside its output and no read leaves a record.
TEST_F(DbfReaderTest, RandomlyDamagedExportsAreRefusedOrReadWithinTheirRecords) {
  std::ifstream in(TARVO_TEST_FIXTURES "/Teronis/Kapcsolok.Dbf", std::ios::binary);
  const std::string sound{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::mt19937 random(20261219);
  const std::string path = drive_.Linux("TarvoWin32/Data/Teronis/Serult.Dbf");
  int refused = 0, read = 0;
  for (int round = 0; round < 300; ++round) {
    std::string bytes = sound;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int c = 0; c < changes; ++c) bytes[random() % bytes.size()] = static_cast<char>(random());
    if (random() % 3 == 0) bytes.resize(random() % bytes.size());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    std::memset(wanted_, 0, sizeof wanted_);
    Want(0, "AZON", 8);
    Want(1, "NEVLEGES", 7);
    Want(2, "MEGNEV", 24);
    if (DbfFileOpen("Serult") != 0 || DbfHeaderRead(wanted_) != 0) {
      ++refused;
      DbfFileClose();
      continue;
    }
    ++read;
    for (int f = 0; f < 3; ++f) ASSERT_LE(wanted_[f].offset + wanted_[f].length, DbfReader().recordLength);
    std::vector<uint8_t> record(static_cast<size_t>(DbfReader().recordLength));
    for (int r = 0; r < DbfReader().recordCount && r < 8; ++r) {
      if (DbfRecordRead(record.data(), static_cast<int32_t>(record.size())) != 1) break;
      for (int f = 0; f < 3; ++f) {
        char text[12];
        DbfFieldText(record.data(), f, wanted_, text, sizeof text);
        ASSERT_NE(std::memchr(text, 0, sizeof text), nullptr);
      }
    }
    DbfFileClose();
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(read, 0);
}

// The TERONIS folder is the one of the catalogue data folder in force, whichever folder
// that is; the centre folder the module noted counts only while none is.
TEST_F(DbfReaderTest, TheTeronisFilesLieBesideTheCatalogueInForce) {
  struct Case { const char* catalogues; const char* centre; const char* linux; const char* expected; };
  const Case cases[] = {
      {"C:\\Kozpont\\", "C:\\Kozpont\\", "Kozpont", "C:\\Kozpont\\Teronis\\Sajat.Dbf"},
      {"C:\\Rendszer\\Data\\", "", "Rendszer/Data", "C:\\Rendszer\\Data\\Teronis\\Sajat.Dbf"},
      {"C:\\Projektek\\Alallomas.All\\", "C:\\Kozpont\\", "Projektek/Alallomas.All",
       "C:\\Projektek\\Alallomas.All\\Teronis\\Sajat.Dbf"},
      {"", "C:\\Kozpont\\", "Kozpont", "C:\\Kozpont\\Teronis\\Sajat.Dbf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string folder = drive_.Linux(std::string(c.linux) + "/Teronis");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(TARVO_TEST_FIXTURES "/Teronis/Kapcsolok.Dbf", folder + "/Sajat.Dbf",
                               std::filesystem::copy_options::overwrite_existing);
    std::strcpy(utilitymode::CatalogueDataFolder(), c.catalogues);
    std::strcpy(DbfReader().catalogueFolder, c.centre);
    std::memset(wanted_, 0, sizeof wanted_);
    Want(0, "AZON", 8);
    ASSERT_EQ(DbfFileOpen("Sajat"), 0);
    EXPECT_EQ(DbfHeaderRead(wanted_), 0);
    EXPECT_STREQ(DbfReader().fileName, c.expected);
    DbfFileClose();
    std::filesystem::remove(folder + "/Sajat.Dbf");
  }
}

}  // namespace
