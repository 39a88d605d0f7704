// The station-bus module's communication plan, substation model and integration tool end
// to end through TarvoWin with the IEC 61850 system on the sample project. The IEC
// refresh draws the protection relay -F1, the circuit diagrams' communication device, on
// the module's first page, which becomes the communication plan page. The SSD dialog
// builds the model from the field's single-line page (its devices typed by the project's
// own catalogue), writes "Mintaprojekt.Ssd" in the
// field's folder with its "SSD-Error" log and stores the model in the project database,
// where the rows of an earlier export that the drawing no longer holds are dropped. Its
// integration page starts the outside program (a stand-in at the configured path that
// writes down its command line) on the closed project database, the dialog waiting until
// it has ended; a second export then runs on the database opened again. The SSD file is
// checked by xmllint against the IEC 61850-6 SCL schema, the tables by sqlite3. An export
// with the transformer field current gives that field's transformer with its windings.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_job_pdf.h"
#include "sample_project.h"
#include "ssd_schema.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kCommunicationGroup = 642000;

std::string Sql(const fs::path& database, const std::string& query) {
  return SampleJobCommandOutput("sqlite3 '" + database.string() + "' \"" + query + "\" 2>&1");
}

// The model of an earlier export whose bay =H02 with its breaker is no longer drawn.
void EarlierModelStored(const fs::path& database) {
  ASSERT_EQ(Sql(database,
                "INSERT INTO IEC_S_SUBSTATION (ID, NAME) VALUES (1, 'Mintaprojekt');"
                "INSERT INTO IEC_S_VOLTAGELEVEL (ID, NAME, SUBSTATION_ID) VALUES (1, 'J', 1);"
                "INSERT INTO IEC_S_BAY (ID, NAME, VOLTAGELEVEL_ID) VALUES (1, 'H02', 1);"
                "INSERT INTO IEC_S_CONDUCTINGEQUIPMENT (ID, NAME, TYPE, ENTITY_TYPE, ENTITY_ID) "
                "VALUES (1, 'Q5', 'CBR', 'BAY', 1);"
                "INSERT INTO IEC_S_CONNECTIVITYNODE (ID, NAME, BAY_ID) VALUES (1, 'H02/L1', 1);"
                "INSERT INTO IEC_S_TERMINAL (ID, NAME, ENTITY_TYPE, ENTITY_ID, CONNECTIVITYNODE_ID) "
                "VALUES (1, 'T1', 'CONDUCTINGEQUIPMENT', 1, 1);"),
            "");
}

// The time of the export is the run's own.
std::string TimeMasked(std::string ssd) {
  static const std::regex time("(" + std::string("Az SSD fájl exportálásának ideje (UTC): "_cp) + ")[^-]*");
  return std::regex_replace(ssd, time, "$1... ");
}

