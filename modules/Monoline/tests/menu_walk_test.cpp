// Every entry of every variant of the single-line module's menu reaches a command of the
// module (its table, or the help and the messages every page module answers alike), so
// that the shell never answers one with its refusal.
#include <gtest/gtest.h>

#include <string>

#include "commands.h"
#include "module_menus.h"
#include "plans/module_messages.h"

namespace {

bool Reaches(int32_t id) { return SingleLineCommandOf(id) != nullptr || ModuleCommonCommand(id); }

TEST(SingleLineMenus, EveryEntryOfEveryVariantReachesItsCommand) {
  std::string refused;
  for (const std::string& entry : ModuleCommandsNotReached(MONOLINE_RC, {}, Reaches)) refused += entry + "\n";
  EXPECT_EQ(refused, "");
}

}  // namespace
