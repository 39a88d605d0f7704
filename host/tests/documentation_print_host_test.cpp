// The documentation module end to end through TarvoWin: the designer opens the sample
// project in the project manager, the electrical shell starts the module from its menu
// command, and the user picks pages by field, plan kind and mounting place and prints
// them as one job on the built-in PDF printer. The job's file is read back with
// poppler's tools: its pages, their sheet and their order, and the texts of their title
// blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "sample_job_pdf.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

struct PrintRun {
  ProgramOutcome run;
  std::vector<std::string> pdfs;
};

// The sample project's job printed on the printer as the user's printer set-up left
// it: the built-in PDF printer with A3 landscape paper, the sheet of the pages (or,
// without `a3Printer`, as a fresh installation has it: A4 portrait). Before the run
// `prepare` may change the installation's project copy; `answers` go before the
// script's steps. With `dxf` the job's pages go into DXF files as the naming dialog
// proposes instead.
template <class Prepare>
PrintRun PrintTheSampleJob(const Installation& install, Prepare prepare, bool a3Printer = true,
                           const std::string& answers = "", bool dxf = false) {
  const fs::path system = install.root() / "TarvoWin32";
  const std::string script = SampleProjectScript(install, DOCUMENTATION_PRINT_SCRIPT, answers);
  if (a3Printer) {
    A3PdfPrinterSet(system);
  }
  prepare(system / "Projects/Mintaprojekt.All");
  if (dxf) {
    std::string steps = FileBytes(script);
    for (const auto& [print, export_] : {std::pair<std::string, std::string>{"click 1010", "click 32101"},
                                         {"expect log \"NyomtatasBox\"", "expect log \"DXFFilesBox\""}}) {
      const size_t at = steps.find(print);
      if (at != std::string::npos) steps.replace(at, print.size(), export_);
    }
    steps.insert(0, "answer dialog DXFFileMadeBox click 1\nanswer dialog DXFFilesBox wait\n");
    std::ofstream(script, std::ios::binary | std::ios::trunc) << steps;
  }
  PrintRun printed;
  printed.run = install.Run(script);
  // The module changed nothing the designer made: the close asks nothing and ends.
  EXPECT_EQ(printed.run.log.find("megv\xC3\xA1ltozott"), std::string::npos) << printed.run.log;
  EXPECT_EQ(printed.run.log.find("refused to close"), std::string::npos) << printed.run.log;
  if (fs::exists(install.root() / "Printed"))
    for (const auto& entry : fs::directory_iterator(install.root() / "Printed"))
      if (entry.path().extension() == ".pdf") printed.pdfs.push_back(entry.path().string());
  return printed;
}

// The page drawings of every field folder of a project, by their path below it.
std::map<std::string, std::string> PageFiles(const fs::path& project) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(project)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".Grf") continue;
    files[fs::relative(entry.path(), project).string()] = FileBytes(entry.path());
  }
  return files;
}

size_t Occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(DocumentationPrint, PagesPickedByFieldKindAndPlacePrintAsOnePdfJobInPlanTypeOrder) {
  Installation install("VolmarkMain");
  const PrintRun printed = PrintTheSampleJob(install, [](const fs::path&) {});
  ASSERT_EQ(printed.run.exitCode, 0) << printed.run.log;
  ASSERT_EQ(printed.pdfs.size(), 1u) << printed.run.log;
  ExpectTheSampleJobPdf(printed.pdfs[0]);
}

