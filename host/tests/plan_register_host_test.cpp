// The plan register of the sample project through TarvoWin: the plan register module is
// started from the shell's module menu on =J01, its register command runs the generation
// dialog and the run on its worker, which draws the register of =J01 with one manual
// volume break (kept in the project's settings file) onto the field's register pages;
// the first register page is printed as one A3 page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> PrintedPdfs(const Installation& install) {
  std::vector<fs::path> pdfs;
  const fs::path folder = install.root() / "Printed";
  if (fs::exists(folder))
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  return pdfs;
}

TEST(PlanRegister, TheRegisterOfTheSampleFieldIsGeneratedOnItsPagesAndPrinted) {
  Installation install("VolmarkMain");
  std::ofstream(install.root() / "TarvoWin32/Q_win.ini", std::ios::binary | std::ios::app)
      << "\r\n[Printer]\r\nSet=Tarvo PDF\r\n\r\n[Tarvo PDF]\r\n"
         "DevNamesSize=40\r\nDriverOffset=8\r\nDeviceOffset=17\r\nOutputOffset=27\r\nDriver=winspool\r\n"
         "Output=C:\\Printed\r\nDriverExtra=156\r\nPaperSize=8\r\nScale=100\r\nOrientation=2\r\n"
         "DefaultSource=7\r\nPrintQuality=600\r\nCopies=1\r\nFormName=A3\r\n";
  const std::string script = SampleProjectScript(install, PLANS_MODULE_REGISTER_SCRIPT, "", 1);
  // The manual break before =J01's single-line plans, as the volume break dialog keeps it.
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  std::ofstream(project / "UserSettings.ini", std::ios::binary | std::ios::app)
      << "\r\n[RegistryVolume]\r\nField0=1\r\nPlanType0=4\r\n";
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "");
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "nem érhető el"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  for (const char* dialog : {"RajzGeneralBox", "TervGeneralas"})
    EXPECT_EQ(LogCount(run.log, std::string("[dialog] ") + dialog), 1u) << dialog << run.log;
  ExpectGoldenPng(install.work() / "build/out/plan_register_first_page.png", "plan_register_first_page.png");

  // The register page printed: its title, both volumes, the field and the plans of =J01.
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
  const std::string text = SampleJobCommandOutput("pdftotext -layout '" + pdfs[0].string() + "' - 2>&1");
  for (const char* word : {"Dokumentáció jegyzék", "- 1./2 -", "- 2./2 -", "=J01", "Tervszám", "Egyvonalas tervek"})
    EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
  EXPECT_LT(text.find("- 2./2 -"), text.find("Egyvonalas tervek")) << "the second volume begins with the break";

  // The settings of the run went into the project's settings file, the break with them.
  const std::string settings = FileBytes(project / "UserSettings.ini");
  for (const char* key : {"[PlansLists]", "StartPage=2", "[RegistryVolume]", "Field0=1", "PlanType0=4"})
    EXPECT_NE(settings.find(key), std::string::npos) << key << settings;
}

// The attached documents of =J01 through the module's command 13761: two PDFs of the
// project attached with titles, the list sorted by title descending and by a drag, the
// first one opened, the large icons chosen; a later run removes a document. When the compact copy
// beside the database cannot be written, the designer is told which file, and the old
// list stays; removing the last document removes the database file.
std::string DocumentScript(const Installation& install, const char* name, const std::string& steps) {
  // Apart from the work folder, where the script made of it goes under the same name.
  const std::filesystem::path fixture = install.work() / "fixtures" / name;
  std::filesystem::create_directories(fixture.parent_path());
  std::ofstream(fixture, std::ios::binary | std::ios::trunc) << "command 32104\nwait idle\n" << steps
                                                              << "command 13761\nwait idle\ncommand 101\nwait idle\n";
  return fixture.string();
}

