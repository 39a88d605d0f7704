// The circuit diagram module Wirograph end to end through TarvoWin on a copy of the
// installation, the sample project opened in the project manager: a circuit page opened
// from the project tree starts the module on that page, and the symbol position command
// places a catalogue symbol as a bare symbol on the page's logical raster, which the
// module stores with the page when it is closed, or gives it device data, which make a
// device of it or a further part of one; the module's settings dialog keeps a
// switch and the user's settings template; a Routewise request gets the module's answer.
// The field database and the user settings after the run and the pictures of the page,
// the floating dialog and the answer tell.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segbase.h"
#include "segment_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 80;
constexpr int kCells = kColumns * 50;
constexpr int kPlaneBytes = kCells * 4;

// Planes 1, 2 and 3 of a page's logical raster in field 1 of the sample project in a
// folder of the installation (empty when the page has none).
struct Raster {
  std::vector<int32_t> flags, links, content;
  int32_t Flags(int column, int row) const { return flags.empty() ? 0 : flags[row * kColumns + column]; }
  int32_t Links(int column, int row) const { return links.empty() ? 0 : links[row * kColumns + column]; }
  int32_t Content(int column, int row) const { return content.empty() ? 0 : content[row * kColumns + column]; }
};

Raster ReadRaster(const Installation& install, const char* folder, int page) {
  Raster raster;
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  EXPECT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  char path[MAX_PATH];
  std::snprintf(path, sizeof path, "C:\\TarvoWin32\\%s\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", folder);
  if (DataBaseUnitOpen(40, path, 0) >= 0) {
    for (auto [segment, plane] : {std::pair{1, &raster.flags}, {2, &raster.links}, {3, &raster.content}}) {
      std::vector<int32_t> words(kCells);
      int read = 0;
      if (DataBaseSegmensRead(40, 4, page, segment, words.data(), kPlaneBytes, &read) == 0 && read == kPlaneBytes)
        *plane = words;
    }
    DataBaseUnitClose(40);
  }
  EXPECT_EQ(DataBaseStop(), 0);
  return raster;
}

