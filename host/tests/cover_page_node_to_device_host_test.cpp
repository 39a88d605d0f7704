// Relay F1's protection on the sample's =J01 cover page in the IEC 61850 edition, as a
// designer gives it: F1's Planwise element (14632) takes a second protection function of
// the installation's catalogue (51N, class PTOC); the element box's logical devices
// (32124) get LD1, and its node assignment (32125) puts the new function's logical node
// there. The GOOSE list (14648) then opens the data catalogue of that node ("Szabványos
// adatok...") and OK creates its mandatory data. sqlite3 finds the PTOC under LD1 of F1
// with its data, and the sample's own PTOC1, which carries data, still in LD0. In the same
// run the station-bus module (32120) exports the SSD (14620) with =T01 current, so that the
// relay of =J01, a communication device of the circuit diagrams of another field, is
// exported with its logical nodes: xmllint finds the file valid against the SCL schema,
// and the relay's LNodes under LD1 are its new PTOC with the device's LLN0 and LPHD.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cover_page_goose_input.h"
#include "installation.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"
#include "ssd_schema.h"

namespace {

namespace fs = std::filesystem;

std::string Sql(const fs::path& database, const std::string& query) {
  return SampleJobCommandOutput("sqlite3 '" + database.string() + "' \"" + query + "\" 2>&1");
}

// F1's logical nodes, each "logical device|class|node name", of the nodes in use.
constexpr const char* kF1Nodes =
    "SELECT D.NAME, N.LN_GRP_TYPE, N.NAME FROM IEC61850_LNODE N JOIN IEC61850_LDEVICE D ON D.ID=N.LDID "
    "JOIN PHDEVICE P ON P.ID=D.PHDID WHERE P.NAME LIKE '%F1' AND P.FIELDID=1 AND N.LN_GRP_TYPE='PTOC' "
    "ORDER BY D.NAME, N.NAME";

TEST(CoverPageNodeToDevice, TheNewProtectionNodeGoesUnderLd1AndTheCatalogueGivesItsData) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string steps =
      std::string(kCoverPageOneShown) +
      // The new element box: F1 chosen, 51N added from the catalogue, OK stores F1. The
      // modify box on the element: LD1 made in the logical devices box; the new function's
      // row (the second) given LD1; OK stores F1 again.
      "answer dialog LogicalDevicesMaintenanceBox set 32101 LD1 set 32102 \"Védelem\" click 1\n"
      "answer dialog LogicalDevicesBox click 1614 rows 1610 2 click 1\n"
      "answer dialog IEC_61850_Function_Select_Box select 102 7 click 1\n"
      "answer dialog SelectLogicalDevicesBox rows 1610 2 select 1610 1 click 1\n"
      "answer dialog lNodeToLogicalDeviceBox rows 1651 2 select 1651 1 click 1616 click 1\n"
      "answer dialog IEC_61850_Apparat_Made_Box click 32121 click 32111 select 10402 0 select 10408 0 "
      "click 1614 click 1831 click 1\n"
      "command 14632\n"
      "mouse click left 120.0 15.0 drawing\nwait idle\nkey escape\nwait idle\n"
      "answer dialog IEC_61850_Apparat_Modify_Box until 32125 click 32124 click 32125 click 1\n"
      "command 14633\n"
      "mouse click left 125.0 20.0 drawing\nwait idle\nkey escape\nwait idle\n"
      // The GOOSE list, once its devices are loaded: LD1 opened at its box, its PTOC chosen,
      // the node's data catalogue opened and left with OK, the mandatory data chosen.
      "answer dialog DataAttributsForlNodeBox click 1\n"
      "answer dialog IEC_61850_Goose_List_Box rows 8001 8 point 8001 46 120 rows 8001 10 select 8001 9 "
      "until 32211 click 32211 click 1\n"
      "command 14648\nwait idle\n"
      "command 1003\nwait idle\n"
      // The cover page module ended, =T01 made current in the project manager, the
      // station-bus module started: the SSD export, its progress closed once the file is
      // written.
      "command 101\nwait idle\n"
      "answer dialog ApplDialogBox768 select 2006 0 select 2025 2 click 1\n"
      "answer dialog ApplDialogBox1024 select 2006 0 select 2025 2 click 1\n"
      "command 32100\nwait idle\n"
      "command 32120\nwait idle\n"
      "answer dialog SSD_CreateBox shows 1818 \"Az SSD exportálás befejeződött, a fájl:"
      "~/root/TarvoWin32/Projects/Mintaprojekt.All/MEZO__2/Mintaprojekt.Ssd\" click 2\n"
      "answer dialog IEC_61850_SSD_Dlg_Box click page:1 click 1\n"
      "command 14620\nwait idle\n"
      "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "cover_page_node_to_device.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  for (const char* box : {"[dialog] LogicalDevicesBox", "[dialog] lNodeToLogicalDeviceBox",
                          "[dialog] SelectLogicalDevicesBox", "[dialog] DataAttributsForlNodeBox"})
    EXPECT_EQ(LogCount(run.log, box), 1u) << box << "\n" << run.log;

