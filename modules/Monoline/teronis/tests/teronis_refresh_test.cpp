// The TERONIS refresh over the generator's exports: the identifier and voltage rules as
// tables of cases, the code values with their code page, the device lookup's phase
// records and their messages, the type identification against the catalogue table, the
// difference reports line by line, and a damaged code table refused.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bus_wire_list.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "phase_operating_data.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "teronis/teronis_catalogue.h"
#include "teronis/teronis_data.h"
#include "teronis/teronis_dictionary.h"
#include "teronis/teronis_identify.h"
#include "teronis/teronis_lookup.h"
#include "teronis/teronis_refresh.h"
#include "utility/utility_jobs.h"
#include "base/utility_settings.h"
#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_memory_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;
using cp1250::FromUtf8;

constexpr int32_t kFieldE = 3, kFieldH = 4, kFieldT = 5, kFieldD = 6;

class TeronisRefreshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string teronis = drive_.Linux("TarvoWin32/Data/Teronis");
    fs::create_directories(teronis);
    fs::copy(TARVO_TEST_FIXTURES "/Teronis", teronis);
    for (const char* name : {"Qv_Settings.dll", "852_1250.klp"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name, drive_.Linux(std::string("TarvoWin32/") + name));
    DbfReader() = DbfReaderState{};
    WorkerKeepRunningSet(1);
    FieldNameTable& names = ProjectFieldNames();
    FieldTitleTable& titles = ProjectFieldTitles();
    std::memset(names.designation, 0, sizeof names.designation);
    std::memset(titles.title, 0, sizeof titles.title);
    Field(kFieldE, "E01", "");
    Field(kFieldH, "H02", "");
    Field(kFieldT, "T01", "Transzformátor 120/20 kV");
    Field(kFieldD, "D03", "");
    ApparatusRecord& r = Apparatus().record;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.designation, "Q1");
    std::strcpy(r.transformerCatalogue, "AV01");
    converter_ = LoadLibraryA("C:\\TarvoWin32\\Qv_Settings.dll");
    ASSERT_NE(converter_, nullptr);
    using LoadTable = int32_t (*)(const char*);
    auto load = reinterpret_cast<LoadTable>(GetProcAddress(converter_, "IniStringEkezetKonv"));
    ASSERT_NE(load, nullptr);
    ASSERT_NE(load("852_1250.KLP"), 0);
    TeronisConverterSet(reinterpret_cast<TeronisConverter>(GetProcAddress(converter_, "StringEkezetKonv")));
    table_ = std::make_unique<DeviceCatalogueTable>();
    table_->count = 0;
    CatalogueTable() = table_.get();
    TeronisImportRecordReset();
  }
  void TearDown() override {
    DbfFileClose();
    CatalogueTable() = nullptr;
    TeronisConverterSet(nullptr);
    if (converter_) FreeLibrary(converter_);
  }

  static void Field(int32_t field, const char* name, const char* title) {
    std::strcpy(ProjectFieldNames().designation[field], name);
    std::strcpy(ProjectFieldTitles().title[field], FromUtf8(title).c_str());
  }
  // A catalogue table row of a type with one nominal entry and its data.
  DeviceCatalogueRow& Row(int32_t code, const char* type, int16_t typeElement, int16_t dataCode, const char* text,
                          std::vector<std::pair<int, const char*>> data) {
    DeviceCatalogueRow& row = table_->row[table_->count++];
    std::memset(&row, 0, sizeof row);
    row.subgroupElement = static_cast<int16_t>(code);
    std::strcpy(row.mainName, "Berendezések");
    std::strcpy(row.typeName, FromUtf8(type).c_str());
    row.typeElement = typeElement;
    row.dataCode = dataCode;
    std::strcpy(row.nominalText, text);
    for (const auto& [slot, value] : data) std::strcpy(row.data[slot], value);
    return row;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const std::string& line : log_.Lines())
      if (!line.empty() && line[0] == '[') out.push_back(line);
    return out;
  }
  static std::string Slot(int phase, int item) { return cp1250::ToUtf8(PhaseOperatingData().slot[phase][item]); }

  TempDrive drive_;
  ErrorLogCapture log_{drive_};
  HMODULE converter_ = nullptr;
  std::unique_ptr<DeviceCatalogueTable> table_;
};