TEST(PlanRegister, DocumentsAreAttachedSortedOpenedAndRemoved) {
  Installation install("VolmarkMain");
  const std::string attach = DocumentScript(
      install, "attach_document_steps.script",
      "answer file open C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Leiras.pdf\n"
      "answer file open C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\Atadas.pdf\n"
      "answer dialog DocumentSortABCBox click 32101 click 32110 click 1\n"
      "answer dialog DocumentSortBox rows 1651 2 click 1514 drag 1651 0 1 click 1\n"
      "answer dialog CsatoltDokumentumBox click 1515 set 1656 \"Beüzemelési utasítás\" click 1853 "
      "click 1515 set 1656 \"Adatlap\" rows 1651 2 click 1514 click 1819 click 32102 rows 1651 2 click 1\n");
  const std::string script = SampleProjectScript(install, attach, "", 1);
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  for (const char* name : {"Leiras.pdf", "Atadas.pdf"}) std::ofstream(project / name) << "%PDF-1.4\n%%EOF\n";
  const fs::path database = project / "MEZO__1/Document.Dat";
  ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  for (const char* fault : {"Segbase ERROR", "nem érhető el", "could not"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << run.log;
  for (const char* dialog : {"CsatoltDokumentumBox", "DocumentSortBox", "DocumentSortABCBox"})
    EXPECT_EQ(LogCount(run.log, std::string("[dialog] ") + dialog), 1u) << dialog << run.log;
  std::string bytes = FileBytes(database);
  for (const char* text : {"Document data for TarvoCAD VOLMARK V7.10", "Leiras.pdf", "Atadas.pdf"})
    EXPECT_NE(bytes.find(text), std::string::npos) << text;
  EXPECT_NE(bytes.find(cp1250::FromUtf8("Beüzemelési utasítás")), std::string::npos);
  // The large icons chosen stay for the next list.
  const std::string user = FileBytes(install.root() / "TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(user.find("[DocumentConnect]\r\nIconSize=1"), std::string::npos) << user;

  // The first row removed (sorted by title descending, then the first dragged below the
  // second: Atadas.pdf): the other stays, its element alone in the compact file.
  const auto removeFirst = [&](const char* name) {
    return SampleProjectOpenSteps(1) + FileBytes(DocumentScript(
        install, name, "answer dialog CsatoltDokumentumBox select 1651 0 click 12003 click 1\n"));
  };
  const fs::path second = install.work() / "remove_document.script";
  std::ofstream(second, std::ios::binary | std::ios::trunc) << removeFirst("remove_steps.script");
  run = install.Run(second.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(UnexpectedBoxes(run.log), "") << run.log;
  bytes = FileBytes(database);
  EXPECT_EQ(bytes.find("Atadas.pdf"), std::string::npos);
  EXPECT_NE(bytes.find("Leiras.pdf"), std::string::npos);

  // The file gone from the disk: opening it tells so.
  fs::rename(project / "Leiras.pdf", project / "Leiras.pdf.el");
  const fs::path open = install.work() / "open_document.script";
  std::ofstream(open, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps(1)
      << FileBytes(DocumentScript(install, "open_steps.script",
                                  "answer dialog CsatoltDokumentumBox select 1651 0 click 1819 click 2\n"));
  run = install.Run(open.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The shell's box (message 2310 with the path) inside the list, after the project opened.
  const size_t list = run.log.find("[dialog] CsatoltDokumentumBox");
  ASSERT_NE(list, std::string::npos) << run.log;
  const size_t box = run.log.rfind("[dialog] VolmarkBox", list);
  EXPECT_TRUE(box != std::string::npos && box > run.log.find("[dialog] ApplDialogBox")) << run.log;
  fs::rename(project / "Leiras.pdf.el", project / "Leiras.pdf");

  // The copy beside the database cannot be made: the designer is told which file, and the
  // old list with its document stays.
  fs::create_directory(project / "MEZO__1/Document.Tmp");
  run = install.Run(second.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("Document.Dat"), std::string::npos) << run.log;
  EXPECT_NE(FileBytes(database).find("Leiras.pdf"), std::string::npos);
  fs::remove(project / "MEZO__1/Document.Tmp");

  // The last document removed: the field keeps no document database.
  run = install.Run(second.string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_FALSE(fs::exists(database));
}

}  // namespace
