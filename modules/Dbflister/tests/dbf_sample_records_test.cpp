// The device and cable lists of field 1 of the installation's sample project, written by
// the module's own list writer and read back by python3-dbfread: the cable that the test
// adds with the store's writer comes out with its designation and its comment in their
// own columns, and every device record carries the article number of its catalogue item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../../modulelib/plans/tests/error_log_capture.h"
#include "../../../modulelib/tools/sample_project_open.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "docoutput/dbase_text_convert.h"
#include "dbf_lists.h"
#include "dbflister_state.h"
#include "dbflister_list_runs.h"
#include "dbflister_main_dialog.h"
#include "platform_paths.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_log.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/segment_readers.h"
#include "frame/sql_access.h"
#include "frame/worker.h"
#include "message_box.h"
#include "title_blocks.h"
#include "moduleentry/project_open.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogues.h"
#include "stores/cable_file.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_services.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "stores/field_records.h"
#include "pointfiles/field_settings.h"
#include "connectionplace/connection_place.h"
#include "terminal_rows.h"
#include "docfiles/unit_helpers.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DbfSampleRecords : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    SampleProjectPrepare(Linux("Mintaprojekt.All"), field_);
    const std::string root = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/";
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    fs::copy_file(root + "Data/Kabelek.Msf", drive_.Linux("TarvoWin32/Data/Kabelek.Msf"));
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->KeepRunning = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
    WorkerKeepRunningSet(1);
    ASSERT_EQ(ProjectOpen(), 0);
    ASSERT_EQ(PlacesRead(0, 0), 2);
    docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
    DbflisterState().target = 0;
  }
  void TearDown() override {
    SampleProjectRelease();
    SegbaseTest::TearDown();
  }
  // Cable file 1 of field 1 made anew with one cable between the field's first place and
  // itself: its designation, its comment and a catalogue type.
  static void OneCable(const char* designation, const char* comment, const char* manufacturer = "") {
    CableStore& store = Cables();
    char folder[MAX_PATH] = "";
    DataDirectoryGet(2, 1, folder);
    store.folder = folder;
    if (!store.folder.empty() && store.folder.back() == '\\') store.folder.pop_back();
    store.analysisMode = 1;
    DeleteFileA(CableFileNameMake(1).c_str());
    ASSERT_EQ(CableFileRead(1), -1);
    store.index[0] = CableIndexEntry{0, 1, 0, 1, 0, {}};
    CableRecordDefaults();
    CableRecord& r = store.record;
    RecordTextSet(r.fieldText, designation);
    RecordTextSet(r.name, comment);
    RecordTextSet(r.typeName, "NYY-J");
    std::memset(r.catalogueManufacturer, 0, sizeof r.catalogueManufacturer);
    std::memcpy(r.catalogueManufacturer, manufacturer, std::strlen(manufacturer));
    r.coreCount = 3;
    r.length = 12.5;
    ASSERT_EQ(CableRecordWrite(0, 2), 2);
    ASSERT_EQ(CableFileCreate(), 2);
  }
  // The field's first terminal type given the catalogue's first type and code, and the
  // field's connection point and wire files made anew and open.
  static void TerminalFilesStart() {
    FieldRecordStore& rec = FieldRecords();
    ASSERT_EQ(TerminalTypesRead(), 0);
    rec.terminalTypes.catalogueId1[0] = 1;
    rec.terminalTypes.catalogueId2[0] = 1;
    ASSERT_EQ(TerminalTypesWrite(), 0);
    char path[MAX_PATH] = "";
    FieldFilePathMake("Conection", ".Inf", path);
    int16_t sizes[5] = {2, 8, 0, 8, 0};
    DeleteFileA(path);  // the sample's own points make way for the test's
    ASSERT_EQ(DataBaseUnitNewOpen(kConnectionPointsUnit, path, sizes), 0);
    ASSERT_EQ(DataBaseNameWrite(kConnectionPointsUnit, 0, 1, "Conection points for TarvoCAD VOLMARK V8.4"), 0);
    ASSERT_EQ(OpenConnectionWireFile(kConnectionWiresUnit), -1);
  }
  // Rail 1 of the field's first place with three slots: a terminal of the field's first
  // type (given the catalogue's first type and code) on the field's bus wire, an empty
  // slot, and a terminal of its own label; and the rail's connection texts of the first
  // terminal, as the strip drawing leaves them.
  static void OneRail(bool olderTexts = false) {
    TerminalFilesStart();
    if (::testing::Test::HasFatalFailure()) return;
    ConnectionPointTable& table = ConnectionPoints();
    std::memset(&table, 0, sizeof table);
    table.count = 3;
    for (ConnectionPointEntry& e : table.entries) e.sub[0].potential = -1;
    ConnectionPointEntry& first = table.entries[0];
    first.inUse = 2;
    first.typeCode = 2;
    first.value7 = 2;
    first.sub[0].potential = 0;
    RecordTextSet(first.sub[0].text, cp1250::FromUtf8("Betáp").c_str());
    ConnectionPointEntry& third = table.entries[2];
    third.inUse = 2;
    third.nameMode = 1;
    std::memcpy(&third.sub[0].value44, "PE", 3);
    ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
    auto texts = std::make_unique<ConnectionTextTable>();
    std::memset(texts.get(), 0, sizeof *texts);
    texts->count = 1;
    std::memcpy(texts->version, "V8.41", 6);
    ConnectionTextZone* zones = texts->entries[0];
    RecordTextSet(zones[0].field, "=H02");
    RecordTextSet(zones[0].place, "+H02");
    RecordTextSet(zones[0].text1, "-Q1");
    RecordTextSet(zones[0].text2, ":1");
    RecordTextSet(zones[2].text1, "-X9");
    RecordTextSet(zones[3].text1, "-F1");
    const int element = PlaceElementOf(1);
    ASSERT_TRUE(SegmentsEnsure(kConnectionWiresUnit, 2, element, 1));
    if (olderTexts) {
      // The same texts in the older "V8.30" layout: 66-byte parts with the two texts at
      // 37 and 55.
      std::vector<char> old(8 + 264, 0);
      old[0] = 1;
      std::memcpy(old.data() + 2, "V8.30", 6);
      for (int z = 0; z < 4; ++z) {
        const ConnectionTextZone& zone = zones[z];
        char* part = old.data() + 8 + 66 * z;
        std::memcpy(part, zone.field, 18);
        std::memcpy(part + 18, zone.place, 18);
        std::memcpy(part + 37, zone.text1, 18);
        std::memcpy(part + 55, zone.text2, 10);
      }
      ASSERT_EQ(DataBaseSegmensWrite(kConnectionWiresUnit, 2, element, 1, old.data(), static_cast<int>(old.size())), 0);
    } else {
      ASSERT_EQ(DataBaseSegmensWrite(kConnectionWiresUnit, 2, element, 1, texts.get(), 8 + 328), 0);
    }
    for (int unit : {kConnectionPointsUnit, kConnectionWiresUnit}) DataBaseUnitClose(unit);
  }
  // Rail 1 of the field's first place with three terminals of the field's first type
  // joined by jumper 5 (then 6) with their run states and group positions, the second
  // bridged on side 2 too; two reserve terminals in the place's settings; and the rail's
  // strip list with the plates and brackets between its terminals.
  static void MarkedRail() {
    TerminalFilesStart();
    if (::testing::Test::HasFatalFailure()) return;
    ConnectionPointTable& table = ConnectionPoints();
    std::memset(&table, 0, sizeof table);
    table.count = 3;
    const struct {
      uint8_t jumper1, run1, jumper2, run2, group;
      uint16_t flags1;
    } terminals[] = {{5, 1, 255, 0, 1, 0}, {5, 3, 7, 30, 2, 0}, {6, 2, 255, 0, 3, 3}};
    for (int i = 0; i < 3; ++i) {
      ConnectionPointEntry& e = table.entries[i];
      e.inUse = 2;
      e.typeCode = 2;
      e.value7 = 1;
      e.sub[0].potential = -1;
      e.sub[0].value4 = terminals[i].jumper1;
      e.sub[0].thirdSource = terminals[i].run1;
      e.sub[0].value5 = terminals[i].jumper2;
      e.sub[0].fourthSource = terminals[i].run2;
      e.sub[0].kind = static_cast<int8_t>(terminals[i].group);
      e.sub[0].continuation[0] = terminals[i].flags1;
    }
    ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
    for (int unit : {kConnectionPointsUnit, kConnectionWiresUnit}) DataBaseUnitClose(unit);
    LoadFieldSettingsRecord(1);
    FieldSettingsRecord& settings = CurrentFieldSettings();
    settings.pageValue16[2][0] = 2;
    settings.pageValue8[0] = 2;
    settings.changed = 1;
    ASSERT_EQ(WriteFieldSettingsRecord(1), 0);
    auto list = std::make_unique<connectionplace::TerminalStripRowList>();
    std::memset(list.get(), 0, sizeof *list);
    std::memcpy(list->version, "V10.0", 6);
    auto row = [&](char kind, int16_t number, const char* maker = "", const char* type = "", const char* article = "",
                   int16_t accessory = 0) {
      connectionplace::TerminalStripRow& r = list->rows[list->count++];
      r.kind = kind;
      r.number = number;
      r.status = 2;
      RecordTextSet(r.maker.Name, maker);
      RecordTextSet(r.typeText, cp1250::FromUtf8(type).c_str());
      RecordTextSet(r.articleText, article);
      r.item = accessory;
    };
    row('d', 0);
    row('h', 1, "Gyarto", "Elválasztólap a sorkapocs sorhoz", "AP 4");
    row('d', 1);
    row('i', 1, "Gyarto", "Rész vége", "X");
    row('k', 1, "", "Véglap", "EP 4");
    row('d', 2);
    row('g', 1, "", "Relé", "");
    row('j', 1, "", "Végbak", "EW 35");
    row('d', 3);
    char path[MAX_PATH] = "";
    FieldFilePathMake("ConectPlace", ".Inf", path);
    const int16_t placeLevels[5] = {1, 255, 0, 0, 0};
    DeleteFileA(path);  // the sample's own strip lists make way for the test's
    ASSERT_EQ(DataBaseUnitNewOpen(8, path, placeLevels), 0);
    ASSERT_EQ(DataBaseNameWrite(8, 0, 1, "Conection place for TarvoCAD VOLMARK V8.4"), 0);
    const int element = PlaceElementOf(1);
    ASSERT_TRUE(SegmentsEnsure(8, 1, element, 1));
    ASSERT_EQ(DataBaseSegmensWrite(8, 1, element, 1, list.get(), 10 + list->count * 190), 0);
    DataBaseUnitClose(8);
  }
  // The list's records as dbfread gives them: one line a record, the named columns
  // joined with "|".
  std::string Records(int kind, const char* columns) {
    const std::string path = PlatformMapPathStr(DbfListPath(0, kind).c_str());
    const std::string script = drive_.Linux("read.py");
    std::ofstream(script) << "import dbfread, sys\n"
                             "t = dbfread.DBF(sys.argv[1], encoding='cp1250', char_decode_errors='strict')\n"
                             "for r in t: print('|'.join(r[c] for c in sys.argv[2].split(',')))\n";
    const std::string out = drive_.Linux("read.txt");
    const std::string command = "/usr/bin/python3 " + script + " '" + path + "' " + columns + " > " + out + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << Read(out);
    return Read(out);
  }
  // Every file on the test's drive, by its path under the drive.
  std::vector<std::string> DriveFiles() const {
    std::vector<std::string> files;
    const fs::path root = drive_.Linux("");
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
  }
  int field_ = 1;
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
};

