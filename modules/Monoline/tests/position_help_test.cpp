// The help of the symbol position dialog in single-line placements: a placement from the
// single-line symbol list opens the cover page help, any other the technical help, both
// at the dialog's topic.
#include <gtest/gtest.h>

#include <string>

#include "symbol_choice.h"
#include "win32_gdi_shell.h"

namespace {

TEST(SingleLinePositionHelp, APlacementFromTheListOpensTheCoverPageHelp) {
  const struct {
    bool fromList;
    const char* file;
  } cases[] = {{true, "CoverPage"}, {false, "Technical"}};
  for (const auto& c : cases) {
    SingleLinePlacementFromList() = c.fromList;
    ShellLogClear();
    EXPECT_EQ(SingleLineSymbolPositionDlgProc(nullptr, WM_HELP, 0, 0), TRUE);
    ASSERT_EQ(ShellLogCount(), 1) << c.file;
    char line[512] = {};
    ShellLogGet(0, line, sizeof line);
    const std::string help(line);
    EXPECT_NE(help.find(c.file), std::string::npos) << help;
    EXPECT_EQ(help.substr(help.size() - 4), " 201") << help;
  }
  SingleLinePlacementFromList() = false;
}

}  // namespace
