// Borrowed libraries: without the catalogue selection or page print library nothing is
// chosen or printed and nothing is left behind.
#include "moduleentry/catalogue_loaders.h"

#include <cstring>
#include <memory>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_globals.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class CatalogueLoadersTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    main_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(main_);
    ModuleGlobalsRecord() = ModuleGlobals{};
    SegbaseTest::TearDown();
  }
  HWND main_ = nullptr;
};

TEST_F(CatalogueLoadersTest, WithoutTheLibrariesNothingIsChosenOrPrinted) {
  int32_t subgroup = 0, material = 0;
  char subgroupName[41] = {}, materialName[41] = {}, code[15] = {};
  char costUnit[kCostUnitSize];
  std::memset(costUnit, 'x', sizeof costUnit);
  ManufacturerReference manufacturer{};
  std::strcpy(manufacturer.Name, "Elozo");
  EXPECT_EQ(SelectMaterialFromCatalogue(main_, &subgroup, &material, subgroupName, materialName, code, costUnit, 1,
                                        &manufacturer, 34, 1),
            0);
  EXPECT_EQ(subgroup, 0);
  EXPECT_EQ(std::vector<char>(costUnit, costUnit + kCostUnitSize), std::vector<char>(kCostUnitSize, 0))
      << "the cost unit is cleared before anything else";
  EXPECT_STREQ(manufacturer.Name, "Elozo") << "no selection leaves the manufacturer alone";
  PagePrintModuleRun1();
  PagePrintModuleRun0();
}

TEST_F(CatalogueLoadersTest, PagePrintingWithoutItsLibraryNamesTheLibrary) {
  AutomationLogClear();
  for (int mode : {0, 1}) PagePrintStart(mode);
  int shown = 0;
  for (int at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Leafprint.dll", 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Leafprint.dll", at + 1))
    ++shown;
  EXPECT_EQ(shown, 2);
}

}  // namespace