// The sample's field 2 holds in its folder its own cable file and that of field 1 with
// the cable the two fields share.
class DbfSampleCables : public DbfSampleRecords {
 protected:
  DbfSampleCables() { field_ = 2; }
};

// The sample's field 2 holds, beside its own place, the place of field 1 where the cable
// the two fields share ends.
class DbfSampleTransformerField : public DbfSampleRecords {
 protected:
  DbfSampleTransformerField() { field_ = 2; }
};

// A place of another field that the field's list holds is listed under its own field and
// place, with the strips that the field's own files keep under the place's element
// there: the incomer's place has none in the transformer field's files, so the list
// holds the transformer's X1 alone; a strip given to it there follows under =J01.
TEST_F(DbfSampleTransformerField, APlaceOfAnotherFieldGivesTheStripsItsElementHasInTheFieldsFiles) {
  auto rows = [](const char* place, int terminals, int reserve) {
    std::string text;
    for (int i = 1; i <= terminals + reserve; ++i)
      text += std::string(place).replace(0, 1, "=") + "|" + place + "|Sorkapocs|" + std::to_string(i) + "|" +
              (i > terminals ? "Tartalék sorkapocs" : "") + "\n";
    return text;
  };
  ASSERT_EQ(Places().records[1].field, 1);
  ASSERT_NE(PlaceElementOf(2), PlaceElementOf(1));
  ASSERT_TRUE(DbfListWrite(kTerminalList, false));
  EXPECT_EQ(Records(kTerminalList, "MEZOSZAM,VIZAZAVE,TERVJEL,SORSZAM,NEV"), rows("+T01", 8, 5));

  ASSERT_EQ(OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1), -1);
  ConnectionPointTable& table = ConnectionPoints();
  std::memset(&table, 0, sizeof table);
  table.count = 2;
  for (ConnectionPointEntry& e : table.entries) e.sub[0].potential = -1;
  for (int i = 0; i < 2; ++i) table.entries[i].inUse = 2, table.entries[i].typeCode = 2;
  ASSERT_EQ(WriteFieldConnectionPoints(2, 1, 1), 0);
  DataBaseUnitClose(kConnectionPointsUnit);
  ASSERT_TRUE(DbfListWrite(kTerminalList, false));
  EXPECT_EQ(Records(kTerminalList, "MEZOSZAM,VIZAZAVE,TERVJEL,SORSZAM,NEV"), rows("+T01", 8, 5) + rows("+J01", 2, 5));
}

