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
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0), 0);
  const std::vector<uint8_t> boxes = SegmentBytesUpTo(40, 3, 4, 3, 30510 + 234 * 510);
  DataBaseUnitClose(40);
  EXPECT_EQ(DataBaseStop(), 0);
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
  ExpectGoldenPng(install.work() / "build/out/box_device_dialog.png", "circuit_box_device_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/box_display_dialog.png", "circuit_box_display_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_page_box.png", "circuit_page_box.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_page_boxes.png", "circuit_page_boxes.png");
  ExpectGoldenPng(install.work() / "build/out/box_device_dialog_bare.png", "circuit_box_device_dialog_bare.png");
}

}  // namespace
