// The junction chaining of a mounting place and the plan-nature fitting plans end to end
// through TarvoWin on the analysed sample, as a designer goes about them on +J01: the
// fitting plan module's junction point dialog (13404) chains the junction points of the
// potentials of the strip X1, the designer moves a point of the first chain to its end,
// accepts the lists and leaves with OK, which makes the wires of the chains; the "all"
// generation then draws the device page, the potential list pages and the chaining list
// pages, and the documentation module prints them. The designer then deletes the wire of
// a point of that chain on the circuit page and analyses the plans again: a second
// chaining run keeps the accepted order and reports the point as deleted. Then the fitting plans are made in the plan-nature mode through the
// plan analysis against a copy of the project without Q1: Q1 is reported new by the
// device and terminal strip change reports, the log names the place and its jobs, and
// the fitting page exported as DXF carries the change mark around Q1's block. What the
// runs leave is read by other means: the junction file with Segbase, the printed
// chaining list with pdftotext, the exported page with ezdxf.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "pdf_printer_setup.h"
#include "plan_nature_reference.h"
#include "project_settings_words.h"
#include "platform_paths.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr char kJunctionList[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\JunctionList.Inf";
constexpr int kChainEntry = 136, kPotentialEntry = 49, kProjectEntry = 169;

std::string Text(const char* at, size_t size) { return cp1250::ToUtf8(std::string(at, strnlen(at, size))); }

struct JunctionFile {
  JunctionFile(const Installation& install, int write) {
    EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
    EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    open = DataBaseUnitOpen(40, kJunctionList, write) >= 0;
  }
  ~JunctionFile() {
    if (open) DataBaseUnitClose(40);
    DataBaseStop();
  }
  bool open = false;
};

// The chains of +J01 (element 1 of the junction file) at a level (1 accepted, 3
// working): a line a potential, "name second: point/state point/state ...", a state
// shown only when it is not 0.
std::string Chains(const Installation& install, int level) {
  JunctionFile file(install, 0);
  if (!file.open) return "no junction file";
  std::string out;
  const std::vector<char> list = SegmentBytes(40, level, 1, 1);
  int16_t count = 0;
  if (list.size() >= 7) std::memcpy(&count, list.data() + 5, sizeof count);
  for (int k = 0; k < count && 7 + kPotentialEntry * (k + 1) <= static_cast<int>(list.size()); ++k) {
    const char* p = list.data() + 7 + kPotentialEntry * k;
    const std::vector<char> chain = SegmentBytes(40, level, 1, k + 2);
    int16_t n = 0;
    if (chain.size() >= 7) std::memcpy(&n, chain.data() + 5, sizeof n);
    if (n <= 0) continue;
    out += Text(p + 7, 18) + " " + Text(p + 25, 9) + ":";
    for (int i = 0; i < n && 7 + kChainEntry * (i + 1) <= static_cast<int>(chain.size()); ++i) {
      const char* c = chain.data() + 7 + kChainEntry * i;
      out += " " + Text(c + 1, 17) + ":" + Text(c + 18, 9);
      if (c[0] != 0) out += "/" + std::to_string(static_cast<uint8_t>(c[0]));
    }
    out += "\n";
  }
  return out;
}

// The place's connection list state: 1 once the wires of its chains were made.
int16_t ConnectionListState(const Installation& install) {
  JunctionFile file(install, 0);
  int16_t state = -1;
  if (file.open) DataBaseJellemzoRead(40, 2, 1, &state, 1);
  return state;
}

// The texts of a saved page in the order the page holds them, a line each.
std::string PageTexts(const fs::path& page) {
  std::string out;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (r.type != REC_TEXT || !r.live || r.payload.size() <= sizeof(TextPayloadHead)) continue;
    const std::string text(r.payload.begin() + sizeof(TextPayloadHead), r.payload.end());
    out += cp1250::ToUtf8(std::string(text.c_str())) + "\n";
  }
  return out;
}

// The page of +J01 among its fitting pages whose texts hold `what`, empty when none.
fs::path FittingPageWith(const fs::path& project, const std::string& what) {
  for (int page = 1; page < 20; ++page) {
    const fs::path file = project / ("MEZO__1/Szerel_1_" + std::to_string(page) + ".Grf");
    if (fs::exists(file) && PageTexts(file).find(what) != std::string::npos) return file;
  }
  return {};
}

std::string LogsOf(const fs::path& project) {
  std::string log;
  for (const fs::path& file : {project / "ElemzésHiba.txt", project / "MEZO__1/ElemzésHiba.txt",
                               project / "MEZO__1/SzerelésHiba.txt"})
    if (fs::exists(file)) log += cp1250::ToUtf8(FileBytes(file));
  return log;
}

