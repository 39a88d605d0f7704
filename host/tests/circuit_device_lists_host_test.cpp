// The device lists of the circuit diagram module end to end through TarvoWin on a copy
// of the installation: a first run enters devices of the letter K on the sample
// project's circuit pages (the device data run), a second one edits the first of them in
// the list of devices by designation letter from the device menu; its record in the
// field data file then has the new name and state. The fitted device list of the same
// run finds no placed-apparatus file in the sample and opens nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUnit = 40;
constexpr char kField1[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";
// The device record's name (31 bytes) and state.
constexpr size_t kRecordName = 140, kRecordState = 40;

struct Device {
  std::string name;
  int state = -1;
};

Device Read(const Installation& install, int device) {
  Device d;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, kField1, 0) >= 0) {
    const std::vector<char> record = SegmentBytes(kUnit, 3, device, 1);
    if (record.size() > kRecordName + 31) {
      d.name.assign(record.data() + kRecordName, strnlen(record.data() + kRecordName, 31));
      d.state = static_cast<uint8_t>(record[kRecordState]);
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return d;
}

TEST(CircuitDeviceLists, TheFirstDeviceOfTheLetterTakesTheNameAndStateEditedInTheList) {
  Installation install("VolmarkMain");
  const ProgramOutcome entered = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_DATA_SCRIPT));
  ASSERT_EQ(entered.exitCode, 0) << entered.log;
  const Device before = Read(install, kSampleFirstNewDevice);
  ASSERT_NE(before.state, 4);
  ASSERT_NE(before.name, "F\xF5kapcsol\xF3");

  fs::copy_file(CIRCUIT_DEVICE_LISTS_SCRIPT, install.work() / "circuit_device_lists.script");
  const ProgramOutcome run = install.Run((install.work() / "circuit_device_lists.script").string());
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("KeszSzerModBox"), std::string::npos) << "no placed-apparatus file, no dialog";

  const Device after = Read(install, kSampleFirstNewDevice);
  EXPECT_EQ(after.name, "F\xF5kapcsol\xF3") << run.log;  // Főkapcsoló
  EXPECT_EQ(after.state, 4);
  EXPECT_TRUE(fs::exists(install.work() / "build/out/device_plan_list.png"));
}

}  // namespace
