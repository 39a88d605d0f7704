// The materials module end to end through TarvoWin on the sample project: started from
// the shell's module menu, it puts its menu and toolbar on the main window over the
// field's materials list pages, opens its list editor from its menu, and ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "sample_project.h"

namespace {

TEST(MaterialsFrame, TheModuleStartsFromTheMenuOpensItsEditorAndEnds) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, MATERIALS_FRAME_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("LoadLibrary ERROR"), std::string::npos) << run.log;
  ExpectGoldenPng(install.work() / "build/out/materials_started.png", "materials_started.png");
  ExpectGoldenPng(install.work() / "build/out/materials_editor.png", "materials_editor.png");
  // The editor's end wrote the changed list: the second field is taken in with multiplier 1.
  std::ifstream file(install.root() / "TarvoWin32/Data/Anyagok.Lis", std::ios::binary);
  const std::vector<uint8_t> list{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_EQ(list.size(), 2302u);
  constexpr size_t kFieldSelected = 44, kFieldMultiplier = 299;
  EXPECT_EQ(list[kFieldSelected + 0], 1);
  EXPECT_EQ(list[kFieldSelected + 1], 1);
  EXPECT_EQ(list[kFieldMultiplier + 1], 1);
}

}  // namespace
