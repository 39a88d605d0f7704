// Every button of the plan register module's toolbar has its tooltip in the electrical shell's tooltip
// file, so that no button shows an empty tip.
#include <gtest/gtest.h>

#include <string>

#include "plans_frame.h"
#include "module_menus.h"

namespace {

TEST(PlansToolbar, EveryToolbarButtonHasItsTooltip) {
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(kPlansToolbarCommands)) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
