// The multi-part placing of the circuit diagram module end to end through TarvoWin on a
// copy of the installation, the sample project opened in the project manager and a
// circuit page opened from the project tree: a new device entered with the new device
// command opens the multi-part placing dialog from its button, is set there to place its
// parts together as a row with a frame and a mechanic line, and its part is placed; the
// settings file and the field data file after the run hold what was chosen. A contactor
// whose type has three symbol parts is placed as a row and part by part.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue_files.h"
#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

// The element of the device each run enters, after the sample's devices of field 1.
constexpr int kNewDevice = kSampleFirstNewDevice;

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
  // The new contactor follows the sample's devices with its part placed on page 2.
  const std::vector<uint8_t> record = Segment(install, kNewDevice, 1, 14609);
  ASSERT_EQ(record.size(), 14609u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 171)), "AF40-30-00");
  const std::vector<uint8_t> symbols = Segment(install, kNewDevice, 2, 6 + 2546 * 248);
  ASSERT_GE(symbols.size(), 6u + 2546u);
  int16_t placed = 0, page = 0;
  std::memcpy(&placed, symbols.data() + 6 + 2, sizeof placed);
  std::memcpy(&page, symbols.data() + 6 + 65, sizeof page);
  EXPECT_EQ(placed, 2);
  EXPECT_EQ(page, 2);
}

// The sample's contactor type with three symbol parts: its coil and two pairs of poles.
void ThreePartContactor(const Installation& install) {
  ASSERT_TRUE(DeviceTypePartsWrite(install.root(), "C:\\TarvoWin32\\Data\\Mintaprojekt.All\\Keszulek.Msf",
                                   "AF40-30-00", {{"A1", "A2"}, {"1", "2"}, {"3", "4"}}));
}

int16_t Int16At(const std::vector<uint8_t>& bytes, size_t at) {
  int16_t value = 0;
  if (at + 2 <= bytes.size()) std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

struct PlacedPart {
  int16_t placed, page, column, row;
  int8_t designation;
  uint8_t noPageReference;
};

std::vector<PlacedPart> PlacedParts(const Installation& install, int device, int parts) {
  const std::vector<uint8_t> symbols = Segment(install, device, 2, 6 + 2546 * 248);
  std::vector<PlacedPart> placed;
  for (int i = 0; i < parts; ++i) {
    const size_t at = 6 + 2546 * static_cast<size_t>(i);
    if (at + 2546 > symbols.size()) break;
    placed.push_back({Int16At(symbols, at + 2), Int16At(symbols, at + 65), Int16At(symbols, at + 67),
                      Int16At(symbols, at + 69), static_cast<int8_t>(symbols[at + 9]), symbols[at + 64]});
  }
  return placed;
}

// The part code and element number of a cell's content word.
std::pair<int, int> CellPart(const std::vector<int32_t>& content, int column, int row) {
  if (content.empty()) return {-1, -1};
  const int32_t word = content[row * 80 + column];
  return {(word >> 1) & 0xFF, (word >> 9) & 0xFFF};
}

TEST(CircuitMultiPart, AThreePartDeviceIsPlacedTogetherAsARowWithItsLabelPresets) {
  Installation install("VolmarkMain");
  ThreePartContactor(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_THREE_PART_ROW_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("NewKeszulekMegadBox Új készülék megadása:  -> 2"), std::string::npos) << run.log;
  const std::vector<PlacedPart> parts = PlacedParts(install, kNewDevice, 3);
  ASSERT_EQ(parts.size(), 3u);
  // Every part on page 2 in one row, from left to right, each beyond the one before.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parts[i].placed, 2);
    EXPECT_EQ(parts[i].page, 2);
    EXPECT_EQ(parts[i].row, parts[0].row);
    if (i > 0) {
      EXPECT_GT(parts[i].column, parts[i - 1].column);
    }
  }
  // The presets of the first, inner and last part: the designation on the first only, the
  // page reference on the last only.
  EXPECT_EQ(parts[0].designation, 1);
  EXPECT_EQ(parts[1].designation, 0);
  EXPECT_EQ(parts[2].designation, 0);
  EXPECT_EQ(parts[0].noPageReference, 1);
  EXPECT_EQ(parts[1].noPageReference, 1);
  EXPECT_EQ(parts[2].noPageReference, 0);
  // The page's raster names each part at its origin.
  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(CellPart(content, parts[i].column, parts[i].row), std::make_pair(i + 1, kNewDevice)) << i;
  // The page draws the parts from their stored graphics through those cells: its file
  // holds no copy of their texts, which would print them twice.
  EXPECT_EQ(SamplePageTwoTexts(install, "Projects"), SamplePageTwoTexts(install, "Data"));
  ExpectGoldenPng(install.work() / "build/out/circuit_three_part_row.png", "circuit_three_part_row.png");
  // The placing dialog as it was left: the parts' picture rows, the three chosen.
  ExpectGoldenPng(install.work() / "build/out/three_part_dialog.png", "circuit_three_part_dialog.png");
}