// The shipped sample holds every file its pages are drawn with: no file is missing, and
// every title block shows the project's, the field's and the plan's data, the sheet and
// the time of the print, never its own labels' placeholders.
TEST(DocumentationPrint, TheShippedSamplePrintsEveryPageInsideItsFilledTitleBlock) {
  Installation install("VolmarkMain");
  const PrintRun printed = PrintTheSampleJob(install, [](const fs::path&) {});
  ASSERT_EQ(printed.run.exitCode, 0) << printed.run.log;
  EXPECT_EQ(printed.run.log.find("nem nyitható meg"), std::string::npos) << printed.run.log;
  ASSERT_EQ(printed.pdfs.size(), 1u) << printed.run.log;
  const std::vector<std::string> pages = SampleJobPageTexts(printed.pdfs[0]);
  ASSERT_EQ(pages.size(), 10u);
  const std::regex printTime("[0-9]+h [0-9]+' [0-9]+''");
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::string& page = pages[i];
    for (const char* shown : {"Minta alállomás 20/0,4 kV", "Villamos kiviteli terv", "A3 420x297mm", "M=1:1",
                              "Nagy Anna", "Tóth István", "Horváth László", "Szabó Gábor", "Kiss Éva",
                              "R-118/2024", "Első kiadás", "2024.03.15"})
      EXPECT_NE(page.find(shown), std::string::npos) << i << " " << shown << ": " << page;
    for (const char* placeholder : {"Log-Plan", "Log-Date", "Fitting-Plan", "Fitting-Date", "Disposit-Plan", "Disposit-Date"})
      EXPECT_EQ(page.find(placeholder), std::string::npos) << i << " " << placeholder;
    EXPECT_TRUE(std::regex_search(page, printTime)) << i << ": " << page;
  }
  // The field's own texts, the first field's on its pages and the third's on its own.
  for (size_t i : {0, 1, 2, 3, 4}) {
    EXPECT_NE(pages[i].find("20 kV betáp"), std::string::npos) << i << ": " << pages[i];
    EXPECT_NE(pages[i].find("MP-2024-01/J01"), std::string::npos) << i << ": " << pages[i];
  }
  for (size_t i : {5, 6, 7, 8, 9}) {
    EXPECT_NE(pages[i].find("Főelosztó"), std::string::npos) << i << ": " << pages[i];
    EXPECT_NE(pages[i].find("MP-2024-01/N01"), std::string::npos) << i << ": " << pages[i];
  }
}

// A title block that cannot be read is reported at its first page only, and every page
// that uses it still prints its drawing: here the circuit pages', which come first.
TEST(DocumentationPrint, APageWhoseTitleBlockIsMissingStillPrintsItsDrawing) {
  Installation install("VolmarkMain");
  const PrintRun printed = PrintTheSampleJob(install, [](const fs::path& project) {
    ASSERT_TRUE(fs::remove(project / "AramElso_1.Emb"));
    ASSERT_TRUE(fs::remove(project / "Aram_2.Emb"));
  });
  ASSERT_EQ(printed.run.exitCode, 0) << printed.run.log;
  for (const char* name : {"AramElso_1.Emb", "Aram_2.Emb"})
    EXPECT_EQ(Occurrences(printed.run.log, std::string("\"") + name + "\" fájl nem nyitható meg"), 1u)
        << name << printed.run.log;
  EXPECT_EQ(Occurrences(printed.run.log, "nem nyitható meg"), 2u) << printed.run.log;
  ASSERT_EQ(printed.pdfs.size(), 1u) << printed.run.log;
  const std::vector<std::string> pages = SampleJobPageTexts(printed.pdfs[0]);
  ASSERT_EQ(pages.size(), 10u);
  const char* const headings[10] = {"MP-J01-A01", "MP-J01-A02", "MP-J01-A03", "MP-J01-D01", "MP-J01-E01",
                                    "MP-N01-A01", "MP-N01-A02", "MP-N01-D01", "MP-N01-S01", "MP-N01-E01"};
  for (size_t i = 0; i < 10; ++i) EXPECT_NE(pages[i].find(headings[i]), std::string::npos) << i << ": " << pages[i];
  // The pages of the missing title blocks show their drawing, the others their frame too.
  EXPECT_NE(pages[0].find("Áramutas terv – borítólap"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Q1 megszakító be- és kikapcsolása"), std::string::npos) << pages[1];
  for (size_t i : {0, 1, 2, 5, 6}) EXPECT_EQ(pages[i].find("Rajzszám"), std::string::npos) << i << ": " << pages[i];
  for (size_t i : {3, 4, 7, 8, 9}) EXPECT_NE(pages[i].find("Rajzszám"), std::string::npos) << i << ": " << pages[i];
}

// On a fresh installation's A4 portrait paper the A3 landscape pages would lose half of
// themselves: the user is asked once for the job, and No prints nothing.
TEST(DocumentationPrint, PagesLargerThanThePaperArePrintedOnlyWhenTheUserSaysSo) {
  const struct {
    const char* answer;
    size_t pages;
  } cases[] = {{"yes", 10}, {"no", 0}};
  for (const auto& c : cases) {
    Installation install("VolmarkMain");
    const PrintRun printed = PrintTheSampleJob(install, [](const fs::path&) {}, false,
                                               std::string("answer box \"nagyobb a papírnál\" ") + c.answer + "\n");
    ASSERT_EQ(printed.run.exitCode, 0) << printed.run.log;
    EXPECT_EQ(Occurrences(printed.run.log, "nagyobb a papírnál"), 1u) << c.answer << printed.run.log;
    EXPECT_NE(printed.run.log.find("420 x 297 mm"), std::string::npos) << printed.run.log;
    size_t pages = 0;
    for (const std::string& pdf : printed.pdfs) pages += SampleJobPageTexts(pdf).size();
    EXPECT_EQ(pages, c.pages) << c.answer;
  }
}

// The pages fit the A3 landscape paper, but the print settings' offset of 12 mm pushes
// them past its edge: the question names the offset, not sizes that read as equal.
TEST(DocumentationPrint, PagesPushedPastThePapersEdgeByTheOffsetAreAskedAboutByIt) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const std::string script =
      SampleProjectScript(install, DOCUMENTATION_PRINT_SCRIPT,
                          "answer dialog PrintDialogBox set 32007 12 click 1\n"
                          "answer box \"túlnyúlik a papír szélén\" no\n");
  // The print settings are set before the print.
  std::string steps = FileBytes(script);
  const size_t print = steps.find("click 1010");
  ASSERT_NE(print, std::string::npos);
  steps.insert(print, "click 29002 ");
  std::ofstream(script, std::ios::binary | std::ios::trunc) << steps;
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Occurrences(run.log, "nem nagyobb a papírnál (420 x 297 mm), de az eltolással (12, 0 mm) túlnyúlik"), 1u)
      << run.log;
  EXPECT_FALSE(fs::exists(install.root() / "Printed/Mintaprojekt.pdf")) << "No prints nothing";
}

