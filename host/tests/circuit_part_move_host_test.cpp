// The part move of the circuit diagram module Wirograph end to end through TarvoWin on a
// copy of the installation, the sample project opened in the project manager: from the
// device modify dialog of a picked part, a device's appended type is split off as a new
// device and appended to its first device again (the target's structure previewed with
// the type appended), and a single part is handed over to
// another device, and a placed symbol is exchanged for another part of its device; a
// device without type is named there and built up from its settings dialog. The field database after the run
// tells.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segment_bytes.h"
#include "segbase.h"

namespace {

constexpr int kColumns = 80;
constexpr int kCells = kColumns * 50;
constexpr int kUnit = 40;
// After the sample's devices of field 1: K1, K2 and the split-off K9.
constexpr int kFirst = kSampleFirstNewDevice, kSecond = kFirst + 1, kSplit = kFirst + 2;
constexpr size_t kSymbolRecord = 2546;

std::vector<uint8_t> Segment(int level, int element, int segment, int size) {
  return SegmentBytesUpTo(kUnit, level, element, segment, size);
}
constexpr auto Text = SegmentText;
constexpr auto Int16 = SegmentInt16;

// The cell of a device's placed symbol part `part` (0-based): -1 when it is not placed.
int PlacedCell(const std::vector<uint8_t>& symbols, int part) {
  const size_t at = 6 + kSymbolRecord * static_cast<size_t>(part);
  if (symbols.size() < at + kSymbolRecord || Int16(symbols, at + 2) <= 0) return -1;
  const int column = Int16(symbols, at + 67), row = Int16(symbols, at + 69);
  if (column < 0 || column >= kColumns || row < 0 || row >= 50) return -1;
  return row * kColumns + column;
}

TEST(CircuitPartMove, SplitsATypeOffJoinsItAgainHandsAPartOverAndBuildsUpADeviceWithoutType) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PART_MOVE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("DevicePartMove"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SubDevicePartMovePart"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("DeviceStructureBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("DeviceSubPartStructureBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("SzimbolReszCsereBox"), std::string::npos) << run.log;

  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0), 0);
  int count = 0, length = 0;
  const bool splitGone = DataBaseGetSegmens(kUnit, 3, kSplit, &count, &length, 1) != 0 || count <= 0 || length <= 0;
  const std::vector<uint8_t> first = Segment(3, kFirst, 1, 14609);
  const std::vector<uint8_t> firstSymbols = Segment(3, kFirst, 2, 6 + kSymbolRecord * 248);
  const std::vector<uint8_t> second = Segment(3, kSecond, 1, 14609);
  const std::vector<uint8_t> secondSymbols = Segment(3, kSecond, 2, 6 + kSymbolRecord * 248);
  std::vector<int32_t> flags(kCells), content(kCells);
  int read = 0;
  ASSERT_EQ(DataBaseSegmensRead(kUnit, 4, 2, 1, flags.data(), kCells * 4, &read), 0);
  ASSERT_EQ(DataBaseSegmensRead(kUnit, 4, 2, 3, content.data(), kCells * 4, &read), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);

  // K9, split off as a device of its own, gave its type back to K1 and is gone; K1 has
  // it as its appended type again, the part where it stood carrying K1's second part.
  // K1's own part went to K2: its slot stays K1's (a typed device keeps its parts).
  EXPECT_TRUE(splitGone);
  ASSERT_EQ(first.size(), 14609u);
  EXPECT_EQ(Text(first, 6, 17), "K1");
  EXPECT_EQ(Int16(first, 27), 2);
  EXPECT_EQ(Int16(first, 481), 1);
  EXPECT_GT(Int16(first, 289), 0);
  EXPECT_EQ(Text(first, 677, 37), "VD4 24.06.16");
  // The part exchange then made the appended part's symbol K1's first part: the first
  // part stands there, the second is unplaced.
  EXPECT_EQ(PlacedCell(firstSymbols, 1), -1);
  const int joined = PlacedCell(firstSymbols, 0);
  ASSERT_GE(joined, 0) << run.log;
  EXPECT_NE(flags[joined] & (1 << 17), 0);
  EXPECT_EQ(content[joined], (kFirst << 9) | (1 << 1));
  // K2, without type: its own part and the part K1 handed over, each in a slot of its
  // own whose cells carry it.
  ASSERT_EQ(second.size(), 14609u);
  EXPECT_EQ(Text(second, 6, 17), "K2");
  std::vector<int> placed;
  for (int part = 0; part < 248; ++part) {
    const int cell = PlacedCell(secondSymbols, part);
    if (cell < 0) continue;
    placed.push_back(cell);
    EXPECT_EQ(content[cell], (kSecond << 9) | ((part + 1) << 1)) << part;
  }
  ASSERT_EQ(placed.size(), 2u) << run.log;
  EXPECT_NE(placed[0], placed[1]);
  // K2 named in the modify dialog and built up from its settings dialog.
  EXPECT_EQ(Text(second, 140, 31), std::string("Segédrelé"_cp.c_str()));
  EXPECT_EQ(Text(second, 171, 37), std::string("Segédrelé típus"_cp.c_str()));
  EXPECT_EQ(Text(second, 13435, 21), std::string("Feszültség"_cp.c_str()));
  EXPECT_EQ(Text(second, 208, 63), "24 V");
  EXPECT_EQ(Text(secondSymbols, 6 + 609, 32), std::string("Behúzó tekercs"_cp.c_str()));
  EXPECT_EQ(Text(secondSymbols, 6 + 85 + 22, 9), "A1");
  ExpectGoldenPng(install.work() / "build/out/part_move_dialog.png", "circuit_part_move_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/part_move_target.png", "circuit_part_move_target.png");
  ExpectGoldenPng(install.work() / "build/out/device_structure.png", "circuit_device_structure.png");
  ExpectGoldenPng(install.work() / "build/out/device_subpart_structure.png", "circuit_device_subpart_structure.png");
  ExpectGoldenPng(install.work() / "build/out/part_exchange.png", "circuit_part_exchange.png");
  ExpectGoldenPng(install.work() / "build/out/typeless_settings.png", "circuit_typeless_settings.png");
}

}  // namespace
