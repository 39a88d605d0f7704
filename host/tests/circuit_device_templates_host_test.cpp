// The template libraries of the circuit diagram module's device dialogs end to end through
// TarvoWin on a copy of the installation, the sample project opened in the project
// manager: the box terminals of one box device without type, built up from its device
// modify dialog, are saved to the connections library and loaded into another box device,
// whose first terminal was given a function text in the box functions dialog first. The
// field database and the library file after the run tell.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

constexpr int kUnit = 40;
// After the sample's devices of field 1: the two boxes' devices.
constexpr int kFirst = kSampleFirstNewDevice, kSecond = kSampleFirstNewDevice + 1;
constexpr size_t kPoints = 30510, kPoint = 234;

std::vector<uint8_t> Terminals(int device) { return SegmentBytesUpTo(kUnit, 3, device, 3, kPoints + kPoint * 4); }

std::string Name(const std::vector<uint8_t>& t, int i) { return SegmentText(t, kPoints + kPoint * i + 6, 9); }
std::string Description(const std::vector<uint8_t>& t, int i) { return SegmentText(t, kPoints + kPoint * i + 15, 73); }
std::string Function(const std::vector<uint8_t>& t, int i) { return SegmentText(t, kPoints + kPoint * i + 129, 73); }

TEST(CircuitDeviceTemplates, BoxTerminalsSavedFromOneDeviceAreLoadedIntoAnother) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_TEMPLATES_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SetDeviceFunctionsBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("DobozFelepitBox"), std::string::npos) << run.log;

  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0), 0);
  const std::vector<uint8_t> first = Terminals(kFirst), second = Terminals(kSecond);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
  ASSERT_FALSE(first.empty()) << run.log;
  ASSERT_FALSE(second.empty()) << run.log;

  // The first box's terminals as built up, and the library file they were saved to.
  EXPECT_EQ(Name(first, 0), "L1");
  EXPECT_EQ(Description(first, 0), std::string("Fázis bemenet"_cp.c_str()));
  const std::string saved = FileBytes(install.root() / "TarvoWin32/Template/DeviceConnects/Vezerlo.Csv");
  EXPECT_NE(saved.find(std::string("L1;Fázis bemenet\r\n"_cp.c_str())), std::string::npos) << saved;
  // The second box took them over and kept the function text given before.
  EXPECT_EQ(Name(second, 0), "L1") << run.log;
  EXPECT_EQ(Description(second, 0), std::string("Fázis bemenet"_cp.c_str()));
  EXPECT_EQ(Name(second, 1), Name(first, 1));
  EXPECT_EQ(Function(second, 0), std::string("Tápellátás"_cp.c_str()));
  ExpectGoldenPng(install.work() / "build/out/device_templates_buildup.png", "circuit_device_templates_buildup.png");
}

}  // namespace
