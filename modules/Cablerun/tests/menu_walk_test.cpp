// Every entry of the cable laying module's menu and every button of its toolbar reaches
// a command of the module (its table, or the help and the messages every page module
// answers alike), so that the shell never answers one with its refusal.
#include <gtest/gtest.h>

#include <string>

#include "cablerun_frame.h"
#include "commands.h"
#include "module_menus.h"
#include "plans/module_messages.h"

namespace {

bool Reaches(int32_t id) { return CableCommandOf(id) != nullptr || ModuleCommonCommand(id); }

TEST(CableMenus, EveryMenuEntryAndToolbarButtonReachesItsCommand) {
  std::string refused;
  for (const std::string& entry : ModuleCommandsNotReached(CABLERUN_RC, kCableToolbarCommands, Reaches))
    refused += entry + "\n";
  EXPECT_EQ(refused, "");
}

}  // namespace