// The chaining run with comparison and the acceptance of the designer's order, the
// wires made from the chains by the dialog's OK, the "all" generation of the place and
// the print of the project's pages on the built-in PDF printer.
const char kChainingSteps[] =
    "answer dialog Feldolgozas shows 2 \"Bezárás\" click 2\n"
    "answer dialog AtkotespontBox click 1624 drag 10602 0 4 click 32103 click 1\n"
    "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
    "answer dialog VizazaveGeneralBox click 1501 click 1\n"
    "command 32109\nwait idle\ncommand 13404\nwait idle\ncommand 13401\nwait idle\ncommand 101\nwait idle\n"
    "answer printer \"Tarvo PDF\" a3 landscape\n"
    "answer dialog NyomtatasBox wait\n"
    "answer dialog ApplDialogBox click 23003 click 29006 click 29003 click 1010 click 1\n"
    "command 32102\nwait idle\n";

// The designer opens the circuit page of Q1's control from the project tree and takes the
// wire from the L+ bus down to X1:9 off it with the circuit module's wire delete; the
// module's end stores the page. The plan analysis then runs its phases again on the
// fields, without the generations.
const char kWireTakenOffSteps[] =
    "command 8802\nwait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 1 click 7\n"
    "wait idle\n"
    "command 10117\n"
    "mouse move 190.6 221.7 drawing\n"
    "mouse click left 190.6 221.7 drawing\n"
    "wait idle\n"
    "key escape\nwait idle\n"
    "command 101\nwait idle\n";
const char kAnalysisAgainSteps[] =
    "answer dialog ApplDialogBox click 10202 click 1\n"
    "answer dialog MultiSzerhelyBox click 32104 click 1\n"
    "answer dialog MultiFieldBox select 1819 0 click 32305 click 2061 click 1\n"
    "answer dialog Diradar_M shows 2 \"Bezárás\" click 2\n"
    "command 32103\nwait idle\n";

