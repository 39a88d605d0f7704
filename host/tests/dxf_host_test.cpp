// The DXF add-ons as a designer meets them, end to end through TarvoWin and scripts on
// a copy of the installation: a file picked with the import's file picker is read and
// its folder kept so that the next import finds it again, a kept folder that is gone
// gives way; the export proposes the drawing's own name in its folder, asks before it
// replaces a file and picks its file with a save dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "golden_png.h"
#include "installation.h"
#include "run_program.h"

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

TEST(DxfEndToEnd, TheExportProposesTheDrawingsNameAsksBeforeReplacingAndSavesWhereChosen) {
  Installation install;
  const std::string open = "answer box * no\n"
                           "answer file open \"C:\\TarvoWin32\\Drawings\\Minta.Raj\"\n"
                           "command 1002\n";
  ProgramOutcome run = RunScript(install, "export.tvs", open +
                                                           "answer dialog DxfNevBeall click 1\n"
                                                           "command 29101\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const fs::path dxf = install.root() / "TarvoWin32/Drawings/Minta.Dxf";
  ASSERT_TRUE(fs::exists(dxf)) << "the drawing's name in its folder was not proposed";
  EXPECT_FALSE(fs::exists(install.root() / "TarvoWin32/TarvoWin.Dxf"));
  // An earlier export is replaced only when the user says so.
  std::ofstream(dxf, std::ios::binary | std::ios::trunc) << "earlier";
  run = RunScript(install, "keep.tvs", open +
                                           "answer box \"Minta.Dxf\" no\n"
                                           "answer dialog DxfNevBeall click 1\n"
                                           "command 29101\n"
                                           "expect box \"Minta.Dxf\"\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(FileBytes(dxf), "earlier");
  run = RunScript(install, "replace.tvs", open +
                                              "answer box \"Minta.Dxf\" yes\n"
                                              "answer dialog DxfNevBeall click 1\n"
                                              "command 29101\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(FileBytes(dxf).find("EOF"), std::string::npos);
  // "Tallózás..." is a save dialog: it names a file that does not exist yet.
  run = RunScript(install, "browse.tvs", open +
                                             "answer file save \"C:\\TarvoWin32\\Drawings\\Masik.dxf\"\n"
                                             "answer dialog DxfNevBeall click 2004 click 1\n"
                                             "command 29101\n");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_TRUE(fs::exists(install.root() / "TarvoWin32/Drawings/Masik.dxf")) << run.log;
}

}  // namespace
