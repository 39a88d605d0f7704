// The multi-part placing of the circuit diagram module end to end through TarvoWin on a
// copy of the installation, the sample project opened in the project manager and a
// circuit page opened from the project tree: a new device entered with the new device
// command opens the multi-part placing dialog from its button, is set there to place its
// parts together as a row with a frame and a mechanic line, and its part is placed; the
// settings file and the field data file after the run hold what was chosen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

constexpr int kUnit = 40;
constexpr char kField1[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";

std::vector<uint8_t> Segment(const Installation& install, int device, int segment, int size) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, kField1, 0) >= 0) {
    bytes.resize(static_cast<size_t>(size));
    int read = 0;
    if (DataBaseSegmensRead(kUnit, 3, device, segment, bytes.data(), size, &read) != 0 || read <= 0) read = 0;
    bytes.resize(static_cast<size_t>(read));
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return bytes;
}

std::string UserSettings(const Installation& install) {
  std::ifstream in(install.root() / "TarvoWin32/UserSettings/User.ini", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CircuitMultiPart, TheNewDeviceDialogsMultiPartChoiceIsKeptAndItsPartPlaced) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_MULTI_PART_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  // The box returned "together", which ended the new device dialog with 2.
  EXPECT_NE(run.log.find("MultiDevicePartPlacingBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("NewKeszulekMegadBox Új készülék megadása:  -> 2"), std::string::npos) << run.log;
  // The settings: placed together, the frame and the mechanic line on.
  const std::string settings = UserSettings(install);
  const size_t section = settings.find("[MultiDevicePart]");
  ASSERT_NE(section, std::string::npos) << settings;
  const std::string part = settings.substr(section, settings.find('[', section + 1) - section);
  EXPECT_NE(part.find("PlaceMode=1"), std::string::npos) << part;
  EXPECT_NE(part.find("Set=3"), std::string::npos) << part;
  // The new contactor follows the sample's three devices with its part placed on page 2.
  const std::vector<uint8_t> record = Segment(install, 4, 1, 14609);
  ASSERT_EQ(record.size(), 14609u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 171)), "AF40-30-00");
  const std::vector<uint8_t> symbols = Segment(install, 4, 2, 6 + 2546 * 248);
  ASSERT_GE(symbols.size(), 6u + 2546u);
  int16_t placed = 0, page = 0;
  std::memcpy(&placed, symbols.data() + 6 + 2, sizeof placed);
  std::memcpy(&page, symbols.data() + 6 + 65, sizeof page);
  EXPECT_EQ(placed, 2);
  EXPECT_EQ(page, 2);
}

}  // namespace
