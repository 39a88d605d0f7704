// The station-bus module's element tool window on the sample's =J01, as a designer meets
// it: the IEC refresh (14610) draws the protection relay -F1 of the circuit diagrams on
// the communication plan page, which is stored. In the next run the relay's box is
// selected with a click and the cursor rests beside the click: the module's attribute
// window opens at it, titled for a device made from the circuit diagrams; choosing its
// row with the button opens the device's functions window over it. A device the designer
// places on that page himself (14616) with a logical node of his choice shows, from its
// box's window, the window of its logical nodes instead, each row the node's class and
// the class's description.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cover_page_connects.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kCommunicationGroup = 642000;
constexpr int kAttributeList = 14001, kButtonRow = 2;

// The station-bus module on the sample's =J01: the IEC refresh draws -F1 on the module's
// first page, which becomes the communication plan page.
constexpr const char* kPlanRefreshed =
    "answer box \"Menti\" no\n"
    "command 32120\nwait idle\n"
    "answer box \"kommunikációs terv lapja\" yes\n"
    "answer dialog SSD_ImportBox shows 1818 \"A kommunikációs terv frissítése befejeződött.\" click 2\n"
    "answer dialog IEC_61850_Refresh_Box click page:1 click 1\n"
    "command 14610\nwait idle\n";

// The next run: the module started on the stored page, the box at (x, y) selected with a
// click and the cursor resting beside it until the attribute window opens there.
std::string BoxChosen(double x, double y) {
  const std::string at = Number(x) + " " + Number(y) + " drawing\n";
  return SampleProjectOpenSteps() + "command 32120\nwait idle\nkey escape\nwait idle\n" + "mouse move " +
         Number(x - 30) + " " + Number(y - 30) + " drawing\n" + "mouse move " + at + "wait idle\nmouse click left " +
         at + "wait idle\n" + "mouse move " + Number(x + 1) + " " + Number(y) +
         " drawing\nsleep 1500\nwait idle\nexpect log \"ElemToolDlg\"\n";
}

// A point of the left edge of a device's box of the group name on the stored
// communication plan page: the search under the cursor finds a group by its lines.
bool DeviceBoxEdge(const fs::path& page, const char* name, double* x, double* y) {
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live || r.type != REC_GROUP_START || r.graphicType != kCommunicationGroup ||
        r.payload.size() < sizeof(DbElemHeader))
      continue;
    char group[sizeof DbElemHeader::name + 1] = {};
    std::memcpy(group, r.payload.data() + offsetof(DbElemHeader, name), sizeof DbElemHeader::name);
    if (std::strcmp(group, name) != 0) continue;
    double frame[4], reference[2];
    std::memcpy(frame, r.payload.data() + offsetof(DbElemHeader, frame), sizeof frame);
    std::memcpy(reference, r.payload.data() + offsetof(DbElemHeader, reference), sizeof reference);
    *x = reference[0] + frame[0];
    *y = reference[1] + (frame[1] + frame[3]) / 2;
    return true;
  }
  return false;
}

TEST(StationBusElementTool, TheRelaysBoxShowsItsAttributeWindowAndItsFunctions) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string refresh = std::string(kPlanRefreshed) + "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome refreshed = install.Run(SampleProjectStepsScript(install, "station_bus_refresh.script", refresh));
  ASSERT_EQ(refreshed.exitCode, 0) << refreshed.log;
  double x = 0, y = 0;
  ASSERT_TRUE(DeviceBoxEdge(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Vuderav_1_1.Grf",
                            "PlanwiseElem", &x, &y))
      << refreshed.log;

  const fs::path script = install.work() / "station_bus_element_tool.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << BoxChosen(x, y)
      << "window \"Áramutas tervből képzett kommunikációs készülék:\" select " << kAttributeList << " "
      << kButtonRow << "\nwait idle\n"
      << "save png \"A készülék funkciói:\" build/out/station_bus_device_functions.png\n"
      << "key escape\nwait idle\n"
      << "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "ElemToolDlg"), 2u) << "the attribute window and the functions window\n" << run.log;
  // The functions window of relay F1: its protection function's row among the device's.
  ExpectGoldenPng(install.work() / "build/out/station_bus_device_functions.png", "station_bus_device_functions.png");
}