TEST(StationBusSubstationExport, TheCommunicationPlanTheSsdFileTheModelAndTheIntegrationTool) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string script = SampleProjectScript(install, STATION_BUS_SUBSTATION_EXPORT_SCRIPT);
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path database = project / "Mintaprojekt.sqlite";
  EarlierModelStored(database);
  const fs::path tool = install.root() / "TarvoWin32/Linkmaster.exe";
  fs::copy_file(LINKMASTER_STANDIN, tool);
  chmod(tool.c_str(), 0755);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "");
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "még nem érhető el"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] SSD_ImportBox"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] SSD_CreateBox"), 2u) << run.log;

  // The communication plan page holds the relay's generated box, stored with the page.
  const fs::path field = project / "MEZO__1";
  int boxes = 0;
  for (const SavedRecord& r : SavedRecords(field / "Vuderav_1_1.Grf"))
    if (r.live && r.type == REC_GROUP_START && r.graphicType == kCommunicationGroup) ++boxes;
  EXPECT_EQ(boxes, 1) << run.log;
  const std::string page = FileBytes(field / "Vuderav_1_1.Grf");
  EXPECT_EQ(LogCount(page, "PlanwiseElem"), 1u);
  EXPECT_EQ(LogCount(page, "TINY-V10.0"), 1u);
  ExpectGoldenPng(install.work() / "build/out/communication_plan_page.png", "station_bus_communication_plan.png");
  ExpectGoldenPng(install.work() / "build/out/iec_refresh_progress.png", "station_bus_refresh_progress.png");
  const std::string refreshLog = FileBytes(field / "Refresh-Error.txt");
  EXPECT_NE(refreshLog.find("Talált hibák száma:  0."_cp), std::string::npos) << refreshLog;
  EXPECT_EQ(refreshLog.find("megszakította"_cp), std::string::npos) << refreshLog;

  // The SSD file of the field, valid against the schema, as the golden copy has it but
  // for the time of the export, the field's own relay -F1 with its logical nodes in its
  // bay; no half file is left beside it.
  const fs::path ssd = field / "Mintaprojekt.Ssd";
  ASSERT_TRUE(fs::exists(ssd)) << run.log;
  EXPECT_EQ(SchemaErrors(ssd, install.work()), install.work().string() + "/revision_b.ssd validates\n");
  EXPECT_EQ(TimeMasked(FileBytes(ssd)),
            TimeMasked(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/station_bus_substation_export.Ssd")));
  for (const auto& entry : fs::directory_iterator(field)) EXPECT_NE(entry.path().extension(), ".Tmp") << entry.path();

  // The log of the second export: the field's single-line page is read by its layers,
  // its outline, busbar and wires without a finding, and its breaker, disconnector,
  // current transformers and earthing switch are found in their groups where their
  // records place them, with the equipment codes
  // of their types in the project's catalogue, their leads joined to the busbar's and
  // the wires' nodes. Each record carries the type name and nominal data of its
  // catalogue item, so the catalogue check finds nothing; the run is complete.
  const std::string ssdLog = FileBytes(field / "SSD-Error.txt");
  EXPECT_NE(ssdLog.find("IEC 61850 SSD exportálás."_cp), std::string::npos) << ssdLog;
  EXPECT_NE(ssdLog.find("Talált hibák száma:  0."_cp), std::string::npos) << ssdLog;
  for (const char* none :
       {"[2145]", "[2136]", "[2135]", "[2158]", "[2171]", "[2041]", "[2044]", "[2045]", "[2047]", "[2001]"})
    EXPECT_EQ(ssdLog.find(none), std::string::npos) << none << ssdLog;
  EXPECT_EQ(ssdLog.find("megszakította"_cp), std::string::npos) << ssdLog;
  ExpectGoldenPng(install.work() / "build/out/ssd_dialog.png", "station_bus_ssd_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/ssd_export_progress.png", "station_bus_ssd_progress.png");

  // The model: the substation row kept and updated in place, and so the 20 kV level
  // of the earlier export, now holding the busbar's bay with the busbar's node; the
  // field =J01 is of that level J by its letter too (no 30 kV level beside it), its bay
  // holding the breaker, the disconnector, the current transformers and the earthing
  // switch and the node made where the wire between the disconnector and the breaker
  // meets both; the disconnector's terminals on the busbar's node and that node, the
  // breaker's on that node and on the node of its lower wire to the current
  // transformers, theirs on that node and on the junction point where the earthing
  // switch's branch leaves the incoming cable's wire, the earthing switch's one terminal
  // on that junction; the earlier export's bay H02, its breaker, node and terminal
  // dropped; the relay's logical nodes stay as the project has them.
  EXPECT_EQ(Sql(database, "SELECT ID, NAME, DESCRIPTION, TEXT FROM IEC_S_SUBSTATION;"),
            "1|Mintaprojekt|MP-2024-01|Minta alállomás 20/0,4 kV\n");
  EXPECT_EQ(Sql(database, "SELECT l.ID, l.NAME, l.SUBSTATION_ID, v.VALUE, v.MULTIPLIER, v.TYPE FROM IEC_S_VOLTAGELEVEL l "
                          "JOIN IEC_S_VALUES v ON v.ID = l.VALUES_ID ORDER BY l.NAME;"),
            "1|J|1|20.0|k|V\n");
  EXPECT_EQ(Sql(database, "SELECT b.NAME, b.DESCRIPTION, l.NAME FROM IEC_S_BAY b JOIN IEC_S_VOLTAGELEVEL l ON "
                          "l.ID = b.VOLTAGELEVEL_ID ORDER BY b.NAME;"),
            "A-B-C 20kV|20 kV gyűjtősín|J\nJ01|20 kV betáp|J\n");
  EXPECT_EQ(Sql(database, "SELECT e.NAME, e.TYPE, e.ENTITY_TYPE, b.NAME FROM IEC_S_CONDUCTINGEQUIPMENT e JOIN IEC_S_BAY b "
                          "ON b.ID = e.ENTITY_ID ORDER BY e.NAME;"),
            "Q1|CBR|BAY|J01\nQ2|DIS|BAY|J01\nQ8|DIS|BAY|J01\nT11|CTR|BAY|J01\n");
  EXPECT_EQ(Sql(database, "SELECT n.NAME, n.DESCRIPTION, b.NAME FROM IEC_S_CONNECTIVITYNODE n JOIN IEC_S_BAY b "
                          "ON b.ID = n.BAY_ID ORDER BY n.NAME;"),
            "B0|A-B-C 20kV|A-B-C 20kV\nL0|J01|J01\nL1|J01|J01\nL2|J01|J01\n");
  EXPECT_EQ(Sql(database, "SELECT e.NAME, t.NAME, t.ENTITY_TYPE, n.NAME, b.NAME FROM IEC_S_TERMINAL t "
                          "JOIN IEC_S_CONDUCTINGEQUIPMENT e ON e.ID = t.ENTITY_ID "
                          "JOIN IEC_S_CONNECTIVITYNODE n ON n.ID = t.CONNECTIVITYNODE_ID "
                          "JOIN IEC_S_BAY b ON b.ID = n.BAY_ID ORDER BY e.NAME, t.ID;"),
            "Q1|L0|CONDUCTINGEQUIPMENT|L0|J01\nQ1|L1|CONDUCTINGEQUIPMENT|L1|J01\n"
            "Q2|B0|CONDUCTINGEQUIPMENT|B0|A-B-C 20kV\n"
            "Q2|L0|CONDUCTINGEQUIPMENT|L0|J01\n"
            "Q8|L2|CONDUCTINGEQUIPMENT|L2|J01\n"
            "T11|L1|CONDUCTINGEQUIPMENT|L1|J01\nT11|L2|CONDUCTINGEQUIPMENT|L2|J01\n");
  for (const char* table : {"IEC_S_POWERTRANSFORMER", "IEC_S_TRANSFORMERWINDING"})
    EXPECT_EQ(Sql(database, std::string("SELECT COUNT(*) FROM ") + table + ";"), "0\n") << table;
  EXPECT_EQ(Sql(database, "SELECT NAME, LN_GRP_TYPE FROM IEC61850_LNODE ORDER BY ID;"),
            "LLN0|LLN0\nLPHD|LPHD\nPTOC1|PTOC\nXCBR1|XCBR\n");

  // The integration tool was started once with the project database; while it ran the
  // dialog refused its Cancel with a beep (between the integration page's opening and
  // the SSD page's second one), and stayed open for the second export.
  EXPECT_EQ(FileBytes(install.work() / "linkmaster-args.txt"),
            " -linkmaster C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Mintaprojekt.sqlite\n");
  const size_t integration = run.log.find("[dialog] IEC_61850_SSD_Dlg_Box_C");
  const size_t back = run.log.find("[dialog] IEC_61850_SSD_Dlg_Box_A", integration);
  ASSERT_NE(back, std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log.substr(integration, back - integration), "[beep]"), 1u) << run.log;
  ExpectGoldenPng(install.work() / "build/out/ssd_integration_running.png", "station_bus_integration_running.png");
}

