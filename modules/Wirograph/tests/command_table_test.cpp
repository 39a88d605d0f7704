// The circuit module's command table: every entry of its menus and every button it puts
// on the host's toolbars reaches a command of the table (a feature, or a stand-in that
// tells the designer why not), so that the shell never answers one with its refusal;
// and no two rows of the frame and the features claim one id.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frame/command_dispatch.h"
#include "frame/module_toolbar.h"
#include "module_menus.h"

using namespace modulelib;

namespace {

bool Reaches(int32_t id) { return CircuitCommandOf(id) != nullptr; }

TEST(CircuitCommands, EveryMenuEntryAndToolbarButtonReachesItsCommand) {
  const std::string library = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/WirographRc.dll";
  const std::vector<int32_t> toolbar = CircuitToolbarCommands();
  ASSERT_EQ(toolbar.size(), 25u);
  std::string refused;
  for (const std::string& entry : ModuleCommandsNotReached(library.c_str(), toolbar, Reaches)) refused += entry + "\n";
  EXPECT_EQ(refused, "");
}

TEST(CircuitCommands, EveryToolbarButtonHasItsTooltip) {
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(CircuitToolbarCommands())) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

TEST(CircuitCommands, NoTwoRowsClaimOneId) {
  std::map<int32_t, int> claims;
  for (std::span<const ModuleCommand> table : CircuitCommandTables())
    for (const ModuleCommand& row : table) {
      ASSERT_LE(row.first, row.last);
      for (int32_t id = row.first; id <= row.last; ++id) ++claims[id];
    }
  for (const auto& [id, count] : claims) EXPECT_EQ(count, 1) << id;
  EXPECT_GT(claims.size(), 200u);
}

}  // namespace
