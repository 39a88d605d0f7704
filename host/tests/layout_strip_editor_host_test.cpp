// The terminal strip editor reached end to end through TarvoWin on the sample project,
// opened in the project manager: the cabinet layout module started from the module menu
// on +H01's layout pages, its terminal strip placement window opened by its command, the
// manufacturer strip editor opened from the window's button and ended with OK, and the
// window closed before the module ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "installation.h"
#include "run_program.h"
#include "sample_project.h"

namespace {

// The log line of the first dialog opened from `name`.
std::string DialogLine(const std::string& log, const std::string& name) {
  const size_t at = log.find("[dialog] " + name);
  if (at == std::string::npos) return "";
  return log.substr(at, log.find('\n', at) - at);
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

}  // namespace
