// The strip and cable pages of a mounting place's fitting plan end to end through TarvoWin
// on the analysed sample: the fitting plan module's generation dialog (13401) draws the
// terminal strips and the cable blocks of +J01, the documentation module prints the
// project's pages on the built-in PDF printer and the fitting plan module exports the
// cable page as DXF. What the runs leave is read by other means: the printed strip page
// of X1 with pdftotext, the exported cable page with ezdxf, the place's cable file
// byte by byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "pdf_printer_setup.h"
#include "run_program.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

ProgramOutcome StepsRun(Installation& install, const std::string& name, const std::string& steps) {
  const fs::path script = install.work() / name;
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps() << steps;
  return install.Run(script.string());
}

// The strips and the cables of +J01 from the generation dialog's buttons, then the
// project's pages printed by the documentation module.
const char kStripCableSteps[] =
    "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
    "answer dialog VizazaveGeneralBox click 1007 click 1\n"
    "command 32109\nwait idle\ncommand 13401\nwait idle\ncommand 101\nwait idle\n"
    "answer printer \"Tarvo PDF\" a3 landscape\n"
    "answer dialog NyomtatasBox wait\n"
    "answer dialog ApplDialogBox click 23003 click 29006 click 29003 click 1010 click 1\n"
    "command 32102\nwait idle\n";

struct Word {
  double x0, y0, x1, y1;
  std::string text;
};

// The words of one printed page with their boxes (pdftotext -bbox), in points from the
// top left of the sheet.
std::vector<Word> PdfWords(const fs::path& pdf) {
  std::vector<Word> words;
  std::istringstream lines(SampleJobCommandOutput("pdftotext -bbox '" + pdf.string() + "' - 2>&1"));
  for (std::string line; std::getline(lines, line);) {
    Word w;
    char text[256] = "";
    const size_t at = line.find("<word ");
    if (at == std::string::npos ||
        std::sscanf(line.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]", &w.x0,
                    &w.y0, &w.x1, &w.y1, text) != 5)
      continue;
    w.text = text;
    words.push_back(w);
  }
  return words;
}

// A printed strip page read column by column: a line a terminal, its label and then the
// targets written upright in its column from the top of the sheet down, each the
// device and its terminal ("-X1:3"), which stand on one base line.
std::string StripColumns(const std::vector<Word>& words) {
  // The label row: the terminals' numbers side by side on one line, from "1" on.
  const Word* first = nullptr;
  for (const Word& w : words)
    if (w.text == "1" && (!first || w.x0 < first->x0)) {
      bool row = false;
      for (const Word& n : words) row = row || (n.text == "2" && std::abs(n.y1 - w.y1) < 0.1 && n.x0 > w.x0);
      if (row) first = &w;
    }
  if (!first) return "no label row";
  std::vector<const Word*> labels;
  for (const Word& w : words)
    if (std::abs(w.y1 - first->y1) < 0.1 && w.x0 >= first->x0 && !w.text.empty() &&
        std::isdigit(static_cast<unsigned char>(w.text[0])))
      labels.push_back(&w);
  std::sort(labels.begin(), labels.end(), [](const Word* a, const Word* b) { return a->x0 < b->x0; });
  std::string out;
  for (const Word* label : labels) {
    std::vector<const Word*> column;
    for (const Word& w : words)
      if (&w != label && std::abs(w.x0 - label->x0) < 0.5 && !w.text.empty() && w.text[0] == '-') column.push_back(&w);
    std::sort(column.begin(), column.end(), [](const Word* a, const Word* b) { return a->y1 < b->y1; });
    out += label->text + ":";
    for (const Word* device : column) {
      out += " " + device->text;
      for (const Word& w : words)
        if (std::abs(w.x0 - device->x0) < 0.5 && std::abs(w.y1 - device->y1) < 0.1 && !w.text.empty() &&
            w.text[0] == ':')
          out += w.text;
    }
    out += "\n";
  }
  return out;
}

