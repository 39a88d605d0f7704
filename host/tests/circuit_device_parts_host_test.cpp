// The device part tools of the circuit diagram module end to end through TarvoWin on a
// copy of the installation, the sample project opened in the project manager and a
// circuit page opened from the project tree: a terminal-type device entered in the
// device data dialog gets its rail and its place on the rail in the rail dialog; the
// device record in the field data file after the run holds them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

constexpr int kUnit = 40;
constexpr char kField1[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";

std::vector<uint8_t> DeviceRecord(const Installation& install, int device) {
  std::vector<uint8_t> record;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, kField1, 0) >= 0) {
    record.resize(14609);
    int read = 0;
    if (DataBaseSegmensRead(kUnit, 3, device, 1, record.data(), static_cast<int>(record.size()), &read) != 0 ||
        read != 14609)
      record.clear();
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return record;
}

TEST(CircuitDeviceParts, ATerminalTypeDeviceKeepsTheRailChosenInTheRailDialog) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_RAIL_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("VizazaveSorkapocsKeszBox"), std::string::npos) << run.log;
  // The new device of letter X follows the sample's devices of the field.
  const std::vector<uint8_t> record = DeviceRecord(install, kSampleFirstNewDevice);
  ASSERT_EQ(record.size(), 14609u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 6)), "X1");
  EXPECT_EQ(record[38], 1);  // terminal-type
  int16_t position = 0;
  std::memcpy(&position, record.data() + 14278, sizeof position);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(record[14280], 4);
  ExpectGoldenPng(install.work() / "build/out/rail_position_dialog.png", "circuit_rail_position_dialog.png");
}

}  // namespace