TEST(CircuitMultiPart, ARowTurnedToTheLeftPlacesTheLastPartAtThePointAndTheFirstFarthestLeft) {
  Installation install("VolmarkMain");
  ThreePartContactor(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_THREE_PART_ROW_LEFT_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  const std::vector<PlacedPart> parts = PlacedParts(install, kNewDevice, 3);
  ASSERT_EQ(parts.size(), 3u);
  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parts[i].placed, 2);
    EXPECT_EQ(parts[i].row, parts[0].row);
    EXPECT_EQ(CellPart(content, parts[i].column, parts[i].row), std::make_pair(i + 1, kNewDevice));
  }
  // The point (280.6, 106) is column 56: the part of rank 3 stands there with the last
  // part's preset (its page reference shown), the others to its left; the last placed
  // (rank 1) takes the first part's preset (its designation shown).
  EXPECT_EQ(parts[2].column, 56);
  EXPECT_LT(parts[1].column, parts[2].column);
  EXPECT_LT(parts[0].column, parts[1].column);
  EXPECT_EQ(parts[0].designation, 1);
  EXPECT_EQ(parts[2].designation, 0);
  EXPECT_EQ(parts[2].noPageReference, 0);
  EXPECT_EQ(parts[0].noPageReference, 1);
}

TEST(CircuitMultiPart, APartPassedOverIsLeftUnplacedAndTheNextOneTakesTheNextPoint) {
  Installation install("VolmarkMain");
  ThreePartContactor(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PARTS_SKIP_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const std::vector<PlacedPart> parts = PlacedParts(install, kNewDevice, 3);
  ASSERT_EQ(parts.size(), 3u);
  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  ASSERT_EQ(content.size(), 4000u);
  int placed = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    int cells = 0;
    for (const int32_t word : content) cells += ((word >> 1) & 0xFF) == i + 1 && ((word >> 9) & 0xFFF) == kNewDevice;
    if (parts[i].placed > 0) {
      ++placed;
      EXPECT_EQ(parts[i].page, 2);
      EXPECT_EQ(CellPart(content, parts[i].column, parts[i].row), std::make_pair(i + 1, kNewDevice));
    } else {
      // The part passed over is recorded nowhere: not in the device, not on the page.
      EXPECT_EQ(parts[i].page, 0);
      EXPECT_EQ(cells, 0);
    }
  }
  EXPECT_EQ(placed, 2);
}

TEST(CircuitMultiPart, TheSelectedPartsArePlacedOneAfterTheOtherAndTheDialogOpensAgain) {
  Installation install("VolmarkMain");
  ThreePartContactor(install);
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_PARTS_IN_ORDER_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  // Three floating dialogs, one per part; then the new device dialog again, cancelled.
  size_t dialogs = 0, devices = 0;
  for (size_t at = run.log.find("SzimbolPozicioBox"); at != std::string::npos; at = run.log.find("SzimbolPozicioBox", at + 1))
    ++dialogs;
  for (size_t at = run.log.find("NewKeszulekMegadBox"); at != std::string::npos; at = run.log.find("NewKeszulekMegadBox", at + 1))
    ++devices;
  EXPECT_EQ(dialogs, 3u) << run.log;
  EXPECT_EQ(devices, 2u) << run.log;
  const std::vector<PlacedPart> parts = PlacedParts(install, kNewDevice, 3);
  ASSERT_EQ(parts.size(), 3u);
  const std::vector<int32_t> content = CircuitRasterPlane(install, "Projects", 2, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parts[i].placed, 2);
    EXPECT_EQ(parts[i].page, 2);
    EXPECT_EQ(CellPart(content, parts[i].column, parts[i].row), std::make_pair(i + 1, kNewDevice));
  }
  // Each part where its own point was entered: one above the other.
  EXPECT_EQ(parts[0].column, parts[1].column);
  EXPECT_EQ(parts[1].column, parts[2].column);
  EXPECT_NE(parts[0].row, parts[1].row);
  EXPECT_NE(parts[1].row, parts[2].row);
  ExpectGoldenPng(install.work() / "build/out/circuit_parts_in_order.png", "circuit_parts_in_order.png");
}

}  // namespace
