// The terminal strip placement window of the cabinet layout module reached end to end
// through TarvoWin on the sample project, opened in the project manager: on a field
// that has no strip lists yet (its "ConectPlace.Inf" gone) the window makes the unit and
// builds the strips of the rails with terminals, which are stored as it closes; on a
// field whose connection points file is not of this program the window stays shut with
// the message that names the file, and the field's strip lists are left as they were;
// after a device stamp on a place without other devices, the window opened and
// cancelled leaves the place's layout table as the field's file holds it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "layout_table_fixture.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStripLists = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\ConectPlace.Inf";

fs::path Field(const Installation& install) { return install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1"; }

// The rows of the strip list of the place's first rail as the field's unit holds it.
std::vector<std::string> FirstRailRows(const Installation& install) {
  constexpr size_t kHead = 10, kRow = 190;
  const std::vector<uint8_t> list = InstalledSegment(install.root().string(), kStripLists, 1, 1, 1, 1 << 20);
  std::vector<std::string> rows;
  if (list.size() < kHead || SegmentText(list, 0, 6) != "V10.0") return rows;
  int32_t count = 0;
  std::memcpy(&count, list.data() + 6, sizeof count);
  for (int32_t r = 0; r < count && kHead + (r + 1) * kRow <= list.size(); ++r)
    rows.push_back(SegmentText(list, kHead + r * kRow, 14));
  return rows;
}

// The window opened from the module's command on the place's first rail, then closed.
constexpr const char* kWindowSteps =
    "command 32108\n"
    "wait idle\n"
    "command 13705\n"
    "wait idle\n"
    "window \"Sorkapocsl\xC3\xA9" "cek elhelyez\xC3\xA9se\" select 10207 0\n"
    "wait idle\n"
    "window \"Sorkapocsl\xC3\xA9" "cek elhelyez\xC3\xA9se\" click 2\n"
    "wait idle\n"
    "command 101\n"
    "wait idle\n";

TEST(LayoutTerminalRowWindow, AFieldWithoutItsStripListsGetsThemBuiltFromTheRailsTerminals) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(install, "terminal_row_window.script", kWindowSteps);
  ASSERT_TRUE(fs::remove(Field(install) / "ConectPlace.Inf"));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SorkapocsElhelyezBox"), std::string::npos) << run.log;
  ASSERT_TRUE(fs::exists(Field(install) / "ConectPlace.Inf"));
  const std::vector<std::string> rows = FirstRailRows(install);
  ASSERT_FALSE(rows.empty()) << run.log;
  EXPECT_EQ(rows.front(), "-X1:1");
}

TEST(LayoutTerminalRowWindow, AConnectionPointsFileOfAnotherProgramKeepsTheWindowShutAndTheListsAsStored) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(install, "terminal_row_window_refused.script",
                                                      "answer dialog VolmarkBox click 1\n"
                                                      "command 32108\n"
                                                      "wait idle\n"
                                                      "command 13705\n"
                                                      "wait idle\n"
                                                      "expect log \"VolmarkBox\"\n"
                                                      "command 101\n"
                                                      "wait idle\n");
  const std::vector<std::string> stored = FirstRailRows(install);
  // The points file rewritten as another program's unit of the same name.
  const std::string points = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Conection.Inf";
  ASSERT_TRUE(fs::remove(Field(install) / "Conection.Inf"));
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const int16_t levels[5] = {1, 255, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(40, points.c_str(), levels), 0);
  ASSERT_EQ(DataBaseNameWrite(40, 0, 1, "Connection points of another program"), 0);
  DataBaseUnitClose(40);
  DataBaseStop();

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("SorkapocsElhelyezBox"), std::string::npos) << "the window stays shut\n" << run.log;
  // The module's message on the file, after the project was opened.
  const size_t opened = run.log.find("[dialog] ApplDialogBox");
  ASSERT_NE(opened, std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] VolmarkBox", opened), std::string::npos) << run.log;
  EXPECT_EQ(FirstRailRows(install), stored);
}

// The device stamp reads the place's other devices, which the sample's place has none
// of, and puts the module's table back; the terminal row window then counts and, at its
// close, stores the place's own table, not what the stamp left in the module's buffer.
TEST(LayoutTerminalRowWindow, AfterADeviceStampTheWindowLeavesThePlacesLayoutTableAsStored) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectStepsScript(install, "terminal_row_window_after_stamp.script",
                                                      "command 32108\n"
                                                      "wait idle\n"
                                                      "command 13704\n"
                                                      "wait idle\n"
                                                      "key escape\n"
                                                      "wait idle\n"
                                                      "command 13705\n"
                                                      "wait idle\n"
                                                      "window \"Sorkapocsl\xC3\xA9" "cek elhelyez\xC3\xA9se\" click 2\n"
                                                      "wait idle\n"
                                                      "command 101\n"
                                                      "wait idle\n");
  LayoutTableWrite(install, {{"Q1", "Megszak\xEDt\xF3 630 A", "", 1}});
  const std::vector<uint8_t> stored = InstalledSegment(install.root(), kSampleLayoutTable, 1, 1, 1, 2147 + 388 * 64);
  ASSERT_EQ(stored.size(), 2147u + 2 * 388);

  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("KeszulekBelyegBox"), std::string::npos) << "the stamp ran\n" << run.log;
  EXPECT_NE(run.log.find("SorkapocsElhelyezBox"), std::string::npos) << run.log;
  EXPECT_EQ(InstalledSegment(install.root(), kSampleLayoutTable, 1, 1, 1, 2147 + 388 * 64), stored) << run.log;
}

}  // namespace
