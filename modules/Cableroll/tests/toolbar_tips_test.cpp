// Every button of the cable list module's toolbar has its tooltip in the electrical shell's tooltip
// file, so that no button shows an empty tip.
#include <gtest/gtest.h>

#include <string>

#include "cableroll_frame.h"
#include "module_menus.h"

namespace {

TEST(CablerollToolbar, EveryToolbarButtonHasItsTooltip) {
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(kCablerollToolbarCommands)) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