// The export with the transformer field =T01 current covers that field's single-line
// page: the transformer -T1 between the incoming cable's wire and the outgoing wire,
// each ending in a wire connection dot, becomes the power transformer of the field's
// bay with a winding on each of the two wire nodes.
TEST(StationBusSubstationExport, TheTransformerFieldsExportHoldsThePowerTransformerWithAWindingOnEachWire) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, STATION_BUS_TRANSFORMER_EXPORT_SCRIPT, "", 2));
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path database = project / "Mintaprojekt.sqlite";
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "");
  EXPECT_EQ(LogCount(run.log, "[dialog] SSD_CreateBox"), 1u) << run.log;

  const fs::path field = project / "MEZO__2";
  const fs::path ssd = field / "Mintaprojekt.Ssd";
  ASSERT_TRUE(fs::exists(ssd)) << run.log;
  EXPECT_EQ(SchemaErrors(ssd, install.work()), install.work().string() + "/revision_b.ssd validates\n");
  EXPECT_EQ(TimeMasked(FileBytes(ssd)),
            TimeMasked(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/station_bus_transformer_export.Ssd")));
  const std::string ssdLog = FileBytes(field / "SSD-Error.txt");
  for (const char* none : {"[2145]", "[2045]", "[2044]", "[2042]", "[2171]", "[2173]", "[2174]"})
    EXPECT_EQ(ssdLog.find(none), std::string::npos) << none << ssdLog;
  EXPECT_EQ(ssdLog.find("megszakította"_cp), std::string::npos) << ssdLog;

  // The field =T01 is of the 20 kV level its stored bay entry gives; its wire nodes are
  // numbered from the top, so the winding on the incoming cable's wire is W0. The
  // transformer's text is its record's type text, its catalogue type's name.
  EXPECT_EQ(Sql(database, "SELECT t.NAME, t.TYPE, t.TEXT, t.ENTITY_TYPE, b.NAME, l.NAME FROM IEC_S_POWERTRANSFORMER t "
                          "JOIN IEC_S_BAY b ON b.ID = t.ENTITY_ID JOIN IEC_S_VOLTAGELEVEL l ON l.ID = b.VOLTAGELEVEL_ID;"),
            "T1|PTW|ONAN 630 kVA Dyn5|BAY|T01|J\n");
  EXPECT_EQ(Sql(database, "SELECT w.NAME, w.DESCRIPTION, w.TEXT, t.NAME FROM IEC_S_TRANSFORMERWINDING w "
                          "JOIN IEC_S_POWERTRANSFORMER t ON t.ID = w.POWERTRANSFORMER_ID ORDER BY w.NAME;"),
            "W0|T01|T1|T1\nW1|T01|T1|T1\n");
  EXPECT_EQ(Sql(database, "SELECT r.NAME, r.ENTITY_TYPE, w.NAME, n.NAME, b.NAME FROM IEC_S_TERMINAL r "
                          "JOIN IEC_S_TRANSFORMERWINDING w ON w.ID = r.ENTITY_ID "
                          "JOIN IEC_S_CONNECTIVITYNODE n ON n.ID = r.CONNECTIVITYNODE_ID "
                          "JOIN IEC_S_BAY b ON b.ID = n.BAY_ID ORDER BY w.NAME;"),
            "L0|TRANSFORMERWINDING|W0|L0|T01\nL1|TRANSFORMERWINDING|W1|L1|T01\n");
  EXPECT_EQ(Sql(database, "SELECT COUNT(*) FROM IEC_S_CONDUCTINGEQUIPMENT;"), "0\n");
}

// The export with the distribution field =N01 current covers that field's single-line
// page: the main breaker -Q10 on the transformer's incoming wire, ending in a wire
// connection dot, and the feeder breaker -Q11 on its outgoing cable's wire, both of their
// catalogue types' equipment kind, each in the field's bay with a terminal on its wire's
// node. The 0,4 kV busbar's name carries its voltage, so the busbar is a bay of the
// 0,4 kV level with a node where each breaker meets it, and each breaker's other terminal
// is on that node. The export finds nothing to report.
TEST(StationBusSubstationExport, TheDistributionFieldsExportHoldsItsBreakersOnTheirWires) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, STATION_BUS_DISTRIBUTION_EXPORT_SCRIPT, "", 3));
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path database = project / "Mintaprojekt.sqlite";
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "");
  EXPECT_EQ(LogCount(run.log, "[dialog] SSD_CreateBox"), 1u) << run.log;

  const fs::path field = project / "MEZO__3";
  const fs::path ssd = field / "Mintaprojekt.Ssd";
  ASSERT_TRUE(fs::exists(ssd)) << run.log;
  EXPECT_EQ(SchemaErrors(ssd, install.work()), install.work().string() + "/revision_b.ssd validates\n");
  EXPECT_EQ(TimeMasked(FileBytes(ssd)),
            TimeMasked(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/station_bus_distribution_export.Ssd")));
  const std::string ssdLog = FileBytes(field / "SSD-Error.txt");
  for (const char* none : {"[2145]", "[2136]", "[2133]", "[2045]", "[2044]", "[2171]", "[2041]", "[2049]"})
    EXPECT_EQ(ssdLog.find(none), std::string::npos) << none << ssdLog;
  EXPECT_EQ(ssdLog.find("megszakította"_cp), std::string::npos) << ssdLog;
  EXPECT_EQ(Sql(database, "SELECT e.NAME, e.TYPE, b.NAME FROM IEC_S_CONDUCTINGEQUIPMENT e JOIN IEC_S_BAY b "
                          "ON b.ID = e.ENTITY_ID ORDER BY e.NAME;"),
            "Q10|CBR|N01\nQ11|CBR|N01\n");
  EXPECT_EQ(Sql(database, "SELECT e.NAME, n.NAME, b.NAME, l.NAME FROM IEC_S_TERMINAL t "
                          "JOIN IEC_S_CONDUCTINGEQUIPMENT e ON e.ID = t.ENTITY_ID "
                          "JOIN IEC_S_CONNECTIVITYNODE n ON n.ID = t.CONNECTIVITYNODE_ID "
                          "JOIN IEC_S_BAY b ON b.ID = n.BAY_ID JOIN IEC_S_VOLTAGELEVEL l ON l.ID = b.VOLTAGELEVEL_ID "
                          "ORDER BY e.NAME, n.NAME;"),
            "Q10|B0|L123 0.4kV|N\nQ10|L0|N01|N\nQ11|B1|L123 0.4kV|N\nQ11|L1|N01|N\n");
}

}  // namespace
