// The data sheet of the chosen qualified database: the logo as its control shows it, no
// dialog when no database was chosen to read the sheet from, and the version list opened
// again where it was left.
#include "../dialogs/qualified_data_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../../cableentry/tests/layout_resources.h"
#include "temp_drive.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

TEST(QualifiedDataSheet, ALogoIsShownAtMost104PixelsWideAndATallOneOnly18High) {
  struct Case {
    int32_t width, height, shownWidth, shownHeight;
  } cases[] = {{200, 60, 104, 60}, {80, 150, 80, 18}, {104, 104, 104, 104}, {30, 20, 30, 20}};
  for (const Case& c : cases) {
    int32_t w = 0, h = 0;
    terminalcatalogue::DataSheetLogoShownSize(c.width, c.height, &w, &h);
    EXPECT_EQ(w, c.shownWidth) << c.width << "x" << c.height;
    EXPECT_EQ(h, c.shownHeight) << c.width << "x" << c.height;
  }
}

TEST(QualifiedDataSheet, ASheetThatCannotBeReadOpensNoDialog) {
  terminalcatalogue::CatalogueSource().unit = -1;
  AutomationLogClear();
  EXPECT_EQ(terminalcatalogue::ShowQualifiedDataSheetDialog(nullptr), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, nullptr, 0), -1);
}

TEST(QualifiedDataSheet, TheVersionListOpensWhereItWasLeft) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  HINSTANCE resources = nullptr;
  ASSERT_NO_FATAL_FAILURE(LayoutResourcesLoad(resources));
  AutomationReset();
  static RECT seen[2];
  static int opened = 0;
  opened = 0;
  AutomationAnswerDialog(
      "QualifiedDataBaseVersionsBox",
      [](HWND dialog, const char*, void*) {
        GetWindowRect(dialog, &seen[opened]);
        if (opened++ == 0)
          MoveWindow(dialog, 123, 77, seen[0].right - seen[0].left, seen[0].bottom - seen[0].top, TRUE);
        AutomationClick(dialog, IDOK);
        return AUTOMATION_DIALOG_DONE;
      },
      nullptr);
  terminalcatalogue::ShowDataVersionList(nullptr, 32114);
  terminalcatalogue::ShowDataVersionList(nullptr, 32114);
  AutomationReset();
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
  ASSERT_EQ(opened, 2);
  EXPECT_EQ(seen[1].left, 123);
  EXPECT_EQ(seen[1].top, 77);
  EXPECT_EQ(GetPrivateProfileIntA("DataVersionsLists", "Point.X", -1, "C:\\TarvoWin32\\UserSettings\\User.ini"), 123);
}

}  // namespace
