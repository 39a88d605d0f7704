// The terminal lists of a manufacturer's terminal database: a small qualified catalogue
// written here (its header, a terminal type with its technical data and three
// replacements, an accessory assigned to four terminals and one whose record counts 600,
// function lists of both entry
// layouts, one stored with the wrong layout) and the terminal element list made from it
// as the list run makes it, counting pass first: the three manufacturer sections under
// their titles, the lines at their columns. The same catalogue as a workplace database
// has no manufacturer sections; the maker's catalogue of the installation lists each of
// its accessories once, in the element list and in the cost list after its terminals.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue_lists.h"
#include "lists/catalogue_walks.h"
#include "cp1250.h"
#include "datasources/manufacturer_choice.h"
#include "jobs/dbf_element_lists.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "materialsedit/pages/list_output.h"
#include "base/list_settings.h"
#include "pages/list_unit.h"
#include "jobs/list_worker.h"
#include "maker_terminal_catalogue.h"
#include "lists/maker_terminal_lists.h"
#include "platform_paths.h"
#include "frame/rowlister_frame.h"
#include "segbase.h"
#include "temp_drive.h"
#include "lists/text_list_pages.h"
#include "lists/text_list_steps.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

// The record sizes of the terminal catalogue: type data, terminal data, accessory
// nominal data, an assigned terminal.
constexpr size_t kTypeDataSize = 316, kTerminalDataSize = 427, kNominalDataSize = 415, kAssignedTerminalSize = 22;
constexpr int kUnit = 40;
constexpr char kFolder[] = "C:\\Munka\\";

std::string C(const char* utf8) { return cp1250::FromUtf8(utf8); }

template <typename T>
void Put(std::string& record, size_t offset, T value) {
  std::memcpy(record.data() + offset, &value, sizeof value);
}
void PutText(std::string& record, size_t offset, const std::string& text) {
  std::memcpy(record.data() + offset, text.data(), text.size());
}

bool Segment(int level, int element, int segment, const std::string& bytes) {
  return DataBaseSegmensWrite(kUnit, level, element, segment, bytes.data(), static_cast<int>(bytes.size())) == 0;
}

bool Element(int level, int element, const std::string& name, int segments) {
  return DataBaseSetSegmens(kUnit, level, element, segments) == 0 &&
         DataBaseNameWrite(kUnit, level, element, name.c_str()) == 0;
}
// A child list into segment 1 of an element whose segments are set, its count beside.
bool ChildList(int level, int element, const char* tag, int tagLength, const std::vector<CatalogueEntry>& entries) {
  std::string bytes(static_cast<size_t>(tagLength), '\0');
  std::memcpy(bytes.data(), tag, std::strlen(tag));
  for (const CatalogueEntry& e : entries) {
    std::string row(23, '\0');
    std::memcpy(row.data(), &e.element, 2);
    std::memcpy(row.data() + 2, e.name.data(), e.name.size());
    bytes += row;
  }
  const int16_t count = static_cast<int16_t>(entries.size());
  return DataBaseJellemzoWrite(kUnit, level, element, &count, 1) == 0 && Segment(level, element, 1, bytes);
}
bool Plain(int level, int element, const std::vector<CatalogueEntry>& entries) {
  return ChildList(level, element, "", 0, entries);
}
bool Codes(int level, int element, const std::vector<CatalogueEntry>& entries) {
  return ChildList(level, element, "Terminal_KOD_V9.10", 19, entries);
}

std::string Ref(int16_t group, const char* groupName, int16_t type, const char* typeName, int16_t item,
                const char* itemName) {
  std::string r(69, '\0');
  PutText(r, 0, C(groupName));
  Put(r, 21, group);
  PutText(r, 23, C(typeName));
  Put(r, 44, type);
  PutText(r, 46, C(itemName));
  Put(r, 67, item);
  return r;
}

std::string FunctionList(int16_t layout, const std::vector<std::string>& entries) {
  std::string head(10, '\0');
  Put(head, 0, layout);
  Put(head, 2, static_cast<int16_t>(entries.size()));
  PutText(head, 4, "V9.10");
  for (const std::string& e : entries) head += e;
  return head;
}

