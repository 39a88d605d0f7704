// Box devices of the circuit diagram module end to end through TarvoWin on a copy of the
// installation, the sample project opened in the project manager: a box placed on a
// circuit page and made a new device in the box device dialog, its terminals placed on
// its border, the box resized and a terminal moved; a box without device placed, given
// a connection point and its dialog opened again; the display options dialog moves the
// device box's designation. The field database after the run is
// what the dump written from the layouts says; the pictures show the page and dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "circuit_raster.h"
#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

constexpr int kColumns = 80;
constexpr int kCells = kColumns * 50;
constexpr size_t kBoxTerminalsAt = 30510, kBoxTerminalSize = 234;

// The box data block (segment 3) of device `device` of field 1 after the run; empty when
// the field database cannot be read.
std::vector<uint8_t> DeviceBoxBlock(const Installation& install, int device) {
  if (!PlatformSetDriveRoot(install.root().c_str()) || DataBaseStart(nullptr, "", "C:\\TarvoWin32\\") != 0) return {};
  std::vector<uint8_t> block;
  if (DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0) >= 0) {
    block = SegmentBytesUpTo(40, 3, device, 3, kBoxTerminalsAt + kBoxTerminalSize * 510);
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return block;
}

TEST(CircuitBoxes, PlacesResizesAndConnectsBoxesOnAPage) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_BOX_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  size_t dialogs = 0;
  for (size_t at = run.log.find("DobozMegadBox"); at != std::string::npos; at = run.log.find("DobozMegadBox", at + 1))
    ++dialogs;
  EXPECT_GE(dialogs, 3u) << run.log;

  const std::vector<int32_t> flags = CircuitFieldRasterPlane(install, "Projects", 1, 2, 1);
  const std::vector<int32_t> content = CircuitFieldRasterPlane(install, "Projects", 1, 2, 3);
  const std::vector<uint8_t> boxes = DeviceBoxBlock(install, kSampleFirstNewDevice);
  ASSERT_EQ(flags.size(), static_cast<size_t>(kCells));
  ASSERT_EQ(content.size(), static_cast<size_t>(kCells));
  ASSERT_FALSE(boxes.empty());

  std::istringstream dump(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_box_dump.txt"));
  int checked = 0;
  for (std::string line; std::getline(dump, line); ++checked) {
    SCOPED_TRACE(line);
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "box") {
      int device = 0;
      size_t offset = 0;
      std::string expected;
      fields >> device >> offset >> expected;
      EXPECT_EQ(SegmentHex(boxes, offset, expected.size() / 2), expected);
      continue;
    }
    int page = 0, column = 0, row = 0;
    unsigned mask = 0xFFFFFFFFu, expected = 0;
    fields >> page >> column >> row;
    if (kind == "flags") fields >> std::hex >> mask;
    fields >> std::hex >> expected;
    const int32_t word = (kind == "flags" ? flags : content)[row * kColumns + column];
    EXPECT_EQ(static_cast<unsigned>(word) & mask, expected);
  }
  EXPECT_EQ(checked, 140);
  // The page draws the device's box from its stored graphics through its cells: the
  // page's file holds no copy of its designation and terminal labels.
  EXPECT_EQ(SamplePageTwoTexts(install, "Projects"), SamplePageTwoTexts(install, "Data"));
  ExpectGoldenPng(install.work() / "build/out/box_device_dialog.png", "circuit_box_device_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/box_display_dialog.png", "circuit_box_display_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_page_box.png", "circuit_page_box.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_page_boxes.png", "circuit_page_boxes.png");
  ExpectGoldenPng(install.work() / "build/out/box_device_dialog_bare.png", "circuit_box_device_dialog_bare.png");
}

// The second box of device K1 (the field's first new element) takes a function text for
// its first terminal in the device functions dialog of the box device dialog; the move of
// the top terminal takes the wire that ran from it to a cable mark away with the mark.
TEST(CircuitBoxes, FunctionTextsAndATerminalMoveUnderACableMark) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_BOX_FUNCTIONS_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("[dialog] SetDeviceFunctionsBox"), std::string::npos) << run.log;

  const std::vector<int32_t> flags = CircuitFieldRasterPlane(install, "Projects", 1, 2, 1);
  const std::vector<int32_t> links = CircuitFieldRasterPlane(install, "Projects", 1, 2, 2);
  const std::vector<int32_t> content = CircuitFieldRasterPlane(install, "Projects", 1, 2, 3);
  ASSERT_EQ(flags.size(), static_cast<size_t>(kCells));
  ASSERT_EQ(links.size(), static_cast<size_t>(kCells));
  ASSERT_EQ(content.size(), static_cast<size_t>(kCells));
  auto at = [](const std::vector<int32_t>& plane, int column, int row) {
    return static_cast<uint32_t>(plane[row * kColumns + column]);
  };
  constexpr uint32_t kConnection = 0x10000;
  // The top terminal went one column right; its wire up to the mark at (63, 11) went.
  EXPECT_EQ(at(flags, 64, 18) & kConnection, kConnection);
  EXPECT_EQ(at(flags, 63, 18) & kConnection, 0u);
  for (int row = 11; row < 18; ++row) EXPECT_EQ(at(links, 63, row) & 0xFu, 0u) << row;
  EXPECT_EQ(at(flags, 63, 11) & 1u, 0u);
  EXPECT_EQ(at(content, 63, 11), 0u);
  // The left terminal of the first box and the third terminal on the second box.
  EXPECT_EQ(at(flags, 60, 20) & kConnection, kConnection);
  EXPECT_EQ(at(flags, 60, 30) & kConnection, kConnection);
  EXPECT_EQ(at(content, 60, 30) & 0x1FFFFEu, (unsigned{kSampleFirstNewDevice} << 9) | (2u << 1));

  const std::vector<uint8_t> boxes = DeviceBoxBlock(install, kSampleFirstNewDevice);
  ASSERT_GE(boxes.size(), kBoxTerminalsAt + kBoxTerminalSize * 3);
  auto terminal = [&](int index) { return boxes.data() + kBoxTerminalsAt + kBoxTerminalSize * index; };
  const std::string function(reinterpret_cast<const char*>(terminal(0)) + 129);
  EXPECT_EQ(function, "T\xe1pell\xe1t\xe1s");
  int16_t boxNumber[3] = {};
  for (int i = 0; i < 3; ++i) std::memcpy(&boxNumber[i], terminal(i), 2);
  EXPECT_EQ(boxNumber[0], 1);
  EXPECT_EQ(boxNumber[1], 1);
  EXPECT_EQ(boxNumber[2], 2);
  ExpectGoldenPng(install.work() / "build/out/box_functions_dialog.png", "circuit_box_functions_dialog.png");
}

}  // namespace
