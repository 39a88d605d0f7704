// The installation's sample project: the shipped files hold exactly what the generator
// writes (Segbase units element by element, apart from their time stamps; the cable
// files byte for byte; the SQLite database statement for statement), the database
// checks clean, and the stores read the sample back.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "../../frame/tests/sql_fixture.h"
#include "cp1250.h"
#include "iec/iec61850_entities.h"
#include "platform_paths.h"
#include "sample_pages.h"
#include "sample_project.h"
#include "symbol_table.h"
#include "segbase.h"
#include "plan_page_file.h"
#include "plans/plan_pages.h"
#include "pointfiles/field_settings.h"
#include "record_api.h"
#include "work_area.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "frame/state_records.h"
#include "frame/frame_utils.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "logical/logical_page.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "unit_contents.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The devices of the field data file open on `unit`: the elements of level 3 with segments.
std::vector<int> FieldDevices(int unit) {
  std::vector<int> devices;
  int size = 0;
  GetHiearcElems(unit, 3, &size);
  for (int device = 1; device <= size; ++device) {
    int segments = 0;
    int lengths[8] = {};
    if (DataBaseGetSegmens(unit, 3, device, &segments, lengths, 8) == 0 && segments >= 1) devices.push_back(device);
  }
  return devices;
}

class SampleProjectTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    InstallProjectScripts();
    fs::create_directories(drive_.Linux("Data"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                  drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    // The shipped sample, its circuit pages' devices placed.
    SampleCircuitDevicesPlace(true);
    const int written = SampleProjectWrite("C:\\Data\\", "C:\\");
    SampleCircuitDevicesPlace(false);
    ASSERT_EQ(written, 0);
    built_ = drive_.Linux("Data/Mintaprojekt.All");
  }
  void TearDown() override {
    DataBaseStop();
    SqlTest::TearDown();
  }
  fs::path built_;
  const fs::path shipped_ = SAMPLE_PROJECT_SHIPPED;
};

TEST_F(SampleProjectTest, ShippedProjectIsWhatTheGeneratorWrites) {
  std::set<std::string> builtFiles, shippedFiles;
  for (const auto& e : fs::recursive_directory_iterator(built_))
    builtFiles.insert(fs::relative(e.path(), built_).string());
  // The common part's single-line page in the project folder is drawn by the explorer
  // sample's generator, which checks it.
  for (const auto& e : fs::recursive_directory_iterator(shipped_))
    if (fs::relative(e.path(), shipped_) != "Monoline_1.Grf") shippedFiles.insert(fs::relative(e.path(), shipped_).string());
  ASSERT_EQ(builtFiles, shippedFiles);
  for (const std::string& name : builtFiles) {
    const fs::path ending = fs::path(name).extension();
    if (fs::is_directory(built_ / name)) continue;
    if (ending == ".Let" || ending == ".Dat" || ending == ".Msf" || ending == ".Inf") {
      EXPECT_EQ(UnitContents(20, built_ / name), UnitContents(21, shipped_ / name)) << name;
    } else if (ending == ".sqlite") {
      EXPECT_EQ(Shell("sqlite3 '" + (built_ / name).string() + "' .dump"),
                Shell("sqlite3 '" + (shipped_ / name).string() + "' .dump")) << name;
      EXPECT_EQ(Shell("sqlite3 '" + (shipped_ / name).string() +
                    "' 'PRAGMA integrity_check;' 'PRAGMA foreign_key_check;'"), "ok\n");
    } else {
      EXPECT_EQ(FileBytes(built_ / name), FileBytes(shipped_ / name)) << name;
    }
  }
}

// The strip pages' group bridges draw the symbols the sample's settings name: each one a
// symbol of the installation's point symbol table, the closed bridge another than the
// open one.
TEST_F(SampleProjectTest, TheGroupBridgesOfTheStripPagesHaveTheirSymbols) {
  const Bytes settings = FileBytes(built_ / "Mintaprojekt.Sta");
  ASSERT_GE(settings.size(), 2344u + sizeof(SymbolAttrib));
  const Bytes symbols = FileBytes(fs::path(TARVO_BUILD_ROOT) / "TarvoWin32" / "QvSymbl.dat");
  ASSERT_EQ(symbols.size(), sizeof(BaseSymbolTable));
  BaseSymbolTable table;
  std::memcpy(&table, symbols.data(), sizeof table);
  int32_t numbers[2] = {};
  const size_t offsets[2] = {2308, 2344};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(offsets[i]);
    SymbolAttrib symbol;
    std::memcpy(&symbol, settings.data() + offsets[i], sizeof symbol);
    const int32_t kind = symbol.kind, number = symbol.number;
    ASSERT_TRUE(kind >= 0 && kind <= 5 && number >= 1 && number <= 36) << kind << " " << number;
    const int16_t start = table.Start[kind * 36 + number - 1];
    EXPECT_NE(start, -1);
    numbers[i] = kind * 36 + number;
  }
  EXPECT_NE(numbers[0], numbers[1]);
}

