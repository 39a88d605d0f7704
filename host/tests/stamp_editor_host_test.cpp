// The stamp editor end to end through TarvoWin on a copy of the installation: the sample
// project opened in the project manager, the stamp editor started from its module
// command on the qualified symbols a fresh installation starts on, the stamp printed
// from the print button of the module's own toolbar, its stamp dialog opened; the designer places a stamp field on the circuit
// diagrams' first-page title block of the project, sees it named in the stamp field's
// tool window when the cursor rests on it, saves it and writes the company sign.
// The documentation module then prints the sample's pages on the built-in PDF printer:
// poppler's pdftotext finds the placed field's datum where it was placed, and the
// company sign file holds the new texts byte for byte (read by python).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "installation.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::string Steps(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The words of the first page with their boxes, as pdftotext -bbox gives them.
struct Word {
  double xMin, yMin;
  std::string text;
};
std::vector<Word> FirstPageWords(const std::string& pdf) {
  const std::string xhtml = SampleJobCommandOutput("pdftotext -f 1 -l 1 -bbox '" + pdf + "' - 2>&1");
  const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
  std::vector<Word> words;
  for (std::sregex_iterator it(xhtml.begin(), xhtml.end(), word), end; it != end; ++it)
    words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  return words;
}

TEST(StampEditor, TheEditedTitleBlockAndCompanySignReachThePrintedPages) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const fs::path project = system / "Projects/Mintaprojekt.All";
  const std::string before = Steps((project / "AramElso_1.Emb").string().c_str());
  A3PdfPrinterSet(system);
  const std::string script = SampleProjectScript(install, STAMP_EDITOR_SCRIPT);
  // The documentation module prints after the stamp editor has ended.
  std::ofstream(script, std::ios::binary | std::ios::app) << Steps(DOCUMENTATION_PRINT_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("nem érhető el"), std::string::npos) << run.log;
  // A fresh installation starts on the qualified symbols, whose folder gets the central
  // folder's list title blocks and company sign: no title block is missing.
  EXPECT_EQ(run.log.find("nem nyitható meg"), std::string::npos) << run.log;
  for (const char* name : {"AdatLista_1.Emb", "AdatLista_2.Emb", "Cegjel.Dat"})
    EXPECT_TRUE(fs::exists(system / "Manufacturers/Symbols" / name)) << name;
  EXPECT_TRUE(fs::is_directory(system / "Manufacturers/Symbols/List"));

  // The title block file was written whole, beside its old one, and is another file now.
  const std::string after = Steps((project / "AramElso_1.Emb").string().c_str());
  EXPECT_NE(after, before);
  for (const auto& entry : fs::directory_iterator(project))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

  // The company sign: three 21-byte texts in code page 1250.
  const fs::path reader = install.work() / "read_company_sign.py";
  std::ofstream(reader, std::ios::binary | std::ios::trunc)
      << "import sys\n"
         "data = open(sys.argv[1], 'rb').read()\n"
         "print(len(data))\n"
         "for i in range(3):\n"
         "    print(data[21 * i:21 * (i + 1)].split(bytes(1))[0].decode('cp1250'))\n";
  const std::string sign = SampleJobCommandOutput("/usr/bin/python3 '" + reader.string() + "' '" +
                                                  (project / "Cegjel.dat").string() + "' 2>&1");
  EXPECT_EQ(sign, "63\nPróba Mérnöki Kft.\n1111 Budapest,\nMinta utca 12.\n") << sign;

  // Two prints: the stamp's from the module's toolbar, then the documentation's pages,
  // whose file is the newer.
  std::vector<fs::path> pdfs;
  if (fs::exists(install.root() / "Printed"))
    for (const auto& entry : fs::directory_iterator(install.root() / "Printed"))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  ASSERT_EQ(pdfs.size(), 2u) << run.log;
  const fs::path pdf = fs::last_write_time(pdfs[0]) > fs::last_write_time(pdfs[1]) ? pdfs[0] : pdfs[1];
  // The field's order number stands three times on the first page now: twice where the
  // shipped title block has it, at the sheet's foot, and once in the upper left quarter
  // of the A3 sheet (1190 x 842 points), where the designer placed the new field.
  int orders = 0, placed = 0;
  std::string boxes;
  for (const Word& w : FirstPageWords(pdf.string())) {
    if (w.text != "R-118/2024") continue;
    ++orders;
    boxes += std::to_string(w.xMin) + "," + std::to_string(w.yMin) + " ";
    if (w.xMin < 595 && w.yMin < 421) ++placed;
  }
  EXPECT_EQ(orders, 3) << SampleJobCommandOutput("pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' - 2>&1");
  EXPECT_EQ(placed, 1) << boxes;
}

// The module's end with its stamp dialog open writes its state files (the dialog's
// place and state among them); one whose name a folder has taken cannot be written. The designer sees one box for it, the shell's state file message (its text is
// the shell's own test's), and no box of the module's own; an end that writes every file
// shows none.
TEST(StampEditor, AStateFileTheEndCannotWriteIsToldOnceByTheShell) {
  for (const bool taken : {false, true}) {
    SCOPED_TRACE(taken ? "the file's name taken" : "the file written");
    Installation install("VolmarkMain");
    const fs::path state = install.root() / "TarvoWin32/Volmark/ZiradadSys.Sta";
    fs::remove(state);
    if (taken) fs::create_directories(state);
    const std::string script = SampleProjectStepsScript(
        install, "stamp_editor_end.script",
        "command 32116\nwait idle\ncommand 13011\nwait idle\nexpect log \"ZiradadDialogBox\"\n"
        "answer dialog VolmarkBox click 1\ncommand 101\nwait idle\n");
    const ProgramOutcome run = install.Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const size_t started = run.log.find("Projektkezelő");
    ASSERT_NE(started, std::string::npos) << run.log;
    const std::string end = run.log.substr(started);
    size_t boxes = 0;
    for (size_t at = end.find("[dialog] VolmarkBox"); at != std::string::npos;
         at = end.find("[dialog] VolmarkBox", at + 1))
      ++boxes;
    EXPECT_EQ(boxes, taken ? 1u : 0u) << end;
    EXPECT_EQ(end.find("nem írható"), std::string::npos) << "no box of the module's own\n" << end;
    EXPECT_EQ(fs::is_directory(state), taken);
  }
}

}  // namespace
