// The cable entry dialog's own settings in "PlaceCables": a stored position or size the
// screen cannot show reads as not set, and is written back so. The settings are read
// once in a module's life, so this program holds the one reading.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cableentry/cable_entry_dialog.h"
#include "frame/user_settings.h"
#include "sample_place_fixture.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class PlaceCablesSettings : public SamplePlaceTest {
 protected:
  void SetUp() override {
    SamplePlaceTest::SetUp();
    fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    SettingsFileSet(nullptr);
  }
  std::string UserSettings() {
    std::ifstream in(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// The virtual screen begins at 0: a position left of it or above it is not set, as a
// size too small to show the dialog is; a size the screen holds is kept.
TEST_F(PlaceCablesSettings, APlaceOffTheScreenOrASizeTooSmallReadsAsNotSet) {
  {
    std::ofstream out(drive_.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary);
    out << "[PlaceCables]\r\nDlg.Point.X=-500\r\nDlg.Point.Y=-20\r\nDlg.Size.X=700\r\nDlg.Size.Y=80\r\n";
  }
  cableentry::PlaceCablesSettingsRead();
  cableentry::PlaceCablesSettingsWrite();
  const std::string user = UserSettings();
  for (const char* line : {"Dlg.Point.X=-16384", "Dlg.Point.Y=-16384", "Dlg.Size.X=700", "Dlg.Size.Y=-16384"})
    EXPECT_NE(user.find(line), std::string::npos) << line << "\n" << user;
}

}  // namespace