TEST_F(SampleProjectTest, StoresReadTheSampleBack) {
  const std::string all = Windows(shipped_) + "\\";
  ASSERT_EQ(DataBaseUnitOpen(0, (all + "Mintaprojekt.Let").c_str(), 0), 0);
  char name[65] = {};
  ASSERT_EQ(DataBaseNameRead(0, 0, 1, name, 64), 0);
  EXPECT_EQ(ProjectDataVersionCode(name), 39);
  Bytes buffer(27036);
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(0, 1, 1, 4, buffer.data(), 27036, &length), 0);
  ProjectHeaderRecord header;
  ProjectHeaderDefault(header);
  FieldTitleTable titles;
  ASSERT_TRUE(FieldTitlesUpgrade(titles, buffer.data(), static_cast<size_t>(length), header));
  EXPECT_STREQ(titles.title[1], "Transzformátor"_cp);
  EXPECT_EQ(titles.flag[2], 2);
  DataBaseUnitClose(0);

  FieldUnit() = FieldUnitState{};
  ASSERT_EQ(DataBaseUnitOpen(1, (all + "MEZO__1\\Mezo.Dat").c_str(), 0), 0);
  ASSERT_EQ(PlacesRead(0, 0), 2);
  EXPECT_EQ(Places().count, 1);
  EXPECT_STREQ(Places().records[0].name, "J01");
  ASSERT_EQ(ApparatusRecordRead(1, 3, 1, 1), 0);
  EXPECT_STREQ(Apparatus().record.designation, "F1");
  // Of the catalogue's protection relay type REF615.
  EXPECT_EQ(Apparatus().record.typeNumber, 19);
  EXPECT_EQ(+Apparatus().record.terminalCount, 12);
  // The relay is the station bus's device, with its functions in the project database.
  EXPECT_EQ(Apparatus().record.placementBits & 0x20, 0x20);
  EXPECT_EQ(+Apparatus().record.deviceFunctionsMark, 1);
  EXPECT_STREQ(Apparatus().terminals.point[11].number, "12");
  DataBaseUnitClose(1);

  Cables().folder = all + "MEZO__3";
  ASSERT_EQ(CableFileRead(3), 2);
  ASSERT_EQ(CableRecordRead(1, 2), 2);
  EXPECT_STREQ(Cables().record.groupName, "JB-YY");
  EXPECT_STREQ(Cables().record.typeName, "7x1,5");
  EXPECT_EQ(Cables().record.coreCount, 7);
  // The common cables, each in the transformer field's file of the neighbour it reaches,
  // from the field's own place to the neighbour's, which the field's place list holds:
  // the control cable to the incomer, the low-voltage feed to the distribution.
  FieldUnit() = FieldUnitState{};
  ASSERT_EQ(DataBaseUnitOpen(1, (all + "MEZO__2\\Mezo.Dat").c_str(), 0), 0);
  ASSERT_EQ(PlacesRead(0, 0), 2);
  ASSERT_EQ(Places().count, 3);
  const struct {
    int file;
    const char* place;
    const char* cable;
    const char* construction;
  } common[] = {{1, "J01", "-W12", "7x1,5"}, {3, "N01", "-W13", "4x16"}};
  for (int k = 0; k < 2; ++k) {
    EXPECT_STREQ(Places().records[k + 1].name, common[k].place);
    EXPECT_EQ(+Places().records[k + 1].field, common[k].file);
  }
  DataBaseUnitClose(1);
  Cables().folder = all + "MEZO__2";
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(common[k].cable);
    ASSERT_EQ(CableFileRead(common[k].file), 2);
    ASSERT_EQ(CableRecordRead(0, 2), 2);
    EXPECT_STREQ(Cables().record.fieldText, common[k].cable);
    EXPECT_STREQ(Cables().record.typeName, common[k].construction);
    EXPECT_EQ(Cables().index[0].place1, 1);
    EXPECT_EQ(Cables().index[0].place2, k + 2);
    EXPECT_EQ(CableRecordRead(1, 2), -1);  // its only cable
  }

  ASSERT_TRUE(SqlOpenDatabase(nullptr, (all + "Mintaprojekt.sqlite").c_str(), "C:\\", "iec61850", 0, 0));
  int32_t version = 0;
  ASSERT_EQ(SqlCheckDatabaseVersion(nullptr, "PROJECT", &version, 0, "PROJECT"), 0);
  EXPECT_EQ(version, 5);
  PhysicalDevice relay;
  relay.LoadByFieldApparat(1, 3);
  EXPECT_EQ(relay.NAME, "F1");
  LogicalNode proto;
  proto.SetOrderBy("T0.NAME");
  // LLN0, LPHD and the two function nodes.
  std::vector<std::string> classes;
  for (const LogicalNode& node : proto.QueryOfDevice(relay.ID)) classes.push_back(node.LN_GRP_TYPE);
  EXPECT_EQ(classes, (std::vector<std::string>{"LLN0", "LPHD", "PTOC", "XCBR"}));
}