TEST_F(TeronisRefreshTest, VoltageCodesMatchTheFieldLetter) {
  struct Case {
    const char* identifier;
    int32_t field;
    int32_t match;
    int32_t voltage;
  };
  const Case cases[] = {
      {"ALBE120X", kFieldE, 1, 3},  {"ALBE035X", kFieldH, 1, 6}, {"ALBE 35X", kFieldH, 1, 6},
      {"ALBE030X", kFieldH, 1, 7},  {"ALBE000X", kFieldH, 0, -1}, {"ALBE120X", kFieldH, 0, -1},
      {"ALBE120X", kFieldT, 1, 3},  {"ALBE220X", kFieldD, 1, 2}, {"ALBE120X", 255, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.identifier) + " field " + std::to_string(c.field));
    int32_t voltage = 99;
    EXPECT_EQ(TeronisVoltageCodeMatch(c.field, c.identifier, &voltage), c.match);
    EXPECT_EQ(voltage, c.voltage);
  }
  // A "T" field whose title names no voltage matches nothing.
  Field(kFieldT, "T01", "Segédüzem");
  int32_t voltage = 0;
  EXPECT_EQ(TeronisVoltageCodeMatch(kFieldT, "ALBE120X", &voltage), 0);
}

TEST_F(TeronisRefreshTest, DeviceAndBusBarIdentifiersMatchTheirOwner) {
  std::strcpy(Apparatus().record.transformerCatalogue, "AV02");
  struct DeviceCase {
    const char* identifier;
    int32_t match;
  };
  for (const DeviceCase& c : {DeviceCase{"ALBE1200AV02", 1}, DeviceCase{"ALBE120AV02", 1}, DeviceCase{"BAJA120AV02", 0},
                              DeviceCase{"ALBE120AV021", 0}, DeviceCase{"albe120AV02", 0}, DeviceCase{"ALBE", 0}}) {
    SCOPED_TRACE(c.identifier);
    int32_t voltage = 0;
    EXPECT_EQ(TeronisDeviceIdMatch("ALBE", kFieldE, c.identifier, &voltage), c.match);
  }
  struct BusCase {
    const char* identifier;
    const char* name;
    int32_t match;
    int32_t voltage;
  };
  const BusCase buses[] = {{"ALBE120A", "120A", 1, 3},  {"ALBE 120 A", "120A", 1, 3}, {"ALBE020B", "20B", 1, 9},
                           {"ALBESIN1", "SIN1", 1, 15}, {"ALBE500A", "500A", 1, 17}, {"BAJA120A", "120A", 0, -1},
                           {"ALBE120A", "120B", 0, -1}};
  for (const BusCase& c : buses) {
    SCOPED_TRACE(c.identifier);
    char identifier[37];
    std::strcpy(identifier, c.identifier);
    int32_t voltage = 0;
    EXPECT_EQ(TeronisBusBarIdMatch("ALBE", c.name, identifier, &voltage), c.match);
    EXPECT_EQ(voltage, c.voltage);
  }
}

TEST_F(TeronisRefreshTest, PhaseTextsAndTypeNames) {
  const std::pair<const char*, char> phases[] = {{"1", 'R'}, {"2", 'S'}, {"3", 'T'}, {"A", 'R'}, {"B", 'S'},
                                                 {"C", 'T'}, {"R", 'R'}, {"S", 'S'}, {"T", 'T'}, {"0", 'N'},
                                                 {"N", 'N'}, {"-", '-'}, {"", 0},    {"X", 0}};
  for (const auto& [text, phase] : phases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TeronisPhaseOf(text), phase);
  }
  const std::pair<const char*, const char*> names[] = {{"12-ÁTV 123 kombi (régi)", "ÁTV 123"},
                                                       {"12-ÁTV (x) kombi", "ÁTV"},
                                                       {"120-ÁTV", "120-ÁTV"},
                                                       {"ÁTV 12-", "ÁTV 12-"}};
  for (const auto& [stored, clean] : names) {
    SCOPED_TRACE(stored);
    char name[64];
    std::strcpy(name, FromUtf8(stored).c_str());
    TeronisTypeNameClean(12, name);
    EXPECT_EQ(cp1250::ToUtf8(name), clean);
  }
}