TEST(CircuitModule, StartsOnTheTreesCircuitPageAndPlacesABareSymbolOnItsRaster) {
  Installation install("VolmarkMain");
  const Raster before = ReadRaster(install, "Data", 2);
  ASSERT_FALSE(before.flags.empty());
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_SYMBOL_POSITION_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("nem indítható el"), std::string::npos) << run.log;
  // The module's end left the window to the base, which closed it as asked; the raster's
  // redraw read the symbol from where the symbol database keeps it.
  EXPECT_EQ(run.log.find("refused to close"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;

  // The point (280.6, 141.7) snaps to cell (56, 21); the chosen symbol is the qualified
  // database's eighth (2048 + 8), its frame one cell to either side of the reference
  // point and two above and below it, where its leads end. The frame's cells carry it as
  // element with part code 0, the reference cell its origin, the frame's border cells
  // the outline bit.
  const Raster after = ReadRaster(install, "Projects", 2);
  ASSERT_FALSE(after.flags.empty());
  constexpr int32_t kOccupied = 1, kOrigin = 1 << 17, kSymbol = (2048 + 8) << 9, kOutline = 1 << 23;
  for (int column = 55; column <= 57; ++column)
    for (int row = 19; row <= 23; ++row) {
      SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
      const bool reference = column == 56 && row == 21;
      const bool border = column != 56 || row == 19 || row == 23;
      EXPECT_EQ(after.Flags(column, row) & (kOccupied | kOrigin), kOccupied | (reference ? kOrigin : 0));
      EXPECT_EQ(after.Content(column, row), kSymbol | (border ? kOutline : 0));
    }
  // Nothing else of the page changed, and the page the tree did not open kept its raster.
  int changed = 0;
  for (int i = 0; i < kCells; ++i) changed += before.flags[i] != after.flags[i];
  EXPECT_EQ(changed, 15);
  const Raster first = ReadRaster(install, "Projects", 1);
  EXPECT_EQ(first.Content(56, 21), ReadRaster(install, "Data", 1).Content(56, 21));

  // The settings dialog wrote the changed switch and the template of the whole record.
  const fs::path settings = install.root() / "TarvoWin32/UserSettings";
  EXPECT_NE(FileBytes(settings / "User.ini").find("CableMode=0"), std::string::npos);
  EXPECT_EQ(fs::file_size(settings / "Project.Sta"), 15423u);

  ExpectGoldenPng(install.work() / "build/out/circuit_page.png", "circuit_page.png");
  // The placed symbol stays on the page when the page is drawn again.
  ExpectGoldenPng(install.work() / "build/out/circuit_page_symbol.png", "circuit_page_symbol.png");
  ExpectGoldenPng(install.work() / "build/out/symbol_position_dialog.png", "circuit_symbol_position_dialog.png");
  // The request for field "H09", which the sample does not have.
  ExpectGoldenPng(install.work() / "build/out/routewise_reply.png", "circuit_routewise_reply.png");
}

// The segment of an element of a field unit's level, as stored (empty when it has none).
std::vector<uint8_t> Segment(int unit, int level, int element, int segment, int size) {
  std::vector<uint8_t> bytes(size);
  int read = 0;
  if (DataBaseSegmensRead(unit, level, element, segment, bytes.data(), size, &read) != 0 || read < 0) return {};
  bytes.resize(read);
  return bytes;
}

std::string Hex(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
  std::string text;
  char pair[3];
  for (size_t i = at; i < at + count && i < bytes.size(); ++i) {
    std::snprintf(pair, sizeof pair, "%02x", bytes[i]);
    text += pair;
  }
  return text;
}

// A symbol placed on field 1's second circuit page is given device data: a new device of
// letter K with its name, state and cabled flag; the same symbol placed on the first
// circuit page, opened from the project tree while the module runs, becomes the device's
// second part; a symbol of the project's database placed below it becomes a new device
// of a catalogue type chosen with the check that the type has that symbol; a device of that type entered with the new device command has
// its part placed with the floating dialog. After the run (the project closed) the device records, their
// symbol parts and both pages' raster cells are what the dump written from the layouts
// says, and each new device element has all its segments.
TEST(CircuitModule, EntersADeviceOnAPageAndGivesItAPartOnAnother) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_DEVICE_DATA_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  // Every placement went through a device data dialog, the last one the new device dialog.
  size_t dialogs = 0;
  for (size_t at = run.log.find("KeszulekMegadBox"); at != std::string::npos; at = run.log.find("KeszulekMegadBox", at + 1))
    ++dialogs;
  EXPECT_EQ(dialogs, 4u) << run.log;

  const Raster pages[3] = {{}, ReadRaster(install, "Projects", 1), ReadRaster(install, "Projects", 2)};
  EXPECT_TRUE(PlatformSetDriveRoot(install.root().c_str()));
  ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
  ASSERT_GE(DataBaseUnitOpen(40, "C:\\TarvoWin32\\Projects\\Mintaprojekt.All\\MEZO__1\\Mezo.Dat", 0), 0);
  // The three new devices follow the sample's, each element with all its segments.
  constexpr int kFirst = kSampleFirstNewDevice, kAfter = kFirst + 3;
  std::vector<uint8_t> records[kAfter + 1], symbols[kAfter + 1];
  for (int device = kFirst; device <= kAfter; ++device) {
    int segments = 0;
    const bool stored = DataBaseGetSegmens(40, 3, device, &segments, nullptr, 0) == 0 && segments > 0;
    EXPECT_EQ(stored, device < kAfter) << device;
    if (!stored) continue;
    EXPECT_EQ(segments, 499) << device;
    records[device] = Segment(40, 3, device, 1, 14609);
    symbols[device] = Segment(40, 3, device, 2, 6 + 2546 * 248);
    EXPECT_EQ(records[device].size(), 14609u) << device;
  }
  DataBaseUnitClose(40);
  EXPECT_EQ(DataBaseStop(), 0);

  std::istringstream dump(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_device_dump.txt"));
  int checked = 0;
  for (std::string line; std::getline(dump, line); ++checked) {
    SCOPED_TRACE(line);
    std::istringstream fields(line);
    std::string kind, expected;
    fields >> kind;
    if (kind == "raster") {
      int page = 0, column = 0, row = 0;
      fields >> page >> column >> row >> expected;
      char actual[9];
      std::snprintf(actual, sizeof actual, "%08x", static_cast<unsigned>(pages[page].Content(column, row)));
      EXPECT_EQ(actual, expected);
      continue;
    }
    int device = 0;
    size_t offset = 0;
    fields >> device >> offset >> expected;
    ASSERT_TRUE(device >= kFirst && device < kAfter);
    EXPECT_EQ(Hex(kind == "record" ? records[device] : symbols[device], offset, expected.size() / 2), expected);
  }
  EXPECT_EQ(checked, 103);
  // The device's part is drawn on the page with its designation shown; the dialog after
  // the type's choice shows the type.
  ExpectGoldenPng(install.work() / "build/out/device_data_dialog.png", "circuit_device_data_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/device_type_dialog.png", "circuit_device_type_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_page_device.png", "circuit_page_device.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_page_devices.png", "circuit_page_devices.png");
  ExpectGoldenPng(install.work() / "build/out/new_device_dialog.png", "circuit_new_device_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/device_part_position_dialog.png", "circuit_device_part_position_dialog.png");
  ExpectGoldenPng(install.work() / "build/out/circuit_page_new_device.png", "circuit_page_new_device.png");
}

// The script ends while the module runs: the base keeps its window while a module is
// chained in (only the module's own close or the window's close box ends the module),
// so the host takes the window down, the shell's shutdown frees the module's library,
// and nothing calls into the freed library afterwards: the program exits cleanly.
TEST(CircuitModule, ExitsCleanlyWhenTheScriptEndsWithTheModuleRunning) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_LEFT_RUNNING_SCRIPT));
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("SzimbolPozicioBox"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("refused to close"), std::string::npos) << run.log;
}

