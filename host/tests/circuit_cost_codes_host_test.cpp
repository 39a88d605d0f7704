// The device cost codes of the circuit diagram module end to end through TarvoWin on a
// copy of the installation, the sample project opened in the project manager and a
// circuit page opened from the project tree: the designer gives a device another cost
// code in the device cost-code dialog, records it through the confirmation box and
// closes the dialog; the device record in the field data file, the user settings and the
// dialog opened again show the code.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"

namespace {

constexpr int kUnit = 40;
constexpr char kField1[] = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat";

// The cost code byte (40) of each device record of field 1.
std::vector<int> StoredCodes(const Installation& install, int devices) {
  std::vector<int> codes;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  if (DataBaseUnitOpen(kUnit, kField1, 0) >= 0) {
    for (int d = 1; d <= devices; ++d) {
      std::vector<uint8_t> record(14609);
      int read = 0;
      codes.push_back(DataBaseSegmensRead(kUnit, 3, d, 1, record.data(), static_cast<int>(record.size()), &read) == 0 &&
                              read > 40
                          ? record[40]
                          : -1);
    }
    DataBaseUnitClose(kUnit);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return codes;
}

TEST(CircuitCostCodes, ADeviceKeepsTheCodeRecordedInTheDeviceCostCodeDialog) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_COST_CODES_SCRIPT);
  // Field 1 holds Q1, Q2 (devices 1, 2) and F1 (device 3), all of them existing ones,
  // listed in the field's letter lists as the sample ships them.
  ASSERT_EQ(StoredCodes(install, 3), (std::vector<int>{1, 1, 1}));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem indítható el"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  // F1, listed first, is to be replaced (4); the others kept their code.
  EXPECT_EQ(StoredCodes(install, 3), (std::vector<int>{1, 1, 4}));
  // The code chosen for assignment is kept for the next opening.
  const std::string settings = FileBytes(install.root() / "TarvoWin32/UserSettings/User.ini");
  EXPECT_NE(settings.find("NewKod=4"), std::string::npos) << settings;
  ExpectGoldenPng(install.work() / "build/out/cost_code_question.png", "circuit_cost_code_question.png");
  ExpectGoldenPng(install.work() / "build/out/cost_code_dialog.png", "circuit_cost_code_dialog.png");
}

// The cost code byte (78) of the cable records of field 1's cable file, in index order.
std::vector<int> CableCodes(const Installation& install) {
  const std::string file = FileBytes(install.root() / "TarvoWin32/Projects/Mintaprojekt.All/MEZO__1/Kabelok.1");
  std::vector<int> codes;
  constexpr size_t kHeader = 41, kEntry = 25;
  for (size_t entry = 0; kHeader + kEntry * (entry + 1) <= file.size() && entry < 1022; ++entry) {
    uint32_t offset = 0;
    std::memcpy(&offset, file.data() + kHeader + kEntry * entry, 4);
    if (offset == 0) continue;
    codes.push_back(offset + 78 < file.size() ? static_cast<uint8_t>(file[offset + 78]) : -1);
  }
  return codes;
}

TEST(CircuitCostCodes, ACableKeepsTheCodeRecordedInTheCableCostCodeDialog) {
  Installation install("VolmarkMain");
  const std::string script = SampleProjectScript(install, CIRCUIT_CABLE_COST_CODES_SCRIPT);
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // Field 1's two cables were new ones; the first is to be dismantled now.
  EXPECT_EQ(CableCodes(install), (std::vector<int>{3, 0})) << run.log;
  EXPECT_TRUE(std::filesystem::exists(install.work() / "build/out/cable_cost_code_dialog.png"));
}

}  // namespace