TEST_F(TeronisRefreshTest, CodeValuesBecomeTheirTextsOrNoData) {
  PhaseOperatingDataBlock& data = PhaseOperatingData();
  std::memset(&data, 0, sizeof data);
  constexpr int kRatedCurrent = 0, kOwner = 19, kOperator = 20, kSerial = 24;
  std::strcpy(data.slot[0][kRatedCurrent], "2");
  std::strcpy(data.slot[1][kRatedCurrent], "0");
  std::strcpy(data.slot[2][kRatedCurrent], "9");
  std::strcpy(data.slot[0][kOwner], "01");
  std::strcpy(data.slot[1][kOwner], "2");
  std::strcpy(data.slot[0][kOperator], "abc");  // no code table of this field exists
  std::strcpy(data.slot[0][kSerial], "5");      // not a code field
  ASSERT_EQ(TeronisCodeValuesResolve(0), 1);
  EXPECT_TRUE(WorkerKeepRunning());
  EXPECT_EQ(Slot(0, kRatedCurrent), "600A");
  EXPECT_EQ(Slot(1, kRatedCurrent), "nincs adat");
  EXPECT_EQ(Slot(2, kRatedCurrent), "nincs adat");
  EXPECT_EQ(Slot(0, kOwner), "ÁramszolgáltatóZrt");  // the table's 852 text read as 1250
  EXPECT_EQ(Slot(1, kOwner), "");                    // "null"
  EXPECT_EQ(Slot(2, kOwner), "nincs adat");
  EXPECT_EQ(Slot(0, kOperator), "nincs adat");
  EXPECT_EQ(Slot(0, kSerial), "5");
  EXPECT_TRUE(Messages().empty()) << log_.Text();
}

// A code slot whose value had been longer than "nincs adat" holds nothing of it after,
// since the refresh compares the operating data whole.
TEST_F(TeronisRefreshTest, NoDataLeavesNothingOfTheValueBefore) {
  PhaseOperatingDataBlock& data = PhaseOperatingData();
  std::memset(&data, 0, sizeof data);
  std::strcpy(data.slot[0][19], "0 korabbi tulajdonos neve");  // no code number
  std::strcpy(data.slot[1][19], "9 nem letezo kod hosszan");  // a code the table lacks
  ASSERT_EQ(TeronisCodeValuesResolve(0), 1);
  char clean[kPhaseDataSlot] = "nincs adat";
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(std::memcmp(data.slot[p][19], clean, sizeof clean), 0);
  }
}

// Each of the refresh's six blocks that cannot be taken cancels the job with the
// allocator's message, the blocks taken before it given back.
TEST_F(TeronisRefreshTest, ABlockThatCannotBeTakenCancelsTheRefresh) {
  static std::vector<std::string> boxes;
  ModuleShell().messageBox = [](HWND, const char* text, const char*, uint32_t) -> int32_t {
    boxes.push_back(text);
    return IDOK;
  };
  CatalogueTable() = nullptr;
  for (int32_t taken = 0; taken < 6; ++taken) {
    SCOPED_TRACE(taken);
    boxes.clear();
    WorkerKeepRunningSet(1);
    MemoryAllocationFailAfter(taken);
    TeronisDeviceRefresh("ALBE");
    MemoryAllocationFailAfter(-1);
    EXPECT_FALSE(WorkerKeepRunning());
    EXPECT_EQ(boxes, std::vector<std::string>{"Memory Allocation Error:1"});
    EXPECT_EQ(CatalogueTable(), nullptr);
    EXPECT_EQ(CatalogueLists().mains, nullptr);
  }
  ModuleShellReset();
}