// An end plate (properties layout) assigned to `item`.
std::string PlateEntry(int16_t group, int16_t type, const char* typeName, int16_t accessory, const char* item,
                       int16_t number, bool obsolete, double size) {
  std::string e(636, '\0');
  PutText(e, 0, Ref(group, group == 5 ? "Véglapok" : "Elválasztók", type, typeName, accessory, "AP 1"));
  PutText(e, 69, item);
  Put(e, 90, number);
  PutText(e, 92, C("bézs"));
  PutText(e, 116, "PA 66");
  Put(e, 164, size);
  e[197] = obsolete ? 1 : 0;
  return e;
}

// A jumper (parts layout) with its sleeve and screw parts.
std::string JumperEntry(const char* item, int16_t number, int16_t sleeveGroup) {
  std::string e(544, '\0');
  PutText(e, 0, Ref(8, "Hidak", 9, "ZQV", 10, "ZQV 2"));
  PutText(e, 69, Ref(sleeveGroup, sleeveGroup == 11 ? "Hüvelyek" : "Hüvelyek B", 12, "H 1", 13, "H 1,5"));
  PutText(e, 138, Ref(14, "Csavarok", 15, "M3", 16, "M3x8"));
  PutText(e, 207, item);
  Put(e, 228, number);
  return e;
}

// The small qualified terminal catalogue.
bool CatalogueWrite(const std::string& path) {
  const int16_t levels[5] = {16, 64, 256, 1024, 0};
  bool done = DataBaseUnitNewOpen(kUnit, path.c_str(), levels) == 0 && Element(0, 1, "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 4);
  std::string header(18, '\0');
  PutText(header, 0, "Manufacturer 1.00");
  done = done && Segment(0, 1, 3, header) && Segment(0, 1, 4, std::string("\x01\0\0\0", 4));
  // The terminals: group 1, type 2 with its code 3.
  done = done && Plain(0, 1, {{1, C("Átmenő sorkapcsok")}}) && Element(1, 1, C("Átmenő sorkapcsok"), 3) &&
         Plain(1, 1, {{2, "WDU 4"}});
  std::string group(183, '\0');
  group[0] = 3;
  done = done && Segment(1, 1, 3, group);
  std::string type(kTypeDataSize, '\0');
  PutText(type, 0, "32 A");
  PutText(type, 11, "800 V");
  PutText(type, 22, "6 mm2");
  Put(type, 33, 6.1f);
  Put(type, 37, 46.0f);
  Put(type, 41, 60.0f);
  type[45] = 2;
  type[46] = 0x02 | 0x10;
  type[59] = 2;
  PutText(type, 68, "0,5");
  PutText(type, 79, "6");
  type[90] = 0;
  type[101] = 3;
  type[102] = 1;
  const char* replacements[] = {"WDU 4N", "WDU 4/ZZ", "WDU 4 SL"};
  for (int r = 0; r < 3; ++r) {
    Put(type, 135 + 29 * r, int32_t{20 + r});
    PutText(type, 139 + 29 * r, replacements[r]);
  }
  done = done && Element(2, 2, "WDU 4", 3) && Codes(2, 2, {{3, "1020100000"}}) && Segment(2, 2, 3, type);
  std::string code(kTerminalDataSize, '\0');
  PutText(code, 0, C("bézs"));
  PutText(code, 24, "Wemid");
  PutText(code, 48, C("csavaros bekötés"));
  Put(code, 80, int32_t{50});
  code[116] = 3;
  done = done && Element(3, 3, "1020100000", 4) && Segment(3, 3, 1, "TS-WDU4-000001 ") && Segment(3, 3, 4, code);
  // The accessories below element 2: group 5, type 6, item 7 assigned to four terminals.
  done = done && Element(0, 2, "Accessories", 1) && Plain(0, 2, {{5, C("Véglapok")}}) &&
         Element(1, 5, C("Véglapok"), 3) && Plain(1, 5, {{6, "WAP"}}) && Segment(1, 5, 3, std::string(183, '\0'));
  std::string accessoryType(183, '\0');
  accessoryType[0] = 3;
  accessoryType[1] = 1;
  done = done && Element(2, 6, "WAP", 3) && Segment(2, 6, 3, accessoryType) && Codes(2, 6, {{7, "1050000000"}, {8, "1050100000"}});
  std::string nominal(kNominalDataSize, '\0');
  PutText(nominal, 0, C("bézs"));
  PutText(nominal, 48, "2 mm");
  Put(nominal, 72, 1.5);
  Put(nominal, 96, int32_t{20});
  Put(nominal, 100, int32_t{4});
  std::string assigned;
  for (const char* t : {"WDU 2.5", "WDU 4", "WDU 6", "WDU 10"}) {
    std::string a(kAssignedTerminalSize, '\0');
    PutText(a, 0, t);
    assigned += a;
  }
  done = done && Element(3, 7, "1050000000", 5) && Segment(3, 7, 4, nominal) && Segment(3, 7, 5, assigned);
  // A second end plate whose record counts 600 assigned terminals.
  Put(nominal, 100, int32_t{600});
  std::string many;
  for (int i = 0; i < 600; ++i) {
    std::string a(kAssignedTerminalSize, '\0');
    PutText(a, 0, "T" + std::to_string(i));
    many += a;
  }
  done = done && Element(3, 8, "1050100000", 5) && Segment(3, 8, 4, nominal) && Segment(3, 8, 5, many);
  // The function lists: "Rövidzár" (kind 0) with two jumpers of one accessory, "Véglap"
  // (kind 3) with one accessory assigned three times and a second type in its group,
  // and a "Modul" list (kind 6) stored in the parts layout.
  const std::string jumpers = FunctionList(1, {JumperEntry("WDU 4", 2, 11), JumperEntry("WDU 6", 4, 17)});
  const std::string plates =
      FunctionList(2, {PlateEntry(5, 6, "WAP", 7, "WDU 2.5", 1, false, 1.5), PlateEntry(5, 6, "WAP", 7, "WDU 4", 2, true, 1.5),
                       PlateEntry(5, 6, "WAP", 7, "WDU 6", 4, false, 1.5), PlateEntry(5, 18, "WAP 2", 19, "WDU 10", 5, false, 0)});
  const std::string modules = FunctionList(1, {JumperEntry("WDU 4", 2, 11)});
  for (int element = 3; element <= 12; ++element) done = done && Element(0, element, "Funkciók", 1);
  done = done && Segment(0, 3, 1, jumpers) && Segment(0, 6, 1, plates) && Segment(0, 9, 1, modules);
  DataBaseUnitClose(kUnit);
  return done;
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", from)) {
    lines.push_back(bytes.substr(from, at - from));
    from = at + 2;
  }
  lines.push_back(bytes.substr(from));
  return lines;
}