// Every cable of the sample is of the cable catalogue the project ships: its type and
// construction numbers name there the type and construction texts the cable carries, so
// the cable list's catalogue check and a field copy find nothing to tell.
TEST_F(SampleProjectTest, EveryCableIsATypeOfTheCatalogueTheProjectShips) {
  ASSERT_EQ(DataBaseUnitOpen(30, (Windows(fs::path(CENTRAL_SHIPPED) / "Kabelek.Msf")).c_str(), 0), 0);
  const auto name = [](int level, int number) {
    char text[65] = {};
    return DataBaseNameRead(30, level, number, text, 64) == 0 ? std::string(text) : std::string("?");
  };
  int cables = 0;
  for (const auto& e : fs::recursive_directory_iterator(shipped_)) {
    const std::string file = e.path().filename().string();
    if (file.rfind("Kabelok.", 0) != 0) continue;
    Cables().folder = Windows(e.path().parent_path());
    ASSERT_EQ(CableFileRead(std::stoi(file.substr(8))), 2) << e.path();
    for (int i = 0; CableRecordRead(i, 2) == 2; ++i, ++cables) {
      const CableRecord& cable = Cables().record;
      SCOPED_TRACE(e.path().string() + " " + cable.fieldText);
      EXPECT_EQ(name(1, cable.typeLevel1), cable.groupName);
      EXPECT_EQ(name(2, cable.typeLevel2), cable.typeName);
    }
  }
  DataBaseUnitClose(30);
  EXPECT_EQ(cables, 8);
}

// The project's default cable, which every new cable starts as, is one cable of the
// catalogue the project ships: its type and construction named as there, the
// construction's cores with their names, fewer spares than cores, of no maker.
TEST_F(SampleProjectTest, TheDefaultCableIsATypeOfTheCatalogueTheProjectShips) {
  ProjectSettingsRecord settings;
  std::memset(&settings, 0, sizeof settings);
  ASSERT_EQ(StateRecordLoad(Windows(shipped_ / "Mintaprojekt.Sta").c_str(), &settings, sizeof settings), 1);
  EXPECT_EQ(FileBytes(shipped_ / "Mintaprojekt.Sta").size(), sizeof settings);
  EXPECT_STREQ(settings.version, "V10.0");
  ASSERT_EQ(DataBaseUnitOpen(30, (Windows(fs::path(CENTRAL_SHIPPED) / "Kabelek.Msf")).c_str(), 0), 0);
  char group[65] = {}, type[65] = {};
  EXPECT_EQ(DataBaseNameRead(30, 1, settings.cableLevel1, group, 64), 0);
  EXPECT_EQ(DataBaseNameRead(30, 2, settings.cableLevel2, type, 64), 0);
  EXPECT_STREQ(group, settings.cableGroup);
  EXPECT_STREQ(type, settings.cableType);
  ASSERT_GE(CableTypeRecordRead(30, settings.cableLevel2), 0);
  const CableTypeRecord& construction = CatalogueRecords().cableType;
  EXPECT_EQ(construction.coreCount, settings.cableCores);
  EXPECT_LT(settings.cableSecondCount, settings.cableCores);
  for (int k = 0; k < kCableCoresMaximum; ++k)
    EXPECT_STREQ(settings.coreDesignations + 16 * k, k < construction.coreCount ? construction.core[k][0] : "") << k;
  EXPECT_EQ(settings.cableManufacturer[0], 0);
  DataBaseUnitClose(30);
}