TEST_F(TeronisRefreshTest, ADamagedCodeTableStopsTheJob) {
  fs::copy_file(TARVO_TEST_FIXTURES "/damaged/K_TULAJ.Dbf", drive_.Linux("TarvoWin32/Data/Teronis/K_TULAJ.Dbf"),
                fs::copy_options::overwrite_existing);
  PhaseOperatingDataBlock& data = PhaseOperatingData();
  std::memset(&data, 0, sizeof data);
  std::strcpy(data.slot[0][19], "2");  // in the record the file lacks
  EXPECT_EQ(TeronisCodeValuesResolve(0), 0);
  EXPECT_FALSE(WorkerKeepRunning());
  const std::string text = log_.Text();
  EXPECT_NE(text.find("[2404]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Fájl:'C:\\TarvoWin32\\Data\\Teronis\\K_TULAJ.Dbf'"), std::string::npos) << text;
  // A missing installation file is refused the same way.
  fs::remove(drive_.Linux("TarvoWin32/Data/Teronis/ARVALT.Dbf"));
  WorkerKeepRunningSet(1);
  EXPECT_EQ(TeronisDeviceLookup(kFieldE, "ALBE", 0, 1), 0);
  EXPECT_FALSE(WorkerKeepRunning());
  EXPECT_EQ(Messages().back(), "[2501]");
}

TEST_F(TeronisRefreshTest, ThreePhaseRecordsAreFoundAndTheirTypeIdentified) {
  // The catalogue knows the type with a nominal entry of exactly the TERONIS data.
  Row(TeronisDeviceCode(3, 0), "ÁTV123", 40, 41, "120\t600\t1", {{0, "120"}, {1, "600"}, {2, "1"}, {28, "85"}});
  ErrorListAddMessage(1, -1, -1, -1);  // the log's lines are read from its first message on
  ASSERT_EQ(TeronisDeviceLookup(kFieldE, "ALBE", 0, 1), 1);
  EXPECT_TRUE(WorkerKeepRunning());
  EXPECT_EQ(std::string(PhaseMarks(), 3), "RST");
  EXPECT_EQ(Slot(0, 0), "600A");
  EXPECT_EQ(Slot(2, 0), "nincs adat");  // code 7 is not in the table
  EXPECT_EQ(Slot(1, 24), "A-2");
  EXPECT_EQ(Slot(0, 25), "");           // "-1" counts as no value
  const TeronisImportRecordState& r = TeronisImportRecord();
  EXPECT_EQ(r.deviceCode, TeronisDeviceCode(3, 0));
  EXPECT_EQ(r.typeNumber, 40);
  EXPECT_EQ(r.nominalNumber, 41);
  EXPECT_EQ(cp1250::ToUtf8(r.dataText), "120\t600\t1");
  EXPECT_EQ(cp1250::ToUtf8(NameplateData().slot[0]), "120");  // the field's voltage for an empty one
  EXPECT_EQ(log_.Text(),
            "[1]\n"
            "Készülék típus azonosítva a FERONIS katalógusban: 12-ÁTV123kombi(régi)\n"
            "    Gyártó= MérőgyárKft\n"
            "      Névleges feszültség=120\n"
            "      Névleges primer áram=600\n"
            "      Névleges szekunder áram=1\n"
            "      Össztömeg=85\n");
}

