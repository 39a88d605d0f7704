// The text list against its golden bytes, the page break of the text line, the texts of
// a list row and the marks of the cables reached through page connections.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cablelists/cable_list.h"
#include "cable_list_reset.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "../lists/cable_list_text.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "stores/cable_file.h"
#include "stores/field_database.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CableListOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CableListDocumentReset();
    cablelists::CableListOutputState& out = cablelists::CableListOutput();
    out.madeOn.wYear = 2026;
    out.madeOn.wMonth = 12;
    out.madeOn.wDay = 31;
  }
  void TearDown() override {
    Close();
    cablelists::CableListMemoryFree();
  }
  void Open() {
    cablelists::CableListOutput().file =
        CreateFileA("C:\\Lista.Txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(cablelists::CableListOutput().file, INVALID_HANDLE_VALUE);
  }
  void Close() {
    if (cablelists::CableListOutput().file != INVALID_HANDLE_VALUE) CloseHandle(cablelists::CableListOutput().file);
    cablelists::CableListOutput().file = INVALID_HANDLE_VALUE;
  }
  std::string Written() {
    Close();
    return Slurp(drive_.Linux("Lista.Txt"));
  }
  static cablelists::CableListRecord& Row(const char* field, int serial, const char* designation) {
    cablelists::CableListRecord& r = *cablelists::CableListAppend();
    std::strcpy(r.fieldText, field);
    r.serial = static_cast<int16_t>(serial);
    std::strcpy(r.designation, designation);
    std::strcpy(r.unit, "m");
    return r;
  }
  static void Ends(cablelists::CableListRecord& r, const char* fieldA, const char* a, const char* fieldB, const char* b) {
    std::strcpy(r.endA.fieldText, fieldA);
    std::strcpy(r.endA.endText, a);
    std::strcpy(r.endB.fieldText, fieldB);
    std::strcpy(r.endB.endText, b);
  }
  static void Type(cablelists::CableListRecord& r, const char* type, const char* construction) {
    std::strcpy(r.type, type);
    std::strcpy(r.construction, construction);
  }
  TempDrive drive_;
};

TEST_F(CableListOutputTest, TheTextListIsWrittenAsItsLayoutGives) {
  cablelists::CableListRecord& first = Row("=E01", 1, "W1");
  Ends(first, "=E01", "+H01-X1:1", "=E01", "+H01-Q1");
  first.signCode = 1;
  Type(first, "NYY-J 4x2,5", "4x2,5 mm2");
  first.length = 12.5;
  // Other material and a rejected copy are in no list.
  Row(cablelists::OtherMaterialMarker(), 0, "");
  Row(cablelists::ErrorRowMarker(), 9, "W9");
  cablelists::CableListRecord& used = Row("=E01", 2, "W2");
  Ends(used, "=E01", "+H01-X1:2", "=E01", "+H02-M1");
  Type(used, "JB-YY 7x1,5", "7x1,5 mm2");
  used.costCode = 2;
  used.length = 3;
  cablelists::CableListRecord& common = Row(cablelists::CommonCableMarker(), 7, "W7");
  Ends(common, "=E01", "+H01-X2:1", "=E03", "+H03-X1:4");
  common.signCode = 3;
  Type(common, "NYY-J 3x1,5", "3x1,5 mm2");
  common.length = 99;
  common.lengthFlags = 1;
  common.pathLength = 123.45;
  Open();
  ASSERT_EQ(cablelists::CableListWrite(), 0);
  EXPECT_EQ(Written(), Slurp(std::string(TARVO_TEST_FIXTURES) + "/text_list.Txt"));
}

TEST_F(CableListOutputTest, AnEmptyListHasItsTitlesAndFootWithoutTheSecondSection) {
  cablelists::CableListEnsureCapacity();
  Open();
  ASSERT_EQ(cablelists::CableListWrite(), 0);
  const std::string text = Written();
  EXPECT_NE(text.find(cablelists::CableListTexts().note), std::string::npos);
  EXPECT_EQ(text.find(cablelists::CableListTexts().sectionTitle), std::string::npos);
  EXPECT_NE(text.find("TarvoCAD VOLMARK V10.1"), std::string::npos);
}

