// The device modify dialog of the circuit diagram module Wirograph end to end through
// TarvoWin on a copy of the installation, the sample project opened in the project
// manager: a device's part placed on a circuit page is picked with the element modify
// command, and the dialog changes the device's catalogue type with the part check. The
// field database after the run tells.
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
constexpr int kNewDevice = kSampleFirstNewDevice;

std::vector<uint8_t> Segment(int level, int element, int segment, int size) {
  return SegmentBytesUpTo(kUnit, level, element, segment, size);
}
constexpr auto Text = SegmentText;
constexpr auto Int16 = SegmentInt16;

// A breaker placed on field 1's second page becomes device -K of type "VD4 24.06.16";
// a second one placed above it becomes the device's part of the same type appended in
// the device data dialog.
// Picked with command 13030: a disconnector type, which has no symbol for the placed
// breaker, goes to the check, whose refusal leaves the device as it was; picked again,
// the other breaker type of the same symbol and a new name are taken without a question.
// The device record holds the new type, its nominal data, the name and a rail position
// (it became terminal-type), and its part
// stays placed where its raster cells are; the appended type's part, detached at last,
// leaves a free symbol on the page. A bare symbol picked with the same command
// becomes the next device's part in the device data dialog; the part of a device entered
// with the new device command is placed without its designation, switched off from the
// placing's floating menu.
TEST(CircuitDeviceModify, ChangesAPlacedDevicesTypeWithThePartCheck) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_MODIFY_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "KeszulekModositBox"), 3u) << run.log;
  EXPECT_EQ(LogCount(run.log, "CheckDeviceTypeChangeBox"), 1u) << run.log;

  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(kUnit, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0), 0);
  const std::vector<uint8_t> record = Segment(3, kNewDevice, 1, 14609);
  const std::vector<uint8_t> symbols = Segment(3, kNewDevice, 2, 6 + 2546 * 248);
  const std::vector<uint8_t> bareSymbols = Segment(3, kNewDevice + 1, 2, 6 + 2546 * 248);
  const std::vector<uint8_t> enteredSymbols = Segment(3, kNewDevice + 2, 2, 6 + 2546 * 248);
  std::vector<int32_t> flags(kCells), content(kCells);
  int read = 0;
  ASSERT_EQ(DataBaseSegmensRead(kUnit, 4, 2, 1, flags.data(), kCells * 4, &read), 0);
  ASSERT_EQ(DataBaseSegmensRead(kUnit, 4, 2, 3, content.data(), kCells * 4, &read), 0);
  DataBaseUnitClose(kUnit);
  EXPECT_EQ(DataBaseStop(), 0);

  ASSERT_EQ(record.size(), 14609u);
  EXPECT_EQ(Text(record, 23, 4), "K");
  EXPECT_EQ(Text(record, 171, 37), "VD4 24.12.25");
  EXPECT_EQ(Text(record, 208, 63), "1250 A\t24 kV\t25 kA");
  EXPECT_EQ(Text(record, 140, 31), std::string("Főmegszakító"_cp.c_str()));
  // Terminal-type now, it stands on a rail position of its own; it has an inscription
  // table (bit 0 of the table's settings).
  EXPECT_EQ(record[38], 1);
  EXPECT_GE(Int16(record, 14278), 0);
  EXPECT_EQ(record[13498] & 1, 1);
  // The main type's part and the appended types' behind it: the one the device data
  // dialog appended (its part placed) and the one the modify dialog did.
  EXPECT_EQ(Int16(record, 27), 3);
  EXPECT_EQ(Int16(record, 481), 1);
  EXPECT_GT(Int16(record, 289), 0);
  EXPECT_GT(Int16(record, 291), 0);
  EXPECT_EQ(Text(record, 677, 37), "VD4 24.06.16");
  EXPECT_EQ(Text(record, 677 + 37, 37), "VD4 24.12.25");
  // The main part: still placed on page 2 at the origin of its cells, which carry it as
  // the device's first part. The appended type's part was detached: unplaced, its cells
  // (the origin at (56, 21)) those of a free symbol of the same symbol.
  ASSERT_GE(symbols.size(), 6u + 2546 * 2);
  EXPECT_EQ(Int16(symbols, 6 + 2546 + 2), 0);
  const int detached = 21 * kColumns + 56;
  EXPECT_NE(flags[detached] & (1 << 17), 0);
  EXPECT_EQ(content[detached], Int16(symbols, 6) << 9);
  for (int part = 0; part < 1; ++part) {
    SCOPED_TRACE("part " + std::to_string(part));
    const size_t at = 6 + 2546 * part;
    EXPECT_GT(Int16(symbols, at + 2), 0);
    EXPECT_EQ(Int16(symbols, at + 65), 2);
    const int column = Int16(symbols, at + 67), row = Int16(symbols, at + 69);
    ASSERT_TRUE(column >= 0 && column < kColumns && row >= 0 && row < 50) << column << "," << row;
    const int cell = row * kColumns + column;
    EXPECT_NE(flags[cell] & (1 << 17), 0);
    EXPECT_EQ(content[cell], (kNewDevice << 9) | ((part + 1) << 1));
  }
  // The bare symbol picked: the next device, its first part where the symbol stands.
  ASSERT_GE(bareSymbols.size(), 6u + 2546);
  EXPECT_GT(Int16(bareSymbols, 6 + 2), 0);
  const int bareCell = Int16(bareSymbols, 6 + 69) * kColumns + Int16(bareSymbols, 6 + 67);
  ASSERT_TRUE(bareCell >= 0 && bareCell < kCells);
  EXPECT_NE(flags[bareCell] & (1 << 17), 0);
  EXPECT_EQ(content[bareCell], ((kNewDevice + 1) << 9) | (1 << 1));
  // The part of the device entered with the new device command: placed, without its
  // designation, which the placing's floating menu switched off.
  ASSERT_GE(enteredSymbols.size(), 6u + 2546);
  EXPECT_GT(Int16(enteredSymbols, 6 + 2), 0);
  EXPECT_EQ(enteredSymbols[6 + 9], 0);
  ExpectGoldenPng(install.work() / "build/out/appended_types_dialog.png", "circuit_appended_types_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/device_type_check.png", "circuit_device_type_check.png");
  ExpectGoldenPng(install.work() / "build/out/device_modify_dialog.png", "circuit_device_modify_dialog.png");
}

}  // namespace