TEST_F(TeronisRefreshTest, PhaseRecordsThatDisagreeAreReported) {
  Row(TeronisDeviceCode(3, 0), "ÁTV123", 40, 41, "120\t600\t1", {{0, "120"}, {1, "600"}, {2, "1"}, {28, "85"}});
  std::strcpy(Apparatus().record.transformerCatalogue, "AV03");
  ASSERT_EQ(TeronisDeviceLookup(kFieldE, "ALBE", 0, 1), 1);
  EXPECT_EQ(Messages(), std::vector<std::string>{"[2405]"});
  EXPECT_EQ(Slot(0, 24), "MASODIK");  // a later record overwrites what it holds
  EXPECT_EQ(Slot(0, 25), "2001");     // and leaves what it lacks
  char remark[kPhaseDataSlot] = "ROVID";
  EXPECT_EQ(std::memcmp(PhaseOperatingData().slot[0][27], remark, sizeof remark), 0)
      << "nothing of the longer remark behind the shorter";
  const std::string text = log_.Text();
  EXPECT_NE(text.find("Készülék=E01-Q1 [AV03] Azonositó: ALBE120AV03\n"), std::string::npos) << text;

  // S and T only, with different keys: reported, and T's key is the device's, which the
  // catalogue file lacks: no type, and the job goes on.
  std::strcpy(Apparatus().record.transformerCatalogue, "AV04");
  TeronisImportRecordReset();
  ASSERT_EQ(TeronisDeviceLookup(kFieldE, "ALBE", 0, 1), 1);
  EXPECT_TRUE(WorkerKeepRunning());
  EXPECT_EQ(std::string(PhaseMarks(), 3), std::string("\0ST", 3));
  EXPECT_EQ(std::string(TeronisLookup().key[0]), "13");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"[2405]", "[2410]"}));
  EXPECT_EQ(TeronisImportRecord().typeNumber, -1);
  EXPECT_NE(log_.Text().find("A készülék 'S-T' fázisadatok:\n"), std::string::npos);

  // A device that the file does not list.
  std::strcpy(Apparatus().record.transformerCatalogue, "AV09");
  EXPECT_EQ(TeronisDeviceLookup(kFieldE, "ALBE", 0, 1), 0);
  EXPECT_TRUE(WorkerKeepRunning());
}

TEST_F(TeronisRefreshTest, ABusBarThatDiffersIsReportedAndKeepsItsPlan) {
  Row(TeronisDeviceCode(3, 7), "Al-sodrony500", 50, 51, "120\t500\t800", {{0, "120"}, {1, "500"}, {2, "800"}});
  BusWireRecord& w = FieldRecords().busWires;
  std::memset(&w, 0, sizeof w);
  BusWireUtilityArrays& u = BusWireList().utility;
  std::memset(&u, 0, sizeof u);
  w.order[4] = 1;
  std::strcpy(w.name[4], "120A");
  std::strcpy(w.text[4], FromUtf8("Fő gyűjtősín").c_str());
  u.utilityCode[4] = static_cast<int16_t>(TeronisDeviceCode(3, 7));
  u.typeNumber[4] = 49;
  u.nominalNumber[4] = 48;
  std::strcpy(u.typeName[4], "Cu 300");
  std::strcpy(u.nominalText[4], "120\t300\t630");
  UtilitySettings& s = UtilitySettingsLive();
  s.refreshDifferent = 1;
  s.refreshAlways = 0;
  UtilityRefreshCounters() = UtilityJobCounters{};
  ASSERT_EQ(TeronisBusBarRefresh("ALBE"), 1);
  EXPECT_EQ(UtilityRefreshCounters().busBarsIdentified, 1);
  EXPECT_EQ(UtilityRefreshCounters().busBarsChanged, 0);
  EXPECT_EQ(u.typeNumber[4], 49);
  EXPECT_EQ(log_.Text(),
            "[2425]\n"
            "  Gyűjtősin=120A [Fő gyűjtősín]\n"
            "  A tervben megadott adatok:\n"
            "        Elem jelleg: Gyűjtősín\n"
            "                Un=: 120kV\n"
            "              Típus: Cu 300\n"
            "                Un [kV]=120\n"
            "                Ker.m.=300\n"
            "                Iterh. [A]=630\n"
            "  Az importált adatok:\n"
            "        Elem jelleg: Gyűjtősín\n"
            "                Un=: 120kV\n"
            "              Típus: Al-sodrony500\n"
            "                Un [kV]=120\n"
            "                Ker.m.=500\n"
            "                Iterh. [A]=800\n"
            "_ . _ . _\n");
}