bool Holds(const std::string& line, size_t column, const std::string& text) {
  return line.size() >= column + text.size() && line.compare(column, text.size(), text) == 0;
}

class MakerListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = ListDriveStart(drive_);
    ASSERT_NE(resources_, nullptr);
    ListSettings() = ListSettingsDefaults();
    ListUnit().dataFolder = kFolder;
    WorkerKeepRunningSet(1);
    LoadListHeaderTexts();
    materialsedit::ListTextsLoad();
  }
  void TearDown() override {
    ClearManufacturerCatalogue();
    datasources::Manufacturer() = datasources::ManufacturerChoice{};
    DataBaseStop();
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    AutomationReset();
  }
  // The manufacturer's terminal database open as the qualified source's.
  void QualifiedSource(const std::string& path) {
    ASSERT_GE(DataBaseUnitOpen(kUnit, path.c_str(), 0), 0);
    RowlisterModule().source.sourceKind = kSourceQualified;
    datasources::Manufacturer().available[5] = kUnit;
    std::snprintf(datasources::Manufacturer().name, sizeof datasources::Manufacturer().name, "Weidmuller");
  }
  // The run's counting pass, then the terminal element list.
  std::vector<std::string> TerminalElementList() {
    TerminalCatalogueWalk(nullptr);
    WriteTerminalElementList();
    std::ifstream in(drive_.Linux("Munka/List/SorkapocsElem.Txt"), std::ios::binary);
    return Lines({std::istreambuf_iterator<char>(in), {}});
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
};

size_t Find(const std::vector<std::string>& lines, size_t from, const std::string& text) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(text) != std::string::npos) return i;
  return std::string::npos;
}