// A job the user stops at that question leaves no PDF at all, not an empty one; a job
// that prints has its project in the PDF's title.
TEST(DocumentationPrint, AJobThatPrintsNoPageLeavesNoFileAndAPrintedOneIsTitled) {
  Installation a4("VolmarkMain");
  const PrintRun stopped = PrintTheSampleJob(a4, [](const fs::path&) {}, false,
                                             "answer box \"nagyobb a papírnál\" no\n");
  ASSERT_EQ(stopped.run.exitCode, 0) << stopped.run.log;
  EXPECT_NE(stopped.run.log.find("nagyobb a papírnál"), std::string::npos) << stopped.run.log;
  EXPECT_TRUE(stopped.pdfs.empty()) << stopped.pdfs.front();

  Installation install("VolmarkMain");
  const PrintRun first = PrintTheSampleJob(install, [](const fs::path&) {});
  ASSERT_EQ(first.run.exitCode, 0) << first.run.log;
  ASSERT_EQ(first.pdfs.size(), 1u) << first.run.log;
  // The file is named after the project; its title reads as the program's and the
  // project's names are written, without the dashes of the spooler's name.
  EXPECT_EQ(fs::path(first.pdfs[0]).filename(), "Mintaprojekt.pdf");
  const std::string info = SampleJobCommandOutput("pdfinfo '" + first.pdfs[0] + "' 2>&1");
  EXPECT_NE(info.find("Title:           TarvoCAD VOLMARK V10.1 – Mintaprojekt\n"), std::string::npos) << info;
}

