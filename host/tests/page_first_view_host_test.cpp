// The first view of a page in the modules that draw on plan pages, end to end through
// TarvoWin on the sample project in a window of the size of a full HD screen: the
// single-line page opened from the project tree, the cable laying module's and the
// station-bus module's first technical plan page each show the whole sheet with its
// title block, as the whole-sheet view does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "installation.h"
#include "png_pixels.h"
#include "sample_project.h"

namespace {

namespace fs = std::filesystem;

struct FirstView {
  const char* name;
  const char* opening;  // the steps that show the page for the first time
};

const FirstView kViews[] = {
    {"SingleLinePage",
     "answer box \"Menti\" no\n"
     "command 8802\n"
     "wait idle\n"
     "window \"A l\xC3\xA9tes\xC3\xADtm\xC3\xA9ny valamennyi tervlapja\" select 8001 2 select 1651 5 click 7\n"
     "wait idle\n"},
    {"CableLaying", "command 32119\nwait idle\n"},
    {"StationBus", "command 32120\nwait idle\n"},
};

class PageFirstView : public ::testing::TestWithParam<FirstView> {};

TEST_P(PageFirstView, IsTheWholeSheetInAFullHdWindow) {
  Installation install("VolmarkMain");
  SampleProjectCopied(install);
  const fs::path script = install.work() / "first_view.script";
  std::ofstream(script, std::ios::binary | std::ios::trunc)
      << SampleProjectOpenSteps() << GetParam().opening
      << "save png main \"build/out/first_view.png\"\n"
         "command 29008\n"
         "wait idle\n"
         "save png main \"build/out/whole_sheet.png\"\n";
  const ProgramOutcome run = install.RunArgs({"--width", "1920", "--height", "1080", "--script", script.string()});
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::vector<uint32_t> first, whole;
  int width = 0, height = 0, wholeWidth = 0, wholeHeight = 0;
  ASSERT_TRUE(ReadPng((install.work() / "build/out/first_view.png").string(), &first, &width, &height));
  ASSERT_TRUE(ReadPng((install.work() / "build/out/whole_sheet.png").string(), &whole, &wholeWidth, &wholeHeight));
  ASSERT_GT(width, 1800);
  ASSERT_EQ(width, wholeWidth);
  ASSERT_EQ(height, wholeHeight);
  // The rows where the two differ: none, or the sheet stood elsewhere in the first.
  int differing = 0, firstRow = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (first[size_t(y) * width + x] != whole[size_t(y) * width + x]) {
        if (firstRow < 0) firstRow = y;
        ++differing;
        break;
      }
  EXPECT_EQ(differing, 0) << "the first view differs from the whole sheet from row " << firstRow;
  // The sheet's frame shows both its top and its bottom edge: the rows of the work area
  // (the background's column beside the sheet, between the toolbar and the page tabs)
  // that a line crosses over half the window's width span most of the work area.
  const uint32_t background = first[size_t(height / 2) * width + 20];
  int areaTop = height / 2, areaBottom = height / 2;
  while (areaTop > 0 && first[size_t(areaTop - 1) * width + 20] == background) --areaTop;
  while (areaBottom + 1 < height && first[size_t(areaBottom + 1) * width + 20] == background) ++areaBottom;
  int top = -1, bottom = -1;
  for (int y = areaTop; y <= areaBottom; ++y) {
    const uint32_t* row = &first[size_t(y) * width];
    int drawn = 0;
    for (int x = 0; x < width; ++x) drawn += row[x] != background;
    if (drawn < width / 2) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  EXPECT_GT(bottom - top, (areaBottom - areaTop) * 8 / 10)
      << "the sheet's edges are seen at rows " << top << " and " << bottom << " of the work area's " << areaTop
      << " to " << areaBottom;
}

INSTANTIATE_TEST_SUITE_P(Modules, PageFirstView, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<FirstView>& info) { return std::string(info.param.name); });

}  // namespace
