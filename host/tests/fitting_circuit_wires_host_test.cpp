// The circuit wire pages of a mounting place through TarvoWin on the sample, as a designer
// makes them: on =J01's first circuit page the circuit module's bus wire command (13023)
// lays the field's bus wire "A-B-C 20kV" and its wire command (13022) ties X1:6 to it
// through a screw connection point; the plan analysis runs; the fitting plan module's
// generation dialog (13401, "VizazaveGeneralBox") generates with the circuit wire switch
// (1102) or with its circuit wire button (1002); the documentation module prints the
// pages on the built-in PDF printer, read back with pdftotext.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "installation.h"
#include "pdf_printer_setup.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// The bus wire along a free stretch of the page right of Q1's trip branch, its name beside
// its start; then a wire from it, where the terminal selection puts a screw connection
// point (10302), down and left to X1:6. The module's end stores the page.
const char kBusWireSteps[] =
    "answer dialog KorvezetekValasztBox click 1\n"
    "answer dialog SorkapocsValasztBox click 10302 click 1\n"
    "command 8802\nwait idle\n"
    "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 1 click 7\n"
    "wait idle\n"
    "command 13023\n"
    "mouse move 120.6 180.7 drawing\nmouse click left 120.6 180.7 drawing\nwait idle\n"
    "mouse move 140.6 180.7 drawing\nmouse click left 140.6 180.7 drawing\nwait idle\n"
    "mouse move 125.6 180.7 drawing\nmouse click left 125.6 180.7 drawing\nwait idle\n"
    "key escape\nwait idle\n"
    "command 13022\n"
    "mouse move 130.6 180.7 drawing\nmouse click left 130.6 180.7 drawing\nwait idle\n"
    "mouse move 130.6 150.7 drawing\nmouse click left 130.6 150.7 drawing\nwait idle\n"
    "mouse move 110.6 150.7 drawing\nmouse click left 110.6 150.7 drawing\nwait idle\n"
    "key escape\nwait idle\n"
    "command 101\nwait idle\n";

// The generation dialog answered with `buttons` on =J01, then the project's pages printed.
std::string GenerationSteps(const std::string& buttons) {
  return "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
         "answer dialog VizazaveGeneralBox " + buttons + " click 1\n"
         "command 32109\nwait idle\ncommand 13401\nwait idle\ncommand 101\nwait idle\n"
         "answer printer \"Tarvo PDF\" a3 landscape\n"
         "answer dialog NyomtatasBox wait\n"
         "answer dialog ApplDialogBox click 23003 click 29006 click 29003 click 1010 click 1\n"
         "command 32102\nwait idle\n";
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The circuit wire block of the bus wire as the printed page shows it, top down: the
// lines of its heading and name, its description and its rows (a designation and its point, the
// page's own drawing texts left aside), "" when the page has no block of it.
std::string BusWireBlock(const std::string& page) {
  std::istringstream lines(page);
  std::string block;
  bool inBlock = false;
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> words = Words(line);
    if (line.find("A-B-C 20kV") != std::string::npos) {
      inBlock = true;
      // The block's heading stands before the bus wire's name on its top row.
      const size_t heading = line.find("Körvezeték:");
      block += heading != std::string::npos && heading < line.find("A-B-C 20kV") ? "heading name\n" : "name\n";
    }
    else if (inBlock && line.find("20 kV gyűjtősín") != std::string::npos) block += "description\n";
    else if (inBlock && words.size() == 2 && words[0].rfind("-", 0) == 0 && words[1].rfind(":", 0) == 0)
      block += words[0] + words[1] + "\n";
  }
  return block;
}

struct Case {
  const char* buttons;
  const char* block;
};

TEST(FittingCircuitWires, TheBusWiresBlockListsTheTerminalTiedToItOnThePlacesPage) {
  const Case cases[] = {
      {"click 1501", ""},                                    // the switch off: no circuit wire pages
      {"click 1102 click 1501", "heading name\ndescription\n-X1:6\n"},  // the switch on, the whole generation
      {"click 1002", "heading name\ndescription\n-X1:6\n"},        // the circuit wire button
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    Installation install("VolmarkMain");
    A3PdfPrinterSet(install.root() / "TarvoWin32");
    SampleProjectCopied(install);
    const ProgramOutcome drawn = SampleProjectStepsRun(install, "bus_wire.script", kBusWireSteps);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.log;
    std::ifstream analysisSteps(PLAN_ANALYSIS_GENERATION_SCRIPT, std::ios::binary);
    const ProgramOutcome analysis = SampleProjectStepsRun(
        install, "plan_analysis.script",
        std::string((std::istreambuf_iterator<char>(analysisSteps)), std::istreambuf_iterator<char>()));
    ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
    fs::remove_all(install.root() / "Printed");
    const ProgramOutcome run = SampleProjectStepsRun(install, "circuit_wires.script", GenerationSteps(c.buttons));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
    // The place's page, the one the first block opens: the generation numbers the
    // place's pages from its first.
    fs::path place;
    for (const fs::path& pdf : PrintedPdfs(install))
      if (pdf.filename().string().find("=J01 MP-J01-S 1. lap") != std::string::npos) place = pdf;
    ASSERT_FALSE(place.empty()) << run.log;
    const std::string text = SampleJobCommandOutput("pdftotext -layout -enc UTF-8 '" + place.string() + "' - 2>&1");
    EXPECT_EQ(BusWireBlock(text), c.block) << text;
  }
}

}  // namespace
