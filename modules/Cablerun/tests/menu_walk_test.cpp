// Every entry of the cable laying module's menu and every button of its toolbar reaches
// a command of the module (its table, the graphic base's commands it passes on, or the
// help and the messages every page module answers alike), so that the shell never answers one with its refusal.
#include <gtest/gtest.h>

#include <string>

#include "cablerun_frame.h"
#include "cablerun_commands.h"
#include "module_menus.h"
#include "moduleframe/page_module_messages.h"

using namespace modulelib;

namespace {

// The graphic base's drawing, dimensioning and construction commands go on to the base
// past the module's active layer guard.
bool Reaches(int32_t id) { return CableCommandOf(id) != nullptr || CableDrawingCommand(id) || ModuleCommonCommand(id); }

TEST(CableMenus, EveryMenuEntryAndToolbarButtonReachesItsCommand) {
  std::string refused;
  for (const std::string& entry : ModuleCommandsNotReached(CABLERUN_RC, kCableToolbarCommands, Reaches))
    refused += entry + "\n";
  EXPECT_EQ(refused, "");
}

TEST(CableMenus, EveryToolbarButtonHasItsTooltip) {
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(kCableToolbarCommands)) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
