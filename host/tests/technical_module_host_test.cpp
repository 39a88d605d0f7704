// The general technical module end to end through TarvoWin on the sample project: started
// from the shell's module menu (Általános műszaki modul, command 32111) on field =J01, its
// own start chosen again changing nothing, its plan list gives the field's first
// technical plan its data, a line is drawn on the plan's first page, which is stored and
// printed through the page print library on the user's PDF printer, a line is drawn on
// a new second page, which is stored and exported as DXF through the library's export
// dialog, and the module ended from its menu. A plan's page is copied into a new plan
// through the plan list's copy dialogs and printed from there. The pages are read back from the field's
// files, the plan from its plan database, the print with poppler, the DXF file with ezdxf.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "drawing_records.h"
#include "golden_png.h"  // FileBytes
#include "installation.h"
#include "pdf_printer_setup.h"
#include "sample_job_pdf.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

// The module's own start chosen again while it runs is swallowed: the plan list after it
// is still the module's.
constexpr char kSteps[] =
    "command 32111\n"
    "wait idle\n"
    "command 32111\n"
    "wait idle\n"
    "save png main build/out/technical_started.png\n"
    "answer dialog PecsetDialogBox set 12001 \"M-200\" set 12004 \"Világítási terv\" click 1\n"
    "answer dialog VuderavDialogBox click 1516 click 1\n"
    "command 13012\n"
    "wait idle\n"
    "expect log \"VuderavDialogBox\"\n"
    "command 303\n"
    "mouse click left 55.5 208.8 drawing\n"
    "mouse click left 157.8 208.8 drawing\n"
    "key end\n"
    "wait idle\n"
    "command 1003\n"
    "wait idle\n"
    "answer dialog PrintDialogBox click 1\n"
    "command 1010\n"
    "wait idle\n"
    "expect log \"PrintDialogBox\"\n"
    "command 1001\n"
    "wait idle\n"
    "command 303\n"
    "mouse click left 60.0 150.0 drawing\n"
    "mouse click left 160.0 110.0 drawing\n"
    "key end\n"
    "wait idle\n"
    "command 1003\n"
    "wait idle\n"
    "answer dialog DxfNevBeall click 1\n"
    "command 13801\n"
    "wait idle\n"
    "expect log \"DxfNevBeall\"\n"
    "command 101\n"
    "wait idle\n";

// The live two-point polylines of a saved page, as their end points.
std::vector<std::vector<std::pair<double, double>>> Segments(const fs::path& page) {
  std::vector<std::vector<std::pair<double, double>>> segments;
  for (const SavedRecord& r : SavedRecords(page))
    if (r.live && r.type == REC_POLYLINE && r.Points().size() == 2) segments.push_back(r.Points());
  return segments;
}

bool Near(std::pair<double, double> p, double x, double y) {
  return std::fabs(p.first - x) < 0.5 && std::fabs(p.second - y) < 0.5;
}

bool HasSegment(const fs::path& page, double x1, double y1, double x2, double y2) {
  for (const auto& s : Segments(page))
    if (Near(s[0], x1, y1) && Near(s[1], x2, y2)) return true;
  return false;
}

