// The connection errors of a mounting place's fitting plan on the analysed sample, as a
// designer meets them: the plan analysis of every field, then the fitting plan module
// started from its module button on =J01 and its generation dialog (13401,
// "VizazaveGeneralBox") answered with the device, terminal strip and dBASE wire list
// buttons. A terminal end the plan shows as "Kapcsolat hiba!..." is one whose wire the
// analysis traced to a free end (its finding 670); every wire that reaches another
// terminal, here through the control buses' junctions, is listed with its far end. The
// wire list is read with python's dbfread, the logs as the modules wrote them.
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

TEST(FittingConnectionErrors, OnlyTheEndsTheAnalysisFoundFreeAreConnectionErrors) {
  Installation install("VolmarkMain");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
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

  const std::string analysed = cp1250::ToUtf8(FileBytes(project / "ElemzésHiba.txt"));
  const size_t freeEnds = TerminalAnalysisFreeEnds(analysed, "=J01");
  ASSERT_GT(freeEnds, 0u) << analysed;
  const std::string fitting = cp1250::ToUtf8(FileBytes(project / "MEZO__1" / "SzerelésHiba.txt"));
  // Each free end is told once, by the page that draws it, and no other end is.
  EXPECT_EQ(Count(fitting, "HIBA  :[ 448]"), freeEnds) << fitting << analysed;

  // The wire list: one record a line, FROM_SIGN FROM_POINT > TO_SIGN TO_POINT.
  const fs::path list = project / "MEZO__1" / "=J01+J01.Dbf";
  ASSERT_TRUE(fs::exists(list)) << list;
  const std::string records = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import dbfread, sys\n"
      "for r in dbfread.DBF(sys.argv[1], encoding='cp852', char_decode_errors='strict'):\n"
      "  print(r['FROM_SIGN'].strip() + r['FROM_POINT'].strip() + '>' + r['TO_SIGN'].strip() +"
      " r['TO_POINT'].strip())\n\" '" +
      list.string() + "' 2>&1");
  std::map<std::string, int> errorEnds;
  size_t wires = 0;
  for (const std::string& r : Lines(records)) {
    const size_t arrow = r.find('>');
    ASSERT_NE(arrow, std::string::npos) << records;
    const std::string to = r.substr(arrow + 1);
    if (to.rfind("Kapcsolat hiba", 0) == 0) {
      ++errorEnds[r.substr(0, arrow)];
      continue;
    }
    // A wire between two terminals of the place names both ends.
    EXPECT_FALSE(to.empty()) << r;
    ++wires;
  }
  EXPECT_GT(wires, 0u) << records;
  size_t listed = 0;
  for (const auto& [end, n] : errorEnds) {
    listed += static_cast<size_t>(n);
    // The log's detail line names the same terminal end as often.
    EXPECT_EQ(Count(fitting, "               " + end + " "), static_cast<size_t>(n)) << end << "\n" << fitting;
  }
  EXPECT_EQ(listed, freeEnds) << records;
}

}  // namespace