TEST_F(TeronisRefreshTest, DeviceDifferenceReportsShowPhasesAndOperatingData) {
  ApparatusRecord& a = Apparatus().record;
  a.place = 0;
  a.singleLineDataValue = static_cast<int16_t>(TeronisDeviceCode(3, 0));
  a.typeNumber = 40;
  std::strcpy(a.typeText, "AT 1");
  a.builtInMark = 0;
  TeronisImportRecordState& r = TeronisImportRecord();
  r.deviceCode = static_cast<int16_t>(TeronisDeviceCode(3, 0));
  r.typeNumber = 40;
  std::strcpy(r.typeName, "AT 1");
  std::memcpy(PhaseMarks(), "RS\0", 3);
  DeviceDifferenceReport(kFieldE, kTeronisPhasesDiffer);
  std::memset(&TeronisPlannedOperatingData(), 0, sizeof(PhaseOperatingDataBlock));
  std::strcpy(TeronisPlannedOperatingData().slot[1][24], "A-1");
  std::memset(&PhaseOperatingData(), 0, sizeof(PhaseOperatingDataBlock));
  std::strcpy(PhaseOperatingData().slot[1][24], "A-2");
  DeviceDifferenceReport(kFieldE, kTeronisOperatingDiffers);
  EXPECT_EQ(log_.Text(),
            "[2424]\n"
            "  Készülék=E01-Q1 [AV01]\n"
            "  A tervben megadott adatok:\n"
            "    Készülék jelleg: Áramváltó\n"
            "                Un=: 120kV\n"
            "              Típus: AT 1\n"
            "      Beépítve:  -Nincs fázis jelzés!\n"
            "  Az importált adatok:\n"
            "    Készülék jelleg: Áramváltó\n"
            "                Un=: 120kV\n"
            "              Típus: AT 1\n"
            "      Beépítve:  R S\n"
            "_ . _ . _\n"
            "[2423]\n"
            "  Készülék=E01-Q1 [AV01]\n"
            "  A tervben megadott adatok:\n"
            "    Készülék jelleg: Áramváltó\n"
            "                Un=: 120kV\n"
            "              Típus: AT 1\n"
            "    Üzemviteli adatok 'S' fázisban:\n"
            "      Gyártási szám=A-1\n"
            "  Az importált adatok:\n"
            "    Készülék jelleg: Áramváltó\n"
            "                Un=: 120kV\n"
            "              Típus: AT 1\n"
            "    Üzemviteli adatok 'S' fázisban:\n"
            "      Gyártási szám=A-2\n"
            "_ . _ . _\n");
}

TEST_F(TeronisRefreshTest, TheDictionaryRowsAreWholeAndTheirLabelsFit) {
  const int32_t nameplates[kTeronisKinds] = {32, 3, 3, 8, 3, 8, 18, 4, 4, 10, 0, 50, 1, 2, 21, 0, 15, 8, 16, 11, 15, 35, 35, 13, 17, 2, 1};
  const int32_t operating[kTeronisKinds] = {28, 5, 6, 3, 3, 10, 15, 13, 4, 4, 0, 43, 2, 3, 14, 0, 13, 10, 11, 12, 13, 34, 26, 10, 10, 3, 0};
  for (int32_t k = 0; k < kTeronisKinds; ++k) {
    SCOPED_TRACE(k);
    int32_t n = 0, o = 0;
    for (int32_t i = 0; i < kTeronisItems; ++i) {
      const TeronisNameplateItem& item = TeronisFileTable()[k].nameplate[i];
      if (item.label[0]) {
        ++n;
        EXPECT_EQ(n, i + 1) << "a gap before item " << i;
      }
      if (TeronisOperatingItemTable()[k].item[i].label[0]) ++o;
      EXPECT_EQ(item.label[sizeof item.label - 1], 0);
    }
    EXPECT_EQ(n, nameplates[k]);
    EXPECT_EQ(o, operating[k]);
  }
  EXPECT_EQ(cp1250::ToUtf8(TeronisFileTable()[11].nameplate[18].label), "Áramváltó adatai:");
  EXPECT_STREQ(TeronisFileTable()[11].nameplate[19].field, "NEVL_PARAM");
  EXPECT_EQ(cp1250::ToUtf8(TeronisOperatingLabel(14, 9)), "Megszakító hajtás adatai:");
  EXPECT_STREQ(TeronisFileTable()[22].nameplate[34].field, "MEGJEGYZES");
}

}  // namespace