// The project mark that tells a utility's single-line project from an ordinary one: the
// PELO/SORAN variant carries the utility's, the shipped sample none.
TEST_F(SampleProjectTest, OnlyThePeloVariantCarriesTheUtilitysProjectMark) {
  fs::create_directories(drive_.Linux("Data/Pelo"));
  ASSERT_EQ(SampleProjectWrite("C:\\Data\\Pelo\\", "C:\\", SampleVariant::kPelo), 0);
  for (const auto& [file, mark] : {std::pair<std::string, std::string>{Windows(shipped_), ""},
                                   {"C:\\Data\\Pelo\\Mintaprojekt.All", kSamplePeloProjectMark}}) {
    ASSERT_EQ(DataBaseUnitOpen(0, (file + "\\Mintaprojekt.Let").c_str(), 0), 0) << file;
    int16_t values[12] = {};
    ASSERT_EQ(DataBaseJellemzoRead(0, 0, 1, values, 12), 0) << file;
    char text[25] = {};
    std::memcpy(text, values, 24);
    EXPECT_EQ(std::string(text), mark) << file;
    DataBaseUnitClose(0);
  }
}

// A walk over the fields reads the field name table again and again on its worker thread
// while the window thread paints rows from it: a reread of the same table never shows
// the painter a designation other than the stored one.
TEST_F(SampleProjectTest, RereadingTheFieldNamesNeverShowsAnotherThreadAnEmptyDesignation) {
  const std::string all = Windows(built_) + "\\";
  ASSERT_EQ(DataBaseUnitOpen(0, (all + "Mintaprojekt.Let").c_str(), 0), 0);
  FieldNamesRead(0);
  const FieldNameTable& names = ProjectFieldNames();
  const std::string stored(names.designation[0], strnlen(names.designation[0], sizeof names.designation[0]));
  ASSERT_EQ(stored, "J01");
  std::atomic<bool> done{false};
  std::atomic<int> other{0};
  std::thread painter([&] {
    while (!done.load()) {
      char seen[sizeof names.designation[0]];
      std::memcpy(seen, names.designation[0], sizeof seen);
      if (std::string(seen, strnlen(seen, sizeof seen)) != stored) other.fetch_add(1);
    }
  });
  for (int i = 0; i < 300; ++i) FieldNamesRead(0);
  done = true;
  painter.join();
  DataBaseUnitClose(0);
  EXPECT_EQ(other.load(), 0);
}

