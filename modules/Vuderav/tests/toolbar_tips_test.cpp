// Every button of the general technical module's toolbar has its tooltip in the electrical shell's tooltip
// file, so that no button shows an empty tip.
#include <gtest/gtest.h>

#include <string>

#include "vuderav_frame.h"
#include "module_menus.h"

namespace {

TEST(VuderavToolbar, EveryToolbarButtonHasItsTooltip) {
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(kTechnicalToolbarCommands)) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