TEST_F(CableListOutputTest, AKeptGroupOfLinesStartsANewPageWhenItWouldReachTheFoot) {
  cablelists::CableListSet().PageRow = 60;
  cablelists::CableListSet().CR = 1;
  Open();
  cablelists::TxtPageHead();
  cablelists::CableListOutput().lineCount = 54;
  cablelists::TxtLineClear();
  cablelists::TxtLinePut(0, "sor");
  cablelists::TxtLineWrite(-1);
  EXPECT_EQ(cablelists::CableListOutput().pageNumber, 1);
  EXPECT_EQ(cablelists::CableListOutput().lineCount, 55);
  cablelists::CableListOutput().lineCount = 54;
  cablelists::TxtLinePut(0, "uj");
  cablelists::TxtLineWrite(3);
  EXPECT_EQ(cablelists::CableListOutput().pageNumber, 2);
  const std::string text = Written();
  // The foot is padded to the page length, the next page begins with a form feed, and
  // the kept line comes after the new head.
  const size_t foot = text.find("TarvoCAD VOLMARK V10.1");
  const size_t feed = text.find('\f');
  const size_t line = text.rfind("\r\nuj");
  ASSERT_NE(foot, std::string::npos);
  ASSERT_NE(feed, std::string::npos);
  EXPECT_LT(foot, feed);
  EXPECT_LT(feed, line);
  EXPECT_NE(text.find("sor\r\n\r\n\r\n"), std::string::npos);
  EXPECT_EQ(text.find("\r\n-2.-"), std::string::npos);
}

TEST_F(CableListOutputTest, ARowsTextsShowItsEndsSignAndLengthOrCost) {
  const struct {
    uint8_t cost, flags;
    double length, path;
    int16_t value1;
    int32_t join;
    const char *endA, *endAField, *lengthText;
  } cases[] = {
      {0, 1, 99.0, 12.34, -1, 0, "-X1:1", "=E01", "    12.3m"},
      {0, 0, 5.0, 12.34, 2, 0, "+H01-X1:1", "=E01", "     5.0m"},
      {3, 0, 5.0, 0, 2, 1, "+H01-X1:1", "=E01+H01-X1:1", nullptr},
      {9, 0, 5.0, 0, -1, 0, "-X1:1", "=E01", ""},
  };
  for (const auto& c : cases) {
    cablelists::CableListMemoryFree();
    cablelists::CableListRecord& r = Row("=E01", 12, "W12");
    Ends(r, "=E01", "-X1:1", "=E02", "-X2");
    std::strcpy(r.endA.placeText, "+H01");
    r.endA.deviceValue1 = c.value1;
    r.costCode = c.cost;
    r.lengthFlags = c.flags;
    r.length = c.length;
    r.pathLength = c.path;
    r.signCode = 0;
    char number[40], serial[40], fieldA[40], endA[40], fieldB[40], endB[40], sign[40], length[40];
    cablelists::CableRowTexts(0, number, serial, fieldA, endA, fieldB, endB, c.join, sign, length, sizeof number);
    EXPECT_STREQ(number, "1.");
    EXPECT_STREQ(serial, "12.");
    EXPECT_STREQ(endA, c.endA);
    EXPECT_STREQ(fieldA, c.endAField);
    EXPECT_STREQ(sign, "");
    EXPECT_STREQ(length, c.lengthText ? c.lengthText : "Bontandó......"_cp.c_str());
  }
}

TEST_F(CableListOutputTest, ACableWithoutAccessoryDescriptionsHasEmptyConnectorCellsAndReadsNoFile) {
  cablelists::CableListRecord& r = Row("=E01", 1, "W1");
  r.accessoryBits = 0;
  r.endA.cableFileField = 1;
  r.endA.partnerField = 1;
  char texts[4][16];
  cablelists::OpticalEndTexts(0, texts[0], texts[1], texts[2], texts[3], sizeof texts[0]);
  for (const auto& t : texts) EXPECT_STREQ(t, "&nbsp;");
  EXPECT_EQ(cablelists::CableListOutput().cacheField, -1);
  EXPECT_EQ(cablelists::CableListOutput().cacheFile, -1);
}

// Cable `index` of cable file `file` in the folder of `field`, with the connector texts
// A, B, C and D of its two ends where the field cable record keeps them.
std::string FieldFolderMade(const TempDrive& drive, int field) {
  char folder[MAX_PATH] = "";
  DataDirectoryGet(2, field, folder);
  std::string linux = std::string(folder).substr(3);
  for (char& c : linux)
    if (c == '\\') c = '/';
  std::filesystem::create_directories(drive.Linux(linux));
  return folder;
}

