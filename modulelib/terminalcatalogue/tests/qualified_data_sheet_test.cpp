// The data sheet of the chosen qualified database: the logo as its control shows it, and
// no dialog when no database was chosen to read the sheet from.
#include "qualified_data_sheet.h"

#include <gtest/gtest.h>

#include "terminal_catalogue.h"
#include "win32_automation.h"

namespace {

TEST(QualifiedDataSheet, ALogoIsShownAtMost104PixelsWideAndATallOneOnly18High) {
  struct Case {
    int32_t width, height, shownWidth, shownHeight;
  } cases[] = {{200, 60, 104, 60}, {80, 150, 80, 18}, {104, 104, 104, 104}, {30, 20, 30, 20}};
  for (const Case& c : cases) {
    int32_t w = 0, h = 0;
    DataSheetLogoShownSize(c.width, c.height, &w, &h);
    EXPECT_EQ(w, c.shownWidth) << c.width << "x" << c.height;
    EXPECT_EQ(h, c.shownHeight) << c.width << "x" << c.height;
  }
}

TEST(QualifiedDataSheet, ASheetThatCannotBeReadOpensNoDialog) {
  CatalogueSource().unit = -1;
  AutomationLogClear();
  EXPECT_EQ(ShowQualifiedDataSheetDialog(nullptr), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, nullptr, 0), -1);
}

}  // namespace
