// Every entry of the fitting module's menu and every button of its toolbar reaches a
// command of the module (its table, or the help and the messages every page module
// answers alike), so that the shell never answers one with its refusal.
#include <gtest/gtest.h>

#include <string>

#include "vizazave_commands.h"
#include "module_menus.h"
#include "moduleframe/page_module_messages.h"
#include "vizazave_frame.h"

using namespace modulelib;

namespace {

bool Reaches(int32_t id) { return FittingCommandOf(id) != nullptr || ModuleCommonCommand(id); }

TEST(FittingMenus, EveryMenuEntryAndToolbarButtonReachesItsCommand) {
  std::string refused;
  for (const std::string& entry : ModuleCommandsNotReached(VIZAZAVE_RC, kFittingToolbarCommands, Reaches))
    refused += entry + "\n";
  EXPECT_EQ(refused, "");
}

TEST(FittingMenus, EveryToolbarButtonHasItsTooltip) {
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(kFittingToolbarCommands)) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
