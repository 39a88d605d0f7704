// The text and dBASE lists of a list source: the other-material element list against its
// bytes written from the list's layout (header, column titles, item lines at their
// columns, footer), the cable lines at their columns, its pages broken with the group
// texts repeated, the cost list of the same catalogue, the device catalogue's numbering
// check, a walk stopped by the user; the dBASE tables read back field by field, their
// layouts, the cost block with its accessories, and a table that cannot be written.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue_lists.h"
#include "lists/catalogue_walks.h"
#include "jobs/dbf_element_lists.h"
#include "jobs/list_worker.h"
#include "stores/catalogue_records.h"
#include "frame/segment_readers.h"
#include "cp1250.h"
#include "lists/device_catalogue_check.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_output.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "platform_paths.h"
#include "frame/rowlister_frame.h"
#include "segbase.h"
#include "temp_drive.h"
#include "write_faults.h"
#include "lists/text_list_pages.h"
#include "lists/text_list_steps.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

constexpr int kUnit = 10;
constexpr char kFolder[] = "C:\\Munka\\";

std::string C(const char* utf8) { return cp1250::FromUtf8(utf8); }

using Entry = CatalogueEntry;

bool NamedList(int unit, int level, int element, const char* tag, int tagLength, int entrySize,
               const std::vector<Entry>& entries) {
  return CatalogueChildList(unit, level, element, tag, tagLength, entrySize, entries);
}

bool MaterialList(int level, int element, const std::vector<Entry>& entries) {
  return NamedList(kUnit, level, element, "Material_V10.0", 15, 47, entries);
}

bool Element(int level, int element, const std::string& name, int segments, int unit = kUnit) {
  return DataBaseSetSegmens(unit, level, element, segments) == 0 &&
         DataBaseNameWrite(unit, level, element, name.c_str()) == 0;
}

constexpr int kCableUnit = 8;

template <typename T>
void Put(std::string& record, size_t offset, T value) {
  std::memcpy(record.data() + offset, &value, sizeof value);
}

// A cable type (element 3) with two constructions (5 and 7), each with its cable record:
// material numbers, cores, diameter, the end termination and breakout databases.
bool CableCatalogueWrite() {
  const int16_t levels[5] = {8, 128, 8192, 0, 0};
  const std::string path = std::string(kFolder) + "Kabelek.Msf";
  bool done = DataBaseUnitNewOpen(kCableUnit, path.c_str(), levels) == 0 &&
              DataBaseSetSegmens(kCableUnit, 0, 1, 1) == 0 &&
              DataBaseNameWrite(kCableUnit, 0, 1, "KabelDataBase for TarvoCAD VOLMARK V9.3") == 0;
  done = done && NamedList(kCableUnit, 0, 1, "CableType_V10.0", 16, 31, {{3, "NYY-J"}});
  done = done && Element(1, 3, "NYY-J", 1, kCableUnit) &&
         NamedList(kCableUnit, 1, 3, "CableConstruct_V10.0", 21, 31, {{5, "3x2,5"}, {7, "4x2,5"}});
  const struct {
    int16_t element;
    const char* name;
    int16_t cores;
    double diameter;
    int32_t end;
  } constructions[] = {{5, "3x2,5", 3, 10.5, 12}, {7, "4x2,5", 4, 11.25, 0}};
  for (const auto& c : constructions) {
    std::string record(4216, '\0');
    std::memcpy(record.data(), "V10.0", 5);
    std::memcpy(record.data() + 6, c.element == 5 ? "KAB-NYY-3X2.5" : "KAB-NYY-4X2.5", 13);
    std::memcpy(record.data() + 21, "VZ-25", 5);
    std::memcpy(record.data() + 36, "KF-25", 5);
    Put(record, 51, c.cores);
    Put(record, 62, c.diameter);
    Put(record, 110, c.end);
    Put(record, 114, int32_t{0});
    std::memcpy(record.data() + 118, cp1250::FromUtf8("Végelzárók").data(), 10);
    std::memcpy(record.data() + 151, cp1250::FromUtf8("Kifejtések").data(), 10);
    done = done && Element(2, c.element, c.name, 1, kCableUnit) &&
           DataBaseSegmensWrite(kCableUnit, 2, c.element, 1, record.data(), static_cast<int>(record.size())) == 0;
  }
  DataBaseUnitClose(kCableUnit);
  return done;
}

