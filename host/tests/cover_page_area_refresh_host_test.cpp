// The refresh of the copied areas on the sample's field =J01 through TarvoWin: the page of
// the project's single-line plan (the common part's) and the field's cover page are held
// by the refresh dialog that the cover page module's menu
// entry opens; with no area copied yet it lists no area, keeps its OK off, and Cancel
// leaves the cover page as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cover_page_j01_steps.h"
#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"  // FileBytes
#include "installation.h"
#include "pdf_printer_setup.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& log, const std::string& what) {
  size_t n = 0;
  for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
  return n;
}

// The steps run on =J01's cover page, which is then stored and left; no library or
// database failed on the way.
ProgramOutcome J01CoverPageRun(Installation& install, const char* name, const std::string& steps) {
  install.MainIniSet("SpecSystem", "PLANWISE");
  const ProgramOutcome run = install.Run(SampleProjectStepsScript(
      install, name, J01BusBarThenCoverPageSteps() + steps + "command 1003\nwait idle\ncommand 101\nwait idle\n"));
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  return run;
}

TEST(CoverPageAreaRefresh, TheMenuEntryOpensTheRefreshDialogOverTheFieldsPages) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = J01CoverPageRun(install, "cover_page_area_refresh.script",
                                             "answer dialog IEC_61850_Blokk_Refresh_Box rows 1651 1 rows 1828 1 save 0 "
                                             "build/out/cover_page_area_refresh.png click 2\n"
                                             "command 14626\nwait idle\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Blokk_Refresh_Box "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Blokk_Refresh_process_Box"), 0u) << "nothing to refresh" << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "only the sample's opening box" << run.log;
  EXPECT_TRUE(fs::exists(install.work() / "build/out/cover_page_area_refresh.png")) << run.log;
}

// The title block files of a kind under the installation ("AramElso_1.Emb") whose layer
// table holds the layer.
std::vector<fs::path> TitleBlocksWithLayer(const fs::path& root, const std::string& file, const std::string& layer) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().filename() != file) continue;
    for (const SavedLayer& l : SavedLayers(entry.path()))
      if (l.name == layer) found.push_back(entry.path());
  }
  return found;
}

// The copy command as a designer runs it: the area tool chosen in the preview's menu (the
// right click opens it), the preview's clicks, OK once an area is marked, and the block
// placed at a click on the cover page, the position dialog confirmed.
std::string AreaCopySteps(int tool, const std::string& previewClicks, const std::string& placement = "300 300") {
  return "answer menu " + std::to_string(tool) + "\n" +
         "answer dialog SzimbolPozicioBox click 1\n"
         "answer dialog IEC_61850_Blokk_Box rows 1651 1 " + previewClicks + " until 1 click 1\n"
         "command 14625\nwait idle\n"
         "mouse click left " + placement + "\nwait idle\n";
}

void AreaCopyRunChecked(const ProgramOutcome& run) {
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Blokk_Box "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "no failure box" << run.log;
}

// An area of =J01's single-line page copied onto its cover page through the module's
// menu, as a designer does it: the rectangle tool chosen in the preview's menu, two
// corners clicked in the preview, OK, the block placed on the cover page. The copy's
// layers are in the title blocks of both pages when the project is closed, and opened
// again the refresh dialog lists the area.
TEST(CoverPageAreaRefresh, ACopiedAreaKeepsItsLayersOverTheProjectsClose) {
  Installation install("VolmarkMain");
  const std::string cover = "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf";
  const std::string areas = cp1250::FromUtf8("Másolt területek...");
  const std::string graphics = cp1250::FromUtf8("Másolt egyvonalas részletek...");
  ASSERT_TRUE(TitleBlocksWithLayer(install.root(), "AramElso_1.Emb", areas).empty()) << "none before";
  const ProgramOutcome run =
      J01CoverPageRun(install, "cover_page_area_copy_kept.script",
                      AreaCopySteps(23651, "rpoint 32100 10 10 point 32100 10 10 point 32100 400 300"));
  AreaCopyRunChecked(run);
  EXPECT_FALSE(TitleBlocksWithLayer(install.root(), "AramElso_1.Emb", areas).empty()) << run.log;
  EXPECT_FALSE(TitleBlocksWithLayer(install.root(), "AramElso_1.Emb", graphics).empty()) << run.log;
  EXPECT_FALSE(TitleBlocksWithLayer(install.root(), "Monoline_1.Emb", areas).empty()) << "the marker's layer";
  EXPECT_NE(FileBytes(install.root() / cover).find("BlCp1"), std::string::npos) << "the block's group";

  const std::string again =
      "answer box \"Menti\" no\n"
      "command 8802\nwait idle\n"
      "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 0 click 7\nwait idle\n"
      "answer dialog IEC_61850_Blokk_Refresh_process_Box wait\n"
      "answer dialog IEC_61850_Blokk_Refresh_Box rows 1823 1 click 2061 click 1\n"
      "command 14626\nwait idle\ncommand 1003\nwait idle\ncommand 101\nwait idle\n";
  // The project as the first run left it, opened again.
  const ProgramOutcome reopened = SampleProjectStepsRun(install, "cover_page_area_reopened.script", again);
  ASSERT_EQ(reopened.exitCode, 0) << reopened.log;
  EXPECT_EQ(Count(reopened.log, "[dialog] IEC_61850_Blokk_Refresh_Box "), 1u) << reopened.log;
  // Marked and refreshed, drawn as it goes: the block is there again with its layers.
  EXPECT_EQ(Count(reopened.log, "[dialog] IEC_61850_Blokk_Refresh_process_Box"), 1u) << reopened.log;
  EXPECT_EQ(Count(reopened.log, "[message box]"), 0u) << reopened.log;
  EXPECT_NE(FileBytes(install.root() / cover).find("BlCp1"), std::string::npos) << "the block's group";
  EXPECT_FALSE(TitleBlocksWithLayer(install.root(), "AramElso_1.Emb", areas).empty()) << reopened.log;
}

