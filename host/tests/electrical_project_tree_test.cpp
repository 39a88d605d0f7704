// The electrical shell's project tree and page strip end to end, on a copy of the
// installation with the sample project opened in the project manager in the last run
// and three plan register pages in its second field: the tree fills on its worker
// thread at the start, before the script's first step; a page of that other field is
// opened from the tree; the plan register module shows the field's pages in the page
// strip, and a click on a tab goes to that page. The state records the module keeps and
// the windows' pictures tell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "win32_ini.h"

namespace {

namespace fs = std::filesystem;

// The plan register's pages of a field (element 7 of level 0): the five counts, the
// titles' length and the titles.
void RegisterPages(int field, const std::vector<std::string>& titles) {
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__%d\\Mezo.Dat", field);
  ASSERT_EQ(DataBaseUnitOpen(40, path, 1), 0);
  ASSERT_EQ(DataBaseSetSegmens(40, 0, 7, 5), 0);
  const int16_t counts[5] = {static_cast<int16_t>(titles.size()), 0, 0, 0, 0};
  ASSERT_EQ(DataBaseSegmensWrite(40, 0, 7, 2, counts, sizeof counts), 0);
  std::string text;
  for (const std::string& t : titles) text += cp1250::FromUtf8(t) + "\n";
  const int32_t length = static_cast<int32_t>(text.size());
  ASSERT_EQ(DataBaseSegmensWrite(40, 0, 7, 3, &length, 4), 0);
  ASSERT_EQ(DataBaseSegmensWrite(40, 0, 7, 4, text.data(), length), 0);
  ASSERT_EQ(DataBaseUnitClose(40), 0);
}

int16_t WordAt(const std::string& bytes, size_t offset) {
  int16_t value = 0;
  if (bytes.size() >= offset + 2) std::memcpy(&value, bytes.data() + offset, 2);
  return value;
}

TEST(ElectricalProjectTree, FillsOnItsThreadOpensAPageOfAnotherFieldAndThePageStripJumps) {
  Installation install("VolmarkMain");
  const fs::path system = install.root() / "TarvoWin32";
  // The sample project opened in the last run, field 1 the one the user stood in.
  const ProgramOutcome earlier = SampleProjectOpenedEarlier(install, 1);
  ASSERT_EQ(earlier.exitCode, 0) << earlier.log;
  // The tree window where the user left it (else it takes the drawing area, which the
  // shell's start may still be building when the tree opens).
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  for (const auto& [key, value] : {std::pair{"Point.X", "40"}, {"Point.Y", "60"}, {"Size.X", "900"}, {"Size.Y", "500"}})
    ASSERT_TRUE(WritePrivateProfileStringA("ProjectPlanList", key, value, "C:\\TarvoWin32\\UserSettings\\User.ini"));
  install.LibraryReplaced(PLANS_MODULE, system / "Volmark/Plans.Dll");
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  RegisterPages(2, {"Tervjegyzék 1. lap", "Tervjegyzék 2. lap", "Tervjegyzék 3. lap"});
  ASSERT_EQ(DataBaseStop(), 0);

  const ProgramOutcome run = install.Run(TARVO_PROJECT_TREE_SCRIPT);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The tree filled before the first step: the project, its fields, and field 1, where the
  // designer left the project, open with its pages.
  ExpectGoldenPng(install.work() / "build/out/project_tree.png", "electrical_project_tree.png");
  // Field 2 became the current field and its plan register stands at the clicked page.
  const std::string project = FileBytes(system / "Projects/Mintaprojekt.All/Mintaprojekt.Sta");
  ASSERT_EQ(project.size(), 15423u);
  EXPECT_EQ(project[13], 2);
  const std::string field = FileBytes(system / "Projects/Mintaprojekt.All/MEZO__2/Mezo.Sta");
  ASSERT_EQ(field.size(), 55u);
  EXPECT_EQ(WordAt(field, 32), 3);
  // The strip with the field's three pages, the third current.
  ExpectGoldenPng(install.work() / "build/out/page_strip_jumped.png", "electrical_page_strip.png");
}

}  // namespace
