// Every entry of the station-bus module's menu and every button of its toolbar reaches a
// command of the module (its table, or the help and the messages every page module
// answers alike), so that the shell never answers one with its refusal.
#include <gtest/gtest.h>

#include <string>

#include "baylogic_frame.h"
#include "baylogic_commands.h"
#include "module_menus.h"
#include "moduleframe/page_module_messages.h"

using namespace modulelib;

namespace {

bool Reaches(int32_t id) { return StationBusCommandOf(id) != nullptr || ModuleCommonCommand(id); }

TEST(StationBusMenus, EveryMenuEntryAndToolbarButtonReachesItsCommand) {
  std::string refused;
  for (const std::string& entry : ModuleCommandsNotReached(BAYLOGIC_RC, kBaylogicToolbarCommands, Reaches))
    refused += entry + "\n";
  EXPECT_EQ(refused, "");
}

TEST(StationBusMenus, EveryToolbarButtonHasItsTooltip) {
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(kBaylogicToolbarCommands)) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