TEST(StationBusElementTool, APlacedDevicesBoxShowsItsLogicalNodes) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  // The new device: its text typed, a logical node of class ITCI taken, placed by a click
  // on the communication plan page the refresh made.
  const std::string placed =
      std::string(kPlanRefreshed) +
      "answer dialog IEC_61850_Lnode_Box set 19980 \"ITCI\" click 1\n"
      "answer dialog IEC_61850_Kommunik_Made_Box set 10409 \"Átjáró\" click 1614 click 1\n"
      "command 14616\nwait idle\n"
      "mouse click left 200 100 drawing\nwait idle\nkey escape\nwait idle\n"
      "command 1003\nwait idle\n"
      "command 101\nwait idle\n";
  const ProgramOutcome made = install.Run(SampleProjectStepsScript(install, "station_bus_device.script", placed));
  ASSERT_EQ(made.exitCode, 0) << made.log;
  double x = 0, y = 0;
  ASSERT_TRUE(DeviceBoxEdge(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Vuderav_1_1.Grf",
                            "CommunicateElem", &x, &y))
      << made.log;

  const fs::path script = install.work() / "station_bus_device_nodes.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << BoxChosen(x, y)
      << "save png \"Kommunikációs készülék:\" build/out/station_bus_placed_device.png\n"
      << "window \"Kommunikációs készülék:\" row " << kAttributeList << " " << kButtonRow
      << " \"Megnevezés: | Átjáró\" select " << kAttributeList << " " << kButtonRow << "\nwait idle\n"
      << "window \"A készülék funkciói:\" row " << kAttributeList << " 0 \"ITCI | Telecontrol interface\"\n"
      << "save png \"A készülék funkciói:\" build/out/station_bus_device_nodes.png\n"
      << "key escape\nwait idle\n"
      << "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "ElemToolDlg"), 2u) << "the attribute window and the nodes window\n" << run.log;
  ExpectGoldenPng(install.work() / "build/out/station_bus_placed_device.png", "station_bus_placed_device.png");
  ExpectGoldenPng(install.work() / "build/out/station_bus_device_nodes.png", "station_bus_device_nodes.png");
}

// The new communication device (14616) on a field that has no communication plan page
// yet asks whether the current page is to be that page, as a question with the question
// icon, naming the plan and the page; answered No, nothing is placed.
TEST(StationBusElementTool, TheNewDevicesPageQuestionShowsTheQuestionIcon) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string steps =
      "answer box \"Menti\" no\n"
      "answer box \"kommunikációs terv lapja\" no\n"
      "command 32120\nwait idle\n"
      "command 14616\nwait idle\n"
      "key escape\nwait idle\n"
      "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectBoxesScript(install, "station_bus_new_device.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const size_t at = run.log.find("kommunikációs terv lapja");
  ASSERT_NE(at, std::string::npos) << run.log;
  // The box's text runs over three lines of the log, the answer and icon after its last.
  const size_t from = run.log.rfind('\n', at) + 1, end = run.log.find(" -> ", at);
  ASSERT_NE(end, std::string::npos) << run.log;
  const std::string box = run.log.substr(from, run.log.find('\n', end) - from);
  EXPECT_EQ(box.rfind("[message box] ", 0), 0u) << box;
  EXPECT_NE(box.find("\nA lap: 1. terv / 1. lap -> 7 [icon: question]"), std::string::npos) << box;
}

}  // namespace

// The base's text search (622) right after the IEC refresh lists the texts of the page the
// refresh drew on, the first time as every later time.
TEST(StationBusElementTool, TheFirstTextSearchAfterTheRefreshFindsThePagesTexts) {
  Installation install("VolmarkMain");
  install.MainIniSet("SpecSystem", "PLANWISE");
  const std::string steps = std::string(kPlanRefreshed) +
                            "answer dialog TextSearchBox rows 32015 1 set 16001 \"F1\" rows 32015 1 click 2\ncommand 622\nwait idle\n"
                            "answer dialog TextSearchBox rows 32015 1 set 16001 \"F1\" rows 32015 1 click 2\ncommand 622\nwait idle\n"
                            "command 101\nwait idle\n";
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "station_bus_refresh_search.script", steps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(LogCount(run.log, "[dialog] TextSearchBox "), 2u) << run.log;
  EXPECT_EQ(run.log.find("find the rows of"), std::string::npos) << run.log;
}
