// The field list dialog's options in the user settings: defaults, the clamps of the ini
// values, the writing of changes only, and the tab stops as running sums of the widths.
#include "deviationlists/field_list_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "external_tools.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "temp_drive.h"

namespace {

TEST(FieldListOptionsTest, IniValuesAreClampedAndOnlyChangesAreWritten) {
  TempDrive drive;
  // The user settings file of the installation, written only where a value changed.
  ModuleInstallRootSet("C:\\");
  SettingsFileSet(nullptr);
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  const std::string ini = drive.Linux("TarvoWin32/UserSettings/User.ini");
  // Without ini values the defaults stay, those above 500 too.
  FieldListOptionsRead();
  EXPECT_EQ(FieldListOpt().TabStops[5], 515);
  EXPECT_EQ(FieldListOpt().TabStops[7], 610);
  std::ofstream(ini, std::ios::binary)
      << "[ProjectList]\r\nTabStops5=900\r\nTabStops0=1\r\nSpace=*\r\nValueDelta=0\r\nFieldListDBASEName=Helyek\r\n";
  FieldListOptionsRead();
  EXPECT_EQ(FieldListOpt().TabStops[5], 500);
  EXPECT_EQ(FieldListOpt().TabStops[0], 5);
  EXPECT_EQ(FieldListOpt().Space, 1);
  EXPECT_EQ(FieldListOpt().ValueDelta, 1);
  EXPECT_STREQ(FieldListOpt().FieldListDBASEName, "Helyek");
  const std::string before = FileBytes(ini);
  FieldListOptionsWrite();
  EXPECT_EQ(FileBytes(ini), before);
  FieldListOpt().PlaceList = 0;
  FieldListOptionsWrite();
  EXPECT_NE(FileBytes(ini).find("PlaceList=0"), std::string::npos);
  FieldListOptionsDefaults(FieldListOpt());
}

TEST(FieldListOptionsTest, AChangedWidthMovesEveryLaterStop) {
  FieldListOptions o;
  EXPECT_EQ(FieldListWidth(o, 0), 20);
  EXPECT_EQ(FieldListWidth(o, 2), 150);
  FieldListWidthSet(o, 1, 10);
  const int expected[8] = {20, 30, 180, 330, 385, 490, 515, 585};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(o.TabStops[i], expected[i]) << i;
}

}  // namespace