TEST_F(MakerListsTest, TheTerminalListOfAManufacturerDatabaseCarriesItsThreeSectionsAtTheirColumns) {
  const std::string path = std::string(kFolder) + "Gyarto-Sorkapoc.Msf";
  ASSERT_TRUE(CatalogueWrite(path));
  QualifiedSource(path);
  const std::vector<std::string> lines = TerminalElementList();
  DataBaseUnitClose(kUnit);
  const size_t terminals = Find(lines, 0, C("Gyártó: Weidmuller"));
  const size_t accessories = Find(lines, 0, C("Gyártó tartozékok: Weidmuller"));
  const size_t functions = Find(lines, 0, C("Gyártó funkciók: Weidmuller"));
  ASSERT_NE(terminals, std::string::npos);
  ASSERT_NE(accessories, std::string::npos);
  ASSERT_NE(functions, std::string::npos);
  EXPECT_LT(terminals, accessories);
  EXPECT_LT(accessories, functions);
  const std::string obsolete = C("Idejétmúlt!");

  // The manufacturer terminal type: data, rail, connection layout code 0 with all four
  // places, two floors, function bits 2 and 16, and its three replacements on three
  // lines, the obsolete mark and numbers on the last.
  const size_t type = Find(lines, terminals, "WDU 4N");
  ASSERT_NE(type, std::string::npos);
  const std::string& t = lines[type];
  EXPECT_TRUE(Holds(t, 22, "WDU 4")) << t;
  EXPECT_TRUE(Holds(t, 43, "32 A")) << t;
  EXPECT_TRUE(Holds(t, 76, "  6.1  46.0  60.0")) << t;
  EXPECT_TRUE(Holds(t, 94, "TS 35")) << t;
  EXPECT_TRUE(Holds(t, 100, "[oo-oo]")) << t;
  EXPECT_TRUE(Holds(t, 108, "[2em]")) << t;
  EXPECT_TRUE(Holds(t, 115, "|B. . .S|")) << t;
  EXPECT_TRUE(Holds(t, 130, "Amin=0,5mm2")) << t;
  EXPECT_TRUE(Holds(t, 154, "Amax=6mm2")) << t;
  EXPECT_TRUE(Holds(t, 178, "--->WDU 4N")) << t;
  EXPECT_TRUE(Holds(t, 203, ":[  20]")) << t;
  EXPECT_EQ(t.find(obsolete), std::string::npos) << t;
  EXPECT_EQ(lines[type + 1].find_first_not_of(' '), 182u) << lines[type + 1];
  EXPECT_TRUE(Holds(lines[type + 1], 182, "WDU 4/ZZ")) << lines[type + 1];
  const std::string& last = lines[type + 2];
  EXPECT_TRUE(Holds(last, 182, "WDU 4 SL")) << last;
  EXPECT_TRUE(Holds(last, 203, ":[  22]")) << last;
  EXPECT_TRUE(Holds(last, 217, obsolete)) << last;
  EXPECT_TRUE(Holds(last, 269, "(3)")) << last;
  EXPECT_TRUE(Holds(last, 279, "[   2]")) << last;
  // Its code: the code text, its material number, colour, material, supplement, package.
  const std::string& code = lines[type + 3];
  EXPECT_TRUE(Holds(code, 94, "1020100000")) << code;
  EXPECT_TRUE(Holds(code, 115, "TS-WDU4-000001")) << code;
  EXPECT_TRUE(Holds(code, 130, C("bézs"))) << code;
  EXPECT_TRUE(Holds(code, 178, C("csavaros bekötés"))) << code;
  EXPECT_TRUE(Holds(code, 210, "[  50]")) << code;
  EXPECT_TRUE(Holds(code, 285, "[   3]")) << code;

  // The accessory: its group, its obsolete type, the item with its four assignments.
  const size_t plate = Find(lines, accessories, "1050000000");
  ASSERT_NE(plate, std::string::npos);
  EXPECT_TRUE(Holds(lines[plate - 1], 22, "WAP")) << lines[plate - 1];
  EXPECT_TRUE(Holds(lines[plate - 1], 176, obsolete)) << lines[plate - 1];
  EXPECT_TRUE(Holds(lines[plate - 2], 1, C("Véglapok"))) << lines[plate - 2];
  const std::string& item = lines[plate];
  EXPECT_TRUE(Holds(item, 43, "1050000000")) << item;
  EXPECT_TRUE(Holds(item, 64, C("bézs"))) << item;
  EXPECT_TRUE(Holds(item, 112, "2 mm")) << item;
  EXPECT_TRUE(Holds(item, 136, "   1.50")) << item;
  EXPECT_TRUE(Holds(item, 144, "--->WDU 2.5")) << item;
  for (int a = 1; a < 3; ++a) EXPECT_EQ(lines[plate + a].find_first_not_of(' '), 148u) << lines[plate + a];
  const std::string& fourth = lines[plate + 3];
  EXPECT_TRUE(Holds(fourth, 148, "WDU 10")) << fourth;
  EXPECT_TRUE(Holds(fourth, 169, "[  20]")) << fourth;
  EXPECT_TRUE(Holds(fourth, 244, "[   7]")) << fourth;
  // The second keeps 512 of its 600 assignments, the first on its item line, the last
  // named T511 (over the pages they fill).
  const size_t many = Find(lines, accessories, "1050100000");
  ASSERT_NE(many, std::string::npos);
  EXPECT_TRUE(Holds(lines[many], 148, "T0")) << lines[many];
  size_t assignments = 0;
  std::string lastAssigned;
  for (size_t i = many; i < functions; ++i)
    if (Holds(lines[i], 148, "T")) {
      ++assignments;
      lastAssigned = lines[i].substr(148);
    }
  EXPECT_EQ(assignments, 512u);
  EXPECT_EQ(lastAssigned.substr(0, lastAssigned.find(' ')), "T511");

  // The function lists: "Rövidzár" with its sleeve and screw parts, "Véglap" with three
  // assignments of one accessory and a second type of the group; "Modul", stored in the
  // wrong layout, and the empty kinds print nothing.
  EXPECT_EQ(Find(lines, functions, C("Funkció lista: Modul")), std::string::npos);
  EXPECT_EQ(Find(lines, functions, C("Funkció lista: Sín")), std::string::npos);
  const size_t shorts = Find(lines, functions, C("Funkció lista: Rövidzár"));
  ASSERT_NE(shorts, std::string::npos);
  EXPECT_EQ(lines[shorts].rfind(C("Funkció lista:"), 0), 0u);
  const std::string& jumper = lines[shorts + 1];
  EXPECT_TRUE(Holds(jumper, 1, "Hidak")) << jumper;
  EXPECT_TRUE(Holds(jumper, 22, "ZQV")) << jumper;
  EXPECT_TRUE(Holds(jumper, 43, "ZQV 2")) << jumper;
  EXPECT_TRUE(Holds(jumper, 64, "--->WDU 4")) << jumper;
  EXPECT_TRUE(Holds(jumper, 89, "[   2]")) << jumper;
  EXPECT_TRUE(Holds(jumper, 127, C("Hüvelyek"))) << jumper;
  EXPECT_TRUE(Holds(jumper, 190, "[  11]")) << jumper;
  EXPECT_TRUE(Holds(jumper, 169, "H 1,5")) << jumper;
  EXPECT_TRUE(Holds(jumper, 209, "Csavarok")) << jumper;
  EXPECT_TRUE(Holds(jumper, 251, "M3x8")) << jumper;
  // The further assignment names its sleeve group again only because it differs; the
  // same screw group and type stay out, the parts themselves are printed.
  const std::string& again = lines[shorts + 2];
  EXPECT_EQ(again.find_first_not_of(' '), 68u) << again;
  EXPECT_TRUE(Holds(again, 127, C("Hüvelyek B"))) << again;
  EXPECT_TRUE(Holds(again, 169, "H 1,5")) << again;
  EXPECT_EQ(again.find("Csavarok"), std::string::npos) << again;
  EXPECT_TRUE(Holds(again, 251, "M3x8")) << again;
  const size_t plates = Find(lines, functions, C("Funkció lista: Véglap"));
  ASSERT_NE(plates, std::string::npos);
  const std::string& first = lines[plates + 1];
  EXPECT_TRUE(Holds(first, 1, C("Véglapok"))) << first;
  EXPECT_TRUE(Holds(first, 108, "[   5][   6][   7]")) << first;
  EXPECT_TRUE(Holds(first, 64, "--->WDU 2.5")) << first;
  EXPECT_TRUE(Holds(first, 127, C("bézs"))) << first;
  EXPECT_TRUE(Holds(first, 199, "   1.50")) << first;
  EXPECT_EQ(lines[plates + 2].find_first_not_of(' '), 68u) << lines[plates + 2];
  EXPECT_TRUE(Holds(lines[plates + 2], 96, obsolete)) << lines[plates + 2];
  EXPECT_TRUE(Holds(lines[plates + 3], 68, "WDU 6")) << lines[plates + 3];
  EXPECT_EQ(lines[plates + 4].find_first_not_of(' '), 22u) << lines[plates + 4];
  EXPECT_TRUE(Holds(lines[plates + 4], 22, "WAP 2")) << lines[plates + 4];
}

