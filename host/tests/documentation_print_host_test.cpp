// The documentation module end to end through TarvoWin: the electrical shell starts it
// from its menu command on the sample project, the user picks pages by field, plan
// kind and mounting place and prints them as one job on the built-in PDF printer. The
// job's file is read back with poppler's tools: its pages, their sheet and their order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../modules/Zozazevaro/tests/sample_job_pdf.h"
#include "installation.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

TEST(DocumentationPrint, PagesPickedByFieldKindAndPlacePrintAsOnePdfJobInPlanTypeOrder) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  SampleProjectChosen(system);
  fs::copy_file(PROJECT_MANAGER_MODULE, system / "Volmark/Zadodozodod.Dll", fs::copy_options::overwrite_existing);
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

  ExpectTheSampleJobPdf(pdfs[0]);
}

}  // namespace
