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
#include "segment_bytes.h"
#include "win32.h"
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
  // Field 1 holds Q1, Q2 (devices 1, 2) and F1 (device 3), all of them to be built (0),
  // listed in the field's letter lists as the sample ships them.
  ASSERT_EQ(StoredCodes(install, 3), (std::vector<int>{0, 0, 0}));
  const ProgramOutcome run = install.Run(script);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem indítható el"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  // F1, listed first, is to be replaced (4); the others kept their code.
  EXPECT_EQ(StoredCodes(install, 3), (std::vector<int>{0, 0, 4}));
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

constexpr char kField1Data[] = "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\MEZO__1\\";
constexpr int kCells = 80 * 50;
constexpr size_t kTerminalCell = 4 * (20 * 80 + 30);  // column 30, row 20


void Put32(std::vector<char>& bytes, size_t at, int32_t value) { std::memcpy(bytes.data() + at, &value, 4); }

// Field 1's place keeps its terminals as element 1 of a connection-point file: rail 1
// holds one existing terminal, shown on circuit page 1, as placing it would leave them.
void TerminalPrepare(const Installation& install) {
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, (std::string(kField1Data) + "Mezo.Dat").c_str(), 1), 0);
  std::vector<char> places = SegmentBytes(kUnit, 0, 2, 2);
  ASSERT_GE(places.size(), 4722u);
  Put32(places, 0, 1);  // the first place record's element in the connection-point file
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 0, 2, 2, places.data(), static_cast<int>(places.size())), 0);
  std::vector<std::vector<char>> planes;
  for (int plane : {1, 3, 4}) {
    planes.push_back(SegmentBytes(kUnit, 4, 1, plane));
    ASSERT_EQ(planes.back().size(), size_t{kCells * 4});
  }
  Put32(planes[0], kTerminalCell, 1 << 16 | 1 << 2 | 1 << 10);
  Put32(planes[1], kTerminalCell, 2 << 3 | 1 << 8);
  Put32(planes[2], kTerminalCell, 1 << 28);
  int i = 0;
  for (int plane : {1, 3, 4})
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 4, 1, plane, planes[static_cast<size_t>(i++)].data(), kCells * 4), 0);
  DataBaseUnitClose(kUnit);
  const int16_t sizes[5] = {1, 16, 0, 0, 0};
  // The sample's own points make way for the test's.
  DeleteFileA((std::string(kField1Data) + "Conection.Inf").c_str());
  ASSERT_EQ(DataBaseUnitNewOpen(kUnit, (std::string(kField1Data) + "Conection.Inf").c_str(), sizes), 0);
  ASSERT_EQ(DataBaseNameWrite(kUnit, 0, 1, "Conection points for TarvoCAD VOLMARK V8.4"), 0);
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 1, 1, 62), 0);
  std::vector<char> table(8 + 1162 + 4, 0);
  const int16_t count = 1, page = 1;
  std::memcpy(table.data(), &count, 2);
  std::memcpy(table.data() + 2, "V10.0", 6);
  table[8] = 1;       // a terminal
  table[8 + 7] = 1;   // existing
  std::memcpy(table.data() + 8 + 14 + 9, &page, 2);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 1, 1, 1, table.data(), static_cast<int>(table.size())), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
}

TEST(CircuitCostCodes, ATerminalKeepsTheCodeRecordedInTheTerminalCostCodeDialog) {
  Installation install("VolmarkMain");
  TerminalPrepare(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_TERMINAL_COST_CODES_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The sample's project file has one element on level 1, where a project made by the
  // project manager has eight: the field settings read reports the second as missing.
  ASSERT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  const std::string folder = "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\";
  ASSERT_GE(DataBaseUnitOpen(kUnit, (folder + "Conection.Inf").c_str(), 0), 0);
  const std::vector<char> table = SegmentBytes(kUnit, 1, 1, 1);
  DataBaseUnitClose(kUnit);
  ASSERT_GE(DataBaseUnitOpen(kUnit, (folder + "Mezo.Dat").c_str(), 0), 0);
  const std::vector<char> fourth = SegmentBytes(kUnit, 4, 1, 4);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);
  // The terminal is to be dismantled now, in its table and in its cell on page 1.
  ASSERT_GT(table.size(), 16u) << run.log;
  EXPECT_EQ(table[8 + 7], 3) << run.log;
  ASSERT_EQ(fourth.size(), size_t{kCells * 4});
  uint32_t cell = 0;
  std::memcpy(&cell, fourth.data() + kTerminalCell, 4);
  EXPECT_EQ(cell, 3u << 28);
}

}  // namespace
