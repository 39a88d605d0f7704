// The documentation module end to end through TarvoWin: the electrical shell starts it
// from its menu command on the sample project, the user picks pages by field, plan
// kind and mounting place and prints them as one job on the built-in PDF printer. The
// job's file is read back with poppler's tools: its pages, their sheet and their order.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  return out;
}

TEST(DocumentationPrint, PagesPickedByFieldKindAndPlacePrintAsOnePdfJobInPlanTypeOrder) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  SampleProjectChosen(system);
  fs::copy_file(PROJECT_MANAGER_MODULE, system / "Volmark/Zadodozodod.Dll");
  // The installation's title block files, drawn around every page, in the project's
  // data folder.
  for (const auto& entry : fs::directory_iterator(system / "Data"))
    if (entry.path().extension() == ".Emb")
      fs::copy_file(entry.path(), system / "Projects/Mintaprojekt.All" / entry.path().filename());
  // The printer as the user's printer set-up left it: the built-in PDF printer with A3
  // landscape paper, the sheet of the pages.
  {
    std::ofstream ini(system / "Q_win.ini", std::ios::binary | std::ios::app);
    ini << "\r\n[Printer]\r\nSet=Tarvo PDF\r\n\r\n[Tarvo PDF]\r\n"
           "DevNamesSize=40\r\nDriverOffset=8\r\nDeviceOffset=17\r\nOutputOffset=27\r\nDriver=winspool\r\n"
           "Output=C:\\Printed\r\nDriverExtra=156\r\nPaperSize=8\r\nScale=100\r\nOrientation=2\r\n"
           "DefaultSource=7\r\nPrintQuality=600\r\nCopies=1\r\nFormName=A3\r\n";
  }

  const ProgramOutcome run = install.Run(DOCUMENTATION_PRINT_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::vector<std::string> pdfs;
  if (fs::exists(install.root() / "Printed"))
    for (const auto& entry : fs::directory_iterator(install.root() / "Printed"))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path().string());
  ASSERT_EQ(pdfs.size(), 1u) << run.log;

  // Ten pages, every one on the A3 landscape sheet of the printer set-up.
  const std::string info = CommandOutput("pdfinfo -f 1 -l 20 '" + pdfs[0] + "' 2>&1");
  EXPECT_NE(info.find("Pages:           10\n"), std::string::npos) << info;
  size_t sized = 0;
  for (size_t at = info.find("Page "); at != std::string::npos; at = info.find("Page ", at + 1)) {
    const std::string line = info.substr(at, info.find('\n', at) - at);
    if (line.find(" size:") == std::string::npos) continue;
    EXPECT_NE(line.find("size:  1190.55 x 841.89 pts (A3)"), std::string::npos) << line;
    ++sized;
  }
  EXPECT_EQ(sized, 10u) << info;

  // The drawing code in each page's heading: field 1 before field 3, and in each field
  // register, circuit, layout with the fitting of its place, single-line; every page in
  // its title block with the plan data of its own plan kind.
  const std::string text = CommandOutput("pdftotext -enc UTF-8 '" + pdfs[0] + "' - 2>&1");
  const char* const order[10] = {"MP-H01-A01", "MP-H01-A02", "MP-H01-A03", "MP-H01-D01", "MP-H01-E01",
                                 "MP-E01-A01", "MP-E01-A02", "MP-E01-D01", "MP-E01-S01", "MP-E01-E01"};
  std::vector<std::string> pages;
  for (size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  ASSERT_EQ(pages.size(), 10u) << text;
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_NE(pages[i].find(order[i]), std::string::npos) << i << ": " << pages[i];
    EXPECT_NE(pages[i].find("Rajzszám"), std::string::npos) << i << ": " << pages[i];
    EXPECT_NE(pages[i].find(std::string("MP-2024-01/") + "AAADEAADSE"[i]), std::string::npos) << i << ": " << pages[i];
    for (size_t j = 0; j < 10; ++j) {
      if (j == i) continue;
      EXPECT_EQ(pages[i].find(order[j]), std::string::npos) << i << " " << order[j];
    }
  }
}

}  // namespace
