// Every button of the layout module's toolbar has its tooltip in the electrical shell's tooltip
// file, so that no button shows an empty tip.
#include <gtest/gtest.h>

#include <string>

#include "frame/duvezido_frame.h"
#include "module_menus.h"

namespace {

TEST(DuvezidoToolbar, EveryToolbarButtonHasItsTooltip) {
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(kDuvezidoToolbarCommands)) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