void FieldCableWithConnectors(const TempDrive& drive, int field, int file, int index) {
  const std::string folder = FieldFolderMade(drive, field);
  CableStore& store = Cables();
  store.folder = folder.substr(0, folder.size() - 1);
  ASSERT_EQ(CableFileRead(file), -1) << "made anew";
  store.index[index] = CableIndexEntry{0, 1, 0, 2, 0, {}};
  CableRecordDefaults();
  char* bytes = reinterpret_cast<char*>(&store.record);
  const struct {
    size_t at;
    const char* text;
  } texts[] = {{353, "A"}, {478, "B"}, {627, "C"}, {1194, "D"}};  // D in the second core, 752 left empty
  store.record.coreCount = 2;
  for (const auto& t : texts) std::strcpy(bytes + t.at, t.text);
  ASSERT_EQ(CableRecordWrite(index, 2), 2);
  ASSERT_EQ(CableFileCreate(), 2);
}

// The connector texts are read from the cable's own field; a field whose cable file is
// missing gives empty cells and leaves nothing behind for the next row: neither the
// store's folder nor the file read before it is taken for another field's.
TEST_F(CableListOutputTest, ConnectorTextsComeFromTheCablesFieldWhateverTheRowBeforeFound) {
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Minta");
  FieldCableWithConnectors(drive_, 1, 2, 0);
  const std::string third = FieldFolderMade(drive_, 3);
  Cables().folder = "C:\\Elsewhere";
  const struct {
    uint8_t field, reversed;
    const char* texts[4];
  } rows[] = {{1, 0, {"A", "B", "C", "D"}},
              {3, 0, {"&nbsp;", "&nbsp;", "&nbsp;", "&nbsp;"}},  // field 3 has no cable file 2
              {1, 1, {"C", "D", "A", "B"}}};
  for (const auto& row : rows) {
    cablelists::CableListRecord& r = Row("=E01", 1, "W1");
    r.accessoryBits = 1;
    r.endsReversed = row.reversed;
    r.endA.cableFileField = row.field;
    r.endA.partnerField = 2;
    r.endA.cableIndex = 1;
  }
  for (int32_t i = 0; i < 3; ++i) {
    char texts[4][40];
    cablelists::OpticalEndTexts(i, texts[0], texts[1], texts[2], texts[3], sizeof texts[0]);
    for (int k = 0; k < 4; ++k) EXPECT_STREQ(texts[k], rows[i].texts[k]) << i << k;
    EXPECT_EQ(Cables().folder, "C:\\Elsewhere") << i;
  }
  EXPECT_EQ(GetFileAttributesA((third + "Kabelok.2").c_str()), INVALID_FILE_ATTRIBUTES) << "never made";
  FieldProject() = FieldProjectState{};
}

TEST_F(CableListOutputTest, TheConnectionMarksTakeOnlyValidIndexes) {
  EXPECT_EQ(cablelists::FieldConnectionCableMarkSet(0, 1, 1), 1);
  EXPECT_EQ(cablelists::FieldConnectionCableMarkSet(3, 256, 1), 1);
  EXPECT_EQ(cablelists::FieldConnectionCableMarkSet(3, 4, 1023), 1);
  EXPECT_FALSE(cablelists::FieldConnectionCableMarked(3, 4, 1023));
  EXPECT_EQ(cablelists::FieldConnectionCableMarkSet(3, 4, 1022), 0);
  EXPECT_EQ(cablelists::FieldConnectionCableMarkSet(255, 255, 1), 0);
  EXPECT_TRUE(cablelists::FieldConnectionCableMarked(3, 4, 1022));
  EXPECT_FALSE(cablelists::FieldConnectionCableMarked(3, 4, 1021));
  EXPECT_TRUE(cablelists::FieldConnectionFieldMarked(255));
  EXPECT_FALSE(cablelists::FieldConnectionFileMarked(3, 5));
  cablelists::FieldConnectionCableMarksRelease();
  EXPECT_FALSE(cablelists::FieldConnectionCableMarked(3, 4, 1022));
  EXPECT_FALSE(cablelists::FieldConnectionFieldMarked(3));
  cablelists::FieldConnectionCableMarksRelease();
}

}  // namespace