TEST_F(DbfSampleRecords, TheCablesDesignationAndCommentStandInTheirOwnColumns) {
  OneCable("W12", cp1250::FromUtf8("Betáp a főelosztóba").c_str());
  ASSERT_TRUE(DbfListWrite(kCableList, false));
  EXPECT_EQ(Records(kCableList, "AZONOSITO,MEGJEGYZES,KABELTIP"), "W12|Betáp a főelosztóba|NYY-J\n");
}

// The module finds the cable files in the current field's folder by itself, whatever
// folder the store held before: the cable files of the fields marked in the field's
// place list give their cables, a field whose file is missing gives none, and nothing
// but the list is written anywhere on the drive.
TEST_F(DbfSampleCables, TheCableFilesInTheFieldsFolderGiveTheListsRecords) {
  const std::string own = "Mintaprojekt.All/MEZO__2/Kabelok.2", shared = "Mintaprojekt.All/MEZO__2/Kabelok.1";
  const std::string list = std::string("Data/Mintaprojekt.All/") +
                           fs::path(PlatformMapPathStr(DbfListPath(0, kCableList).c_str())).filename().string();
  struct Case {
    bool sharedFilePresent;
    const char* records;
  } const cases[] = {
      {true, "J01|1|-W12|Buchholz kioldás\nT01|1|-W1|\nT01|2|-W2|\nN01|1|-W13|0,4 kV betáp\n"},
      {false, "T01|1|-W1|\nT01|2|-W2|\nN01|1|-W13|0,4 kV betáp\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sharedFilePresent);
    if (!c.sharedFilePresent) fs::remove(Linux(shared));
    fs::remove(drive_.Linux(list));
    Cables().folder.clear();
    std::vector<std::string> before = DriveFiles();
    before.push_back(list);
    std::sort(before.begin(), before.end());
    ASSERT_TRUE(DbfListWrite(kCableList, false));
    EXPECT_EQ(DriveFiles(), before);
    EXPECT_EQ(fs::exists(Linux(shared)), c.sharedFilePresent);
    EXPECT_TRUE(fs::exists(Linux(own)));
    EXPECT_EQ(Records(kCableList, "MEZOSZAM,SORSZAM,AZONOSITO,MEGJEGYZES"), c.records);
  }
}

// A cable whose type comes from a manufacturer's own cable catalogue that cannot be had
// is reported with 562 and the manufacturer's name, and left out of the list.
TEST_F(DbfSampleRecords, ACableOfAManufacturersCatalogueThatCannotBeHadIsReportedAndLeftOut) {
  ErrorLogCapture log(drive_);
  OneCable("W12", "", "Nincsilyen");
  ASSERT_TRUE(DbfListWrite(kCableList, false));
  EXPECT_EQ(Records(kCableList, "AZONOSITO"), "");
  const std::string text = log.Text();
  EXPECT_NE(text.find("[562]"), std::string::npos) << text;
  EXPECT_NE(text.find("[Nincsilyen]"), std::string::npos) << text;
}

// Each device record's article number is segment 1 of its catalogue item in the
// project's device catalogue, where the sample keeps it in 15 bytes: each of the
// sample's eleven devices of =J01 (its five and the six its circuit pages place) names its
// own item, with its own data.
TEST_F(DbfSampleRecords, EveryDeviceRecordCarriesItsCatalogueItemsArticleNumber) {
  ASSERT_TRUE(DbfListWrite(kDeviceList, false));
  EXPECT_EQ(Records(kDeviceList, "TERVJEL,TIPUS,ADAT1,CIKKSZAM"),
            "F1|REF615|1 A|HBFHAEAGNCA1\n"
            "F15|S203 B6|6 A|S203-B6\n"
            "H1|CL-502 DC|110 V DC|CL-502R-110\n"
            "H2|CL-502 DC|110 V DC|CL-502G-110\n"
            "Q1|VD4 24.06.16|630 A|1VCF240616\n"
            "Q2|NAL 24-06|630 A|NAL2406\n"
            "Q8|EK 24|24 kV|EK24-16\n"
            "S1|M22-D|zöld|M22-DG-X1\n"
            "S2|M22-D|piros|M22-DR-X1\n"
            "T11|TPU 40.13|400/5 A|TPU4013-400\n"
            "T15|TJC 4|20000/100 V|TJC4-20\n");
}

// The module's start reads the field's places: the dialog's lists put each device at its
// place in its field, and find the cables of the fields that own a place.
TEST_F(DbfSampleRecords, TheModulesStartGivesTheListsTheFieldsPlaces) {
  ProjectClose();
  Places() = PlaceStore{};
  ASSERT_EQ(DataBaseStop(), 0);
  ASSERT_EQ(DbflisterModuleStart(), 0);
  DbflisterState().target = 0;
  ASSERT_TRUE(DbfListWrite(kDeviceList, false));
  const std::string devices = Records(kDeviceList, "MEZOSZAM,VIZAZAVE,TERVJEL");
  EXPECT_EQ(devices.substr(0, devices.find('\n')), "=J01|+J01/Sorkapocs|F1") << devices;
  OneCable("-W7", "Tartalek");
  ASSERT_TRUE(DbfListWrite(kCableList, false));
  EXPECT_NE(Records(kCableList, "AZONOSITO").find("-W7"), std::string::npos);
}

// The dialog's run names in the main window's message line the lists it wrote, the first
// with its folder: the designer learns where the files went.
TEST_F(DbfSampleRecords, TheDialogsRunNamesTheListsItWroteInTheMessageLine) {
  ASSERT_EQ(TitleBlockBaseStart(), 0);
  ApplDllVezMu* host = TitleBlockHost();
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  host->MainWindowHandle = owner;
  host->StatusLineMode = 2;
  fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
  fs::copy_file(DBFLISTER_RC, drive_.Linux("TarvoWin32/Volmark/DbflisterRc.dll"));
  const std::string root = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/";
  for (const char* name : {"Qv_Settings.dll", "Qv_SettingsRc.dll", "1250_852.klp"})
    fs::copy_file(root + name, drive_.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
  ModuleResourceInstance() = LoadLibraryA("C:\\TarvoWin32\\Volmark\\DbflisterRc.dll");
  ASSERT_NE(ModuleResourceInstance(), nullptr);
  DbflisterStateRecord& state = DbflisterState();
  state.devicesOn = state.cablesOn = 1;
  state.terminalsOn = 0;
  // The folder as the designer's file manager names it, not by the system's drive.
  const std::string folder = PlatformShownPath(drive_.Linux("Data/Mintaprojekt.All")) + "/";
  struct Run {
    int kind;
    std::string shown;
  } runs[] = {
      {kDeviceList, "A dBASE-lista elkészült: " + folder + "Keszulek.Dbf"},
      {kAllLists, "A dBASE-listák elkészültek: " + folder + "Keszulek.Dbf, Kabel.Dbf"},
  };
  // The progress dialog stays until the run has ended.
  AutomationAnswerDialog("DbflisterGenBox", [](HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }, nullptr);
  for (const Run& run : runs) {
    SetMessageText("");
    MessageLine(32000, nullptr);
    Worker().busy = 0;
    DbfListRunStart(owner, run.kind);
    EXPECT_EQ(cp1250::ToUtf8(MessageLineShown()), run.shown);
  }
  AutomationReset();
  FreeLibrary(ModuleResourceInstance());
  ModuleResourceInstance() = nullptr;
  host->MainWindowHandle = nullptr;
  DestroyWindow(owner);
}

// Every terminal of a rail gives one record, an empty slot none: the place and rail, the
// number from the rail's first number or the terminal's own label, its name, its type's
// catalogue texts with the catalogue's article number, its bus wire and state, and the
// four connection texts from the zones in the order upper 1, upper 2, lower 2, lower 1.
// A rail's texts kept in the older "V8.30" layout by a project of that version read as
// the fitting module reads them, converted: the list shows the same four texts.
TEST_F(DbfSampleRecords, EveryTerminalOfARailGivesItsRecordWithItsConnectionTexts) {
  for (bool olderTexts : {false, true}) {
    SCOPED_TRACE(olderTexts ? "V8.30 texts" : "V8.41 texts");
    OneRail(olderTexts);
    ASSERT_TRUE(DbfListWrite(kTerminalList, false));
    const std::string rows = Records(kTerminalList, "VIZAZAVE,TERVJEL,SORSZAM,NEV,TIPUS,KODSZAM,CIKKSZAM,LECSORSZAM,"
                                                    "KORVEZETEK,UJJEL,FELSO1,FELSO2,ALSO1,ALSO2");
    const std::vector<std::string> lines = [&] {
      std::vector<std::string> out;
      std::istringstream in(rows);
      for (std::string line; std::getline(in, line);) out.push_back(line);
      return out;
    }();
    // The place's settings give each rail its 5 reserve terminals by default.
    ASSERT_EQ(lines.size(), 2u + 5u) << rows;
    // The installation's terminal catalogue is not in the test's drive: no article number.
    EXPECT_EQ(lines[0], "+J01|Sorkapocs|1|Betáp|WDU 4|1020100000|?|1|A-B-C 20kV|F|=H02+H02-Q1:1||-F1|-X9");
    EXPECT_EQ(lines[1], "+J01|Sorkapocs|PE||Nincs tipusa|Nincs...|?|1||U||||") << rows;
    EXPECT_EQ(lines[2], "+J01|Sorkapocs|4|Tartalék sorkapocs|WDU 4|1020100000|?|1||U||||") << rows;
  }
}

// A rail whose name is still the placeholder of an unnamed rail ("./A") is listed under
// its terminal strip's sign, not under the placeholder.
TEST_F(DbfSampleRecords, AnUnnamedRailIsListedUnderItsStripsSign) {
  OneRail();
  PlaceRecord& place = Places().records[0];
  std::memset(place.railName[0], 0, sizeof place.railName[0]);
  std::memcpy(place.railName[0], "./A", 3);
  std::memset(place.stripName[0], 0, sizeof place.stripName[0]);
  std::memcpy(place.stripName[0], "X1", 2);
  ASSERT_TRUE(DbfListWrite(kTerminalList, false));
  const std::string rows = Records(kTerminalList, "TERVJEL,SORSZAM");
  EXPECT_EQ(rows.substr(0, rows.find('\n')), "X1|1") << rows;
  EXPECT_EQ(rows.find("./A"), std::string::npos) << rows;
}

// The terminals' bridge, bar and lamella marks come from their jumpers, run states and
// group positions; the plates, part ends and brackets of the strip list follow their
// terminal as records of their own (a device on the rail gives none); the rail's reserve
// terminals close it, numbered on from the last terminal.
TEST_F(DbfSampleRecords, TheMarksStripItemsAndReserveTerminalsOfARailAreListed) {
  MarkedRail();
  ASSERT_TRUE(DbfListWrite(kTerminalList, false));
  const std::string rows = Records(kTerminalList, "TERVJEL,SORSZAM,NEV,ADATBAZIS,TIPUS,KODSZAM,LECSORSZAM,ROVIDZART,"
                                                  "SINEZETT,LAMELLA,ROVIDZAR2,SINEZETT2,UJJEL");
  EXPECT_EQ(rows,
            "Sorkapocs|1||Weidmuller|WDU 4|1020100000|1|R<|S<|L<|||N\n"
            "Sorkapocs|||Gyarto|Elválasztólap a sorka|AP 4|1|||#S|||F\n"
            "Sorkapocs|2||Weidmuller|WDU 4|1020100000|1|R>|S+|L+|R|S+*|N\n"
            "Sorkapocs|||Gyarto|||1|||#N|||\n"
            "Sorkapocs||||Véglap|EP 4|1|||#E|||F\n"
            "Sorkapocs|3||Weidmuller|WDU 4|1020100000|1|R<|S>|L>|||N\n"
            "Sorkapocs||||Végbak|EW 35|1|||#B|||F\n"
            "Sorkapocs|4|Tartalék sorkapocs|Weidmuller|WDU 4|1020100000|1||||||U\n"
            "Sorkapocs|5|Tartalék sorkapocs|Weidmuller|WDU 4|1020100000|1||||||U\n");
}

// The bar codes of a side and the lamella code taken through the two sides' connection
// flag words.
TEST(DbfTerminalMarks, BarAndLamellaMarks) {
  const std::pair<int, const char*> bars[] = {{0, ""},     {4, "So "},  {2, "S> "}, {30, "S+*"},
                                              {20, "S>*"}, {10, "S<*"}, {3, "S+ "}, {7, "S< "}};
  for (const auto& [code, mark] : bars) EXPECT_STREQ(BarMarkText(code), mark) << code;
  struct Case {
    int code;
    int16_t f1, f2;
    const char* mark;
  } const cases[] = {
      {0, 7, 7, ""},        // no lamella
      {1, 0, 0, "L<"},      {2, 0, 0, "L+"}, {3, 0, 0, "L>"}, {9, 0, 0, "L?"},
      {2, 3, 0, "L>"},      // side 1 turns 2 into 3
      {1, 3, 0, ""},        // side 1 turns 1 into 0
      {3, 7, 0x28, ""},     // side 1 clears it; side 2 finds nothing left
      {2, 5, 0, "L<"},      // side 1 turns 2 into 1
      {2, 0, 3, "L>"},      // side 2's low bits
      {2, 0x18, 0, "L>"},   // side 1's high bits
      {2, 0x38, 0, ""},
      {2, 0, 0x28, "L<"},   // side 2's high bits write "L<" and clear the code
      {3, 0, 0x28, ""},
      {2, 0, static_cast<int16_t>(0x8028), "L+"},  // a negative side 2 word is not read
  };
  for (const Case& c : cases) EXPECT_STREQ(LamellaMarkText(c.code, c.f1, c.f2), c.mark) << c.code << " " << c.f1 << " " << c.f2;
}

// The connection text is the zone's four parts joined, each to its own end.
TEST(DbfTerminalMarks, AConnectionTextJoinsTheZonesFourParts) {
  ConnectionTextZone zone{};
  RecordTextSet(zone.field, "=H02");
  RecordTextSet(zone.text1, "-Q1");
  RecordTextSet(zone.text2, ":13");
  EXPECT_EQ(ConnectionTextOf(zone), "=H02-Q1:13");
  std::memset(&zone, 'x', sizeof zone);
  EXPECT_EQ(ConnectionTextOf(zone).size(), 76u);
}

}  // namespace