// The texts of area `area`'s block on a stored page: its elements carry the area's
// identifier in the top bits of their graphic type.
std::vector<std::string> BlockTexts(const fs::path& page, int32_t area, size_t* elements) {
  std::vector<std::string> texts;
  *elements = 0;
  for (const SavedRecord& r : SavedRecords(page)) {
    if (!r.live || (r.graphicType >> 20) != area) continue;
    ++*elements;
    if (r.type != REC_TEXT || r.payload.size() < sizeof(TextPayloadHead)) continue;
    const size_t count = std::min<size_t>(r.payload[0], r.payload.size() - sizeof(TextPayloadHead));
    texts.push_back(cp1250::ToUtf8(std::string(r.payload.begin() + sizeof(TextPayloadHead),
                                               r.payload.begin() + sizeof(TextPayloadHead) + count)));
  }
  return texts;
}

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// An outline of six corners around the devices of =J01's single-line page, clicked in the
// copy dialog's preview with the polygon tool of its menu and closed on its first corner;
// OK, and the block placed at a click on the cover page. In the preview, which shows the
// whole page, the corners stand for the drawing points (10, 120), (60, 225), (200, 225),
// (220, 120), (200, 45) and (60, 45): the switchgear's texts lie inside, the page's title
// (at y 246) and the measuring text right of the devices (at x 235) outside.
TEST(CoverPageAreaRefresh, APolygonMarkedInThePreviewCopiesTheDevicesItEncloses) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = J01CoverPageRun(
      install, "cover_page_area_polygon.script",
      AreaCopySteps(23652, "rpoint 32100 20 20 point 32100 28 206 point 32100 90 76 point 32100 263 76 "
                           "point 32100 288 206 point 32100 263 299 point 32100 90 299 point 32100 28 206"));
  AreaCopyRunChecked(run);
  const fs::path cover = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf";
  size_t elements = 0;
  const std::vector<std::string> texts = BlockTexts(cover, 1, &elements);
  for (const char* device : {"-Q1 630 A 16 kA", "-Q2 630 A", "-F1 védelem", "-Q8 földelő"})
    EXPECT_TRUE(Holds(texts, device)) << device << " not in the block of " << elements << " elements";
  EXPECT_GT(elements, 20u) << "the devices' lines and symbols with their texts";
  EXPECT_FALSE(Holds(texts, "=J01")) << "the page's title lies outside the outline";
  EXPECT_FALSE(Holds(texts, "Mérés és védelem: =J01 1.3")) << "right of the outline";
}


// The text of the cover page printed last, as pdftotext reads it.
std::string LastPrintedText(const Installation& install) {
  std::vector<fs::path> pdfs = PrintedPdfs(install);
  if (pdfs.empty()) return "";
  std::sort(pdfs.begin(), pdfs.end(),
            [](const fs::path& a, const fs::path& b) { return fs::last_write_time(a) < fs::last_write_time(b); });
  return SampleJobCommandOutput("pdftotext -layout -enc UTF-8 '" + pdfs.back().string() + "' - 2>&1");
}

// The cover page of =J01 opened, its copied areas refreshed (all of them marked) and the
// page printed, stored and left.
std::string RefreshAndPrintSteps() {
  return std::string("answer box \"Menti\" no\n") +
         "command 8802\nwait idle\n"
         "window \"A létesítmény valamennyi tervlapja\" select 8001 2 select 1651 0 click 7\nwait idle\n"
         "answer dialog IEC_61850_Blokk_Refresh_process_Box wait\n"
         "answer dialog IEC_61850_Blokk_Refresh_Box rows 1823 1 click 2061 click 1\n"
         "command 14626\nwait idle\n"
         "command 1010\nwait idle\n"
         "command 1003\nwait idle\ncommand 101\nwait idle\n";
}

