// The materials list table files of one list (three catalogue materials in the column of
// the project-wide lists, grouped per mounting place, every column shown): the CSV and
// HTML files byte for byte against goldens written from the layouts by
// fixtures/make_table_goldens.py, each also read by an independent reader (python's csv,
// html5lib, xlrd for the workbook); the CSV row limits; and files whose writes fail
// are not left behind.
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <regex>

#include "external_tools.h"
#include "platform_file_faults.h"
#include "win32_automation.h"
#include "frame/xml_file.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "plans/error_log.h"
#include "specification_fixture.h"
#include "materialsedit/tableexport/table_export.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using namespace materialsedit;

constexpr int kCsv = 0, kExcel = 1, kHtml = 2;

std::string Read(const std::string& kind, const std::string& path, const std::string& extra = "") {
  return RunCommand("/usr/bin/python3 " READ_TABLE_EXPORTS " " + kind + " '" + path + "' " + extra + " 2>&1");
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class TableExportTest : public SpecificationFixture {
 protected:
  void SetUp() override {
    SpecificationFixture::SetUp();
    MaterialCatalogue({{1, "Saru 2,5", "M-001", 12.5, 0.1, "Gyártó A"_cp.c_str()},
                       {2, "Saru 4", "M-002", 20, 0, ""},
                       {3, "Csavar; M6", "M-003", 0, 0.25, ""}});
    DevicesListFile("EgyebAnyagok", "Mis", {Other(1, 2), Other(2, 1.5), Other(3, 4)});
    materialsedit::MaterialsListFile& list = materialsedit::MaterialsList().list;
    list.otherListUsed = 1;
    for (int i = 0; i < 8; ++i) list.columnShown[i] = 1;
    list.column2Shown = 1;
    list.CollectionMode = 2;
    list.csvSeparator = ';';
    list.csvQuote = '"';
    std::snprintf(list.title, sizeof list.title, "%s", "Anyagkiírás próba"_cp.c_str());
    // The captions as the plan texts give them, loaded once per module run.
    materialsedit::SpecificationCaptions& c = Captions();
    std::memset(&c, 0, sizeof c);
    std::snprintf(c.number, sizeof c.number, "Ssz.");
    std::snprintf(c.materialNumber, sizeof c.materialNumber, "%s", "Anyagszám"_cp.c_str());
    std::snprintf(c.name, sizeof c.name, "%s", "Megnevezés"_cp.c_str());
    std::snprintf(c.type[0], sizeof c.type[0], "%s", "Műszaki"_cp.c_str());
    std::snprintf(c.type[1], sizeof c.type[1], "%s", "jellemzők és típus"_cp.c_str());
    std::snprintf(c.maker[0], sizeof c.maker[0], "%s", "Gyártó"_cp.c_str());
    std::snprintf(c.total, sizeof c.total, "%s", "Összesen"_cp.c_str());
    std::snprintf(c.comment, sizeof c.comment, "%s", "Megjegyzés"_cp.c_str());
    const char* exports[] = {"Egységár", "Ár összesen", "Szerelési idő/egység", "Szerelési idő összesen"};
    for (int i = 0; i < 4; ++i)
      std::snprintf(c.exportColumn[i], sizeof c.exportColumn[i], "%s", cp1250::FromUtf8(exports[i]).c_str());
    materialsedit::CaptionsToLoad() = 0;
    ProjectHeaderRecord& header = ProjectHeader();
    std::memset(&header, 0, sizeof header);
    std::snprintf(header.designation, sizeof header.designation, "Mintaprojekt");
    std::snprintf(header.text84, sizeof header.text84, "%s", "Bővítés"_cp.c_str());
    std::snprintf(header.text126, sizeof header.text126, "%s", "Nagy Béla"_cp.c_str());
  }
  void TearDown() override {
    if (xml::XmlDocumentOpen()) xml::Close();
    SpecificationFixture::TearDown();
  }
  // A run of its own for each export, its total caption given as the string table would.
  materialsedit::TableExportRun& FreshRun() {
    run_ = std::make_unique<materialsedit::TableExportRun>();
    std::snprintf(run_->totalCaption, sizeof run_->totalCaption, "%s", "Összesen:"_cp.c_str());
    run_->totalCaptionToLoad = 0;
    return *run_;
  }
  std::string Export(int format, const char* extension) {
    materialsedit::MaterialsList().list.spreadsheetFormat = format;
    materialsedit::WriteMaterialsListByFormat(FreshRun(), "C:\\TarvoWin32\\Data\\Anyaglista");
    return drive_.Linux(std::string("TarvoWin32/Data/Anyaglista") + extension);
  }
  std::unique_ptr<materialsedit::TableExportRun> run_;
};

TEST_F(TableExportTest, TheCsvFileHoldsTheCaptionsItemsAndTotals) {
  const std::string path = Export(kCsv, ".Csv");
  EXPECT_EQ(FileBytes(path), FileBytes(TARVO_TEST_FIXTURES "/materials_list.Csv"));
  const std::string rows = Read("csv", path, "';' '\"'");
  EXPECT_TRUE(Has(rows, "3|M-003|Kábelsaruk|Csavar; M6||4|4| | |0.25|1| \n")) << rows;
  EXPECT_TRUE(Has(rows, " |Összesen:| | | | | | |55| |1.20| \n")) << rows;
  // Another format number is a CSV file too.
  std::filesystem::remove(path);
  Export(5, ".Csv");
  EXPECT_TRUE(std::filesystem::exists(path));
}

// The tabulator choice is stored as the character 7, as stored lists keep it; the file is
// separated by real tabs.
TEST_F(TableExportTest, TheTabulatorChoiceSeparatesTheFieldsWithTabs) {
  materialsedit::MaterialsList().list.csvSeparator = 7;
  const std::string path = Export(kCsv, ".Csv");
  EXPECT_EQ(FileBytes(path).find('\x07'), std::string::npos);
  const std::string rows = Read("csv", path, "'\t' '\"'");
  EXPECT_TRUE(Has(rows, "3|M-003|Kábelsaruk|Csavar; M6||4|4| | |0.25|1| \n")) << rows;
  EXPECT_EQ(materialsedit::MaterialsList().list.csvSeparator, 7);
}

TEST_F(TableExportTest, TheHtmlPageHoldsItsFrameAndTheListTable) {
  const std::string path = Export(kHtml, ".Html");
  std::string bytes = FileBytes(path);
  bytes = std::regex_replace(bytes, std::regex(R"(\d{4}\.\d{2}\.\d{2}\. \d{2}:\d{2}:\d{2}':\d{3}'')"), "@TIME@");
  bytes = std::regex_replace(bytes, std::regex(R"(\d{4}\.\d{2}\.\d{2}\.)"), "@DATE@");
  EXPECT_EQ(bytes, FileBytes(TARVO_TEST_FIXTURES "/materials_list.Html"));
  const std::string parsed = Read("html", path);
  EXPECT_TRUE(Has(parsed, "row 3|M-003|Kábelsaruk|Csavar; M6||4|4| | |0.25|1| spans ,,,,,,,,,,,\n")) << parsed;
  EXPECT_TRUE(Has(parsed, "row |Összesen:|55| |1.20|  spans ,7,,,,\n")) << parsed;
}

TEST_F(TableExportTest, TheWorkbookHoldsItsCellsWithTheirFormats) {
  const std::string path = Export(kExcel, ".Xls");
  const std::string cells = Read("xls", path);
  // The group separators: a plain space after the first "#" and before the negative
  // part's last "##0", no-break spaces (xlrd shows them as \xa0) elsewhere.
  const std::string decimal = "'# ###\\xa0##0.00;[RED]-#\\xa0### ##0.00'";
  const std::string integer = "'# ###\\xa0##0;[RED]-#\\xa0### ##0'";
  for (const std::string& line : {
           std::string("sheet Anyagkiírás próba 5 12\n"), std::string("width 0 1307\n"), std::string("width 3 13078\n"),
           // Captions: bold text, turned where the slot says so, medium lines, the header fill.
           std::string("cell 0 0 1 'Ssz.' Arial 200 700 '@' 2 1 90 2 2 2 2 1 51\n"),
           std::string("cell 0 2 1 'Megnevezés' Arial 200 700 '@' 2 1 0 2 2 2 2 1 51\n"),
           std::string("cell 0 5 1 ' -Közös--Anyagok-' Arial 200 700 '@' 2 1 90 2 2 2 2 1 51\n"),
           // Item cells: the number heavy on the left, the quantity column heavy on both
           // sides, whole numbers as integers and fractions as decimals, 0 as a blank.
           std::string("cell 1 0 1 '1' Arial 200 400 '@' 2 1 0 2 1 1 1 0 64\n"),
           std::string("cell 1 5 2 2.0 Arial 200 400 ") + integer,
           std::string("cell 2 5 2 1.5 Arial 200 400 ") + decimal,
           std::string("cell 3 7 1 ' ' Arial 200 400 ") + integer,
           std::string("cell 3 3 1 'Csavar; M6' Arial 200 400 '@' 5 1 0 1 1 1 1 0 64\n"),
           // Totals: the caption bold, the price grand total a bold integer.
           std::string("cell 4 1 1 'Összesen:' Arial 200 700 '@' 1 1 0 0 0 2 2 1 27\n"),
           std::string("cell 4 8 2 55.0 Arial 200 700 ") + integer,
           std::string("cell 4 10 2 1.2 Arial 200 700 ") + decimal})
    EXPECT_TRUE(Has(cells, line)) << line << "in\n" << cells;
}

// With the materials' data sheet switch on, a finished data sheet stands for the type;
// its line breaks become one space in the CSV row; a sheet still to be generated (byte
// 1) or an empty one leaves the material's name.
TEST_F(TableExportTest, AFinishedDataSheetStandsForTheType) {
  ASSERT_GE(MsfDataBaseOpen(10, "TarvoWin32\\Data\\", kCatalogueMaterials, "Anyagok", kIdentMaterials, 1), 0);
  const struct { int element; const char* sheet; uint8_t flag; } sheets[] = {
      {1, "Saru\r\n2,5 mm2\nCu", 0}, {2, "Nem ez", 1}, {3, "", 0}};
  for (const auto& d : sheets) {
    ASSERT_GE(CostDataRead(10, 3, d.element, 3), 0);
    std::snprintf(CatalogueRecords().cost.text, sizeof CatalogueRecords().cost.text, "%s", d.sheet);
    CatalogueRecords().cost.flag = d.flag;
    ASSERT_EQ(CostDataWrite(10, 3, d.element, 3), 0);
  }
  DataBaseUnitClose(10);
  materialsedit::MaterialsList().list.ownDescription[3] = 1;
  const std::string rows = Read("csv", Export(kCsv, ".Csv"), "';' '\"'");
  EXPECT_TRUE(Has(rows, "\n1|M-001|Kábelsaruk|Saru 2,5 mm2Cu|")) << rows;
  EXPECT_TRUE(Has(rows, "\n2|M-002|Kábelsaruk|Saru 4|")) << rows;
  EXPECT_TRUE(Has(rows, "\n3|M-003|Kábelsaruk|Csavar; M6|")) << rows;
}

// Without the blocks the page holds its head, comments, a bar, the list table, a double
// bar, the maker table and a bar: no title, project, grouping or date.
TEST_F(TableExportTest, WithoutItsBlocksThePageKeepsOnlyTheListAndTheMakerTable) {
  materialsedit::MaterialsList().list.htmlSwitch = 0;
  const std::string path = Export(kHtml, ".Html");
  const std::string parsed = Read("html", path);
  EXPECT_TRUE(Has(parsed, "tables 6\n")) << parsed;
  const std::string bytes = FileBytes(path);
  for (const char* absent : {"Anyagkiírás próba", "Szerelésihelyre", "TarvoCAD VOLMARK V10.1", "Mintaprojekt</"})
    EXPECT_FALSE(Has(bytes, cp1250::FromUtf8(absent))) << absent;
  EXPECT_TRUE(Has(bytes, "\r\n<!--            Name: Mintaprojekt,  -->"));
}

// An item's quantity in a column: its field's occurrences, and only its place's when the
// list is grouped by mounting place; another catalogue's occurrences never count.
TEST_F(TableExportTest, AQuantityCountsTheOccurrencesOfItsColumn) {
  materialsedit::SpecificationLists& s = materialsedit::Specification();
  materialsedit::SpecificationColumn column{};
  column.field = 0;
  column.place = 7;
  s.columns = {column};
  ManufacturerReference maker{};
  std::memcpy(maker.Name, "WAGO", 4);
  s.materialUses = {{0, 7, 5, 2, {}, {}}, {0, 8, 5, 3, {}, {}}, {1, 7, 5, 4, {}, {}}, {0, 7, 5, 8, {}, maker},
                    {0, 7, 6, 16, {}, {}}};
  const ManufacturerReference central{};
  materialsedit::MaterialsList().list.CollectionMode = 2;
  EXPECT_DOUBLE_EQ(materialsedit::ItemColumnQuantity(0, materialsedit::kSpecMaterial, 0, 5, central), 2);
  materialsedit::MaterialsList().list.CollectionMode = 1;
  EXPECT_DOUBLE_EQ(materialsedit::ItemColumnQuantity(0, materialsedit::kSpecMaterial, 0, 5, central), 5);
  EXPECT_DOUBLE_EQ(materialsedit::ItemColumnQuantity(0, materialsedit::kSpecMaterial, 0, 5, maker), 8);
  EXPECT_DOUBLE_EQ(materialsedit::ItemColumnQuantity(0, materialsedit::kSpecCabinet, 0, 5, central), 0);
  EXPECT_DOUBLE_EQ(materialsedit::ItemColumnQuantity(1, materialsedit::kSpecMaterial, 0, 5, central), 0);
}

// A row's quantities of all columns at once, on a list of many fields: each column gets
// its own field's (and, grouped by place, its place's) occurrences, a column that
// repeats another's field the same sum, and the row's total is their sum.
TEST_F(TableExportTest, ARowsQuantitiesOfManyColumnsAreEachTheirColumnsOwn) {
  constexpr int kFields = 150;
  materialsedit::SpecificationLists& s = materialsedit::Specification();
  s.columns.clear();
  s.materialUses.clear();
  for (int f = 0; f < kFields; ++f) {
    materialsedit::SpecificationColumn column{};
    column.field = f;
    column.place = 10 + f % 2;
    s.columns.push_back(column);
    for (int place = 10; place <= 11; ++place) s.materialUses.push_back({f, place, 5, double(f + place), {}, {}});
    s.materialUses.push_back({f, 10, 6, 1000, {}, {}});
  }
  s.columns.push_back(s.columns[3]);
  materialsedit::ExportRow row{};
  row.kind = materialsedit::kSpecMaterial;
  row.second = 5;
  for (const int mode : {1, 2}) {
    materialsedit::MaterialsList().list.CollectionMode = mode;
    SCOPED_TRACE(mode);
    const std::vector<double> q = materialsedit::ItemColumnQuantities(row);
    ASSERT_EQ(q.size(), s.columns.size());
    double total = 0;
    for (int f = 0; f < kFields; ++f) {
      const double want = mode == 2 ? f + 10 + f % 2 : 2.0 * f + 21;
      EXPECT_DOUBLE_EQ(q[size_t(f)], want) << f;
      EXPECT_DOUBLE_EQ(materialsedit::ItemColumnQuantity(f, materialsedit::kSpecMaterial, 0, 5, {}), want) << f;
      total += want;
    }
    EXPECT_DOUBLE_EQ(q.back(), q[3]);
    EXPECT_DOUBLE_EQ(materialsedit::ItemRowTotal(row), total + q[3]);
  }
}

TEST_F(TableExportTest, CsvRowsKeepToTheirBuffer) {
  const int32_t errors = ErrorLog().errorCount;
  materialsedit::TableExportRun& run = FreshRun();
  materialsedit::CsvRowClear(run);
  EXPECT_EQ(CsvFieldAdd(run, std::string(4093, 'a').c_str()), 0);
  EXPECT_EQ(materialsedit::CsvCharAppend(run, ';'), 1);
  materialsedit::CsvRowClear(run);
  EXPECT_EQ(CsvFieldAdd(run, std::string(4094, 'a').c_str()), 1);
  EXPECT_EQ(ErrorLog().errorCount - errors, 2) << "one error for each overflow";
  const struct { double value; const char* text; } numbers[] = {{3, "3"}, {2.5, "2.50"}, {0, " "}, {-1, " "},
                                                                {12, "12"}, {0.5, "0.50"}, {1000, "1000"}};
  for (const auto& n : numbers) EXPECT_EQ(materialsedit::ExportNumberText(n.value), n.text) << n.value;
}

// Files may grow to 300 bytes only: the caption row of the CSV file fits, its item rows
// do not; the HTML page fails in its head; the workbook cannot be saved.
TEST_F(TableExportTest, AFileWhoseWritesFailIsNotLeftBehind) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  for (const auto& [format, extension] : {std::pair{kCsv, ".Csv"}, std::pair{kHtml, ".Html"}, std::pair{kExcel, ".Xls"}}) {
    rlimit small = old;
    small.rlim_cur = 300;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string path = Export(format, extension);
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(std::filesystem::exists(path)) << extension;
    EXPECT_TRUE(run_->writeFailed) << extension;
    WorkerKeepRunningSet(1);
  }
  // A folder that does not exist: nothing is made.
  materialsedit::MaterialsList().list.spreadsheetFormat = kExcel;
  materialsedit::WriteMaterialsListByFormat(FreshRun(), "C:\\TarvoWin32\\Nincs\\Anyaglista");
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/Nincs")));
}

