// The refresh of the copied areas on the sample's field =J01 through TarvoWin: the
// field's single-line page, with a bus bar drawn and stored in the single-line module, and
// the field's cover page are held by the refresh dialog that the cover page module's menu
// entry opens; with no area copied yet it lists no area, keeps its OK off, and Cancel
// leaves the cover page as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cover_page_j01_steps.h"
#include "cp1250.h"
#include "drawing_records.h"
#include "golden_png.h"  // FileBytes
#include "installation.h"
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
                      "answer menu 23651\n"
                      "answer dialog SzimbolPozicioBox click 1\n"
                      "answer dialog IEC_61850_Blokk_Box rows 1651 1 rpoint 32100 10 10 point 32100 10 10 "
                      "point 32100 400 300 until 1 click 1\n"
                      "command 14625\nwait idle\n"
                      "mouse click left 300 300\nwait idle\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(Count(run.log, "[dialog] IEC_61850_Blokk_Box "), 1u) << run.log;
  EXPECT_EQ(Count(run.log, "VolmarkBox"), 1u) << "no failure box" << run.log;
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
  const fs::path script = install.work() / "cover_page_area_reopened.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc) << SampleProjectOpenSteps() << again;
  const ProgramOutcome reopened = install.Run(script.string());
  ASSERT_EQ(reopened.exitCode, 0) << reopened.log;
  EXPECT_EQ(Count(reopened.log, "[dialog] IEC_61850_Blokk_Refresh_Box "), 1u) << reopened.log;
  // Marked and refreshed, drawn as it goes: the block is there again with its layers.
  EXPECT_EQ(Count(reopened.log, "[dialog] IEC_61850_Blokk_Refresh_process_Box"), 1u) << reopened.log;
  EXPECT_EQ(Count(reopened.log, "[message box]"), 0u) << reopened.log;
  EXPECT_NE(FileBytes(install.root() / cover).find("BlCp1"), std::string::npos) << "the block's group";
  EXPECT_FALSE(TitleBlocksWithLayer(install.root(), "AramElso_1.Emb", areas).empty()) << reopened.log;
}

// The polygon tool's outline as a designer clicks it in the copy dialog's preview: the
// tool chosen in the preview's menu, the points clicked, OK, the block placed at a click
// on the cover page; true when the block's group is on the cover page afterwards.
struct PolygonRun {
  ProgramOutcome run;
  bool placed = false;
};

PolygonRun PolygonAreaCopied(const char* name, const std::string& clicks) {
  Installation install("VolmarkMain");
  PolygonRun result;
  result.run = J01CoverPageRun(install, name,
                               "answer menu 23652\n"
                               "answer dialog SzimbolPozicioBox click 1\n"
                               "answer dialog IEC_61850_Blokk_Box rows 1651 1 rpoint 32100 20 20 " +
                                   clicks + " until 1 click 1\n"
                                   "command 14625\nwait idle\n"
                                   "mouse click left 300 300\nwait idle\n");
  const std::string cover = "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/AramElso_1.Grf";
  result.placed = FileBytes(install.root() / cover).find("BlCp1") != std::string::npos;
  return result;
}

// The polygon tool reached from the preview's menu: its corners clicked in the preview
// close an outline, and OK places the block on the cover page.
TEST(CoverPageAreaRefresh, APolygonMarkedInThePreviewIsPlacedOnTheCoverPage) {
  const PolygonRun r = PolygonAreaCopied(
      "cover_page_area_polygon.script",
      "point 32100 20 20 point 32100 300 20 point 32100 300 250 point 32100 20 250 point 32100 20 20");
  ASSERT_EQ(r.run.exitCode, 0) << r.run.log;
  EXPECT_EQ(Count(r.run.log, "[dialog] IEC_61850_Blokk_Box "), 1u) << r.run.log;
  EXPECT_TRUE(r.placed) << r.run.log;
}

}  // namespace
