// The terminal strip editor reached end to end through TarvoWin on the sample project,
// opened in the project manager: the cabinet layout module started from the module menu
// on +H01's layout pages, its terminal strip placement window opened by its command, the
// manufacturer strip editor opened from the window's button and ended with OK, and the
// window closed before the module ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "run_program.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

// The log line of the first dialog opened from `name`.
std::string DialogLine(const std::string& log, const std::string& name) {
  const size_t at = log.find("[dialog] " + name);
  if (at == std::string::npos) return "";
  return log.substr(at, log.find('\n', at) - at);
}

// The strip list of the place's fourth rail in the field's connection place unit: its row
// designations, empty when the unit or the list cannot be read.
std::vector<std::string> StoredX2Rows(const Installation& install, const char* folder) {
  constexpr int kUnit = 40, kHead = 10, kRow = 190;
  std::vector<std::string> rows;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const std::string path = std::string("C:\\TarvoWin32\\") + folder + "\\Mintaprojekt.All\\MEZO__1\\ConectPlace.Inf";
  if (DataBaseUnitOpen(kUnit, path.c_str(), 0) >= 0) {
    std::vector<char> list(kHead + 64 * kRow);
    int read = 0;
    if (DataBaseSegmensRead(kUnit, 1, 1, 4, list.data(), static_cast<int>(list.size()), &read) == 0 && read >= kHead &&
        std::strcmp(list.data(), "V10.0") == 0) {
      int32_t count = 0;
      std::memcpy(&count, list.data() + 6, sizeof count);
      for (int32_t r = 0; r < count && kHead + (r + 1) * kRow <= read; ++r)
        rows.emplace_back(list.data() + kHead + r * kRow, strnlen(list.data() + kHead + r * kRow, 14));
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return rows;
}

TEST(LayoutStripEditor, ThePlacementWindowOpensTheStripEditorOnThePlacesRails) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, LAYOUT_STRIP_EDITOR_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("message 909"), std::string::npos) << "the command is not a stand-in any more";
  const std::string window = DialogLine(run.log, "SorkapocsElhelyezBox");
  EXPECT_FALSE(window.empty()) << run.log;
  const std::string editor = DialogLine(run.log, "WeidmullerMainBox");
  ASSERT_FALSE(editor.empty()) << run.log;
  EXPECT_NE(editor.find("=H01+H01"), std::string::npos) << editor;
  EXPECT_NE(editor.find("-Sorkapocs"), std::string::npos) << "the place's first rail" << editor;
  EXPECT_NE(editor.find("-> 1"), std::string::npos) << "ended with OK: " << editor;
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/strip_editor_host.png"));
}

TEST(LayoutStripEditor, TheSamplesStripX2IsEditedAndStoredInTheFieldsStripList) {
  Installation install("VolmarkMain");
  const std::vector<std::string> shipped{"-X2:1", "-X2:2", "-X2:3", "-X2:4", "-X2:5", "-X2:6", "-X2:7"};
  ASSERT_EQ(StoredX2Rows(install, "Data"), shipped) << "the sample's strip X2";
  const std::string script = SampleProjectScript(install, LAYOUT_STRIP_EDITOR_X2_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::string editor = DialogLine(run.log, "WeidmullerMainBox");
  ASSERT_FALSE(editor.empty()) << run.log;
  EXPECT_NE(editor.find("-X2"), std::string::npos) << editor;
  EXPECT_NE(editor.find("-> 1"), std::string::npos) << "ended with OK: " << editor;
  std::vector<std::string> edited = shipped;
  edited.insert(edited.begin() + 1, "");
  EXPECT_EQ(StoredX2Rows(install, "Projects"), edited) << "the separator behind -X2:1 is stored";
  EXPECT_EQ(StoredX2Rows(install, "Data"), shipped) << "the installed sample is untouched";
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/strip_editor_x2_host.png"));
}

}  // namespace
