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
  deviationlists::FieldListOptionsRead();
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[5], 515);
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[7], 610);
  std::ofstream(ini, std::ios::binary)
      << "[ProjectList]\r\nTabStops5=900\r\nTabStops0=1\r\nSpace=*\r\nValueDelta=0\r\nFieldListDBASEName=Helyek\r\n";
  deviationlists::FieldListOptionsRead();
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[5], 500);
  EXPECT_EQ(deviationlists::FieldListOpt().TabStops[0], 5);
  EXPECT_EQ(deviationlists::FieldListOpt().Space, 1);
  EXPECT_EQ(deviationlists::FieldListOpt().ValueDelta, 1);
  EXPECT_STREQ(deviationlists::FieldListOpt().FieldListDBASEName, "Helyek");
  const std::string before = FileBytes(ini);
  deviationlists::FieldListOptionsWrite();
  EXPECT_EQ(FileBytes(ini), before);
  deviationlists::FieldListOpt().PlaceList = 0;
  deviationlists::FieldListOptionsWrite();
  EXPECT_NE(FileBytes(ini).find("PlaceList=0"), std::string::npos);
  deviationlists::FieldListOptionsDefaults(deviationlists::FieldListOpt());
}

TEST(FieldListOptionsTest, AChangedWidthMovesEveryLaterStop) {
  deviationlists::FieldListOptions o;
  EXPECT_EQ(deviationlists::FieldListWidth(o, 0), 20);
  EXPECT_EQ(deviationlists::FieldListWidth(o, 2), 150);
  deviationlists::FieldListWidthSet(o, 1, 10);
  const int expected[8] = {20, 30, 180, 330, 385, 490, 515, 585};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(o.TabStops[i], expected[i]) << i;
}

}  // namespace
