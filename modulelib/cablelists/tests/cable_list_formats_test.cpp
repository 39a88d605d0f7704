// The cable list in its other formats, each opened by an independent reader: the dBASE
// table against its golden bytes and by dbfread, the CSV file by python's csv, the HTML
// page by html5lib and the Excel workbook by xlrd.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../plans/tests/error_log_capture.h"
#include "cablelists/cable_list.h"
#include "cable_list_reset.h"
#include "cablelists/cable_list_collect.h"
#include "../lists/cable_list_formats.h"
#include "cablelists/cable_list_output.h"
#include "cablelists/cable_list_settings.h"
#include "../lists/cable_list_text.h"
#include "cp1250.h"
#include "external_tools.h"
#include "frame/worker.h"
#include "frame/xml_file.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "win32_excel.h"

using namespace modulekit;

namespace {

const char* const kIdentCables = "KabelDataBase for TarvoCAD VOLMARK V9.3";
const char* const kIdentMaterials = "MaterialDataBase for TarvoCAD VOLMARK V9.3";

std::string Read(const std::string& kind, const std::string& path, const std::string& extra = "") {
  return RunCommand("/usr/bin/python3 " READ_CABLE_LISTS " " + kind + " '" + path + "' " + extra + " 2>&1");
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CableListFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CableListDocumentReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                               drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    log_ = std::make_unique<ErrorLogCapture>(drive_);
  }
  void TearDown() override {
    log_.reset();
    DataBaseStop();
    if (cablelists::CableListOutput().file != INVALID_HANDLE_VALUE) CloseHandle(cablelists::CableListOutput().file);
    cablelists::CableListOutput().file = INVALID_HANDLE_VALUE;
    cablelists::CableListMemoryFree();
  }
  // The default cable catalogue open as the job keeps it, with type 1's three texts.
  static void CableCatalogue() {
    const int16_t levels[] = {2, 4, 8, 8, 0};
    ASSERT_EQ(MsfDataBaseCreate(cablelists::kCableCatalogueUnit, cablelists::CableListDataFolder(), "Kabelek", levels, kIdentCables), 0);
    std::vector<uint8_t> type(51, 0);
    std::memcpy(type.data(), "ANY-001", 7);
    std::memcpy(type.data() + 15, "VZ-12", 5);
    std::memcpy(type.data() + 30, "KF-3", 4);
    ASSERT_EQ(DataBaseSetSegmens(cablelists::kCableCatalogueUnit, 2, 1, 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(cablelists::kCableCatalogueUnit, 2, 1, 1, type.data(), 51), 0);
  }
  static void MaterialCatalogue() {
    const int16_t levels[] = {8, 64, 4096, 8192, 0};
    ASSERT_EQ(MsfDataBaseCreate(10, cablelists::CableListDataFolder(), "Anyagok", levels, kIdentMaterials), 0);
    DataBaseUnitClose(10);
  }
  void OpenFile(const char* windowsPath) {
    cablelists::CableListOutput().file =
        CreateFileA(windowsPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(cablelists::CableListOutput().file, INVALID_HANDLE_VALUE);
  }
  void CloseFile() {
    CloseHandle(cablelists::CableListOutput().file);
    cablelists::CableListOutput().file = INVALID_HANDLE_VALUE;
  }
  static cablelists::CableListRecord& Row(int serial, const char* designation) {
    cablelists::CableListRecord& r = *cablelists::CableListAppend();
    std::strcpy(r.fieldText, "=E01");
    r.serial = static_cast<int16_t>(serial);
    std::strcpy(r.designation, designation);
    std::strcpy(r.unit, "m");
    r.endA.deviceValue1 = r.endB.deviceValue1 = -1;
    return r;
  }
  static void End(cablelists::CableEnd& e, const char* field, const char* place, const char* end, int16_t value1,
                  const char* description = "") {
    std::strcpy(e.fieldText, field);
    std::strcpy(e.placeText, place);
    std::strcpy(e.endText, end);
    e.deviceValue1 = value1;
    std::strcpy(e.description, description);
  }
  static void Type(cablelists::CableListRecord& r, const char* type, const char* construction, int cores) {
    std::strcpy(r.type, type);
    std::strcpy(r.construction, construction);
    r.cores = static_cast<uint8_t>(cores);
  }
  // An optical patch cable of the field between devices of places +H01 and +H02.
  static cablelists::CableListRecord& Patch(int serial, const char* designation, const char* a, const char* b, int cores) {
    cablelists::CableListRecord& r = Row(serial, designation);
    End(r.endA, "=E01", "+H01", a, 1);
    End(r.endB, "=E01", "+H02", b, 1);
    Type(r, "OPT-PATCH", "SM", cores);
    r.opticalKind = 1 | 2;
    return r;
  }
  // Two copper cables and an optical patch pair of two cores, crossed.
  static void MixedList() {
    cablelists::CableListRecord& power = Row(1, "W1");
    End(power.endA, "=E01", "", "-X1:1", -1, "Sorkapocs"_cp);
    End(power.endB, "=E02", "+H02", "-Q1", 1);
    Type(power, "NYY-J", "4x2,5", 4);
    power.length = 12.5;
    std::strcpy(power.name, "Táp; tartalék"_cp);
    cablelists::CableListRecord& control = Row(2, "W2");
    End(control.endA, "=E01", "+H01", "-X2:4", 2);
    End(control.endB, "=E01", "", "-X3", -1);
    Type(control, "JB-YY", "7x1,5", 7);
    control.costCode = 3;
    cablelists::CableListRecord& patch = Row(3, "F1");
    End(patch.endA, "=E01", "+H01", "-K1", 1);
    End(patch.endB, "=E03", "+H03", "-K2", 1);
    Type(patch, "OPT-PATCH", "2xSM", 2);
    patch.opticalKind = 1 | 2 | 8;
    patch.length = 3;
    std::strcpy(Row(9, "X9").fieldText, cablelists::OtherMaterialMarker());
  }
  TempDrive drive_;
  std::unique_ptr<ErrorLogCapture> log_;
};

TEST_F(CableListFormatsTest, TheDbaseTableIsWrittenAsItsLayoutGivesAndCountsOnlyTheRowsWritten) {
  CableCatalogue();
  cablelists::CableListRecord& first = Row(1, "W1");
  End(first.endA, "=E01", "", "-X1:1", -1, "Sorkapocs"_cp);
  End(first.endB, "=E02", "+H02", "-Q1", 1, "Megszakító"_cp);
  first.signCode = 1;
  Type(first, "NYY-J", "4x2,5 mm2 árnyékolt 0,6/1kV"_cp, 4);   // 27 characters: cut to 25
  first.costCode = 3;
  first.length = 12.5;
  first.catalogueEntry = 1;
  std::strcpy(first.name, "Tápkábel"_cp);
  // A cable of a qualified catalogue that cannot be opened is left out and not counted.
  cablelists::CableListRecord& lost = Row(2, "W2");
  std::strcpy(lost.catalogue.Name, "NINCS");
  lost.lengthFlags = 1;
  lost.pathLength = 123.45;
  std::strcpy(Row(0, "").fieldText, cablelists::OtherMaterialMarker());
  cablelists::CableListRecord& third = Row(3, "W3");
  End(third.endA, "=E01", "+H01", "-X2:4", 2);
  End(third.endB, "=E01", "", "-X3", -1);
  Type(third, "JB-YY", "7x1,5", 7);
  third.length = 7;
  third.catalogueEntry = 1;
  cablelists::CableListSet().ListFormat = 1;
  OpenFile("C:\\Lista.Dbf");
  ASSERT_EQ(cablelists::CableListWrite(), 0);
  CloseFile();
  EXPECT_EQ(cablelists::DbfRecordCount(), 2);
  std::string written = FileBytes(drive_.Linux("Lista.Dbf"));
  const std::string golden = FileBytes(std::string(TARVO_TEST_FIXTURES) + "/cable_list.Dbf");
  ASSERT_EQ(written.size(), golden.size());
  SYSTEMTIME now{};
  GetSystemTime(&now);
  EXPECT_EQ(static_cast<uint8_t>(written[1]), now.wYear - 1900);
  EXPECT_EQ(static_cast<uint8_t>(written[2]), now.wMonth);
  EXPECT_EQ(static_cast<uint8_t>(written[3]), now.wDay);
  written[1] = written[2] = written[3] = 0;
  EXPECT_EQ(written, golden);
  const std::string read = Read("dbf", drive_.Linux("Lista.Dbf"));
  EXPECT_TRUE(Has(read, "count 2\n")) << read;
  EXPECT_TRUE(Has(read, "1|W1|=E01|-X1:1|Sorkapocs|=E02|+H02-Q1|Megszakító|A|NYY-J|4x2,5 mm2 árnyékolt 0,6/1|4|"
                        "      12.5|B|Tápkábel|ANY-001|VZ-12|KF-3|"))
      << read;
  EXPECT_TRUE(Has(log_->Text(), "[562]")) << log_->Text();
}

TEST_F(CableListFormatsTest, TheCsvColumnsFollowTheCsvSwitches) {
  MixedList();
  cablelists::CableListSet().ListFormat = 2;
  cablelists::CableListSettings& s = cablelists::CableListSet();
  s.csvDelemiter = ';';
  s.csvTextDelemiter = '"';
  const struct {
    bool joined, comments;
    std::vector<std::string> lines;
  } cases[] = {
      {true, false,
       {" - |Azonosító......|Honnan......|Hová......|Típus......|Hossz [m].......",
        "1.|W1| =E01-X1:1| =E02+H02-Q1|NYY-J|    12.5m", "2.|W2| =E01+H01-X2:4| =E01-X3|JB-YY|Bontandó......"}},
      {false, true,
       {" - |Azonosító......|Honnan Mező|Honnan Hely|Honnan leírás|Hova Mező|Hova Hely|Hova leírás|Típus......|Hossz "
        "[m].......",
        "1.|W1| =E01| -X1:1|Sorkapocs| =E02| +H02-Q1||NYY-J|    12.5m"}},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < cablelists::kCableListSwitches; ++i) s.csvSwitch[i] = 0;
    s.csvSwitch[cablelists::kSwitchList] = 1;
    s.csvSwitch[cablelists::kSwitchFieldAndPalce] = c.joined;
    s.csvSwitch[cablelists::kSwitchPalceComment] = c.comments;
    s.csvSwitch[cablelists::kSwitchCableType] = s.csvSwitch[cablelists::kSwitchCableLonge] = 1;
    OpenFile("C:\\Lista.Csv");
    ASSERT_EQ(cablelists::CableListWrite(), 0);
    CloseFile();
    const std::string read = Read("csv", drive_.Linux("Lista.Csv"), "';' '\"'");
    for (const std::string& line : c.lines)
      EXPECT_TRUE(Has(read, line)) << line << "\n" << read;
  }
  // A name that holds the delimiter is quoted and reads back whole.
  s.csvSwitch[cablelists::kSwitchCableComment] = 1;
  OpenFile("C:\\Lista.Csv");
  ASSERT_EQ(cablelists::CableListWrite(), 0);
  CloseFile();
  EXPECT_TRUE(Has(Read("csv", drive_.Linux("Lista.Csv"), "';' '\"'"), "|    12.5m|Táp; tartalék\n"));
}

class CableListHtmlTest : public CableListFormatsTest {
 protected:
  // The page with the main list and, when optical patch cables are listed apart, their
  // list, as the job writes it; the tables as html5lib finds them.
  std::string Page() {
    if (!std::filesystem::exists(drive_.Linux("TarvoWin32/Data/Anyagok.Msf"))) MaterialCatalogue();
    cablelists::CableListSet().ListFormat = 4;
    EXPECT_EQ(xml::Open("C:\\Lista.Html"), 0);
    xml::XmlRawAttributesSet();
    EXPECT_TRUE(cablelists::HtmlPageBegin());
    cablelists::CableListOutput().listKind = 1;
    EXPECT_EQ(cablelists::CableListWrite(), 0);
    if (cablelists::CableListSet().OpticalPatchSeparetly) {
      cablelists::CableListOutput().listKind = 3;
      EXPECT_EQ(cablelists::CableListWrite(), 0);
    }
    EXPECT_TRUE(cablelists::HtmlPageEnd());
    xml::Close();
    raw_ = FileBytes(drive_.Linux("Lista.Html"));
    return Read("html", drive_.Linux("Lista.Html"));
  }
  std::string raw_;
};

TEST_F(CableListHtmlTest, TheListTableHeaderTakesOneOrTwoRowsByTheFieldAndPlaceSwitches) {
  MixedList();
  cablelists::CableListSettings& s = cablelists::CableListSet();
  s.htmlFontName[0] = 0;
  s.htmlGrid = 1;
  for (int i = 0; i < cablelists::kCableListSwitches; ++i) s.htmlSwitch[i] = 0;
  s.htmlSwitch[cablelists::kSwitchFieldAndPalce] = 1;
  std::string tables = Page();
  // One header row, single Honnan and Hová cells; the rows follow in the data table.
  EXPECT_TRUE(Has(tables, "tr\ntd - - b: Azonosító......\ntd - - b: Honnan......\ntd - - b: Hová......\ntable\ntr\n"
                          "td - - b: W1\ntd - - b: =E01-X1:1\ntd - - b: =E02+H02-Q1\n"))
      << tables;
  EXPECT_FALSE(Has(tables, "Csere"));
  // No font named: font elements and the fixed pixel sizes; the grid shows on the list
  // tables only.
  EXPECT_TRUE(Has(raw_, "p.ex1 { font: 12px , serif, sans-serif; }"));
  EXPECT_TRUE(Has(raw_, "p.ex3 { font: bold 16px , serif, sans-serif; }"));
  EXPECT_TRUE(Has(raw_, "<font size=\"2\">"));
  EXPECT_TRUE(Has(raw_, "align=\"center\" cellspacing=\"1\" cellpadding=\"1\" bgcolor=\"#000000\""));
  EXPECT_TRUE(Has(raw_, "align=\"center\" cellspacing=\"0\" cellpadding=\"0\" bgcolor=\"#000080\""));

  s.htmlSwitch[cablelists::kSwitchFieldAndPalce] = 0;
  s.htmlSwitch[cablelists::kSwitchPalceComment] = 1;
  tables = Page();
  EXPECT_TRUE(Has(tables, "td 2 - b: Azonosító......\ntd - 3 b: Honnan......\ntd - 3 b: Hová......\ntr\n"
                          "td - - b: Mező\ntd - - b: Hely\ntd - - b: Leírás\ntd - - b: Mező\n"))
      << tables;
  EXPECT_TRUE(Has(tables, "td - - b: W1\ntd - - b: =E01\ntd - - b: -X1:1\ntd - - -: Sorkapocs\n")) << tables;
}

TEST_F(CableListHtmlTest, TheOpticalPatchListPairsTheCoresAndMarksACrossedPair) {
  MixedList();
  // A second pair whose ends both hold one connector takes one row without descriptions.
  cablelists::CableListRecord& single = Patch(4, "F2", "-K3", "", 2);
  single.opticalA.connector[1] = single.opticalB.connector[1] = 2;
  cablelists::CableListSettings& s = cablelists::CableListSet();
  s.OpticalPatchSeparetly = 1;
  s.htmlSummary.steckerDescription = 0;
  s.htmlFontName[0] = 0;
  for (int i = 0; i < cablelists::kCableListSwitches; ++i) s.htmlSwitch[i] = 0;
  s.htmlSwitch[cablelists::kSwitchFieldAndPalce] = 1;
  std::string tables = Page();
  const size_t optical = tables.find("td 3 - b: Azonosító......");
  ASSERT_NE(optical, std::string::npos) << tables;
  const std::string list = tables.substr(optical);
  // The crossed pair: its fixed cells span both rows, "Csere" between the ends.
  EXPECT_TRUE(Has(list, "td 2 - b: F1\n")) << list;
  EXPECT_TRUE(Has(list, "td 2 - b: Csere\n")) << list;
  // The device cell names the end at a device; the second one has no device name.
  EXPECT_TRUE(Has(list, "td - - b: F2\ntd - - b: =E01+H01\ntd - - b: -K3\n")) << list;
  EXPECT_TRUE(Has(list, "td - - b: =E01+H02\ntd - - -: \n")) << list;
  EXPECT_TRUE(Has(list, "td - - b: ~\n")) << list;   // no crossing: "&nbsp;"
  // F2 is the last row of the table: one tr.
  const std::string f2 = list.substr(list.find("b: F2"));
  EXPECT_LT(f2.find("\ntable\n"), f2.find("\ntr\n")) << f2;
  // The main list leaves the patch cables out.
  EXPECT_FALSE(Has(tables.substr(0, optical), "b: F1\n"));
}

TEST_F(CableListFormatsTest, TheExcelSheetsAreNamedByTheirListsAndHoldTheirColumns) {
  MixedList();
  Patch(5, "F3", "-K5", "-K6", 1);
  MaterialCatalogue();
  cablelists::CableListSettings& s = cablelists::CableListSet();
  s.ListFormat = 3;
  s.OpticalPatchSeparetly = 1;
  s.xlsSummary.steckerDescription = 0;
  for (int i = 0; i < cablelists::kCableListSwitches; ++i) s.xlsSwitch[i] = 0;
  s.xlsSwitch[cablelists::kSwitchFieldAndPalce] = 1;
  s.xlsSwitch[cablelists::kSwitchCableType] = 1;
  s.xlsWidth[cablelists::kWidthCableIndent] = 10;
  cablelists::CableListOutputState& out = cablelists::CableListOutput();
  out.book = XlsWorkbookNew(2);
  for (int kind : {1, 3}) {
    out.listKind = kind;
    ASSERT_EQ(cablelists::CableListWrite(), 0);
    ++out.sheet;
  }
  ASSERT_TRUE(XlsWorkbookSave(out.book, "C:\\Lista.Xls"));
  XlsWorkbookClose(out.book);
  out.book = nullptr;
  const std::string read = Read("xls", drive_.Linux("Lista.Xls"));
  const std::string main = cp1250::ToUtf8(std::string(cablelists::CableListTexts().listTitle));
  // The main sheet: joined ends, the designation column 10 wide (1307), a bold header.
  EXPECT_TRUE(Has(read, "sheet " + main + "\nwidths ")) << read;
  EXPECT_TRUE(Has(read, "widths 1307 ")) << read;
  EXPECT_TRUE(Has(read, "0,0 b: Azonosító......\n0,1 b: Honnan......\n0,2 b: Hová......\n0,3 b: Típus......\n"
                        "1,0 b: W1\n1,1 -: =E01-X1:1\n1,2 -: =E02+H02-Q1\n1,3 -: NYY-J\n"))
      << read;
  // The patch sheet, its name cut to the spreadsheet's 31 characters: device and two
  // connector columns per end, no core descriptions; the single-core cable leaves its
  // second connector empty.
  const std::string patch = std::string(cablelists::CableListTexts().listTitle) + "- " + cablelists::CableListFormatTextsGet().patchSuffix;
  EXPECT_TRUE(Has(read, "sheet " + cp1250::ToUtf8(patch.substr(0, 31)) + "\n")) << read;
  EXPECT_TRUE(Has(read, "0,1 b: Honnan......\n0,2 b: Honnan Készülék\n0,3 b: Honnan Csatlakozó 1.ér\n"
                        "0,4 b: Honnan Csatlakozó 2.ér\n0,5 b: Rx<->Tx\n0,6 b: Hová......\n0,7 b: Hova Készülék\n"))
      << read;
  EXPECT_TRUE(Has(read, "1,5 -: Csere\n")) << read;
  EXPECT_TRUE(Has(read, "2,0 b: F3\n2,1 -: =E01+H01\n2,2 -: -K5\n")) << read;
  EXPECT_TRUE(Has(read, "2,4 -: \n2,5 -: \n")) << read;
}

}  // namespace
