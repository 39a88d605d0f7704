// The connection errors of a mounting place's fitting plan on the analysed sample, as a
// designer meets them: the plan analysis of every field, then the fitting plan module
// started from its module button on =J01 and its generation dialog (13401,
// "VizazaveGeneralBox") answered with the device, terminal strip and dBASE wire list
// buttons. A terminal end the plan shows as "Kapcsolat hiba!..." is one whose wire the
// analysis traced to a free end (its finding 670), of which the shipped sample has none;
// every wire that reaches another terminal, here through the control buses' junctions, is
// listed with its far end. The
// wire list is read with python's dbfread, the logs as the modules wrote them.
// On the sample whose circuit pages place their devices as the circuit module does (the
// generator's --circuit-devices), the wires end at the devices' connection points.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"
#include "utility_sample.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The free ends the terminal analysis of field `field` found: the findings 670 of the
// log's first block of that field whose phases include the terminal analysis and not yet
// the device references (which trace the same wires again from the devices).
size_t TerminalAnalysisFreeEnds(const std::string& log, const std::string& field) {
  const std::vector<std::string> lines = Lines(log);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("Mező:.. " + field) == std::string::npos) continue;
    size_t end = i + 1;
    while (end < lines.size() && lines[end].find("Mező:..") == std::string::npos) ++end;
    std::string block;
    for (size_t k = i; k < end; ++k) block += lines[k] + "\n";
    if (block.find("Sorkapocs elemzés") != std::string::npos &&
        block.find("Készülék referencia elemzés") == std::string::npos)
      return Count(block, "HIBA  :[ 670]");
  }
  return 0;
}

// What the analysis and the fitting plan module of =J01 left: the analysis log, the
// fitting log and the dBASE wire list, one record a line (FROM_SIGN FROM_POINT > TO_SIGN
// TO_POINT). `prepare` puts the project in place after the sample was copied.
struct FittingRun {
  std::string analysed, fitting, records;
};

void AnalyseAndFit(Installation& install, FittingRun& out, void (*prepare)(Installation&) = nullptr) {
  const std::string analysisScript = SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT);
  if (prepare) {
    ASSERT_NO_FATAL_FAILURE(prepare(install));
  }
  const ProgramOutcome analysis = install.Run(analysisScript);
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const fs::path script = install.work() / "fitting_connection_errors.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps()
      << "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
         "answer dialog VizazaveGeneralBox click 1008 click 1007 click 1004 click 1\n"
         "command 32109\nwait idle\ncommand 13401\nwait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  out.analysed = cp1250::ToUtf8(FileBytes(project / "ElemzésHiba.txt"));
  out.fitting = cp1250::ToUtf8(FileBytes(project / "MEZO__1" / "SzerelésHiba.txt"));
  const fs::path list = project / "MEZO__1" / "=J01+J01.Dbf";
  ASSERT_TRUE(fs::exists(list)) << list;
  out.records = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "for r in dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict'):\n"
      "  print(r['FROM_SIGN'].strip() + r['FROM_POINT'].strip() + '>' + r['TO_SIGN'].strip() +"
      " r['TO_POINT'].strip())\n\" '" +
      list.string() + "' 2>&1");
}

// The ends the wire list gives as connection errors, each as often as it is listed; the
// other records are checked to name both their ends.
std::map<std::string, int> ErrorEnds(const std::string& records) {
  std::map<std::string, int> errorEnds;
  size_t wires = 0;
  for (const std::string& r : Lines(records)) {
    const size_t arrow = r.find('>');
    EXPECT_NE(arrow, std::string::npos) << records;
    if (arrow == std::string::npos) continue;
    const std::string to = r.substr(arrow + 1);
    if (to.rfind("Kapcsolat hiba", 0) == 0) {
      ++errorEnds[r.substr(0, arrow)];
      continue;
    }
    // A wire between two ends of the place names both.
    EXPECT_FALSE(to.empty()) << r;
    ++wires;
  }
  EXPECT_GT(wires, 0u) << records;
  return errorEnds;
}

// Each free end of the analysis is told once in the fitting log, by the page that draws
// it, and no other end is; the wire list names the same ends as errors, each as often
// as the log's detail lines.
void ExpectTheSameFreeEnds(const FittingRun& run, size_t freeEnds, const std::map<std::string, int>& errorEnds) {
  EXPECT_EQ(Count(run.fitting, "HIBA  :[ 448]"), freeEnds) << run.fitting << run.analysed;
  size_t listed = 0;
  for (const auto& [end, n] : errorEnds) {
    listed += static_cast<size_t>(n);
    EXPECT_EQ(Count(run.fitting, "               " + end + " "), static_cast<size_t>(n)) << end << "\n" << run.fitting;
  }
  EXPECT_EQ(listed, freeEnds) << run.records;
}

// Every wire of the shipped sample's terminals reaches a terminal, a device's point or a
// connector: the analysis finds no free end, and the fitting plan shows no connection
// error of its own.
TEST(FittingConnectionErrors, OnlyTheEndsTheAnalysisFoundFreeAreConnectionErrors) {
  Installation install("VolmarkMain");
  FittingRun run;
  ASSERT_NO_FATAL_FAILURE(AnalyseAndFit(install, run));
  const size_t freeEnds = TerminalAnalysisFreeEnds(run.analysed, "=J01");
  EXPECT_EQ(freeEnds, 0u) << run.analysed;
  EXPECT_EQ(run.analysed.find("HIBA  :[ 67"), std::string::npos) << run.analysed;
  ExpectTheSameFreeEnds(run, freeEnds, ErrorEnds(run.records));
}

// The sample with its circuit devices placed, over the copy the designer's project folder
// holds.
void CircuitDevicesPlaced(Installation& install) {
  Installation generator;
  const fs::path generated = generator.root() / "TarvoWin32/Tmp/circuit_devices_sample";
  ASSERT_NO_FATAL_FAILURE(UtilitySampleGenerate(generator, "--circuit-devices", generated));
  fs::copy(generated / "Mintaprojekt.All", install.root() / "TarvoWin32/Projects/Mintaprojekt.All",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// The devices' parts have their connection points: every wire of =J01's terminals ends at
// one, named by the device and the point's label (a push button, a coil, a lamp, the
// relay box's inputs, the current transformers' star point through X2:4 and a pole of
// the three-pole circuit breaker), and none is a connection error.
TEST(FittingConnectionErrors, WithTheDevicesPlacedTheWiresEndAtTheirConnectionPoints) {
  Installation install("VolmarkMain");
  FittingRun run;
  ASSERT_NO_FATAL_FAILURE(AnalyseAndFit(install, run, CircuitDevicesPlaced));
  const size_t freeEnds = TerminalAnalysisFreeEnds(run.analysed, "=J01");
  EXPECT_EQ(freeEnds, 0u) << run.analysed;
  const std::map<std::string, int> errorEnds = ErrorEnds(run.records);
  EXPECT_TRUE(errorEnds.empty()) << run.records;
  ExpectTheSameFreeEnds(run, freeEnds, errorEnds);
  for (const char* wire : {"-S1:13>-X1:1", "-Q1:A2>-X1:2", "-H2:X2>-X1:10", "-F1:I1>-X2:1", "-F1:IN>-T11:3S1",
                           "-F15:6>-X2:7"})
    EXPECT_NE(run.records.find(std::string(wire) + "\n"), std::string::npos) << wire << "\n" << run.records;
}

}  // namespace