TEST(TechnicalModule, APlanPageIsDrawnStoredAndExportedAsDxfFromTheModulesMenu) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "technical_module.script", kSteps));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("PecsetDialogBox"), run.log.rfind("PecsetDialogBox")) << "the plan's data asked once";

  ExpectGoldenPng(install.work() / "build/out/technical_started.png", "technical_started.png");

  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  EXPECT_TRUE(fs::exists(field / "Vuderav.Dat")) << "the module made the field's plan database";
  ASSERT_TRUE(fs::exists(field / "Vuderav_1_1.Grf")) << run.log;
  ASSERT_TRUE(fs::exists(field / "Vuderav_1_2.Grf")) << run.log;
  EXPECT_FALSE(fs::exists(field / "Vuderav_1_3.Grf"));
  EXPECT_TRUE(HasSegment(field / "Vuderav_1_1.Grf", 55.5, 208.8, 157.8, 208.8));
  EXPECT_FALSE(HasSegment(field / "Vuderav_1_1.Grf", 60.0, 150.0, 160.0, 110.0)) << "each page keeps its own line";
  EXPECT_TRUE(HasSegment(field / "Vuderav_1_2.Grf", 60.0, 150.0, 160.0, 110.0));
  // The plan's data went into the plan database's element of plan 1.
  const std::string plans = FileBytes(field / "Vuderav.Dat");
  EXPECT_NE(plans.find("M-200"), std::string::npos);

  // The first page printed through the page print library on the user's PDF printer.
  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string info = SampleJobCommandOutput("pdfinfo '" + pdfs[0].string() + "' 2>&1");
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
  const std::string printed = SampleJobCommandOutput("pdftotext '" + pdfs[0].string() + "' - 2>&1");
  EXPECT_NE(printed.find("M-200"), std::string::npos) << printed;

  // The page shown when the export ran: ezdxf reads it without errors, with the page's
  // line among its polylines and the title block's texts.
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  const std::string audit = SampleJobCommandOutput("/usr/bin/python3 '" CHECK_DXF "' '" + dxf.string() + "' 2>&1");
  EXPECT_NE(audit.find("errors 0"), std::string::npos) << audit;
  EXPECT_NE(audit.find("entity TEXT"), std::string::npos) << audit;
  // The two-point lines of the export, one "x1 y1 x2 y2" a line.
  const std::string lines = SampleJobCommandOutput(
      "/usr/bin/python3 -c \"import ezdxf,sys\n"
      "for e in ezdxf.readfile(sys.argv[1]).modelspace().query('POLYLINE LWPOLYLINE LINE'):\n"
      "  p=list(e.points()) if e.dxftype()!='LINE' else [e.dxf.start,e.dxf.end]\n"
      "  if len(p)==2: print(p[0][0],p[0][1],p[1][0],p[1][1])\" '" + dxf.string() + "' 2>&1");
  auto exported = [&](double x1, double y1, double x2, double y2) {
    std::istringstream in(lines);
    double a, b, c, d;
    while (in >> a >> b >> c >> d)
      if (Near({a, b}, x1, y1) && Near({c, d}, x2, y2)) return true;
    return false;
  };
  EXPECT_TRUE(exported(60.0, 150.0, 160.0, 110.0)) << lines;
  EXPECT_FALSE(exported(55.5, 208.8, 157.8, 208.8)) << "only the page shown is exported";
  for (const auto& entry : fs::directory_iterator(dxf.parent_path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << "a work file left beside the export: " << entry.path();
}

// A circuit symbol chosen from the catalogue's list and placed on the plan's first page,
// which is stored: the page holds it as one element group of the symbol's records,
// carrying the symbol it was made from.
TEST(TechnicalModule, ACatalogueSymbolIsPlacedAsOneGroupAndStored) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "technical_symbol.script",
      "command 32111\n"
      "wait idle\n"
      "answer dialog SzimbolSelectBox click 32115\n"
      "answer dialog SymbolSelectList_Box select 1651 2 click 1\n"
      "answer dialog SzimbolPozicioBox click 1\n"
      "command 13013\n"
      "mouse move 120 150 drawing\n"
      "mouse click left 120 150 drawing\n"
      "wait idle\n"
      "key escape\n"
      "wait idle\n"
      "expect log \"SymbolSelectList_Box\"\n"
      "command 1003\n"
      "wait idle\n"
      "command 101\n"
      "wait idle\n"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("System: Set next record"), std::string::npos) << run.log;

  const fs::path page = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Vuderav_1_1.Grf";
  ASSERT_TRUE(fs::exists(page)) << run.log;
  size_t starts = 0, ends = 0, inside = 0;
  bool open = false;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live) continue;
    if (r.type == REC_GROUP_START) ++starts, open = true;
    else if (r.type == REC_GROUP_END) ++ends, open = false;
    else if (open) ++inside;
  }
  EXPECT_EQ(starts, 1u) << run.log;
  EXPECT_EQ(ends, 1u);
  EXPECT_GT(inside, 0u) << "the symbol's records lie inside its group";
  EXPECT_NE(FileBytes(page).find("SymbolPlace_V10.0"), std::string::npos) << "the group names the symbol it holds";
}

