// The DXF add-ons as a designer meets them, end to end through TarvoWin and scripts on
// a copy of the installation: a file picked with the import's file picker is read and
// its folder kept so that the next import finds it again, a kept folder that is gone
// gives way; a block inserted turned and nested into the open sample leaves it
// openable, with the block's lines where the file put them; the export writes the file
// remembered in the settings, asks before it replaces one, and remembers the file picked
// with its file-open dialog for the next export; an outside writer's R2010 file comes
// back through both menu entries with its small arc and its colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drawing_records.h"
#include "golden_png.h"
#include "installation.h"
#include "run_program.h"
#include "sample_job_pdf.h"

namespace {

namespace fs = std::filesystem;

// A value of the DXF settings file of the installation.
std::string SharedSetting(const Installation& install, const std::string& section, const std::string& key) {
  std::ifstream in(install.root() / "TarvoWin32/DxfExport-Import.ini", std::ios::binary);
  bool inSection = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inSection = line == "[" + section + "]";
      continue;
    }
    if (inSection && line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return "";
}

// The DXF settings file holding only this value.
void SetSharedSetting(const Installation& install, const std::string& section, const std::string& key,
                      const std::string& value) {
  std::ofstream(install.root() / "TarvoWin32/DxfExport-Import.ini", std::ios::binary | std::ios::trunc)
      << "[" << section << "]\r\n" << key << "=" << value << "\r\n";
}

ProgramOutcome RunScript(const Installation& install, const std::string& name, const std::string& text) {
  const fs::path script = install.work() / name;
  std::ofstream(script) << text;
  return install.Run(script.string());
}

const char kLine[] = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nFal\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n";

TEST(DxfEndToEnd, AFilePickedWithTheImportsPickerIsReadAndItsFolderKeptForTheNextImport) {
  Installation install;
  fs::create_directories(install.root() / "TarvoWin32/Import");
  std::ofstream(install.root() / "TarvoWin32/Import/vonal.dxf", std::ios::binary) << kLine;
  // Picked with the picker, whose answer is the whole path as Windows gives it.
  ProgramOutcome run = RunScript(install, "pick.tvs",
                                 "answer box * no\n"
                                 "answer dialog ApplDialogBox click 10201 click 1\n"
                                 "answer file open \"C:\\TarvoWin32\\Import\\vonal.dxf\"\n"
                                 "command 29100\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path log = install.root() / "TarvoWin32/DxfImport.log";
  ASSERT_TRUE(fs::exists(log)) << "the file was not read";
  EXPECT_NE(FileBytes(log).find("Import\\vonal.dxf"), std::string::npos) << FileBytes(log);
  EXPECT_EQ(SharedSetting(install, "DxfImport", "DxfPath"), "\\TarvoWin32\\Import\\");
  // The next import finds the file by its name in the kept folder, also when an
  // earlier release kept the folder with its drive letter.
  fs::remove(log);
  SetSharedSetting(install, "DxfImport", "DxfPath", "C:\\TarvoWin32\\Import\\");
  run = RunScript(install, "again.tvs",
                  "answer box * no\n"
                  "answer dialog ApplDialogBox set 10200 vonal.dxf click 1\n"
                  "command 29100\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(fs::exists(log)) << "the file was not read from the kept folder";
  // A kept folder that is gone gives way to the installation's folder.
  SetSharedSetting(install, "DxfImport", "DxfPath", "\\TarvoWin32\\Nincs\\");
  run = RunScript(install, "gone.tvs", "answer box * no\ncommand 29100\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(SharedSetting(install, "DxfImport", "DxfPath"), "\\TarvoWin32\\");
}

// Block "Sor" is a line, "Keret" a line and "Sor" inside it; both inserted turned by 90
// degrees.
const char kTurnedInserts[] =
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\n0\n2\nSor\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n0\nENDBLK\n"
    "0\nBLOCK\n8\n0\n2\nKeret\n70\n0\n10\n0\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n5\n"
    "0\nINSERT\n8\n0\n2\nSor\n10\n5\n20\n5\n0\nENDBLK\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nSor\n10\n100\n20\n200\n50\n90\n"
    "0\nINSERT\n8\n0\n2\nKeret\n10\n300\n20\n0\n50\n90\n0\nENDSEC\n0\nEOF\n";

// The two-point lines of a saved drawing, each as "x1 y1 x2 y2" with the smaller end first.
std::vector<std::string> SavedSegments(const fs::path& file) {
  std::vector<std::string> out;
  for (const SavedRecord& r : SavedRecords(file)) {
    if (!r.live || r.type != REC_POLYLINE) continue;
    const auto p = r.Points();
    if (p.size() != 2) continue;
    auto rounded = [](double v) { return std::round(v * 1000) / 1000 + 0.0; };
    std::pair<double, double> a{rounded(p[0].first), rounded(p[0].second)};
    std::pair<double, double> b{rounded(p[1].first), rounded(p[1].second)};
    if (b < a) std::swap(a, b);
    char text[128];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", a.first, a.second, b.first, b.second);
    out.emplace_back(text);
  }
  return out;
}

TEST(DxfEndToEnd, TurnedAndNestedInsertsImportedIntoTheOpenSampleLeaveItOpenable) {
  Installation install;
  fs::create_directories(install.root() / "TarvoWin32/Import");
  std::ofstream(install.root() / "TarvoWin32/Import/blokkok.dxf", std::ios::binary) << kTurnedInserts;
  SetSharedSetting(install, "DxfImport", "DxfPath", "\\TarvoWin32\\Import\\");
  const size_t sampleRecords = SavedRecords(install.root() / "TarvoWin32/Drawings/Minta.Raj").size();
  // Into the current drawing (10203), saved under its own name, opened again and saved
  // under another name to see what the open took.
  const ProgramOutcome run = RunScript(install, "inserts.tvs",
                                       "answer box * no\n"
                                       "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                                       "command 1002\n"
                                       "answer dialog ApplDialogBox set 10200 blokkok.dxf click 10203 click 1\n"
                                       "command 29100\n"
                                       "save file \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                                       "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                                       "command 1002\n"
                                       "save file \"C:\\TarvoWin32\\Drawings\\Ujra.Raj\"\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem TarvoCAD rajz"), std::string::npos) << run.log;
  const fs::path reopened = install.root() / "TarvoWin32/Drawings/Ujra.Raj";
  ASSERT_TRUE(fs::exists(reopened)) << run.log;
  EXPECT_GT(SavedRecords(reopened).size(), sampleRecords);
  const std::vector<std::string> segments = SavedSegments(reopened);
  for (const char* want : {"100.000 200.000 100.000 210.000", "295.000 0.000 300.000 0.000",
                           "295.000 5.000 295.000 15.000"})
    EXPECT_NE(std::find(segments.begin(), segments.end(), want), segments.end()) << want;
}

TEST(DxfEndToEnd, TheExportWritesTheRememberedFileAsksBeforeReplacingAndKeepsTheOneChosen) {
  Installation install;
  const std::string open = "answer box * no\n"
                           "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "command 1002\n";
  // With nothing remembered the file is the default one, whatever the drawing's name.
  ProgramOutcome run = RunScript(install, "export.tvs", open +
                                                           "answer dialog DxfNevBeall click 1\n"
                                                           "command 29101\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path dxf = install.root() / "TarvoWin32/TarvoWin.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << run.log;
  EXPECT_FALSE(fs::exists(install.root() / "TarvoWin32/Drawings/Minta.Dxf"));
  // An earlier export is replaced only when the user says so.
  std::ofstream(dxf, std::ios::binary | std::ios::trunc) << "earlier";
  run = RunScript(install, "keep.tvs", open +
                                           "answer box \"TarvoWin.Dxf\" no\n"
                                           "answer dialog DxfNevBeall click 1\n"
                                           "command 29101\n"
                                           "expect box \"TarvoWin.Dxf\"\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(FileBytes(dxf), "earlier");
  run = RunScript(install, "replace.tvs", open +
                                              "answer box \"TarvoWin.Dxf\" yes\n"
                                              "answer dialog DxfNevBeall click 1\n"
                                              "command 29101\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(FileBytes(dxf).find("EOF"), std::string::npos);
  // "Tallózás..." is a file-open dialog that takes a name not there yet; the file chosen
  // is the one the next export proposes.
  run = RunScript(install, "browse.tvs", open +
                                             "answer file open \"C:\\TarvoWin32\\Drawings\\Masik.dxf\"\n"
                                             "answer dialog DxfNevBeall click 2004 click 1\n"
                                             "command 29101\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path chosen = install.root() / "TarvoWin32/Drawings/Masik.dxf";
  ASSERT_TRUE(fs::exists(chosen)) << run.log;
  EXPECT_EQ(SharedSetting(install, "DxfExport", "DxfFile"), "Masik.dxf");
  fs::remove(chosen);
  run = RunScript(install, "again.tvs", open +
                                            "answer dialog DxfNevBeall click 1\n"
                                            "command 29101\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(fs::exists(chosen)) << run.log;
}

// An outside writer's R2010 file (UTF-8, millimetres, made by the import tests' ezdxf
// generator) read through the import's menu entry into a new drawing and written again
// through the export's: the outside reader finds the arc of radius 1 mm where the file
// had it, the red layers red (the one by its index, the one by its true colour) and both
// cyan fills cyan.
TEST(DxfEndToEnd, AnR2010FilesSmallArcAndColoursComeBackThroughTheMenus) {
  Installation install;
  const fs::path fixtures = install.work() / "dxf_fixtures";
  ASSERT_EQ(std::system(("/usr/bin/python3 '" DXF_FIXTURE_GENERATOR "' '" + fixtures.string() + "'").c_str()), 0);
  fs::create_directories(install.root() / "TarvoWin32/Import");
  fs::copy_file(fixtures / "colours_r2010.dxf", install.root() / "TarvoWin32/Import/colours_r2010.dxf");
  SetSharedSetting(install, "DxfImport", "DxfPath", "\\TarvoWin32\\Import\\");
  const ProgramOutcome run = RunScript(install, "colours.tvs",
                                       "answer box * no\n"
                                       "answer dialog ApplDialogBox set 10200 colours_r2010.dxf click 1\n"
                                       "command 29100\n"
                                       "answer file open \"C:\\TarvoWin32\\Import\\ki.dxf\"\n"
                                       "answer dialog DxfNevBeall click 2004 click 1\n"
                                       "command 29101\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path exported = install.root() / "TarvoWin32/Import/ki.dxf";
  ASSERT_TRUE(fs::exists(exported)) << run.log;
  const std::string read = SampleJobCommandOutput("/usr/bin/python3 '" READ_DXF "' '" + exported.string() + "' 2>&1");
  std::vector<std::string> lines;
  std::istringstream in(read);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (const char* want : {"layer Piros 1", "layer Vörös 1", "line Piros 1", "line Vörös 1",
                           "arc Piros 1 50.000 50.000 1.000"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), want), 1) << want << "\n" << read;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "solid Kitöltés 4"), 2) << read;
}

}  // namespace