TEST(FittingChaining, TheAcceptedChainsAreDrawnPrintedKeptAndTheNewDeviceIsMarked) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  fs::remove_all(install.root() / "Printed");
  // The "all" generation with its devices and potential list pages, and the chaining
  // lists switched on in the user settings.
  ASSERT_TRUE(SettingsWordsPut(project / "Mintaprojekt.Sta", {{234, 1}, {3880, 1}}));
  std::ofstream(install.root() / "TarvoWin32/UserSettings/User.ini", std::ios::binary | std::ios::app)
      << "\r\n[LancolasList]\r\nLancListGen=1\r\n";

  const ProgramOutcome chained = SampleProjectStepsRun(install, "fitting_chaining.script", kChainingSteps);
  ASSERT_EQ(chained.exitCode, 0) << chained.log;
  EXPECT_EQ(chained.log.find("Segbase ERROR"), std::string::npos) << chained.log;
  // The designer's order of the first chain of X1 is the accepted one, and its wires
  // (X1:9 to X1:1 closes it, X1:1 to X1:3 is gone) are the fitting data's.
  const std::string accepted = Chains(install, 1);
  EXPECT_NE(accepted.find("-X1 1: X1:3 X1:5 X1:7 X1:9 X1:1\n"), std::string::npos) << accepted;
  // X1:6 sits on the trip branch between F1's trip contact and the trip wire, so it is
  // no point of X1's second chain: the trip wire's potential holds it, and as a potential
  // of devices takes a strip terminal only as a termination, its chain is Q1:C1 and S2:14.
  EXPECT_NE(accepted.find("-X1 2: X1:2 X1:4 X1:8 X1:10\n"), std::string::npos) << accepted;
  EXPECT_NE(accepted.find("-Q1 C1: Q1:C1 S2:14\n"), std::string::npos) << accepted;
  EXPECT_EQ(ConnectionListState(install), 1) << "the wires of the chains are made";
  const fs::path potentials = FittingPageWith(project, "Bekötések a szerelési helyen belül");
  ASSERT_FALSE(potentials.empty()) << "a potential list page";
  const std::string rows = PageTexts(potentials);
  EXPECT_NE(rows.find("-X1\n:1\n-X1\n:9\n"), std::string::npos) << rows;
  EXPECT_EQ(rows.find("-X1\n:1\n-X1\n:3\n"), std::string::npos) << rows;
  const fs::path chainingPage = FittingPageWith(project, "-X1:1\n");
  ASSERT_FALSE(chainingPage.empty()) << "a chaining list page";
  EXPECT_NE(chainingPage, potentials);

  // The printed chaining list page: one table a potential, its points in chain order; the
  // trip wire's chain ends tied to F1's trip contact, which is wired on to X1:6; the
  // current transformers' star point chain runs on to the relay's IN.
  std::string printed;
  for (const fs::path& pdf : PrintedPdfs(install)) {
    const std::string text = SampleJobCommandOutput("pdftotext -raw '" + pdf.string() + "' - 2>&1");
    if (text.find("-X1:1\n") != std::string::npos) printed += text;
  }
  const size_t tables = printed.find("-X1:1\n");
  ASSERT_NE(tables, std::string::npos) << "the chaining list is printed";
  EXPECT_EQ(printed.substr(tables),
            "-X1:1\n-X1 :3\n-X1 :5\n-X1 :7\n-X1 :9\n-X1 :1\n"
            "-X1:2\n-X1 :2\n-X1 :4\n-X1 :8\n-X1 :10\n"
            "-Q1:C1\n-Q1 :C1\n-S2 :14 -F1 :K1:14\n"
            "-T11:1S1\n-T11 :1S1\n-T11 :2S1\n-T11 :3S1 -F1 :IN\n\f")
      << printed;

  // The designer takes the wire from the L+ bus down to X1:9 off the circuit page, and the
  // plan analysis runs its phases again: a second chaining run with comparison keeps the
  // accepted order, keeps X1:9 as deleted and reports it.
  ASSERT_TRUE(SettingsWordsPut(project / "Mintaprojekt.Sta", {{3830, 1}, {6642, 0}}));
  const ProgramOutcome taken = SampleProjectStepsRun(install, "fitting_wire_taken_off.script", kWireTakenOffSteps);
  ASSERT_EQ(taken.exitCode, 0) << taken.log;
  const std::vector<int32_t> links = CircuitRasterPlane(install, "Projects", 1, 2);
  ASSERT_EQ(links.size(), 4000u);
  // Column 38: the junction on the bus at row 3 keeps its link to the right only, the
  // cells down to the terminal at row 6 have none.
  EXPECT_EQ(links[3 * 80 + 38], 2);
  EXPECT_EQ(links[4 * 80 + 38], 0);
  EXPECT_EQ(links[5 * 80 + 38], 0);
  const ProgramOutcome analysedAgain =
      SampleProjectStepsRun(install, "fitting_analysis_again.script", kAnalysisAgainSteps);
  ASSERT_EQ(analysedAgain.exitCode, 0) << analysedAgain.log;
  const ProgramOutcome again =
      SampleProjectStepsRun(install, "fitting_chaining_again.script",
                            "answer dialog Feldolgozas shows 2 \"Bezárás\" click 2\n"
                            "answer dialog AtkotespontBox click 1624 click 2\n"
                            "command 32109\nwait idle\ncommand 13404\nwait idle\ncommand 101\nwait idle\n");
  ASSERT_EQ(again.exitCode, 0) << again.log;
  const std::string working = Chains(install, 3);
  EXPECT_NE(working.find("-X1 1: X1:3 X1:5 X1:7 X1:9/255 X1:1\n"), std::string::npos) << working;
  const std::string chainingLog = LogsOf(project);
  EXPECT_NE(chainingLog.find("Törlölt elem:  <- Potenciál: -X1 :1 <- Láncolás: X1 :9"), std::string::npos)
      << chainingLog;
  EXPECT_NE(chainingLog.find("[ 450]: Az összehasonlítás törölt elemeket talált."), std::string::npos) << chainingLog;

  // The plan-nature fitting plans through the plan analysis: the devices and the strips
  // with their change report against the copy without Q1.
  ASSERT_TRUE(ReferenceWithoutDevice(install, "Q1"));
  PlanNatureAgainstReference(install, true);
  ASSERT_TRUE(SettingsWordsPut(project / "Mintaprojekt.Sta", {{238, 1}, {3830, 0}, {6642, 2}}));
  fs::remove(project / "ElemzésHiba.txt");
  fs::remove(project / "MEZO__1/ElemzésHiba.txt");
  const ProgramOutcome nature =
      SampleProjectStepsRun(install, "plan_fitting_generation.script", FileBytes(PLAN_FITTING_GENERATION_SCRIPT));
  ASSERT_EQ(nature.exitCode, 0) << nature.log;
  std::string log;
  for (const fs::path& file : {project / "ElemzésHiba.txt", project / "MEZO__1/ElemzésHiba.txt"})
    if (fs::exists(file)) log += cp1250::ToUtf8(FileBytes(file));
  EXPECT_EQ(log.find("Az elemzés megszakadt"), std::string::npos) << log;
  EXPECT_NE(log.find("-Q1 - Új, beépítendő"), std::string::npos) << "the device report\n" << log;
  // The strip change report: as the same-device option is on, the terminals of X1 wired
  // to the new Q1 are changed, each under its strip and terminal with Q1's point; the
  // device report names those terminals by their strip.
  for (const char* line : {"Sorkapocsléc: -X1\r\n                     Sorkapocs: :2\r\n"
                           "                        -Q1:A2 - Új, beépítendő",
                           "Sorkapocs: :4\r\n                        -Q1:C2 - Új",
                           "Sorkapocs: :7\r\n                        -Q1:23 - Új",
                           "Sorkapocs: :9\r\n                        -Q1:31 - Új",
                           ":A2\r\n                        -X1:2 - Új", ":C2\r\n                        -X1:4 - Új",
                           ":23\r\n                        -X1:7 - Új", ":31\r\n                        -X1:9 - Új"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  // The generation's job list for the place.
  EXPECT_NE(log.find("Feldolgozás: =J01+J01"), std::string::npos) << log;
  const size_t jobs = log.find("Generálási feladatok:");
  ASSERT_NE(jobs, std::string::npos) << log;
  for (const char* job : {"Készülékek szerelési rajza", "Sorkapcsok és változásjelentésük"})
    EXPECT_NE(log.find(job, jobs), std::string::npos) << job << "\n" << log;

  // The fitting page exported as DXF from the fitting plan module: on the layer of the
  // generated elements, the block of Q1 (where the page has its designation) is framed
  // twice, by its outline and by the change mark in the mark's colour; the block of F1,
  // which the reference holds, only by its outline. A block of ten columns of points is
  // 100 wide, as Q1's and F1's are; the page's frame is wider.
  // A block's designation heads it; the connection labels of other blocks below their
  // heads may name the same device, so the topmost text of the sign is the block's.
  auto designation = [&](const std::string& sign) {
    std::pair<double, double> headAt(-1e9, -1e9);
    for (const SavedRecord& r : SavedRecords(project / "MEZO__1/Szerel_1_1.Grf")) {
      if (r.type != REC_TEXT || !r.live || r.layer != 3 || r.payload.size() <= sizeof(TextPayloadHead)) continue;
      if (std::string(reinterpret_cast<const char*>(r.payload.data()) + sizeof(TextPayloadHead),
                      r.payload.size() - sizeof(TextPayloadHead)).c_str() != sign)
        continue;
      TextPayloadHead head;
      std::memcpy(&head, r.payload.data(), sizeof head);
      const double x = head.x, y = head.y;
      if (y > headAt.second) headAt = {x, y};
    }
    return headAt;
  };
  const auto q1 = designation("-Q1"), f1 = designation("-F1");
  ASSERT_GT(q1.first, -1e9) << "Q1's block on the device page";
  ASSERT_GT(f1.first, -1e9) << "F1's block on the device page";
  const ProgramOutcome exported =
      SampleProjectStepsRun(install, "fitting_page_dxf.script",
                            "answer dialog DxfNevBeall click 1\n"
                            "command 32109\nwait idle\ncommand 13801\nwait idle\ncommand 101\nwait idle\n");
  ASSERT_EQ(exported.exitCode, 0) << exported.log;
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << exported.log;
  const std::string shapes = SampleJobCommandOutput("/usr/bin/python3 '" DXF_OUTLINES "' '" + dxf.string() + "' 2>&1");
  auto framesAround = [&](std::pair<double, double> at) {
    std::vector<std::string> frames;
    std::istringstream lines(shapes);
    for (std::string kind, layer; lines >> kind;) {
      if (kind != "outline") {
        std::getline(lines, kind);
        continue;
      }
      int color = 0;
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      lines >> layer >> color >> x0 >> y0 >> x1 >> y1;
      if (layer == "Generált_elemek" && x0 <= at.first && at.first <= x1 && y0 <= at.second && at.second <= y1 &&
          x1 - x0 <= 100)
        frames.push_back(std::to_string(color));
    }
    return frames;
  };
  const std::vector<std::string> q1Frames = framesAround(q1), f1Frames = framesAround(f1);
  ASSERT_EQ(q1Frames.size(), 2u) << shapes;
  EXPECT_NE(q1Frames[0], q1Frames[1]) << "the outline and the change mark in its own colour\n" << shapes;
  EXPECT_EQ(f1Frames.size(), 1u) << shapes;
}

}  // namespace