// The designer copies the page of the field's first plan into a new plan through the plan
// list: the copy dialog picks the sample, its field =J01 and the plan, a new plan after
// the field's plans and all marked pages at once; the page list marks every page and the
// run dialog copies them. The new plan takes the source plan's data under a drawing
// number made unique, stands second in the plan list and is chosen there, and its page,
// a copy of the source page's file, prints with its own drawing number.
TEST(TechnicalModule, APlansPageIsCopiedIntoANewPlanThroughThePlanListAndPrinted) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(install, "technical_copy.script",
      "answer dialog PecsetDialogBox set 12001 \"M-200\" set 12004 \"Világítási terv\" click 1\n"
      "answer dialog VuderavDialogBox click 1516 click 1\n"
      "command 32111\n"
      "wait idle\n"
      "command 13012\n"
      "wait idle\n"
      "command 303\n"
      "mouse click left 55.5 208.8 drawing\n"
      "mouse click left 157.8 208.8 drawing\n"
      "key end\n"
      "wait idle\n"
      "command 1003\n"
      "wait idle\n"
      "answer dialog MadePlansCopyBox click 1 wait\n"
      "answer dialog CopyPagesDlgBox click 2061 click 1\n"
      "answer dialog PlanCopyBox select 2006 0 select 2025 1 select 1651 0 click 32102 click 32104 click 1 click 2\n"
      "answer dialog VuderavDialogBox click 15010 rows 1513 2 select 1513 1 click 1\n"
      "command 13012\n"
      "wait idle\n"
      "answer dialog PrintDialogBox click 1\n"
      "command 1010\n"
      "wait idle\n"
      "command 101\n"
      "wait idle\n"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  for (const char* fault : {"Segbase ERROR", "LoadLibrary ERROR", "még nem", "ebben a változatban", "nem érhető el"})
    EXPECT_EQ(run.log.find(fault), std::string::npos) << fault << "\n" << run.log;
  for (const char* dialog : {"[dialog] PlanCopyBox", "[dialog] CopyPagesDlgBox", "[dialog] MadePlansCopyBox"})
    EXPECT_EQ(LogCount(run.log, dialog), 1u) << dialog << "\n" << run.log;

  const fs::path field = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1";
  ASSERT_TRUE(fs::exists(field / "Vuderav_1_1.Grf")) << run.log;
  ASSERT_TRUE(fs::exists(field / "Vuderav_2_1.Grf")) << run.log;
  EXPECT_FALSE(fs::exists(field / "Vuderav_2_2.Grf"));
  EXPECT_EQ(FileBytes(field / "Vuderav_2_1.Grf"), FileBytes(field / "Vuderav_1_1.Grf"));
  EXPECT_TRUE(HasSegment(field / "Vuderav_2_1.Grf", 55.5, 208.8, 157.8, 208.8));
  // The plan database holds the new plan's data under its own drawing number.
  EXPECT_NE(FileBytes(field / "Vuderav.Dat").find("M-200*"), std::string::npos);

  const std::vector<fs::path> pdfs = PrintedPdfs(install);
  ASSERT_EQ(pdfs.size(), 1u) << run.log;
  const std::string printed = SampleJobCommandOutput("pdftotext '" + pdfs[0].string() + "' - 2>&1");
  EXPECT_NE(printed.find("M-200*"), std::string::npos) << printed;
}

}  // namespace