// The terminal dBASE table of a manufacturer's database holds each terminal once: the
// manufacturer section of the walk adds no second record of it.
TEST_F(MakerListsTest, TheTerminalTableOfAManufacturerDatabaseHoldsEachTerminalOnce) {
  const std::string path = std::string(kFolder) + "Gyarto-Sorkapoc.Msf";
  ASSERT_TRUE(CatalogueWrite(path));
  QualifiedSource(path);
  TerminalCatalogueWalk(nullptr);
  WriteDbfList(kListTerminalDbf);
  DataBaseUnitClose(kUnit);
  std::ifstream in(drive_.Linux("Munka/List/SorkapocsElem.Dbf"), std::ios::binary);
  const std::string table{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GE(table.size(), 32u);
  uint32_t records = 0;
  std::memcpy(&records, table.data() + 4, sizeof records);
  EXPECT_EQ(records, 1u);
}

TEST_F(MakerListsTest, AWorkplaceTerminalDatabaseHasNoManufacturerSections) {
  ASSERT_TRUE(CatalogueWrite(std::string(kFolder) + "Sorkapoc.Msf"));
  RowlisterModule().source.sourceKind = kSourceWorkplace;
  const std::vector<std::string> lines = TerminalElementList();
  EXPECT_NE(Find(lines, 0, "WDU 4"), std::string::npos);
  EXPECT_EQ(Find(lines, 0, C("Gyártó")), std::string::npos);
}

TEST_F(MakerListsTest, TheInstallationsMakerCatalogueListsItsAccessoriesOnceAndItsCostListFollows) {
  ASSERT_EQ(MakerTerminalCatalogueWrite(kUnit, kFolder), 0);
  QualifiedSource(std::string(kFolder) + kMakerTerminalFile);
  const std::vector<std::string> lines = TerminalElementList();
  const size_t accessories = Find(lines, 0, C("Gyártó tartozékok: Weidmuller"));
  const size_t functions = Find(lines, 0, C("Gyártó funkciók: Weidmuller"));
  ASSERT_NE(accessories, std::string::npos);
  ASSERT_NE(functions, std::string::npos);
  // The end plate, the rail and the separator of the accessory tree, each once.
  for (const char* article : {"1050000000", "0514500000", "1056300000"}) {
    size_t n = 0;
    for (size_t i = accessories; i < functions; ++i) n += Holds(lines[i], 43, article) ? 1 : 0;
    EXPECT_EQ(n, 1u) << article;
  }
  EXPECT_NE(Find(lines, functions, C("Funkció lista: ")), std::string::npos);
  // The cost list of the same run: the accessory section after the terminals'.
  WriteTerminalCostList();
  DataBaseUnitClose(kUnit);
  std::ifstream in(drive_.Linux("Munka/List/SorkapocsKoltseg.Txt"), std::ios::binary);
  const std::vector<std::string> cost = Lines({std::istreambuf_iterator<char>(in), {}});
  const size_t makers = Find(cost, 0, C("Gyártó: Weidmuller"));
  const size_t extras = Find(cost, 0, C("Gyártó tartozékok: Weidmuller"));
  ASSERT_NE(makers, std::string::npos);
  ASSERT_NE(extras, std::string::npos);
  EXPECT_LT(makers, extras);
}

}  // namespace