TEST(FittingStripCablePages, TheStripPagePrintsItsTerminalsWithTheirTargetsAndTheCableBlocksCarryTheirNames) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome analysis = install.Run(SampleProjectScript(install, PLAN_ANALYSIS_GENERATION_SCRIPT));
  ASSERT_EQ(analysis.exitCode, 0) << analysis.log;
  fs::remove_all(install.root() / "Printed");
  const ProgramOutcome generated = StepsRun(install, "strip_cable_pages.script", kStripCableSteps);
  ASSERT_EQ(generated.exitCode, 0) << generated.log;
  // X1's strip page: its ten terminals and five reserve ones in order, each with the
  // targets of its connection zones, the terminals it is wired to on the strip among them.
  fs::path strip;
  for (const fs::path& pdf : PrintedPdfs(install))
    if (pdf.filename().string().find("MP-J01-S 2- lap") != std::string::npos) strip = pdf;
  ASSERT_FALSE(strip.empty()) << generated.log;
  const std::vector<Word> words = PdfWords(strip);
  EXPECT_EQ(StripColumns(words),
            "1: -S1:13 -X1:3\n"
            "2: -X1:4 -Q1:A2\n"
            "3: -X1:5 -S2:13 -X1:1\n"
            "4: -X1:8 -X1:2 -Q1:C2\n"
            "5: -X1:7 -F1:K1:11 -X1:3\n"
            "6: -F1:K1:14\n"
            "7: -X1:9 -Q1:23 -X1:5\n"
            "8: -X1:10 -X1:4 -H1:X2\n"
            "9: -Q1:31 -X1:7\n"
            "10: -X1:8 -H2:X2\n"
            "11:\n12:\n13:\n14:\n15:\n");

  // The cables of +J01 from the generation dialog, then the page with their blocks
  // exported as DXF from the fitting plan module.
  const ProgramOutcome cables = StepsRun(install, "cable_pages.script",
                                         "answer dialog Generalas shows 2 \"Bezárás\" click 2\n"
                                         "answer dialog VizazaveGeneralBox click 1001 click 1\n"
                                         "command 32109\nwait idle\ncommand 13401\nwait idle\ncommand 101\nwait idle\n");
  ASSERT_EQ(cables.exitCode, 0) << cables.log;
  const ProgramOutcome exported = StepsRun(install, "cable_page_dxf.script",
                                           "answer dialog DxfNevBeall click 1\n"
                                           "command 32109\nwait idle\ncommand 13801\nwait idle\ncommand 101\nwait idle\n");
  ASSERT_EQ(exported.exitCode, 0) << exported.log;
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << cables.log;
  const std::string shapes = SampleJobCommandOutput("/usr/bin/python3 '" DXF_OUTLINES "' '" + dxf.string() + "' 2>&1");
  // Every cable of the place's field, as its cable file names it, has its block: its
  // designation beside the first row's label and its number beside the second's.
  std::vector<std::string> blocks;
  std::istringstream lines(shapes);
  std::vector<std::tuple<double, double, std::string>> texts;
  for (std::string kind; lines >> kind;) {
    std::string rest;
    std::getline(lines, rest);
    double x = 0, y = 0;
    int used = 0;
    if (kind == "text" && std::sscanf(rest.c_str(), " %lf %lf %n", &x, &y, &used) == 2)
      texts.emplace_back(x, y, rest.substr(static_cast<size_t>(used)));
  }
  auto beside = [&](double x, double y) {
    for (const auto& [tx, ty, text] : texts)
      if (std::abs(tx - x) < 1e-3 && std::abs(ty - y) < 1e-3) return text;
    return std::string("?");
  };
  for (const auto& [x, y, text] : texts)
    if (text == "Kábel:") blocks.push_back(beside(x + 47.5, y) + " " + beside(x + 47.5, y - 5));
  std::vector<std::string> named;
  const std::string file = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Kabelok.1");
  for (int i = 0; i < 1022 && 41 + 25 * (i + 1) <= static_cast<int>(file.size()); ++i) {
    int32_t at = 0;
    std::memcpy(&at, file.data() + 41 + 25 * i, sizeof at);
    if (at <= 0 || static_cast<size_t>(at) + 131 + 17 > file.size()) continue;
    named.push_back(cp1250::ToUtf8(std::string(file.data() + at + 131, strnlen(file.data() + at + 131, 17))) + " " +
                    std::to_string(i + 1) + ".");
  }
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(blocks, named) << shapes;
}

}  // namespace