// A list written before stays byte for byte when the next one cannot be written, a disk
// full at its first or at a middle write, in every format, with nothing left beside it;
// the designer is told which file could not be written.
TEST_F(TableExportTest, AFailedWriteKeepsTheListWrittenBefore) {
  for (const auto& [format, extension] : {std::pair{kCsv, ".Csv"}, std::pair{kHtml, ".Html"}, std::pair{kExcel, ".Xls"}}) {
    const std::string path = Export(format, extension);
    const std::string before = FileBytes(path);
    ASSERT_GT(before.size(), 100u) << extension;
    ASSERT_FALSE(run_->writeFailed) << extension;
    for (const DWORD bytesBefore : {DWORD{0}, static_cast<DWORD>(before.size() / 2)}) {
      AutomationReset();
      PlatformFileFaultSet((std::string("Anyaglista") + extension).c_str(), ERROR_DISK_FULL, bytesBefore);
      Export(format, extension);
      PlatformFileFaultSet(nullptr, 0, 0);
      WorkerKeepRunningSet(1);
      EXPECT_TRUE(run_->writeFailed) << extension << " " << bytesBefore;
      EXPECT_EQ(FileBytes(path), before) << extension << " " << bytesBefore;
      for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
      if (format == kCsv) {
        const std::string told = std::string("/TarvoWin32/Data/Anyaglista") + extension;
        EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, told.c_str(), 0), 0) << bytesBefore;
        EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Megtelt a lemez.", 0), 0) << bytesBefore;
      }
    }
  }
}

}  // namespace
