// The type change of every device of one catalogue type end to end through TarvoWin on a
// copy of the installation, the sample project opened in the project manager: a device
// placed on a circuit page is picked with the element modify command, its dialog starts
// the change, the new type is picked in the catalogue and the change confirmed. The field
// database and the project's change table after the run tell.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segment_bytes.h"
#include "segbase.h"

namespace {

constexpr int kNewDevice = kSampleFirstNewDevice;

// The breaker placed as device -K of type "VD4 24.06.16" takes the other breaker type of
// the same symbol, "VD4 24.12.25", with its nominal data; its part stays placed on page 2
// where it was, and the project remembers the pair for the next change of the old type.
TEST(CircuitDeviceTypeChange, ChangesTheTypeOfTheDevicesOfATypeFromTheModifyDialog) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_TYPE_CHANGE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "AllDeviceTypeModificBox"), 1u) << run.log;
  EXPECT_EQ(LogCount(run.log, "DeviceChangeGeneralasBox"), 1u) << run.log;

  const auto [record, symbols] = SampleFieldDevice(install.root().string(), kNewDevice);

  ASSERT_EQ(record.size(), 14609u);
  EXPECT_EQ(SegmentText(record, 23, 4), "K");
  EXPECT_EQ(SegmentText(record, 171, 37), "VD4 24.12.25") << run.log;
  EXPECT_EQ(SegmentText(record, 208, 63), "1250 A\t24 kV\t25 kA");
  ASSERT_GE(symbols.size(), 6u + 2546);
  EXPECT_GT(SegmentInt16(symbols, 6 + 2), 0);
  EXPECT_EQ(SegmentInt16(symbols, 6 + 65), 2);

  std::ifstream table(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/DeviceTypeChange.Csv", std::ios::binary);
  ASSERT_TRUE(table.good());
  std::stringstream text;
  text << table.rdbuf();
  const std::string rows = text.str();
  EXPECT_NE(rows.find("VD4 24.06.16"), std::string::npos) << rows;
  EXPECT_NE(rows.find("VD4 24.12.25"), std::string::npos) << rows;
}

}  // namespace
