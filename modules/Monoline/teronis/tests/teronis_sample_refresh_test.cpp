// The TERONIS refresh over the PELO/SORAN sample project as the generator writes it: the
// incomer field's devices looked up in the sample's exports, their types entered into
// the sample's device catalogue, reported by the two refresh settings and written with
// their phases and operating data; the log lines as the user reads them.
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../../../../modulelib/frame/tests/sql_fixture.h"
#include "../../../../modulelib/plans/tests/error_log_capture.h"
#include "cp1250.h"
#include "frame/worker.h"
#include "phase_operating_data.h"
#include "sample_project.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "teronis/teronis_refresh.h"
#include "teronis_sample.h"
#include "utility_catalogues.h"
#include "utility/utility_jobs.h"
#include "utilitymode/utility_mode.h"
#include "base/utility_settings.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;
constexpr char kAll[] = "C:\\Data\\Mintaprojekt.All\\";
constexpr int kFieldUnit = 1, kCatalogueUnit = 2;
constexpr int kIncomer = 1;  // field J01: breaker Q1, disconnector Q2, relay F1

class TeronisSampleRefreshTest : public SqlTest {
 protected:
  void SetUp() override {
    SqlTest::SetUp();
    InstallProjectScripts();
    fs::create_directories(drive_.Linux("Data"));
    for (const char* name : {"SegbaseRc.dll", "Qv_Settings.dll", "852_1250.klp"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name, drive_.Linux(std::string("TarvoWin32/") + name));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    ASSERT_EQ(SampleProjectWrite("C:\\Data\\", "C:\\", SampleVariant::kPelo), 0);
    ASSERT_EQ(UtilityCataloguesWrite(kAll, SampleUtility::kPelo), 0);
    ASSERT_EQ(TeronisSampleWrite(kAll), 0);
    // The catalogues of the utility project, and the TERONIS folder beside them.
    std::strcpy(utilitymode::CatalogueDataFolder(), kAll);
    ASSERT_GE(DataBaseUnitOpen(kCatalogueUnit, (std::string(kAll) + "Keszulek.Msf").c_str(), 1), 0);
    FieldNameTable& names = ProjectFieldNames();
    std::memset(names.designation, 0, sizeof names.designation);
    std::strcpy(names.designation[0], "J01");
    std::strcpy(names.designation[1], "T01");
    std::strcpy(names.designation[2], "N01");
    std::memset(ProjectFieldTitles().title, 0, sizeof ProjectFieldTitles().title);
    ASSERT_GE(DataBaseUnitOpen(kFieldUnit, (std::string(kAll) + "MEZO__1\\Mezo.Dat").c_str(), 1), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = kFieldUnit;
    FieldUnit().fieldWritable = 1;
    FieldUnit().currentField = kIncomer;
    ASSERT_GE(PlacesRead(0, 0), 0);
    ASSERT_EQ(BusWireDataRead(), 0);  // the field's own bus bars, as the module reads them
    CurrentFieldState().pageKind = 6;
    WorkerKeepRunningSet(1);
    UtilityRefreshCounters() = UtilityJobCounters{};
  }
  void TearDown() override {
    DataBaseUnitClose(kFieldUnit);
    DataBaseUnitClose(kCatalogueUnit);
    DataBaseStop();
    SqlTest::TearDown();
  }
  void Refresh(bool different, bool always) {
    UtilitySettings& s = UtilitySettingsLive();
    s.refreshDifferent = different;
    s.refreshAlways = always;
    ErrorListAddMessage(1, -1, -1, -1);  // the log's lines are read from its first message on
    from_ = log_.Text().size();
    TeronisDeviceRefresh(kSamplePeloFacility);
  }
  // The log's lines of the last refresh.
  std::string Since() const { return log_.Text().substr(from_); }
  static ApparatusRecord Device(int number) {
    EXPECT_GE(ApparatusRecordRead(kFieldUnit, number, 0, 0), 0);
    return Apparatus().record;
  }

  ErrorLogCapture log_{drive_};
  size_t from_ = 0;
};

// A first refresh: the breaker with its drive and the disconnector identified, the
// earthing switch and the current transformers, which the asset data does not hold,
// reported as devices without an identifier, their types and the bus bar's entered into the catalogue,
// and the devices written with their operating data.
TEST_F(TeronisSampleRefreshTest, TheFirstRefreshEntersTheTypesAndWritesTheDevices) {
  Refresh(true, false);
  ASSERT_TRUE(WorkerKeepRunning()) << log_.Text();
  // The relay -F1, which no single-line page shows, is not refreshed. The bus bar
  // subgroup lists a type already, so its new type takes a catalogue row of its own.
  EXPECT_EQ(Since(),
            "  Új típus az adatbázisban: 'Rugóerőtárolósmotoros' [30]\n"
            "Könyvtár: (Készülék:475) [4] - TERONIS készülékek - Alállomási berendezések - Megszakító hajtás\n"
            "Készülék típus azonosítva a FERONIS katalógusban: 31-VMM24(vákuum)\n"
            "    Gyártó= KapcsológyárZrt\n"
            "      Névleges feszültség=24\n"
            "      Névleges áram=630\n"
            "      Névleges megszakítási képesség=16\n"
            "  Új típus az adatbázisban: 'VMM24' [31]\n"
            "Könyvtár: (Készülék:258) [1] - TERONIS készülékek - Alállomási berendezések - Megszakító 20 kV\n"
            "Készülék típus azonosítva a FERONIS katalógusban: 41-SZK24\n"
            "    Gyártó= KapcsológyárZrt\n"
            "      Névleges feszültség=24\n"
            "      Főkés névleges áram=630\n"
            "      Termikus határáram=16\n"
            "  Új típus az adatbázisban: 'SZK24' [32]\n"
            "Könyvtár: (Készülék:263) [2] - TERONIS készülékek - Alállomási berendezések - Szakaszoló 20 kV\n"
            "[2403]\n"
            "  Készülék: =J01-Q8 EK 24\n"
            "[2403]\n"
            "  Készülék: =J01-T11 TPU 40.13\n"
            "  Új típus az adatbázisban: 'Al-sodrony500' [33]\n"
            "Könyvtár: (Készülék:251) [5] - TERONIS készülékek - Alállomási berendezések - Gyűjtősín 20 kV\n");
  const UtilityJobCounters& counters = UtilityRefreshCounters();
  EXPECT_EQ(counters.devicesIdentified, 2);
  EXPECT_EQ(counters.devicesChanged, 2);
  EXPECT_EQ(counters.busBarsIdentified, 1);
  const ApparatusRecord q1 = Device(1);
  EXPECT_EQ(q1.singleLineDataValue, 9 * 27 + 14 + 1);
  EXPECT_EQ(q1.typeNumber, 31);
  EXPECT_EQ(cp1250::ToUtf8(q1.typeText), "VMM24");
  EXPECT_EQ(q1.builtInMark & 15, 0) << "a three-pole breaker carries no phase marks";
  EXPECT_EQ(q1.groupType[0], 30) << "the drive's type";
  EXPECT_EQ(cp1250::ToUtf8(q1.groupTypeText[0]), "Rugóerőtárolósmotoros");
  EXPECT_EQ(Device(2).typeNumber, 32);
  EXPECT_EQ(Device(3).typeNumber, 19) << "the relay keeps its catalogue type";
  PhaseOperatingDataRead(kFieldUnit, 1);
  const PhaseOperatingDataBlock& data = PhaseOperatingData();
  EXPECT_EQ(cp1250::ToUtf8(data.slot[0][1]), "ÁramszolgáltatóZrt");  // the owner's code resolved
  EXPECT_STREQ(data.slot[1][6], "M-S");
  EXPECT_STREQ(data.slot[2][11], "H-3");  // the drive's serial number, phase T
}

// Later refreshes compare with the plan: a device of another type (2422), other operating
// data (2423) and phase marks the asset data does not have (2424) are reported with the
// first setting, and written only with the second.
TEST_F(TeronisSampleRefreshTest, DifferencesAreReportedAndTakenOverByTheSettings) {
  Refresh(false, false);
  ASSERT_TRUE(WorkerKeepRunning());
  ApparatusRecord q1 = Device(1);
  q1.builtInMark = static_cast<int16_t>(q1.builtInMark | 1 | 2 | 4);
  Apparatus().record = q1;
  ASSERT_GE(ApparatusRecordWrite(kFieldUnit, 1, 1, 0, 0), 0);
  ApparatusRecord q2 = Device(2);
  q2.typeNumber = 7;
  Apparatus().record = q2;
  ASSERT_GE(ApparatusRecordWrite(kFieldUnit, 2, 1, 0, 0), 0);

  struct Case { bool different, always; const char* messages; int16_t q1Marks, q2Type; };
  // The earthing switch and the current transformers have no identifier (2403) in every run.
  const Case cases[] = {
      {false, false, "[2403][2403]", 7, 7},            // neither reported nor written
      {true, false, "[2424][2422][2403][2403]", 7, 7}, // reported, kept
      {true, true, "[2424][2422][2403][2403]", 0, 32}, // reported and taken over
      {true, false, "[2403][2403]", 0, 32},            // now equal: written again, nothing to report
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.messages);
    Refresh(c.different, c.always);
    ASSERT_TRUE(WorkerKeepRunning());
    std::string messages;
    const std::string text = Since();
    for (size_t at = text.find("\n["); at != std::string::npos; at = text.find("\n[", at + 1))
      messages += text.substr(at + 1, text.find(']', at) - at);
    if (text.rfind("[", 0) == 0) messages = text.substr(0, text.find(']') + 1) + messages;
    EXPECT_EQ(messages, c.messages) << text;
    EXPECT_EQ(Device(1).builtInMark & 15, c.q1Marks);
    EXPECT_EQ(Device(2).typeNumber, c.q2Type);
    if (c.different && c.q2Type == 7) {
      EXPECT_NE(text.find("  Készülék=J01-Q1 [MSZ1]\n"), std::string::npos) << text;
      EXPECT_NE(text.find("      Beépítve:  R S T\n"), std::string::npos) << text;
      EXPECT_NE(text.find("      Beépítve:  -Nincs fázis jelzés!\n"), std::string::npos) << text;
    }
  }

  // Operating data the plan holds otherwise.
  PhaseOperatingDataRead(kFieldUnit, 1);
  std::strcpy(PhaseOperatingData().slot[0][6], "REGI-R");
  PhaseOperatingDataWrite(kFieldUnit, 1);
  Refresh(true, false);
  const std::string text = Since();
  EXPECT_NE(text.find("[2423]\n  Készülék=J01-Q1 [MSZ1]\n"), std::string::npos) << text;
  EXPECT_NE(text.find("=REGI-R\n"), std::string::npos) << "the planned operating data";
  PhaseOperatingDataRead(kFieldUnit, 1);
  EXPECT_STREQ(PhaseOperatingData().slot[0][6], "REGI-R") << "kept without the second setting";
}

}  // namespace