  const fs::path db = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.sqlite";
  // The sample's PTOC1 carries data, so its row was locked and it stays in LD0; the new
  // function's node went to LD1.
  EXPECT_EQ(Sql(db, kF1Nodes), "LD0|PTOC|PTOC1\nLD1|PTOC|PTOC_1\n") << run.log;
  EXPECT_EQ(Sql(db, "SELECT F.ANSICODE, L.NAME FROM PLANWISE_DEVICE_FUNCTION F JOIN IEC61850_LNODE N ON F.LNID=N.ID "
                    "JOIN IEC61850_LDEVICE L ON L.ID=N.LDID ORDER BY F.SEQ"),
            "50/51|LD0\n51N|LD1\n");
  // The catalogue's mandatory data objects of the class, and the attributes of one.
  const std::string ofNewNode = " JOIN IEC61850_LNODE N ON D.LNID=N.ID JOIN IEC61850_LDEVICE L ON L.ID=N.LDID "
                                "WHERE L.NAME='LD1' AND N.LN_GRP_TYPE='PTOC'";
  EXPECT_EQ(Sql(db, "SELECT group_concat(D.NAME, ',') FROM (SELECT * FROM IEC61850_DATA ORDER BY ID) D" + ofNewNode),
            "Str,Op,TmASt,StrVal\n");
  EXPECT_EQ(Sql(db, "SELECT group_concat(A.NAME, ',') FROM (SELECT * FROM IEC61850_DATAATTRIB ORDER BY ID) A JOIN "
                    "IEC61850_DATA D ON A.DATAID=D.ID" + ofNewNode + " AND D.NAME='Str'"),
            "general,dirGeneral,phsA,dirPhsA,phsB,dirPhsB,phsC,dirPhsC,neut,dirNeut,q,t\n");
  EXPECT_EQ(Sql(db, "PRAGMA integrity_check; PRAGMA foreign_key_check;"), "ok\n");

  // The SSD written after the change: valid, and F1's logical nodes in it, the new PTOC
  // under LD1 beside the sample's under LD0. An LNode names its node only; the data
  // stay in the project database (above).
  EXPECT_EQ(LogCount(run.log, "[dialog] SSD_CreateBox"), 1u) << run.log;
  const fs::path ssd = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__2/Mintaprojekt.Ssd";
  ASSERT_TRUE(fs::exists(ssd)) << run.log;
  EXPECT_EQ(SchemaErrors(ssd, install.work()), install.work().string() + "/revision_b.ssd validates\n");
  const auto count = [&](const std::string& path) {
    return SampleJobCommandOutput("xmllint --xpath \"count(" + path + ")\" '" + ssd.string() + "' 2>&1");
  };
  const std::string ofF1 = "//*[local-name()='LNode'][substring(@iedName, string-length(@iedName) - 2)='_F1']";
  EXPECT_EQ(count(ofF1 + "[@ldInst='LD1'][@lnClass='PTOC']"), "1\n") << FileBytes(ssd);
  EXPECT_EQ(count(ofF1 + "[@ldInst='LD0'][@lnClass='PTOC']"), "1\n") << FileBytes(ssd);
  EXPECT_EQ(count(ofF1 + "[@ldInst='LD1']"), "3\n") << FileBytes(ssd);
}

}  // namespace
