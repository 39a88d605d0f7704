// The help of the symbol position dialog in single-line placements: a placement from the
// single-line symbol list opens the cover page help, any other the technical help, both
// at the dialog's topic.
#include <gtest/gtest.h>

#include <string>

#include "commands.h"
#include "moduleframe/module_commands.h"
#include "symbol_choice.h"
#include "symbols/symbol_place.h"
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

int32_t g_bound = 0;
int32_t BindAsTheListDid(int32_t, double, const double*) { return ++g_bound; }

// The symbol tool (13014) after a placement from the list (13601) is no placement from
// the list: its position dialog opens the technical help and its third button restarts
// the placement instead of binding the symbol to a device.
TEST(SingleLinePositionHelp, TheSymbolToolForgetsTheLastPlacementFromTheList) {
  SingleLinePlacementFromList() = true;
  SymbolCoverPageHandOver() = BindAsTheListDid;
  const ModuleCommand* tool = SingleLineCommandOf(kSingleLineSymbolTool);
  ASSERT_NE(tool, nullptr);
  ModuleCommandRun(*tool, nullptr, kSingleLineSymbolTool, 0);
  EXPECT_FALSE(SingleLinePlacementFromList());
  EXPECT_EQ(SymbolCoverPageHandOver(), nullptr);
  EXPECT_STREQ(SingleLinePositionHelpName(), "Technical");
}

}  // namespace