// Two symbols one above the other and a wire from the lower connection point of the
// first to the upper one of the second: after the module stored the page, the cells
// between the two pins carry the wire's down links and nothing else of the page changed.
TEST(CircuitModule, DrawsAWireBetweenTheConnectionPointsOfTwoPlacedSymbols) {
  Installation install("VolmarkMain");
  const Raster before = ReadRaster(install, "Data", 2);
  ASSERT_FALSE(before.links.empty());
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_WIRE_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  const Raster after = ReadRaster(install, "Projects", 2);
  ASSERT_FALSE(after.links.empty());
  // The cells of the two symbols and of the wire are what the generator writes from the
  // layouts of the cell words.
  std::istringstream dump(FileBytes(std::string(TARVO_TEST_FIXTURES) + "/circuit_wire_dump.txt"));
  int checked = 0;
  for (std::string line; std::getline(dump, line); ++checked) {
    SCOPED_TRACE(line);
    std::istringstream fields(line);
    std::string kind;
    int page = 0, column = 0, row = 0;
    unsigned mask = 0, expected = 0;
    fields >> kind >> page >> column >> row >> std::hex >> mask >> expected;
    ASSERT_EQ(page, 2);
    const int32_t word = kind == "flags" ? after.Flags(column, row) : after.Links(column, row);
    EXPECT_EQ(static_cast<unsigned>(word) & mask, expected);
  }
  EXPECT_EQ(checked, 35);
  for (int row = 22; row <= 26; ++row)
    EXPECT_EQ(after.Links(56, row) & ~1, before.Links(56, row) & ~1) << "the page's own wires stay, row " << row;
  int changed = 0;
  for (int i = 0; i < kCells; ++i) changed += before.links[i] != after.links[i];
  EXPECT_EQ(changed, 2) << "only the wire's links";
  ExpectGoldenPng(install.work() / "build/out/circuit_page_wire.png", "circuit_page_wire.png");
}

}  // namespace