// The job's pages written as DXF files under the names the naming dialog proposes, by
// default into the project's folder of the installation's DXF folder, none among the
// system's temporary files: each file begins with its plan group's Hungarian word, the
// layout page's with the field and place after it, never with a module's name glued
// into a word.
TEST(DocumentationPrint, PagesExportedAsDxfFilesAreNamedByTheirPlanGroupsWords) {
  Installation install("VolmarkMain");
  const PrintRun exported = PrintTheSampleJob(install, [](const fs::path&) {}, true, "", true);
  ASSERT_EQ(exported.run.exitCode, 0) << exported.run.log;
  EXPECT_TRUE(exported.pdfs.empty());
  for (const auto& entry : fs::recursive_directory_iterator(install.root() / "TarvoWin32/Tmp"))
    EXPECT_NE(entry.path().extension().string(), ".Dxf") << entry.path().string();
  const fs::path folder = install.root() / "TarvoWin32/Dxf/Mintaprojekt";
  ASSERT_TRUE(fs::is_directory(folder)) << exported.run.log;
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".Dxf") names.push_back(entry.path().filename().string());
  ASSERT_FALSE(names.empty()) << exported.run.log;
  std::string all;
  for (const std::string& name : names) all += name + "\n";
  const std::regex layout("Szekrényelrendezés=[^+]+\\+.+-[0-9]+\\.Dxf");
  EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) { return std::regex_match(n, layout); }))
      << all;
  EXPECT_EQ(all.find("Duvezido"), std::string::npos) << all;
  // The single-line page's file carries the single-line group's word.
  const std::regex singleLine("Egyvonalas-[0-9]+\\.Dxf");
  EXPECT_TRUE(
      std::any_of(names.begin(), names.end(), [&](const std::string& n) { return std::regex_match(n, singleLine); }))
      << all;
  EXPECT_EQ(all.find("Monoline"), std::string::npos) << all;
}

// The module's main panel opened and closed without a project: nothing of the drawing
// was changed by the designer, so the close of the program asks nothing about it.
TEST(DocumentationPrint, TheModuleUsedWithoutAProjectLeavesNoChangeForTheCloseToAskAbout) {
  Installation install("VolmarkMain");
  const fs::path script = install.work() / "module.tvs";
  std::ofstream(script) << "answer dialog UserProtect set 102 \"Kov\xC3\xA1" "cs P\xC3\xA9ter\" set 103 \"T-2024\" click 1\n"
                           "answer dialog VolmarkBox click 1\n"
                           "wait idle\n"
                           "command 32102\n"
                           "wait idle\n";
  const ProgramOutcome run = install.Run(script.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_NE(run.log.find("[dialog] ApplDialogBox"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("megv\xC3\xA1ltozott"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
}

}  // namespace

// Printing and exporting read the pages and never write them: after the designer has
// had the field's single-line page and a circuit page open in their modules, a print
// job and a DXF job over every page of the field leave every page file of the project
// byte for byte as it was, also once the circuit page has been opened again and left
// (before, the drawing of the job's last page was stored under the designer's page).
TEST(DocumentationPrint, APrintOrDxfJobLeavesEveryPageFileAsItWas) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  const std::string script = SampleProjectScript(install, DOCUMENTATION_PRINT_AFTER_PAGES_SCRIPT);
  A3PdfPrinterSet(system);
  const fs::path project = system / "Projects/Mintaprojekt.All";
  const std::map<std::string, std::string> before = PageFiles(project);
  ASSERT_FALSE(before.empty());
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const std::map<std::string, std::string> after = PageFiles(project);
  for (const auto& [name, bytes] : before) {
    const auto found = after.find(name);
    ASSERT_NE(found, after.end()) << name;
    EXPECT_TRUE(found->second == bytes) << name << " was rewritten";
  }
  for (const auto& [name, bytes] : after) EXPECT_TRUE(before.count(name)) << name << " was added";
}

// A print job and a DXF job read pages of every plan kind, each in the form its own kind
// keeps it (only layouts and general plans carry their drawing settings): no page reads
// as one saved in the other form, so neither job beeps when nothing went wrong.
TEST(DocumentationPrint, APrintOrDxfJobOfTheSampleBeepsAtNoPage) {
  for (const bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "DXF" : "print");
    Installation install("VolmarkMain");
    const PrintRun job = PrintTheSampleJob(install, [](const fs::path&) {}, true, "", dxf);
    ASSERT_EQ(job.run.exitCode, 0) << job.run.log;
    ASSERT_NE(job.run.log.find(dxf ? "DXFFilesBox" : "NyomtatasBox"), std::string::npos) << job.run.log;
    EXPECT_EQ(LogCount(job.run.log, "[beep]"), 0u) << job.run.log;
  }
}