// One main group with a group of three materials (and an entry of element 0 between
// them) and a group without materials.
bool MaterialCatalogueWrite() {
  const int16_t levels[5] = {8, 64, 256, 4096, 0};
  const std::string path = std::string(kFolder) + "Anyagok.Msf";
  bool done = DataBaseUnitNewOpen(kUnit, path.c_str(), levels) == 0 && DataBaseSetSegmens(kUnit, 0, 1, 1) == 0 &&
              DataBaseNameWrite(kUnit, 0, 1, "MaterialDataBase for TarvoCAD VOLMARK V9.3") == 0;
  done = done && MaterialList(0, 1, {{1, cp1250::FromUtf8("Kötőelemek")}});
  done = done && Element(1, 1, cp1250::FromUtf8("Kötőelemek"), 1) &&
         MaterialList(1, 1, {{1, "Csavarok"}, {2, cp1250::FromUtf8("Anyák")}});
  done = done && Element(2, 1, "Csavarok", 1) &&
         MaterialList(2, 1, {{1, "M6 csavar"}, {2, "M8 csavar"}, {0, "hibás"}, {3, "M10 csavar"}});
  done = done && Element(2, 2, cp1250::FromUtf8("Anyák"), 1) && MaterialList(2, 2, {});
  const char* numbers[] = {"M6-001         ", "M8-002         ", "M10-003        "};
  const char* names[] = {"M6 csavar", "M8 csavar", "M10 csavar"};
  for (int i = 0; i < 3; ++i)
    done = done && Element(3, i + 1, names[i], 1) && DataBaseSegmensWrite(kUnit, 3, i + 1, 1, numbers[i], 15) == 0;
  DataBaseUnitClose(kUnit);
  return done;
}

constexpr int kDeviceUnit = 30;

bool DeviceList(int level, int element, const char* tag, int entrySize, const std::vector<CatalogueEntry>& entries) {
  return CatalogueChildList(kDeviceUnit, level, element, tag, static_cast<int>(std::strlen(tag)) + 1, entrySize, entries);
}

// Main groups 2 and 3 both hold group 12 (subgroup 5, type 7 "Ismeretlen"); main group 3
// also holds group 13 (subgroup 6, type 8 "Ismeretlen").
bool DeviceCatalogueWrite(const std::string& path) {
  const int16_t levels[5] = {129, 512, 2048, 8192, 16000};
  const std::string unknown = cp1250::FromUtf8("Ismeretlen");
  bool done = DataBaseUnitNewOpen(kDeviceUnit, path.c_str(), levels) == 0 && DataBaseSetSegmens(kDeviceUnit, 0, 1, 1) == 0 &&
              DataBaseNameWrite(kDeviceUnit, 0, 1, "AparatDataBase for TarvoCAD VOLMARK V9.3") == 0;
  done = done && DeviceList(0, 1, "NameList_V10.0", 39, {{2, cp1250::FromUtf8("Főcsoport A")}, {3, cp1250::FromUtf8("Főcsoport B")}});
  done = done && DeviceList(0, 2, "NameList_V10.0", 39, {{12, "Csoport X"}});
  done = done && DeviceList(0, 3, "NameList_V10.0", 39, {{12, "Csoport X"}, {13, "Csoport Y"}});
  done = done && DeviceList(1, 12, "NameList_V10.0", 39, {{5, "Alcsoport 5"}}) &&
         DeviceList(1, 13, "NameList_V10.0", 39, {{6, "Alcsoport 6"}});
  done = done && DeviceList(2, 5, "TypeList_V10.0", 43, {{7, unknown}}) && DeviceList(2, 6, "TypeList_V10.0", 43, {{8, unknown}});
  done = done && DeviceList(3, 7, "NominalList_V10.0", 69, {}) && DeviceList(3, 8, "NominalList_V10.0", 69, {});
  DataBaseUnitClose(kDeviceUnit);
  return done;
}