// The sample is shaped as the project manager makes a project: the project data file's
// level 1 has the elements that the project-wide records are stored in behind the
// header, and the field and place names are stored bare, so that every view shows them
// with their one prefix.
TEST_F(SampleProjectTest, IsShapedAsAProjectOfTheProjectManagerWithBareFieldAndPlaceNames) {
  const std::string all = Windows(built_) + "\\";
  ASSERT_EQ(DataBaseUnitOpen(0, (all + "Mintaprojekt.Let").c_str(), 1), 0);
  int elements = 0;
  GetHiearcElems(0, 1, &elements);
  EXPECT_EQ(elements, 8);
  for (int element = 2; element <= 8; ++element) {
    SCOPED_TRACE(element);
    ASSERT_EQ(DataBaseSetSegmens(0, 1, element, 2), 0);
    const char record[] = "V10.0";
    ASSERT_EQ(DataBaseSegmensWrite(0, 1, element, 2, record, sizeof record), 0);
  }
  FieldNamesRead(0);

  // The settings record of a place takes its project layer from there without a word
  // from Segbase.
  AutomationLogClear();
  FieldUnit() = FieldUnitState{};
  FieldUnit().unit = 1;
  ASSERT_EQ(DataBaseUnitOpen(1, (all + "MEZO__1\\Mezo.Dat").c_str(), 1), 0);
  ASSERT_EQ(PlacesRead(0, 0), 2);
  LoadFieldSettingsRecord(1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
  DataBaseUnitClose(1);
  DataBaseUnitClose(0);

  const struct {
    const char* folder;
    const char* field;
    const char* place;
  } fields[] = {{"MEZO__1", "=J01", "+J01"}, {"MEZO__2", "=T01", "+T01"}, {"MEZO__3", "=N01", "+N01"}};
  for (const auto& f : fields) {
    SCOPED_TRACE(f.folder);
    FieldUnit() = FieldUnitState{};
    ASSERT_EQ(DataBaseUnitOpen(1, (all + f.folder + "\\Mezo.Dat").c_str(), 0), 0);
    ASSERT_EQ(PlacesRead(0, 0), 2);
    std::string field, place;
    FieldSignAppend(field, 0, 1);
    PlaceSignAppend(place, 0, 0, 1);
    EXPECT_EQ(field, f.field);
    EXPECT_EQ(place, f.place);
    DataBaseUnitClose(1);
  }
}

// Every device of a field is reached through the field's letter lists, under its own
// letters, with its place, rail and designation, and the codes come in natural order.
TEST_F(SampleProjectTest, EveryFieldListsEachOfItsDevicesUnderItsLetters) {
  const std::string all = Windows(shipped_) + "\\";
  for (const char* folder : {"MEZO__1", "MEZO__2", "MEZO__3"}) {
    SCOPED_TRACE(folder);
    FieldUnit() = FieldUnitState{};
    ASSERT_EQ(DataBaseUnitOpen(1, (all + folder + "\\Mezo.Dat").c_str(), 0), 0);
    using Entry = std::tuple<std::string, int, int, std::string>;  // letters, place, rail, designation
    std::map<int, Entry> records;
    for (int device : FieldDevices(1)) {
      ASSERT_EQ(ApparatusRecordRead(1, device, 0, 0), 0);
      const ApparatusRecord& r = Apparatus().record;
      records[device] = Entry{r.letterCode, +r.place, +r.rail, r.designation};
    }
    ASSERT_FALSE(records.empty());
    std::map<int, Entry> listed;
    ASSERT_EQ(SignCodesRead(1), 0);
    const LetterListStore& lists = LetterLists();
    std::vector<std::string> codes;
    std::vector<int> groups;
    for (int c = 0; c < lists.codeCount; ++c) {
      codes.emplace_back(lists.codes[c].code, strnlen(lists.codes[c].code, 4));
      groups.push_back(lists.codes[c].group);
    }
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    for (size_t c = 0; c < codes.size(); ++c) {
      ASSERT_EQ(SignNumbersRead(1, groups[c]), 0) << codes[c];
      for (int i = 0; i < lists.numberCount; ++i) {
        const SignNumberEntry& e = lists.numbers[i];
        const int apparatus = e.apparatus;
        EXPECT_EQ(listed.count(apparatus), 0u) << apparatus;
        listed[apparatus] = Entry{codes[c], +e.place, +e.rail, e.designation};
      }
    }
    EXPECT_EQ(listed, records);
    DataBaseUnitClose(1);
  }
}

// Each device is of its own catalogue item: the record's type and nominal numbers name
// a nominal row of that type in the project's device catalogue, its type text and
// nominal data are those elements' names (what the single-line evaluation's catalogue
// check compares), and the row carries its article number in the 15 bytes the shared
// reader takes and a cost record.
TEST_F(SampleProjectTest, EveryDeviceIsOfItsOwnCatalogueItemWithItsArticleNumber) {
  const std::string all = Windows(shipped_) + "\\";
  ASSERT_EQ(DataBaseUnitOpen(2, (all + "Keszulek.Msf").c_str(), 0), 0);
  auto name = [](int level, int element, int size) {
    std::string text(static_cast<size_t>(size) + 1, '\0');
    EXPECT_EQ(DataBaseNameRead(2, level, element, text.data(), size), 0) << level << " " << element;
    return std::string(text.c_str());
  };
  std::set<std::pair<int, int>> items;
  std::set<std::string> articles;
  int devices = 0;
  for (const char* folder : {"MEZO__1", "MEZO__2", "MEZO__3"}) {
    FieldUnit() = FieldUnitState{};
    ASSERT_EQ(DataBaseUnitOpen(1, (all + folder + "\\Mezo.Dat").c_str(), 0), 0);
    for (int device : FieldDevices(1)) {
      ASSERT_EQ(ApparatusRecordRead(1, device, 0, 0), 0);
      ++devices;
      const ApparatusRecord r = Apparatus().record;
      SCOPED_TRACE(std::string(folder) + " " + r.designation);
      ASSERT_GT(r.typeNumber, 0);
      ASSERT_GT(r.secondNumber, 0);
      EXPECT_EQ(name(3, r.typeNumber, 37), std::string(r.typeText));
      EXPECT_EQ(name(4, r.secondNumber, 63), std::string(r.nominal));
      int16_t owner = 0;
      int length = 0;
      ASSERT_EQ(DataBaseSegmensRead(2, 4, r.secondNumber, 2, &owner, sizeof owner, &length), 0);
      EXPECT_EQ(owner, r.typeNumber);
      char article[16] = {};
      EXPECT_EQ(SegmentText15Read(2, 4, r.secondNumber, article, &length), 0);
      EXPECT_EQ(length, 15);
      EXPECT_NE(article[0], '?');
      articles.insert(article);
      ASSERT_EQ(CostDataRead(2, 4, r.secondNumber, 3), 0);
      EXPECT_STREQ(CatalogueRecords().cost.version, "CostData_V10.0");
      EXPECT_TRUE(items.insert({r.typeNumber, r.secondNumber}).second) << "a second device of one item";
    }
    DataBaseUnitClose(1);
  }
  // The fields' ten devices and the twelve that the circuit pages draw: the push buttons,
  // lamps, auxiliary breakers, voltage transformers and the thermometer.
  EXPECT_EQ(devices, 22);
  EXPECT_EQ(articles.size(), 22u);
  DataBaseUnitClose(2);
}

// The material catalogue read as the material selection and the lists read it: each
// parent's "Material_V10.0" list names children that name it back in segment 2, and each
// material's 15-byte code is in the catalogue's code index.
TEST_F(SampleProjectTest, TheMaterialCatalogueIsATreeOfListedChildrenWithTheirCodes) {
  const std::string all = Windows(shipped_) + "\\";
  ASSERT_EQ(DataBaseUnitOpen(10, (all + "Anyagok.Msf").c_str(), 0), 0);
  static constexpr char kTag[] = "Material_V10.0";
  auto children = [](int level, int element) {
    std::vector<uint8_t> block(3070);
    int count = 0;
    EXPECT_EQ(DataNameListBE_Version(10, level, static_cast<int>(block.size()), sizeof(MaterialListEntry), 64,
                                     block.data(), element, &count, kTag, sizeof kTag), 0)
        << level << " " << element;
    std::vector<MaterialListEntry> entries(static_cast<size_t>(count));
    std::memcpy(entries.data(), block.data() + sizeof kTag, entries.size() * sizeof(MaterialListEntry));
    return entries;
  };
  auto parent = [](int level, int element) {
    int16_t owner = 0;
    int length = 0;
    EXPECT_EQ(DataBaseSegmensRead(10, level, element, 2, &owner, sizeof owner, &length), 0);
    EXPECT_EQ(length, 2);
    return owner;
  };
  auto name = [](int level, int element) {
    char text[42] = {};
    EXPECT_EQ(DataBaseNameRead(10, level, element, text, 41), 0);
    return std::string(text);
  };
  MaterialIndexFree();
  ASSERT_EQ(MaterialIndexLoad(10, nullptr, 0), 0);
  EXPECT_EQ(MaterialIndexCount(), 4);
  std::set<std::string> codes;
  int materials = 0;
  for (const MaterialListEntry& group : children(0, 1)) {
    EXPECT_EQ(std::string(group.name), name(1, group.element));
    for (const MaterialListEntry& subgroup : children(1, group.element)) {
      EXPECT_EQ(std::string(subgroup.name), name(2, subgroup.element));
      EXPECT_EQ(parent(2, subgroup.element), group.element);
      for (const MaterialListEntry& material : children(2, subgroup.element)) {
        SCOPED_TRACE(material.name);
        ++materials;
        EXPECT_EQ(std::string(material.name), name(3, material.element));
        EXPECT_EQ(parent(3, material.element), subgroup.element);
        char code[16] = {};
        int length = 0;
        EXPECT_EQ(SegmentText15Read(10, 3, material.element, code, &length), 0);
        EXPECT_EQ(length, 15);
        codes.insert(code);
        int found = 0;
        EXPECT_EQ(MaterialIndexFind(code, &found), 1);
        EXPECT_EQ(found, material.element);
      }
    }
  }
  MaterialIndexFree();
  EXPECT_EQ(materials, 4);
  EXPECT_EQ(codes, (std::set<std::string>{"KAB-NYY-4X2.5", "KAB-JBYY-7X1.5", "SK-WDU4", "CSAVAR-M6"}));
  DataBaseUnitClose(10);
}

// A circuit page keeps its wires in the raster alone, as the circuit module does: no plain
// line of the drawing draws a link of a wire, which the module's wire delete would leave
// on the page. A link joins the centres of two neighbouring cells; a straight piece of a
// plain line draws it when it runs through both centres (a symbol's short stroke that
// only touches a wire draws none).
TEST_F(SampleProjectTest, NoPlainLineOfACircuitPageDrawsALinkOfItsRaster) {
  int pages = 0, lines = 0;
  for (const char* folder : {"MEZO__1", "MEZO__2", "MEZO__3"}) {
    FieldUnit() = FieldUnitState{};
    const std::string field = Windows(built_ / folder) + "\\";
    ASSERT_EQ(DataBaseUnitOpen(1, (field + "Mezo.Dat").c_str(), 0), 0) << folder;
    for (int page = 1; fs::exists(built_ / folder / ("Aram_" + std::to_string(page) + ".Grf")); ++page) {
      const std::string name = "Aram_" + std::to_string(page) + ".Grf";
      SCOPED_TRACE(std::string(folder) + "/" + name);
      std::vector<int32_t> links(logical::kLogicalCells);
      int length = 0;
      ASSERT_EQ(DataBaseSegmensRead(1, 4, page, 2, links.data(), logical::kLogicalPlaneBytes, &length), 0);
      ASSERT_EQ(length, logical::kLogicalPlaneBytes);
      // Bit 1 links a cell to the one below it, bit 2 to the one at its right.
      auto linked = [&](int32_t column, int32_t row, int32_t bit) {
        return logical::LogicalCellInside(column, row) && (links[static_cast<size_t>(row * logical::kLogicalColumns + column)] & bit) != 0;
      };
      DrawingDataAdress(1);
      ASSERT_EQ(LoadVolmarkTervlap(0, PlanPageSignature(), field.c_str(), name.c_str(), 1, 0), 1);
      ++pages;
      std::vector<double> points(2 * MAX_WORK_POINTS);
      rewind_record();
      for (uint8_t t = next_record(254, 1); t != 0; t = next_record(254, 1)) {
        if (t != REC_POLYLINE || GetGrafikType() != 0) continue;
        record_data_read(t);
        int32_t count = 0;
        GetLine(nullptr, &count, points.data());
        ++lines;
        for (int32_t k = 0; k + 1 < count; ++k) {
          const double x1 = points[2 * k], y1 = points[2 * k + 1], x2 = points[2 * k + 2], y2 = points[2 * k + 3];
          const double xLow = std::min(x1, x2), xHigh = std::max(x1, x2);
          const double yLow = std::min(y1, y2), yHigh = std::max(y1, y2);
          int32_t column = 0, row = 0;
          PointToGridCell(x1, y1, &column, &row);
          double x = 0, y = 0;
          GridCellToPoint(column, row, &x, &y);
          if (xHigh - xLow < 0.01 && std::fabs(x1 - x) < 0.01) {
            for (int32_t r = 0; r + 1 < logical::kLogicalRows; ++r) {
              const double top = 5.0 * (logical::kLogicalRows - 1 - r);
              if (top > yHigh + 0.01 || top - 5.0 < yLow - 0.01) continue;
              EXPECT_FALSE(linked(column, r, 1)) << "a line down x " << x1 << " draws the link below " << column << ","
                                                 << r;
            }
          } else if (yHigh - yLow < 0.01 && std::fabs(y1 - y) < 0.01) {
            for (int32_t c = 0; c + 1 < logical::kLogicalColumns; ++c) {
              const double left = 5.0 * c;
              if (left < xLow - 0.01 || left + 5.0 > xHigh + 0.01) continue;
              EXPECT_FALSE(linked(c, row, 2)) << "a line across y " << y1 << " draws the link right of " << c << ","
                                              << row;
            }
          }
        }
      }
      grafik_layers_clear();
    }
    DataBaseUnitClose(1);
  }
  EXPECT_EQ(pages, 4);
  EXPECT_GT(lines, 0);
}

// The sample whose circuit pages place their devices: every device the pages draw has its
// parts (or its box) placed on its field's pages, and each placed point is a connection
// point of the device's cells in the stored logical page, its part's origin marked, as
// the plan analysis reads a wire's end at a device.
TEST_F(SampleProjectTest, WithItsCircuitDevicesPlacedEveryDrawnPointIsADeviceConnectionCell) {
  fs::create_directories(drive_.Linux("Placed"));
  SampleCircuitDevicesPlace(true);
  const int written = SampleProjectWrite("C:\\Placed\\", "C:\\");
  SampleCircuitDevicesPlace(false);
  ASSERT_EQ(written, 0);
  const std::map<std::string, std::vector<std::string>> drawn = {
      {"MEZO__1", {"Q1", "S1", "S2", "H1", "H2", "F1", "T11", "T15", "F15"}},
      {"MEZO__2", {"F2", "B1"}},
      {"MEZO__3", {"Q10", "F31", "S10", "S11", "H10", "F11", "P1"}}};
  const std::string all = Windows(drive_.Linux("Placed/Mintaprojekt.All")) + "\\";
  int points = 0;
  for (const auto& [folder, designations] : drawn) {
    FieldUnit() = FieldUnitState{};
    ASSERT_EQ(DataBaseUnitOpen(1, (all + folder + "\\Mezo.Dat").c_str(), 0), 0);
    std::map<std::string, int> placedParts;
    for (int device : FieldDevices(1)) {
      ASSERT_GE(ApparatusRecordRead(1, device, 1, 1), 0);
      const ApparatusStore a = Apparatus();
      const std::string designation = a.record.designation;
      SCOPED_TRACE(folder + " " + designation);
      // The cell's words of a page's stored logical page.
      auto word = [&](int page, int plane, int column, int row) {
        std::vector<int32_t> words(logical::kLogicalCells);
        int length = 0;
        EXPECT_EQ(DataBaseSegmensRead(1, 4, page, plane, words.data(), logical::kLogicalPlaneBytes, &length), 0);
        return static_cast<uint32_t>(words[static_cast<size_t>(row * logical::kLogicalColumns + column)]);
      };
      auto connection = [&](int page, int part, int column, int row, bool box) {
        const uint32_t flags = word(page, 1, column, row), content = word(page, 3, column, row);
        EXPECT_EQ(flags & 0x10001u, 0x10001u) << column << " " << row;
        EXPECT_EQ(logical::CellContentElement(content), device) << column << " " << row;
        EXPECT_EQ(logical::CellContentPart(content), part) << column << " " << row;
        EXPECT_EQ((content & 0x400000u) != 0, box) << column << " " << row;
        ++points;
      };
      for (int slot = 0; slot < a.record.symbolCount; ++slot) {
        const ApparatusSymbolRecord& part = a.symbols.symbol[slot];
        if (part.placed != 2) continue;
        ++placedParts[designation];
        EXPECT_NE(word(part.page, 1, part.column, part.row) & 0x20000u, 0u) << "the part's origin";
        double x = 0, y = 0;
        GridCellToPoint(part.column, part.row, &x, &y);
        ASSERT_GT(part.terminalTextCount, 0);
        for (int k = 0; k < part.terminalTextCount; ++k) {
          int32_t column = 0, row = 0;
          PointToGridCell(x + part.terminalText[k].pointX, y + part.terminalText[k].pointY, &column, &row);
          EXPECT_NE(part.terminalText[k].text[0], 0) << "the point's label";
          connection(part.page, slot + 1, column, row, false);
        }
      }
      const TerminalPlacementRecord& box = a.terminals.placement[0];
      if (box.state == 2) {
        ++placedParts[designation];
        double x = 0, y = 0;
        GridCellToPoint(box.column, box.row, &x, &y);
        for (int k = 0; k < a.record.terminalCount; ++k) {
          const TerminalPointRecord& point = a.terminals.point[k];
          if (point.placement != 1) continue;
          int32_t column = 0, row = 0;
          PointToGridCell(x + point.x, y + point.y, &column, &row);
          connection(box.page, 1, column, row, true);
        }
      }
    }
    DataBaseUnitClose(1);
    for (const std::string& designation : designations)
      EXPECT_GT(placedParts[designation], 0) << folder << " " << designation;
  }
  EXPECT_GT(points, 60);
}

}  // namespace