// The designer renames the common part's first bus wire "S7": the sample opened in the
// project manager with `field` current, the common part's first single-line page opened
// from the project tree, the bus wire list's modify dialog, the page stored and the
// module closed.
void CommonPartBusWireRenamed(Installation& install, int field) {
  const fs::path renaming = install.work() / "cover_page_area_rename.script";
  std::ofstream(renaming, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps(field)
      << "answer box \"Menti\" no\n"
         "command 8802\nwait idle\n"
         "window \"A létesítmény valamennyi tervlapja\" select 8001 1 select 1651 0 click 7\nwait idle\n"
         "answer dialog KorvezetekNevBox set 10033 \"S7\" click 1\n"
         "answer dialog KorvezetekListaBox select 10034 0 click 1616 click 1\n"
         "command 10034\nwait idle\n"
         "command 1003\nwait idle\ncommand 101\nwait idle\n";
  const ProgramOutcome rename = install.Run(renaming.string());
  ASSERT_EQ(rename.exitCode, 0) << rename.log;
  EXPECT_EQ(Count(rename.log, "[dialog] KorvezetekNevBox "), 1u) << rename.log;
}

// The sample's bus bar on the common part's single-line page copied onto =J01's cover page
// in the free space left of its title block: a new block carries no bus-wire name, the
// refresh gives it the name of the bus wire of the copied bar ("A-B-C 20kV"), and the
// printed cover page shows it inside the sheet. Renamed on its single-line page, the bus
// wire's new name is printed after the next refresh.
TEST(CoverPageAreaRefresh, ABusWireRenamedOnTheSingleLinePageIsPrintedAfterTheRefresh) {
  Installation install("VolmarkMain");
  A3PdfPrinterSet(install.root() / "TarvoWin32");
  // In the preview the corners stand for the drawing points (11, 222) and (209, 198)
  // around the bus bar at y 209.
  const ProgramOutcome run = J01CoverPageRun(
      install, "cover_page_area_bus_bar.script",
      AreaCopySteps(23651, "rpoint 32100 30 80 point 32100 30 80 point 32100 275 110", "530 560"));
  AreaCopyRunChecked(run);
  const fs::path cover = install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf";
  size_t elements = 0;
  EXPECT_FALSE(Holds(BlockTexts(cover, 1, &elements), "A-B-C 20kV")) << "a new block has no names";

  const ProgramOutcome named = SampleProjectStepsRun(install, "cover_page_area_named.script", RefreshAndPrintSteps());
  ASSERT_EQ(named.exitCode, 0) << named.log;
  EXPECT_EQ(Count(named.log, "[dialog] IEC_61850_Blokk_Refresh_process_Box"), 1u) << named.log;
  EXPECT_EQ(Count(named.log, "[message box]"), 0u) << named.log;
  const std::vector<std::string> texts = BlockTexts(cover, 1, &elements);
  EXPECT_TRUE(Holds(texts, "A-B-C 20kV")) << elements << " elements";
  EXPECT_TRUE(Holds(texts, "20 kV gyűjtősín A-B-C")) << elements << " elements";
  const std::string printed = LastPrintedText(install);
  EXPECT_NE(printed.find("A-B-C 20kV"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("S7"), std::string::npos) << printed;

  // The designer renames the bus wire where the bar was copied from: the common part
  // opened in the project manager, its first single-line page opened from the project
  // tree, the bus wire list's modify dialog. The area refreshed again prints the new
  // name, not the old.
  ASSERT_NO_FATAL_FAILURE(CommonPartBusWireRenamed(install, 0));
  const ProgramOutcome renamed =
      SampleProjectStepsRun(install, "cover_page_area_renamed.script", RefreshAndPrintSteps());
  ASSERT_EQ(renamed.exitCode, 0) << renamed.log;
  EXPECT_EQ(Count(renamed.log, "[dialog] IEC_61850_Blokk_Refresh_process_Box"), 1u) << renamed.log;
  EXPECT_EQ(Count(renamed.log, "[message box]"), 0u) << renamed.log;
  const std::string again = LastPrintedText(install);
  EXPECT_NE(again.find("S7"), std::string::npos) << again;
  EXPECT_EQ(again.find("A-B-C 20kV"), std::string::npos) << again;
}

// A bus wire of the common part renamed on its single-line page opened from the project
// tree while field =J01 is current: the new name goes into the common part's field file,
// to which the page and its bus wire belong; =J01's own bus wire of the same name keeps
// its name.
TEST(CoverPageAreaRefresh, ABusWireOfTheCommonPartRenamedFromTheFieldsTreeIsStoredInTheCommonPart) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const fs::path project = install.root() / "TarvoWin32/Projects/Mintaprojekt.All";
  const std::string common = FileBytes(project / "Project/Mezo.Dat"), field = FileBytes(project / "MEZO__1/Mezo.Dat");
  ASSERT_EQ(common.find("S7"), std::string::npos);
  ASSERT_EQ(field.find("S7"), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(CommonPartBusWireRenamed(install, 1));
  EXPECT_NE(FileBytes(project / "Project/Mezo.Dat").find("S7"), std::string::npos);
  EXPECT_EQ(FileBytes(project / "MEZO__1/Mezo.Dat").find("S7"), std::string::npos) << "=J01's bus wire keeps its name";
}

}  // namespace
