// The stamp dialog's manufacturer choice "SetDataListManufacturerTypeBox" from the
// module's resource library: the kind rows show the chosen manufacturer where it has a
// database of the kind; "no manufacturer" clears the choice, Cancel gives the earlier
// one back and OK keeps the new.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "datasources/data_sources.h"
#include "datasources/manufacturer_choice.h"
#include "frame/module_shell.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

struct Seen {
  std::string rowOne, rowTwo, rowOneAfter;
  bool confirm = false;
};

std::string Text(HWND dialog, int id) {
  char text[64] = "";
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

int ChooseNone(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.rowOne = Text(dialog, 32203);
  seen.rowTwo = Text(dialog, 32205);
  AutomationClick(dialog, 32202);
  seen.rowOneAfter = Text(dialog, 32203);
  if (seen.confirm) AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

class ManufacturerDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    resources_ = LoadLibraryA(ZIRADAD_RC);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    DataSourceEditFlagSet(kDataSourceQualified, nullptr);
    ManufacturerChoice& c = Manufacturer();
    c = ManufacturerChoice{};
    std::strcpy(c.name, "Teronis");
    c.row = 1;
    c.available[1] = 20;
  }
  void TearDown() override {
    Manufacturer() = ManufacturerChoice{};
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationReset();
  }
  HINSTANCE resources_ = nullptr;
};

TEST_F(ManufacturerDialogTest, NoManufacturerIsKeptOnlyAfterOk) {
  Seen seen;
  AutomationAnswerDialog("SetDataListManufacturerTypeBox", ChooseNone, &seen);
  EXPECT_EQ(ManufacturerTypeDialog(nullptr), 0);
  EXPECT_EQ(seen.rowOne, "Teronis");
  EXPECT_EQ(seen.rowTwo, "---") << "no database of the second kind";
  EXPECT_EQ(seen.rowOneAfter, "---");
  EXPECT_STREQ(Manufacturer().name, "Teronis") << "Cancel gives the choice back";
  EXPECT_EQ(Manufacturer().row, 1);

  seen.confirm = true;
  EXPECT_EQ(ManufacturerTypeDialog(nullptr), 1);
  EXPECT_STREQ(Manufacturer().name, "");
  EXPECT_EQ(Manufacturer().row, 0);
  EXPECT_EQ(Manufacturer().available[0], 1);
  EXPECT_EQ(ManufacturerChosenName(), nullptr);
}

}  // namespace