std::string Bytes(const std::string& linux) {
  std::ifstream in(linux, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A line built as the layout gives it: texts at their columns, blanks between.
class Line {
 public:
  Line& At(size_t column, const std::string& text) {
    if (text_.size() < column) text_.resize(column, ' ');
    text_.replace(column, std::min(text.size(), text_.size() - column), text);
    if (text_.size() < column + text.size()) text_ += text.substr(text_.size() - column);
    return *this;
  }
  operator std::string() const { return text_; }

 private:
  std::string text_;
};

std::string Centred(const std::string& text, int width) {
  const int blanks = width / 2 - static_cast<int>(text.size()) / 2;
  return std::string(blanks > 0 ? blanks : 0, ' ') + text;
}

std::string Dated(const SYSTEMTIME& t) {
  char text[40];
  std::snprintf(text, sizeof text, " (%04d.%02d.%02d. %02d:%02d)", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
  return text;
}

// The creation and change columns of an element: an element never changed since its
// creation minute shows a dash.
std::pair<std::string, std::string> Dates(int level, int element) {
  SYSTEMTIME made{}, changed{};
  EXPECT_EQ(DataBaseGetElemTime(99, level, element, &made, &changed), 0);
  const bool same = changed.wYear == 0 || (made.wYear == changed.wYear && made.wMonth == changed.wMonth &&
                                           made.wDay == changed.wDay && made.wHour == changed.wHour &&
                                           made.wMinute == changed.wMinute);
  return {Dated(made), same ? std::string("         -") : Dated(changed)};
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (size_t i = 0; i < lines.size(); ++i) all += (i ? "\r\n" : "") + lines[i];
  return all;
}

class TextListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = ListDriveStart(drive_);
    ASSERT_NE(resources_, nullptr);
    ASSERT_TRUE(MaterialCatalogueWrite());
    ASSERT_TRUE(CableCatalogueWrite());
    ListSettings() = ListSettingsDefaults();
    RowlisterModule().source.sourceKind = kSourceWorkplace;
    ListUnit().dataFolder = kFolder;
    WorkerKeepRunningSet(1);
    LoadListHeaderTexts();
    materialsedit::ListTextsLoad();
  }
  void TearDown() override {
    DataBaseStop();
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    AutomationReset();
  }
  std::string ListFile(const char* name) const { return Bytes(drive_.Linux(std::string("Munka/List/") + name)); }
  // The catalogue's dates, read while the test looks at the list.
  std::pair<std::string, std::string> CatalogueDates(int level, int element, const char* file = "Anyagok.Msf") {
    EXPECT_GE(DataBaseUnitOpen(99, (std::string(kFolder) + file).c_str(), 0), 0);
    auto dates = Dates(level, element);
    DataBaseUnitClose(99);
    return dates;
  }
  std::vector<std::string> Header(int width) {
    const std::string titles1 = std::string(139, ' ') +
                                C("  _______________ Anyag _________________ _____________ Anyag név _______________");
    const std::string titles2 =
        std::string(C("                   Csoport                                   Anyag                                   Anyag név              Anyagszám      ")) +
        C("  Létrehozási dátum   Módosítási dátum    Létrehozási dátum   Módosítási dátum ");
    return {"", Centred(C("Egyébanyag lista"), width), "", C("Adatbázis: C:\\Munka\\Anyagok.Msf"),
            std::string(width, '_'), "", titles1, titles2, std::string(width, '_')};
  }
  std::vector<std::string> Footer(int width, int page) {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    static const char* const kMonths[] = {"január...", "február...", "március...", "április...", "május...",
                                          "június...", "július...", "augusztus...", "szeptember...",
                                          "október...", "november...", "december..."};
    char date[96];
    std::snprintf(date, sizeof date, "%s %i. %s %i.", cp1250::FromUtf8("Készült:........").c_str(), now.wYear,
                  cp1250::FromUtf8(kMonths[now.wMonth - 1]).c_str(), now.wDay);
    const std::string number = "-" + std::to_string(page) + ".-";
    return {std::string(width, '_'), date, Centred(number, width), "TarvoCAD VOLMARK V10.1"};
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
};

TEST_F(TextListsTest, TheMaterialElementListIsItsLayoutByteForByte) {
  ListSettings().linesPerPage[6] = kTextListEndless;
  WriteMaterialElementList();
  constexpr int kWidth = 220;
  ASSERT_EQ(TextListWidthOf(kTextListMaterials), kWidth);
  const auto group1 = CatalogueDates(2, 1), group2 = CatalogueDates(2, 2);
  std::pair<std::string, std::string> items[3];
  for (int i = 0; i < 3; ++i) items[i] = CatalogueDates(3, i + 1);
  std::vector<std::string> expected = Header(kWidth);
  const char* names[] = {"M6 csavar", "M8 csavar", "M10 csavar"};
  const char* numbers[] = {"M6-001         ", "M8-002         ", "M10-003        "};
  for (int i = 0; i < 3; ++i) {
    Line line;
    if (i == 0)
      line.At(1, C("Kötőelemek")).At(42, "Csavarok").At(139, group1.first).At(159, group1.second);
    line.At(83, names[i]).At(124, numbers[i]).At(179, items[i].first).At(199, items[i].second);
    if (i == 0) line.At(219, " [    1]");
    line.At(227, "-[    " + std::to_string(i + 1) + "]");
    expected.push_back(line);
  }
  // The group without materials: its own line.
  expected.push_back(Line().At(42, C("Anyák")).At(139, group2.first).At(159, group2.second).At(219, " [    2]"));
  for (const std::string& f : Footer(kWidth, 1)) expected.push_back(f);
  EXPECT_EQ(ListFile("EgyebElem.Txt"), Joined(expected));
}

TEST_F(TextListsTest, TheCableElementLinesHoldTheCableRecordAtItsColumns) {
  ListSettings().linesPerPage[2] = kTextListEndless;
  WriteCableElementList();
  const std::string file = ListFile("KabelElem.Txt");
  const auto type = CatalogueDates(1, 3, "Kabelek.Msf");
  const auto first = CatalogueDates(2, 5, "Kabelek.Msf"), second = CatalogueDates(2, 7, "Kabelek.Msf");
  const std::string line1 = Line()
                                .At(1, "NYY-J").At(26, "3x2,5").At(51, "3").At(54, "  10.5").At(61, "KAB-NYY-3X2.5")
                                .At(76, C("Végelzárók")).At(100, "VZ-25").At(115, C("Kifejtések")).At(139, "KF-25")
                                .At(154, type.first).At(174, type.second).At(194, first.first).At(214, first.second)
                                .At(234, " [    3]").At(242, "-[    5]").At(250, " (12)");
  const std::string line2 = Line()
                                .At(26, "4x2,5").At(51, "4").At(54, "  11.2").At(61, "KAB-NYY-4X2.5")
                                .At(76, C("Végelzárók")).At(100, "VZ-25").At(115, C("Kifejtések")).At(139, "KF-25")
                                .At(194, second.first).At(214, second.second).At(242, "-[    7]");
  // The header's nine lines, then the two constructions, then the footer.
  const std::string body = "\r\n" + line1 + "\r\n" + line2 + "\r\n" + std::string(234, '_');
  EXPECT_NE(file.find(body), std::string::npos) << file;
  EXPECT_EQ(file.substr(0, 2 + 117 - 5 + 11), "\r\n" + std::string(112, ' ') + C("Kábel lista"));
}

// A group element under two main groups is reported from both sides with both names
// under one heading; a type "Ismeretlen" under two subgroups is not reported.
TEST_F(TextListsTest, TheDeviceCheckReportsAGroupUnderTwoMainGroupsFromBothSides) {
  ASSERT_TRUE(DeviceCatalogueWrite("C:\\Munka\\Keszulek.Msf"));
  DevicePathTableBuild();
  ASSERT_EQ(DevicePathTable().size(), 3u) << "one path for each type without nominal data";
  EXPECT_EQ(DevicePathTable()[2].level[1].element, 13);
  EXPECT_EQ(DevicePathTable()[2].nominal, -1);

  HANDLE file = CreateFileA("C:\\Munka\\List\\KeszulekElem.Txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  TextList().file = file;
  TextListStart(kTextListDevices);
  TextList().pageLength = kTextListEndless;
  DeviceCatalogueCheck();
  TextList().file = INVALID_HANDLE_VALUE;
  CloseHandle(file);
  EXPECT_TRUE(DevicePathTable().empty()) << "the table is freed at the end";

  std::ifstream in(drive_.Linux("Munka/List/KeszulekElem.Txt"), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  const std::string heading = cp1250::FromUtf8("Csoportok azonos elemszámmal különböző főcsoportokban:");
  const std::string conflict = cp1250::FromUtf8("  A(z) 'Csoport X' csoport elemszáma [12] több főcsoportban is szerepel:");
  const std::string a = cp1250::FromUtf8("        főcsoport: Főcsoport A");
  const std::string b = cp1250::FromUtf8("        főcsoport: Főcsoport B");
  const std::string expected = "\r\n" + heading + "\r\n" + conflict + "\r\n" + a + "\r\n" + b + "\r\n" + conflict +
                               "\r\n" + b + "\r\n" + a;
  // The heading of the first page stands before the check's lines.
  ASSERT_GE(text.size(), expected.size());
  EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
  EXPECT_EQ(text.find(cp1250::FromUtf8("Azonos típusnevek")), std::string::npos);
  EXPECT_EQ(text.find(cp1250::FromUtf8("Típusok azonos")), std::string::npos);

}

TEST_F(TextListsTest, APageBreakRepeatsTheGroupTextsAfterTheFooterAndAFormFeed) {
  // 14 lines a page: the nine header lines and two items before the footer.
  ListSettings().linesPerPage[6] = 14;
  ListSettings().formFeed[6] = 1;
  WriteMaterialElementList();
  const std::string file = ListFile("EgyebElem.Txt");
  ASSERT_FALSE(file.empty());
  EXPECT_NE(file.substr(0, 2), "\f\r") << "the first page has no form feed";
  std::vector<std::string> pages;
  for (size_t start = 0, at; ; start = at + 1) {
    at = file.find('\f', start);
    pages.push_back(file.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
  }
  ASSERT_EQ(pages.size(), 2u);
  for (size_t p = 0; p < pages.size(); ++p) {
    std::vector<std::string> lines;
    for (size_t start = 0, at; ; start = at + 2) {
      at = pages[p].find("\r\n", start);
      lines.push_back(pages[p].substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
    }
    // The first page: its page length less three, then the footer's four lines (the
    // file begins with the line break of the header's empty first line). The second:
    // the form feed, the header, the last material and the empty group, the footer.
    EXPECT_EQ(lines.size(), p == 0 ? 1u + 14 : 1u + 9 + 2 + 4) << "page " << p + 1;
    EXPECT_EQ(lines.back(), "TarvoCAD VOLMARK V10.1");
    EXPECT_EQ(lines[lines.size() - 2], Centred("-" + std::to_string(p + 1) + ".-", 220));
    if (p == 1) {
      // The first line of the new page names the main group and the group again.
      const std::string& first = lines[10];
      EXPECT_EQ(first.substr(1, 10), C("Kötőelemek"));
      EXPECT_EQ(first.substr(42, 8), "Csavarok");
      EXPECT_EQ(first.substr(83, 10), "M10 csavar");
    }
  }
}

TEST_F(TextListsTest, TheCostListNamesTheCatalogueAndListsEveryMaterialOnce) {
  ListSettings().linesPerPage[7] = kTextListEndless;
  WriteMaterialCostList();
  const std::string file = ListFile("EgyebKoltseg.Txt");
  EXPECT_NE(file.find(C("Egyéb anyag költségadatok adatbázis lista")), std::string::npos);
  EXPECT_NE(file.find("C:\\Munka\\Anyagok.Msf"), std::string::npos);
  // Each item: a blank line, then its material number behind the output's margin.
  for (const char* number : {"M6-001", "M8-002", "M10-003"})
    EXPECT_NE(file.find(std::string("\r\n\r\n     ") + number), std::string::npos) << number;
  EXPECT_EQ(file.find(C("hibás")), std::string::npos);
  EXPECT_NE(file.find("TarvoCAD VOLMARK V10.1"), std::string::npos);
}

// An element list and a cost list (written through the list output) that cannot be
// written keep the old list and name it in a box.
TEST_F(TextListsTest, AListThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  const struct {
    void (*write)();
    const char* name;
  } lists[] = {{WriteMaterialElementList, "EgyebElem.Txt"}, {WriteMaterialCostList, "EgyebKoltseg.Txt"}};
  std::filesystem::create_directories(drive_.Linux("Munka/List"));
  for (const auto& list : lists)
    ExpectWriteFaultsKeepTheOldFile(drive_.Linux(std::string("Munka/List/") + list.name), list.name, 400, [&] {
      WorkerKeepRunningSet(1);
      list.write();
    });
}

TEST_F(TextListsTest, AStoppedWalkCountsNothingFurtherAndAnEmptyListLeavesAnEmptyFile) {
  MaterialCatalogueWalk(nullptr);
  EXPECT_EQ(CatalogueWalk().itemCount, 4) << "three materials and the empty group";
  WorkerKeepRunningSet(0);
  WriteMaterialElementList();
  MaterialCatalogueWalk(nullptr);
  EXPECT_EQ(CatalogueWalk().itemCount, 0);
  EXPECT_EQ(ListFile("EgyebElem.Txt"), "");
}

// A dBASE table read back as a reader of the format reads it: the header's counts, the
// descriptors up to the 0x0D, the records of their length, the end byte.
struct DbfTable {
  uint8_t version = 0, year = 0, month = 0, day = 0;
  uint32_t records = 0;
  int headerLength = 0, recordLength = 0;
  std::vector<std::pair<std::string, int>> fields;
  std::vector<std::map<std::string, std::string>> rows;
  std::string tail;
};

DbfTable DbfRead(const std::string& bytes) {
  DbfTable t;
  if (bytes.size() < 32) return t;
  auto u16 = [&](size_t at) { return static_cast<int>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); };
  t.version = static_cast<uint8_t>(bytes[0]);
  t.year = static_cast<uint8_t>(bytes[1]);
  t.month = static_cast<uint8_t>(bytes[2]);
  t.day = static_cast<uint8_t>(bytes[3]);
  std::memcpy(&t.records, bytes.data() + 4, 4);
  t.headerLength = u16(8);
  t.recordLength = u16(10);
  size_t at = 32;
  for (; at + 32 <= bytes.size() && bytes[at] != 0x0D; at += 32) {
    EXPECT_EQ(bytes[at + 11], 'C');
    t.fields.push_back({std::string(bytes.data() + at, strnlen(bytes.data() + at, 11)), static_cast<uint8_t>(bytes[at + 16])});
  }
  EXPECT_EQ(static_cast<int>(at) + 1, t.headerLength);
  for (size_t r = 0; r < t.records; ++r) {
    size_t p = static_cast<size_t>(t.headerLength) + r * static_cast<size_t>(t.recordLength);
    if (p + static_cast<size_t>(t.recordLength) > bytes.size()) break;
    EXPECT_EQ(bytes[p], ' ');
    std::map<std::string, std::string> row;
    ++p;
    for (const auto& [name, length] : t.fields) {
      row[name] = bytes.substr(p, static_cast<size_t>(length));
      p += static_cast<size_t>(length);
    }
    t.rows.push_back(row);
  }
  t.tail = bytes.substr(std::min(bytes.size(), static_cast<size_t>(t.headerLength) + t.records * static_cast<size_t>(t.recordLength)));
  return t;
}

std::string Padded(const std::string& text, int length) {
  std::string out = text.substr(0, static_cast<size_t>(length));
  out.resize(static_cast<size_t>(length), ' ');
  return out;
}

std::string DbfDate(const std::string& dated) {
  // The text lists' " (date)" form without its blank and brackets.
  return dated.substr(2, dated.size() - 3);
}

TEST(DbfElementListLayout, EachFileHasTheFieldsLengthsAndOffsetsOfItsTable) {
  const struct {
    DbfElementFile file;
    size_t fields;
    int header, record;
    const char* field;
    int offset;  // of `field` in the record, the deletion byte at 0
  } files[] = {
      {DbfElementFile::kOtherMaterials, 15, 513, 285, "FRISSITES", 283},
      {DbfElementFile::kCables, 77, 2497, 1361, "DARAB_1", 245},
      {DbfElementFile::kDevices, 90, 2913, 1612, "ANYAGSZAM", 415},
      {DbfElementFile::kTerminals, 84, 2721, 1432, "ELEM12", 316 + 11 * 93 + 88},
      {DbfElementFile::kCabinets, 74, 2401, 1301, "GYARTO10", 185 + 9 * 93 + 8},
  };
  for (const auto& f : files) {
    const std::vector<docoutput::DbaseField>& fields = DbfElementFields(f.file);
    EXPECT_EQ(fields.size(), f.fields) << f.field;
    EXPECT_EQ(docoutput::DbaseHeaderLength(fields), f.header) << f.field;
    EXPECT_EQ(docoutput::DbaseRecordLength(fields), f.record) << f.field;
    int offset = 1;
    for (const docoutput::DbaseField& d : fields) {
      if (std::string(d.name) == f.field) break;
      offset += d.length;
    }
    EXPECT_EQ(offset, f.offset) << f.field;
  }
}

TEST_F(TextListsTest, TheMaterialTableRepeatsItsGroupsOnEveryRecordWithTheCostDefaults) {
  WriteDbfList(kListMaterialDbf);
  const DbfTable t = DbfRead(ListFile("EgyebElem.Dbf"));
  SYSTEMTIME now{};
  GetSystemTime(&now);
  EXPECT_EQ(t.version, 3);
  EXPECT_EQ(t.year, now.wYear - 1900);
  EXPECT_EQ(t.month, now.wMonth);
  EXPECT_EQ(t.day, now.wDay);
  EXPECT_EQ(t.headerLength, 513);
  EXPECT_EQ(t.recordLength, 285);
  ASSERT_EQ(t.records, 4u) << "three materials and the group without materials";
  ASSERT_EQ(t.rows.size(), 4u);
  EXPECT_EQ(t.tail, "\x19");
  const auto group1 = CatalogueDates(2, 1), group2 = CatalogueDates(2, 2);
  const char* names[] = {"M6 csavar", "M8 csavar", "M10 csavar"};
  const char* numbers[] = {"M6-001", "M8-002", "M10-003"};
  for (int i = 0; i < 4; ++i) {
    const auto& row = t.rows[static_cast<size_t>(i)];
    EXPECT_EQ(row.at("FOCSOPORT"), Padded(C("Kötőelemek"), 41)) << i;
    const bool empty = i == 3;
    EXPECT_EQ(row.at("CSOPORT"), Padded(empty ? C("Anyák") : "Csavarok", 41)) << i;
    EXPECT_EQ(row.at("CSOPELEM"), Padded(empty ? "2" : "1", 6));
    const auto& g = empty ? group2 : group1;
    EXPECT_EQ(row.at("CSOPUJIDO"), Padded(DbfDate(g.first), 17));
    EXPECT_EQ(row.at("CSOPMODIDO"), Padded(g.second == "         -" ? "-" : DbfDate(g.second), 17));
    if (empty) {
      for (const char* blank : {"ANYAG", "ANYAGELEM", "ANYAGSZAM", "ANYAGAR", "FRISSITES"})
        EXPECT_EQ(row.at(blank), std::string(row.at(blank).size(), ' ')) << blank;
      continue;
    }
    EXPECT_EQ(row.at("ANYAG"), Padded(names[i], 41));
    EXPECT_EQ(row.at("ANYAGELEM"), Padded(std::to_string(i + 1), 6));
    EXPECT_EQ(row.at("ANYAGSZAM"), Padded(numbers[i], 15));
    // No cost record: the reader's defaults.
    EXPECT_EQ(row.at("ANYAGAR"), Padded("0", 10));
    EXPECT_EQ(row.at("VIZAZAVE"), "      0.00");
    EXPECT_EQ(row.at("DIMENZIO"), Padded("db....", 11));
    EXPECT_EQ(row.at("GYARTO"), std::string(33, ' '));
    EXPECT_EQ(row.at("FRISSITES"), "B ");
  }
}

TEST_F(TextListsTest, TheCableTableCarriesTheCostRecordAndItsAccessoriesUpToTheFirstWithoutQuantity) {
  // Construction 5 gets a cost record: a price, a mounting time, update code 2 and four
  // accessories, the fourth's manufacturer longer than its field.
  ASSERT_GE(DataBaseUnitOpen(kCableUnit, (std::string(kFolder) + "Kabelek.Msf").c_str(), 1), 0);
  ASSERT_EQ(SegmentsAtLeast(kCableUnit, 2, 5, 3), 0);
  CostDataRecord& cost = CatalogueRecords().cost;
  CostDataDefaults(cost);
  cost.values[0] = 1234.9;
  cost.values[1] = 1.5;
  std::memcpy(cost.unit, "m", 2);
  std::memcpy(cost.text33, "Prysmian\tKft", 13);
  cost.flag = 2;
  for (int i = 0; i < 4; ++i) {
    cost.rowValue[i] = i + 0.5;
    std::snprintf(cost.rowCode[i], sizeof cost.rowCode[i], "CIKK-%i", i + 1);
    std::snprintf(cost.rowText[i], sizeof cost.rowText[i], "%s %i", C("Tartozék").c_str(), i + 1);
    cost.rowNumber[i] = 40 + i;
    std::snprintf(cost.rowSource[i], sizeof cost.rowSource[i], "%s",
                  C(i == 3 ? "Egy nagyon hosszú gyártónév kft." : "Gyártó").c_str());
  }
  cost.rowValue[4] = 0;
  cost.rowValue[5] = 3;  // after the first without quantity: not listed
  ASSERT_EQ(CostDataWrite(kCableUnit, 2, 5, 3), 0);
  DataBaseUnitClose(kCableUnit);

  WriteDbfList(kListCableDbf);
  const DbfTable t = DbfRead(ListFile("KabelElem.Dbf"));
  ASSERT_EQ(t.recordLength, 1361);
  ASSERT_EQ(t.rows.size(), 2u);
  const auto& first = t.rows[0];
  EXPECT_EQ(first.at("TIPUS"), Padded("NYY-J", 25));
  EXPECT_EQ(first.at("TIPUSELEM"), Padded("3", 6));
  EXPECT_EQ(first.at("SZERKEZET"), Padded("3x2,5", 25));
  EXPECT_EQ(first.at("ERSZAM"), "3  ");
  EXPECT_EQ(first.at("ANYAGSZAM"), Padded("KAB-NYY-3X2.5", 15));
  EXPECT_EQ(first.at("VEGELZARO"), Padded("VZ-25", 15));
  EXPECT_EQ(first.at("KIFEJTES"), Padded("KF-25", 15));
  EXPECT_EQ(first.at("ANYAGAR"), Padded("1234", 10));
  EXPECT_EQ(first.at("VIZAZAVE"), "      1.50");
  EXPECT_EQ(first.at("DIMENZIO"), Padded("m", 11));
  EXPECT_EQ(first.at("GYARTO"), Padded("Prysmian Kft", 33)) << "a tab is stored as a blank";
  EXPECT_EQ(first.at("FRISSITES"), "E ");
  for (int g = 1; g <= 12; ++g) {
    const std::string n = (g < 10 ? "_" : "") + std::to_string(g);
    if (g > 4) {
      EXPECT_EQ(first.at("DARAB" + n), std::string(8, ' ')) << g;
      EXPECT_EQ(first.at("ELEM" + n), std::string(5, ' ')) << g;
      continue;
    }
    char quantity[16];
    std::snprintf(quantity, sizeof quantity, "%7.2f", g - 0.5);
    EXPECT_EQ(first.at("DARAB" + n), Padded(quantity, 8));
    EXPECT_EQ(first.at("GYARTO" + n), Padded(C(g == 4 ? "Egy nagyon hosszú gyártó" : "Gyártó"), 24));
    EXPECT_EQ(first.at("CIKKSZAM" + n), Padded("CIKK-" + std::to_string(g), 15));
    EXPECT_EQ(first.at("ANYAG" + n), Padded(C("Tartozék ") + std::to_string(g), 41));
    EXPECT_EQ(first.at("ELEM" + n), Padded(std::to_string(39 + g), 5));
  }
  // Every record repeats the level above it; the second construction has no cost record.
  EXPECT_EQ(t.rows[1].at("TIPUS"), Padded("NYY-J", 25));
  EXPECT_EQ(t.rows[1].at("SZERKEZET"), Padded("4x2,5", 25));
  EXPECT_EQ(t.rows[1].at("FRISSITES"), "B ");
}

TEST_F(TextListsTest, AStoppedOrEmptyDbaseListIsAWholeTableOfNoRecords) {
  WorkerKeepRunningSet(0);
  WriteDbfList(kListMaterialDbf);
  const std::string bytes = ListFile("EgyebElem.Dbf");
  const DbfTable t = DbfRead(bytes);
  EXPECT_EQ(t.records, 0u);
  EXPECT_EQ(bytes.size(), 513u + 1);
  EXPECT_EQ(bytes.back(), '\x19');
  // No catalogue of the cabinets in the source: the table has its header only.
  WorkerKeepRunningSet(1);
  WriteDbfList(kListCabinetDbf);
  EXPECT_EQ(ListFile("SzekrenyElem.Dbf").size(), 2401u + 1);
}

TEST_F(TextListsTest, ADbaseListThatCannotBeWrittenKeepsTheOldFileAndIsTold) {
  ExpectWriteFaultsKeepTheOldFile(drive_.Linux("Munka/List/EgyebElem.Dbf"), "EgyebElem.Dbf", 700, [&] {
    WorkerKeepRunningSet(1);
    WriteDbfList(kListMaterialDbf);
  });
}

}  // namespace
