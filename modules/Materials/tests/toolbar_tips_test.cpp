// Every button of the materials list module's toolbar has its tooltip in the electrical shell's tooltip
// file, so that no button shows an empty tip.
#include <gtest/gtest.h>

#include <string>

#include "materials_frame.h"
#include "module_menus.h"

namespace {

TEST(MaterialsToolbar, EveryToolbarButtonHasItsTooltip) {
  std::string missing;
  for (const std::string& entry : ToolbarButtonsWithoutTip(kMaterialsToolbarCommands)) missing += entry + "\n";
  EXPECT_EQ(missing, "");
}

}  // namespace
